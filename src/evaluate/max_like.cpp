// The profile's dialogs and set-up, the re-show of the last profile, the display and the
// exit that every way out of a run passes.
#include "evaluate/max_like.h"

#include "common/arrays.h"
#include "common/number_text.h"
#include "evaluate/covariance_snapshot.h"
#include "evaluate/likelihood_constant.h"
#include "evaluate/profile_setup.h"
#include "shell/fuse_groups.h"

namespace qv {

namespace {

const char* const kTitle = "ML parameter estimate evaluation";

using RunEnd = ProfileRunEnd;
using Undo = ProfileUndo;

int ask(Dialogs& dialogs, const std::string& text, int style) {
    return dialogs.msgBox(text, style, kTitle);
}

bool introductionAccepted(Dialogs& dialogs) {
    ask(dialogs, plotChoicesText("a confidence distribution at ML estimates"), vbInformation);
    return ask(dialogs,
               "First choose the parameter to be profiled, then the number of data points. "
               "You may then wisely edit the mid-range of the parameter value and the step size. "
               "For example, if you choose 101 profile points then profile point 1 will be the "
               "parameter value - 50 * the step size, profile point 51 will be the parameter "
               "value, and profile point 101 will be the parameter value + 50 * the step size. "
               "This routine is works best when the value of the parameter corresponds to the "
               "minimum. We suggest you first build a covariance matrix for parameters with "
               "non-zero step sizes and thus let the statistical machinery determine "
               "approximate values for the step sizes. Be warned, however, that this choice "
               "will automatically change the values for step sizes in your algorithm data "
               "file.\r\n\r\nDo you want to continue?",
               vbYesNo + vbQuestion) == vbYes;
}

// The parameter to profile; false when the user cancelled.
bool askParameter(Workspace& ws, Dialogs& dialogs) {
    EvaluateState& e = ws.eval;
    const std::string prompt =
        "Choose the parameter number to be profiled:\r\n0 < parameter # <= " +
        generalNumber(ws.par.NPar);
    for (;;) {
        const std::string reply = dialogs.inputBox(prompt, kTitle, "");
        if (reply.empty()) return false;
        double v = 0;
        if (!parseNumber(reply, v)) continue;
        const auto p = toInt16(v);
        if (p && *p > 0 && *p <= ws.par.NPar) {
            e.ProfPar = *p;
            return true;
        }
        e.ProfPar = 0;
    }
}

// The number of points: odd, 3 to 1001. The box cannot be cancelled.
std::int16_t askPoints(MLRunState& r, Dialogs& dialogs) {
    for (;;) {
        r.PointsAnswer = dialogs.inputBox(
            "Choose the number of x-y data points per plot:\r\n0 <= # points <= 1001", kTitle,
            "25");
        double v = 0;
        if (!parseNumber(r.PointsAnswer, v)) continue;
        const auto n = toInt16(v);
        if (!n || *n < 0 || *n > 1001) continue;
        if (*n == 0) return 25;
        return oddCount(*n);
    }
}

// Grid g's standard errors as steps spanning +-4 SEs over the profile: every free parameter
// the covariance run estimated gets 8 of its SEs over the N - 1 intervals, the others keep
// theirs. False, with nothing changed, when the grid gave no reliable value for one of them.
bool stepsFromGrid(Workspace& ws, int g) {
    const CovarianceSnapshot* cov = ws.eval.CovLast.get();
    if (!cov) return false;
    Build_FuseGroups(ws.par, ws.fuse);
    Build_FreeIndex(ws.par, ws.free, ws.eval);
    const FreeParams& f = ws.free;
    if (!gridGivesSteps(*cov, f, g)) return false;
    const int n = ws.eval.NProfPoints;
    for (int k = 1; k <= f.NFree; ++k) {
        const int p = f.FreeIdx[k];
        if (cov->freePosition(p) != 0 && ws.par.StepSize[p] != 0)
            ws.par.StepSize[p] = cov->standardError(p, g) * 24 / (3.0 * (n - 1));
    }
    return true;
}

// The step-size question while covariance results exist; false when the user quit.
bool askStepBasis(Workspace& ws, Dialogs& dialogs) {
    for (;;) {
        const std::string reply = dialogs.inputBox(
            "Base step sizes on SD's from covariance grid 1, 2, 3, No or Quit?\r\n"
            "Please enter 1, 2, 3, N, or Q",
            kTitle, "N");
        if (reply.empty() || reply == "Q" || reply == "q") return false;
        if (reply == "N" || reply == "n") return true;
        if (reply == "1" || reply == "2" || reply == "3") {
            const int g = reply[0] - '0';
            if (stepsFromGrid(ws, g)) return true;
            ask(dialogs, unreliableGridText(g), vbExclamation);
        }
    }
}

// The statistics, the plots and the table of the profile in the record; nothing when its mode
// point is not among its points.
void display(MaxLikeRun& run) {
    EvaluateState& e = run.ws.eval;
    ProfileStats& stats = e.MLRun.stats;
    if (!modeAmongPoints(e, stats)) return;
    Profile_Stats(e, stats);
    run.view.showDistPlots(stats);
    run.view.showMaxLikeData(stats);
}

// Step 12 onwards: the record sized, the parameter held, the loop, the display.
RunEnd profile(MaxLikeRun& run, Undo& undo) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    MLRunState& r = e.MLRun;
    beginProfile(ws, r, undo);
    r.MiddlePoint = (e.NProfPoints - 1) / 2.0 + 1;
    r.StartTime = run.platform.clock.monotonicSeconds();

    run.platform.status.showBar(4, true);
    Build_FuseGroups(ws.par, ws.fuse);
    Build_FreeIndex(ws.par, ws.free, e);
    if (ws.free.NFree == 0) run.view.setMLInterruptVisible(true);
    run.platform.events.yield();

    const PointLoopEnd end = MaxLike_PointLoop(run);
    if (end == PointLoopEnd::Display) {
        if (modeAmongPoints(e, r.stats)) {
            display(run);
            return RunEnd::Computed;
        }
        // A profile without its mode has nothing to show, now or offered again later.
        tellBestPointDropped(run.platform.dialogs, "Maximum-likelihood calculations");
    }
    run.view.closeMaxLikeData();
    return end == PointLoopEnd::TooFewPoints ? RunEnd::Computed : RunEnd::Abandoned;
}

// Steps 1 to 11, then the profile or the re-show.
RunEnd questionsAndProfile(MaxLikeRun& run, Undo& undo) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    MLRunState& r = e.MLRun;
    Dialogs& dialogs = run.platform.dialogs;

    e.MLProfileOn = true;
    r.EditorShown = 0;
    if (!introductionAccepted(dialogs)) return RunEnd::NothingComputed;

    if (previousPlotsChosen(e, dialogs, kTitle, "ML", "minimizations")) {
        holdProfiledParameter(ws, r, undo);
        display(run);
        return RunEnd::Computed;
    }

    // A model that reports observations has its constant derived at every point instead.
    if (ws.model.call.NObs == 0) Get_Likelihood_Constant(ws, run.platform);
    if (!askParameter(ws, dialogs)) return RunEnd::NothingComputed;
    e.NProfPoints = askPoints(r, dialogs);
    e.MinMethod = ask(dialogs,
                      "Choose 'Yes' to minimize with SIMPLEX\r\nChoose 'No' to minimize with "
                      "MARQUARDT",
                      vbYesNo + vbQuestion) == vbYes
                      ? "S"
                      : "M";
    if (e.CovDone && !askStepBasis(ws, dialogs)) {
        e.NProfPoints = 0;
        return RunEnd::NothingComputed;
    }

    if (!editorLeftAStep(
            ws, run.platform, r, [&] { run.view.showEditor(); }, kTitle))
        return RunEnd::NothingComputed;
    return profile(run, undo);
}

}  // namespace

void Evaluate_MaxLike(MaxLikeRun& run) {
    Workspace& ws = run.ws;
    Platform& platform = run.platform;
    {
        ComputationGuard running(ws);
        ws.eval.MLInterrupt = 0;
        ws.minimize.simplex.MinInterrupt = 0;
        ws.minimize.marquardt.MarquardtInterrupt = 0;
        Undo undo;
        const RunEnd end = questionsAndProfile(run, undo);
        restoreProfileRun(ws, "ML", end, undo, ws.eval.MLRun);
    }
    ws.eval.MLProfileOn = false;
    run.view.setMLInterruptVisible(false);
    run.view.showMenu();
    platform.status.setPanel(5, 1, "");
    // A Marquardt stop pressed after the last point's minimization has nobody left to answer it.
    platform.status.setPanel(5, 2, "");
    platform.status.setPanel(4, 1, "");
    platform.status.setPanel(4, 2, "");
    platform.status.showBar(4, false);
    platform.events.yield();
    remindOfEditedFile(platform.dialogs, ws.eval.MLRun);
}

}  // namespace qv
