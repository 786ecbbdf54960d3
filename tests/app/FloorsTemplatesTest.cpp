/*
 * Puts the floors menu and the building settings on one scaled canvas and measures where their
 * buttons end up on a landscape and a portrait screen. Open builds the scene for a screen size,
 * ClickLabel works it through injected mouse input, and ExpectTargets judges a group of buttons by
 * size, place, overlap and label. Open also sets ppu and screen, which the measurements use, so it
 * has to run first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FloorsTemplates.h"
#include "app/Replay.h"
#include "app/SettingsTemplates.h"
#include "core/AppController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/menus/UIFloorItem.h"
#include "ui/menus/UIFloorsMenu.h"

using namespace engine;
using Corvane::Designer::AppController;
using Corvane::Designer::UIFloorItem;
using Corvane::Designer::UIFloorsMenu;
using Events = Corvane::Events::GameEditorEvents;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The floors menu beside the settings on a canvas scaled as the editor's, with three floors.
class FloorsTemplatesTest : public ::testing::Test {
  protected:
    // Runs once per screen size within the same test and starts from a reset application, so
    // pointers to objects of the scene have to be fetched again after a call.
    void Open(int width, int height) {
        Application::Reset();
        // Handlers are cleared before the new controller and menus are made, so none from the
        // previous scene hears their events.
        Events::ClearAll();
        Input::SetScreenSize(width, height);
        app = GameObject::Create("AppController")->AddComponent<AppController>();
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        GameObject* canvas = ui::CreateUIObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::CanvasScaler>([](ui::CanvasScaler& s) {
            s.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
            s.referenceResolution = {1280.0f, 800.0f};
            s.matchWidthOrHeight = 0.5f;
        });
        Instantiate(Tovrin::BuildingSettingsTemplate(), canvas->transform());
        menu = Instantiate(Tovrin::FloorsMenuTemplate(), canvas->transform())
                   ->GetComponentInChildren<UIFloorsMenu>(true);
        for (const char* id : {"g", "f1", "f2"}) {
            Corvane::Designer::DataModel::FloorMapLevel level;
            level.uniqueId = id;
            menu->CreateNewUIItem(level);
        }
        Step(2);
        // Screen pixels per canvas unit: a canvas 800 units high on a screen of 800 pixels gives
        // 1. It is read after the two frames above, when the scaler has had its turn.
        ppu = static_cast<float>(height) / canvas->GetComponent<ui::RectTransform>()->rect().height;
        screen = ui::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    }
    void TearDown() override {
        Application::Reset();
        Events::ClearAll();
    }
    static void Step(int frames = 1) { Application::StepFrames(frames, kDt); }
    // A click where the replay's `click "LABEL"` would press.
    static void ClickLabel(const std::string& label) {
        // A failed ASSERT leaves only this helper; the calling test goes on, so what follows a
        // click still needs its own checks.
        GameObject* go = Tovrin::FindControlByLabel(label);
        ASSERT_NE(go, nullptr) << label;
        const Vector2 at = go->GetComponent<ui::RectTransform>()->ScreenRect().center();
        // The topmost hit may be a part inside the control, such as its label; anything else there
        // means that a real click would not reach it.
        ASSERT_TRUE(ui::EventSystem::RaycastTop(at)->transform()->IsChildOf(go->transform()))
            << label << " is covered by " << ui::EventSystem::RaycastTop(at)->name << " at " << at.x
            << "," << at.y;
        Input::InjectMousePosition(at);
        // Press and release go into separate frames, with the pointer already in place, so that
        // both are seen as changes.
        Input::InjectMouseButton(0, true);
        Step();
        Input::InjectMouseButton(0, false);
        Step();
    }
    static ui::Rect ScreenRect(const Component* c) {
        return c->GetComponent<ui::RectTransform>()->ScreenRect();
    }
    // Half a pixel of slack outwards on each side absorbs rounding.
    static bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
        constexpr float e = 0.5f;
        return inner.x >= outer.x - e && inner.y >= outer.y - e &&
               inner.xMax() <= outer.xMax() + e && inner.yMax() <= outer.yMax() + e;
    }
    // Here the slack works the other way: rectangles that touch, or share up to half a pixel,
    // count as apart. With a ending at 100 and b starting at 99.6, the test 99.6 < 99.5 fails, so
    // there is no overlap.
    static bool Overlap(const ui::Rect& a, const ui::Rect& b) {
        return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f &&
               b.y < a.yMax() - 0.5f;
    }
    // A fingertip's target, on the screen, clear of the others; its label fits.
    void ExpectTargets(const std::vector<ui::Button*>& buttons, const ui::Rect& area) const {
        for (size_t i = 0; i < buttons.size(); ++i) {
            const ui::Rect r = ScreenRect(buttons[i]);
            SCOPED_TRACE(buttons[i]->gameObject()->name);
            // The minimum is 48 canvas units, turned into pixels by ppu because ScreenRect is in
            // pixels.
            EXPECT_GE(r.height, 48.0f * ppu - 0.5f);
            EXPECT_GE(r.width, 48.0f * ppu - 0.5f);
            EXPECT_TRUE(Inside(r, area));
            if (auto* t = buttons[i]->GetComponentInChildren<ui::Text>()) {
                // Both widths are in canvas units here, so ppu stays out; 1e-3 absorbs rounding.
                EXPECT_GE(t->GetComponent<ui::RectTransform>()->rect().width + 1e-3f,
                          t->preferredSize().x);
            }
            // Starting after i compares each pair once and never a button with itself.
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(r, ScreenRect(buttons[j]))) << buttons[j]->gameObject()->name;
        }
    }
    // Gives null when the object or its Button is missing. ExpectTargets uses its buttons without
    // a check, so the names passed on to it must exist in the scene.
    static ui::Button* ButtonNamed(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<ui::Button>() : nullptr;
    }

    AppController* app = nullptr;
    UIFloorsMenu* menu = nullptr;
    float ppu = 1.0f;
    ui::Rect screen;
};

// "Floors" opens the panel beside the settings chip; open, on a landscape and a portrait screen,
// every row's buttons are on the panel, apart and a fingertip large, the names fit, and the
// preview's buttons stand clear of the chips.
TEST_F(FloorsTemplatesTest, ThePanelAndThePreviewButtonsFitLandscapeAndPortraitScreens) {
    for (auto [width, height] : {std::pair{1280, 800}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Open(width, height);
        ui::Button* floorsChip = ButtonNamed("FloorsButton");
        ui::Button* settingsChip = ButtonNamed("SettingsButton");
        ExpectTargets({floorsChip, settingsChip}, screen);

        ClickLabel("Floors");
        Step(90);
        ASSERT_TRUE(menu->isOpen);
        const ui::Rect panel = ScreenRect(menu);
        EXPECT_NEAR(panel.x, 0.0f, 0.5f);
        EXPECT_TRUE(Inside(panel, screen));
        ExpectTargets({ButtonNamed("AddFloorButton"), ButtonNamed("PreviewButton"),
                       ButtonNamed("FloorsCloseButton")},
                      panel);
        std::vector<ui::Rect> rows;
        // ExpectTargets keeps a row's buttons inside that row, and the rows are kept inside the
        // panel and apart, so buttons of different rows cannot cover one another either.
        for (UIFloorItem* row : menu->Entries()) {
            SCOPED_TRACE(row->GetName());
            ExpectTargets({row->openBtn.get(), row->duplicateBtn.get(), row->delBtn.get(),
                           row->upBtn.get(), row->downBtn.get()},
                          ScreenRect(row));
            EXPECT_TRUE(Inside(ScreenRect(row), panel));
            // ScreenRect is in pixels but preferredSize in canvas units, hence the factor ppu.
            EXPECT_GE(ScreenRect(row->nameText.get()).width + 1e-3f,
                      row->nameText->preferredSize().x * ppu);
            // rows holds only the rows already visited, so a row is never compared with itself.
            for (const ui::Rect& other : rows) EXPECT_FALSE(Overlap(ScreenRect(row), other));
            rows.push_back(ScreenRect(row));
        }
        ClickLabel("Close");
        Step(90);
        EXPECT_FALSE(menu->isOpen);
        // The closed panel lies beyond the left edge: even its right side may show at most half a
        // pixel.
        EXPECT_LE(ScreenRect(menu).xMax(), 0.5f) << "off the screen";

        // The preview's controls are switched on directly instead of through the Preview button,
        // so this part checks their layout alone. The two chips are still those of this round's
        // Open.
        menu->previewUI->SetActive(true);
        Step();
        ExpectTargets({ButtonNamed("ExitPreviewButton"), ButtonNamed("FloorUpButton"),
                       ButtonNamed("FloorDownButton"), floorsChip, settingsChip},
                      screen);
        EXPECT_NE(Tovrin::FindControlByLabel("Exit preview"), nullptr);
    }
}

}  // namespace
