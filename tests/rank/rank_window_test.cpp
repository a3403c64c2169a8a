// The ranking window's handlers on the model initialized from the fleet of 40 boat-trips:
// entering models with their AICc, the likelihood constant, the refusals, C-hat, the table
// edits, the averaging from covariance reports, the two saves and the window's closing.
#include "rank/rank_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/number_text.h"
#include "evaluate/covariance_report.h"
#include "minimize/objective.h"
#include "model/summary.h"
#include "priors/prior_negl.h"
#include "rank/cov_reader.h"
#include "shell/alg_file.h"
#include "shell/fake_menu_view.h"
#include "shell/fuse_groups.h"
#include "support/file_text.h"
#include "support/parameter_set.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"
#include "support/tidemoor_fleet.h"

namespace qv::test {
namespace {

// The trailing slash lets the tests append a bare file name directly.
const std::string kFixtures = std::string(QV_FIXTURES) + "/rank/";
const char* const kConstantPrompt = "Enter the constant WHICH WILL MAKE";

// Stands in for the window and keeps each change of visibility in order, so a test can tell hiding
// followed by showing from the reverse or from no change.
struct RecordingView : RankView {
    std::vector<bool> visibility;
    void setFormVisible(bool visible) override { visibility.push_back(visible); }
};

// The model read from the fleet, Mu and the first Weibull shape free (K = 2), its algorithm
// file in a folder of its own, which is not the process's current folder.
struct RankRun {
    Workspace ws;
    ScriptedPlatform sp;
    NoWindows windows;
    RecordingView view;
    RankForm form;
    // Tests run side by side: each has a folder of its own.
    ScratchFolder folder{std::string("rank_") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name()};

    RankRun() {
        // The fleet has to be read first: it sets up the parameters that the next line starts and
        // frees. Only numbers 1 and 8 get to vary.
        EXPECT_EQ(readFleet(ws, sp.platform, 40, windows), ContinueOutcome::Initialized);
        startAtSimulationDefaults(ws.par, {1, 8});
        // The name carries its folder because reports are looked up beside the algorithm file, and
        // a name without a folder enters no model at all.
        ws.alg.AlgFileName = folder.path("fleet_a.alg");
        // Guards the tests of the report lookup: were this the current folder, finding a report
        // would not show that the algorithm file's folder was searched.
        EXPECT_NE(std::filesystem::current_path(), folder.dir());
    }
    void write(const std::string& name, const std::string& text) {
        std::string error;
        ASSERT_TRUE(writeFileAtomically(folder.path(name), text, &error)) << error;
    }
    // The window opened with the likelihood constant `constant`.
    void open(const std::string& constant = "0.5") {
        // The answer must be queued before Form_Load, which asks for the constant while it runs.
        // Loading also enters the current model, so the table has one row once this returns.
        sp.dialogs.push(answerInput(constant, kConstantPrompt));
        Form_Load(form, ws, sp.platform, view);
    }
    // The objective at the current values, as every evaluation forms it.
    double objective() {
        // The evaluation takes its vector by a name of its own, so a copy is handed over rather
        // than ParValue itself. The result is twice -ln[L], which is why callers halve it.
        std::vector<double> vec = ws.par.ParValue;
        return Evaluate_Objective(ws, sp.platform, vec, 1);
    }
};

// The number on a line of `text` that starts with `label`.
std::string valueAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    // A missing label gives an empty text, so the comparison in the test fails instead of reading
    // from a wrong position.
    if (at == std::string::npos) return {};
    std::size_t from = at + label.size();
    const std::size_t end = text.find("\r\n", from);
    while (from < end && text[from] == ' ') ++from;
    // On a last line without CR LF, end is npos; substr then simply takes the rest of the text.
    return text.substr(from, end - from);
}

TEST(AddModel, TheFleetsAICcIsTheResultsSummarysAndTheTextbooks) {
    RankRun run;
    // The report must exist before the window opens, since it is looked up at the moment the model
    // is entered.
    run.write("fleet_a.cov", "a report");
    run.open("0.5");
    EXPECT_TRUE(run.ws.rank.RankFormOpen);
    // The constant is kept as its inverse: 1 / 0.5 = 2.
    EXPECT_EQ(run.ws.eval.InvLikeConst, 2);
    // The window hides while the constant is asked.
    EXPECT_EQ(run.view.visibility, (std::vector<bool>{false, true}));
    ASSERT_EQ(run.form.NModels, 1);
    const RankedModel& m = run.form.model(1, 1);
    EXPECT_EQ(m.ModelNo, 1);
    EXPECT_EQ(m.ModelK, 2);
    EXPECT_EQ(m.ModelAlgFile, "fleet_a.alg");
    // The report beside the algorithm file is found, though not in the current folder.
    EXPECT_EQ(m.ModelCovFile, "fleet_a.cov");
    EXPECT_EQ(m.ModelCovPath, run.folder.path("fleet_a.cov"));
    EXPECT_EQ(m.ModelPriorFile, "No Priors loaded");

    // Evaluated after the window has opened, so that the constant just entered is already in
    // force, as it was for the stored value.
    const double negLnL = run.objective() / 2;
    EXPECT_DOUBLE_EQ(m.NegLnL, negLnL);
    const int n = 40, K = 2;
    // With n 40 and K 2 the two penalty terms are 4 + 12/37, about 4.3243.
    EXPECT_NEAR(m.ScoreAICc, 2 * negLnL + 2 * K + 2.0 * K * (K + 1) / (n - K - 1), 1E-9);
    // The results summary's AICc line shows the same number.
    const std::string summary = Summary_FirstPart(run.ws.model, K);
    // The summary holds text, so the score is formatted with four decimals and compared as text.
    EXPECT_EQ(valueAfter(summary, "The Akaike Information Criterion (AICc) is:"),
              formatPattern(m.ScoreAICc, "###0.0000"));
    EXPECT_FALSE(m.DeltaAICc);
    // One model cannot be ranked; the button comes on with the second, as checked further down.
    EXPECT_FALSE(run.form.cmdRankEnabled);
    EXPECT_EQ(run.form.focus, RankControl::LoadAlg);
    EXPECT_EQ(run.sp.status.panel(5, 1), "");

    // A second model: no report beside it; the constant is not asked again.
    run.ws.alg.AlgFileName = run.folder.path("fleet_b.alg");
    // A step size of 0 fixes the parameter. Only parameter 1 is left free, so K drops from 2 to 1
    // for this model.
    run.ws.par.StepSize[8] = 0;
    cmdAICc_Click(run.form, run.ws, run.sp.platform, run.view);
    ASSERT_EQ(run.form.NModels, 2);
    EXPECT_EQ(run.form.model(1, 2).ModelK, 1);
    EXPECT_EQ(run.form.model(1, 2).ModelCovFile, "No covariance file found");
    EXPECT_EQ(run.form.model(1, 2).ModelCovPath, "");
    EXPECT_TRUE(run.form.cmdRankEnabled);
    // No answer was queued for the second model, and none is left over: the constant was asked
    // exactly once.
    EXPECT_EQ(run.sp.dialogs.pending(), 0u);
}

TEST(AddModel, FusedParametersCountOnceAndPriorsNameTheirFile) {
    RankRun run;
    // Three parameters are free, but 8 and 10 share the fuse code A and are estimated as one, so K
    // is 2 and not 3. Entering the model also brings the two to the same value.
    startAtSimulationDefaults(run.ws.par, {1, 8, 10});
    run.ws.par.LinkCode[8] = run.ws.par.LinkCode[10] = "A";
    run.ws.priors.PriorsFileName = "/home/analyst/priors/fleet.pri";
    run.open();
    EXPECT_EQ(run.form.model(1, 1).ModelK, 2);
    EXPECT_EQ(run.ws.par.ParValue[10], run.ws.par.ParValue[8]);
    // Only the file name is shown, without its folder.
    EXPECT_EQ(run.form.model(1, 1).ModelPriorFile, "fleet.pri");
}

TEST(AddModel, TheFirstModelTakesTheConstantBeforeItsPriorTerm) {
    RankRun run;
    run.ws.priors.PriorsOn = true;
    run.ws.priors.PriorCode[1] = "N";
    run.ws.priors.PriorMean1[1] = 0.8;
    run.ws.priors.PriorSD1[1] = 0.5;
    // The first evaluation has to come after the constant is known. This makes sure none was in
    // force beforehand, which would hide a wrong order.
    ASSERT_EQ(run.ws.eval.InvLikeConst, 0);  // no constant given yet
    run.open("0.5");

    // -ln[L] = the model's part times the constant, plus the prior's -ln[L] unscaled.
    std::vector<double> vec = run.ws.par.ParValue;
    // The sum is left in PriorSum and not returned. It is copied before the priors are switched
    // off and the objective is formed again.
    Prior_NegLnL(run.ws.priors, vec, 1);
    const double priorNegLnL = run.ws.priors.PriorSum;
    // With a prior term of 0 the final comparison would hold even if the term were dropped or
    // scaled.
    ASSERT_GT(priorNegLnL, 0);
    // With priors off the objective gives the model's part alone, already multiplied by the
    // constant. Adding the unscaled prior term shows that the constant was not applied to it.
    run.ws.priors.PriorsOn = false;
    const double modelPart = run.objective() / 2;
    EXPECT_NEAR(run.form.model(1, 1).NegLnL, modelPart + priorNegLnL, 1E-9);
}

TEST(AddModel, RefusedWithoutASampleAboveKPlusOneOrAFiniteScore) {
    {
        RankRun run;
        run.ws.model.call.NSample = 3;  // K + 1 with K = 2
        // The constant is still asked first; the refusal comes only when the score is formed. With
        // n 3 and K 2 the divisor n - K - 1 is 0.
        run.sp.dialogs.push({answerInput("0.5", kConstantPrompt),
                             answerMsg(vbOK, "n = 3 is not above K + 1, with K = 2")});
        Form_Load(run.form, run.ws, run.sp.platform, run.view);
        EXPECT_EQ(run.form.NModels, 0);
        // Only the unused row 0 is left, so a refused model leaves no half-filled row behind.
        EXPECT_EQ(run.form.slot[1].size(), 1u);
        EXPECT_EQ(run.sp.status.panel(5, 1), "");
    }
    {
        // A constant this large makes -ln[L] overflow.
        RankRun run;
        run.sp.dialogs.push(
            {answerInput("1E308", kConstantPrompt), answerMsg(vbOK, "no finite AICc")});
        Form_Load(run.form, run.ws, run.sp.platform, run.view);
        EXPECT_EQ(run.form.NModels, 0);
    }
    {
        // Default algorithm data carry a name without a folder: nothing is entered, silently.
        RankRun run;
        run.ws.alg.AlgFileName = "12310614.alg";
        Form_Load(run.form, run.ws, run.sp.platform, run.view);
        EXPECT_EQ(run.form.NModels, 0);
        // Not even the constant is asked: the name is checked before any dialog appears.
        EXPECT_TRUE(run.sp.dialogs.shown().empty());
    }
}

TEST(AddModel, NoMoreThan99Models) {
    RankRun run;
    run.open();
    // Rows are made directly instead of by 97 further additions. The next click then adds the last
    // model allowed, and the one after it meets the limit.
    run.form.NModels = 98;
    resizeTable(run.form, 98);
    cmdAICc_Click(run.form, run.ws, run.sp.platform, run.view);
    EXPECT_EQ(run.form.NModels, 99);
    EXPECT_EQ(run.form.model(1, 99).ModelNo, 99);
    run.sp.dialogs.push(answerMsg(vbOK, "Sorry, no more than 99 models can be ranked"));
    cmdAICc_Click(run.form, run.ws, run.sp.platform, run.view);
    EXPECT_EQ(run.form.NModels, 99);
    EXPECT_EQ(run.sp.dialogs.shown().back().title, "Model limit reached");
    EXPECT_EQ(run.sp.dialogs.shown().back().style, vbOKOnly);
}

TEST(CHat, AskedUntilAFiniteAnswerOfAtLeastOneAndTheTableRescored) {
    RankRun run;
    run.open();
    const double negLnL = run.form.model(1, 1).NegLnL;
    // The first three answers are refused in turn, being below 1, without a number and not finite,
    // and the question returns each time. The fourth ends the loop.
    for (const char* answer : {"0.5", "abc", "1E400", "2"})
        run.sp.dialogs.push(answerInput(answer, "Input a value for C-hat"));
    cmdQAICc_Click(run.form, run.sp.platform);
    EXPECT_EQ(run.form.CHat, 2);
    EXPECT_EQ(cHatText(run.form), "C-hat: 2.000");
    EXPECT_EQ(cHatColour(run.form), 1);
    // Entry 0 is the constant asked on opening, so entry 1 is the first C-hat question. It offers
    // 1, the value in force then.
    EXPECT_EQ(run.sp.dialogs.shown()[1].defaultAnswer, "1");
    // With C-hat 2 the likelihood term 2 * negLnL / 2 is negLnL itself; the penalty 4 + 12/37 is
    // unchanged.
    EXPECT_NEAR(run.form.model(1, 1).ScoreQAICc, negLnL + 4 + 12.0 / 37, 1E-9);
    EXPECT_EQ(headerText(run.form, 3), "QAICc");

    // In QAICc mode every addition asks again, offering the value in force.
    run.sp.dialogs.push(answerInput("2.5"));
    // The parameters are as before, so the second model has the same -ln[L], and its score differs
    // through the new C-hat alone.
    cmdAICc_Click(run.form, run.ws, run.sp.platform, run.view);
    EXPECT_EQ(run.sp.dialogs.shown().back().defaultAnswer, "2");
    EXPECT_EQ(run.form.CHat, 2.5);
    EXPECT_NEAR(run.form.model(1, 2).ScoreQAICc, 2 * negLnL / 2.5 + 4 + 12.0 / 37, 1E-9);

    // Cancelling gives AICc mode again.
    run.sp.dialogs.push(answerInput(""));
    cmdQAICc_Click(run.form, run.sp.platform);
    EXPECT_EQ(cHatText(run.form), "C-hat: 1.000");
    EXPECT_EQ(cHatColour(run.form), 2);
    EXPECT_EQ(headerText(run.form, 3), "AICc");
}

// A run with three models entered (fleet_a with its report, fleet_b, fleet_c) and ranked.
struct ThreeModels : RankRun {
    ThreeModels() {
        write("fleet_a.cov", "a report");
        // No algorithm file shares this name, so it is not picked up on entry. It is there for the
        // tests that type a report's name.
        write("other.cov", "another report");
        open();
        ws.alg.AlgFileName = folder.path("fleet_b.alg");
        // The second model has K 1, with parameter 8 fixed. The third frees parameter 9 instead
        // and has K 2 again, while 8 stays fixed.
        ws.par.StepSize[8] = 0;
        cmdAICc_Click(form, ws, sp.platform, view);
        ws.alg.AlgFileName = folder.path("fleet_c.alg");
        ws.par.StepSize[9] = 0.1;
        cmdAICc_Click(form, ws, sp.platform, view);
        // Ranking comes last, since it orders the models that are in the table at that moment.
        cmdRank_Click(form);
    }
};

TEST(GridEdits, DeletingFromARankedTableAndTheOnlyModel) {
    ThreeModels run;
    ASSERT_TRUE(run.form.Ranked);
    EXPECT_TRUE(run.form.cmdSaveRankEnabled);
    EXPECT_FALSE(run.form.cmdAverageEnabled);  // two models have no report
    // Which model ranks where depends on the fitted values, so the entry numbers are read before
    // the deletion instead of being written out.
    const int first = run.form.model(2, 1).ModelNo, third = run.form.model(2, 3).ModelNo;
    // A double-click in column 0 deletes the model of that row; in a ranked table the row is the
    // rank.
    grdRank_DblClick(run.form, run.sp.platform, 2, 0);
    ASSERT_EQ(run.form.NModels, 2);
    EXPECT_FALSE(run.form.Ranked);
    // The survivors keep their ranked order but are no longer ranked: deltas and weights depended
    // on the deleted model as well, so they are undefined again.
    EXPECT_EQ(run.form.model(1, 1).ModelNo, first);
    EXPECT_EQ(run.form.model(1, 2).ModelNo, third);
    EXPECT_EQ(rowCells(run.form, 1, 2, 2)[4], "undefined");
    EXPECT_FALSE(run.form.cmdSaveRankEnabled);
    EXPECT_TRUE(run.form.cmdRankEnabled);
    EXPECT_EQ(run.form.focus, RankControl::AICc);

    // Row 1 both times, as the other model moves up after the first deletion.
    grdRank_DblClick(run.form, run.sp.platform, 1, 0);
    grdRank_DblClick(run.form, run.sp.platform, 1, 0);
    EXPECT_EQ(run.form.NModels, 0);
    EXPECT_FALSE(run.form.cmdRankEnabled);
    // A double-click beside any model changes nothing.
    grdRank_DblClick(run.form, run.sp.platform, 1, 0);
    EXPECT_EQ(run.form.NModels, 0);
}

TEST(GridEdits, ANoteAndATypedCovarianceFileFoundBesideTheAlgorithmFile) {
    ThreeModels run;
    // Any old averaging text must go once the table is edited, so one is put there to see it
    // vanish.
    run.form.txtAverage = "an earlier averaging";
    run.sp.dialogs.push(answerInput("best of three", "Enter your annotations"));
    // Column 9 holds the note. It is written to both slots, because slot 1 keeps the same ranked
    // order and a later step may start from either one.
    grdRank_DblClick(run.form, run.sp.platform, 1, 9);
    EXPECT_EQ(run.form.model(1, 1).ModelNotes, "best of three");
    EXPECT_EQ(run.form.model(2, 1).ModelNotes, "best of three");
    EXPECT_EQ(run.sp.dialogs.shown().back().defaultAnswer, "Add your notation here");
    EXPECT_EQ(run.sp.dialogs.shown().back().xTwips, 8000);
    EXPECT_EQ(run.form.txtAverage, "");

    // Row 2 of the ranked table: its bare name is looked up beside its algorithm file.
    run.sp.dialogs.push(answerInput("other.cov", "Please input the desired covariance file name"));
    // Column 7 holds the report's name. The bare name goes on display, while the full path is
    // stored separately for reading the file.
    grdRank_DblClick(run.form, run.sp.platform, 2, 7);
    EXPECT_EQ(run.form.model(1, 2).ModelCovFile, "other.cov");
    EXPECT_EQ(run.form.model(2, 2).ModelCovPath, run.folder.path("other.cov"));
    // A name with a folder is shown bare.
    run.sp.dialogs.push(answerInput(run.folder.path("other.cov")));
    // The typed path already has a folder, so it is used as it is, and just its last part is
    // shown.
    grdRank_DblClick(run.form, run.sp.platform, 3, 7);
    EXPECT_EQ(run.form.model(1, 3).ModelCovFile, "other.cov");
    // Cancelling records that there is no file.
    run.sp.dialogs.push(answerInput(""));
    grdRank_DblClick(run.form, run.sp.platform, 2, 7);
    // This wording differs from the one given when no report is found on entry; it is the text for
    // a name that was asked for.
    EXPECT_EQ(run.form.model(1, 2).ModelCovFile, "No such file exists");
    EXPECT_EQ(run.form.model(1, 2).ModelCovPath, "");
}

TEST(CheckCovFileName, ModesAndTheFolder) {
    ScratchFolder folder("rank_check");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(folder.path("m.cov"), "x", &error));
    const std::string dir = folder.path("");
    std::string name = "m.cov";
    // The function answers twice: it returns the full path, empty when there is no file, and it
    // may rewrite the name passed in, here left alone because the file exists.
    EXPECT_EQ(CheckCovFileName(name, 1, dir), folder.path("m.cov"));
    EXPECT_EQ(name, "m.cov");
    for (int mode : {1, 2, 3}) {
        // A new empty name for each mode, since the call overwrites it. The mode chooses the text
        // for a missing file: 1 on entry, 2 for a typed name, and 3 leaves it empty.
        std::string none;
        EXPECT_EQ(CheckCovFileName(none, mode, dir), "");
        EXPECT_EQ(none, mode == 1   ? "No covariance file found"
                        : mode == 2 ? "No such file exists"
                                    : "");
    }
    std::string folderName = dir;  // a folder is not a file
    CheckCovFileName(folderName, 2, dir);
    EXPECT_EQ(folderName, "No such file exists");
}

// Two ranked models of three parameters whose reports are the fixtures model1.cov (two
// header pairs) and model2.cov (grid 3 abandoned); parameter 3 is fixed at 0.5 in both.
// Their AICc differ by 2 ln 3: the weights are 0.75 and 0.25.
struct TwoReports {
    Workspace ws;
    ScriptedPlatform sp;
    RankForm form;

    explicit TwoReports(double cHat = 1) {
        numberedParameters(ws.par, ws.free, 3);
        // C-hat is set before the scores, because the mode decides below which of the two score
        // fields is filled.
        form.CHat = cHat;
        form.NModels = 2;
        resizeTable(form, 2);
        // Entry 0 is a filler for counting from 1. The second delta is 2 ln 3, so its term is
        // exp(-ln 3) = 1/3 and the weights are 1 / (4/3) = 0.75 and 0.25.
        const double scores[3] = {0, 100, 100 + 2 * std::log(3.0)};
        for (int j = 1; j <= 2; ++j) {
            RankedModel& m = form.model(1, j);
            m.ModelNo = static_cast<std::int16_t>(j);
            m.NegLnL = 44.0 + j;
            m.ModelK = 2;
            m.ModelN = 40;
            score(m, qaiccMode(form)) = scores[j];
            m.ModelAlgFile = "model" + std::to_string(j) + ".alg";
            m.ModelCovFile = "model" + std::to_string(j) + ".cov";
            // The full path is given directly, so no lookup beside an algorithm file takes place.
            m.ModelCovPath = kFixtures + m.ModelCovFile;
        }
        form.model(1, 2).ModelNotes = "grid 3 abandoned";
        // Averaging works on the ranked table and its weights, so the fixture ranks before a test
        // may average.
        cmdRank_Click(form);
    }
};

TEST(Averaging, TwoReportsAgainstAHandComputation) {
    TwoReports run;
    ASSERT_TRUE(run.form.cmdAverageEnabled);
    cmdAverage_Click(run.form, run.ws, run.sp.platform);
    EXPECT_EQ(run.form.txtAverage, fileText(kFixtures + "averaging_chat1.txt"));
    EXPECT_EQ(run.form.AveragingDone, -1);
    EXPECT_TRUE(run.form.lblAverageEnabled);
    EXPECT_EQ(run.form.focus, RankControl::AICc);
    // Averaging again gives the same text.
    cmdAverage_Click(run.form, run.ws, run.sp.platform);
    // The second run replaces the text; appending to it would no longer match the fixture.
    EXPECT_EQ(run.form.txtAverage, fileText(kFixtures + "averaging_chat1.txt"));
}

TEST(Averaging, CHatScalesTheModelVariances) {
    TwoReports run(2);
    cmdAverage_Click(run.form, run.ws, run.sp.platform);
    // 0.75 sqrt(2 x 0.1^2 + 0.25^2) + 0.25 sqrt(2 x 0.2^2 + 0.75^2), and so on.
    EXPECT_NE(run.form.txtAverage.find("          1       1.2500E+00      4.1581E-01      "
                                       "4.2250E-01     -1.0000E+00\r\n"),
              std::string::npos)
        << run.form.txtAverage;
    EXPECT_NE(run.form.txtAverage.find("          2       2.2500E+00      4.9854E-01      "
                                       "5.0833E-01     -1.0000E+00\r\n"),
              std::string::npos);
}

TEST(CovReport, AsTheCovarianceWindowSavesItItReadsBack) {
    ScratchFolder folder("rank_cov_save");
    ScriptedPlatform sp;
    for (const char* name : {"numerical.cov", "optimistic.cov"}) {
        // Names the report in every failure below, as both go through the same checks.
        SCOPED_TRACE(name);
        // Saved twice from the box, as a user may: the file still reads back.
        std::string text = fileText(std::string(QV_FIXTURES) + "/evaluate/" + name);
        for (int save = 1; save <= 2; ++save) {
            // The text is declared outside this loop, so the second save starts from whatever the
            // first one left in it. Reading back must cope with that.
            sp.dialogs.push(answerSave(folder.path(name)));
            ASSERT_EQ(Save_CovReport(sp.dialogs, sp.clock, "fit", text), SaveResult::Saved);
        }
        // The last two arguments are the model's number of parameters, 3, and how many of them it
        // estimates, 2.
        const CovReadBack r = readCovReport(folder.path(name), 3, 2);
        ASSERT_TRUE(r.ok) << r.problem;
        EXPECT_EQ(r.estimate, (std::vector<double>{0, 0.5, 7, 2}));
        EXPECT_EQ(r.se[1], (std::vector<double>{0, 0.25, 0, 0.5}));
        // Parameter 2 is the one not estimated and has standard error 0. A -1 marks a standard
        // error that an estimated parameter lacks in this set, and missing is true for the set.
        EXPECT_EQ(r.se[2], (std::vector<double>{0, -1, 0, -1}));
        EXPECT_EQ(r.missing, (std::array<bool, 4>{false, false, true, true}));
        // Read for a model of other dimensions, it is refused.
        EXPECT_FALSE(readCovReport(folder.path(name), 4, 2).ok);
        EXPECT_FALSE(readCovReport(folder.path(name), 3, 1).ok);
    }
}

TEST(Averaging, BrokenReportsAreRefusedAndTheTextStays) {
    struct Case {
        std::string file;
        std::string problem;
    } cases[] = {
        {"cut_in_errors.cov", "it ends inside the standard errors"},
        {"parameter_out_of_range.cov", "parameter 4, which the model (3 parameters) does not have"},
        {"count_unlike_k.cov", "standard errors for 3 parameters, but the model estimates 2"},
        {"missing.cov", "it cannot be read"},
    };
    for (const Case& c : cases) {
        TwoReports run;
        // Only the ranked slot is changed, as that is the one averaging reads. The first report
        // stays good, so the failure comes when one model has already been read.
        run.form.model(2, 2).ModelCovPath = kFixtures + c.file;
        // Text and label are set beforehand to show that a refusal leaves both as they were, with
        // no partial result.
        run.form.txtAverage = "an earlier text";
        run.form.lblAverageEnabled = true;
        run.sp.dialogs.push(answerMsg(vbOK, c.problem, "Can't average models"));
        cmdAverage_Click(run.form, run.ws, run.sp.platform);
        EXPECT_NE(run.sp.dialogs.shown().back().text.find(kFixtures + c.file), std::string::npos)
            << c.file;
        EXPECT_EQ(run.form.txtAverage, "an earlier text") << c.file;
        EXPECT_EQ(run.form.AveragingDone, 0) << c.file;
        EXPECT_TRUE(run.form.lblAverageEnabled) << c.file;
    }
}

TEST(Averaging, AMissingReportInTheTableStopsIt) {
    TwoReports run;
    // The displayed name alone marks the report as missing. The stored path still leads to a
    // readable file and must not be used.
    run.form.model(2, 1).ModelCovFile = "No such file exists";
    run.form.txtAverage = "kept";
    run.sp.dialogs.push(
        answerMsg(vbOK, "Sorry, the covariance file is missing for at least one ranked model",
                  "Can't average models"));
    cmdAverage_Click(run.form, run.ws, run.sp.platform);
    // The button was on after ranking; the refusal switches it off.
    EXPECT_FALSE(run.form.cmdAverageEnabled);
    EXPECT_EQ(run.form.txtAverage, "kept");
    EXPECT_EQ(run.sp.dialogs.shown().back().style, vbOKOnly);
}

// The three models of the ranking fixtures, one with a name longer than 40 characters.
RankForm threeForTheRankingFile(double cHat) {
    RankForm form;
    form.CHat = cHat;
    form.NModels = 3;
    resizeTable(form, 3);
    struct Row {
        double negLnL;
        int K;
        double aicc, qaicc;
        const char *alg, *cov, *note;
    } rows[3] = {
        {48.5, 2, 102, 60.25, "fleet_a.alg", "fleet_a.cov", ""},
        {47.25, 3, 100, 58.5, "a_rather_long_algorithm_file_name_of_the_fleet_model.alg",
         "No covariance file found", "bag limit 4"},
        {52, 1, 110, 62, "fleet_c.alg", "fleet_c.cov", "one rate"},
    };
    for (int j = 1; j <= 3; ++j) {
        const Row& r = rows[j - 1];
        RankedModel& m = form.model(1, j);
        m.ModelNo = static_cast<std::int16_t>(j);
        m.NegLnL = r.negLnL;
        m.ModelK = static_cast<std::int16_t>(r.K);
        m.ScoreAICc = r.aicc;
        m.ScoreQAICc = r.qaicc;
        m.ModelAlgFile = r.alg;
        m.ModelCovFile = r.cov;
        m.ModelNotes = r.note;
    }
    // Both score fields are filled, and C-hat decides which of them this ranking uses.
    cmdRank_Click(form);
    return form;
}

TEST(RankingFile, ByteForByteInBothModesAndWithTheAveraging) {
    ScratchFolder folder("rank_mms");
    struct Case {
        RankForm form;
        const char* fixture;
    } cases[] = {
        {threeForTheRankingFile(1), "ranking_aicc.mms"},
        {threeForTheRankingFile(2.5), "ranking_qaicc.mms"},
        {TwoReports().form, "ranking_averaged.mms"},
    };
    Workspace ws;
    // Averaging needs a workspace with the three parameters that the reports describe; the first
    // two tables are saved without it.
    numberedParameters(ws.par, ws.free, 3);
    ScriptedPlatform sp;
    // Done before the loop, so that the third table has its averaging text when it is saved.
    cmdAverage_Click(cases[2].form, ws, sp.platform);
    for (Case& c : cases) {
        const std::string path = folder.path(c.fixture);
        sp.dialogs.push(answerSave(path));
        EXPECT_EQ(Save_Ranks(c.form, sp.platform), SaveResult::Saved);
        const ShownDialog& d = sp.dialogs.shown().back();
        EXPECT_EQ(d.title, "Save model ranking results in...");
        EXPECT_EQ(d.style, 2);  // the second filter entry
        EXPECT_EQ(d.defaultAnswer, "03071405.mms");
        EXPECT_TRUE(d.overwritePrompt);
        // Whole files are compared, so spacing, line ends and the cut of the long name all count.
        EXPECT_EQ(fileText(path), fileText(kFixtures + c.fixture)) << c.fixture;
        EXPECT_EQ(c.form.focus, RankControl::AICc);
    }
}

TEST(RankingFile, AFailedSaveIsToldAndClosingMayStay) {
    RankForm form = threeForTheRankingFile(1);
    Workspace ws;
    ws.rank.RankFormOpen = true;
    ScriptedPlatform sp;
    const std::string nowhere = "/nonexistent/qv/ranks.mms";

    // Closing after a ranking offers the save; it fails; the user stays.
    sp.dialogs.push(
        {answerMsg(vbYes, "Do you want to save ranking results?", "What about ranking results!"),
         answerSave(nowhere), answerMsg(vbOK, nowhere, "Ranking results not saved"),
         answerMsg(vbNo, "Close the ranking window anyway?")});
    // The answers are used up in this order: save, file name, notice of the failure, close anyway.
    // False means that the window stays, so its open flag must stay set too.
    EXPECT_FALSE(Form_Unload(form, ws, sp.platform));
    EXPECT_TRUE(ws.rank.RankFormOpen);
    // The second button, No, is the default, so pressing Enter does not start a save.
    EXPECT_EQ(sp.dialogs.shown()[0].style, vbYesNo + vbQuestion + vbDefaultButton2);

    // The same, closing anyway.
    sp.dialogs.push({answerMsg(vbYes), answerSave(nowhere), answerMsg(vbOK),
                     answerMsg(vbYes, "The table will be lost")});
    EXPECT_TRUE(Form_Unload(form, ws, sp.platform));
    EXPECT_FALSE(ws.rank.RankFormOpen);

    // No closes without saving; a table not ranked asks nothing.
    ws.rank.RankFormOpen = true;
    sp.dialogs.push(answerMsg(vbNo));
    EXPECT_TRUE(Form_Unload(form, ws, sp.platform));
    // Only the flag is cleared; the rows are still there. No answer is queued, so any question
    // would show up as an unexpected dialog.
    form.Ranked = false;
    EXPECT_TRUE(Form_Unload(form, ws, sp.platform));
    EXPECT_EQ(sp.dialogs.pending(), 0u);
}

TEST(AlgorithmFile, TheWindowsSaveReadsBackItsFuseCodes) {
    RankRun run;
    run.open();
    // One code of one letter and one of two, to check that both fill the same column in the file.
    run.ws.par.LinkCode[1] = "A";
    run.ws.par.LinkCode[2] = "AB";
    run.ws.alg.LogFileName = "/home/analyst/logs/run1.qvl";
    run.form.txtAverage = "an averaging";
    // A failed save is told and changes no name.
    const std::string before = run.ws.alg.AlgFileName;
    run.sp.dialogs.push({answerSave("/nonexistent/qv/saved.alg"),
                         answerMsg(vbOK, "/nonexistent/qv/saved.alg", "Algorithm data not saved")});
    // The failed save comes first, while the names still have their old values, so that any change
    // made too early would be seen.
    EXPECT_EQ(cmdSaveAlg_Click(run.form, run.ws, run.sp.platform), SaveResult::Failed);
    EXPECT_EQ(run.ws.alg.AlgFileName, before);
    EXPECT_EQ(run.ws.alg.LogFileName, "/home/analyst/logs/run1.qvl");

    const std::string path = run.folder.path("saved.alg");
    run.sp.dialogs.push(answerSave(path));
    EXPECT_EQ(cmdSaveAlg_Click(run.form, run.ws, run.sp.platform), SaveResult::Saved);
    EXPECT_EQ(run.form.txtAverage, "");
    EXPECT_EQ(run.form.focus, RankControl::AICc);
    const ShownDialog& d = run.sp.dialogs.shown().back();
    EXPECT_EQ(d.title, "Save algorithm data in...");
    EXPECT_EQ(d.style, 2);
    EXPECT_EQ(run.ws.alg.AlgFileName, path);
    EXPECT_EQ(run.ws.alg.AlgFileTitle, "saved");
    EXPECT_EQ(run.sp.status.panel(1, 1), "Algorithm file: saved");
    // A successful save also strips the folder from the log file's name, in the settings as well
    // as in the file.
    EXPECT_EQ(run.ws.alg.LogFileName, "run1.qvl");

    std::vector<std::string> lines;
    ASSERT_TRUE(readTextLines(path, lines, nullptr));
    // One line for the count, 15 for the parameters and 6 for the settings. Parameter p is
    // therefore on line p when counting from 0.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "            15  Number of parameters");
    // Value and step take the first 30 characters and the fuse code the next 4, aligned right. The
    // reader relies on these places.
    EXPECT_EQ(lines[1].substr(0, 34), " 1.0000000E+00   1.0000000E-01   A");
    EXPECT_EQ(lines[1].substr(34), "  Value, step then link for: " + run.ws.par.ParDesc[1]);
    EXPECT_EQ(lines[2].substr(30, 4), "  AB");
    // A parameter without a code is written as ~~, so the column is not left blank.
    EXPECT_EQ(lines[3].substr(30, 4), "  ~~");
    EXPECT_EQ(lines[16], " 1.0000000E-06  Simplex limit (+ for ABS, - for REL)");
    EXPECT_EQ(lines[20], "      run1.qvl  Name of output file");
    EXPECT_EQ(fileText(path).find('\n'), fileText(path).find("\r\n") + 1);

    ParamSet back = run.ws.par;
    // The codes are emptied first, so those found after reading can only have come from the file.
    back.LinkCode.assign(back.LinkCode.size(), "");
    AlgSettings alg;
    ShellFlags flags;
    EXPECT_EQ(Read_Alg(lines, path, back, alg, flags, run.sp.dialogs, nullptr), AlgRead::Loaded);
    EXPECT_EQ(back.LinkCode[1], "A");
    EXPECT_EQ(back.LinkCode[2], "AB");
    EXPECT_EQ(back.LinkCode[3], "~~");
}

TEST(LoadAlgorithmData, AFailedLoadKeepsTheTableTheParametersAndTheNames) {
    RankRun run;
    run.open();
    // A full copy, not a reference: the load works on ws.par itself.
    const ParamSet before = run.ws.par;
    const std::string name = run.ws.alg.AlgFileName, title = run.ws.alg.AlgFileTitle;

    // A file for a model of three parameters.
    ParamSet three;
    FreeParams free;
    numberedParameters(three, free, 3);
    // A well-formed file whose count, 3, does not match the model's 15. It must be refused before
    // any value is taken over.
    run.write("three.alg", algFileText(three, run.ws.alg));
    run.sp.dialogs.push({answerOpen(run.folder.path("three.alg")),
                         answerMsg(vbOK, "has 3 parameters, but your model specifies 15")});
    cmdLoadAlg_Click(run.form, run.ws, run.sp.platform, run.view);
    EXPECT_EQ(run.form.NModels, 1);
    EXPECT_EQ(run.ws.par.ParValue, before.ParValue);
    EXPECT_EQ(run.ws.alg.AlgFileName, name);
    EXPECT_EQ(run.ws.alg.AlgFileTitle, title);

    // Lines too many: the values and so the names are the file's; no model is added.
    ParamSet other = run.ws.par;
    other.ParValue[1] = 1.5;
    run.write("extra.alg", algFileText(other, run.ws.alg) + "one line too many\r\n");
    // The surplus line is noticed after the values have been read. They stay, so the names must
    // follow them, but the load does not count as good enough to enter a model.
    run.sp.dialogs.push({answerOpen(run.folder.path("extra.alg")), answerMsg(vbOK)});
    cmdLoadAlg_Click(run.form, run.ws, run.sp.platform, run.view);
    EXPECT_EQ(run.form.NModels, 1);
    EXPECT_EQ(run.ws.par.ParValue[1], 1.5);
    EXPECT_EQ(run.ws.alg.AlgFileName, run.folder.path("extra.alg"));
    EXPECT_EQ(run.ws.alg.AlgFileTitle, "extra");

    // A cancelled dialog does nothing.
    run.sp.dialogs.push(cancelFile(DialogKind::OpenFile));
    cmdLoadAlg_Click(run.form, run.ws, run.sp.platform, run.view);
    EXPECT_EQ(run.form.NModels, 1);
}

TEST(LoadAlgorithmData, ALoadedFileBecomesAModelAndItsToleranceIsKeptInRange) {
    struct Case {
        double tolerance, kept;
    } cases[] = {{0, 0}, {-5E-07, -1E-06}, {3E-07, 1E-06}, {-2E-03, -2E-03}};
    for (const Case& c : cases) {
        RankRun run;
        run.open();
        // Marks a simplex as built. It belonged to the old parameter values, so loading new ones
        // has to reset the mark to 0.
        run.ws.shell.SimplexBuilt = -1;
        AlgSettings alg = run.ws.alg;
        // The tolerance is changed in a copy that goes to the file only, so the value checked
        // later must have arrived through the load.
        alg.Tolerance = c.tolerance;
        run.write("fleet_b.alg", algFileText(run.ws.par, alg));
        run.write("fleet_b.cov", "its report");
        run.sp.dialogs.push(answerOpen(run.folder.path("fleet_b.alg")));
        cmdLoadAlg_Click(run.form, run.ws, run.sp.platform, run.view);
        const ShownDialog& d = run.sp.dialogs.shown().back();
        EXPECT_EQ(d.title, "Open algorithm data file");
        EXPECT_EQ(d.style, 2);
        EXPECT_EQ(run.ws.alg.Tolerance, c.kept);
        EXPECT_EQ(run.ws.shell.SimplexBuilt, 0);
        EXPECT_EQ(run.sp.status.panel(1, 1), "Algorithm file: fleet_b");
        // A complete load enters the model by itself, without a click on the AICc button, and
        // finds the report written beside the file.
        ASSERT_EQ(run.form.NModels, 2);
        EXPECT_EQ(run.form.model(1, 2).ModelCovFile, "fleet_b.cov");
        EXPECT_EQ(run.form.focus, RankControl::AICc);
    }
}

}  // namespace
}  // namespace qv::test
