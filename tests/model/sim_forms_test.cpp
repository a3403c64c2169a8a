// The simulation step without its windows: the review of the true values, the editor's
// conversions and messages, each simulation, its file and the end of the step.
#include "model/sim_forms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/read_data_form.h"
#include "model/sim_file.h"
#include "shell/fake_menu_view.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"

namespace fs = std::filesystem;

namespace {

using qv::DoneStep;
using qv::SimEditorTexts;
using qv::test::answerMsg;
using qv::test::answerSave;
using qv::test::DialogKind;
using qv::test::fileText;

// The windows of the step as the reset sees them: closing them loads the main menu, whose load
// sets the buttons by the workflow state.
struct FakeWindows : qv::ResetWindows {
    qv::Workspace& ws;
    qv::test::FakeMenuView menu;
    int unloads = 0;
    explicit FakeWindows(qv::Workspace& w) : ws(w) {}
    // Sets the buttons from the workflow state at the moment of unloading. What the menu shows
    // afterwards therefore depends on the state having been updated before the windows are closed.
    void unloadDataWindows() override {
        ++unloads;
        qv::applyWorkflowState(ws.shell, ws.alg, menu);
    }
    void showMainMenu() override {}
    qv::MenuView& mainMenu() override { return menu; }
};

// The order of the members matters: windows and sim refer to ws, which has to be constructed
// first. A copied Step would still refer to the workspace of the original, so tests create one and
// use it in place.
struct Step {
    qv::Workspace ws;
    qv::test::ScriptedPlatform sp;
    FakeWindows windows{ws};
    qv::SimulationState& sim = ws.model.sim;

    // The initialization window's "Simulate data" and the simulation window's loading.
    // The defaults of the form, with ASI boats that quit fast enough to end every trip
    // within the 8 hours.
    explicit Step(const std::string& form = "M") {
        qv::Enter_Simulations(ws.model);
        qv::Load_Simulations(sim, form);
        // While SimValuesSet is 0, RefreshSims fills in the form's defaults. The change to
        // WeibullPsi therefore has to come after this call, and the flag has to be set so that the
        // next refresh keeps it.
        qv::RefreshSims(sim);
        sim.TrueValues.WeibullPsi = 0.2;
        sim.SimValuesSet = 1;
    }
    // Simulates and then refreshes the review, whose text is not needed here. Returns whether the
    // simulation succeeded.
    bool simulate() {
        const bool ok = qv::Simulate_Click(ws, sp.platform);
        qv::RefreshSims(sim);
        return ok;
    }
};

// Splits at CRLF only and drops whatever follows the last one: "a\r\nb" gives the single line "a".
// A line count therefore also checks that the last line is properly ended.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
        out.push_back(text.substr(start, at - start));
    }
    return out;
}

class TempDir : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.path(name); }
    qv::test::ScratchFolder folder_{
        "qv_sim_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

// --- The review -----------------------------------------------------------------------------

TEST(SimulationReview, DefaultsOfFormMWithTheirHourlyCatchProbabilities) {
    qv::SimulationState sim;
    sim.TrueValues.ModelForm = "M";
    // The probabilities follow a negative binomial with k = mu² / (variance - mu) and p = mu /
    // variance. A mean of 1 and a variance of 1.2 give k = 5 and p = 5/6, so no catch has (5/6)^5
    // = 0.40 and one fish 5 × 1/6 × 0.402 = 0.33. The last column stands for catches of 8 and
    // more.
    const std::string expected =
        " Here are default, but changable, simulation input data for this run:\r\n"
        "\r\n"
        " The number of boats angling at hour = 0 is:      400\r\n"
        " The proportion of boats that are ASD:            0.5\r\n"
        " The maximum number of hours of effort:           8\r\n"
        " Mu and Sigma\u00b2 for a party of 1 are:              1, 1.2\r\n"
        " (This simulation allows mis-classified boat-trip party sizes)\r\n"
        " Proportion misclassified from party size 1 > 3:  0.3\r\n"
        " Proportion misclassified from party size 2 > 3:  0.6\r\n"
        " The CpH is calculated up to a catch of:          12\r\n"
        " Weibull Psi and Phi (ASI):                       0.025, 2.5\r\n"
        " Weibull Alpha and Beta (ASD):                    0.035, 3.5\r\n"
        " Single dureri daily bag limit (DBL):             4\r\n"
        " Zeta (ASD trip length coefficient):              -0.5\r\n"
        " Proportions of party sizes 1 to 3 in the fleet:  0.4, 0.3, 0.3\r\n"
        " Rho (dureri skill coefficient):                  0\r\n"
        "\r\n"
        " Probabilities of catching C fish per hour by party size 1 to 3 are:\r\n"
        "\r\n"
        "       C  ->    0,    1,    2,    3,    4,    5,    6,    7,    8&>\r\n"
        " (1) p[C] -> 0.40, 0.33, 0.17, 0.07, 0.02, 0.01, 0.00, 0.00, 0.00\r\n"
        " (2) p[C] -> 0.40, 0.33, 0.17, 0.07, 0.02, 0.01, 0.00, 0.00, 0.00\r\n"
        " (3) p[C] -> 0.40, 0.33, 0.17, 0.07, 0.02, 0.01, 0.00, 0.00, 0.00\r\n";
    EXPECT_EQ(qv::RefreshSims(sim), expected);
    EXPECT_EQ(sim.TrueValues.NDureris, 3);
    // Nothing has been simulated yet, so the counts for party sizes 1 to 3, and the unused element
    // 0, are all zero.
    EXPECT_EQ(sim.SimPartyCount, std::vector<std::int16_t>(4, 0));
}

TEST(SimulationReview, FormVShowsEachPartysRatesAndItsOwnProbabilities) {
    qv::SimulationState sim;
    sim.TrueValues.ModelForm = "V";
    const std::vector<std::string> v = lines(qv::RefreshSims(sim));
    EXPECT_EQ(v[5], " Mu and Sigma\u00b2 for a party of 1 are:              0.4, 0.6");
    // Form V shows two more rate lines where form M lists its two misclassification proportions.
    // Both texts have the same number of lines, so the indexes used here fit either form.
    EXPECT_EQ(v[6], " (This simulation allows variable catch rates among party sizes)");
    EXPECT_EQ(v[7], " Mu and Sigma\u00b2 for a party of 2 are:              0.8, 1.2");
    EXPECT_EQ(v[8], " Mu and Sigma\u00b2 for a party of 3 are:              1.2, 1.8");
    // k = 0.8, p = 2/3 for a party of 1.
    EXPECT_EQ(v[20], " (1) p[C] -> 0.72, 0.19, 0.06, 0.02, 0.01, 0.00, 0.00, 0.00, 0.00");
}

TEST(SimulationReview, EditedValuesStayAndFormMGivesEveryPartyTheRateOfOne) {
    qv::SimulationState sim;
    sim.TrueValues.ModelForm = "V";
    qv::RefreshSims(sim);
    // These edits are lost on purpose: SimValuesSet is still 0, so the next refresh puts the
    // defaults back.
    sim.TrueValues.SimMu[1] = 2;
    sim.TrueValues.SimSigma2[1] = 3;
    sim.TrueValues.ModelForm = "M";
    qv::RefreshSims(sim);  // not edited: the defaults of form M
    EXPECT_EQ(sim.TrueValues.SimMu[1], 1);

    sim.TrueValues.SimMu[1] = 2;
    sim.TrueValues.SimSigma2[1] = 3;
    // With the flag set, the refresh keeps the edited rate and only copies party 1's values to
    // parties 2 and 3. Element 0 stays 0.
    sim.SimValuesSet = 1;
    qv::RefreshSims(sim);
    EXPECT_EQ(sim.TrueValues.SimMu, (std::vector<double>{0, 2, 2, 2}));
    EXPECT_EQ(sim.TrueValues.SimSigma2, (std::vector<double>{0, 3, 3, 3}));
}

TEST(SimulationReview, FewerThanEightCatchesShortenTheTable) {
    struct Case {
        int dbl;
        std::string header, party1;
    } cases[] = {
        // Bag limit 2: catches 0 to 5 and the rest.
        {2, "       C  ->    0,    1,    2,    3,    4,    5,    6&>",
         " (1) p[C] -> 0.40, 0.33, 0.17, 0.07, 0.02, 0.01, 0.00"},
        // Bag limit 0: only the probability of no catch, (5/6)^5.
        {0, "       C  ->    0&>", " (1) p[C] -> 0.40"},
    };
    for (const Case& c : cases) {
        qv::SimulationState sim;
        // The first refresh loads the defaults, so that only the limits differ afterwards.
        qv::RefreshSims(sim);
        sim.TrueValues.DBL = static_cast<std::int16_t>(c.dbl);
        // The largest party, 3 dureris, may keep three times the bag limit. A limit of 2 gives 6,
        // and the table then ends in a "6&>" column instead of "8&>".
        sim.TrueValues.MaxCatch = static_cast<std::int16_t>(3 * c.dbl);
        sim.SimValuesSet = 1;
        const std::vector<std::string> v = lines(qv::RefreshSims(sim));
        EXPECT_EQ(v[19], c.header) << c.dbl;
        EXPECT_EQ(v[20], c.party1) << c.dbl;
    }
}

// --- The editor -----------------------------------------------------------------------------

struct EditCase {
    const char* what;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*edit)(SimEditorTexts&);
    // The messages expected, in the order shown. An empty list means that the edit is accepted.
    std::vector<std::string> messages;
    // An optional check of the stored values; nullptr leaves it out.
    bool (*holds)(const qv::SimTrueValues&);
};

const char* const kTypo = "There is an unspecified error in your data input, probably a typo";
const char* const kBagLimit =
    "The single dureri daily bag limit (DBL) must be between 1 and 20 (inclusive)";

TEST(SimulationEditor, ConversionsRangeChecksAndTheirMessages) {
    // Numbers out of range are reported and stored at the nearest limit: 10001 boats become 10000.
    // Signs are dropped, and halves go to the even number: 30.5 gives 30, -31.5 gives 32. Text
    // that cannot be converted, or a result beyond 16 bits, counts as a typo: a bag limit of 11000
    // would need a party limit of 33000, above 32767, whereas 10922 gives 32766 and gets the range
    // message.
    const EditCase cases[] = {
        {"defaults",
         [](SimEditorTexts&) {},
         {},
         [](const qv::SimTrueValues& t) {
             // The editor takes 8 hours and the stored value is one more. MaxCatch is 3 dureris
             // times a bag of 4.
             return t.SimNBoats == 400 && t.SimMaxHoursPlus1 == 9 && t.MaxCatch == 12;
         }},
        {"10001 boats",
         [](SimEditorTexts& e) { e.nBoats = "10001"; },
         {"The number of boat-trips exceeds 10000"},
         [](const qv::SimTrueValues& t) { return t.SimNBoats == 10000; }},
        {"0 boats",
         [](SimEditorTexts& e) { e.nBoats = "0"; },
         {"The number of boat-trips must be at least 1"},
         nullptr},
        {"30.5 boats",
         [](SimEditorTexts& e) { e.nBoats = "30.5"; },
         {},
         [](const qv::SimTrueValues& t) { return t.SimNBoats == 30; }},
        {"-31.5 boats",
         [](SimEditorTexts& e) { e.nBoats = "-31.5"; },
         {},
         [](const qv::SimTrueValues& t) { return t.SimNBoats == 32; }},
        {"13 hours",
         [](SimEditorTexts& e) { e.nHours = "13"; },
         {"The maximum number of hours in a boat-trip exceeds 12"},
         [](const qv::SimTrueValues& t) { return t.SimMaxHoursPlus1 == 13; }},
        {"12.5 hours",
         [](SimEditorTexts& e) { e.nHours = "12.5"; },
         {"The maximum number of hours in a boat-trip exceeds 12"},
         nullptr},
        {"bag limit 7",
         [](SimEditorTexts& e) { e.dbl = "7"; },
         {},
         [](const qv::SimTrueValues& t) { return t.DBL == 7 && t.MaxCatch == 21; }},
        {"bag limit 20",
         [](SimEditorTexts& e) { e.dbl = "20"; },
         {},
         [](const qv::SimTrueValues& t) { return t.DBL == 20 && t.MaxCatch == 60; }},
        {"bag limit 21",
         [](SimEditorTexts& e) { e.dbl = "21"; },
         {kBagLimit},
         [](const qv::SimTrueValues& t) { return t.DBL == 20 && t.MaxCatch == 60; }},
        {"bag limit 10922, whose evaluations would take minutes",
         [](SimEditorTexts& e) { e.dbl = "10922"; },
         {kBagLimit},
         [](const qv::SimTrueValues& t) { return t.DBL == 20; }},
        {"bag limit 0",
         [](SimEditorTexts& e) { e.dbl = "0.4"; },
         {kBagLimit},
         [](const qv::SimTrueValues& t) { return t.DBL == 1 && t.MaxCatch == 3; }},
        {"bag limit -1 is taken as 1",
         [](SimEditorTexts& e) { e.dbl = "-1"; },
         {},
         [](const qv::SimTrueValues& t) { return t.DBL == 1; }},
        {"parties 0.6 and 0.5",
         [](SimEditorTexts& e) {
             // Each proportion is valid alone; their sum of 1.1 is what gets refused.
             e.propParty2 = "0.6";
             e.propParty3 = "0.5";
         },
         {"Sum of proportions for party sizes 1 to 3 exceeds 1"},
         nullptr},
        {"party -0.1",
         [](SimEditorTexts& e) { e.propParty3 = "-0.1"; },
         {"Sum of proportions for party sizes 1 to 3 exceeds 1"},
         nullptr},
        {"misclassified 1.2",
         [](SimEditorTexts& e) { e.misC[2] = "1.2"; },
         {"Invalid proportion of misclassified boat-trips, must be between 0 and 1 (inclusive)"},
         nullptr},
        {"rho 1.5",
         [](SimEditorTexts& e) { e.rho = "1.5"; },
         {"The value for 'True rho' must be between 0 and 1 (inclusive)"},
         nullptr},
        {"variance below the mean",
         [](SimEditorTexts& e) { e.sigma2[2] = "0.5"; },
         {"Variance in hourly catch rate must equal or exceed the mean"},
         nullptr},
        {"variance equal to a mean above 0",
         [](SimEditorTexts& e) { e.sigma2[3] = "1"; },
         {"Variance in hourly catch rate must exceed a mean above 0"},
         nullptr},
        {"mean and variance 0",
         [](SimEditorTexts& e) {
             // A variance equal to the mean is refused only for a mean above 0. With both at 0 the
             // party simply catches nothing, which is allowed.
             e.mu[3] = "0";
             e.sigma2[3] = "0";
         },
         {},
         [](const qv::SimTrueValues& t) { return t.SimMu[3] == 0; }},
        {"negative mean and variance are taken as positive",
         [](SimEditorTexts& e) {
             e.mu[1] = "-2";
             e.sigma2[1] = "-3";
         },
         {},
         [](const qv::SimTrueValues& t) { return t.SimMu[1] == 2 && t.SimSigma2[1] == 3; }},
        {"no ASD boats",
         [](SimEditorTexts& e) { e.propASD = "0"; },
         {},
         [](const qv::SimTrueValues& t) { return t.WeibullAlpha == 0 && t.WeibullBeta == 1; }},
        {"only ASD boats",
         [](SimEditorTexts& e) { e.propASD = "1"; },
         {},
         [](const qv::SimTrueValues& t) { return t.WeibullPsi == 0 && t.WeibullPhi == 1; }},
        {"several errors in their order",
         [](SimEditorTexts& e) {
             // The boxes are filled in a different order from the messages below: the party sizes
             // are reported first, then the ASD proportion, the hours and the bag limit. All range
             // errors are reported, not just the first.
             e.nHours = "20";
             e.dbl = "25";
             e.propASD = "2";
             e.propParty2 = "1.1";
         },
         {"Sum of proportions for party sizes 1 to 3 exceeds 1",
          "Invalid proportion of ASD boat-trips, must be between 0 and 1 (inclusive)",
          "The maximum number of hours in a boat-trip exceeds 12", kBagLimit},
         nullptr},
        {"empty box", [](SimEditorTexts& e) { e.zeta = ""; }, {kTypo}, nullptr},
        {"40000 boats", [](SimEditorTexts& e) { e.nBoats = "40000"; }, {kTypo}, nullptr},
        {"bag limit whose party limit overflows",
         [](SimEditorTexts& e) { e.dbl = "11000"; },
         {kTypo},
         [](const qv::SimTrueValues& t) { return t.DBL == 4; }},
        {"typo stops the reading: earlier values stored, later ones not",
         [](SimEditorTexts& e) {
             e.nBoats = "10001";  // no range message after a typo
             e.alpha = "0.7";
             e.beta = "x";
         },
         {kTypo},
         [](const qv::SimTrueValues& t) {
             // The boat count was already cut to 10000 and alpha stored when beta failed, so beta
             // keeps its default of 3.5.
             return t.SimNBoats == 10000 && t.WeibullAlpha == 0.7 && t.WeibullBeta == 3.5;
         }},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        qv::SimulationState sim;
        qv::RefreshSims(sim);
        // Starting from the texts of the default values means that each case changes only the
        // boxes it names.
        SimEditorTexts e = qv::Sim_Editor_Texts(sim.TrueValues);
        // The box shows the hours themselves, although the stored field is one higher.
        EXPECT_EQ(e.nHours, "8");
        c.edit(e);
        qv::test::ScriptedPlatform sp;
        for (const std::string& m : c.messages) {
            // The answers must be queued before Finish_Editing runs, since it shows its messages
            // during the call.
            sp.dialogs.push(answerMsg(qv::vbOK, m, "Error in Simulation Input"));
        }
        const bool accepted = qv::Finish_Editing(sim, e, sp.dialogs);
        EXPECT_EQ(accepted, c.messages.empty());
        // After a refusal the flag stays 0, so the values do not count as edited.
        EXPECT_EQ(sim.SimValuesSet, accepted ? 1 : 0);
        // Compares number and order as well as wording, so a message too many or too few fails the
        // case.
        EXPECT_EQ(sp.dialogs.messages(), c.messages);
        for (const auto& shown : sp.dialogs.shown()) EXPECT_EQ(shown.style, qv::vbOKOnly);
        if (c.holds) {
            EXPECT_TRUE(c.holds(sim.TrueValues));
        }
    }
}

// --- The step -------------------------------------------------------------------------------

TEST(SimulationStep, SimulatingReplacesTheDataSetAndLeavesTheModelToBeInitialized) {
    Step step;
    // Set beforehand so that the check below shows the simulation clearing it. The new data
    // replace those the model was initialized with.
    step.ws.shell.InitializeAlready = true;  // a model read earlier
    ASSERT_TRUE(step.simulate());
    const qv::ModelState& m = step.ws.model;
    EXPECT_EQ(step.sim.SimPending, 1);
    EXPECT_FALSE(step.ws.shell.InitializeAlready);
    EXPECT_EQ(m.settings.DataKind, "S");
    EXPECT_EQ(m.settings.NLines, 0);
    EXPECT_EQ(m.settings.ModelForm, "M");
    EXPECT_EQ(m.data.SimNBoats, 400);
    EXPECT_EQ(m.data.SimMaxHoursPlus1, 9);
    EXPECT_EQ(step.ws.par.NPar, 15);
    // The 15 parameters are numbered from 1, so the array has 16 elements.
    ASSERT_EQ(step.ws.par.LinkCode.size(), 16u);
    EXPECT_EQ(step.ws.par.LinkCode[15], "~");
    EXPECT_EQ(step.ws.par.ParDesc[1], "Mu (hourly catch rate) [0]");
    EXPECT_EQ(step.sp.status.panel(5, 1), "One moment please...");

    // The default simulation's file, in either form: header, 400 records, an empty line, the
    // title, an empty line and 15 trailer lines.
    for (const char* form : {"M", "V"}) {
        step.sim.TrueValues.ModelForm = form;
        step.simulate();
        // The callback takes the progress reports, which this test ignores.
        const std::string text = qv::Sim_File_Text(m.data, step.sim.Made, [](long) {});
        // That makes 419 lines for 400 boats. The trailer has 15 lines in both forms, so the total
        // does not depend on the form.
        EXPECT_EQ(lines(text).size(), 1u + 400 + 1 + 1 + 1 + 15) << form;
    }
}

TEST(SimulationStep, TheFileShowsTheValuesOfTheSimulationThatMadeTheData) {
    Step step;
    step.sim.TrueValues.SimNBoats = 30;
    // 0.35 of 30 boats is 10.5, which is not a whole number of boats. The simulation makes 10 ASD
    // boats, and the file states the share reached, 10 / 30 = 0.333333333333333, instead of the
    // one requested.
    step.sim.TrueValues.PropASD = 0.35;
    step.sim.SimValuesSet = 1;
    ASSERT_TRUE(step.simulate());
    // Later edits and a switch of form do not reach the file of the data set made.
    step.sim.TrueValues.SimNBoats = 60;
    step.sim.TrueValues.ModelForm = "V";
    qv::RefreshSims(step.sim);
    const std::vector<std::string> v =
        lines(qv::Sim_File_Text(step.ws.model.data, step.sim.Made, [](long) {}));
    ASSERT_EQ(v.size(), 1u + 30 + 3 + 15);
    EXPECT_EQ(v[34], "Number of boats angling at hour 0:                          30");
    EXPECT_EQ(v[35],
              "The proportion of boats that are ASD:                       0.333333333333333");
    // Form M's sentence must remain, although the true values are now set to form V.
    EXPECT_EQ(v[38], "(This simulation assumes mis-classifications of party size)");
}

TEST(SimulationStep, DoneWithoutSavingAsksOnceAndNoKeepsTheDataSetForEstimation) {
    Step step("V");
    ASSERT_TRUE(step.simulate());
    step.sp.dialogs.push(answerMsg(qv::vbNo, "Do you want to save these simulated data?",
                                   "Last chance to save simulated data"));
    EXPECT_EQ(qv::Done_Simulations(step.ws, step.sp.platform, step.windows), DoneStep::Finished);
    // Reading element 0 with at() also fails the test if no question was shown at all.
    EXPECT_EQ(step.sp.dialogs.shown().at(0).style, qv::vbYesNo);
    EXPECT_TRUE(step.ws.shell.InitializeAlready);
    EXPECT_EQ(step.ws.model.settings.InitChoice, "R");
    // The data windows are closed exactly once. Their unloading is also what puts the state
    // checked next into the menu.
    EXPECT_EQ(step.windows.unloads, 1);
    EXPECT_EQ(step.windows.menu.state(), "1100000000001");
    // Without a saved file there is no name to show, so the panel says so. After a save it shows
    // the path instead.
    EXPECT_EQ(step.sp.status.panel(0, 1), "Dureri data file name:  <<unnamed and unsaved>>");
    EXPECT_EQ(step.ws.priors.PriorCode[15], "U");
    EXPECT_EQ(step.ws.model.data.SimNBoats, 400);
    // The description depends on the form: form V names the party of 1, while form M, with one
    // rate for all parties, does not.
    EXPECT_EQ(step.ws.par.ParDesc[1], "Mu (hourly catch rate) for a party of 1 [0]");
}

TEST(SimulationStep, DoneAnsweredYesSavesFirstAndTheSavedDataEndTheStepWithoutAQuestion) {
    Step step;
    ASSERT_TRUE(step.simulate());
    step.sp.dialogs.push(answerMsg(qv::vbYes, "Do you want to save these simulated data?"));
    // Yes does not end the step. It returns to the caller so that the data can be saved first,
    // with the model still uninitialized and the windows still open.
    EXPECT_EQ(qv::Done_Simulations(step.ws, step.sp.platform, step.windows), DoneStep::SaveFirst);
    EXPECT_FALSE(step.ws.shell.InitializeAlready);
    EXPECT_EQ(step.windows.unloads, 0);

    const qv::test::ScratchFolder folder("qv_sim_done_saved");
    const std::string path = folder.path("fleet.sim");
    step.sp.dialogs.push(answerSave(path));
    // The text is made before saving, so that the bytes on disk can be compared with it
    // afterwards.
    const std::string text = qv::Sim_File_Text(step.ws.model.data, step.sim.Made, [](long) {});
    ASSERT_EQ(qv::Save_Sim_File(step.ws.model.settings, step.sp.platform, text),
              qv::SaveResult::Saved);
    EXPECT_EQ(fileText(path), text);
    const qv::test::ShownDialog& save = step.sp.dialogs.shown().back();
    EXPECT_EQ(save.title, "Save simulation data in...");
    EXPECT_EQ(save.text, "All Files (*.*)|*.*|Output files (*.sim)|*.sim");
    EXPECT_EQ(save.style, 2);
    // The suggested file name, offered because these data have not been given one yet.
    EXPECT_EQ(save.defaultAnswer, "Sport_dureri_simulation_data.sim");
    EXPECT_TRUE(save.overwritePrompt);
    step.sim.SimPending = 1;  // the save window has closed

    // No answer is queued for this second call: the data have been saved, so the step has to end
    // without asking.
    EXPECT_EQ(qv::Done_Simulations(step.ws, step.sp.platform, step.windows), DoneStep::Finished);
    EXPECT_TRUE(step.ws.shell.InitializeAlready);
    EXPECT_EQ(step.sp.status.panel(0, 1), "Dureri data file name: " + path);
}

TEST(SimulationStep, AFailedSaveNamesNothingIsReportedAndTheLastChanceIsStillOffered) {
    Step step;
    ASSERT_TRUE(step.simulate());
    // Puts a known text into the panel, so that an unwanted change by the failed save would be
    // noticed.
    step.sp.status.setPanel(0, 1, "before");
    // The folders in this path are not created, so opening the file for writing fails.
    const std::string nowhere =
        (fs::temp_directory_path() / "qv_sim_no_such_folder" / "x" / "fleet.sim").string();
    step.sp.dialogs.push(answerSave(nowhere));
    // The failure is reported in a message box after the save dialog, so its answer comes second
    // in the queue.
    step.sp.dialogs.push(answerMsg(qv::vbOK, "could not be saved"));
    EXPECT_EQ(qv::Save_Sim_File(step.ws.model.settings, step.sp.platform, "text"),
              qv::SaveResult::Failed);
    // The chosen path must not be kept as the data file's name, since nothing was written there.
    // The question about saving is therefore still asked below.
    EXPECT_TRUE(step.ws.model.settings.DataFileName.empty());
    EXPECT_EQ(step.sp.status.panel(0, 1), "before");

    step.sp.dialogs.push(answerMsg(qv::vbNo, "Do you want to save these simulated data?"));
    EXPECT_EQ(qv::Done_Simulations(step.ws, step.sp.platform, step.windows), DoneStep::Finished);
}

TEST(SimulationStep, CancelAfterASimulationLeavesTheModelUninitialized) {
    Step step;
    // Starts as an initialized model, so that the final false comes from the simulation and is not
    // just a default.
    step.ws.shell.InitializeAlready = true;
    ASSERT_TRUE(step.simulate());
    qv::Cancel_Simulations(step.ws);
    EXPECT_FALSE(step.ws.shell.InitializeAlready);
    EXPECT_EQ(step.ws.model.settings.InitChoice, "R");
    // Cancelling does not bring back the earlier parameters, because the simulation has already
    // replaced the data they belonged to. The count goes to 0 and the arrays are emptied.
    EXPECT_EQ(step.ws.par.NPar, 0);
    EXPECT_TRUE(step.ws.par.ParValue.empty());
    qv::test::FakeMenuView menu;
    qv::applyWorkflowState(step.ws.shell, step.ws.alg, menu);
    // Differs from the state after a completed step only in the second mark, which is 0 here and 1
    // there.
    EXPECT_EQ(menu.state(), "1000000000001");
}

TEST(SimulationStep, CancelWithoutSimulatingKeepsTheModelThatWasThere) {
    // A model read earlier: the true values are edited and reviewed, never simulated.
    qv::Workspace ws;
    ws.shell.InitializeAlready = true;
    ws.par.NPar = 15;
    // The argument is the highest index, so parameters 1 to 15 can be used directly.
    qv::redim(ws.par.ParValue, 15);
    ws.par.ParValue[1] = 0.7;
    qv::redim(ws.priors.PriorCode, 15);
    ws.priors.PriorCode[3] = "N";
    qv::ModelSettings& st = ws.model.settings;
    st.ModelForm = "V";
    st.NDureris = 2;
    st.DBL = 5;
    st.MaxCatch = 10;
    // A copy, whereas st refers to the live settings. Comparing the two later reveals any change
    // the step makes to them.
    const qv::ModelSettings before = st;

    qv::Enter_Simulations(ws.model);
    qv::Load_Simulations(ws.model.sim, "M");
    qv::RefreshSims(ws.model.sim);
    qv::test::ScriptedPlatform sp;
    SimEditorTexts e = qv::Sim_Editor_Texts(ws.model.sim.TrueValues);
    // A limit of 9 is within 1 to 20, so the edit is accepted. It has to end up in the true values
    // alone and leave the model's own limit of 5 as it is.
    e.dbl = "9";
    ASSERT_TRUE(qv::Finish_Editing(ws.model.sim, e, sp.dialogs));
    qv::RefreshSims(ws.model.sim);
    EXPECT_EQ(st.NDureris, before.NDureris);
    EXPECT_EQ(st.DBL, before.DBL);
    EXPECT_EQ(st.MaxCatch, before.MaxCatch);
    EXPECT_EQ(st.ModelForm, before.ModelForm);
    EXPECT_EQ(ws.priors.PriorCode[3], "N");

    // Nothing was simulated, so the model's data are still its own, and cancelling must leave the
    // parameters and the initialized state alone.
    qv::Cancel_Simulations(ws);
    EXPECT_TRUE(ws.shell.InitializeAlready);
    EXPECT_EQ(ws.par.ParValue[1], 0.7);
    EXPECT_EQ(st.InitChoice, "R");
}

// --- The simulated data file and the preview ------------------------------------------------

TEST(SimulatedDataFile, RecordsFillTheirFieldsAsTheReaderCutsThem) {
    // The fields are 7, 5 and 5 characters wide and right-aligned, with commas between them: 7 + 1
    // + 5 + 1 + 5 = 19. The hours always have two decimals.
    EXPECT_EQ(qv::Sim_Record(1, 3, 2), "      1, 3.00,    2");
    // The largest boat number still leaves two blanks in its field, while 10.00 fills the hours
    // field completely.
    EXPECT_EQ(qv::Sim_Record(10000, 10, 36), "  10000,10.00,   36");
    EXPECT_EQ(qv::Sim_Record(1, 3, 2).size(), 19u);
}

TEST(SimulatedDataFile, BoxTextEndsEveryLineWithCrLf) {
    // A lone LF, a CRLF pair and a lone CR each become one CRLF. The pair must be taken as a unit,
    // or line b would be followed by an extra empty line.
    EXPECT_EQ(qv::Box_Text_For_File("a\nb\r\nc\rd\n"), "a\r\nb\r\nc\r\nd\r\n");
    // A last line without an end is left open; no line end is added.
    EXPECT_EQ(qv::Box_Text_For_File("last line open"), "last line open");
}

using DataPreview = TempDir;

TEST_F(DataPreview, ShowsTheFileLineByLineAndReSavesTheEditedText) {
    const std::string data = path("trips.dat");
    {
        std::ofstream out(data, std::ios::binary);
        // The file mixes LF and CRLF and leaves its last line open, so one preview covers all
        // three kinds of line end.
        out << "header\n    2,    2,    3,    1\r\n    2,    2,    4,    0";
    }
    std::string error;
    const auto shown = qv::Preview_Text(data, &error);
    ASSERT_TRUE(shown);
    // Unlike the box text written to a file, the preview also ends a last line that was open.
    EXPECT_EQ(shown->text, "header\r\n    2,    2,    3,    1\r\n    2,    2,    4,    0\r\n");
    EXPECT_EQ(shown->note, "");
    EXPECT_FALSE(qv::Preview_Text(path("none.dat"), &error));
    EXPECT_FALSE(error.empty());
    { std::ofstream empty(path("empty.dat"), std::ios::binary); }
    // An empty file can be read and gives an empty text. Only a file that cannot be opened gives
    // no preview.
    EXPECT_EQ(qv::Preview_Text(path("empty.dat"), &error)->text, std::string());

    qv::ModelSettings st;
    st.DataFileName = data;
    qv::test::ScriptedDialogs dialogs;
    // Cancelling comes first, to show that it is reported as such before any file is written.
    dialogs.push(qv::test::cancelFile(DialogKind::SaveFile));
    EXPECT_EQ(qv::Resave_Input_Data(st, dialogs, "x"), qv::SaveResult::Cancelled);
    const std::string revised = data + " (Revised)";
    dialogs.push(answerSave(revised));
    EXPECT_EQ(qv::Resave_Input_Data(st, dialogs, "header\nedited\n"), qv::SaveResult::Saved);
    const qv::test::ShownDialog& d = dialogs.shown().back();
    EXPECT_EQ(d.title, "Re-save input data in...");
    EXPECT_EQ(d.text, "All Files (*.*)|*.*|Data input files (*.dat)|*.dat");
    EXPECT_EQ(d.style, 2);
    // The dialog suggests the name of the input file with " (Revised)" added, so accepting the
    // suggestion does not overwrite the original.
    EXPECT_EQ(d.defaultAnswer, revised);
    EXPECT_TRUE(d.overwritePrompt);
    // The edited text had bare line feeds; they are written as CRLF.
    EXPECT_EQ(fileText(revised), "header\r\nedited\r\n");
    // Saving the revised text does not switch the settings to it: the input file stays the one
    // that was read.
    EXPECT_EQ(st.DataFileName, data);
}

}  // namespace
