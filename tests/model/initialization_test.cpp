// Initializing the model from a trip data file: the reading window's settings and file
// choice, what a rejected or partly read file does, and the reset that follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/model_reset.h"
#include "model/read_data_form.h"
#include "shell/fake_menu_view.h"
#include "shell/workspace.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"

namespace fs = std::filesystem;

namespace {

using qv::ContinueOutcome;
using qv::MenuButton;
using qv::ReadDataChoice;
using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::DialogKind;

// QV_FIXTURES is a macro that the build has to define as the path of the fixture folder; the name
// is appended to its "/model/" subfolder.
std::string fixture(const std::string& name) {
    return std::string(QV_FIXTURES) + "/model/" + name;
}

// The windows of the initialization as the reset sees them: closing them loads the main
// menu, whose load sets the buttons by the workflow state.
struct FakeWindows : qv::ResetWindows {
    // Held by reference, so the workspace must outlive this fake, and the buttons are computed
    // from the state the reset has reached at that moment.
    qv::Workspace& ws;
    qv::test::FakeMenuView menu;
    std::vector<std::string> calls;
    explicit FakeWindows(qv::Workspace& w) : ws(w) {}
    // Applying the workflow state inside the call, not at the end of the test, ties the result to
    // the order of the reset: shell and alg must already hold their new values when the windows
    // are unloaded, or menu.state() shows the buttons of the earlier model.
    void unloadDataWindows() override {
        calls.push_back("unload");
        qv::applyWorkflowState(ws.shell, ws.alg, menu);
    }
    void showMainMenu() override { calls.push_back("show menu"); }
    qv::MenuView& mainMenu() override { return menu; }
};

// Real data of one licensed dureri with one line, trips of at most 10 hours, bag limit 2.
ReadDataChoice oneDureriChoice() {
    // The two leading flags keep their defaults, which applyReadChoice turns into ModelForm "M"
    // and DataKind "R". The other fields are text because they stand for combo boxes.
    ReadDataChoice c;
    c.maxHours = "10";
    c.dbl = "2";
    c.dureris = "1";
    c.lines = "1";
    return c;
}

// The member order matters: windows binds to ws, so ws has to be constructed before it and
// destroyed after it.
struct Session {
    qv::Workspace ws;
    qv::test::ScriptedPlatform sp;
    FakeWindows windows{ws};

    // Puts into the settings what the reading window would have left there before Continue is
    // pressed. An empty path stands for no file chosen.
    ContinueOutcome continueWith(const std::string& path, const ReadDataChoice& choice) {
        ws.model.settings.InitChoice = "R";
        ws.model.settings.DataFileName = path;
        return qv::Continue_ReadData(ws, sp.platform, choice, windows);
    }
};

TEST(ReadDataForm, ComboBoxesOfferOnlyTheirListedValues) {
    struct Case {
        qv::ChoiceList list;
        std::string first, last, initial;
        std::size_t size;
    } cases[] = {
        {qv::maxHoursChoices(), "1", "12", "10", 12},
        {qv::dblChoices(), "0", "12", "4", 13},
        {qv::durerisChoices(), "1", "3", "2", 3},
        {qv::linesChoices(), "1", "3", "2", 3},
    };
    // The two ends and the count together fix the range: "0" to "12" makes 13 entries. The values
    // between the ends are not compared.
    for (const Case& c : cases) {
        // Must be an ASSERT: front() and back() on an empty list would be undefined behaviour.
        ASSERT_EQ(c.list.items.size(), c.size);
        EXPECT_EQ(c.list.items.front(), c.first);
        EXPECT_EQ(c.list.items.back(), c.last);
        EXPECT_EQ(c.list.initial, c.initial);
    }
}

TEST(ReadDataForm, ChoiceGivesFormLayoutAndCounts) {
    qv::ModelSettings s;
    ReadDataChoice real = oneDureriChoice();
    qv::applyReadChoice(real, s);
    EXPECT_EQ(s.ModelForm, "M");
    EXPECT_EQ(s.DataKind, "R");
    EXPECT_EQ(s.MaxHours, 10);
    EXPECT_EQ(s.DBL, 2);
    EXPECT_EQ(s.NDureris, 1);
    EXPECT_EQ(s.NLines, 1);

    // Applied to the settings the first choice has filled, so a field that was not overwritten
    // would show: DBL has to go from 2 to 0 and NLines from 1 to 0.
    ReadDataChoice sim{true, true, "12", "0", "3", ""};
    qv::applyReadChoice(sim, s);
    EXPECT_EQ(s.ModelForm, "V");
    EXPECT_EQ(s.DataKind, "S");
    EXPECT_EQ(s.MaxHours, 12);
    EXPECT_EQ(s.DBL, 0);
    EXPECT_EQ(s.NDureris, 3);
    EXPECT_EQ(s.NLines, 0);  // the emptied lines box
}

TEST(ReadDataForm, ChoosingAFileAsksAboutThePreviewThenOpensWithTheLayoutsFilter) {
    for (bool simulated : {false, true}) {
        qv::test::ScriptedPlatform sp;
        qv::ModelSettings s;
        s.DataFileName = "/old/earlier.dat";
        // The answers are listed in the order of the dialogs: the preview question comes first,
        // then the file dialog.
        sp.dialogs.push(
            {answerMsg(qv::vbYes, "Will you want to preview the input data?", "View the data?"),
             answerOpen("C:\\data\\trip01.dat")});
        auto path = qv::chooseDataFile(s, sp.dialogs, simulated);
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, "C:\\data\\trip01.dat");
        EXPECT_EQ(s.DataFileName, "C:\\data\\trip01.dat");
        // The title is the file name without folder and extension, so "C:\data\trip01.dat" gives
        // "trip01".
        EXPECT_EQ(s.DataFileTitle, "trip01");
        const auto& shown = sp.dialogs.shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].style, qv::vbYesNo);
        EXPECT_EQ(shown[1].title, "Open Dureri Data File");
        EXPECT_EQ(shown[1].text,
                  "All Files (*.*)|*.*|Files containing real data (*.dat)|*.dat|"
                  "Files containing simulated data (*.sim)|*.sim|"
                  "Files containing simulated data (*.sim, *.dat)|*.sim;*.dat");
        // For a file dialog the recorded style is the filter selected at the start, counted from
        // 1: entry 2 is "*.dat" for real data, entry 4 is "*.sim;*.dat" for simulated data.
        EXPECT_EQ(shown[1].style, simulated ? 4 : 2);
    }
}

TEST(ReadDataForm, CancelledDialogForgetsTheEarlierFile) {
    qv::test::ScriptedPlatform sp;
    qv::ModelSettings s;
    s.DataFileName = "/old/earlier.dat";
    s.DataFileTitle = "earlier";
    // Answering No to the preview question does not end the choice; the file dialog still follows
    // and is the one cancelled here.
    sp.dialogs.push({answerMsg(qv::vbNo), qv::test::cancelFile(DialogKind::OpenFile)});
    EXPECT_FALSE(qv::chooseDataFile(s, sp.dialogs, false));
    EXPECT_EQ(s.DataFileName, "");
    // A cancel clears the name but keeps the title, so DataFileName is the field that tells
    // whether a file is chosen.
    EXPECT_EQ(s.DataFileTitle, "earlier");
}

TEST(ContinueReadData, WithoutAFileSaysSoAndDoesNothingElse) {
    Session t;
    t.sp.dialogs.push(answerMsg(qv::vbOK, "You must choose a file containing your input data",
                                "Missing input file name"));
    EXPECT_EQ(t.continueWith("", oneDureriChoice()), ContinueOutcome::NoFile);
    EXPECT_EQ(t.sp.dialogs.shown().at(0).style, qv::vbOKOnly);
    EXPECT_EQ(t.ws.par.NPar, 0);
    // Compared with a freshly built ModelSettings, not a literal, so the test still holds if the
    // default changes.
    EXPECT_EQ(t.ws.model.settings.MaxHours, qv::ModelSettings{}.MaxHours);
    EXPECT_TRUE(t.windows.calls.empty());
}

TEST(ContinueReadData, InitializesAndResetsTheFrameworkForTheModel) {
    Session t;
    // Left from an earlier model: all of it goes.
    t.ws.priors.PriorsOn = true;
    t.ws.priors.PriorsFileName = "/old/a.pri";
    t.ws.eval.CovDone = true;
    t.ws.shell.SimplexBuilt = 1;
    // Three entries where the new model needs 16, so the reset has to resize the array as well as
    // refill it.
    t.ws.par.LinkCode = {"", "A", "A"};
    t.sp.status.setPanel(0, 1, "");

    const std::string path = fixture("one_hour_trips.dat");
    ASSERT_EQ(t.continueWith(path, oneDureriChoice()), ContinueOutcome::Initialized);
    const qv::Workspace& ws = t.ws;
    EXPECT_EQ(ws.model.data.SimNBoats, 6);
    // Must be an ASSERT, because the checks below index the arrays up to 15.
    ASSERT_EQ(ws.par.NPar, 15);
    EXPECT_TRUE(ws.shell.InitializeAlready);
    EXPECT_FALSE(ws.priors.PriorsOn);
    EXPECT_EQ(ws.priors.PriorsFileName, "");
    EXPECT_FALSE(ws.eval.CovDone);
    EXPECT_EQ(ws.shell.SimplexBuilt, 0);

    // Parameters are numbered from 1 and element 0 is unused, so 15 parameters need 16 elements.
    const std::size_t n1 = 16;
    for (const std::vector<double>* a :
         {&ws.par.ParValue, &ws.par.StepSize, &ws.free.FreeValue, &ws.free.FreeStep,
          &ws.priors.PriorNegLnL, &ws.minimize.simplex.ModelPar, &ws.minimize.simplex.TrialPoint,
          &ws.minimize.simplex.ExtPoint, &ws.eval.CovParValue, &ws.eval.CovStepSize,
          &ws.eval.HessPar, &ws.minimize.marquardt.matrix.CholDiag,
          &ws.minimize.marquardt.matrix.LUScale, &ws.minimize.marquardt.MarqPar}) {
        EXPECT_EQ(*a, std::vector<double>(n1, 0.0));
    }
    // A simplex in 15 dimensions has 16 vertices. With the unused element 0 that makes 17, one
    // more than the arrays held per parameter.
    EXPECT_EQ(ws.minimize.simplex.VertexF, std::vector<double>(17, 0.0));
    // These are upper bounds, not sizes: one row per parameter and a single right-hand-side
    // column.
    EXPECT_EQ(ws.minimize.marquardt.MarqRHS.upper1(), 15);
    EXPECT_EQ(ws.minimize.marquardt.MarqRHS.upper2(), 1);
    for (const auto* a : {&ws.free.FreeIdx, &ws.eval.CovFreeIdx, &ws.eval.CovFreePos})
        EXPECT_EQ(*a, std::vector<std::int16_t>(n1, 0));
    EXPECT_EQ(ws.minimize.marquardt.matrix.LUIndex, std::vector<std::int32_t>(n1, 0));
    ASSERT_EQ(ws.par.LinkCode.size(), n1);
    ASSERT_EQ(ws.priors.PriorCode.size(), n1);
    // Starts at 1 because element 0 belongs to no parameter.
    for (int i = 1; i <= 15; ++i) {
        EXPECT_EQ(ws.par.LinkCode[i], "~");
        EXPECT_EQ(ws.priors.PriorCode[i], "U");
        // The first mean and SD are numbers and start at 1E-100, not at 0; the second pair holds
        // text and starts as "Unused".
        EXPECT_EQ(ws.priors.PriorMean1[i], 1E-100);
        EXPECT_EQ(ws.priors.PriorSD1[i], 1E-100);
        EXPECT_EQ(ws.priors.PriorMean2[i], "Unused");
        EXPECT_EQ(ws.priors.PriorSD2[i], "Unused");
    }
    EXPECT_EQ(ws.par.ParDesc[1], "Mu (hourly catch rate) [0]");
    EXPECT_EQ(ws.par.ParDesc[15], "Rho (dureri skill coefficient)[0]");

    // The order counts: the data windows go first, and the menu is shown after their unloading has
    // set its buttons.
    EXPECT_EQ(t.windows.calls, (std::vector<std::string>{"unload", "show menu"}));
    EXPECT_EQ(t.windows.menu.state(), "1100000000001");
    EXPECT_EQ(t.windows.menu.focused, MenuButton::LoadAlg);
    EXPECT_EQ(t.sp.status.panel(0, 1), "Dureri data file name: " + path);
    EXPECT_EQ(t.sp.status.panel(1, 2), "Bayesian priors file: ");
}

TEST(ContinueReadData, RejectedFileLeavesTheModelUninitialized) {
    struct Case {
        const char* what;
        std::string path;
        ReadDataChoice choice;
        std::string title, textStart;
    };
    ReadDataChoice otherParty = oneDureriChoice();
    otherParty.dureris = "3";
    ReadDataChoice noLines = oneDureriChoice();
    // An emptied box becomes NLines 0, which no trip of this file matches.
    noLines.lines = "";
    const std::string trips = fixture("one_hour_trips.dat");
    // The first three cases fail on the file itself, the last three on finding no matching trip.
    // The last two use the file that initializes successfully in the test above, so the choice
    // alone causes their rejection.
    const Case cases[] = {
        {"missing file", fixture("no_such_file.dat"), oneDureriChoice(), "Data file not readable",
         "The trip data file"},
        {"no header", fixture("empty.dat"), oneDureriChoice(), "Empty data file",
         "The trip data file"},
        {"other layout", fixture("simulated_with_trailer.sim"), oneDureriChoice(),
         "Wrong data format: model quits", " These data appear to be lacking info"},
        {"header only", fixture("header_only.dat"), oneDureriChoice(), "No boat-trips to analyse",
         "No boat-trip in this file matches the chosen settings"},
        {"other party size", trips, otherParty, "No boat-trips to analyse",
         "No boat-trip in this file matches the chosen settings"},
        {"lines box empty", trips, noLines, "No boat-trips to analyse",
         "No boat-trip in this file matches the chosen settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session t;
        // Set beforehand so that the rejection has to clear it: after a failed read the earlier
        // model no longer counts as initialized.
        t.ws.shell.InitializeAlready = true;  // an earlier model
        t.sp.status.setPanel(0, 1, "");
        t.sp.dialogs.push(answerMsg(qv::vbOK, c.textStart, c.title));
        EXPECT_EQ(t.continueWith(c.path, c.choice), ContinueOutcome::Rejected);
        ASSERT_EQ(t.sp.dialogs.shown().size(), 1u);
        // rfind with position 0 can match only at the start, so a result of 0 means the text
        // begins with textStart; what follows it is not compared here.
        EXPECT_EQ(t.sp.dialogs.shown()[0].text.rfind(c.textStart, 0), 0u);
        EXPECT_FALSE(t.ws.shell.InitializeAlready);
        // MODEL defines 15 parameters even when the read fails, but a rejection must not pass that
        // count on to the workspace.
        EXPECT_EQ(t.ws.par.NPar, 0);
        EXPECT_TRUE(t.ws.par.ParValue.empty());
        // Neither window call is made, so the reset that follows a successful initialization does
        // not run.
        EXPECT_TRUE(t.windows.calls.empty());
        EXPECT_EQ(t.sp.status.panel(0, 1), "");
        EXPECT_EQ(t.ws.model.settings.DataFileName, c.path);  // to try again
    }
}

TEST(ContinueReadData, NoMatchNamesTheFileAndTheSettings) {
    Session t;
    ReadDataChoice noLines = oneDureriChoice();
    noLines.lines = "";
    const std::string trips = fixture("one_hour_trips.dat");
    t.sp.dialogs.push(answerMsg(qv::vbOK));
    t.continueWith(trips, noLines);
    // A rejection carries the exclamation icon, unlike the plain box shown when no file was
    // chosen.
    EXPECT_EQ(t.sp.dialogs.shown().at(0).style, qv::vbOKOnly + qv::vbExclamation);
    EXPECT_EQ(t.sp.dialogs.messages().at(0),
              "No boat-trip in this file matches the chosen settings\r\n\r\n" + trips +
                  "\r\n\r\n"
                  "Real data with info on the number of licensed dureris and angling lines\r\n"
                  "Number of dureris on each daily boat-trip: 1\r\n"
                  "Number of angling lines used: none chosen\r\n"
                  "Maximum number of hours for a daily boat-trip: 10\r\n"
                  "Single dureri Daily Bag Limit (DBL): 2");

    Session s;
    // In this layout the count of dureris is worded as a maximum, not an exact party size, and the
    // message has no row for angling lines.
    ReadDataChoice sim{true, true, "12", "4", "3", ""};
    const std::string header = fixture("header_only.dat");
    s.sp.dialogs.push(answerMsg(qv::vbOK));
    s.continueWith(header, sim);
    EXPECT_EQ(s.sp.dialogs.messages().at(0),
              "No boat-trip in this file matches the chosen settings\r\n\r\n" + header +
                  "\r\n\r\n"
                  "Simulated data, or real data that lacks info on the number of dureris or "
                  "angling lines\r\n"
                  "Maximum number of dureris on any daily boat-trip: 3\r\n"
                  "Maximum number of hours for a daily boat-trip: 12\r\n"
                  "Single dureri Daily Bag Limit (DBL): 4");
}

TEST(ContinueReadData, PartlyReadFileIsToldAfterTheInitialization) {
    const qv::test::ScratchFolder folder("qv_init_partly_read");
    const fs::path path = folder.dir() / "long.dat";
    {
        // Binary mode keeps each "\r\n" as written; text mode on Windows would expand it to
        // "\r\r\n". The enclosing block closes the stream, so the file is complete before the
        // model reads it.
        std::ofstream out(path, std::ios::binary);
        out << "Dureris,Lines,Hours,Catch\r\n";
        // 10000 record lines of which every other one is another party's, then one more trip.
        for (int i = 0; i < 10000; ++i)
            out << (i % 2 ? "    1,    1,    2,    1\r\n" : "    2,    1,    2,    1\r\n");
        // Record 10001 matches the choice but lies past the limit. The limit counts records, not
        // matching trips: odd values of i give 5000 matches among the first 10000, and this line
        // must not make it 5001.
        out << "    1,    1,    2,    1\r\n";
    }
    Session t;
    t.sp.dialogs.push(answerMsg(qv::vbOK, "", "Data file only partly read"));
    // Stopping at the record limit is not a failure: the model is initialized with the trips read
    // so far and the message is informational.
    EXPECT_EQ(t.continueWith(path.string(), oneDureriChoice()), ContinueOutcome::Initialized);
    EXPECT_TRUE(t.ws.shell.InitializeAlready);
    EXPECT_EQ(t.sp.dialogs.shown().at(0).style, qv::vbOKOnly + qv::vbInformation);
    EXPECT_EQ(t.sp.dialogs.messages().at(0),
              "5000 boat-trips were read from the first 10000 records of this file; the rest of "
              "the file was not read.\r\n\r\n" +
                  path.string());
}

TEST(ResetAfterInitialization, SimulationNamesAnUnsavedDataSetAndLeavesTheMenuToItsWindow) {
    for (bool saved : {false, true}) {
        qv::Workspace ws;
        qv::test::ScriptedPlatform sp;
        FakeWindows windows(ws);
        // The reset sizes the arrays from NPar. It is called directly here, with no initialization
        // before it, so the count has to be set by hand; 15 gives the 16 link codes checked at the
        // end.
        ws.par.NPar = 15;
        ws.model.settings.DataFileName = saved ? "/data/sim1.sim" : "";
        sp.status.setPanel(0, 1, "Dureri data file name: /data/earlier.dat");
        qv::Reset_After_Initialization(ws, sp.status, qv::InitializedBy::Simulation, windows);
        // After a simulation the reset unloads the windows but does not show the menu, unlike
        // after reading a file.
        EXPECT_EQ(windows.calls, std::vector<std::string>{"unload"});
        EXPECT_EQ(windows.menu.state(), "1100000000001");
        // The text about earlier.dat has to go in both cases: a saved data set leaves the panel
        // empty, an unsaved one is announced as such.
        EXPECT_EQ(sp.status.panel(0, 1),
                  saved ? "" : "Dureri data file name:  <<unnamed and unsaved>>");
        EXPECT_EQ(sp.status.panel(1, 2), "Bayesian priors file: ");
        EXPECT_TRUE(ws.shell.InitializeAlready);
        EXPECT_EQ(ws.par.LinkCode.size(), 16u);
    }
}

}  // namespace
