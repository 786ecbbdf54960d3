/*
 * Puts each menu effect through the same cycle: it is attached to a widget, switched on and off by
 * a separate button, and compared with its target state once its own fade time has run out. The
 * effects are handled through their common PenalBehave pointer, so one loop serves them all and a
 * table holds what differs: how to set an effect up and how to recognise its two end states. A
 * second test switches an effect back in the middle of its tween to check that it goes on from the
 * current value.
 */
#include <functional>
#include <string>

#include "../UiTestUtil.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/menus/ColorChange.h"
#include "ui/menus/ColorChangeCanva.h"
#include "ui/menus/NormalTextColorChange.h"
#include "ui/menus/PossitionChange.h"
#include "ui/menus/RotChange.h"
#include "ui/menus/RotationChange.h"
#include "ui/menus/ScaleChange.h"
#include "ui/menus/SizeChange.h"
#include "ui/menus/TextColorChange.h"
#include "ui/menus/UIButton.h"

using namespace Tovrin;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using PenalBehaveTest = UiTest;

// The two colours differ in all four channels, alpha included, so an effect that fades only some
// of them cannot match its target.
const Color kIn{0.2f, 0.6f, 1.0f, 1.0f};
const Color kOut{0.5f, 0.5f, 0.5f, 0.3f};

// Compares each component with a margin of 0.001. It serves the angle checks, where converting a
// rotation to degrees can leave small rounding errors; the other cases compare exactly.
bool Near(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-3f)));
}

}  // namespace

TEST_F(PenalBehaveTest, EachEffectReachesItsInTargetWhenSwitchedOnAndItsOutTargetWhenOff) {
    // add attaches the effect with its targets and returns it as the base type; reached reads the
    // object itself, not the effect's own fields.
    struct Case {
        const char* name;
        std::function<PenalBehave*(GameObject*)> add;
        // Whether the object shows the "on" (true) or "off" state.
        std::function<bool(GameObject*, bool on)> reached;
    };
    const Case cases[] = {
        {"PenalBehave", [](GameObject* g) { return g->AddComponent<PenalBehave>(); },
         [](GameObject* g, bool on) { return g->activeSelf() == on; }},
        {"SizeChange", [](GameObject* g) { return g->AddComponent<SizeChange>(); },
         [](GameObject* g, bool on) { return g->activeSelf() == on; }},
        {"ColorChange",
         [](GameObject* g) {
             return g->AddComponent<ColorChange>([](ColorChange& e) {
                 e.fadeInColor = kIn;
                 e.fadeOutColor = kOut;
                 // With this flag on, raycastTarget has to follow the status as well, so an image
                 // that is faded out no longer takes clicks.
                 e.effectRayCast = true;
             });
         },
         [](GameObject* g, bool on) {
             auto* image = g->GetComponent<engine::ui::Image>();
             return image->color == (on ? kIn : kOut) && image->raycastTarget == on;
         }},
        {"ColorChangeCanva",
         [](GameObject* g) {
             // The component that the effect works on is added first, so that it is already there
             // when the effect is attached. The text cases keep the same order.
             g->AddComponent<engine::ui::CanvasGroup>();
             return g->AddComponent<ColorChangeCanva>();
         },
         [](GameObject* g, bool on) {
             auto* group = g->GetComponent<engine::ui::CanvasGroup>();
             // No targets are set here, so the effect's defaults apply: alpha 1 when on and 0 when
             // off, with both input flags following.
             return group->alpha == (on ? 1.0f : 0.0f) && group->interactable == on &&
                    group->blocksRaycasts == on;
         }},
        {"NormalTextColorChange",
         [](GameObject* g) {
             g->AddComponent<engine::ui::Text>();
             return g->AddComponent<NormalTextColorChange>([](NormalTextColorChange& e) {
                 e.fadeInColor = kIn;
                 e.fadeOutColor = kOut;
             });
         },
         [](GameObject* g, bool on) {
             return g->GetComponent<engine::ui::Text>()->color == (on ? kIn : kOut);
         }},
        {"TextColorChange",
         [](GameObject* g) {
             g->AddComponent<engine::ui::Text>();
             return g->AddComponent<TextColorChange>([](TextColorChange& e) {
                 e.fadeInColor = kIn;
                 e.fadeOutColor = kOut;
             });
         },
         [](GameObject* g, bool on) {
             return g->GetComponent<engine::ui::Text>()->color == (on ? kIn : kOut);
         }},
        {"PossitionChange",
         [](GameObject* g) {
             return g->AddComponent<PossitionChange>([](PossitionChange& e) {
                 e.fadeInPosition = {120, 0};
                 // The off position is not the widget's starting point of (0, 0), so the check
                 // fails if the effect merely stays or returns there.
                 e.fadeOutPosition = {-120, 40};
             });
         },
         [](GameObject* g, bool on) {
             return g->GetComponent<engine::ui::RectTransform>()->anchoredPosition ==
                    (on ? Vector2(120, 0) : Vector2(-120, 40));
         }},
        {"RotationChange",
         [](GameObject* g) {
             return g->AddComponent<RotationChange>([](RotationChange& e) {
                 // The off rotation is left at its default, which has to be zero.
                 e.fadeInRotation = {0, 0, 90};
             });
         },
         [](GameObject* g, bool on) {
             return Near(g->transform()->eulerAngles(), on ? Vector3(0, 0, 90) : Vector3(0));
         }},
        {"RotChange",
         [](GameObject* g) {
             return g->AddComponent<RotChange>([](RotChange& e) {
                 e.fadeInAngle = 180;
                 e.fadeOutAngle = 45;
             });
         },
         [](GameObject* g, bool on) {
             return Near(g->transform()->localEulerAngles(), Vector3(0, 0, on ? 180 : 45));
         }},
        {"ScaleChange",
         [](GameObject* g) {
             return g->AddComponent<ScaleChange>([](ScaleChange& e) {
                 e.fadeInScale = Vector3(1.2f);
                 e.fadeOutScale = Vector3(0.0f);
             });
         },
         [](GameObject* g, bool on) {
             return g->transform()->localScale == (on ? Vector3(1.2f) : Vector3(0.0f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest runs SetUp once per test, so it is called again here to begin each case on a
        // new scene without the widgets of the one before.
        SetUp();
        GameObject* target = Widget("Target", root(), {0, 0}, {100, 100});
        // Present in all cases, though only ColorChange reads it.
        target->AddComponent<engine::ui::Image>();
        PenalBehave* effect = c.add(target);
        // The button stands apart from the target because some effects deactivate the object they
        // sit on, and a button on that object would go with it.
        GameObject* buttonGo = ButtonWidget("Button", root(), {300, 200});
        auto* button = buttonGo->AddComponent<UIButton>(
            [&](UIButton& b) { b.allEffectedUI.emplace_back(effect); });

        // Switching on goes through a real click and switching off through a direct call, so both
        // ways into the button are used.
        Click(buttonGo);
        // The wait comes from the effect's own fade time, with 0.05 s on top so that the last
        // frame of the tween is included.
        RunFor(effect->fadeInTime + 0.05f);
        EXPECT_TRUE(c.reached(target, true)) << "after switching on";
        button->ButtonClicked();
        RunFor(effect->fadeOutTime + 0.05f);
        EXPECT_TRUE(c.reached(target, false)) << "after switching off";
    }
}

TEST_F(PenalBehaveTest, ANewSwitchTakesOverFromWhereTheRunningTweenIs) {
    GameObject* target = Widget("Target", root(), {0, 0}, {100, 100});
    auto* effect = target->AddComponent<PossitionChange>([](PossitionChange& e) {
        e.fadeInPosition = {100, 0};
        e.fadeOutPosition = {0, 0};
    });
    auto* rt = target->GetComponent<engine::ui::RectTransform>();
    effect->OnStatusTrue();
    RunFor(0.15f);
    // The two checks below make sure the tween really is under way. If it had ended or not begun,
    // the rest of the test would prove nothing.
    const float midway = rt->anchoredPosition.x;
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 100.0f);
    effect->OnStatusFalse();
    Step(2);
    // With midway at 50, x may now lie above 0 and up to 51. Starting over from the on position
    // would give nearly 100, and snapping to the off position would give 0.
    EXPECT_LE(rt->anchoredPosition.x, midway + 1.0f);
    EXPECT_GT(rt->anchoredPosition.x, 0.0f) << "no jump back to the start";
    RunFor(0.3f);
    // An exact comparison: the tween has to end on its target value, not just close to it.
    EXPECT_EQ(rt->anchoredPosition.x, 0.0f);
}
