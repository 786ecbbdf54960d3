#include "app/EditorControls.h"

#include <algorithm>

#include "app/EditorHistory.h"
#include "app/EditorOpener.h"
#include "app/EditorPlanFile.h"
#include "app/TopBarMore.h"
#include "app/ViewButtonsLayout.h"
#include "editor/RCInputs.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextMetrics.h"
#include "ui/projects/UISaving.h"

namespace Tovrin {

void EditorControls::Start() {
    if (save) save->onClick.Add([this] { Save(); }, this);
    if (resetCamera) resetCamera->onClick.Add([this] { ResetCamera(); }, this);
    if (file) file->OnSaved.Add([this](bool ok) { Saved(ok); }, this);
    if (status) status->text = "";
}

void EditorControls::LateUpdate() {
    FitTopBar();
    // Once the interface has its first layout on this screen, the menu's place is known.
    if (framed_) return;
    framed_ = true;
    FrameInFreePart();
}

void EditorControls::FrameInFreePart() {
    engine::Camera* cam = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    if (!cam || !menuPanel || !(cam->orthographicSize > 0.0f)) return;
    const float w = static_cast<float>(engine::Input::screenWidth());
    const float h = static_cast<float>(engine::Input::screenHeight());
    const engine::ui::Rect menu = menuPanel->ScreenRect();
    float top = h - (topBar ? topBar->ScreenRect().height : 0.0f);
    float left = 0.0f, right = w, bottom = 0.0f;
    if (menu.height > h * 0.5f)
        right = menu.x;  // a side panel
    else
        bottom = menu.yMax();  // a sheet along the bottom
    if (viewButtons && viewButtons->compact())
        if (auto* rows = viewButtons->GetComponent<engine::ui::RectTransform>())
            top = std::min(top, rows->ScreenRect().y);
    top = std::max(top, bottom + 1.0f);
    // The view's middle moves into the free part: the plan's pivot shows there, at every zoom
    // and in the 3D views too.
    camera->SetViewOffset(engine::Vector3(0.0f));
    camera->SetScreenShift({w * 0.5f - (left + right) * 0.5f, h * 0.5f - (bottom + top) * 0.5f});
    camera->SnapToTarget();
}

void EditorControls::ResetCamera() {
    if (!camera || !plan) return;
    // The preview empties the plan: what shows is the stacked building.
    if (opener && opener->ReframePreview()) return;
    // Framing nothing would keep whatever zoom the user left: a plan with nothing drawn comes
    // back as a new project shows it.
    if (!engine::TouchCameraController::HasAnythingToFrame(plan.get())) camera->Restart();
    camera->FocusObject(plan.get(), !camera->isTopView());
    // The free part's offset holds for the new zoom only once the camera is there.
    camera->SnapToTarget();
    FrameInFreePart();
}

namespace {

// The start of `full` that fits `room` with an ellipsis after it, as `width` measures: the whole
// of it where it fits, nothing where not even its first letter does.
std::string Shortened(const std::string& full, float room,
                      const std::function<float(const std::string&)>& width) {
    if (width(full) <= room) return full;
    std::string cut = full;
    while (!cut.empty()) {
        // A whole letter at a time, however many bytes it takes.
        size_t n = cut.size() - 1;
        while (n > 0 && (static_cast<unsigned char>(cut[n]) & 0xC0) == 0x80) --n;
        cut.resize(n);
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        if (!cut.empty() && width(cut + "\u2026") <= room) return cut + "\u2026";
    }
    return "";
}

}  // namespace

void EditorControls::FitTopBar() {
    namespace ui = engine::ui;
    if (!topBar) return;
    auto* bar = topBar->GetComponent<ui::HorizontalLayoutGroup>();
    ui::Text* title = nullptr;
    ui::Text* name = nullptr;
    if (engine::Transform* heading = topBar->transform()->Find("Heading")) {
        if (engine::Transform* t = heading->Find("Title")) title = t->GetComponent<ui::Text>();
        if (engine::Transform* t = heading->Find("PlanName")) name = t->GetComponent<ui::Text>();
    }
    if (!bar || !title || !name) return;
    // A name set from elsewhere (a project opened or renamed) is the one to show.
    if (name->text != shownName_) fullName_ = name->text;
    auto* heading = title->transform()->parent()->GetComponent<ui::HorizontalLayoutGroup>();
    const float gap = heading ? heading->spacing : 0.0f;
    auto width = [&](ui::Text* t) {
        return ui::LayoutGroup::PreferredSizeOf(t->GetComponent<ui::RectTransform>()).x + gap;
    };
    const bool bold = name->fontStyle == ui::Text::FontStyle::Bold;
    auto nameWidth = [&](const std::string& text) {
        return ui::TextMetrics::Width(ui::Text::StripRichText(text),
                                      static_cast<float>(name->fontSize), bold) +
               gap;
    };
    const float room = topBar->rect().width;
    // The bar's width without the title and the name.
    auto rest = [&] {
        const bool titleShown = title->gameObject()->activeSelf();
        const bool nameShown = name->gameObject()->activeSelf();
        return bar->PreferredSize().x - (titleShown ? width(title) : 0.0f) -
               (nameShown ? width(name) : 0.0f);
    };
    // Folding moves chips between parents: only when what the bar holds or its room changes.
    const Fitted fitted{room, fullName_, status ? status->text : std::string()};
    if (fitted_ && *fitted_ == fitted) return;
    fitted_ = fitted;
    const float fullWidth = nameWidth(fullName_);
    bool fold = false;
    if (more) {
        if (more->folded()) SetFolded(false);
        fold = rest() + fullWidth > room;
        if (fold)
            SetFolded(true);
        else
            more->SetOpen(false);
    }
    const float left = room - rest();
    const bool showTitle = !fold && fullWidth + width(title) <= left;
    std::string shown = Shortened(fullName_, left, nameWidth);
    const bool showName = !shown.empty() || fullName_.empty();
    if (title->gameObject()->activeSelf() != showTitle) title->gameObject()->SetActive(showTitle);
    if (name->gameObject()->activeSelf() != showName) name->gameObject()->SetActive(showName);
    shownName_ = showName ? shown : fullName_;
    if (name->text != shownName_) name->text = shownName_;
}

void EditorControls::SetFolded(bool folded) {
    namespace ui = engine::ui;
    auto* bar = topBar ? topBar->GetComponent<ui::HorizontalLayoutGroup>() : nullptr;
    auto* row =
        save ? save->transform()->parent()->GetComponent<ui::HorizontalLayoutGroup>() : nullptr;
    if (!more || !bar || !row) return;
    if (!wide_) wide_ = Spacing{bar->spacing, row->spacing, bar->padding.left, bar->padding.right};
    more->SetFolded(folded);
    // Every unit counts for the name on a phone's 360 points across.
    bar->spacing = folded ? 4.0f : wide_->bar;
    row->spacing = folded ? 6.0f : wide_->buttons;
    bar->padding.left = folded ? 14.0f : wide_->left;
    bar->padding.right = folded ? 10.0f : wide_->right;
}

void EditorControls::Update() {
    if (Corvane::Designer::RCInputs::SavePressed()) Save();
    // The browser names, opens and renames projects in more ways than one event tells.
    if (const auto* browser = Corvane::Designer::UI::UISaving::instance; projectName && browser)
        // The bar may show it shortened; the name to fit is the browser's.
        if (std::string n = browser->CurrentFileName(); fullName_ != n && projectName->text != n)
            projectName->text = std::move(n);
    // An undo away from the saved plan takes the confirmation with it.
    if (statusLeft_ > 0.0f && history && !history->IsSaved()) {
        statusLeft_ = 0.0f;
        if (status) status->text = "";
    }
    if (statusLeft_ > 0.0f) {
        statusLeft_ -= engine::Time::deltaTime;
        if (statusLeft_ <= 0.0f && status) status->text = "";
    }
}

void EditorControls::Save() {
    if (saveAction)
        Saved(saveAction());
    else if (file)
        file->Save();
}

void EditorControls::Saved(bool ok) {
    if (!status) return;
    // A failure has its alert; the old confirmation must not linger beside it.
    status->text = ok ? "Saved" : "";
    statusLeft_ = ok ? statusSeconds : 0.0f;
}

}  // namespace Tovrin
