/*
 * Fills a picker with buttons made from the texture bundles and puts a chosen bundle's pictures on
 * the shared wall material. Awake registers the shared instance, and Start builds the buttons and
 * then presses the one for the controller's selectedTexture. SetTexture writes that index back, so
 * a picker built later opens on the same choice.
 */
#include "building/MatiralManager.h"

#include "core/AppController.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/menus/UIButton.h"

namespace Corvane::Designer {

namespace {

// The mean colour of a picture, shown on the button where a picture cannot be.
engine::Color MeanColor(const engine::Texture2D& t) {
    float r = 0, g = 0, b = 0;
    const int n = t.width() * t.height();
    // A picture without pixels would give 0 / 0 below, so it counts as white.
    if (n == 0) return engine::Color::white();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const engine::Color c = t.GetPixel(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    // Alpha is not used as a weight: a transparent black pixel and an opaque white one average to
    // 0.5 grey.
    return engine::Color(r / n, g / n, b / n, 1.0f);
}

}  // namespace

void MatiralManager::Awake() {
    // The first manager keeps the slot; a second one neither replaces it nor, in OnDestroy, clears
    // it.
    if (!instance) instance = this;
}

void MatiralManager::Start() {
    if (!TextureButton || !Container) return;
    for (textureBundle& bundle : textureBundles) {
        engine::GameObject* go = engine::Instantiate(TextureButton, Container.get());
        if (engine::Transform* t = go->transform(); t->childCount() > 0 && bundle.textureIcon)
            if (auto* icon = t->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>())
                icon->color = MeanColor(*bundle.textureIcon);
        bundle.button = go->GetComponent<Tovrin::UIButton>();
    }
    // The picker opens showing the set in force.
    const AppController* app = AppController::Instance;
    const int i = app ? app->selectedTexture : 0;
    if (i >= 0 && i < static_cast<int>(textureBundles.size()) && textureBundles[i].button)
        textureBundles[i].button->ButtonClicked();
}

void MatiralManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MatiralManager::SetTexture(int i) {
    if (i < 0 || i >= static_cast<int>(textureBundles.size())) return;
    // The choice is stored before the material check, so it is kept even when textureMati is not
    // set.
    if (AppController* app = AppController::Instance) app->selectedTexture = i;
    if (!textureMati) return;
    textureMati->SetTexture("_BaseMap", textureBundles[i].albido);
    textureMati->SetTexture("_BumpMap", textureBundles[i].normalMap);
}

std::vector<engine::Ref<Tovrin::UIButton>> MatiralManager::Buttons() const {
    std::vector<engine::Ref<Tovrin::UIButton>> out;
    for (const textureBundle& b : textureBundles) out.push_back(b.button);
    return out;
}

}  // namespace Corvane::Designer
