#pragma once

#include <memory>
#include <vector>

#include "core/AppController.h"
#include "core/GameEditorEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"

namespace Corvane::Designer {

// Shows or hides the editor's on-screen guides (the gizmos) by the alpha of their materials:
// on the G key, on the "toggle gizmos" action, and always shown again when drawing starts.
class FadeMaterialsOnKey : public engine::Behaviour {
  public:
    static constexpr float ShownAlpha = 0.8f;

    std::vector<std::shared_ptr<engine::Material>> gizmos;
    bool areGizmosDisplayed = true;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowGizmos(bool show);
    void ToggleGizmos();

    static std::shared_ptr<engine::Material> SetAlpha(std::shared_ptr<engine::Material> m,
                                                      float alpha);
    static engine::Color ChangeAlpha(engine::Color color, float v);

  private:
    void OnButtonAction(Events::GameEditorEvents::Action action, bool active);
    void OnAppStateChange(AppController::States state);

    engine::EventToken actionToken_ = 0;
    engine::EventToken stateToken_ = 0;
};

}  // namespace Corvane::Designer
