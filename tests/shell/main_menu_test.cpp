// The main menu's workflow states and the Initialize question.
#include "shell/main_menu.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "shell/fake_menu_view.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerMsg;
using test::answerSave;
using test::cancelFile;
using test::DialogKind;
using test::FakeMenuView;
using test::ScriptedPlatform;

// Checks which main menu commands are available in each workflow state, and what the Initialize
// question does to that state. The view reports its state as thirteen digits, one per command in
// the order listed at the state field. The fixture starts with every command on and text in the
// status panels. Its tests script the dialog answers before asking the question, then compare the
// return value, the algorithm file name, the menu state and the panels.
TEST(WorkflowState, FollowsInitializationAndAlgorithmData) {
    struct Case {
        bool initialized;
        std::string algFile;
        std::string state;  // Initialize, Load, Edit, Save, 1 Function, Bayes, Simplex,
                            // Marquardt, Rank, Results, Covariances, Evaluate, Quit
    };
    // A file name alone opens nothing: before initialization, both rows leave just the first and
    // last digits on, Initialize and Quit. Initialization adds Load, and a file name on top of
    // that turns on the rest.
    const Case cases[] = {
        {false, "", "1000000000001"},
        {false, "/runs/fit.alg", "1000000000001"},
        {true, "", "1100000000001"},
        {true, "/runs/fit.alg", "1111111111111"},
    };
    for (const Case& c : cases) {
        ShellFlags shell;
        shell.InitializeAlready = c.initialized;
        AlgSettings alg;
        alg.AlgFileName = c.algFile;
        FakeMenuView view;
        applyWorkflowState(shell, alg, view);
        EXPECT_EQ(view.state(), c.state) << c.initialized << " " << c.algFile;
    }
}

class InitializeQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        ws.shell.InitializeAlready = true;
        ws.alg.AlgFileName = "/runs/fit.alg";
        // Panels outside the cleared ranges get text too, so clearing too much fails as surely as
        // clearing too little.
        for (int bar = 0; bar < 6; ++bar) {
            for (int p = 1; p <= 6; ++p) sp.status.setPanel(bar, p, "text");
        }
        applyWorkflowState(ws.shell, ws.alg, view);
    }
    // Panels the question clears: 0: 1-2, 1: 1-2, 2: 1-3, 3: 1-5, 4: 1-2, 5: 1-4.
    void expectPanelsCleared() {
        const int cleared[6] = {2, 2, 3, 5, 2, 4};
        for (int bar = 0; bar < 6; ++bar) {
            for (int p = 1; p <= 6; ++p) {
                // With bar 3 and a limit of 5, panels 1 to 5 must be empty and panel 6 must still
                // read "text".
                EXPECT_EQ(sp.status.panel(bar, p), p <= cleared[bar] ? "" : "text")
                    << "bar " << bar << " panel " << p;
            }
        }
    }
    Workspace ws;
    ScriptedPlatform sp;
    FakeMenuView view;
};

TEST_F(InitializeQuestion, NoForgetsTheAlgorithmFile) {
    sp.dialogs.push(answerMsg(vbNo,
                              "Algorithm data will be lost during this initialization.\r\n\r\n"
                              "  Do you need to save current algorithm data?",
                              "Initialize"));
    EXPECT_TRUE(Initialize_Question(ws, sp.platform, view));
    // 51 is 3 + 48: Yes, No and Cancel buttons with the warning icon, the first button being the
    // default.
    EXPECT_EQ(sp.dialogs.shown()[0].style, 51);
    EXPECT_EQ(ws.alg.AlgFileName, "");
    EXPECT_EQ(view.state(), "1100000000001");
    expectPanelsCleared();
}

TEST_F(InitializeQuestion, CancelKeepsEverythingButThePanels) {
    sp.dialogs.push(answerMsg(vbCancel));
    EXPECT_FALSE(Initialize_Question(ws, sp.platform, view));
    EXPECT_EQ(ws.alg.AlgFileName, "/runs/fit.alg");
    EXPECT_EQ(view.state(), "1111111111111");
    // The panels are cleared even on Cancel, so a false return does not mean that nothing changed.
    expectPanelsCleared();
}

TEST_F(InitializeQuestion, YesStopsWhenTheSaveDoesNotHappen) {
    char tmpl[] = "/tmp/qv_init_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;

    // Yes leads on to the save dialog, and cancelling that stops the initialization just as Cancel
    // on the question would.
    sp.dialogs.push({answerMsg(vbYes), cancelFile(DialogKind::SaveFile)});
    EXPECT_FALSE(Initialize_Question(ws, sp.platform, view));
    EXPECT_EQ(ws.alg.AlgFileName, "/runs/fit.alg");

    // The folder "none" does not exist, so the write fails and one more message has to be answered
    // before the call returns false.
    sp.dialogs.push({answerMsg(vbYes), answerSave(dir + "/none/fit.alg"), answerMsg(vbOK)});
    EXPECT_FALSE(Initialize_Question(ws, sp.platform, view));
    EXPECT_EQ(ws.alg.AlgFileName, "/runs/fit.alg");
    EXPECT_EQ(view.state(), "1111111111111");

    sp.dialogs.push({answerMsg(vbYes), answerSave(dir + "/fit.alg")});
    EXPECT_TRUE(Initialize_Question(ws, sp.platform, view));
    EXPECT_TRUE(std::filesystem::exists(dir + "/fit.alg"));
    EXPECT_EQ(ws.alg.AlgFileName, "");
    EXPECT_EQ(view.state(), "1100000000001");
    // All three rounds share one queue, so an empty queue shows that no expected dialog was
    // skipped.
    EXPECT_EQ(sp.dialogs.pending(), 0u);
    std::filesystem::remove_all(dir);
}

TEST_F(InitializeQuestion, WithoutAlgorithmDataThereIsNoQuestion) {
    ws.alg.AlgFileName.clear();
    EXPECT_TRUE(Initialize_Question(ws, sp.platform, view));
    EXPECT_TRUE(sp.dialogs.shown().empty());
    expectPanelsCleared();
}

}  // namespace
}  // namespace qv
