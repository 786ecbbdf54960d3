/*
 * Sets the minimum unit of the CanvasScaler on its own object from the screen's present shape,
 * anew on each Update, so that turning the device takes effect; without a scaler it does nothing.
 */
#include "app/UprightFingertipScale.h"

#include "app/FloorMapMenuPlacement.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"

namespace Tovrin {

void UprightFingertipScale::Apply() {
    auto* scaler = GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    const bool upright =
        FloorMapMenuPlacement::IsTall(static_cast<float>(engine::Input::screenWidth()),
                                      static_cast<float>(engine::Input::screenHeight()));
    scaler->minPhysicalUnit = upright ? unit : 0.0f;
}

}  // namespace Tovrin
