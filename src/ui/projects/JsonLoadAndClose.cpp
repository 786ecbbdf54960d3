/*
 * Labels a catalogue card at start and, when tapped, reads the sample's text from the resources
 * and passes it to UISaving to open.
 */
#include "ui/projects/JsonLoadAndClose.h"

#include <optional>

#include "core/RCLogger.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/projects/UISaving.h"

namespace Corvane::Designer {

void JsonLoadAndClose::Start() {
    // "EmbeddedFloorMaps/Studio Flat" has its last slash at 17, so the name starts at 18: "Studio
    // Flat". Without a slash npos + 1 wraps to 0 and the whole text is kept.
    if (name.empty()) name = thisSample.substr(thisSample.find_last_of('/') + 1);
    if (auto* text = gameObject()->GetComponentInChildren<engine::ui::Text>()) text->text = name;
    if (auto* image = gameObject()->GetComponentInChildren<engine::ui::RawImage>())
        image->texture = textureIcon;
}

void JsonLoadAndClose::LoadThisSample() {
    if (loading) return;
    std::optional<std::string> sample = engine::Resources::LoadText(thisSample);
    if (!sample) {
        RCLogger::LogError("[JsonLoadAndClose] no built-in sample " + thisSample,
                           RCLogger::LogCategory::FileSystem);
        return;
    }
    // Set only once the text is found, so a missing sample blocks nothing; being static, it holds
    // off the other cards too.
    loading = true;
    engine::CameraControllerRequests::OnSetViewOffset(offSet);
    UI::UISaving* saving = UI::UISaving::instance;
    if (!saving || !saving->LoadThisJson(*sample, name)) {
        // A sample that did not open leaves the catalogue free for another try.
        loading = false;
        return;
    }
    if (showAsCatalogPlan) showAsCatalogPlan();
}

}  // namespace Corvane::Designer
