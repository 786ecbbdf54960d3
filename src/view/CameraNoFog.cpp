/*
 * Brackets one camera's drawing with changes to the fog and the screenshot hook. Awake subscribes
 * to the camera's render events and OnDestroy removes the same two handlers.
 */
#include "view/CameraNoFog.h"

#include "core/GameEditorEvents.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace Corvane::Designer {

using Corvane::Events::GameEditorEvents;

void CameraNoFog::Awake() {
    camera_ = GetComponent<engine::Camera>();
    if (!camera_) return;
    camera_->onPreRender.Add(this, &CameraNoFog::OnPreRender);
    camera_->onPostRender.Add(this, &CameraNoFog::OnPostRender);
}

void CameraNoFog::OnDestroy() {
    if (!camera_) return;
    camera_->onPreRender.Remove(this, &CameraNoFog::OnPreRender);
    camera_->onPostRender.Remove(this, &CameraNoFog::OnPostRender);
}

void CameraNoFog::OnPreRender() {
    GameEditorEvents::OnRenderForScreenshot.Invoke(true);
    // The fog setting is static, so it holds for other cameras too until OnPostRender turns it on
    // again.
    if (enabled()) engine::RenderSettings::fog = false;
}

void CameraNoFog::OnPostRender() {
    GameEditorEvents::OnRenderForScreenshot.Invoke(false);
    if (enabled()) engine::RenderSettings::fog = true;
}

}  // namespace Corvane::Designer
