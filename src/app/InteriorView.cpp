/*
 * Keeps the camera's pivot in the middle of the free part of the window, and finds the floor point
 * seen there. LateUpdate recomputes the view offset from the current sizes and camera axes, so
 * resizing or turning needs no event. Both public methods rely on FreeCentre, so they agree on
 * where the middle is.
 */
#include "app/InteriorView.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/TouchCameraController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Tovrin {

using engine::Vector2;
using engine::Vector3;

Vector2 InteriorView::FreeCentre() const {
    const float w = static_cast<float>(engine::Input::screenWidth());
    const float h = static_cast<float>(engine::Input::screenHeight());
    float top = h - (topBar ? topBar->ScreenRect().height : 0.0f);
    float right = w, bottom = 0.0f;
    if (catalog) {
        const engine::ui::Rect panel = catalog->ScreenRect();
        if (panel.height > h * 0.5f)
            right = panel.x;  // a side panel
        else
            bottom = panel.yMax();  // a sheet along the bottom
    }
    // Keeps the free part at least a pixel high, even when the sheet reaches the bar.
    top = std::max(top, bottom + 1.0f);
    return {right * 0.5f, (bottom + top) * 0.5f};
}

void InteriorView::LateUpdate() {
    engine::Camera* cam = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    if (!cam) return;
    const float w = static_cast<float>(engine::Input::screenWidth());
    const float h = static_cast<float>(engine::Input::screenHeight());
    const float tanHalf = std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // Window pixels per metre at the pivot's distance: with h = 1000, distance 5 and a 90 degree
    // field of view, 1000 / (2 * 5 * 1) = 100.
    const float perMetre = h / (2.0f * std::max(camera->distance(), 0.01f) * tanHalf);
    if (!(perMetre > 0.0f) || !std::isfinite(perMetre)) return;
    const Vector2 centre = FreeCentre();
    const engine::Transform* t = camera->transform();
    // Looking further right and up moves the view's middle left and down, into the free part.
    camera->SetViewOffset(t->right() * ((w * 0.5f - centre.x) / perMetre) +
                          t->up() * ((h * 0.5f - centre.y) / perMetre));
}

Vector3 InteriorView::FloorPointInView() const {
    engine::Camera* cam = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    if (!cam) return camera ? camera->pivot() : Vector3(0.0f);
    const Vector2 centre = FreeCentre();
    const engine::Ray ray = cam->ScreenPointToRay({centre.x, centre.y, 0.0f});
    // A level or rising ray never meets the floor ahead, and a nearly level one would meet it
    // absurdly far away.
    if (ray.direction.y < -1e-4f) {
        const float d = -ray.origin.y / ray.direction.y;
        return ray.origin + ray.direction * d;
    }
    return camera->pivot();
}

}  // namespace Tovrin
