/*
 * Checks the undo history of plan texts, which stores its steps as runs of lines that can be
 * shared. Reset starts with one text, Push adds a step after the current one, and Undo and Redo
 * move between steps and return the text. The tests cover exact round trips, the limit on steps,
 * the memory held and which step counts as saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlanHistory.h"

namespace {

using Tovrin::PlanHistory;

// A project-like text of `lines` lines, line `changed` carrying `mark`.
std::string Text(int lines, int changed = -1, const std::string& mark = "") {
    // The lines differ by their number. With the default of -1 no line is marked, while Text(3, 1,
    // "!") puts the mark after the 1 in the second line.
    std::string s;
    for (int i = 0; i < lines; ++i)
        s += "    \"x\": " + std::to_string(i) + (i == changed ? mark : "") + ",\n";
    return s;
}

TEST(PlanHistoryTest, EveryTextComesBackExactlyThroughUndoAndRedo) {
    const std::vector<std::string> texts = {
        "", "a", "a\n", "\n\n\n", "no newline at the end", std::string(70, '\n'),
        // Runs that repeat within one text.
        Text(40) + Text(40) + Text(40), Text(500), Text(500, 250, "!"), Text(3) + "tail"};
    PlanHistory h;
    h.Reset(texts[0]);
    for (size_t i = 1; i < texts.size(); ++i) h.Push(texts[i]);
    // Walks back from the last text to the second, so each Undo has a step to return to; the call
    // after the loop tests the first one.
    for (size_t i = texts.size() - 1; i > 0; --i) {
        ASSERT_TRUE(h.CurrentIs(texts[i])) << i;
        EXPECT_EQ(h.Current(), texts[i]) << i;
        EXPECT_FALSE(h.CurrentIs(texts[i] + "x")) << i;
        EXPECT_EQ(h.Undo(), texts[i - 1]) << i;
    }
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.Undo(), texts[0]) << "nothing before the first";
    for (size_t i = 1; i < texts.size(); ++i) EXPECT_EQ(h.Redo(), texts[i]) << i;
    EXPECT_FALSE(h.CanRedo());
}

TEST(PlanHistoryTest, ANewStepDropsTheUndoneOnesAndAnAmendKeepsThem) {
    PlanHistory h;
    h.Reset("a");
    h.Push("b");
    h.Push("c");
    h.Undo();
    h.Amend("b'");  // what a restore sets off by itself belongs to the step
    EXPECT_EQ(h.Count(), 3u);
    EXPECT_EQ(h.Redo(), "c");
    EXPECT_EQ(h.Undo(), "b'");
    // The steps are a, b', c with b' current, so this push drops c and leaves a, b', d.
    h.Push("d");
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Undo(), "b'");
    EXPECT_EQ(h.Undo(), "a");
    EXPECT_FALSE(h.CanUndo());
}

TEST(PlanHistoryTest, KeepsItsCapacityOfStepsAndForgetsTheOldestFirst) {
    PlanHistory h(100);
    h.Reset(Text(50, 0, "start"));
    for (int i = 1; i <= 130; ++i) h.Push(Text(50, i % 50, std::to_string(i)));
    // The capacity counts the steps that can be undone, and the current text comes on top. Of 131
    // texts, the start and pushes 1 to 29 are dropped, so a full undo ends at number 30.
    EXPECT_EQ(h.Count(), 101u);
    int undone = 0;
    while (h.CanUndo()) {
        h.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(h.Current(), Text(50, 30 % 50, "30"));
}

TEST(PlanHistoryTest, StepsThatChangeOneLineShareTheRestAndFreeWhatNoStepUses) {
    const std::string base = Text(20000);
    PlanHistory h(100);
    h.Reset(base);
    const size_t one = h.BytesHeld();
    EXPECT_GT(one, base.size());
    // The marked lines are 0, 197, 394 and so on, so no two steps mark the same one. A step
    // differs from the one before in two lines: the old mark is gone and a new one is there.
    for (int i = 0; i < 100; ++i) h.Push(Text(20000, (i * 197) % 20000, "moved"));
    // A hundred copies would be a hundred times the text; with shared runs each step costs a
    // list of run numbers and one run.
    const size_t hundred = h.BytesHeld();
    EXPECT_LT(hundred, one * 2) << hundred;
    // Long after, the dropped steps' runs are gone again.
    for (int i = 0; i < 1000; ++i) h.Push(Text(20000, (i * 31) % 20000, std::to_string(i)));
    // A thousand pushes are ten times the capacity. If dropped steps kept their runs, the total
    // would grow well past the 10 percent allowed here.
    EXPECT_LT(h.BytesHeld(), hundred * 11 / 10) << h.BytesHeld();
    h.Reset("small");
    EXPECT_LT(h.BytesHeld(), 1000u);
}

TEST(PlanHistoryTest, OnlyTheSavedStepIsSaved) {
    PlanHistory h;
    h.Reset("a");
    EXPECT_FALSE(h.IsSaved()) << "never saved";
    h.Push("b");
    h.MarkSaved();
    EXPECT_TRUE(h.IsSaved());
    h.Undo();
    EXPECT_FALSE(h.IsSaved()) << "undo after a save leaves the project unsaved";
    h.Redo();
    EXPECT_TRUE(h.IsSaved());
    // Back at a, the push replaces b with c in the same position. A saved mark kept as a bare
    // position would now wrongly take c for the saved step.
    h.Undo();
    h.Push("c");
    EXPECT_FALSE(h.IsSaved());
    EXPECT_FALSE(h.CanRedo()) << "the saved step is gone";
}

}  // namespace
