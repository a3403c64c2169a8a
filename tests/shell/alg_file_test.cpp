// The algorithm data file: its layout, its reader's tolerance of codes and lines, the
// failures that must leave the parameter set alone, and the Load and Save flows.
#include "shell/alg_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "shell/fake_menu_view.h"
#include "support/file_text.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerMsg;
using test::answerOpen;
using test::answerSave;
using test::cancelFile;
using test::DialogKind;
using test::FakeMenuView;
using test::fileText;
using test::ScriptedPlatform;
using test::writeFileText;

// The reference for both directions: Save_Alg must produce these bytes from the values set in
// SetUp, and the reader must turn them back into the same parameter values.
const std::string kFixture = std::string(QV_FIXTURES) + "/shell/three_params.alg";

// The lines of the hand-made fixture, without their line ends.
std::vector<std::string> fixtureLines() {
    // Ten lines come back: [0] the parameter count, [1] to [3] the parameters, [4] the tolerance,
    // [5] the maximum of calls, [6] and [7] the terminal and file frequencies, [8] the log name,
    // [9] the reduction fraction. The tests change lines by these positions.
    std::vector<std::string> lines;
    std::string error;
    // An ASSERT cannot be used in a function that returns a value, so an unreadable fixture is
    // reported here and the caller goes on with whatever lines it got.
    EXPECT_TRUE(readTextLines(kFixture, lines, &error)) << error;
    return lines;
}

// Ends each line with CR LF, the last one too, as the writer does. An empty string in the list
// becomes an empty line of the file.
std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// Gives each test a temporary folder and a workspace holding the values of the fixture file.
// googletest builds a new object for every test, so changes to ws or sp do not carry over from one
// to the next.
class AlgFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique ending into this buffer, so it has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/qv_alg_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // A model of three parameters, the ones the fixture was written for.
        ws.par.NPar = 3;
        // Element 0 is a filler: the arrays have four elements for NPar = 3.
        ws.par.ParValue = {0, 1.5, -0.002, 12345.678};
        ws.par.StepSize = {0, 0.1, 0, 2.5E-10};
        ws.par.LinkCode = {"", "A", "AB", "~~"};
        ws.par.ParDesc = {"", "Mean catch per hour", "Weibull shape", "Party size"};
        ws.alg.Tolerance = -1E-06;
        ws.alg.MaxCalls = 9999;
        ws.alg.TermFreq = 10;
        ws.alg.FileFreq = 5;
        // A full path on purpose: the file has room for 14 characters only, so a save must shorten
        // it to minimize.qvl.
        ws.alg.LogFileName = "/home/analyst/runs/minimize.qvl";
        ws.alg.ReductionFraction = 0.1;
        // This title brings the third entry, trip01.*, into the filter list of the save dialog.
        ws.model.settings.DataFileTitle = "trip01";
        ws.shell.InitializeAlready = true;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    AlgRead read(const std::vector<std::string>& lines, MenuView* menu = nullptr) {
        // Works on lines in memory, so "/data/x.alg" need not exist; the name turns up in the
        // message about a wrong parameter count. A null menu stands for a caller that has no main
        // menu to update.
        return Read_Alg(lines, "/data/x.alg", ws.par, ws.alg, ws.shell, sp.dialogs, menu);
    }

    std::string dir;
    Workspace ws;
    ScriptedPlatform sp;
};

TEST_F(AlgFileTest, SavedFileMatchesTheHandMadeLayoutByteForByte) {
    const std::string path = dir + "/fit.alg";
    // The earlier name becomes the dialog's proposal, and the path chosen there replaces it once
    // the file is written.
    ws.alg.AlgFileName = "/old/earlier.alg";
    sp.dialogs.push(answerSave(path));
    EXPECT_EQ(Save_Alg(ws, sp.platform), SaveResult::Saved);

    EXPECT_EQ(fileText(path), fileText(kFixture));
    ASSERT_EQ(sp.dialogs.shown().size(), 1u);
    const auto& d = sp.dialogs.shown()[0];
    EXPECT_EQ(d.title, "Save algorithm data in...");
    EXPECT_EQ(d.text,
              "All files (*.*)|*.*|Algorithm files (*.alg)|*.alg|Named for data file (trip01.*)|"
              "trip01.*|");
    // The position of the last filter, counted from 1: it is 3 with the entry for the data file
    // and 2 when that entry is left out.
    EXPECT_EQ(d.style, 3);
    EXPECT_TRUE(d.overwritePrompt);
    EXPECT_EQ(d.defaultAnswer, "/old/earlier.alg");
    // The log name is kept as the file holds it; the names follow the file saved.
    EXPECT_EQ(ws.alg.LogFileName, "minimize.qvl");
    EXPECT_EQ(ws.alg.AlgFileName, path);
    EXPECT_EQ(ws.alg.AlgFileTitle, "fit");
    EXPECT_EQ(sp.status.panel(1, 1), "Algorithm file: " + path);
}

TEST_F(AlgFileTest, FixtureReadsBackIntoTheParameterSet) {
    // Values found nowhere in the fixture, so that whatever matches below must have come from the
    // reader.
    ws.par.ParValue = {0, 9, 9, 9};
    ws.par.StepSize = {0, 9, 9, 9};
    ws.par.LinkCode = {"", "~", "~", "~"};
    ws.alg = AlgSettings{};
    ASSERT_EQ(read(fixtureLines()), AlgRead::Loaded);
    EXPECT_EQ(ws.shell.LoadFailed, 0);
    EXPECT_EQ(ws.par.ParValue, (std::vector<double>{0, 1.5, -0.002, 12345.678}));
    EXPECT_EQ(ws.par.StepSize, (std::vector<double>{0, 0.1, 0, 2.5E-10}));
    EXPECT_EQ(ws.par.LinkCode, (std::vector<std::string>{"", "A", "AB", "~~"}));
    EXPECT_EQ(ws.alg.Tolerance, -1E-06);
    EXPECT_EQ(ws.alg.MaxCalls, 9999);
    EXPECT_EQ(ws.alg.TermFreq, 10);
    EXPECT_EQ(ws.alg.FileFreq, 0);                  // the file says 5; a load never resumes logging
    EXPECT_EQ(ws.alg.LogFileName, "minimize.qvl");  // the field's leading blanks dropped
    EXPECT_EQ(ws.alg.ReductionFraction, 0.1);
    EXPECT_TRUE(sp.dialogs.shown().empty());
}

// Only the last two of the four characters count, so "XX Q" gives Q. Lower case is raised, and a
// digit or a half "~~" reads as unfused instead of failing the load. Four blanks are a different
// matter: an empty field fails the read.
TEST_F(AlgFileTest, FuseCodesReadBackFromColumns33And34) {
    struct Case {
        std::string field;  // columns 31-34
        std::string code;
    };
    const Case cases[] = {
        {"   A", "A"},  {"  AB", "AB"}, {"  ~~", "~~"}, {"  ab", "AB"}, {"  z ", "Z"},
        {"  A1", "~~"}, {"  1A", "~~"}, {"   7", "~~"}, {"XX Q", "Q"},  {"  A~", "~~"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = fixtureLines();
        // replace counts from 0, so position 30 is column 31.
        lines[1].replace(30, 4, c.field);
        ASSERT_EQ(read(lines), AlgRead::Loaded) << c.field;
        EXPECT_EQ(ws.par.LinkCode[1], c.code) << "field \"" << c.field << "\"";
    }
    // What the writer puts there reads back unchanged.
    for (std::string code : {"A", "AB", "~~", "ZQ"}) {
        ws.par.LinkCode[2] = code;
        std::string text = algFileText(ws.par, ws.alg);
        std::vector<std::string> lines;
        std::string path = dir + "/codes.alg";
        // Goes through a file on disk, so the reader meets the lines as readTextLines delivers
        // them, with the writer's line ends taken off.
        writeFileText(path, text);
        ASSERT_TRUE(readTextLines(path, lines, nullptr));
        ASSERT_EQ(read(lines), AlgRead::Loaded);
        EXPECT_EQ(ws.par.LinkCode[2], code);
    }
}

TEST_F(AlgFileTest, FailedReadsLeaveTheParameterSetAsItWas) {
    struct Case {
        const char* what;
        // Changes a good copy of the fixture in one respect, so the outcome can be put down to
        // that change.
        std::function<void(std::vector<std::string>&)> spoil;
        AlgRead outcome;
        std::string message;
    };
    const std::string badly =
        "Algorithm file seems to have inappropriate, badly formatted, or missing, information - "
        "better check it!";
    const std::string tooFew =
        "Algorithm file seems to have too few lines of information - better check it!";
    // The outcome depends on where reading stops. With one parameter line gone, the tolerance line
    // slides into the place of parameter 3 and the file counts as badly formatted. A file that
    // ends before its options are complete has too few lines, and so has one whose last line holds
    // no number.
    const Case cases[] = {
        {"a value that is no number", [](auto& l) { l[2].replace(0, 14, "   one point 5"); },
         AlgRead::BadlyFormatted, badly},
        {"an empty fuse field", [](auto& l) { l[3].replace(30, 4, "    "); },
         AlgRead::BadlyFormatted, badly},
        {"a parameter line short", [](auto& l) { l.erase(l.begin() + 2); }, AlgRead::BadlyFormatted,
         badly},
        {"a maximum that is no number", [](auto& l) { l[5].replace(0, 14, "          many"); },
         AlgRead::BadlyFormatted, badly},
        {"the options missing", [](auto& l) { l.resize(4); }, AlgRead::TooFewLines, tooFew},
        {"the last line missing", [](auto& l) { l.pop_back(); }, AlgRead::TooFewLines, tooFew},
        {"the last line no number", [](auto& l) { l.back().replace(0, 14, "     a tenth  "); },
         AlgRead::TooFewLines, tooFew},
        {"an empty file", [](auto& l) { l.clear(); }, AlgRead::TooFewLines, tooFew},
        {"a count that is no number", [](auto& l) { l[0].replace(0, 14, "         three"); },
         AlgRead::BadlyFormatted, badly},
        {"two parameters for a model of three",
         [](auto& l) {
             // The count and the parameter lines are reduced together, so the file agrees with
             // itself and only the comparison with NPar = 3 can refuse it.
             l[0].replace(0, 14, "             2");
             l.erase(l.begin() + 3);
         },
         AlgRead::CountMismatch,
         "Algorithm file  /data/x.alg  has 2 parameters, but your model specifies 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, because the same ws passes through all of them.
        const ParamSet before = ws.par;
        const AlgSettings beforeAlg = ws.alg;
        FakeMenuView menu;
        bool hiddenDuringBox = false;
        auto a = answerMsg(vbOK, c.message, "Algorithm file - information input failed");
        // Looks at the menu while the box is up, the one moment when it must be hidden. The
        // callback refers to locals of this pass, so its answer has to be used up before the pass
        // ends, which the pending() check confirms.
        a.onShow = [&](const test::ShownDialog&) { hiddenDuringBox = !menu.visible; };
        sp.dialogs.push(a);
        std::vector<std::string> lines = fixtureLines();
        c.spoil(lines);

        EXPECT_EQ(read(lines, &menu), c.outcome);
        EXPECT_EQ(ws.shell.LoadFailed, 1);
        EXPECT_EQ(sp.dialogs.shown().back().style, 64);
        EXPECT_TRUE(hiddenDuringBox);
        EXPECT_TRUE(menu.visible);
        // The menu state after a failed read, whatever the reason; a load that succeeds ends in
        // "111111111111?".
        EXPECT_EQ(menu.state(), "11???????????");
        // This holds even when only the last line is bad and every parameter has been read by
        // then, so the reader has to get through the whole layout before it stores anything.
        EXPECT_EQ(ws.par.ParValue, before.ParValue);
        EXPECT_EQ(ws.par.StepSize, before.StepSize);
        EXPECT_EQ(ws.par.LinkCode, before.LinkCode);
        EXPECT_EQ(ws.alg.Tolerance, beforeAlg.Tolerance);
        EXPECT_EQ(ws.alg.FileFreq, beforeAlg.FileFreq);
        EXPECT_EQ(ws.alg.LogFileName, beforeAlg.LogFileName);
        EXPECT_EQ(sp.dialogs.pending(), 0u);
    }
}

TEST_F(AlgFileTest, TrailingEmptyLinesAreAcceptedAndAFurtherLineKeepsTheValuesRead) {
    std::vector<std::string> lines = fixtureLines();
    lines.push_back("");
    lines.push_back("");
    ASSERT_EQ(read(lines), AlgRead::Loaded);

    // New values show that this failure differs from the others: a further line is reported and
    // sets LoadFailed, yet what was read before it is stored.
    ws.par.ParValue = {0, 7, 7, 7};
    ws.alg.FileFreq = 3;
    lines.push_back("a note someone added");
    FakeMenuView menu;
    sp.dialogs.push(answerMsg(
        vbOK, "Algorithm file seems to have too many lines of information - better check it!"));
    EXPECT_EQ(read(lines, &menu), AlgRead::TooManyLines);
    EXPECT_EQ(ws.shell.LoadFailed, 1);
    EXPECT_EQ(ws.par.ParValue, (std::vector<double>{0, 1.5, -0.002, 12345.678}));
    // Down from the 3 set above, so the options were taken over along with the parameters.
    EXPECT_EQ(ws.alg.FileFreq, 0);
    EXPECT_EQ(menu.state(), "11???????????");
}

// The load holds only the lines of the layout and what it must know of the rest, and ends
// as a read of the whole file ends.
TEST_F(AlgFileTest, LoadReadsTheLinesOfItsLayoutAndEndsAsAReadOfTheWholeFile) {
    // Behind the fields of a layout line this text is only a long label and must not matter; on a
    // line of its own after the layout it is one line too many.
    const std::string longLabel(100000, 'x');
    const struct {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
    } cases[] = {
        {"the file as made", [](auto&) {}},
        {"empty lines after it",
         [](auto& l) {
             l.insert(l.end(), {"", "", ""});
         }},
        {"a note after empty lines",
         [](auto& l) {
             l.insert(l.end(), {"", "", "a note"});
         }},
        {"a line of blanks after it", [](auto& l) { l.push_back("  "); }},
        {"a long note after it", [&](auto& l) { l.push_back(longLabel); }},
        {"long labels", [&](auto& l) { l[0] += longLabel, l[2] += longLabel; }},
        {"the last line no number, empty lines after it",
         [](auto& l) {
             l.back().replace(0, 14, "     a tenth  ");
             l.insert(l.end(), {"", ""});
         }},
        {"the last line missing", [](auto& l) { l.pop_back(); }},
        {"a parameter line short, empty lines after it",
         [](auto& l) {
             l.erase(l.begin() + 2);
             l.push_back("");
         }},
    };
    // Both reads of a case must start from the same values, so these copies are put back before
    // each.
    const ParamSet par = ws.par;
    const AlgSettings alg = ws.alg;
    const std::string path = dir + "/run.alg";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = fixtureLines();
        c.change(lines);
        writeFileText(path, joinCrLf(lines));

        // What a read of every line of the file does.
        ws.par = par;
        ws.alg = alg;
        // A platform of its own keeps the messages of this read apart from those of the load.
        ScriptedPlatform whole;
        // Needed by the failing cases only. After a good read the answer stays unused, which is
        // why pending() is not checked on this platform.
        whole.dialogs.push(answerMsg(vbOK));
        const AlgRead expected =
            Read_Alg(lines, path, ws.par, ws.alg, ws.shell, whole.dialogs, nullptr);
        // Has to be kept before ws.par is put back: a read can change it even when it fails, as it
        // does with a line too many.
        const ParamSet expectedPar = ws.par;

        ws.par = par;
        ws.alg = alg;
        ScriptedPlatform load;
        load.dialogs.push({answerMsg(vbYes), answerOpen(path)});
        // A good load ends after the question and the file dialog; a failing one shows one more
        // box.
        if (expected != AlgRead::Loaded) load.dialogs.push(answerMsg(vbOK));
        FakeMenuView menu;
        EXPECT_EQ(loadAlgorithmData(ws, load.platform, menu), expected == AlgRead::Loaded);
        EXPECT_EQ(load.dialogs.pending(), 0u);
        // File dialogs are not among the messages, so the list holds the question and, after a
        // failure, the reader's complaint.
        std::vector<std::string> told = load.dialogs.messages();
        told.erase(told.begin());  // the question
        EXPECT_EQ(told, whole.dialogs.messages());
        EXPECT_EQ(ws.par.ParValue, expectedPar.ParValue);
        EXPECT_EQ(ws.par.LinkCode, expectedPar.LinkCode);
    }
}

TEST_F(AlgFileTest, ReadFromTheRankingWindowLeavesTheMainMenuAlone) {
    std::vector<std::string> lines = fixtureLines();
    // The count and two parameter lines remain. Here nothing follows that could slide into the
    // place of parameter 3, so the outcome is too few lines and not a bad format.
    lines.resize(3);
    sp.dialogs.push(answerMsg(vbOK));
    // A failing read is the harder case for a null menu, because with a menu it is hidden and
    // shown again around the box.
    EXPECT_EQ(read(lines, nullptr), AlgRead::TooFewLines);
    EXPECT_EQ(ws.shell.LoadFailed, 1);
}

TEST_F(AlgFileTest, LoadClampsTheToleranceAndGivesTheReadyState) {
    struct Case {
        const char* field;
        double tolerance;
    };
    // A tolerance closer to 0 than 1E-06 is moved out to 1E-06 with its sign kept, because the
    // sign chooses between an absolute (+) and a relative (-) limit: -1E-08 becomes -1E-06.
    // Exactly 0 stays 0, and larger sizes pass unchanged.
    const Case cases[] = {{" 1.0000000E-08", 1E-06},
                          {"-1.0000000E-08", -1E-06},
                          {" 0.0000000E+00", 0.0},
                          {" 5.0000000E-06", 5E-06},
                          {"-2.0000000E-05", -2E-05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::vector<std::string> lines = fixtureLines();
        // Each replacement is 14 characters long, as wide as the field, so the label behind it
        // keeps its column.
        lines[4].replace(0, 14, c.field);
        const std::string path = dir + "/run2.alg";
        writeFileText(path, joinCrLf(lines));
        // Set again in every pass, because the load before it has cleared the flag.
        ws.shell.SimplexBuilt = 1;
        FakeMenuView menu;
        sp.dialogs.push(
            {answerMsg(vbYes, "Load an existing algorithm data file?"), answerOpen(path)});
        EXPECT_TRUE(loadAlgorithmData(ws, sp.platform, menu));
        EXPECT_EQ(ws.alg.Tolerance, c.tolerance);
        EXPECT_EQ(ws.alg.AlgFileName, path);
        EXPECT_EQ(ws.alg.AlgFileTitle, "run2");
        EXPECT_EQ(ws.shell.SimplexBuilt, 0);
        EXPECT_EQ(sp.status.panel(1, 1), "Algorithm file: " + path);
        EXPECT_EQ(menu.state(), "111111111111?");
        EXPECT_EQ(menu.focused, MenuButton::EditAlg);
        EXPECT_EQ(menu.caption[MenuButton::UserSummary], "Res&ults Summary");
    }
    // Each pass shows the same two dialogs, so the first pair speaks for the rest.
    const auto& q = sp.dialogs.shown()[0];
    EXPECT_EQ(q.title, "Load algorithm data");
    EXPECT_EQ(q.text,
              "Load an existing algorithm data file?\r\n\r\n     Choose NO for default values");
    EXPECT_EQ(q.style, 35);
    const auto& open = sp.dialogs.shown()[1];
    EXPECT_EQ(open.title, "Open algorithm data file");
    EXPECT_EQ(open.text, "All files (*.*)|*.*|Algorithm files (*.alg)|*.alg");
    EXPECT_EQ(open.style, 2);
}

TEST_F(AlgFileTest, LoadThatFailsKeepsNamesStatusAndValues) {
    ws.alg.AlgFileName = "/runs/good.alg";
    ws.alg.AlgFileTitle = "good";
    // Name, title and status panel are set to agree, as they would after a good load, so that a
    // change to just one of them would show.
    sp.status.setPanel(1, 1, "Algorithm file: /runs/good.alg");
    ws.shell.SimplexBuilt = 1;
    const ParamSet before = ws.par;

    std::vector<std::string> lines = fixtureLines();
    // Spoils the second parameter, so the first has already been read when the load fails.
    lines[2].replace(0, 14, "      garbage!");
    const std::string bad = dir + "/bad.alg";
    writeFileText(bad, joinCrLf(lines));

    FakeMenuView menu;
    // A badly formatted file, an open dialog cancelled, a folder that cannot be read.
    sp.dialogs.push({answerMsg(vbYes), answerOpen(bad), answerMsg(vbOK, "badly formatted")});
    EXPECT_FALSE(loadAlgorithmData(ws, sp.platform, menu));
    sp.dialogs.push({answerMsg(vbYes), cancelFile(DialogKind::OpenFile)});
    EXPECT_FALSE(loadAlgorithmData(ws, sp.platform, menu));
    // The folder itself is chosen as the file. Its text cannot be read at all, so the load reports
    // this with a message of its own and not with one of the reader's.
    sp.dialogs.push({answerMsg(vbYes), answerOpen(dir),
                     answerMsg(vbOK,
                               "Be suspicious that your algorithm file is not properly "
                               "formatted",
                               "Problem Reading Algorithm File!")});
    EXPECT_FALSE(loadAlgorithmData(ws, sp.platform, menu));
    EXPECT_EQ(sp.dialogs.shown().back().style, 16);
    // Cancel in the question does nothing at all.
    FakeMenuView untouched;
    sp.dialogs.push(answerMsg(vbCancel));
    EXPECT_FALSE(loadAlgorithmData(ws, sp.platform, untouched));
    EXPECT_TRUE(untouched.enabled.empty());

    EXPECT_EQ(sp.dialogs.pending(), 0u);
    // The three failures share this menu, so none of them may have moved it on to the state of a
    // good load.
    EXPECT_EQ(menu.state(), "11???????????");
    EXPECT_EQ(ws.alg.AlgFileName, "/runs/good.alg");
    EXPECT_EQ(ws.alg.AlgFileTitle, "good");
    EXPECT_EQ(sp.status.panel(1, 1), "Algorithm file: /runs/good.alg");
    // Nothing was replaced, so the flag stands; only a load that succeeds sets it to 0.
    EXPECT_EQ(ws.shell.SimplexBuilt, 1);
    EXPECT_EQ(ws.par.ParValue, before.ParValue);
    EXPECT_EQ(ws.par.LinkCode, before.LinkCode);
}

TEST_F(AlgFileTest, DefaultsGetADateTimeName) {
    FakeMenuView menu;
    // The name can be written out here only because the time comes from the scripted platform and
    // not from the real clock.
    sp.dialogs.push({answerMsg(vbNo),
                     answerMsg(vbOK,
                               "                     Algorithm data set to default values.\r\n"
                               "\r\nAlgorithm file given the date-time based name: 03071405.alg",
                               "Default Algorithm Values")});
    EXPECT_TRUE(loadAlgorithmData(ws, sp.platform, menu));
    EXPECT_EQ(sp.dialogs.shown().back().style, 64);
    EXPECT_EQ(ws.par.ParValue, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(ws.par.StepSize, (std::vector<double>{0, 0, 0, 0}));
    // Element 0 is set to "~~" as well, although SetUp left it empty.
    EXPECT_EQ(ws.par.LinkCode, (std::vector<std::string>(4, "~~")));
    // The defaults replace values, steps and codes but leave the parameter descriptions.
    EXPECT_EQ(ws.par.ParDesc[2], "Weibull shape");
    // Positive, so the limit is an absolute one, in place of the relative -1E-06 from SetUp.
    EXPECT_EQ(ws.alg.Tolerance, 1E-06);
    EXPECT_EQ(ws.alg.MaxCalls, 9999);
    EXPECT_EQ(ws.alg.TermFreq, 10);
    EXPECT_EQ(ws.alg.FileFreq, 0);
    EXPECT_EQ(ws.alg.ReductionFraction, 0.1);
    EXPECT_EQ(ws.alg.LogFileName, "minimize.qvl");
    EXPECT_EQ(ws.alg.AlgFileName, "03071405.alg");
    EXPECT_EQ(ws.alg.AlgFileTitle, "03071405");
    EXPECT_EQ(sp.status.panel(1, 1), "Algorithm file: 03071405.alg");
    EXPECT_EQ(menu.state(), "111111111111?");
}

TEST_F(AlgFileTest, EmptyParameterSetWritesTheOptionsOnly) {
    // NPar becomes 0, so the tolerance line follows directly on the count.
    ws.par = ParamSet{};
    ws.alg = AlgSettings{};
    const std::string path = dir + "/empty.alg";
    sp.dialogs.push(answerSave(path));
    ASSERT_EQ(Save_Alg(ws, sp.platform), SaveResult::Saved);
    // Each field is 14 characters wide and set to the right, with two blanks before its label:
    // minimize.qvl has 12 characters and so gets two blanks in front.
    EXPECT_EQ(fileText(path),
              "             0  Number of parameters\r\n"
              " 1.0000000E-06  Simplex limit (+ for ABS, - for REL)\r\n"
              "          9999  Maximum # of function calls (simplex) or iterations (Marquardt)\r\n"
              "            10  Terminal output frequency\r\n"
              "             0  File output frequency\r\n"
              "  minimize.qvl  Name of output file\r\n"
              " 1.0000000E-01  Step size reduction fraction\r\n");
    std::vector<std::string> lines;
    ASSERT_TRUE(readTextLines(path, lines, nullptr));
    // A count of 0 agrees with NPar = 0, so a file without parameters is a valid one to load.
    EXPECT_EQ(read(lines), AlgRead::Loaded);
}

TEST_F(AlgFileTest, FailingSaveIsReportedAndNothingCountsAsSaved) {
    // A "folder" that is a file: no one, not even root, can create a file in it.
    const std::string notAFolder = dir + "/plain";
    writeFileText(notAFolder, "x");
    const std::string path = notAFolder + "/fit.alg";
    ws.alg.AlgFileName = "/runs/good.alg";
    ws.alg.AlgFileTitle = "good";
    sp.status.setPanel(1, 1, "Algorithm file: /runs/good.alg");

    sp.dialogs.push({answerSave(path), answerMsg(vbOK, path, "Algorithm data not saved")});
    EXPECT_EQ(Save_Alg(ws, sp.platform), SaveResult::Failed);
    EXPECT_EQ(sp.dialogs.shown().back().style, 48);
    ASSERT_EQ(sp.dialogs.messages().size(), 1u);
    const std::string message = sp.dialogs.messages()[0];
    EXPECT_NE(message.find(path), std::string::npos) << message;
    // The system's own wording for the error, so the message gives the cause along with the path.
    EXPECT_NE(message.find("Not a directory"), std::string::npos) << message;
    EXPECT_EQ(ws.alg.AlgFileName, "/runs/good.alg");
    EXPECT_EQ(ws.alg.AlgFileTitle, "good");
    // Still the full path: the log name is shortened in the workspace only once a save has
    // succeeded.
    EXPECT_EQ(ws.alg.LogFileName, "/home/analyst/runs/minimize.qvl");
    EXPECT_EQ(sp.status.panel(1, 1), "Algorithm file: /runs/good.alg");

    // A save into a folder that does not exist fails the same way, and leaves no file.
    sp.dialogs.push({answerSave(dir + "/missing/fit.alg"), answerMsg(vbOK, "fit.alg")});
    FakeMenuView menu;
    EXPECT_EQ(saveAlgorithmData(ws, sp.platform, menu), SaveResult::Failed);
    // A failed save, unlike a failed load, ends in the same menu state as a good load.
    EXPECT_EQ(menu.state(), "111111111111?");
    // The one entry is the file "plain" made above, so neither the target nor a temporary file was
    // left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(AlgFileTest, SaveReplacesAnExistingFileAndCancelSavesNothing) {
    const std::string path = dir + "/fit.alg";
    writeFileText(path, "an older and much longer file that must go entirely");
    // Read and write for the owner and read for the group, a mode new files do not usually get. A
    // save that puts a new file in place of the old one has to carry it over.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    sp.dialogs.push(answerSave(path));
    ASSERT_EQ(Save_Alg(ws, sp.platform), SaveResult::Saved);
    EXPECT_EQ(fileText(path), fileText(kFixture));
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);

    // Without a name the date-time name is proposed; a cancelled dialog leaves no name behind.
    ws.alg.AlgFileName.clear();
    sp.dialogs.push(cancelFile(DialogKind::SaveFile));
    EXPECT_EQ(Save_Alg(ws, sp.platform), SaveResult::Cancelled);
    EXPECT_EQ(sp.dialogs.shown().back().defaultAnswer, "03071405.alg");
    EXPECT_EQ(ws.alg.AlgFileName, "");
    // Cancelling is the user's choice and no failure, so no box follows.
    EXPECT_TRUE(sp.dialogs.messages().empty());
}

TEST_F(AlgFileTest, DataFileTitleEntersTheFilterListOnlyWhenItCannotChangeIt) {
    struct Case {
        std::string title;
        bool offered;
    };
    // A title is offered only if it leaves the list as it is: "|" separates entries, ";" separates
    // patterns and "*" is a wildcard. Parentheses and blanks keep a title out as well.
    const Case cases[] = {{"trip01", true},   {"a|b", false},     {"x;y", false},
                          {"run (2)", false}, {"my data", false}, {"r*", false}};
    for (const Case& c : cases) {
        ws.model.settings.DataFileTitle = c.title;
        sp.dialogs.push(cancelFile(DialogKind::SaveFile));
        // Cancelled in every pass; the dialog with its filter list is recorded all the same, and
        // nothing is written.
        Save_Alg(ws, sp.platform);
        const auto& d = sp.dialogs.shown().back();
        const std::string base = "All files (*.*)|*.*|Algorithm files (*.alg)|*.alg|";
        if (c.offered) {
            EXPECT_EQ(d.text, base + "Named for data file (" + c.title + ".*)|" + c.title + ".*|");
            EXPECT_EQ(d.style, 3);
        } else {
            EXPECT_EQ(d.text, base) << c.title;
            EXPECT_EQ(d.style, 2) << c.title;
        }
    }
}

TEST(AlgFileNames, LogNameIsShortenedToWhatFitsTheField) {
    struct Case {
        std::string name, shortened;
    };
    // The result has to fit 14 characters. If a slash or backslash stands among the last 14, the
    // name after it is kept; otherwise the last 14 characters are, so the 24 of
    // "a_very_long_log_name.qvl" become "g_log_name.qvl".
    const Case cases[] = {
        {"minimize.qvl", "minimize.qvl"},
        {"exactly14chars", "exactly14chars"},
        {"/home/analyst/runs/minimize.qvl", "minimize.qvl"},
        {"C:\\runs\\2026\\minimize.qvl", "minimize.qvl"},
        {"/x/abcdefghijklm", "abcdefghijklm"},    // the separator 14th from the right
        {"/x/abcdefghijklmn", "abcdefghijklmn"},  // no separator among the last 14
        {"a_very_long_log_name.qvl", "g_log_name.qvl"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortenLogName(c.name), c.shortened) << c.name;
    EXPECT_EQ(shortenLogName("a_very_long_log_name.qvl").size(), 14u);
}

TEST(AlgFileNames, TitleIsTheNameWithoutFolderAndExtension) {
    struct Case {
        std::string path, title;
    };
    // Either kind of slash ends the folder part. A path without a folder returns the title passed
    // in, so "fit.alg" gives "old". The ending ".alg" comes off even if nothing is left, while the
    // one-letter ending in "x.y" stays.
    const Case cases[] = {{"/runs/fit.alg", "fit"}, {"C:\\runs\\fit.alg", "fit"},
                          {"/runs/a/b.alg", "b"},   {"/runs/ab", "ab"},
                          {"/runs/", ""},           {"fit.alg", "old"},
                          {"/runs/x.y", "x.y"},     {"/runs/.alg", ""}};
    for (const Case& c : cases) EXPECT_EQ(fileTitle(c.path, "old"), c.title) << c.path;
}

}  // namespace
}  // namespace qv
