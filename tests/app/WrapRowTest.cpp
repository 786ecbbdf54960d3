#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UiWidgets.h"
#include "app/WrapRow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"

namespace {

using namespace engine;
using Tovrin::WrapRow;

// A card of a given width holding one row of three 100-unit buttons 10 apart (320 in all).
class WrapRowTest : public UiFixture {
  protected:
    WrapRow* Make(ui::TextAnchor align, WrapRow::Overflow overflow = WrapRow::Overflow::Flow) {
        card = Box("Card", canvas, 0, 0, 0, 300)->GetComponent<ui::RectTransform>();
        Tovrin::Arrange<ui::VerticalLayoutGroup>(card->gameObject(), 0.0f)->childForceExpandWidth =
            true;
        return Buttons(card->transform(), align, overflow);
    }
    static WrapRow* Buttons(Transform* parent, ui::TextAnchor align, WrapRow::Overflow overflow,
                            std::vector<std::string> names = {"A", "B", "C"}) {
        GameObject* row = ui::CreateUIObject("Buttons", parent);
        Tovrin::Arrange(row, 10.0f, {}, align);
        for (const std::string& name : names)
            ui::CreateUIObject(name, row->transform())
                ->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
                    e.preferredWidth = 100.0f;
                    e.preferredHeight = 50.0f;
                });
        auto* wrap = row->AddComponent<WrapRow>();
        wrap->overflow = overflow;
        return wrap;
    }
    // Each button's left edge and width, in its row's order, as laid out.
    static std::vector<std::pair<std::string, ui::Rect>> Placed(const WrapRow* row) {
        ui::Canvas::ForceUpdateCanvases();
        std::vector<std::pair<std::string, ui::Rect>> out;
        for (int i = 0; i < row->transform()->childCount(); ++i) {
            Transform* b = row->transform()->GetChild(i);
            out.emplace_back(b->gameObject()->name,
                             b->GetComponent<ui::RectTransform>()->ScreenRect());
        }
        return out;
    }
    // The names in each row, top to bottom.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < card->transform()->childCount(); ++i) {
            std::string names;
            Transform* row = card->transform()->GetChild(i);
            for (int j = 0; j < row->childCount(); ++j)
                names += row->GetChild(j)->gameObject()->name;
            if (!names.empty()) rows.push_back(names);
        }
        return rows;
    }
    void Width(float w) {
        card->sizeDelta.x = w;
        Step(4);
    }

    ui::RectTransform* card = nullptr;
};

TEST_F(WrapRowTest, ARowBreaksWhereItIsTooWideAndJoinsWhenThereIsRoom) {
    struct Case {
        float width;
        std::vector<std::string> left, right;
    };
    const Case cases[] = {
        {320, {"ABC"}, {"ABC"}},                  // just room
        {319, {"AB", "C"}, {"BC", "A"}},          // the one that confirms keeps its corner
        {100, {"A", "B", "C"}, {"C", "B", "A"}},  // a row a button
        {420, {"ABC"}, {"ABC"}},                  // room again: one row, in the first order
    };
    for (ui::TextAnchor align : {ui::TextAnchor::MiddleLeft, ui::TextAnchor::MiddleRight}) {
        Application::Reset();
        SetUp();
        Make(align);
        const bool right = align == ui::TextAnchor::MiddleRight;
        for (const Case& c : cases) {
            Width(c.width);
            EXPECT_EQ(Rows(), right ? c.right : c.left) << c.width << (right ? " right" : " left");
        }
    }
}

// A dialog's answers that do not fit side by side stand one under another at the card's width,
// the one that confirms (the last of a row aligned right, the first of any other) on top; with
// room they stand side by side again in the order they were made.
TEST_F(WrapRowTest, ADialogsButtonsStackAtTheCardsWidthWithTheConfirmingOneOnTop) {
    for (ui::TextAnchor align : {ui::TextAnchor::MiddleRight, ui::TextAnchor::MiddleCenter}) {
        Application::Reset();
        SetUp();
        WrapRow* row = Make(align, WrapRow::Overflow::Stack);
        const bool right = align == ui::TextAnchor::MiddleRight;
        Width(320);
        EXPECT_FALSE(row->stacked());
        EXPECT_EQ(Rows(), std::vector<std::string>{"ABC"});
        Width(319);
        ASSERT_TRUE(row->stacked());
        const auto stack = Placed(row);
        ASSERT_EQ(stack.size(), 3u);
        std::string order;
        for (size_t i = 0; i < stack.size(); ++i) {
            order += stack[i].first;
            EXPECT_NEAR(stack[i].second.x, card->ScreenRect().x, 0.5f) << stack[i].first;
            EXPECT_NEAR(stack[i].second.width, 319.0f, 0.5f) << stack[i].first;
            if (i > 0) {
                EXPECT_NE(stack[i].second.y, stack[i - 1].second.y) << "one under another";
            }
        }
        EXPECT_EQ(order, right ? "CBA" : "ABC");
        Width(420);
        EXPECT_FALSE(row->stacked());
        EXPECT_EQ(Rows(), std::vector<std::string>{"ABC"});
        EXPECT_NEAR(Placed(row)[0].second.width, 100.0f, 0.5f);
    }
}

// A row under a stacked one fills the card's width with its buttons side by side, so that the
// card's buttons line up; its own width again when the one above stands in a row.
TEST_F(WrapRowTest, ARowUnderAStackedOneFillsTheCardsWidth) {
    WrapRow* top = Make(ui::TextAnchor::MiddleCenter, WrapRow::Overflow::Stack);
    WrapRow* under = Buttons(card->transform(), ui::TextAnchor::MiddleCenter,
                             WrapRow::Overflow::Stack, {"D", "E"});
    under->follows = top;
    Width(300);
    ASSERT_TRUE(top->stacked());
    EXPECT_FALSE(under->stacked());
    for (const auto& [name, rect] : Placed(under)) EXPECT_NEAR(rect.width, 145.0f, 0.5f) << name;
    Width(400);
    for (const auto& [name, rect] : Placed(under)) EXPECT_NEAR(rect.width, 100.0f, 0.5f) << name;
}

// Tabs that do not fit share the bar's width within its padding, and take their own widths back
// where there is room.
TEST_F(WrapRowTest, TabsThatDoNotFitShareTheBar) {
    auto* bar = Box("Bar", canvas, 0, 0, 0, 60)->GetComponent<ui::RectTransform>();
    WrapRow* row =
        Buttons(bar->transform(), ui::TextAnchor::MiddleCenter, WrapRow::Overflow::Share);
    row->GetComponent<ui::HorizontalLayoutGroup>()->padding = {16, 16, 0, 0};
    row->GetComponent<ui::RectTransform>()->StretchToParent();
    for (auto [width, each] : {std::pair{352.0f, 100.0f}, {300.0f, 82.67f}, {500.0f, 100.0f}}) {
        bar->sizeDelta.x = width;
        Step(2);
        const auto tabs = Placed(row);
        for (const auto& [name, rect] : tabs) EXPECT_NEAR(rect.width, each, 0.05f) << width;
        EXPECT_GE(tabs.front().second.x - bar->ScreenRect().x, 16.0f - 0.5f) << width;
        EXPECT_LE(tabs.back().second.xMax(), bar->ScreenRect().xMax() - 16.0f + 0.5f) << width;
    }
}

// A list row's chips beside its picture go under it, with the card's width, where they do not
// fit in one line beside it, and come back when they do.
TEST_F(WrapRowTest, ChipsThatDoNotFitBesideThePictureGoUnderIt) {
    card = Box("Card", canvas, 0, 0, 0, 300)->GetComponent<ui::RectTransform>();
    Tovrin::Arrange<ui::VerticalLayoutGroup>(card->gameObject(), 0.0f);
    GameObject* top = ui::CreateUIObject("Top", card->transform());
    Tovrin::Arrange(top, 0.0f);
    ui::CreateUIObject("Picture", top->transform())
        ->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
            e.preferredWidth = 100.0f;
            e.preferredHeight = 100.0f;
        });
    GameObject* details = ui::CreateUIObject("Details", top->transform());
    details->AddComponent<ui::LayoutElement>()->flexibleWidth = 1.0f;
    Tovrin::Arrange<ui::VerticalLayoutGroup>(details, 0.0f);
    WrapRow* row =
        Buttons(details->transform(), ui::TextAnchor::MiddleLeft, WrapRow::Overflow::Flow);
    row->bounds = card;
    row->narrowParent = card->transform();
    struct Case {
        float width;
        const char* parent;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {420, "Details", {"ABC"}},  // beside the picture
        {419, "Card", {"ABC"}},     // under it, in one line
        {250, "Card", {"AB", "C"}},
        {420, "Details", {"ABC"}},  // room again: beside, in one line
    };
    for (const Case& c : cases) {
        Width(c.width);
        Step(4);
        EXPECT_EQ(row->transform()->parent()->gameObject()->name, c.parent) << c.width;
        std::vector<std::string> rows;
        for (Transform* parent : {details->transform(), card->transform()})
            for (int i = 0; i < parent->childCount(); ++i) {
                std::string names;
                Transform* r = parent->GetChild(i);
                if (!r->GetComponent<WrapRow>()) continue;
                for (int j = 0; j < r->childCount(); ++j)
                    names += r->GetChild(j)->gameObject()->name;
                if (!names.empty()) rows.push_back(names);
            }
        EXPECT_EQ(rows, c.rows) << c.width;
    }
}

}  // namespace
