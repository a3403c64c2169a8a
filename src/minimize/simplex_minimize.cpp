// The Simplex driver: starting or resuming a simplex, the iterations with their displays and
// log records, the call limit, the stop tests and interrupts, and what a run leaves behind.
#include <cmath>

#include "common/number_text.h"
#include "minimize/simplex.h"
#include "minimize/simplex_report.h"
#include "shell/fuse_groups.h"

namespace qv {

namespace {

void setStatus(SimplexRun& run, int panel, const std::string& text) {
    run.platform.status.setPanel(5, panel, text);
}

void clearStatus(SimplexRun& run) {
    for (int p = 1; p <= 4; ++p) setStatus(run, p, "");
}

// The user chose to stop: the run ends after this iteration, its state shown once more.
void stopSoon(SimplexRun& run) {
    SimplexState& s = run.ws.minimize.simplex;
    // Only flags are set here. The end of the current pass in Simplex_Minimize draws the progress
    // and stores the best vertex.
    s.SimplexStop = 1;
    s.ShowProgressNow = -1;
    setStatus(run, 1, "One moment please...");
    for (int p = 2; p <= 4; ++p) setStatus(run, p, "");
}

// The work vectors come sized from the model's initialization; a simplex matrix too small for
// the parameter set cannot be resumed and is built anew.
void ensureSized(Workspace& ws) {
    SimplexState& s = ws.minimize.simplex;
    const long n = ws.par.NPar;
    // Indices run to n + 1 because a simplex over n free parameters has n + 1 vertices.
    if (static_cast<long>(s.VertexF.size()) < n + 2) redimPreserve(s.VertexF, n + 1);
    for (auto* v : {&s.ModelPar, &s.TrialPoint, &s.ExtPoint})
        if (static_cast<long>(v->size()) < n + 1) redimPreserve(*v, n);
    if (s.Simplex.upper1() < n || s.Simplex.upper2() < n + 2) {
        s.Simplex.redim(n, n + 2);
        // Sends Simplex_Minimize into its building branch, so this function has to run before that
        // flag is tested.
        ws.shell.SimplexBuilt = 0;
    }
}

void Simplex_ShowInitial(SimplexRun& run) {
    Workspace& ws = run.ws;
    setStatus(run, 1, "");
    run.platform.events.yield();
    if (ws.alg.FileFreq != 0) ws.log.write(Simplex_InitialLogText(ws.minimize.simplex, ws.free));
    if (ws.alg.TermFreq != 0)
        run.view.setInitialText(Simplex_InitialPaneText(ws.minimize.simplex, ws.par, ws.free));
}

SimplexProgress progress(const Workspace& ws, double Fmin, double Fmax, int frequency) {
    // The last member is true only when the frequency is 1, that is when each iteration is
    // reported.
    return SimplexProgress{ws.minimize.NF, Fmin, Fmax, ws.alg.Tolerance, frequency == 1};
}

void Simplex_ShowProgress(SimplexRun& run, double Fmin, double Fmax) {
    Workspace& ws = run.ws;
    run.view.setProgressText(Simplex_ProgressPaneText(
        ws.minimize.simplex, progress(ws, Fmin, Fmax, ws.alg.TermFreq), ws.par, ws.free));
    if (ws.eval.MLProfileOn) {
        setStatus(run, 1, Simplex_ProfileStatusText(ws.eval, ws.par));
        run.platform.events.yield();
    }
}

void Simplex_LogProgress(SimplexRun& run, double Fmin, double Fmax) {
    Workspace& ws = run.ws;
    ws.log.write(Simplex_ProgressLogText(ws.minimize.simplex,
                                         progress(ws, Fmin, Fmax, ws.alg.FileFreq), ws.free));
}

// Shows the progress when the counter has come round to the frequency (iterations 1,
// 1 + frequency, ...); a frequency of 0 never shows.
template <class Show>
void countAndShow(std::int32_t& counter, int frequency, Show show) {
    // The counter starts at the frequency, so the first iteration shows. With frequency 3 it
    // shows, resets to 1, counts to 2 and 3, and shows again at iteration 4. With frequency 0 the
    // counter starts at 0 and neither branch runs.
    if (counter == frequency && frequency != 0) {
        counter = 1;
        show();
    } else if (counter > 0) {
        ++counter;
    }
}

// Turns the user's answers into SimplexStop and ShowProgressNow, which the main loop reads right
// after this call. A plain minimization gets one question; a likelihood profile gets a second one,
// which separates giving up the point from giving up the whole procedure.
void askAtInterrupt(SimplexRun& run) {
    Workspace& ws = run.ws;
    SimplexState& s = ws.minimize.simplex;
    Dialogs& dialogs = run.platform.dialogs;
    // Cleared before the dialog opens, so one interrupt is asked about once.
    s.MinInterrupt = 0;
    run.view.enableStop();
    setStatus(run, 1, "");
    if (!ws.eval.MLProfileOn) {
        if (dialogs.msgBox("Interrupt received. Do you want to quit minimizing?",
                           vbYesNo + vbQuestion, "Simplex interrupt") == vbYes) {
            stopSoon(run);
        } else {
            s.ShowProgressNow = 0;
        }
        return;
    }
    if (dialogs.msgBox("Interrupt received. Do you want to quit the ML procedure?",
                       vbYesNo + vbQuestion, "Simplex interrupt") == vbYes) {
        s.SimplexStop = 1;
        s.ShowProgressNow = -1;
        // Saved first, because the next statement overwrites ProfPoint with an index beyond
        // NProfPoints: 20 points give 22.
        ws.eval.InterruptedPoint = ws.eval.ProfPoint;
        ws.eval.ProfPoint = static_cast<std::int16_t>(ws.eval.NProfPoints + 2);
    } else if (dialogs.msgBox("Do you want to continue starting with the NEXT point?",
                              vbYesNo + vbQuestion + vbDefaultButton2,
                              "Simplex interrupt") == vbYes) {
        // Ends this run only. ProfPoint keeps its value, unlike in the branch that quits the
        // procedure.
        s.SimplexStop = 1;
        s.ShowProgressNow = 0;
    } else {
        s.ShowProgressNow = -1;
    }
}

}  // namespace

// Writes only the places listed in FreeIdx; the other elements of ParValue keep their values.
// LowVertex must come from a ranking of the present simplex.
void Simplex_StoreBestVertex(Workspace& ws) {
    const SimplexState& s = ws.minimize.simplex;
    for (int i = 1; i <= ws.free.NFree; ++i)
        ws.par.ParValue[ws.free.FreeIdx[i]] = s.Simplex(i, s.LowVertex);
}

void Simplex_SizeArrays(Workspace& ws) {
    // The derivative and covariance work arrays are not needed by a simplex.
    MarquardtState& m = ws.minimize.marquardt;
    m.matrix.InverseWork.redim(1, 1);
    m.matrix.FreeHess.redim(1, 1);
    m.HessFValues.redim(1, 1, 1);
    ws.model.call.ModelHess.redim(1, 1);
    ws.eval.CovResults.redim(1, 1, 1);
    redim(m.FreeGrad, 1);
    redim(ws.model.call.ModelGrad, 1);
    // Sized by NPar, so any choice of free parameters fits. With three parameters, all free, the
    // vertices take columns 1 to 4 and the centroid column 5, which is NPar + 2.
    ws.minimize.simplex.Simplex.redim(ws.par.NPar, ws.par.NPar + 2);
}

bool Simplex_Prepare(Workspace& ws) {
    Build_FuseGroups(ws.par, ws.fuse);
    Build_FreeIndex(ws.par, ws.free, ws.eval);
    // Returns before anything is resized or CovDone is cleared, so a refused run leaves the
    // covariance results marked as they were.
    if (ws.free.NFree == 0) return false;
    if (ws.shell.SimplexBuilt == 0) Simplex_SizeArrays(ws);
    ws.eval.CovDone = false;
    return true;
}

// Each pass makes a move, ranks the vertices, reports, then checks the call limit, convergence and
// interrupts in that order. The checks communicate through SimplexStop, and the pass ends by
// storing the best vertex when it is 1.
SimplexOutcome Simplex_Minimize(Workspace& ws, Platform& platform, SimplexView& view,
                                const ObjectiveFn& objective) {
    ComputationGuard running(ws);
    SimplexRun run{ws, platform, view, objective};
    SimplexState& s = ws.minimize.simplex;
    const AlgSettings& alg = ws.alg;
    const int nFree = ws.free.NFree;
    // Must precede the SimplexBuilt test below, since it clears that flag when the kept matrix is
    // too small.
    ensureSized(ws);

    view.showEmpty();
    s.CentroidCol = static_cast<std::int16_t>(nFree + 2);
    // Reset before the build, so evaluations made for the initial simplex count towards MaxCalls.
    ws.minimize.NF = 0;
    if (ws.shell.SimplexBuilt == 0) {
        view.enableStop();
        view.setStopCaption("&Interrupt this minimization");
        // Column 1 holds the starting point from which the remaining vertices are built.
        for (int i = 1; i <= nFree; ++i) s.Simplex(i, 1) = ws.free.FreeValue[i];
        setStatus(run, 1, "Building initial simplex...");
        setStatus(run, 2, "");
        platform.events.yield();
        ws.shell.SimplexBuilt = 1;
        Simplex_BuildInitial(run);
        s.ShowProgressNow = 0;
    }
    Simplex_ShowInitial(run);
    s.DisplayCounter = alg.TermFreq;
    s.FileCounter = alg.FileFreq;
    s.NIterations = 0;
    s.NRestarts = 0;

    SimplexOutcome outcome = SimplexOutcome::Stopped;
    // Looks up the low and high vertices when called, not when defined, so it shows the ranking in
    // force at that moment.
    auto showProgress = [&] {
        Simplex_ShowProgress(run, s.VertexF[s.LowVertex], s.VertexF[s.HighVertex]);
    };
    for (;;) {
        Simplex_Move(run);
        // The next move relies on this ranking and its centroid, so it has to follow each move.
        Simplex_RankVertices(s, nFree);
        s.NIterations += 1;
        countAndShow(s.DisplayCounter, alg.TermFreq, showProgress);
        countAndShow(s.FileCounter, alg.FileFreq, [&] {
            Simplex_LogProgress(run, s.VertexF[s.LowVertex], s.VertexF[s.HighVertex]);
        });
        // Starts each pass at 0, so a stop comes only from the checks that follow.
        s.SimplexStop = 0;

        if (ws.minimize.NF > alg.MaxCalls) {
            if (platform.dialogs.msgBox(
                    "Maximum number of function calls reached, do you want to continue?",
                    vbYesNo + vbQuestion, "Simplex minimization") == vbYes) {
                // Continuing grants another full MaxCalls calls, as counting begins again.
                ws.minimize.NF = 0;
            } else {
                stopSoon(run);
            }
        }

        // Skipped once the user has stopped at the call limit, which leaves the outcome as
        // Stopped.
        if (s.SimplexStop == 0) {
            const double fMin = s.VertexF[s.LowVertex];
            // Spread between the worst and best vertices. With best 200 and worst 200.1 it is 0.1:
            // a tolerance of -0.001 accepts it (0.1 / 200 = 0.0005), while an absolute 0.01 does
            // not.
            s.TrialF = std::fabs(s.VertexF[s.HighVertex] - fMin);
            bool converged = false;
            if (alg.Tolerance >= 0) {
                // The comparison is strict, so a tolerance of 0 is never met, even by a spread of
                // 0.
                converged = s.TrialF < alg.Tolerance;
            } else if (fMin == 0) {
                platform.dialogs.msgBox(
                    "A function value of zero has caused a division by zero error.\r\n"
                    "Reset the tolerance to ABSolute or otherwise correct model",
                    vbInformation + vbCritical, "Simplex error");
                // This return bypasses the common ending, so the panels are cleared here and the
                // best vertex is not stored.
                clearStatus(run);
                return SimplexOutcome::ZeroValueError;
            } else {
                converged = s.TrialF / std::fabs(fMin) < std::fabs(alg.Tolerance);
            }
            // The axial search runs only after the spread test passes. If it finds a better point,
            // SimplexStop stays 0 and the loop goes on with the restarted simplex.
            if (converged && Simplex_VerifyConvergence(run, s.SimplexStop))
                outcome = SimplexOutcome::Minimum;
        }

        // Pending events run here, so an interrupt they raise is handled in the same pass.
        platform.events.yield();
        if (s.MinInterrupt == -1) askAtInterrupt(run);
        if (s.ShowProgressNow == -1) {
            // A counter of 1 means countAndShow has just drawn this iteration, so it is not drawn
            // twice.
            if (s.DisplayCounter > 1 && alg.TermFreq != 0) showProgress();
            s.ShowProgressNow = 0;
        }
        if (s.SimplexStop == 1) {
            Simplex_StoreBestVertex(ws);
            break;
        }
    }
    clearStatus(run);
    return outcome;
}

}  // namespace qv
