/*
 * Each handler takes the window's RankForm, changes it and reaches the user through Platform, so
 * the caller only has to redraw from the form afterwards. Models enter slot 1 in the order they
 * were added; cmdRank_Click ranks them, and slot 2 then feeds the averaging and the ranking file,
 * so both need a ranking first. cmdAICc_Click is the one way into the table, used by the window's
 * load, the load button and the score button alike. Handlers that alter the table end with
 * needRankingAgain, because scores, differences and weights hold for one set of models and one
 * C-hat.
 */
#include "rank/rank_window.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/number_text.h"
#include "evaluate/likelihood_constant.h"
#include "minimize/objective.h"
#include "model/summary.h"
#include "rank/averaging.h"
#include "rank/cov_reader.h"
#include "rank/ranking_file.h"
#include "shell/alg_file.h"
#include "shell/fuse_groups.h"

namespace qv {

namespace {

const char* const kCantAverage = "Can't average models";

// Tests the name, not the disk: CheckCovFileName puts one of these two markers in place of a name
// it could not open. A file deleted after that check still counts as present here and is noticed
// when cmdAverage_Click reads it.
bool coversMissing(const RankedModel& m) {
    return m.ModelCovFile == kNoCovFileFound || m.ModelCovFile == kNoSuchFile;
}

// A model the table cannot take: told, and the wait message cleared.
void refuseModel(Platform& platform, const std::string& text) {
    platform.dialogs.msgBox(text, vbOKOnly + vbExclamation, "Model not added");
    platform.status.setPanel(5, 1, "");
}

}  // namespace

std::string cHatText(const RankForm& form) {
    return "C-hat: " + formatPattern(form.CHat, "0.000");
}

// The folder is joined to the name as it stands, so it must bring its own trailing separator:
// "m1.cov" with folder "C:\fits\" is looked up as "C:\fits\m1.cov". A name that has a folder is
// used unchanged. CovFileName is altered only on failure, and then only for i = 1 or 2.
std::string CheckCovFileName(std::string& CovFileName, int i, const std::string& folder) {
    const std::string path =
        folderOf(CovFileName).empty() && !CovFileName.empty() ? folder + CovFileName : CovFileName;
    // With an error code the test answers false for a path it cannot examine; the overload without
    // one would throw.
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) {
        // Existing is not enough, since the file may be unreadable; the trial opening settles
        // that, and the stream closes itself on return.
        std::ifstream in(path);
        if (in.is_open()) return path;
    }
    if (i == 1) CovFileName = kNoCovFileFound;
    if (i == 2) CovFileName = kNoSuchFile;
    return {};
}

void Form_Load(RankForm& form, Workspace& ws, Platform& platform, RankView& view) {
    ws.rank.RankFormOpen = true;
    // The reset comes before cmdAICc_Click, which finds NModels at 0 and therefore asks for the
    // likelihood constant anew. If no algorithm file is open that call returns at once and the
    // table starts empty.
    form = RankForm{};
    needRankingAgain(form);
    cmdAICc_Click(form, ws, platform, view);
    form.focus = RankControl::LoadAlg;
}

bool Form_Unload(RankForm& form, Workspace& ws, Platform& platform) {
    // Ranked goes false when a model is added, so the question comes only for a table whose
    // ranking still stands. The save itself runs inside the condition below, and only after a Yes.
    if (form.Ranked) {
        const int answer = platform.dialogs.msgBox("Do you want to save ranking results?",
                                                   vbYesNo + vbQuestion + vbDefaultButton2,
                                                   "What about ranking results!");
        // A cancelled save dialog ends the save quietly and the window closes; only a save
        // that failed leaves the user the choice to stay and save elsewhere.
        if (answer == vbYes && Save_Ranks(form, platform) == SaveResult::Failed &&
            platform.dialogs.msgBox("The ranking results have not been saved.\r\n\r\n"
                                    "Close the ranking window anyway? The table will be lost.",
                                    vbYesNo + vbQuestion + vbDefaultButton2,
                                    "What about ranking results!") != vbYes)
            return false;
    }
    ws.rank.RankFormOpen = false;
    return true;
}

// Every refusal returns before NModels is raised, so a model that is turned down leaves the rows
// as they were. form.RankF is set earlier and does keep the refused model's objective.
void cmdAICc_Click(RankForm& form, Workspace& ws, Platform& platform, RankView& view) {
    const std::string& algPath = ws.alg.AlgFileName;
    const std::string algFolder = folderOf(algPath);
    const std::string algFile = bareName(algPath);
    // With no algorithm file open, or a name without a folder, nothing is entered and no message
    // appears.
    if (algFolder.empty() || algFile.empty()) return;
    // The 99 in the message is plain text and has to be changed together with kMaxModels.
    if (form.NModels == kMaxModels) {
        platform.dialogs.msgBox("Sorry, no more than 99 models can be ranked", vbOKOnly,
                                "Model limit reached");
        return;
    }
    // The first model asks for the likelihood constant before its objective (and the prior
    // term in it) is formed, so both are taken with the constant the user gives now.
    if (form.NModels == 0) {
        view.setFormVisible(false);
        Get_Likelihood_Constant(ws, platform);
        view.setFormVisible(true);
    }
    platform.status.setPanel(5, 1, "One moment please while one function is executed...");
    // Both calls work from ws.par as it is now, which cmdLoadAlg_Click may have replaced a moment
    // ago, so they come before the evaluation.
    Build_FuseGroups(ws.par, ws.fuse);
    Build_FreeIndex(ws.par, ws.free, ws.eval);
    form.RankF = Evaluate_Objective(ws, platform, ws.par.ParValue, 1);

    const int K = Free_Parameter_Count(ws.par.StepSize, ws.par.NPar);
    const std::int32_t n = ws.model.call.NSample;
    const double negLnL = objectiveToNegLnL(form.RankF, ws.eval.InvLikeConst);
    // AICc divides by n - K - 1, so it needs n above K + 1. With K = 5, n = 6 makes the divisor 0
    // and the model is refused, while n = 7 is the smallest sample accepted.
    const std::optional<double> aicc = modelScore(negLnL, K, n, 1);
    if (!aicc) {
        refuseModel(platform, "This model has no AICc: its sample size n = " + generalNumber(n) +
                                  " is not above K + 1, with K = " + generalNumber(K) +
                                  " estimated parameters.");
        return;
    }
    // An infinite or NaN score has no place in an ascending order: NaN compares false with every
    // number, which would upset the sort and the weights of the other models.
    if (!std::isfinite(*aicc)) {
        refuseModel(platform,
                    "This model has no finite AICc: -ln[L] = " + generalNumber(negLnL) + ".");
        return;
    }

    ++form.NModels;
    resizeTable(form, form.NModels);
    // The reference is taken after resizeTable, since a resize may move the rows. Assigning an
    // empty RankedModel clears whatever the row held before.
    RankedModel& m = form.model(1, form.NModels);
    m = RankedModel{};
    m.ModelNo = form.NModels;
    m.ModelAlgFile = algFile;
    m.ModelAlgFolder = algFolder;
    m.ModelCovFile = covFileNameFor(algFile);
    // ModelCovFile goes in by reference: if the expected file is not found, the name turns into
    // kNoCovFileFound and ModelCovPath stays empty. The model is entered all the same, but cannot
    // be averaged until a file is chosen.
    m.ModelCovPath = CheckCovFileName(m.ModelCovFile, 1, m.ModelAlgFolder);
    const std::string& priors = ws.priors.PriorsFileName;
    m.ModelPriorFile = priors.empty() ? std::string(kNoPriors) : bareName(priors);
    m.ModelK = static_cast<std::int16_t>(K);
    m.ModelN = n;
    m.NegLnL = negLnL;
    m.ScoreAICc = *aicc;
    // A difference is measured from the best model and a weight is a share of the whole set, so
    // one new model makes the old values of all rows obsolete.
    for (int j = 1; j <= form.NModels; ++j) {
        form.model(1, j).DeltaAICc.reset();
        form.model(1, j).WeightAIC.reset();
    }
    form.Ranked = false;
    // With a C-hat above 1 the new row needs a QAICc as well; the user confirms or changes C-hat
    // and the whole table is rescored with that value.
    if (form.CHat > 1) cmdQAICc_Click(form, platform);
    needRankingAgain(form);
    platform.status.setPanel(5, 1, "");
    form.focus = RankControl::LoadAlg;
}

void cmdQAICc_Click(RankForm& form, Platform& platform) {
    std::optional<double> cHat;
    // The question returns until readCHat accepts the answer, so form.CHat is never overwritten by
    // a rejected entry. The current value is offered as the default.
    while (!cHat) {
        cHat = readCHat(platform.dialogs.inputBox(
            "Input a value for C-hat (1 or greater) to correct for unexplained overdispersion:",
            "Overdispersion correction", generalNumber(form.CHat)));
    }
    form.CHat = *cHat;
    rescoreTable(form);
    needRankingAgain(form);
    platform.status.setPanel(5, 1, "");
    form.focus = RankControl::LoadAlg;
}

void cmdRank_Click(RankForm& form) {
    // The ranking runs first because the covariance check below reads slot 2.
    rankModels(form);
    form.cmdSaveRankEnabled = true;
    form.focus = RankControl::AICc;
    bool everyCovFile = true;
    for (int j = 1; j <= form.NModels && everyCovFile; ++j)
        everyCovFile = !coversMissing(form.model(2, j));
    // An average needs at least two models; with one it would merely repeat that model's
    // estimates.
    form.cmdAverageEnabled = everyCovFile && form.NModels > 1;
    clearAveraging(form);
}

// All reports are read before form is given any averaging result, so a bad file at the third model
// does not leave a partial average of the first two.
void cmdAverage_Click(RankForm& form, const Workspace& ws, Platform& platform) {
    for (int i = 1; i <= form.NModels; ++i) {
        if (coversMissing(form.model(2, i))) {
            platform.dialogs.msgBox(
                "Sorry, the covariance file is missing for at least one ranked model", vbOKOnly,
                kCantAverage);
            form.cmdAverageEnabled = false;
            return;
        }
    }
    const int NPar = ws.par.NPar;
    const bool q = qaiccMode(form);
    std::vector<CovReadBack> reports;
    std::vector<double> weights;
    for (int i = 1; i <= form.NModels; ++i) {
        const RankedModel& m = form.model(2, i);
        CovReadBack report = readCovReport(m.ModelCovPath, NPar, form.model(1, i).ModelK);
        if (!report.ok) {
            platform.dialogs.msgBox("The covariance file\r\n" + m.ModelCovPath +
                                        "\r\ncannot be averaged: " + report.problem + ".",
                                    vbOKOnly + vbExclamation, kCantAverage);
            return;
        }
        // The two vectors grow together, so an entry in one belongs to the same model as that
        // position in the other. A model without a weight enters as 0 instead of being skipped,
        // which keeps the positions matched.
        reports.push_back(std::move(report));
        weights.push_back(weight(m, q).value_or(0.0));
    }
    form.txtAverage = averagingText(averageModels(reports, weights, form.CHat, NPar), NPar);
    form.focus = RankControl::AICc;
    // rankingFileText tests for exactly -1 before it appends the averaging text to the saved file.
    form.AveragingDone = -1;
    form.lblAverageEnabled = true;
}

void grdRank_DblClick(RankForm& form, Platform& platform, int r, int c) {
    // Row 0 is the header. An empty table still shows one blank row, but with NModels at 0 row 1
    // fails this test and cannot be deleted or edited.
    const bool modelRow = r >= 1 && r <= form.NModels;
    if (modelRow && c == 0) {
        deleteModel(form, r);
    } else if (modelRow && c == 7) {
        std::string name = platform.dialogs.inputBox(
            "Please input the desired covariance file name", "Choose an associated covariance file",
            form.model(shownSlot(form), r).ModelCovFile, 8000, 1500);
        // On failure name itself becomes the kNoSuchFile marker, which the loop stores as it is.
        // On success the cell gets the bare name and the path is kept whole: "C:\fits\m2.cov"
        // shows as "m2.cov".
        const std::string path = CheckCovFileName(name, 2, form.model(1, r).ModelAlgFolder);
        for (int s = 1; s <= 2; ++s) {
            form.model(s, r).ModelCovFile = path.empty() ? name : bareName(name);
            form.model(s, r).ModelCovPath = path;
        }
    } else if (modelRow && c == 9) {
        const std::string note =
            platform.dialogs.inputBox("Enter your annotations concerning the selected model",
                                      "Model notes", "Add your notation here", 8000, 1500);
        form.model(1, r).ModelNotes = note;
        form.model(2, r).ModelNotes = note;
    }
    form.focus = RankControl::AICc;
    needRankingAgain(form);
}

void cmdLoadAlg_Click(RankForm& form, Workspace& ws, Platform& platform, RankView& view) {
    // Comes before the dialog, so the averaging output is dropped even when the user then cancels.
    clearAveraging(form);
    FileDialogRequest request;
    request.title = "Open algorithm data file";
    request.filter = "All files (*.*)|*.*|Algorithm files (*.alg)|*.alg";
    request.filterIndex = 2;
    request.fileName = ws.alg.AlgFileName;
    const std::optional<std::string> chosen = platform.dialogs.openFile(request);
    if (!chosen) return;
    std::vector<std::string> lines;
    if (!readAlgFileLines(*chosen, ws.par.NPar, lines)) return;
    const AlgRead read =
        Read_Alg(lines, *chosen, ws.par, ws.alg, ws.shell, platform.dialogs, nullptr);
    if (read != AlgRead::Loaded && read != AlgRead::TooManyLines) return;
    // The values are the chosen file's (even with lines too many), so its names are too.
    keepLoadedFile(ws.alg, *chosen);
    ws.shell.SimplexBuilt = 0;
    platform.status.setPanel(1, 1, "Algorithm file: " + ws.alg.AlgFileTitle);
    // With too many lines the values and names are already taken over, but no model is entered for
    // them.
    if (read == AlgRead::TooManyLines) return;
    platform.events.yield();
    cmdAICc_Click(form, ws, platform, view);
    form.focus = RankControl::AICc;
}

void cmdEditAlg_Click(RankForm& form, Workspace& ws) {
    clearAveraging(form);
    for (int k = 4; k <= 9; ++k) ws.shell.EditLock[static_cast<std::size_t>(k)] = 1;
}

void cmdBayesian_Click(RankForm& form, Workspace& ws) {
    clearAveraging(form);
    ws.priors.RankHiddenByPriors = true;
}

SaveResult cmdSaveAlg_Click(RankForm& form, Workspace& ws, Platform& platform) {
    clearAveraging(form);
    const SaveResult result = Save_Alg(ws, platform, kRankWindowSave);
    form.focus = RankControl::AICc;
    return result;
}

SaveResult Save_Ranks(RankForm& form, Platform& platform) {
    FileDialogRequest request;
    request.title = "Save model ranking results in...";
    request.filter = "All files (*.*)|*.*|Multi-model statistics files (*.mms)|*.mms";
    request.filterIndex = 2;
    request.fileName = defaultFileName(platform.clock, ".mms");
    request.overwritePrompt = true;
    const std::optional<std::string> chosen = platform.dialogs.saveFile(request);
    // Cancelled is kept apart from Failed because Form_Unload asks its second question on Failed
    // alone.
    if (!chosen) return SaveResult::Cancelled;
    std::string error;
    if (!writeFileAtomically(*chosen, rankingFileText(form), &error)) {
        platform.dialogs.msgBox(
            "The ranking results could not be saved in\r\n" + *chosen + "\r\n\r\n" + error,
            vbOKOnly + vbExclamation, "Ranking results not saved");
        return SaveResult::Failed;
    }
    form.focus = RankControl::AICc;
    return SaveResult::Saved;
}

}  // namespace qv
