/*
 * Builds the plan editor's prefabs in code. Each public template function returns an
 * engine::Template, a name and a lambda that creates the object tree under a given parent and
 * hands back its root. The lambdas run when a template is instantiated, so what they need from
 * outside is captured by value, and each adds its main component after the parts that component
 * points to. The controller templates share one builder and carry the point template inside them
 * as `prefabPoint`. RegisterEditorTemplates enters three of the templates under resource paths;
 * the 2d controller's is reached by calling its function.
 */
#include "app/EditorTemplates.h"

#include <functional>
#include <string>

#include "editor/ControlPoint.h"
#include "editor/ControlPointInfoPopup.h"
#include "editor/ControlPointsController.h"
#include "editor/ControlPointsControllerFor2d.h"
#include "engine/geometry/MeshDraft.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshConversion.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Tovrin {

using Corvane::Designer::ControlPoint;
using engine::GameObject;
using engine::Transform;

namespace {
// Drawn size against picking size: the sphere is 2.5 times as wide as the marker, so the picking
// spheres of two points less than 0.6 apart overlap although their markers do not touch.
constexpr float MarkerRadius = 0.12f;
constexpr float PickRadius = 0.3f;

namespace ui = engine::ui;

const engine::Vector2 kPanelSize{260.0f, 150.0f};
const engine::Color kPanelInk{0.11f, 0.14f, 0.20f, 1.0f};

// Leaves anchors and pivot as CreateUIObject set them. `size` is the real size only while both
// anchors coincide; a part that is stretched afterwards would add it to the parent's size.
GameObject* PanelPart(const std::string& name, Transform* parent, engine::Vector2 position,
                      engine::Vector2 size) {
    GameObject* go = ui::CreateUIObject(name, parent);
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

ui::Text* PanelText(const std::string& name, Transform* parent, engine::Vector2 position,
                    engine::Vector2 size, const std::string& text, engine::Color ink) {
    auto* label = PanelPart(name, parent, position, size)->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = 26;
    label->color = ink;
    label->alignment = ui::TextAnchor::MiddleCenter;
    // The label lies over its button or panel; as a raycast target it would take the taps meant
    // for them.
    label->raycastTarget = false;
    return label;
}
}  // namespace

engine::Template ControlPointTemplate() {
    return {"ControlPoint", [](Transform* parent) {
                GameObject* go = GameObject::Create("ControlPoint", parent);
                // A function-local static: the mesh is built when the first point is created and
                // shared by all later ones. A change made to it through one point would show on
                // every point.
                static const auto marker =
                    engine::ToMesh(engine::MeshDraft::Cylinder(MarkerRadius, 24, 0.02f));
                go->AddComponent<engine::MeshFilter>()->SetMesh(marker);
                auto* mr = go->AddComponent<engine::MeshRenderer>();
                mr->shadowCastingMode = engine::ShadowCastingMode::Off;
                mr->receiveShadows = false;
                // Kept in a variable because the renderer starts with it and the ControlPoint
                // below gets the same one as its normal material.
                auto normal = engine::MaterialLibrary::Get("Materials/Point");
                mr->SetSharedMaterial(normal);
                go->AddComponent<engine::SphereCollider>()->radius = PickRadius;

                GameObject* canvas = GameObject::Create("Canvas", go->transform());
                GameObject* labelObject = GameObject::Create("Label", canvas->transform());
                auto* label = labelObject->AddComponent<engine::TextLabel>();
                label->fontSize = 0.25f;
                label->text = "";
                // The set-up lambda captures locals by reference, so it has to run inside this
                // call and must not be stored. The label and its holder are created first because
                // their pointers are assigned here.
                go->AddComponent<ControlPoint>([&](ControlPoint& cp) {
                    cp.normalMaterial = normal;
                    cp.ghostMaterial = engine::MaterialLibrary::Get("Materials/PointGhost");
                    cp.selectionMaterial = engine::MaterialLibrary::Get("Materials/PointSelected");
                    cp.label = label;
                    cp.canvas = canvas->transform();
                });
                return go;
            }};
}

namespace {
// A point controller of class C with the editor's outline and palette.
template <class C>
engine::Template PointsControllerOf(std::function<void(C&)> setUp = nullptr) {
    // `setUp` is copied into the lambda, since the template is used long after this function has
    // returned.
    return {"ControlPointsController", [setUp](Transform* parent) {
                GameObject* go = GameObject::Create("ControlPointsController", parent);
                auto* lr = go->AddComponent<engine::LineRenderer>();
                lr->widthMultiplier = 0.06f;
                lr->numCornerVertices = 4;
                lr->numCapVertices = 4;
                lr->alignment = engine::LineAlignment::Up;
                go->AddComponent<C>([&](C& c) {
                    // The points get their own template object here, yet still share the single
                    // marker mesh.
                    c.prefabPoint = ControlPointTemplate();
                    // Distinct at a glance on the light plan, and dark enough for the entries'
                    // accent bars.
                    c.randomColors = {{0.13f, 0.42f, 0.85f, 1.0f}, {0.87f, 0.42f, 0.12f, 1.0f},
                                      {0.16f, 0.62f, 0.38f, 1.0f}, {0.62f, 0.27f, 0.75f, 1.0f},
                                      {0.80f, 0.20f, 0.33f, 1.0f}, {0.05f, 0.58f, 0.66f, 1.0f}};
                    c.snapToGrid = true;
                    // Runs last, so a variant can override any default set above. The plain
                    // controller passes no function, and calling an empty std::function would
                    // throw.
                    if (setUp) setUp(c);
                });
                return go;
            }};
}
}  // namespace

engine::Template ControlPointsControllerTemplate() {
    return PointsControllerOf<Corvane::Designer::ControlPointsController>();
}

engine::Template ControlPointsControllerFor2dTemplate() {
    // A little darker than the entry's colour: the outline stays the item's own on the plan.
    return PointsControllerOf<ControlPointsControllerFor2d>(
        [](ControlPointsControllerFor2d& c) { c.darkness = 0.15f; });
}

// The tree is a full-size root holding a full-size background button and a small content panel.
// The popup component sits on the root and gets pointers to both.
engine::Template ControlPointInfoPopupTemplate() {
    return {
        "ControlPointInfoPopup", [](Transform* parent) {
            GameObject* root = ui::CreateUIObject("ControlPointInfoPopup", parent);
            root->GetComponent<ui::RectTransform>()->StretchToParent();

            GameObject* bg = ui::CreateUIObject("Background", root->transform());
            bg->GetComponent<ui::RectTransform>()->StretchToParent();
            // Fully transparent, but an Image all the same, which gives the button a surface to be
            // tapped on. The visible dim is the `openBgColor` set further down.
            bg->AddComponent<ui::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
            bg->AddComponent<ui::Button>();

            // Placed by its bottom left corner, as the popup keeps it inside the screen.
            GameObject* content = PanelPart("Content", root->transform(), {0.0f, 0.0f}, kPanelSize);
            auto* contentRect = content->GetComponent<ui::RectTransform>();
            // The anchor is the parent's centre and the pivot the panel's own lower left corner,
            // so positions are offsets from the centre to that corner. In an 800 x 600 parent,
            // position (0, 0) puts the corner at (400, 300) and the panel covers 400 to 660 by 300
            // to 450.
            contentRect->anchorMin = contentRect->anchorMax = {0.5f, 0.5f};
            contentRect->pivot = {0.0f, 0.0f};
            content->AddComponent<ui::Image>()->color = {0.98f, 0.98f, 0.97f, 1.0f};
            // Measured between centres, the title covers 15 to 65 and the button below it -60 to
            // 0, inside a panel that reaches from -75 to 75. Resizing one part means checking
            // these sums again.
            ui::Text* title = PanelText("Title", content->transform(), {0.0f, 40.0f},
                                        {240.0f, 50.0f}, "Corner", kPanelInk);

            GameObject* trash =
                PanelPart("TrashBtn", content->transform(), {0.0f, -30.0f}, {220.0f, 60.0f});
            trash->AddComponent<ui::Image>()->color = {0.80f, 0.22f, 0.20f, 1.0f};
            auto* trashBtn = trash->AddComponent<ui::Button>();
            PanelText("Text", trash->transform(), {0.0f, 0.0f}, {210.0f, 56.0f}, "Delete",
                      engine::Color::white());

            root->AddComponent<Corvane::Designer::ControlPointInfoPopup>(
                [&](Corvane::Designer::ControlPointInfoPopup& p) {
                    p.contentGo = content;
                    p.bgGo = bg;
                    p.clickBgToClosePopup = true;
                    // A light dim that still arrives, so that a tap elsewhere closes it.
                    p.openBgColor = {0.0f, 0.0f, 0.0f, 0.12f};
                    p.trashBtn = trashBtn;
                    p.titleTxt = title;
                });
            return root;
        }};
}

// The paths are lookup keys and have to match the callers' strings exactly; note that the popup's
// has no "_Prefab" ending.
void RegisterEditorTemplates() {
    engine::Resources::RegisterTemplate("Editor/ControlPoint_Prefab", ControlPointTemplate());
    engine::Resources::RegisterTemplate("Editor/ControlPointsController_Prefab",
                                        ControlPointsControllerTemplate());
    engine::Resources::RegisterTemplate("Editor/ControlPointInfoPopup",
                                        ControlPointInfoPopupTemplate());
}

}  // namespace Tovrin
