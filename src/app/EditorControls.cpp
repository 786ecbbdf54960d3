#include "app/EditorControls.h"

#include <algorithm>

#include "app/EditorHistory.h"
#include "app/EditorOpener.h"
#include "app/EditorPlanFile.h"
#include "app/ViewButtonsLayout.h"
#include "editor/RCInputs.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"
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
    auto* heading = title->transform()->parent()->GetComponent<ui::HorizontalLayoutGroup>();
    const float gap = heading ? heading->spacing : 0.0f;
    auto width = [&](ui::Text* t) {
        return ui::LayoutGroup::PreferredSizeOf(t->GetComponent<ui::RectTransform>()).x + gap;
    };
    const bool titleShown = title->gameObject()->activeSelf();
    const bool nameShown = name->gameObject()->activeSelf();
    const float titleWidth = width(title), nameWidth = width(name);
    const float rest =
        bar->PreferredSize().x - (titleShown ? titleWidth : 0.0f) - (nameShown ? nameWidth : 0.0f);
    const float room = topBar->rect().width;
    const bool showName = rest + nameWidth <= room;
    const bool showTitle = showName && rest + nameWidth + titleWidth <= room;
    if (titleShown != showTitle) title->gameObject()->SetActive(showTitle);
    if (nameShown != showName) name->gameObject()->SetActive(showName);
}

void EditorControls::Update() {
    if (Corvane::Designer::RCInputs::SavePressed()) Save();
    // The browser names, opens and renames projects in more ways than one event tells.
    if (const auto* browser = Corvane::Designer::UI::UISaving::instance; projectName && browser)
        if (std::string n = browser->CurrentFileName(); projectName->text != n)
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
