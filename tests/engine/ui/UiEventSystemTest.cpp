/*
 * Checks which widget receives pointer events and in what order. Probe components append
 * "label.event" lines to the shared eventLog, while counting buttons raise a caller's counter, so
 * a test can compare exact event sequences or plain click totals. The log outlives single tests,
 * which is why SetUp clears it; TakeLog hands over what has gathered and leaves it empty for the
 * next step. The table tests call SetUp again for each case to start from a fresh interface.
 */
#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::ui;

namespace {

using Log = std::vector<std::string>;
// Global because the probes are created by the engine's AddComponent and have no link to the test
// object.
Log eventLog;

// Records the hover events it gets, like a tooltip.
class HoverProbe : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    std::string label;
    void OnPointerEnter(PointerEventData&) override { eventLog.push_back(label + ".enter"); }
    void OnPointerExit(PointerEventData&) override { eventLog.push_back(label + ".exit"); }
};

// Records every press and drag event it gets.
class PointerProbe : public HoverProbe,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    void OnPointerDown(PointerEventData&) override { eventLog.push_back(label + ".down"); }
    void OnPointerUp(PointerEventData&) override { eventLog.push_back(label + ".up"); }
    void OnPointerClick(PointerEventData&) override { eventLog.push_back(label + ".click"); }
    void OnBeginDrag(PointerEventData&) override { eventLog.push_back(label + ".beginDrag"); }
    // Consecutive drag events of one probe collapse into a single entry, so the expected logs do
    // not depend on how many moves a drag is split into. Another event in between starts a new
    // entry.
    void OnDrag(PointerEventData&) override {
        if (eventLog.empty() || eventLog.back() != label + ".drag")
            eventLog.push_back(label + ".drag");
    }
    void OnEndDrag(PointerEventData&) override { eventLog.push_back(label + ".endDrag"); }
};

// Works with any component that has a label; the setup callback fills it in.
template <class T>
T* AddProbe(GameObject* go, const std::string& label) {
    return go->AddComponent<T>([&](T& p) { p.label = label; });
}

// The listener keeps a reference to clicks, so the counter must outlive the last click the button
// can receive.
Button* AddCountingButton(GameObject* go, int& clicks) {
    auto* b = go->AddComponent<Button>();
    b->onClick.Add([&clicks] { ++clicks; });
    return b;
}

class UiEventSystemTest : public UiFixture {
  protected:
    // The base fixture goes first; clearing afterwards also drops whatever was logged while it set
    // up.
    void SetUp() override {
        UiFixture::SetUp();
        eventLog.clear();
    }
    // Emptying the log while reading it means that the next check sees only events that came after
    // this one.
    Log TakeLog() { return std::exchange(eventLog, {}); }
};

}  // namespace

TEST_F(UiEventSystemTest, ButtonClicksOnlyWhenInteractableAndReleasedOverIt) {
    struct Case {
        const char* name;
        std::function<void(Button*)> setup;
        // The press is at (50, 50) in every case; only the release moves. (90, 10) is still within
        // the button's 100 x 100, (300, 300) is not.
        Vector2 releaseAt;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", [](Button*) {}, {50, 50}, 1},
        {"released elsewhere on it", [](Button*) {}, {90, 10}, 1},
        {"released outside", [](Button*) {}, {300, 300}, 0},
        {"not interactable", [](Button* b) { b->interactable = false; }, {50, 50}, 0},
        {"group above not interactable",
         [](Button* b) {
             // The group sits on the holder, not on the button, so the case shows that a group's
             // setting reaches down to its descendants.
             b->transform()->parent()->gameObject()->AddComponent<CanvasGroup>(
                 [](CanvasGroup& g) { g.interactable = false; });
         },
         {50, 50},
         0},
        {"button disabled", [](Button* b) { b->SetEnabled(false); }, {50, 50}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once. Running it per case keeps the button and
        // group of one case out of the next.
        SetUp();
        int clicks = 0;
        GameObject* holder = Box("holder", canvas, 0, 0, 400, 400);
        Button* b = AddCountingButton(Panel("button", holder->transform(), 0, 0, 100, 100), clicks);
        c.setup(b);
        Click({50, 50}, c.releaseAt);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UiEventSystemTest, TopmostWidgetCatchesThePointer) {
    struct Case {
        const char* name;
        // The setup also receives the test itself, because one case needs its MakeCanvas.
        std::function<void(UiEventSystemTest&, GameObject* first, GameObject* second)> setup;
        int firstClicks, secondClicks;
    };
    const Case cases[] = {
        {"later sibling on top", [](auto&, auto*, auto*) {}, 0, 1},
        {"sibling order changed",
         [](auto&, GameObject*, GameObject* second) { second->transform()->SetAsFirstSibling(); },
         1, 0},
        {"raycastTarget off passes through",
         [](auto&, GameObject*, GameObject* second) {
             // The Image is what the hit test finds for this panel. With it switched off the
             // button gets no click, although it is still interactable.
             second->GetComponent<Image>()->raycastTarget = false;
         },
         1, 0},
        {"group not blocking passes through",
         [](auto&, GameObject*, GameObject* second) {
             second->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.blocksRaycasts = false; });
         },
         1, 0},
        {"inactive passes through",
         [](auto&, GameObject*, GameObject* second) { second->SetActive(false); }, 1, 0},
        {"not interactable still blocks",
         [](auto&, GameObject*, GameObject* second) {
             // Blocking and reacting are separate: second still catches the pointer but ignores
             // it, so neither counter moves.
             second->GetComponent<Button>()->interactable = false;
         },
         0, 0},
        {"higher canvas on top",
         [](UiEventSystemTest& t, GameObject* first, GameObject*) {
             // first is the earlier sibling and would lose on the shared canvas; only the move to
             // the other canvas brings it in front.
             first->transform()->SetParent(t.MakeCanvas("front", 1)->transform(), false);
         },
         1, 0},
        {"nested canvas with its own sorting",
         [](auto&, GameObject* first, GameObject*) {
             // first stays where it is in the tree. Its own sorting order of 2 alone lifts it over
             // the later sibling.
             first->AddComponent<Canvas>([](Canvas& c) {
                 c.overrideSorting = true;
                 c.sortingOrder = 2;
             });
         },
         1, 0},
        {"disabled nested canvas hides its tree",
         [](auto&, GameObject*, GameObject* second) {
             second->AddComponent<Canvas>()->SetEnabled(false);
         },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh start, the front canvas of an earlier case would cover the buttons of
        // later ones and take their clicks.
        SetUp();
        int firstClicks = 0, secondClicks = 0;
        GameObject* first = Panel("first", canvas, 0, 0, 100, 100);
        AddCountingButton(first, firstClicks);
        GameObject* second = Panel("second", canvas, 0, 0, 100, 100);
        AddCountingButton(second, secondClicks);
        c.setup(*this, first, second);
        Click({50, 50});
        EXPECT_EQ(firstClicks, c.firstClicks);
        EXPECT_EQ(secondClicks, c.secondClicks);
    }
}

TEST_F(UiEventSystemTest, EventsGoToTheNearestHandlerUpTheChain) {
    // The child covers the lower left quarter of the parent, so (50, 50) is over both and (150,
    // 150) over the parent alone.
    GameObject* parent = Panel("parent", canvas, 0, 0, 200, 200);
    AddProbe<PointerProbe>(parent, "p");
    GameObject* child = Panel("child", parent->transform(), 0, 0, 100, 100);
    AddProbe<HoverProbe>(child, "c");

    MoveMouse({50, 50});
    // Hover reaches the whole chain, innermost first, whereas a press goes to one handler only.
    EXPECT_EQ(TakeLog(), (Log{"c.enter", "p.enter"}));
    MouseButton(true);
    EXPECT_EQ(TakeLog(), (Log{"p.down"})) << "the child has no press handler";
    MouseButton(false);
    EXPECT_EQ(TakeLog(), (Log{"p.up", "p.click"}));
    MoveMouse({150, 150});
    EXPECT_EQ(TakeLog(), (Log{"c.exit"})) << "still over the parent";
    MoveMouse({500, 500});
    EXPECT_EQ(TakeLog(), (Log{"p.exit"}));
}

TEST_F(UiEventSystemTest, DragPastThresholdCancelsTheClickOfThePressedButton) {
    GameObject* list = Panel("list", canvas, 0, 0, 300, 300);
    AddProbe<PointerProbe>(list, "list");
    int clicks = 0;
    AddCountingButton(Panel("row", list->transform(), 0, 0, 300, 100), clicks);

    Drag({50, 50}, {55, 50});
    EXPECT_EQ(clicks, 1) << "a wobble below the threshold is still a click";
    // The row's button takes the press itself, so the list logs no down, up or click, only the
    // pointer's arrival.
    EXPECT_EQ(TakeLog(), (Log{"list.enter"}));

    // The drag goes to the list because the button does not handle drags. It ends at y = 150,
    // still inside the list, so no exit is logged, and the pointer was already there, so no enter
    // either.
    Drag({50, 50}, {50, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TakeLog(), (Log{"list.beginDrag", "list.drag", "list.endDrag"}));
}

TEST_F(UiEventSystemTest, FingersArePointersOfTheirOwn) {
    int a = 0, b = 0;
    AddCountingButton(Panel("a", canvas, 0, 0, 100, 100), a);
    AddCountingButton(Panel("b", canvas, 200, 0, 100, 100), b);

    // Both fingers go down in the same frame and must be tracked apart by their ids, or one press
    // would replace the other.
    Input::InjectTouch(0, TouchPhase::Began, {50, 50});
    Input::InjectTouch(1, TouchPhase::Began, {250, 50});
    Step();
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(1));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(7)) << "no such finger";
    Input::InjectTouch(0, TouchPhase::Ended, {50, 50});
    Input::InjectTouch(1, TouchPhase::Ended, {250, 50});
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // A finger that slides from one button to the other clicks neither.
    Input::InjectTouch(2, TouchPhase::Began, {50, 50});
    // Each phase gets its own Step, so that the event system sees the finger go down, move and
    // lift in separate frames.
    Step();
    Input::InjectTouch(2, TouchPhase::Moved, {250, 50});
    Step();
    Input::InjectTouch(2, TouchPhase::Ended, {250, 50});
    Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(UiEventSystemTest, PointerOverInterfaceAnswersFromTheHitTest) {
    GameObject* panel = Panel("panel", canvas, 0, 0, 100, 100);
    Input::InjectMousePosition({50, 50});
    Application::Step(kDt);
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    Input::InjectMousePosition({150, 50});
    Application::Step(kDt);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
    Input::InjectMousePosition({50, 50});
    panel->GetComponent<Image>()->raycastTarget = false;
    Application::Step(kDt);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
    // The target is restored before the canvas is switched off, so the canvas alone can explain
    // the next answer.
    panel->GetComponent<Image>()->raycastTarget = true;
    canvas->SetEnabled(false);
    // Asked without a Step in between: the answer follows the canvas state at once, not the last
    // frame's result.
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject()) << "a hidden interface catches nothing";
    canvas->SetEnabled(true);
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::current, eventSystem);
}
