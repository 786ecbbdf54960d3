/*
 * Turns clicks and key presses into calls on the camera, and camera switches into the look of the
 * chips and the hint. The two directions are kept apart: the click handlers paint nothing, and
 * ShowView, run once in Start and then by OnPerspectiveSwitched, does the painting. `top_` carries
 * the current view from ShowView to FitHint, which Update runs every frame along with ArrangeBar.
 */
#include "app/ViewerControls.h"

#include <cstring>
#include <string>

#include "app/ViewerLook.h"
#include "engine/camera/CameraControllerRequests.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMetrics.h"

namespace Tovrin {

using namespace engine;
using namespace Tovrin::viewer;

namespace {

void Style(ui::Button* b, bool selected) {
    if (!b) return;
    if (auto* img = b->GetComponent<ui::Image>()) img->color = selected ? kAccent : kChip;
    if (auto* t = b->GetComponentInChildren<ui::Text>())
        t->color = selected ? Color::white() : kInk;
}

// Measures what the content asks for, not the width it has now, so the answer does not depend on
// the arrangement ArrangeBar chose last and the bar cannot flip back and forth. `go` must not be
// null; ArrangeBar checks that first.
float PreferredWidth(const Ref<GameObject>& go) {
    return ui::LayoutGroup::PreferredSizeOf(go->GetComponent<ui::RectTransform>()).x;
}

}  // namespace

void ViewerControls::Start() {
    if (topView)
        topView->onClick.Add(
            [this] {
                if (camera) camera->SetTopView(true);
            },
            this);
    if (view3d)
        view3d->onClick.Add(
            [this] {
                if (camera) camera->SetTopView(false);
            },
            this);
    if (reset)
        reset->onClick.Add(
            [this] {
                if (camera) camera->ResetView();
            },
            this);
    CameraControllerRequests::OnPerspectiveSwitched.Add(this, &ViewerControls::ShowView);
    // The event tells only of later switches, so the first look is set here; with no camera the 3D
    // chip is lit.
    ShowView(camera && camera->isTopView());
    ArrangeBar();
    // A haze the colour of the sky hides where the ground ends.
    RenderSettings::fogColor = kSky;
    RenderSettings::fogDensity = 0.0025f;
}

void ViewerControls::OnDestroy() {
    CameraControllerRequests::OnPerspectiveSwitched.Remove(this, &ViewerControls::ShowView);
}

void ViewerControls::Update() {
    // The screen may have turned or been resized since the last frame.
    ArrangeBar();
    FitHint();
    if (!camera) return;
    // From straight above there is no horizon, and the haze would only grey the plan.
    RenderSettings::fog = !camera->isTopView();
    if (Input::GetKeyDown(KeyCode::Space)) camera->SwitchPerspective();
    if (Input::GetKeyDown(KeyCode::F)) camera->ResetView();
}

void ViewerControls::ShowView(bool top) {
    Style(topView.get(), top);
    Style(view3d.get(), !top);
    top_ = top;
    FitHint();
}

void ViewerControls::FitHint() {
    if (!hint) return;
    // Starts from the whole constant each time, not from the text on show, so a break goes away
    // once the screen is wide enough again.
    std::string text = top_ ? kTopHint : k3dHint;
    const Transform* pill = hint->transform()->parent();
    const Transform* screen = pill ? pill->parent() : nullptr;
    const auto* area = screen ? screen->GetComponent<ui::RectTransform>() : nullptr;
    if (!area) return;
    const bool bold = hint->fontStyle == ui::Text::FontStyle::Bold;
    const float width = ui::TextMetrics::Width(text, static_cast<float>(hint->fontSize), bold);
    const size_t cut = text.rfind(kHintSeparator);
    // A screen 400 units wide leaves 400 - 48 - 48 = 304 for the text; a wider text is split at
    // its last separator, which the line break replaces.
    if (cut != std::string::npos &&
        width + 2.0f * kHintPadding > area->rect().width - 2.0f * kHintMargin)
        text = text.substr(0, cut) + "\n" + text.substr(cut + std::strlen(kHintSeparator));
    if (hint->text != text) hint->text = text;
}

void ViewerControls::ArrangeBar() {
    const auto* rt = GetComponent<ui::RectTransform>();
    if (!row || !stacked || !heading || !buttons || !rt) return;
    // The spacer between the heading and the buttons keeps at least the row's spacing each side.
    const float needed = row->padding.horizontal() + 2.0f * row->spacing + PreferredWidth(heading) +
                         PreferredWidth(buttons);
    const bool oneRow = needed <= rt->rect().width;
    row->SetEnabled(oneRow);
    stacked->SetEnabled(!oneRow);
    // In the column the spacer would only add a second gap between the heading and the buttons.
    if (spacer) spacer->SetActive(oneRow);
}

}  // namespace Tovrin
