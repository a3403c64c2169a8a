// The profile's points: the profiled parameter held at each value, the other free parameters
// re-minimized there, the -ln[L] of the minimum, interrupts, the mode and the time left.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.h"
#include "evaluate/max_like.h"
#include "evaluate/profile_setup.h"
#include "minimize/marquardt.h"

namespace qv {

namespace {

// The objective at `values`, which it leaves as they are.
double objectiveOf(MaxLikeRun& run, const std::vector<double>& values) {
    std::vector<double> vec;
    return objectiveAt(run.objective.evaluate, values, vec);
}

// The values a point's minimization starts from: the Simplex's first vertex is FreeValue as
// the loop found it, the Marquardt starts from the parameter set's values.
std::vector<double> startingValues(const Workspace& ws) {
    std::vector<double> values = ws.par.ParValue;
    if (ws.eval.MinMethod == "S")
        for (int k = 1; k <= ws.free.NFree; ++k) values[ws.free.FreeIdx[k]] = ws.free.FreeValue[k];
    return values;
}

// The minimum at point i when no other parameter is free: one evaluation, after the point's
// line in the status bar.
double evaluateAlone(MaxLikeRun& run, int i) {
    run.platform.status.setPanel(5, 1, profilePointText(run.ws.eval, i));
    run.platform.events.yield();
    return objectiveOf(run, run.ws.par.ParValue);
}

// Point i gave no number: the profile keeps the points before it, as after an interrupt.
void endAtNonFinitePoint(MaxLikeRun& run, int i) {
    EvaluateState& e = run.ws.eval;
    tellPointNotFinite(
        run.platform.dialogs, "-ln[L]", i,
        i - 1 >= 3 ? "the profile ends with the " + generalNumber(i - 1) + " points before it"
                   : "no confidence distribution can be formed; nothing is shown",
        "ML parameter estimate evaluation");
    e.NProfPoints = static_cast<std::int16_t>(i - 1);
}

// The Simplex's minimum at point i, from a new simplex whose first vertex is FreeValue as
// the loop found it; false when the user quit the profile.
bool minimizeWithSimplex(MaxLikeRun& run, int i) {
    Workspace& ws = run.ws;
    ws.shell.SimplexBuilt = 0;
    if (i == 1) Simplex_SizeArrays(ws);
    ws.eval.CovDone = false;
    ws.eval.OptimisticSE = 0;
    Simplex_Minimize(ws, run.platform, run.view.simplexView(), run.objective.evaluate);
    return ws.eval.ProfPoint <= ws.eval.NProfPoints;
}

enum class MarquardtPoint { Minimized, Quit, Cancelled };

// The Marquardt's minimum at point i, from the previous point's minimum; the derivative
// choice at the first point.
MarquardtPoint minimizeWithMarquardt(MaxLikeRun& run, int i) {
    Workspace& ws = run.ws;
    MarquardtState& m = ws.minimize.marquardt;
    if (i == 1) {
        Marquardt_ChooseDerivatives(m, run.platform.dialogs);
        ws.minimize.simplex.Simplex.redim(1, 1);
        Marquardt_SizeArrays(ws);
        if (m.DerivMode.empty()) return MarquardtPoint::Cancelled;
    }
    ws.eval.CovDone = false;
    ws.eval.OptimisticSE = 0;
    MarquardtContext cx{ws, run.platform, run.objective, run.view.marquardtView()};
    Marquardt_Minimize(cx);
    return ws.eval.ProfPoint <= ws.eval.NProfPoints ? MarquardtPoint::Minimized
                                                    : MarquardtPoint::Quit;
}

// The interrupt menu's question, asked after a single evaluation.
void askAtInterrupt(MaxLikeRun& run, int i) {
    EvaluateState& e = run.ws.eval;
    if (e.MLInterrupt != -1) return;
    e.MLInterrupt = 0;
    if (run.platform.dialogs.msgBox("Interrupt received.  Quit calculations?", vbYesNo + vbQuestion,
                                    "Maximum-likelihood calculations") == vbYes) {
        e.InterruptedPoint = static_cast<std::int16_t>(i);
        e.ProfPoint = static_cast<std::int16_t>(e.NProfPoints + 2);
    }
}

void showTimeLeft(MaxLikeRun& run, int i) {
    EvaluateState& e = run.ws.eval;
    MLRunState& r = e.MLRun;
    const int n = e.NProfPoints;
    const double elapsed = run.platform.clock.monotonicSeconds() - r.StartTime;
    const TimeLeft t = timeLeft(elapsed / i * (n - i));
    r.SecondsLeft = static_cast<std::int32_t>(t.SecondsLeft);
    r.MinutesText = t.MinutesText;
    r.SecondsText = t.SecondsText;
    run.platform.status.setPanel(4, 1, "Minimizations remaining:  " + generalNumber(n - i));
    run.platform.status.setPanel(
        4, 2, "Estimated time remaining (m:s): " + r.MinutesText + ":" + r.SecondsText);
}

}  // namespace

PointLoopEnd MaxLike_PointLoop(MaxLikeRun& run) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    MLRunState& r = e.MLRun;
    const int p = e.ProfPar;
    for (int i = 1; i <= e.NProfPoints; ++i) {
        e.ProfPoint = static_cast<std::int16_t>(i);
        ws.par.ParValue[p] = r.CentreValue - (r.MiddlePoint - i) * r.stats.PointStep;
        e.ProfX[i] = ws.par.ParValue[p];

        double F = 0;
        bool minimized = true;
        if (ws.free.NFree == 0) {
            F = evaluateAlone(run, i);
        } else {
            // No minimizer is started from values that give no number.
            F = objectiveOf(run, startingValues(ws));
            if (std::isfinite(F)) {
                if (e.MinMethod == "S") {
                    minimized = minimizeWithSimplex(run, i);
                } else {
                    const MarquardtPoint m = minimizeWithMarquardt(run, i);
                    if (m == MarquardtPoint::Cancelled) return PointLoopEnd::Abandoned;
                    minimized = m == MarquardtPoint::Minimized;
                }
                // The objective at the minimizer's best values, carrying the prior term once.
                if (minimized) F = objectiveOf(run, ws.par.ParValue);
            }
        }
        if (minimized) {
            if (!pointNegLnL(ws, run.platform.dialogs, F, e.ProfNegLnL[i]))
                return PointLoopEnd::Abandoned;
            if (!std::isfinite(e.ProfNegLnL[i])) {
                endAtNonFinitePoint(run, i);
                break;
            }
            if (ws.free.NFree == 0) askAtInterrupt(run, i);
        }

        if (e.ProfPoint == e.NProfPoints + 2) {
            // The interrupted point and the one before it are dropped.
            e.NProfPoints = static_cast<std::int16_t>(e.InterruptedPoint - 2);
            break;
        }
        noteIfMode(e, r, i);
        showTimeLeft(run, i);
        run.platform.events.yield();
    }

    ws.par.ParValue[p] = r.CentreValue;
    ws.par.StepSize[p] = r.stats.PointStep;
    if (e.NProfPoints < 3) {
        e.NProfPoints = 0;
        return PointLoopEnd::TooFewPoints;
    }
    if (r.stats.PointStep < 0) turnProfileRound(e, r);
    run.platform.beeper.beep();
    return PointLoopEnd::Display;
}

}  // namespace qv
