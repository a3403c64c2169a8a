// The priors file: its layout byte for byte against a file made by hand, the reading back,
// the files that must be refused with the priors in force kept, and the save and load flows.
#include "priors/priors_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

using test::answerMsg;
using test::answerSave;
using test::cancelFile;
using test::DialogKind;
using test::fileText;
using test::ScratchFolder;
using test::ScriptedPlatform;
using test::writeFileText;

const std::string kFixture = std::string(QV_FIXTURES) + "/priors/nine_families.pri";

struct Entry {
    std::string code;
    double mean1, sd1;
    std::string mean2, sd2;
};

// The ten priors the fixture was written from: every family once, a negative number, the
// unset marker and a bounded uniform whose right foot and SD are typed texts.
const std::vector<Entry> kEntries = {
    {"U", PriorUnset, PriorUnset, "Unused", "Unused"},
    {"T", -15, 0.5, "10", "0.1"},
    {"N", 0.5, 0.1, "Unused", "Unused"},
    {"E", 4, 4, "Unused", "Unused"},
    {"G", 2, 0.5, "Unused", "Unused"},
    {"B", 0.3, 0.1, "Unused", "Unused"},
    {"S", -0.0123, 0, "Unused", "Unused"},
    {"D", 100, 2.5, "Unused", "Unused"},
    {"L", 1.5, 0.4, "Unused", "Unused"},
    {"U", PriorUnset, PriorUnset, "Unused", "Unused"},
};

// Entry k goes to slot k + 1, because the prior arrays count parameters from 1.
// setUniformUnbounded has to run first, since it sizes the arrays that the loop then indexes.
PriorSet setOf(const std::vector<Entry>& entries) {
    PriorSet p;
    setUniformUnbounded(p, static_cast<long>(entries.size()));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::size_t i = k + 1;
        p.PriorCode[i] = entries[k].code;
        p.PriorMean1[i] = entries[k].mean1;
        p.PriorSD1[i] = entries[k].sd1;
        p.PriorMean2[i] = entries[k].mean2;
        p.PriorSD2[i] = entries[k].sd2;
    }
    return p;
}

// EXPECT is used because the ASSERT macros return without a value and cannot stand in a function
// that returns one. After a failed read the caller still goes on with whatever lines it gets.
std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::string error;
    EXPECT_TRUE(readTextLines(path, lines, &error)) << error;
    return lines;
}

TEST(PriorsFileText, MatchesTheHandMadeLayoutByteForByte) {
    const PriorSet set = setOf(kEntries);
    EXPECT_EQ(priorsFileText(set, 10), fileText(kFixture));
}

// The ASSERT on the status stops the test before the loop relies on a set that a refused read may
// not have filled. The loop leaves out the second terms, since they come back in the file's
// notation and not as typed.
TEST(PriorsFileText, ReadsBackAndWritesAgainUnchanged) {
    PriorSet read;
    const PriorsFileRead r = readPriorsFile(linesOf(kFixture), 10, read);
    ASSERT_EQ(r.status, PriorsFileRead::Status::Read) << r.reason;
    for (std::size_t k = 0; k < kEntries.size(); ++k) {
        const std::size_t i = k + 1;
        EXPECT_EQ(read.PriorCode[i], kEntries[k].code) << i;
        EXPECT_DOUBLE_EQ(read.PriorMean1[i], kEntries[k].mean1) << i;
        EXPECT_DOUBLE_EQ(read.PriorSD1[i], kEntries[k].sd1) << i;
    }
    // The unset marker survives exactly; second terms come back as their trimmed texts.
    EXPECT_EQ(read.PriorMean1[1], PriorUnset);
    EXPECT_EQ(read.PriorSD1[10], PriorUnset);
    // The entry's text 10 was written as 1.000E+001 and comes back as that text, so the set
    // differs from the one saved although writing it again gives the same bytes.
    EXPECT_EQ(read.PriorMean2[2], "1.000E+001");
    EXPECT_EQ(read.PriorSD2[2], "1.000E-001");
    EXPECT_EQ(read.PriorMean2[3], "Unused");
    EXPECT_EQ(priorsFileText(read, 10), fileText(kFixture));
}

TEST(PriorsFileText, ReadsFieldsAsTheLeadingNumberReaderDoes) {
    // LF line ends, a lower-case code, blanks inside a number, digits cut at the field's
    // end and a parameter-number column holding anything.
    const std::vector<std::string> lines = {
        "2",
        "xyz   n - 1.5E 00 2.5       Unused     Unused   Gaussian or Normal",
        "  2   t 0.000E+000 1.000E-001 1 0 . 5   2.000E+000",
    };
    PriorSet read;
    ASSERT_EQ(readPriorsFile(lines, 2, read).status, PriorsFileRead::Status::Read);
    EXPECT_EQ(read.PriorCode[1], "N");
    // The field holds - 1.5E 00, with blanks after the sign and inside the exponent. They are
    // skipped, which gives -1.5 times 10^0.
    EXPECT_EQ(read.PriorMean1[1], -1.5);
    EXPECT_EQ(read.PriorSD1[1], 2.5);
    EXPECT_EQ(read.PriorCode[2], "T");
    // A second term keeps its inner blanks when stored and is taken as a number only on writing,
    // where 1 0 . 5 becomes 10.5.
    EXPECT_EQ(read.PriorMean2[2], "1 0 . 5");
    EXPECT_EQ(read.PriorSD2[2], "2.000E+000");
    // The right foot written as the number its text holds.
    EXPECT_NE(priorsFileText(read, 2).find(" 1.050E+001 2.000E+000   Uniform - bounded\r\n"),
              std::string::npos);
}

// Parameters 10 and 100 both show 10 in this column, so it cannot tell their lines apart. Reading
// goes by the order of the lines instead and accepts even xyz there.
TEST(PriorsFileText, NumberColumnKeepsItsFirstThreeCharacters) {
    const PriorSet set = setOf(std::vector<Entry>(100, kEntries[0]));
    const std::string text = priorsFileText(set, 100);
    EXPECT_NE(text.find("\r\n  9   U"), std::string::npos);
    EXPECT_NE(text.find("\r\n 10   U"), std::string::npos);
    // " 100" keeps " 10".
    const std::size_t last = text.rfind("\r\n", text.size() - 3) + 2;
    // The text ends with a CRLF that starts at size - 2, so the backward search from size - 3
    // passes over it and finds the one before the last line. Adding 2 steps past that pair to the
    // line's first character.
    EXPECT_EQ(text.substr(last, 7), " 10   U");
}

// SetUp gives each test priors that differ from the fixture's, so a load that takes something over
// shows. NPar equals the fixture's count of 10, and former is copied last, when every field is
// set.
class PriorsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws.par.NPar = 10;
        // The priors in force before a load: a normal prior on parameter 5, priors on.
        setUniformUnbounded(ws.priors, 10);
        ws.priors.PriorCode[5] = "N";
        ws.priors.PriorMean1[5] = 7;
        ws.priors.PriorSD1[5] = 2;
        ws.priors.PriorsOn = true;
        ws.priors.PriorsFileName = "/runs/former.pri";
        former = ws.priors;
    }

    // The fixture with line `line` (0 the count) replaced; nothing replaces it when empty.
    std::string fixtureWith(std::size_t line, const std::string& text) {
        std::vector<std::string> lines = linesOf(kFixture);
        lines[line] = text;
        std::string out;
        for (const auto& l : lines) out += l + "\r\n";
        return out;
    }

    // Whole arrays are compared, so even one parameter taken over from the lines before a bad one
    // shows up. A refusal must also leave LoadFailed at 1.
    void expectFormerKept() {
        EXPECT_EQ(ws.priors.PriorCode, former.PriorCode);
        EXPECT_EQ(ws.priors.PriorMean1, former.PriorMean1);
        EXPECT_EQ(ws.priors.PriorSD1, former.PriorSD1);
        EXPECT_EQ(ws.priors.PriorMean2, former.PriorMean2);
        EXPECT_EQ(ws.priors.PriorSD2, former.PriorSD2);
        EXPECT_TRUE(ws.priors.PriorsOn);
        EXPECT_EQ(ws.priors.PriorsFileName, "/runs/former.pri");
        EXPECT_EQ(ws.shell.LoadFailed, 1);
    }

    // The folder bears the name of the running test, so the tests of this class do not share
    // files. GoogleTest sets the current test before it builds the fixture object, so the name is
    // available here.
    ScratchFolder folder{
        "qv_priors_file_" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    Workspace ws;
    ScriptedPlatform sp;
    PriorSet former;
};

TEST_F(PriorsFileTest, LoadCommitsAWholeValidFile) {
    ws.shell.LoadFailed = 1;
    sp.dialogs.push(answerMsg(vbOK, "Bayesian Priors file " + kFixture + " has been loaded",
                              "Bayes information"));
    EXPECT_EQ(Load_Priors(ws, sp.platform, kFixture), PriorsLoad::Loaded);
    EXPECT_EQ(sp.dialogs.shown().back().style, vbInformation);
    EXPECT_EQ(ws.shell.LoadFailed, 0);
    EXPECT_EQ(ws.priors.PriorsFileName, kFixture);
    EXPECT_EQ(ws.priors.PriorCode[5], "G");
    EXPECT_EQ(ws.priors.PriorMean1[7], -0.0123);
    EXPECT_TRUE(ws.priors.PriorsOn);  // putting them in force is the entry dialog's

    // A file with LF line ends reads the same.
    std::string lf = fileText(kFixture);
    // Erasing one character at each CRLF removes the CR and leaves the LF.
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
    const std::string path = folder.path("lf.pri");
    writeFileText(path, lf);
    const PriorSet first = ws.priors;
    sp.dialogs.push(answerMsg(vbOK, "has been loaded"));
    EXPECT_EQ(Load_Priors(ws, sp.platform, path), PriorsLoad::Loaded);
    EXPECT_EQ(ws.priors.PriorMean2, first.PriorMean2);
    EXPECT_EQ(ws.priors.PriorSD1, first.PriorSD1);
}

TEST_F(PriorsFileTest, AnotherParameterCountLoadsTheDefaultsAndSwitchesPriorsOff) {
    ws.par.NPar = 15;
    setUniformUnbounded(ws.priors, 15);
    // Parameter 12 lies beyond the file's ten, so its return to U shows that the defaults cover
    // the model's count and not the file's.
    ws.priors.PriorCode[12] = "N";
    ws.priors.PriorsOn = true;
    sp.dialogs.push(answerMsg(vbOK,
                              "Bayesian priors file  " + kFixture +
                                  "  has 10 parameters, but your model specifies 15.\r\n"
                                  "Therefore default (uniform-unbounded) priors have been "
                                  "loaded instead.",
                              "Bayes information"));
    EXPECT_EQ(Load_Priors(ws, sp.platform, kFixture), PriorsLoad::Defaults);
    EXPECT_EQ(sp.dialogs.shown().back().style, 80);
    ASSERT_EQ(ws.priors.PriorCode.size(), 16u);
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(ws.priors.PriorCode[i], "U");
        EXPECT_EQ(ws.priors.PriorMean1[i], PriorUnset);
        EXPECT_EQ(ws.priors.PriorSD2[i], "Unused");
    }
    EXPECT_FALSE(ws.priors.PriorsOn);
    EXPECT_EQ(ws.shell.LoadFailed, 1);
    // The refused file's name is not taken over, since none of its priors were. The former name
    // stays even though the former priors are gone.
    EXPECT_EQ(ws.priors.PriorsFileName, "/runs/former.pri");
}

TEST_F(PriorsFileTest, InvalidFilesAreRefusedWithThePriorsInForceKept) {
    struct Case {
        const char* what;
        std::size_t line;  // 0 the count line
        std::string text;
        std::string named;  // what the message must say
    };
    // Two fields of 11 characters with Unused at their right, then three blanks. The widths matter
    // because fields are found by position: a minus sign may touch what comes before it, as in
    // L-1.500E+000.
    const std::string unused = "     Unused     Unused   ";
    // Each row spoils one line and keeps the others valid, so the message must name that line's
    // parameter. A gamma SD has to be below its mean: 2 and 2 is refused where the fixture's 2 and
    // 0.5 passes. Two feet both at 10 are refused, so the left one must lie strictly below the
    // right. 1.000E+400 exceeds the largest double, about 1.8E+308. A left cliff SD of 0 is
    // accepted, as the fixture has it, and a negative one is not.
    const std::vector<Case> cases = {
        {"count not a number", 0, "ten", "does not begin with a whole number of parameters"},
        {"count not whole", 0, "10.5", "does not begin with a whole number of parameters"},
        {"code outside the nine", 4, "  4   X 4.000E+000 4.000E+000" + unused, "parameter # 4"},
        {"line too short for a code", 4, "  4", "parameter # 4"},
        {"missing number", 3, "  3   N 5.000E-001           " + unused, "parameter # 3"},
        {"bounded uniform without a right foot", 2,
         "  2   T-1.500E+001 5.000E-001     Unused 1.000E-001   ", "parameter # 2"},
        {"number beyond a double", 3, "  3   N 1.000E+400 1.000E-001" + unused, "parameter # 3"},
        {"gaussian SD 0", 3, "  3   N 5.000E-001 0.000E+000" + unused, "parameter # 3"},
        {"exponential mean 0", 4, "  4   E 0.000E+000 0.000E+000" + unused, "parameter # 4"},
        {"gamma SD not below its mean", 5, "  5   G 2.000E+000 2.000E+000" + unused,
         "parameter # 5"},
        {"gamma SD 0", 5, "  5   G 2.000E+000 0.000E+000" + unused, "parameter # 5"},
        {"beta mean outside (0, 1)", 6, "  6   B 1.200E+000 1.000E-001" + unused, "parameter # 6"},
        {"beta SD too large for its mean", 6, "  6   B 5.000E-001 6.000E-001" + unused,
         "parameter # 6"},
        {"beta without a mode", 6, "  6   B 2.500E-001 2.500E-001" + unused, "parameter # 6"},
        {"left cliff SD negative", 7, "  7   S-1.230E-002-1.000E+000" + unused, "parameter # 7"},
        {"right cliff SD negative", 8, "  8   D 1.000E+002-2.500E+000" + unused, "parameter # 8"},
        {"bounded uniform right SD negative", 2,
         "  2   T-1.500E+001 5.000E-001 1.000E+001-1.000E-001   ", "parameter # 2"},
        {"bounded uniform feet in the wrong order", 2,
         "  2   T 1.000E+001 5.000E-001 1.000E+001 1.000E-001   ", "parameter # 2"},
        {"ln-normal mean negative", 9, "  9   L-1.500E+000 4.000E-001" + unused, "parameter # 9"},
        {"ln-normal SD 0", 9, "  9   L 1.500E+000 0.000E+000" + unused, "parameter # 9"},
    };
    // The beta rows rest on arithmetic. SD^2 must stay below mean x (1 - mean), and 0.6^2 = 0.36
    // exceeds 0.5 x 0.5 = 0.25. The row without a mode passes that bound, 0.0625 against 0.1875,
    // but its shape parameters are 0.5 and 1.5, and with the first below 1 the density grows
    // without limit towards 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.path("bad.pri");
        writeFileText(path, fixtureWith(c.line, c.text));
        sp.dialogs.push(answerMsg(vbOK, c.named, "Bayes information"));
        EXPECT_EQ(Load_Priors(ws, sp.platform, path), PriorsLoad::Refused);
        const std::string& said = sp.dialogs.shown().back().text;
        EXPECT_NE(said.find("Bayesian priors file  " + path), std::string::npos) << said;
        expectFormerKept();
    }
}

TEST_F(PriorsFileTest, FilesThatEndEarlyAreRefused) {
    const std::string text = fileText(kFixture);
    struct Case {
        std::size_t keep;  // characters of the fixture kept
        std::string named;
    };
    // An empty file fails at its count. The second text is cut just before parameter 7, so its
    // count still says 10 while only six prior lines follow.
    const std::vector<Case> cases = {
        {0, "does not begin with a whole number of parameters"},
        {text.find("  7   S"), "the file ends before the line of parameter # 7"},
    };
    for (const Case& c : cases) {
        const std::string path = folder.path("short.pri");
        writeFileText(path, text.substr(0, c.keep));
        sp.dialogs.push(answerMsg(vbOK, c.named));
        EXPECT_EQ(Load_Priors(ws, sp.platform, path), PriorsLoad::Refused);
        expectFormerKept();
    }
    // A file that is not there.
    sp.dialogs.push(answerMsg(vbOK, "cannot be read"));
    EXPECT_EQ(Load_Priors(ws, sp.platform, folder.path("none.pri")), PriorsLoad::Refused);
    expectFormerKept();
}

TEST_F(PriorsFileTest, SaveOffersTheDateTimeNameAndWritesTheLayout) {
    // Replacing the whole set also drops the file name that SetUp gave, so there is no former name
    // to offer.
    ws.priors = setOf(kEntries);
    ws.priors.PriorsFileTitle = "older";
    const std::string path = folder.path("fit.pri");
    sp.dialogs.push(answerSave(path));
    EXPECT_EQ(Save_Priors(ws, sp.platform, PriorsSaver::MainMenu), SaveResult::Saved);
    const test::ShownDialog& d = sp.dialogs.shown().back();
    EXPECT_EQ(d.kind, DialogKind::SaveFile);
    EXPECT_EQ(d.title, "Save Bayesian priors file in...");
    EXPECT_EQ(d.text, "All files (*.*)|*.*|Bayesian prior files (*.pri)|*.pri");
    EXPECT_EQ(d.style, 2);
    EXPECT_TRUE(d.overwritePrompt);
    EXPECT_EQ(d.defaultAnswer, "03071405.pri");
    EXPECT_EQ(fileText(path), fileText(kFixture));
    EXPECT_EQ(ws.priors.PriorsFileName, path);
    // The main menu's save, made just before the program ends, shows no title.
    EXPECT_EQ(ws.priors.PriorsFileTitle, "older");
    EXPECT_EQ(sp.status.panel(1, 2), "");

    // The editor's save offers the file's name and shows its title.
    sp.dialogs.push(answerSave(folder.path("again.pri")));
    EXPECT_EQ(Save_Priors(ws, sp.platform, PriorsSaver::Editor), SaveResult::Saved);
    EXPECT_EQ(sp.dialogs.shown().back().defaultAnswer, path);
    EXPECT_EQ(ws.priors.PriorsFileTitle, "again");
    EXPECT_EQ(sp.status.panel(1, 2), "Bayesian priors file: again");
}

TEST_F(PriorsFileTest, CancelledSaveIsSilentAndAFailedOneIsTold) {
    // With no file name in force, the editor's save falls back on the date-time name.
    ws.priors.PriorsFileName.clear();
    sp.dialogs.push(cancelFile(DialogKind::SaveFile));
    EXPECT_EQ(Save_Priors(ws, sp.platform, PriorsSaver::Editor), SaveResult::Cancelled);
    EXPECT_EQ(sp.dialogs.shown().size(), 1u);
    EXPECT_EQ(sp.dialogs.shown().back().defaultAnswer, "03071405.pri");
    EXPECT_EQ(ws.priors.PriorsFileName, "");  // the date-time name was only proposed
    EXPECT_TRUE(std::filesystem::is_empty(folder.dir()));

    // A folder where the file should go: the message names the file; no name changes.
    const std::string path = folder.path("plain") + "/fit.pri";
    // An ordinary file in place of the parent folder makes the save fail whatever rights the test
    // runs with. It has to exist before Save_Priors is called.
    writeFileText(folder.path("plain"), "a file where a folder should be");
    sp.dialogs.push(
        {answerSave(path), answerMsg(vbOK, "The Bayesian priors could not be saved in\r\n" + path,
                                     "Bayesian priors not saved")});
    EXPECT_EQ(Save_Priors(ws, sp.platform, PriorsSaver::Editor), SaveResult::Failed);
    EXPECT_EQ(sp.dialogs.shown().back().style, vbExclamation);
    // The name may change only once the file is written; otherwise a failed save would leave the
    // set naming a file that does not exist.
    EXPECT_EQ(ws.priors.PriorsFileName, "");
    EXPECT_EQ(sp.status.panel(1, 2), "");
}

}  // namespace
}  // namespace qv
