#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UiWidgets.h"
#include "app/WrapRow.h"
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
    void Make(ui::TextAnchor align) {
        card = Box("Card", canvas, 0, 0, 0, 300)->GetComponent<ui::RectTransform>();
        Tovrin::Arrange<ui::VerticalLayoutGroup>(card->gameObject(), 0.0f)->childForceExpandWidth =
            true;
        GameObject* row = ui::CreateUIObject("Buttons", card->transform());
        Tovrin::Arrange(row, 10.0f, {}, align);
        for (const char* name : {"A", "B", "C"})
            ui::CreateUIObject(name, row->transform())
                ->AddComponent<ui::LayoutElement>([](ui::LayoutElement& e) {
                    e.preferredWidth = 100.0f;
                    e.preferredHeight = 50.0f;
                });
        row->AddComponent<WrapRow>();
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

}  // namespace
