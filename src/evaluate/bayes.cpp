// The Bayesian evaluation's dialogs and set-up, the re-show of the last posterior, the
// hand-over to the statistics and windows, and the exit that every way out of a run passes.
#include "evaluate/bayes.h"

#include "common/arrays.h"
#include "common/number_text.h"
#include "evaluate/bivar_grid.h"
#include "evaluate/covariance_snapshot.h"
#include "evaluate/likelihood_constant.h"
#include "evaluate/profile_setup.h"
#include "shell/fuse_groups.h"

namespace qv {

namespace {

const char* const kTitle = "Bayesian parameter estimate evaluation";

// How a run ended: a profile run's ends, or the bivariate grid could not be had and the
// evaluation starts again.
enum class RunEnd { NothingComputed, Computed, Abandoned, Restart };
using Undo = ProfileUndo;

int ask(Dialogs& dialogs, const std::string& text, int style) {
    return dialogs.msgBox(text, style, kTitle);
}

bool introductionAccepted(Dialogs& dialogs) {
    ask(dialogs,
        plotChoicesText("a Bayesian posterior distribution") +
            "\r\n\r\nIf only two variables are evaluated a bivarate pdf plot is also generated",
        vbInformation);
    return ask(dialogs,
               "First choose the parameter to be evaluated, then the number of grid points. "
               "You may then wisely edit the mid-range parameter value and the step size "
               "for that parameter and those (maximum = 6) over which probabilities will be "
               "integrated. "
               "For a one dimensional example, if you choose 101 grid points then grid point 1 "
               "will be "
               "the parameter value - 50 * the step size, grid point 51 will be the point "
               "parameter value, "
               "and grid point 101 will be the parameter value + 50 * the step size. "
               "Parameters with a step size of zero will not be integrated into the BP "
               "distribution. "
               "We suggest you first build a covariance matrix for parameters with non-zero step "
               "sizes "
               "and thus let the statistical machinery determine approximate values for the step "
               "sizes. "
               "Be warned, however, that this choice will automatically change the values for "
               "step sizes "
               "in your algorithm data file.\r\n\r\nDo you want to continue?",
               vbYesNo + vbQuestion) == vbYes;
}

// A count of 1 to 1001 read from `reply`, made odd; nothing when out of range.
std::optional<std::int16_t> countFrom(double value) {
    const std::optional<std::int16_t> n = toInt16(value);
    if (!n || *n < 1 || *n > 1001) return std::nullopt;
    return oddCount(*n);
}

// The grid count's box: its reply's leading number (0 for none); nothing when out of range.
std::optional<std::int16_t> askGridPoints(Dialogs& dialogs) {
    const std::string reply = dialogs.inputBox(
        "Choose the number of data points for grid parameter:\r\n0 <= # points <= 1001", kTitle,
        "25");
    return countFrom(leadingNumber(reply, Blanks::Anywhere));
}

// The refusal of a run that needs more than the limit of model calls.
bool callsAllowed(Dialogs& dialogs, int n, int g, int integrated) {
    if (functionCallsRequired(n, g, integrated) <= kMaxFunctionCalls) return true;
    dialogs.msgBox("Required number of function calls exceeds the maximum allowed of " +
                       generalNumber(static_cast<double>(kMaxFunctionCalls)) +
                       ".\r\nCorrect this by reducing the number of free parameters or the "
                       "grid resolution",
                   vbExclamation, "Too many function calls");
    return false;
}

// Grid g's standard errors as steps: every free parameter the covariance run estimated
// spans +-3.5 SEs over the integration grid, the profiled one +-4 SEs over the profile.
void stepsFromGrid(Workspace& ws, const CovarianceSnapshot& cov, int g) {
    const EvaluateState& e = ws.eval;
    const FreeParams& f = ws.free;
    const int n = e.NProfPoints, G = e.NGridPoints;
    for (int k = 1; k <= f.NFree; ++k) {
        const int p = f.FreeIdx[k];
        if (ws.par.StepSize[p] != 0 && cov.freePosition(p) != 0)
            ws.par.StepSize[p] = cov.standardError(p, g) * 7 / (G - 1.0);
    }
    for (int k = 1; k <= f.NFree; ++k) {
        if (f.FreeIdx[k] != e.ProfPar || cov.freePosition(e.ProfPar) == 0) continue;
        ws.par.StepSize[e.ProfPar] = cov.standardError(e.ProfPar, g) * 24 / (3.0 * n - 3);
    }
}

// The step-size question while covariance results exist; false when the user quit.
bool askStepBasis(Workspace& ws, Dialogs& dialogs) {
    const CovarianceSnapshot* cov = ws.eval.CovLast.get();
    if (!cov) return true;
    for (;;) {
        ws.eval.InputReply = dialogs.inputBox(
            "Base step sizes on SD's from covariance grid 1, 2, 3, No or Quit?", kTitle, "N");
        const std::string& reply = ws.eval.InputReply;
        if (reply == "Q" || reply == "q") return false;
        if (reply != "1" && reply != "2" && reply != "3") return true;
        const int g = reply[0] - '0';
        if (gridGivesSteps(*cov, ws.free, g)) {
            stepsFromGrid(ws, *cov, g);
            return true;
        }
        ask(dialogs, unreliableGridText(g), vbExclamation);
    }
}

// The bivariate plot and grid file of the grid the run left, when it covers this profile.
void bivariateOffer(BayesRun& run) {
    Workspace& ws = run.ws;
    const EvaluateState& e = ws.eval;
    const BivarGrid& grid = e.BayesRun.bivar;
    const int q = ws.free.FreeIdx[1];
    if (!grid.covers(e.ProfPar, q, e.NProfPoints, e.NGridPoints)) return;
    Dialogs& dialogs = run.platform.dialogs;
    if (dialogs.msgBox("Do you want to view a bivariate plot of parameters " +
                           generalNumber(e.ProfPar) + " and " + generalNumber(q) + "?",
                       vbYesNo + vbQuestion, "Bivariate plot") != vbYes)
        return;
    if (grid.RelativeToPeak)
        dialogs.msgBox(
            "The posterior densities of this grid are too large to be held as they stand; the "
            "plot and the grid file give them relative to the peak, whose density is 1.",
            vbInformation, "Bivariate plot");
    run.view.showBivarPlot(grid);
    Save_Grid(grid, run.platform);
}

// Steps 16 to 20: the statistics, the plots and the table of the posterior in the record.
RunEnd handOver(BayesRun& run) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    ProfileStats& stats = e.BayesRun.stats;
    // A posterior without its mode has nothing to show, now or offered again later.
    if (!modeAmongPoints(e, stats)) {
        tellBestPointDropped(run.platform.dialogs, "Bayesian calculations");
        run.view.closePosteriorData();
        return RunEnd::Abandoned;
    }
    Profile_Stats(e, stats);
    run.view.showDistPlots(stats);
    if (ws.free.NFree == 1) bivariateOffer(run);
    run.view.showPosteriorData(stats);
    return RunEnd::Computed;
}

// Steps 13 onwards: the record sized, the parameter held, the checks on what the editor
// left, the integration and the hand-over. Nothing when the set-up must start again at
// step 5.
std::optional<RunEnd> integrate(BayesRun& run, Undo& undo) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    BayesRunState& r = e.BayesRun;
    Dialogs& dialogs = run.platform.dialogs;
    const int p = e.ProfPar;

    beginProfile(ws, r, undo);
    r.MiddlePoint = static_cast<std::int16_t>((e.NProfPoints - 1) / 2 + 1);
    r.GridMiddle = static_cast<std::int16_t>(
        e.NGridPoints == 0 ? 0 : roundHalfEven((e.NGridPoints - 1) / 2.0 + 1));

    Build_FuseGroups(ws.par, ws.fuse);
    Build_FreeIndex(ws.par, ws.free, e);
    const int integrated = ws.free.NFree;
    if (integrated > 6) {
        dialogs.msgBox("Too many free parameters - maximum is 6", vbExclamation,
                       "Problem with setup");
        return RunEnd::Abandoned;
    }
    // The editor may have freed parameters to integrate where none was free before.
    if (integrated >= 1 && e.NGridPoints == 0) {
        const std::optional<std::int16_t> g = askGridPoints(dialogs);
        if (!g) {
            ws.par.StepSize[p] = r.SavedStep;
            ws.free.NFree += 1;
            undo = {};
            return std::nullopt;
        }
        e.NGridPoints = *g;
        r.GridMiddle = static_cast<std::int16_t>(roundHalfEven((*g - 1) / 2.0 + 1));
    }
    if (!callsAllowed(dialogs, e.NProfPoints, e.NGridPoints, integrated)) {
        e.NProfPoints = 0;
        return RunEnd::Abandoned;
    }

    switch (Posterior_Integration(run)) {
        case IntegrationEnd::Restart: return RunEnd::Restart;
        case IntegrationEnd::Abandoned: run.view.closePosteriorData(); return RunEnd::Abandoned;
        case IntegrationEnd::TooFewPoints: run.view.closePosteriorData(); return RunEnd::Computed;
        case IntegrationEnd::Display: break;
    }
    return handOver(run);
}

// Steps 1 to 12, then the integration or the re-show.
RunEnd questionsAndIntegration(BayesRun& run, Undo& undo) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    BayesRunState& r = e.BayesRun;
    Dialogs& dialogs = run.platform.dialogs;

    e.BayesProfileOn = true;
    r.EditorShown = 0;
    if (!introductionAccepted(dialogs)) return RunEnd::NothingComputed;

    if (previousPlotsChosen(e, dialogs, kTitle, "BP", "integrations")) {
        holdProfiledParameter(ws, r, undo);
        return handOver(run);
    }

    for (;;) {
        Build_FuseGroups(ws.par, ws.fuse);
        Build_FreeIndex(ws.par, ws.free, e);
        // A model that reports observations has its constant derived at every evaluation.
        if (ws.model.call.NObs == 0) Get_Likelihood_Constant(ws, run.platform);

        r.ParamAnswer = dialogs.inputBox(
            "Choose the parameter number to be evaluated or Quit: "
            "\r\n0 < parameter # <= " +
                generalNumber(ws.par.NPar),
            kTitle, "");
        if (r.ParamAnswer.empty()) return RunEnd::NothingComputed;
        const std::optional<std::int16_t> par =
            toInt16(leadingNumber(r.ParamAnswer, Blanks::Anywhere));
        if (!par || *par < 1 || *par > ws.par.NPar) {
            e.ProfPar = 0;
            continue;
        }
        e.ProfPar = *par;

        double points = 0;
        do {
            r.PointsAnswer = dialogs.inputBox(
                "Choose the number of data points for profile parameter:\r\n"
                "0 <= # points <= 1001",
                kTitle, "25");
        } while (!parseNumber(r.PointsAnswer, points));
        const std::optional<std::int16_t> n = countFrom(points);
        if (!n) continue;
        e.NProfPoints = *n;

        const int nFree = ws.free.NFree;
        if (nFree == 1) {
            e.NGridPoints = 0;
        } else if (nFree >= 2) {
            const std::optional<std::int16_t> g = askGridPoints(dialogs);
            if (!g) continue;
            e.NGridPoints = *g;
        }
        if (!callsAllowed(dialogs, e.NProfPoints, e.NGridPoints, nFree == 0 ? 0 : nFree - 1)) {
            e.NProfPoints = 0;
            return RunEnd::NothingComputed;
        }

        if (e.CovDone && !askStepBasis(ws, dialogs)) {
            e.NProfPoints = 0;
            return RunEnd::NothingComputed;
        }

        if (!editorLeftAStep(
                ws, run.platform, r, [&] { run.view.showEditor(); }, "Problem with setup"))
            return RunEnd::NothingComputed;
        if (const std::optional<RunEnd> end = integrate(run, undo)) return *end;
    }
}

// X1 and X2: what every way out of a run leaves in the record and the parameter set.
void restore(Workspace& ws, RunEnd end, const Undo& undo) {
    EvaluateState& e = ws.eval;
    redim(e.GridPar, 1);
    e.BayesProfileOn = false;
    const ProfileRunEnd recorded = end == RunEnd::NothingComputed ? ProfileRunEnd::NothingComputed
                                   : end == RunEnd::Computed      ? ProfileRunEnd::Computed
                                                                  : ProfileRunEnd::Abandoned;
    restoreProfileRun(ws, "BP", recorded, undo, e.BayesRun);
}

}  // namespace

void Evaluate_Bayesian(BayesRun& run) {
    Workspace& ws = run.ws;
    Platform& platform = run.platform;
    {
        ComputationGuard running(ws);
        ws.eval.BayesInterrupt = 0;
        RunEnd end;
        do {
            Undo undo;
            end = questionsAndIntegration(run, undo);
            restore(ws, end, undo);
        } while (end == RunEnd::Restart);
    }
    run.view.showMenu();
    platform.status.showBar(2, false);
    platform.status.showBar(3, false);
    platform.status.showBar(4, false);
    run.view.setBayesianInterruptVisible(false);
    run.view.setOtherMenusVisible(true);
    platform.status.setPanel(5, 1, "");
    for (int k = 1; k <= 6; ++k) platform.status.setPanel(3, k, "");
    platform.events.yield();
    remindOfEditedFile(platform.dialogs, ws.eval.BayesRun);
}

}  // namespace qv
