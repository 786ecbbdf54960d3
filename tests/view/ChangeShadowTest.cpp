/*
 * Checks the shadow's colour fade on a panel image, in both directions. The colour is read right
 * after a switch, to see where the fade starts, and again after some simulated time, to see where
 * it has got to.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "view/ChangeShadow.h"

using engine::Color;
using Tovrin::ChangeShadow;

// Each switch starts from the opposite end colour, not from where the last fade left it.
TEST(ChangeShadowTest, TheShadowFadesInAndOutFromTheOppositeEnd) {
    engine::Application::Reset();
    engine::GameObject* go = engine::ui::CreateUIObject("Panel");
    auto* image = go->AddComponent<engine::ui::Image>();
    auto* effect = go->AddComponent<ChangeShadow>([](ChangeShadow& c) {
        c.fadeInColor = Color(0, 0, 0, 0.4f);
        c.fadeOutColor = Color(0, 0, 0, 0.0f);
    });
    engine::Application::Step(1.0f / 60.0f);

    effect->OnStatusTrue();
    EXPECT_EQ(image->color, effect->fadeOutColor);
    // A tenth of a second falls inside the fade, so alpha lies strictly between 0 and 0.4; the
    // half seconds below outlast it.
    engine::Application::RunFor(0.1f);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_LT(image->color.a, 0.4f);
    effect->OnStatusFalse();
    EXPECT_EQ(image->color, effect->fadeInColor) << "half way in, the fade out starts at full";
    engine::Application::RunFor(0.5f);
    EXPECT_EQ(image->color, effect->fadeOutColor);
    effect->OnStatusTrue();
    engine::Application::RunFor(0.5f);
    EXPECT_EQ(image->color, effect->fadeInColor);
    engine::Application::Reset();
}
