/*
 * Runs the algorithm editor's actions (single cell edits, whole-column question runs, bulk value
 * edits, the steps on opening and closing) on a Workspace built in memory, and checks the
 * parameter arrays, the run flags and the look of the grid cells. A test first pushes its dialog
 * answers in the order the questions will come, then calls the action, then looks at shown() for
 * what was asked and at pending() for answers nobody took. FakeGrid stands in for the real grid
 * and is read after the action. Parameters count from 1, so element 0 of a parameter array belongs
 * to no parameter.
 */
#include "shell/alg_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "support/parameter_set.h"
#include "support/scripted_platform.h"

namespace {

using qv::BulkValues;
using qv::CellLook;
using qv::Workspace;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::DialogKind;
using qv::test::ScriptedPlatform;

// Records what the actions did to the grid: the look of every cell they rewrote, the cells
// asked about, and the scrolling.
class FakeGrid : public qv::EditorGrid {
public:
    int top = 1;  // the grid's top row
    // Keyed by {row, column}. Drawing a cell again overwrites its entry, so a test sees the final
    // look, and size() counts different cells rather than calls.
    std::map<std::pair<int, int>, CellLook> looks;
    std::vector<std::pair<int, int>> asked;
    // Runs parallel to asked: each entry is the top row at the moment of that question, which
    // shows whether the scroll came before or after it.
    std::vector<int> topWhenAsked;

    void scrollToFirstRow() override { top = 1; }
    void scrollDownOne() override { ++top; }
    // Leaves looks alone, so a cell that was asked about but not redrawn still counts as not
    // shown.
    void markAsking(int row, int column) override {
        asked.push_back({row, column});
        topWhenAsked.push_back(top);
    }
    void showCell(int row, int column, CellLook look) override { looks[{row, column}] = look; }
    bool shown(int row, int column) const { return looks.count({row, column}) != 0; }
    // at() throws for a cell that was not drawn, so expecting a look also fails the test when the
    // cell was left out.
    CellLook look(int row, int column) const { return looks.at({row, column}); }
};

// A workspace of n parameters: parameter i has the value i, the step 0.1 and no fuse.
Workspace makeWorkspace(int n) {
    Workspace ws;
    qv::test::numberedParameters(ws.par, ws.free, n);
    ws.shell.StepProportion = 0.1;
    return ws;
}

// Sets the run flags an edit must reset.
void setRunFlags(Workspace& ws) {
    // Each flag gets a value unlike the one expectRunFlagsReset looks for, so a flag that an
    // action forgets cannot pass by chance.
    ws.shell.SimplexBuilt = 1;
    ws.eval.CovDone = true;
    ws.eval.OptimisticSE = -1;
}

void expectRunFlagsReset(const Workspace& ws) {
    EXPECT_EQ(ws.shell.SimplexBuilt, 0);
    EXPECT_FALSE(ws.eval.CovDone);
    EXPECT_EQ(ws.eval.OptimisticSE, 0);
}

// A code is one or two letters, trimmed and put in upper case, or the unfused mark, where a single
// "~" is filled out to "~~". A letter next to a digit or a "~" is refused, and so is a third
// character.
TEST(FuseCodeText, AcceptsExactlyTheCodesAFileCanCarry) {
    const std::vector<std::pair<std::string, std::string>> accepted = {
        {"a", "A"}, {"AB", "AB"}, {" zq ", "ZQ"}, {"~~", "~~"}, {"~", "~~"}, {" ~~\t", "~~"}};
    for (const auto& [typed, code] : accepted) {
        auto got = qv::fuseCodeFromText(typed);
        // Must be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(got.has_value()) << typed;
        EXPECT_EQ(*got, code) << typed;
    }
    // "1A" once passed the editor and was then unfused by the next save and load.
    for (const char* typed : {"1A", "1a", "A1", "abc", "", "   ", "~A", "A~", "~~~", "-", "Ä"})
        EXPECT_FALSE(qv::fuseCodeFromText(typed).has_value()) << typed;
}

// The new step is the proportion times the size of the value without its sign: -2 gives 0.1 x 2 =
// 0.2. For the value 0 that product would freeze the parameter, so the proportion itself, 0.1,
// becomes the step.
TEST(CellEdit, AValueGivesTheParameterAStepInProportion) {
    struct Case {
        const char* typed;
        double value, step;
    };
    // Proportion 0.1, parameter 1 holds 1 with step 0 (frozen).
    for (const Case& c :
         {Case{"2", 2, 0.2}, Case{"-2", -2, 0.2}, Case{"0", 0, 0.1}, Case{" 1.5E+01 ", 15, 1.5}}) {
        ScriptedPlatform sp;
        Workspace ws = makeWorkspace(2);
        ws.par.StepSize[1] = 0;
        FakeGrid grid;
        qv::takeCellEdit(ws, sp.dialogs, grid, 1, qv::colValue, c.typed);
        EXPECT_DOUBLE_EQ(ws.par.ParValue[1], c.value) << c.typed;
        EXPECT_DOUBLE_EQ(ws.par.StepSize[1], c.step) << c.typed;
        EXPECT_EQ(grid.look(1, qv::colStep), CellLook::Changed) << c.typed;
        // One typed value redraws two cells, because the step follows it.
        EXPECT_EQ(grid.looks.size(), 2u);
    }
}

// Storing and colouring are decided apart: a difference of 5E-11 is too small for the changed
// look, yet the number is kept exactly as typed.
TEST(CellEdit, ANearlyEqualValueIsStoredWithoutTheRedMark) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(1);
    FakeGrid grid;
    qv::takeCellEdit(ws, sp.dialogs, grid, 1, qv::colValue, "1.00000000005");
    EXPECT_EQ(ws.par.ParValue[1], 1.00000000005);
    EXPECT_EQ(grid.look(1, qv::colValue), CellLook::Former);
    // The step 0.1 = 0.1 x 1 hardly moved either.
    EXPECT_EQ(grid.look(1, qv::colStep), CellLook::Former);

    // The step is now 0.1 x 1.00000000005, about 0.100000000005, so the typed number lies only
    // some 5E-12 away and is again too close to be marked.
    qv::takeCellEdit(ws, sp.dialogs, grid, 1, qv::colStep, "0.1000000000001");
    EXPECT_EQ(ws.par.StepSize[1], 0.1000000000001);
    EXPECT_EQ(grid.look(1, qv::colStep), CellLook::Former);
}

TEST(CellEdit, TextThatIsNoNumberChangesNothingAndShowsNoMessage) {
    for (int column : {qv::colValue, qv::colStep}) {
        // A cell takes a text whole or not at all: "2x" is refused although it begins with a
        // number, whereas a bulk value answer is read by its leading number. The comma is no
        // decimal mark.
        for (const char* typed : {"abc", "", "2x", "1,5"}) {
            ScriptedPlatform sp;
            Workspace ws = makeWorkspace(2);
            // Parameter 2 shows 0 in both columns, so the same bad text also meets a zero cell,
            // which ends with another look.
            ws.par.ParValue[2] = 0;
            ws.par.StepSize[2] = 0;
            FakeGrid grid;
            qv::takeCellEdit(ws, sp.dialogs, grid, 1, column, typed);
            qv::takeCellEdit(ws, sp.dialogs, grid, 2, column, typed);
            EXPECT_EQ(ws.par.ParValue[1], 1);
            EXPECT_EQ(ws.par.StepSize[1], 0.1);
            EXPECT_EQ(ws.par.ParValue[2], 0);
            EXPECT_EQ(ws.par.StepSize[2], 0);
            // A cell showing a number gets its former colour back, one showing 0 black.
            EXPECT_EQ(grid.look(1, column), CellLook::Former);
            EXPECT_EQ(grid.look(2, column), CellLook::Natural);
            // One cell for each of the two edits: a refused value does not touch the step beside
            // it.
            EXPECT_EQ(grid.looks.size(), 2u) << typed;
            EXPECT_TRUE(sp.dialogs.shown().empty());
        }
    }
}

// A step is stored as typed, with its sign, and 0 is a valid entry that freezes the parameter.
TEST(CellEdit, StepsMayBeZeroOrNegative) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(2);
    FakeGrid grid;
    qv::takeCellEdit(ws, sp.dialogs, grid, 1, qv::colStep, "-0.5");
    qv::takeCellEdit(ws, sp.dialogs, grid, 2, qv::colStep, "0");
    EXPECT_EQ(ws.par.StepSize[1], -0.5);
    EXPECT_EQ(ws.par.StepSize[2], 0);
    EXPECT_EQ(grid.look(1, qv::colStep), CellLook::Changed);
    EXPECT_EQ(grid.look(2, qv::colStep), CellLook::Changed);
    EXPECT_EQ(ws.par.ParValue[1], 1);  // a step edit leaves the value alone
}

TEST(CellEdit, FuseCodes) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(3);
    // Parameter 3 starts with a code, so that repeating it and refusing another can be told from
    // the first fusing of parameter 1.
    ws.par.LinkCode[3] = "B";
    FakeGrid grid;

    qv::takeCellEdit(ws, sp.dialogs, grid, 1, qv::colFuse, "a");
    EXPECT_EQ(ws.par.LinkCode[1], "A");
    EXPECT_EQ(grid.look(1, qv::colFuse), CellLook::Changed);

    // The same code again: no red mark.
    qv::takeCellEdit(ws, sp.dialogs, grid, 3, qv::colFuse, " b");
    EXPECT_EQ(grid.look(3, qv::colFuse), CellLook::Former);

    // A code the file cannot carry is refused with a message naming what is allowed.
    sp.dialogs.push(answerMsg(qv::vbOK, "one or two letters A to Z"));
    qv::takeCellEdit(ws, sp.dialogs, grid, 3, qv::colFuse, "1a");
    EXPECT_EQ(ws.par.LinkCode[3], "B");
    EXPECT_EQ(grid.look(3, qv::colFuse), CellLook::Former);
    // Nothing pending means the message really appeared; otherwise its scripted answer would still
    // be waiting.
    EXPECT_EQ(sp.dialogs.pending(), 0u);

    // An emptied box is no answer: no message; "~~" stays black.
    qv::takeCellEdit(ws, sp.dialogs, grid, 2, qv::colFuse, "");
    EXPECT_EQ(ws.par.LinkCode[2], "~~");
    EXPECT_EQ(grid.look(2, qv::colFuse), CellLook::Natural);

    qv::takeCellEdit(ws, sp.dialogs, grid, 1, qv::colFuse, "~");
    EXPECT_EQ(ws.par.LinkCode[1], "~~");
    // Still only the refusal of "1a"; neither the emptied box nor the unfusing added a message.
    EXPECT_EQ(sp.dialogs.shown().size(), 1u);
}

TEST(ColumnActions, StepsAreAskedInTurnUntilCancelled) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(4);
    ws.par.StepSize[3] = 0;
    setRunFlags(ws);
    FakeGrid grid;
    // The grid starts scrolled down to row 3, so the action has to bring it back before its first
    // question.
    grid.top = 3;
    // Five answers serve four parameters: 0.5 goes to #1, "xyz" and then 0.1000000000001 to #2,
    // "abc" to #3, and the empty answer ends the run at #4. "abc" passes at #3 because text
    // without a number counts as 0, the step already held there.
    sp.dialogs.push({answerInput("0.5", "Enter new step size for parameter #1"),
                     answerInput("xyz"),  // not a number and not the step: asked again
                     answerInput("0.1000000000001"), answerInput("abc"),  // 3 has step 0
                     answerInput("")});
    qv::Edit_AllSteps(ws, sp.dialogs, grid);

    // Cancelling at #4 does not spare the flags, since the earlier answers are already stored.
    expectRunFlagsReset(ws);
    EXPECT_EQ(ws.par.StepSize, (std::vector<double>{0, 0.5, 0.1000000000001, 0, 0.1}));
    EXPECT_EQ(grid.look(1, qv::colStep), CellLook::Changed);
    EXPECT_EQ(grid.look(2, qv::colStep), CellLook::Former);
    EXPECT_EQ(grid.look(3, qv::colStep), CellLook::Former);
    EXPECT_EQ(grid.look(4, qv::colStep), CellLook::Former);  // cancelled: its colours back
    const auto& shown = sp.dialogs.shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].title, "Edit all step sizes");
    EXPECT_EQ(shown[0].defaultAnswer, "0.1");
    EXPECT_EQ(shown[0].xTwips, 8000);
    EXPECT_EQ(shown[0].yTwips, 1500);
    EXPECT_EQ(shown[4].text, "Enter new step size for parameter #4");
    EXPECT_EQ(grid.topWhenAsked.front(), 1);  // the action starts at the first row
}

// Ten rows fit in view. Row 11 is asked with row 2 on top and row 12 with row 3 on top, so each
// scroll comes before its question.
TEST(ColumnActions, RowsAfterTheTenthScrollIntoView) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(12);
    FakeGrid grid;
    for (int i = 1; i <= 12; ++i) sp.dialogs.push(answerInput("0.1"));
    qv::Edit_AllSteps(ws, sp.dialogs, grid);
    EXPECT_EQ(grid.topWhenAsked, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3}));
}

TEST(ColumnActions, FuseCodesAreCheckedAsInTheCell) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(3);
    ws.par.LinkCode[2] = "C";
    setRunFlags(ws);
    FakeGrid grid;
    // "1A" and "abc" are each refused with a message and parameter 1 is asked again, until "b" is
    // stored as "B". "C" repeats the code of parameter 2, and the empty answer cancels at
    // parameter 3.
    sp.dialogs.push({answerInput("1A"), answerMsg(qv::vbOK, "one or two letters A to Z"),
                     answerInput("abc"), answerMsg(qv::vbOK), answerInput("b"), answerInput("C"),
                     answerInput("")});
    qv::Edit_AllFuses(ws, sp.dialogs, grid);
    expectRunFlagsReset(ws);
    EXPECT_EQ(ws.par.LinkCode, (std::vector<std::string>{"~~", "B", "C", "~~"}));
    EXPECT_EQ(grid.look(1, qv::colFuse), CellLook::Changed);
    // A repeated code ends as Natural in this run, while the same repeat typed in a cell ends as
    // Former.
    EXPECT_EQ(grid.look(2, qv::colFuse), CellLook::Natural);
    EXPECT_EQ(grid.look(3, qv::colFuse), CellLook::Former);
    EXPECT_EQ(sp.dialogs.shown()[0].defaultAnswer, "~~");
    EXPECT_EQ(sp.dialogs.shown()[0].title, "Edit all parameter fuse characters");
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

TEST(ColumnActions, UnfuseAllKeepsTheFollowersFrozenAndDropsTheRunResults) {
    Workspace ws = makeWorkspace(12);
    ws.par.LinkCode[2] = ws.par.LinkCode[5] = "A";
    // Parameter 5 follows parameter 2 in group A, and a follower is held at step 0.
    ws.par.StepSize[5] = 0;
    setRunFlags(ws);
    FakeGrid grid;
    // Starting at 4 tells two behaviours apart: going back to the first row would end at 3, while
    // scrolling on from here for rows 11 and 12 ends at 4 + 2 = 6.
    grid.top = 4;
    qv::unfuseAll(ws, grid);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(ws.par.LinkCode[i], "~~");
        EXPECT_EQ(grid.look(i, qv::colFuse), CellLook::Changed);
    }
    EXPECT_EQ(grid.looks.size(), 12u);  // no other cell
    EXPECT_EQ(ws.par.StepSize[5], 0);
    EXPECT_EQ(grid.top, 6);  // from where it stood, one row for each after the tenth
    expectRunFlagsReset(ws);
}

TEST(ColumnActions, LockedColumnsAreLeftAlone) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(2);
    // With these three locks set no column can be edited, so each action has to return before it
    // asks or draws anything.
    ws.shell.EditLock[1] = ws.shell.EditLock[2] = ws.shell.EditLock[3] = 1;
    FakeGrid grid;
    qv::Edit_AllSteps(ws, sp.dialogs, grid);
    qv::Edit_AllFuses(ws, sp.dialogs, grid);
    qv::unfuseAll(ws, grid);
    qv::bulkEditValues(ws, sp.dialogs, grid, BulkValues::ValuesOnly);
    EXPECT_TRUE(sp.dialogs.shown().empty());
    EXPECT_TRUE(grid.looks.empty());
    for (int c = qv::colNumber; c <= qv::colDesc; ++c)
        EXPECT_FALSE(qv::columnEditable(ws.shell, c));
}

TEST(StepProportion, IsAskedUntilNumericAndZeroMeansATenth) {
    struct Case {
        std::vector<std::string> answers;
        bool taken;
        double proportion;
    };
    // Text that is no number is asked again, 0 is replaced by 0.1, and a negative proportion keeps
    // its sign. An empty answer returns false and leaves the old proportion.
    for (const Case& c : {Case{{"x", "0.25"}, true, 0.25}, Case{{"0"}, true, 0.1},
                          Case{{"-0.2"}, true, -0.2}, Case{{"x", ""}, false, 0.3}}) {
        ScriptedPlatform sp;
        qv::ShellFlags shell;
        // 0.3 differs from the default 0.1, so a cancelled question cannot be mistaken for a fall
        // back to the default.
        shell.StepProportion = 0.3;
        for (const auto& a : c.answers) sp.dialogs.push(answerInput(a));
        EXPECT_EQ(qv::askStepProportion(shell, sp.dialogs), c.taken);
        EXPECT_EQ(shell.StepProportion, c.proportion);
        EXPECT_EQ(sp.dialogs.shown()[0].title, "Change proportionality constant");
        EXPECT_EQ(sp.dialogs.shown()[0].text,
                  "Enter step size as a fraction of parameter values.\nA proportion of 0 will "
                  "default to 0.1");
        EXPECT_EQ(sp.dialogs.shown()[0].defaultAnswer, "0.3");
    }
}

// FreeProportional keeps the sign of the value, so -3 gives 0.1 x -3 = -0.3, while AllProportional
// drops it and gives 0.3. Both turn the value 0 into the step p, and ValuesOnly leaves the step
// alone.
TEST(BulkEdit, ProportionalStepsFollowTheSignRuleOfEachAction) {
    struct Case {
        BulkValues action;
        const char* answer;
        double step;
    };
    // p = 0.1; parameter 1 holds 2.
    for (const Case& c :
         {Case{BulkValues::FreeProportional, "3", 0.3},
          Case{BulkValues::FreeProportional, "-3", -0.3},
          Case{BulkValues::FreeProportional, "0", 0.1},
          Case{BulkValues::AllProportional, "-3", 0.3}, Case{BulkValues::AllProportional, "0", 0.1},
          Case{BulkValues::ValuesOnly, "-3", 0.7}}) {
        ScriptedPlatform sp;
        Workspace ws = makeWorkspace(1);
        ws.par.ParValue[1] = 2;
        // No case can arrive at 0.7 by calculation, so finding it afterwards means the step was
        // not touched.
        ws.par.StepSize[1] = 0.7;
        FakeGrid grid;
        // ValuesOnly asks for no proportion; an answer scripted for it would be taken as the value
        // of parameter 1.
        if (c.action != BulkValues::ValuesOnly) sp.dialogs.push(answerInput("0.1"));
        sp.dialogs.push(answerInput(c.answer, "Enter the new value of parameter #1"));
        qv::bulkEditValues(ws, sp.dialogs, grid, c.action);
        EXPECT_DOUBLE_EQ(ws.par.StepSize[1], c.step) << c.answer;
        EXPECT_EQ(ws.par.ParValue[1], qv::leadingNumber(c.answer));
        EXPECT_EQ(grid.look(1, qv::colValue), CellLook::Changed);
        EXPECT_EQ(sp.dialogs.pending(), 0u);
    }
}

TEST(BulkEdit, FreeValuesPassOverFrozenParametersAndAllValuesGiveThemSteps) {
    for (BulkValues action : {BulkValues::FreeProportional, BulkValues::AllProportional}) {
        ScriptedPlatform sp;
        Workspace ws = makeWorkspace(3);
        ws.par.StepSize[2] = 0;
        FakeGrid grid;
        sp.dialogs.push(answerInput("0.5"));  // the proportion
        // The frozen parameter 2 gets no question in the free action, so it needs one answer
        // fewer.
        const int asked = action == BulkValues::FreeProportional ? 2 : 3;
        for (int i = 0; i < asked; ++i) sp.dialogs.push(answerInput("4"));
        qv::bulkEditValues(ws, sp.dialogs, grid, action);
        EXPECT_EQ(sp.dialogs.pending(), 0u);
        EXPECT_EQ(ws.par.StepSize[1], 2);
        // Where parameter 2 is asked, 0.5 x 4 = 2 becomes its step and frees it; where it is
        // passed over, step 0 and value 2 remain.
        EXPECT_EQ(ws.par.StepSize[2], action == BulkValues::FreeProportional ? 0 : 2);
        EXPECT_EQ(ws.par.ParValue[2], action == BulkValues::FreeProportional ? 2 : 4);
        // Index 1, because the question for the proportion comes first.
        EXPECT_EQ(sp.dialogs.shown()[1].title, action == BulkValues::FreeProportional
                                                   ? "Edit free parameter values"
                                                   : "Edit all parameter values");
    }
}

TEST(BulkEdit, CancellingKeepsTheAnswersAlreadyTaken) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(6);
    FakeGrid grid;
    sp.dialogs.push(answerInput(""));  // cancelling the proportion goes on with 0.1
    for (int i = 1; i <= 4; ++i) sp.dialogs.push(answerInput("10"));
    sp.dialogs.push(answerInput(""));
    qv::bulkEditValues(ws, sp.dialogs, grid, BulkValues::AllProportional);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(ws.par.ParValue[i], 10);
        EXPECT_DOUBLE_EQ(ws.par.StepSize[i], 1);
    }
    // Parameter 5 was being asked when the empty answer came and parameter 6 was not reached, so
    // both keep value and step.
    for (int i = 5; i <= 6; ++i) {
        EXPECT_EQ(ws.par.ParValue[i], i);
        EXPECT_EQ(ws.par.StepSize[i], 0.1);
    }
    EXPECT_EQ(grid.look(5, qv::colValue), CellLook::Former);
    // The step cell is drawn only once a value has been taken, so cancelling leaves it as it was.
    EXPECT_FALSE(grid.shown(5, qv::colStep));
}

TEST(BulkEdit, AnUnchangedAnswerStillSetsTheStep) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(2);
    ws.par.ParValue[2] = 0;
    FakeGrid grid;
    // The value 1 answered again, then text whose leading number is the value 0.
    sp.dialogs.push({answerInput("0.5"), answerInput("1"), answerInput("none")});
    qv::bulkEditValues(ws, sp.dialogs, grid, BulkValues::AllProportional);
    // 0.5 x 1 = 0.5 here, and the proportion itself for the value 0 below. Skipping the step of an
    // unchanged value would have left 0.1 in both.
    EXPECT_EQ(ws.par.StepSize[1], 0.5);
    EXPECT_EQ(ws.par.StepSize[2], 0.5);
    EXPECT_EQ(ws.par.ParValue[2], 0);
    EXPECT_EQ(grid.look(1, qv::colValue), CellLook::Former);
    EXPECT_EQ(grid.look(1, qv::colStep), CellLook::Changed);
}

TEST(EditorSteps, OpeningAndClosingNormaliseTheFuseGroups) {
    ScriptedPlatform sp;
    Workspace ws = makeWorkspace(4);
    ws.par.LinkCode = {"~~", "A", "A", "B", "~~"};
    // A proportion of 0 would make every proportional step 0, so opening replaces it with 0.1.
    ws.shell.StepProportion = 0;
    qv::openingSteps(ws);
    EXPECT_EQ(ws.shell.StepProportion, 0.1);
    // Parameter 2 shares code A with parameter 1, so it takes over the value 1 and is frozen as a
    // follower.
    EXPECT_EQ(ws.par.ParValue[2], 1);
    EXPECT_EQ(ws.par.StepSize[2], 0);
    EXPECT_EQ(ws.par.LinkCode[3], "~~");  // a code only one parameter bore
    // Four parameters less the one follower.
    EXPECT_EQ(ws.free.NFree, 3);

    // Parameter 4 joins group A with a value of its own. Closing overwrites the 9 with the
    // leader's 1 and takes it out of the free count, which falls from 3 to 2.
    ws.par.LinkCode[4] = "A";
    ws.par.ParValue[4] = 9;
    ws.shell.AlgEditFromMenu = true;
    ws.eval.AlgoFromCov = true;
    sp.dialogs.push(
        answerMsg(qv::vbOK, "Algorithm data, if changed, have been updated", "Just so you know"));
    EXPECT_TRUE(qv::closingSteps(ws, sp.dialogs));
    EXPECT_EQ(sp.dialogs.shown()[0].style, qv::vbInformation);
    EXPECT_EQ(ws.par.ParValue[4], 1);
    EXPECT_EQ(ws.free.NFree, 2);
    EXPECT_EQ(ws.shell.WindowClosed, -1);
    EXPECT_FALSE(ws.shell.AlgEditFromMenu);
    EXPECT_FALSE(ws.eval.AlgoFromCov);
}

// Other numbers get four decimals and an exponent, as in -1.2345E+03 for -1234.5, but 0 is not
// written as 0.0000E+00.
TEST(NumberCells, ZeroIsAPlainZero) {
    EXPECT_EQ(qv::numberCellText(0.5), "5.0000E-01");
    EXPECT_EQ(qv::numberCellText(-1234.5), "-1.2345E+03");
    EXPECT_EQ(qv::numberCellText(0), "0");
}

}  // namespace
