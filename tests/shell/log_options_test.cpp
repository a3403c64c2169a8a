/*
 * Checks the options a user sets for a minimization and its log: numbers typed into option boxes,
 * the tolerance dialog, and opening and closing the log file. Answers are queued on a scripted
 * platform before the call that asks for them, in the order the dialogs appear; afterwards the
 * tests look at the settings, the dialogs shown and the answers left over. The log tests write
 * real files and check that the shell's flag, the log object and the file frequency change
 * together.
 */
#include "shell/log_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"

namespace {

using qv::AlgSettings;
using qv::OptionBox;
using qv::OptionTaken;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerSave;
using qv::test::cancelFile;
using qv::test::DialogKind;
using qv::test::fileText;
using qv::test::ScriptedPlatform;

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class LogFolder : public ::testing::Test {
protected:
    // The running test's name is part of the folder name, which keeps the tests of this fixture
    // apart.
    qv::test::ScratchFolder folder{
        "qv_log_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    // Refers into `folder`, so it must be declared after it: members are initialized in
    // declaration order.
    const fs::path& dir = folder.dir();
};

TEST(TypedOptions, AnswersAndMessages) {
    struct Case {
        OptionBox box;
        const char* typed;
        OptionTaken taken;
        const char* message;  // "" when none
        double stored;        // the option afterwards
    };
    const char* kMax = "Maximum number of functions must be positive";
    const char* kFreq = "Frequency must be positive";
    // Whole-number options round a half to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
    // The sign is judged before rounding, since -0.2 is refused although it would round to 0. Text
    // that is not entirely a number restores the old value silently, while a negative or too large
    // number is refused with a message; in both cases the option keeps its default.
    const Case cases[] = {
        {OptionBox::MaxCalls, "0", OptionTaken::Stored, "", 0},
        {OptionBox::MaxCalls, "12.5", OptionTaken::Stored, "", 12},
        {OptionBox::MaxCalls, "13.5", OptionTaken::Stored, "", 14},
        {OptionBox::MaxCalls, " 2E3 ", OptionTaken::Stored, "", 2000},
        {OptionBox::MaxCalls, "-5", OptionTaken::Refused, kMax, 9999},
        {OptionBox::MaxCalls, "-0.2", OptionTaken::Refused, kMax, 9999},
        {OptionBox::MaxCalls, "abc", OptionTaken::Restored, "", 9999},
        {OptionBox::MaxCalls, "12abc", OptionTaken::Restored, "", 9999},
        {OptionBox::MaxCalls, "", OptionTaken::Restored, "", 9999},
        {OptionBox::MaxCalls, "3E9", OptionTaken::Refused, "The largest number allowed", 9999},
        {OptionBox::TermFreq, "25", OptionTaken::Stored, "", 25},
        {OptionBox::TermFreq, "-1", OptionTaken::Refused, kFreq, 10},
        {OptionBox::TermFreq, "40000", OptionTaken::Refused, "32767", 10},
        {OptionBox::FileFreq, "32767", OptionTaken::Stored, "", 32767},
        {OptionBox::FileFreq, "-3", OptionTaken::Refused, kFreq, 0},
        {OptionBox::Reduction, "1.5", OptionTaken::Stored, "", 1.5},
        {OptionBox::Reduction, "0", OptionTaken::Stored, "", 0},
        {OptionBox::Reduction, "-0.1", OptionTaken::Refused, "Fraction must be positive", 0.1},
        {OptionBox::Reduction, "x", OptionTaken::Restored, "", 0.1},
    };
    for (const Case& c : cases) {
        // A new platform and new settings for each row, so the dialog count starts at 0 and the
        // defaults are back.
        ScriptedPlatform sp;
        AlgSettings alg;  // 9999 calls, terminal 10, file 0, reduction 0.1
        if (*c.message) sp.dialogs.push(answerMsg(qv::vbOK, c.message));
        EXPECT_EQ(qv::takeOption(alg, sp.dialogs, c.box, c.typed), c.taken) << c.typed;
        // An answer left over would mean an expected message never came; the count below catches
        // one that was not expected.
        EXPECT_EQ(sp.dialogs.pending(), 0u) << c.typed;
        EXPECT_EQ(sp.dialogs.shown().size(), *c.message ? 1u : 0u) << c.typed;
        if (*c.message) {
            EXPECT_EQ(sp.dialogs.shown()[0].style, qv::vbInformation);
        }
        // The options are brought to one type, double, so that a single comparison serves the four
        // boxes.
        double now = c.box == OptionBox::MaxCalls   ? alg.MaxCalls
                     : c.box == OptionBox::TermFreq ? alg.TermFreq
                     : c.box == OptionBox::FileFreq ? alg.FileFreq
                                                    : alg.ReductionFraction;
        EXPECT_EQ(now, c.stored) << c.typed;
    }
}

TEST(TypedOptions, TitlesOfTheMessages) {
    const std::vector<std::pair<OptionBox, std::string>> titles = {
        {OptionBox::MaxCalls, "Change the maximum # of function calls"},
        {OptionBox::TermFreq, "Change the terminal display frequency"},
        {OptionBox::FileFreq, "Change the file write frequency"},
        {OptionBox::Reduction, "Change the step size reduction fraction"}};
    for (const auto& [box, title] : titles) {
        ScriptedPlatform sp;
        AlgSettings alg;
        sp.dialogs.push(answerMsg(qv::vbOK, "", title));
        // -1 is refused by each of the four boxes, so a message, and with it a title, is certain
        // to appear.
        qv::takeOption(alg, sp.dialogs, box, "-1");
        EXPECT_EQ(sp.dialogs.pending(), 0u);
    }
}

TEST(TypedOptions, BoxTexts) {
    AlgSettings alg;
    alg.ReductionFraction = 0.123456;
    // The box shows a rounded text: 0.123456 becomes 0.1235.
    EXPECT_EQ(qv::optionText(alg, OptionBox::Reduction), "0.1235");
    EXPECT_EQ(qv::optionText(alg, OptionBox::MaxCalls), "9999");
    EXPECT_EQ(qv::optionText(alg, OptionBox::TermFreq), "10");
    EXPECT_EQ(qv::optionText(alg, OptionBox::FileFreq), "0");
}

TEST(ToleranceDialog, TypeAndMagnitude) {
    struct Case {
        double before;
        int changeType;  // the answer to the type question
        const char* magnitude;
        double after;
    };
    // The sign of the tolerance holds its type: negative is relative, otherwise absolute. The
    // answer supplies a magnitude, raised to 1E-06 if smaller, and vbYes flips the sign: from
    // 1E-04, "5E-07" with vbYes ends as -1E-06. The last row shows that the new type must not be
    // stored before the magnitude is given, because cancelling there drops both.
    const Case cases[] = {
        {1E-04, qv::vbNo, "5E-07", 1E-06},    // below the minimum
        {1E-04, qv::vbYes, "5E-07", -1E-06},  // relative now
        {1E-04, qv::vbYes, "2E-03", -2E-03},
        {-1E-04, qv::vbYes, "-3E-03", 3E-03},  // the magnitude of the answer
        {-1E-04, qv::vbNo, "3E-03", -3E-03},
        {1E-04, qv::vbNo, "0", 1E-06},
        {1E-04, qv::vbYes, "abc", -1E-06},     // no number counts as 0
        {1E-04, qv::vbNo, "2E-03xyz", 2E-03},  // the number the answer begins with
        {1E-04, qv::vbYes, "", 1E-04},         // cancelled: neither magnitude nor type
    };
    for (const Case& c : cases) {
        ScriptedPlatform sp;
        AlgSettings alg;
        alg.Tolerance = c.before;
        // The type is asked first and the magnitude second, even when the type stays as it is.
        sp.dialogs.push({answerMsg(c.changeType), answerInput(c.magnitude)});
        qv::toleranceDialog(alg, sp.dialogs);
        EXPECT_DOUBLE_EQ(alg.Tolerance, c.after) << c.magnitude;
        const auto& shown = sp.dialogs.shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].title, "Change the tolerance for convergence");
        EXPECT_EQ(shown[0].style, qv::vbYesNo + qv::vbQuestion);
        EXPECT_EQ(shown[1].title, "Change the tolerance for convergence");
        // The rows start at 1E-04 or -1E-04 and expect the same text, because the prompt and its
        // default answer show the magnitude without the sign.
        EXPECT_EQ(shown[1].text, "Current tolerance is 1.0E-04  (Minimum allowed is 1E-06)");
        EXPECT_EQ(shown[1].defaultAnswer, "0.0001");
    }
}

TEST(ToleranceDialog, QuestionNamesTheCurrentType) {
    ScriptedPlatform sp;
    AlgSettings alg;
    alg.Tolerance = -5E-07;
    sp.dialogs.push({answerMsg(qv::vbNo,
                               "Current tolerance type is RELATIVE.\n\nDo you want "
                               "to change to ABSOLUTE?"),
                     answerInput("")});
    qv::toleranceDialog(alg, sp.dialogs);
    // The magnitude question was cancelled, so the tolerance is still -5E-07 and the label still
    // says relative.
    EXPECT_EQ(qv::toleranceLabel(alg.Tolerance), "Relative tolerance for convergence (TC):");
    // Zero has no sign to mark it relative and counts as absolute.
    EXPECT_EQ(qv::toleranceLabel(0), "Absolute tolerance for convergence (TC):");
    EXPECT_EQ(qv::toleranceText(-1E-06), "1.000E-06");
}

TEST_F(LogFolder, OpenedWrittenAndClosed) {
    ScriptedPlatform sp;
    qv::Workspace ws;
    const std::string path = (dir / "run1.qvl").string();
    // The confirmation follows the file dialog, so its answer is queued second.
    sp.dialogs.push(
        {answerSave(path), answerMsg(qv::vbOK, "The log file " + path + " is now open for output",
                                     "Log file management")});
    // The rest of the test reads the first dialog and writes to the log, so it stops here if the
    // open fails.
    ASSERT_TRUE(qv::openLog(ws, sp.dialogs));
    const auto& request = sp.dialogs.shown()[0];
    EXPECT_EQ(request.kind, DialogKind::SaveFile);
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.title, "Save minimization progress in...");
    EXPECT_EQ(request.text, "All files (*.*)|*.*|Quorvane log files (*.qvl)|*.qvl");
    EXPECT_EQ(request.style, 2);
    EXPECT_EQ(request.defaultAnswer, "minimize.qvl");
    // LogOpen is -1 while a log is open and 0 otherwise; it has to agree with ws.log.isOpen().
    EXPECT_EQ(ws.shell.LogOpen, -1);
    EXPECT_TRUE(ws.log.isOpen());
    // Opening raises the file frequency from its default of 0 to 10, and closing puts it back to
    // 0.
    EXPECT_EQ(ws.alg.FileFreq, 10);
    EXPECT_EQ(ws.alg.LogFileName, path);

    // What a minimization would write.
    ws.log.writeLine("  Iteration 10");
    sp.dialogs.push(answerMsg(qv::vbOK, "The old log file " + path + " is now closed for input",
                              "Log file management"));
    qv::closeLog(ws, sp.dialogs);
    EXPECT_EQ(ws.shell.LogOpen, 0);
    EXPECT_FALSE(ws.log.isOpen());
    EXPECT_EQ(ws.alg.FileFreq, 0);
    EXPECT_EQ(ws.alg.LogFileName, path);  // offered again by the next Open
    // Read after closing, when the text is sure to be in the file. writeLine ends the line with CR
    // and LF.
    EXPECT_EQ(fileText(path), "  Iteration 10\r\n");
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

TEST_F(LogFolder, OpenIsRefusedWhileALogIsOpen) {
    ScriptedPlatform sp;
    qv::Workspace ws;
    const std::string first = (dir / "first.qvl").string();
    sp.dialogs.push({answerSave(first), answerMsg(qv::vbOK)});
    ASSERT_TRUE(qv::openLog(ws, sp.dialogs));
    // Written before the second attempt, so the text would be lost if that attempt emptied or
    // replaced the file.
    ws.log.writeLine("kept");

    // No answer for a file dialog is queued: the refusal has to come before a file is asked for.
    sp.dialogs.push(answerMsg(qv::vbOK, "already open", "Log file management"));
    EXPECT_FALSE(qv::openLog(ws, sp.dialogs));
    EXPECT_EQ(sp.dialogs.pending(), 0u);  // no file dialog was shown
    EXPECT_EQ(ws.alg.LogFileName, first);
    EXPECT_EQ(ws.shell.LogOpen, -1);
    // Closes the file directly, without the message closeLog would show, so that its contents can
    // be read.
    ws.log.close();
    EXPECT_EQ(fileText(first), "kept\r\n");
}

TEST_F(LogFolder, ACancelledOrFailedOpenChangesNothing) {
    ScriptedPlatform sp;
    qv::Workspace ws;
    // A log named by an algorithm data file is only offered, never opened unasked.
    const fs::path existing = dir / "old.qvl";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openLog runs.
    std::ofstream(existing) << "earlier run\r\n";
    ws.alg.LogFileName = existing.string();
    sp.dialogs.push(cancelFile(DialogKind::SaveFile));
    EXPECT_FALSE(qv::openLog(ws, sp.dialogs));
    // Cancelling must leave the file as it was, neither emptied nor appended to.
    EXPECT_EQ(fileText(existing), "earlier run\r\n");
    EXPECT_EQ(ws.shell.LogOpen, 0);

    // The parent folder does not exist, so the open fails after a name has been chosen.
    const std::string unwritable = (dir / "no such folder" / "x.qvl").string();
    sp.dialogs.push({answerSave(unwritable), answerMsg(qv::vbOK, "could not be opened")});
    EXPECT_FALSE(qv::openLog(ws, sp.dialogs));
    // The chosen name is not kept when its file cannot be opened; the earlier one stays.
    EXPECT_EQ(ws.alg.LogFileName, existing.string());
    EXPECT_EQ(ws.shell.LogOpen, 0);
    EXPECT_EQ(ws.alg.FileFreq, 0);
    EXPECT_FALSE(ws.log.isOpen());
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

}  // namespace
