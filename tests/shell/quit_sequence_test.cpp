// The quit sequence's questions, its saves, and the program's way out.
#include "shell/quit_sequence.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "support/file_text.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerMsg;
using test::ScriptedDialogs;

struct Saver {
    SaveResult result = SaveResult::Saved;
    int calls = 0;
    std::function<SaveResult()> fn() {
        // The function holds a pointer to this Saver and reads the result when called, so a test
        // can change the outcome between quits, but the Saver must outlive the function.
        return [this] {
            ++calls;
            return result;
        };
    }
};

class QuitSequence : public ::testing::Test {
protected:
    void SetUp() override {
        par.NPar = 3;
        // Codes are indexed from 1 like the parameters, so entry 0 is a filler and NPar = 3 covers
        // entries 1 to 3.
        priors.PriorCode = {"", "U", "U", "U"};
    }
    bool quit() { return Quit_Sequence(par, priors, dialogs, alg.fn(), pri.fn()); }
    ParamSet par;
    PriorSet priors;
    ScriptedDialogs dialogs;
    Saver alg, pri;
};

TEST_F(QuitSequence, AsksFirstAndDecliningChangesNothing) {
    dialogs.push(answerMsg(vbNo, "Do you want to quit Quorvane?", "Exit Quorvane"));
    EXPECT_FALSE(quit());
    // 292 is 4 + 32 + 256: Yes and No buttons, the question icon, and the second button, No, as
    // the default.
    EXPECT_EQ(dialogs.shown()[0].style, 292);
    EXPECT_EQ(alg.calls, 0);
}

TEST_F(QuitSequence, OffersThePriorsOnlyWhenSomePriorIsSet) {
    struct Case {
        std::vector<std::string> codes;
        bool asked;
    };
    // Any code other than "U" or empty within 1 to NPar brings up the question. The "N" in the
    // fifth row sits at index 4 and does not count, and the last row has fewer entries than NPar
    // asks for.
    const Case cases[] = {
        {{"", "U", "U", "U"}, false},
        {{"", "", "", ""}, false},  // emptied by the simulation window: uniform-unbounded
        {{"", "U", "N", "U"}, true},
        {{"", "", "", "L"}, true},
        {{"", "U", "U", "U", "N"}, false},  // beyond NPar
        {{""}, false},
    };
    for (const Case& c : cases) {
        priors.PriorCode = c.codes;
        dialogs.push({answerMsg(vbYes),
                      answerMsg(vbNo, "Save algorithm data?", "What about algorithm data?")});
        if (c.asked) {
            dialogs.push(answerMsg(vbYes, "Save Bayesian priors?", "What about Bayesian priors?"));
        }
        pri.calls = 0;
        EXPECT_TRUE(quit());
        EXPECT_EQ(pri.calls, c.asked ? 1 : 0);
        // 36 is 4 + 32, the same buttons and icon but with Yes as the default. The last dialog is
        // the priors question in some rows and the algorithm question in the others, so both are
        // checked.
        EXPECT_EQ(dialogs.shown().back().style, 36);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
    // Before initialization there are no parameters, so no priors question.
    par.NPar = 0;
    priors.PriorCode.clear();
    dialogs.push({answerMsg(vbYes), answerMsg(vbNo)});
    EXPECT_TRUE(quit());
}

TEST_F(QuitSequence, AFailedSaveAsksWhetherToQuitAnyway) {
    alg.result = SaveResult::Failed;
    dialogs.push({answerMsg(vbYes), answerMsg(vbYes),
                  answerMsg(vbNo, "Quit Quorvane anyway?", "Exit Quorvane")});
    EXPECT_FALSE(quit());
    EXPECT_EQ(dialogs.shown().back().style, 292);  // staying is the default

    dialogs.push({answerMsg(vbYes), answerMsg(vbYes), answerMsg(vbYes, "Quit Quorvane anyway?")});
    EXPECT_TRUE(quit());

    // A cancelled save dialog simply goes on.
    alg.result = SaveResult::Cancelled;
    // Two answers are enough here, as a cancelled save brings no further question.
    dialogs.push({answerMsg(vbYes), answerMsg(vbYes)});
    EXPECT_TRUE(quit());

    // The same for the priors, and a missing priors writer counts as a failed save.
    alg.result = SaveResult::Saved;
    priors.PriorCode[2] = "G";
    pri.result = SaveResult::Failed;
    dialogs.push({answerMsg(vbYes), answerMsg(vbNo), answerMsg(vbYes),
                  answerMsg(vbNo, "The Bayesian priors could not be saved.")});
    EXPECT_FALSE(quit());
    dialogs.push({answerMsg(vbYes), answerMsg(vbNo), answerMsg(vbYes), answerMsg(vbNo)});
    // An empty function has nothing to call, so the sequence has to treat it as a failure and ask
    // the same four questions as above.
    EXPECT_FALSE(Quit_Sequence(par, priors, dialogs, alg.fn(), {}));
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(ProgramEnd, ClosesTheLogThenHandsOver) {
    Workspace ws;
    const std::string path = "/tmp/qv_end_" + std::to_string(::getpid()) + ".qvl";
    ASSERT_TRUE(ws.log.open(path, nullptr));
    ws.shell.LogOpen = -1;
    // Starts as true so that the check below also fails if the callback is never run. The callback
    // samples the log at the handover because the real one does not return.
    bool logOpenAtEnd = true;
    endProgram(ws, [&] { logOpenAtEnd = ws.log.isOpen(); });
    EXPECT_FALSE(logOpenAtEnd);
    EXPECT_EQ(ws.shell.LogOpen, 0);
    std::filesystem::remove(path);
}

TEST(ProgramEndDeathTest, EndsTheProcessWithTheLogWritten) {
    const std::string path = "/tmp/qv_death_" + std::to_string(::getpid()) + ".qvl";
    // The block runs in a child process, so the parent can judge it just by the exit code and the
    // file left on disk. Reaching abort would end the child by a signal and not with code 0.
    EXPECT_EXIT(
        {
            Workspace ws;
            ws.log.open(path, nullptr);
            ws.log.writeLine("last record");
            endProgram(ws, terminateProcess);
            std::abort();  // never reached
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::fileText(path), "last record\r\n");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace qv
