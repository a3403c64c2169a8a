/*
 * Minimizes the objective function over the free parameters by the Marquardt method, with
 * numerical or analytical derivatives. Marquardt_Command asks for the kind of derivatives, sizes
 * the arrays, builds the index of free parameters and calls Marquardt_Minimize, which can also be
 * called directly once that index exists. The work is done by MarquardtRun, a state machine: each
 * step does its part and returns the next one. An iteration takes derivatives at the current
 * point, then solves damped systems with growing lambda until a trial is no worse, and an axial
 * search has to confirm convergence before a minimum is accepted. Arrays count from 1.
 */
#include "minimize/marquardt.h"

#include <cmath>

#include "common/number_text.h"
#include "minimize/marquardt_derivatives.h"
#include "minimize/marquardt_display.h"
#include "minimize/marquardt_report.h"
#include "minimize/marquardt_search.h"
#include "minimize/matrix.h"
#include "model/model.h"
#include "shell/fuse_groups.h"

namespace qv {

namespace {

constexpr int kStatus = 5;
constexpr int kMaxTrials = 25;         // failed trial points of one iteration before a search
constexpr int kVerificationLimit = 5;  // rejected verifications before giving up
constexpr double kIncrement = 0.001;   // relative offset of the numerical derivatives
constexpr double kLambdaStart = 0.001;
// A run that fails from the start has lambda 1E-3, which after 24 failures is 1E21 and over the
// limit, so it ends before kMaxTrials is reached. Starting an iteration at 1E-6, 25 failures give
// 1E19, and the axial search gets its turn.
constexpr double kLambdaLimit = 1E20;

const char* const kCalculatingDerivatives = "Calculating derivatives, one moment please...";
const char* const kVerifying = "Verifying convergence by performing an axial search";

// One run of the minimizer, as a machine whose states are the numbered steps of the method.
class MarquardtRun {
public:
    explicit MarquardtRun(MarquardtContext& outer)
        : display_(outer),
          cx_(display_.context()),
          ws_(outer.ws),
          m_(outer.ws.minimize.marquardt),
          status_(cx_.platform.status) {}

    // True when the run ended by reporting its minimum (never inside a profile).
    bool run() {
        // Each call of perform() returns the step to do next. Stop is the one step that returns
        // Done, so however a run ends, the panels are cleared first.
        Step step = Step::Start;
        while (step != Step::Done) step = perform(step);
        display_.flush();
        return reported_;
    }

private:
    enum class Step {
        Start,             // 1: show the window, evaluate the starting point
        PassHead,          // 2: status of the trial, interrupt check
        FirstDerivatives,  // 3: derivatives at the starting point
        Trial,             // 4: evaluate a trial point; accept, converge or go on
        DampedStep,        // 5: solve the damped system for the next trial point
        NextTrial,         // 6: count the trial; after the last one, search axially
        FinalEvaluation,   // 7: the verified minimum
        Frustration,       // 8: no way forward
        Stop,              // 9
        Done,
    };

    Step perform(Step step) {
        switch (step) {
            case Step::Start: return start();
            case Step::PassHead: return passHead();
            case Step::FirstDerivatives: return firstDerivatives();
            case Step::Trial: return trial();
            case Step::DampedStep: return dampedStep();
            case Step::NextTrial: return nextTrial();
            case Step::FinalEvaluation: return finalEvaluation();
            case Step::Frustration: return frustration();
            case Step::Stop: return stop();
            case Step::Done: break;
        }
        return Step::Done;
    }

    void panel(int p, const std::string& text) { status_.setPanel(kStatus, p, text); }

    // The call code is handed to the model along with the point: the running count NF in the
    // search, 1 for the final evaluation.
    double evaluate(std::vector<double>& vec, std::int32_t callCode) {
        return cx_.objective.evaluate(vec, callCode);
    }

    // The free coordinates of MarqPar become the current point.
    void takeTrialPoint() {
        // FreeIdx maps the k-th free parameter to its number n among all parameters. FreeValue is
        // indexed by k, ParValue by n, and both must be updated together: dampedStep() steps from
        // FreeValue, while nextTrial() restores from ParValue. With FreeIdx[1] = 3, MarqPar[3]
        // goes to FreeValue[1] and ParValue[3].
        for (int k = 1; k <= ws_.free.NFree; ++k) {
            const int n = ws_.free.FreeIdx[k];
            ws_.free.FreeValue[k] = m_.MarqPar[n];
            ws_.par.ParValue[n] = m_.MarqPar[n];
        }
    }

    // Derivatives at the current point (value Fbest); false when the model has none to give.
    bool obtainDerivatives() {
        // Only "A" selects the analytical path; another mode falls through to the numerical one.
        // On false the callers go to Step::Stop, as no step can be solved without a gradient and a
        // Hessian.
        if (m_.DerivMode == "A") {
            Marquardt_AnalyticalDerivatives(cx_);
            if (m_.DerivsProvided == 0) {
                cx_.platform.dialogs.msgBox(
                    "Sorry, analytical derivatives seem not to have been provided",
                    vbOKOnly + vbInformation, "Analytical derivatives missing");
                return false;
            }
            return true;
        }
        // Both calls get the same value and the same increment, because the function values taken
        // by the first are only meaningful for the Hessian with that offset.
        Marquardt_HessianCalls(cx_, Fbest_, kIncrement);
        Marquardt_NumericalHessian(cx_, Fbest_, kIncrement);
        return true;
    }

    // The axial search found a better point: start a fresh iteration from it.
    Step rejectConvergence() {
        panel(1, "Convergence rejected");
        panel(3, kCalculatingDerivatives);
        // lambda returns to its starting value because its size was fitted to the point just left.
        // t_ = 0 makes dampedStep() take over the new Hessian. verifications_ is not reset, so
        // repeated rejections still come to an end.
        lambda_ = kLambdaStart;
        t_ = 0;
        takeTrialPoint();
        return obtainDerivatives() ? Step::DampedStep : Step::Stop;
    }

    // The sign of T chooses the test. T = 0.01 is absolute: 100 and 99.995 differ by 0.005, which
    // converges. T = -0.01 is relative: 200 and 199 give 1/200 = 0.005, which converges too,
    // though the absolute test would refuse a difference of 1. With T = 0 this test is never met,
    // and the run ends in another way, such as the iteration limit.
    static bool converged(double Fold, double Fnew, double T) {
        if (T > 0) return std::fabs(Fold - Fnew) < T;
        if (T < 0) {
            if (Fold == 0) return Fnew == Fold;  // the relative change is undefined
            return std::fabs((Fold - Fnew) / Fold) <= std::fabs(T);
        }
        return false;
    }

    Step start() {
        cx_.view.showWindow();
        cx_.view.setText("");
        // The stop button stays disabled until the interrupt flag has been cleared below;
        // otherwise a click during the first evaluation would be lost.
        cx_.view.setStopEnabled(false);
        panel(1, "Initial function call, one moment please...");
        cx_.platform.events.yield();
        ws_.minimize.NF = 0;
        m_.NIterations = 0;
        verifications_ = 0;
        // Derivatives are taken around FreeValue: it must be the point being minimized.
        for (int k = 1; k <= ws_.free.NFree; ++k)
            ws_.free.FreeValue[k] = ws_.par.ParValue[ws_.free.FreeIdx[k]];
        // A full copy, so that the parameters which are not free keep their values in the trial
        // point; dampedStep() later overwrites only the free ones.
        m_.MarqPar = ws_.par.ParValue;
        // One column, because the back substitution takes its right-hand sides as a matrix and
        // leaves the solution in the same place.
        m_.MarqRHS.redim(ws_.par.NPar, 1);
        ++ws_.minimize.NF;
        Ftrial_ = evaluate(m_.MarqPar, ws_.minimize.NF);
        Fbest_ = Ftrial_;
        QuitFlag_ = 0;
        m_.MarquardtInterrupt = 0;
        cx_.view.setStopEnabled(true);
        cx_.view.setStopCaption("&Interrupt this minimization");
        panel(2, "");
        panel(1, "");
        t_ = 0;
        return Step::PassHead;
    }

    Step passHead() {
        // The trial number and value are captured by copy: the text is made later, when it is
        // shown, and the members may have moved on by then.
        display_.setPanelWhenShown(3, [t = t_, F = Ftrial_] {
            return "Working to improve estimates. Objective function for trial # " +
                   generalNumber(t) + ", is : " + formatPattern(F, " 0.00000E+00");
        });
        // The interrupt is looked at once per trial, so a request made during an evaluation waits
        // until that evaluation has ended. The flag is cleared at once so that the same click is
        // not asked about twice.
        if (m_.MarquardtInterrupt == -1) {
            m_.MarquardtInterrupt = 0;
            cx_.view.setStopEnabled(true);
            panel(2, "");
            Dialogs& dialogs = cx_.platform.dialogs;
            if (!ws_.eval.MLProfileOn) {
                if (dialogs.msgBox("Interrupt received. Do you want to quit minimizing?",
                                   vbYesNo + vbQuestion, "Marquardt interrupt") == vbYes) {
                    // The request is only noted here. trial() acts on it after an accepted point,
                    // nextTrial() after the axial search, so the current iteration is finished
                    // first.
                    QuitFlag_ = -1;
                    panel(1, "Interrupt will occur once this iteration is complete");
                } else {
                    QuitFlag_ = 0;
                }
            } else {
                EvaluateState& e = ws_.eval;
                if (dialogs.msgBox("Interrupt received. Do you want to quit the ML procedure?",
                                   vbYesNo + vbQuestion, "Marquardt interrupt") == vbYes) {
                    // The point reached must be kept before the next line overwrites ProfPoint.
                    // With NProfPoints = 20 ProfPoint becomes 22, whatever point the profile was
                    // at.
                    e.InterruptedPoint = e.ProfPoint;
                    e.ProfPoint = static_cast<std::int16_t>(e.NProfPoints + 2);
                    return Step::Stop;
                }
                // Yes ends this minimization with ProfPoint unchanged and no value stored for the
                // point. No goes on with the same minimization.
                if (dialogs.msgBox("Do you want to continue starting with the NEXT point?",
                                   vbYesNo + vbQuestion + vbDefaultButton2,
                                   "Marquardt interrupt") == vbYes)
                    return Step::Stop;
                QuitFlag_ = 0;
            }
        }
        // t_ is 0 only on the way in from start(). Later passes come from nextTrial(), which has
        // counted t_ up to at least 1.
        return t_ == 0 ? Step::FirstDerivatives : Step::Trial;
    }

    Step firstDerivatives() {
        lambda_ = kLambdaStart;
        panel(3, kCalculatingDerivatives);
        return obtainDerivatives() ? Step::DampedStep : Step::Stop;
    }

    Step trial() {
        ++ws_.minimize.NF;
        Ftrial_ = evaluate(m_.MarqPar, ws_.minimize.NF);
        // A value that is not finite is no improvement, whatever Fbest is.
        if (!std::isfinite(Ftrial_) || Ftrial_ > Fbest_) {
            // A worse value discards the point: FreeValue and ParValue are untouched, so the next
            // step starts again from the old iterate. Ten times the damping makes that step
            // shorter. An equal value is not worse and is accepted.
            lambda_ *= 10;
            return Step::DampedStep;
        }
        // The point is accepted. t_ goes back to 0 so that the next damped step stores fresh
        // derivatives and the iteration gets its full number of trials.
        ++m_.NIterations;
        t_ = 0;
        takeTrialPoint();
        // Fbest_ still holds the previous iterate's value here; the display, the log and the
        // convergence test below need both values, so it is replaced only after them.
        Marquardt_ShowProgress(display_, Ftrial_, Fbest_);
        cx_.platform.events.yield();
        if (ws_.alg.FileFreq > 0) Marquardt_LogProgress(ws_, Ftrial_, Fbest_);

        if (converged(Fbest_, Ftrial_, ws_.alg.Tolerance)) {
            panel(1, kVerifying);
            int improved = 0;
            Marquardt_AxialSearch(cx_, Fbest_, improved);
            ++verifications_;
            // The order of these tests decides the outcome. A confirmed minimum is evaluated and
            // reported even if the user asked to quit or the limit was just reached; after that
            // the limit comes before the quit request. The fifth verification, if rejected, ends
            // in frustration.
            if (improved == 0) return Step::FinalEvaluation;
            if (verifications_ >= kVerificationLimit) return Step::Frustration;
            if (QuitFlag_ == -1) return Step::Stop;
            return rejectConvergence();
        }

        // MaxCalls is compared with accepted iterations, not with the function evaluations counted
        // in NF. A run that ends here reports no minimum, but ParValue keeps the last accepted
        // point.
        if (QuitFlag_ == -1 || m_.NIterations >= ws_.alg.MaxCalls) {
            cx_.view.setStopEnabled(true);
            panel(2, "");
            panel(3, "");
            cx_.platform.dialogs.msgBox(
                "Maximum number of iterations reached or an interrupt was received",
                vbOKOnly + vbInformation, "Marquart minimization stopped");
            return Step::Stop;
        }
        // Must come before the derivatives, which are taken around the current point and use
        // Fbest_ as the value there.
        Fbest_ = Ftrial_;
        panel(3, kCalculatingDerivatives);
        if (!obtainDerivatives()) return Step::Stop;
        // A success lowers the damping, for example from 0.001 to 0.0001, so the next step comes
        // closer to the full Newton step.
        lambda_ *= 0.1;
        return Step::DampedStep;
    }

    Step dampedStep() {
        const int n = ws_.free.NFree;
        MatrixState& mx = m_.matrix;
        // Only on the first pass of an iteration does FreeHess hold the derivatives. Later passes
        // find the damped and decomposed matrix in it, so taking the copy again would spoil
        // hessian_.
        if (t_ == 0) {
            // The iteration's derivatives: kept for the trials and the derivative listing.
            hessian_ = mx.FreeHess;
            redim(m_.PrevGradient, ws_.par.NPar);
            m_.PrevHessian.redim(ws_.par.NPar, ws_.par.NPar);
            for (int i = 1; i <= n; ++i) {
                m_.PrevGradient[i] = m_.FreeGrad[i];
                // Only the upper triangle, j >= i, is filled; the rest of PrevHessian must not be
                // read as derivatives.
                for (int j = i; j <= n; ++j) m_.PrevHessian(i, j) = hessian_(i, j);
            }
        }
        if (lambda_ > kLambdaLimit) return Step::Frustration;
        for (int i = 1; i <= n; ++i) {
            // The system is rebuilt from the saved Hessian and gradient for each trial, because
            // the previous trial left its solution in MarqRHS and its own matrix in FreeHess.
            for (int j = 1; j <= n; ++j) mx.FreeHess(i, j) = hessian_(i, j);
            // The damping scales the diagonal, and the absolute value turns a negative curvature
            // around. With -4 on the diagonal, lambda 0.001 gives 4.004 and lambda 1 gives 8. A
            // zero stays zero however large lambda is.
            mx.FreeHess(i, i) = std::fabs(hessian_(i, i)) * (lambda_ + 1);
            m_.MarqRHS(i, 1) = m_.FreeGrad[i];
        }
        mx.Singular = 0;
        LU_Decompose(mx, n, m_.DerivMode, ws_.free.FreeIdx, cx_.platform);
        // No step can be solved from a singular matrix, so the run ends without a reported minimum
        // and its window is closed.
        if (mx.Singular == 1) {
            cx_.view.closeWindow();
            return Step::Stop;
        }
        LU_Backsubstitute(mx, n, 1, m_.MarqRHS, cx_.platform.events);
        // MarqRHS now holds the solution, which is subtracted to go downhill. The step is measured
        // from FreeValue, the current iterate, so failed trials do not add up. With a value of 5
        // and a solution of 0.2 the trial is 4.8.
        for (int i = 1; i <= n; ++i)
            m_.MarqPar[ws_.free.FreeIdx[i]] = ws_.free.FreeValue[i] - m_.MarqRHS(i, 1);
        return Step::NextTrial;
    }

    Step nextTrial() {
        // t_ is counted up before the trial, so trials run from 1 to 25. When the step after the
        // 25th failure arrives here, the axial search is tried instead.
        if (t_ < kMaxTrials) {
            ++t_;
            return Step::PassHead;
        }
        // Every trial of this iteration failed: the step just solved is discarded.
        m_.MarqPar = ws_.par.ParValue;
        panel(1, kVerifying);
        int improved = 0;
        Marquardt_AxialSearch(cx_, Fbest_, improved);
        ++verifications_;
        // Here a search that finds nothing better means frustration, whereas in trial() it
        // confirms the minimum: no trial of this iteration had been accepted, so convergence was
        // never shown.
        if (improved == 0 || verifications_ >= kVerificationLimit) return Step::Frustration;
        if (QuitFlag_ == -1) {
            cx_.view.closeWindow();
            return Step::Stop;
        }
        return rejectConvergence();
    }

    Step finalEvaluation() {
        // The objective is evaluated once more at the verified point, so that what the model
        // leaves behind belongs to the minimum and not to the last point of the axial search.
        Fbest_ = evaluate(m_.MarqPar, 1);
        cx_.view.setStopEnabled(false);
        if (!ws_.eval.MLProfileOn) {
            Marquardt_ShowResult(cx_, Fbest_);
            reported_ = true;
            if (ws_.alg.FileFreq > 0) Marquardt_LogResult(ws_, Fbest_);
        } else {
            EvaluateState& e = ws_.eval;
            // Inside a profile the result is stored at the point's index and not shown; run() then
            // returns false although the minimization succeeded. Callers in a profile must look at
            // the stored values instead.
            e.ProfNegLnL[e.ProfPoint] = Fbest_;
            e.ProfX[e.ProfPoint] = ws_.par.ParValue[e.ProfPar];
        }
        return Step::Stop;
    }

    Step frustration() {
        panel(1, "");
        panel(3, "");
        const std::string indent = "\n      ";
        // The window is closed only after the message has been answered, so the progress can still
        // be read beside it. No minimum is reported or stored in the profile.
        cx_.platform.dialogs.msgBox(
            "Consider that:" + indent + "(1) you're already at an acceptable minimum," + indent +
                "(2) at least one parameter is too near a boundary," + indent +
                "(3) at least one parameter is dead wrt the likelihood function," + indent +
                "(4) a penalty function is affecting performance of the derivatives or "
                "parameter improvements," +
                indent + "(5) there are numerical inaccuracies near the current minimum, or" +
                indent + "(6) the model, or its implementation, is flawed",
            vbOKOnly + vbInformation, "Marquardt quits in frustration");
        cx_.view.closeWindow();
        return Step::Stop;
    }

    Step stop() {
        for (int p = 1; p <= 4; ++p) panel(p, "");
        cx_.platform.events.yield();
        return Step::Done;
    }

    // Has to be declared before cx_ and status_: members are initialized in the order of
    // declaration, and these two are taken from the display's context.
    MarquardtDisplay display_;
    MarquardtContext& cx_;  // the display's: every output of the run passes through it
    Workspace& ws_;
    MarquardtState& m_;
    StatusBars& status_;
    double Ftrial_ = 0;  // objective at the last evaluated point
    double Fbest_ = 0;   // objective at the current iterate
    double lambda_ = kLambdaStart;
    int t_ = 0;  // trial counter of the iteration, 0..25
    // Counts axial searches over the whole run, from trial() and nextTrial() together.
    int verifications_ = 0;
    int QuitFlag_ = 0;        // -1 once the user asked to quit
    Array2<double> hessian_;  // the iteration's Hessian; FreeHess holds the damped copy
    bool reported_ = false;
};

// Makes sure an array a caller should have sized can hold the free parameters.
void ensureSized(Workspace& ws) {
    // Arrays that are already large enough are left as they are. The vectors need n + 1 elements
    // because index 0 is not used: with 3 parameters FreeGrad must hold 4. Which further arrays
    // are checked depends on DerivMode, so the mode must be set before.
    const long n = ws.par.NPar;
    MarquardtState& m = ws.minimize.marquardt;
    if (m.matrix.FreeHess.upper1() < n || m.matrix.FreeHess.upper2() < n)
        m.matrix.FreeHess.redim(n, n);
    if (static_cast<long>(m.FreeGrad.size()) < n + 1) redim(m.FreeGrad, n);
    if (m.DerivMode == "A") {
        ModelCallVars& c = ws.model.call;
        if (c.ModelHess.upper1() < n || c.ModelHess.upper2() < n) c.ModelHess.redim(n, n);
        if (static_cast<long>(c.ModelGrad.size()) < n + 1) redim(c.ModelGrad, n);
    } else if (m.HessFValues.upper1() < n || m.HessFValues.upper2() < n ||
               m.HessFValues.upper3() < 2) {
        m.HessFValues.redim(n, n, 2);
    }
}

}  // namespace

MarquardtObjective modelObjective(Workspace& ws, Platform& platform) {
    MarquardtObjective objective;
    objective.evaluate = programObjective(ws, platform);
    // Both functions refer to the workspace and the platform, so the returned objective must not
    // outlive them.
    objective.derivatives = [&ws, &platform](std::vector<double>& ParValue) {
        ModelCallVars& c = ws.model.call;
        // The call with code -2 is made for the derivatives, which arrive in ModelGrad and
        // ModelHess; the objective value it may set is thrown away.
        double discarded = 0;
        MODEL(ws.model, platform,
              ModelCall{discarded, ParValue, ws.par.StepSize, ws.par.ParDesc, ws.par.LinkCode,
                        ws.par.NPar, -2, c.NObs, c.ModelGrad, c.ModelHess, c.NSample});
    };
    return objective;
}

void Marquardt_ChooseDerivatives(MarquardtState& m, Dialogs& dialogs) {
    // Emptied first so that Cancel, which sets neither letter, leaves an empty mode.
    // Marquardt_Command takes that as the sign to stop.
    m.DerivMode.clear();
    const int choice = dialogs.msgBox(
        "Note: You must provide derivatives for calculating gradients and building the Hessian "
        "matrix.\n\n"
        "Numerical derivatives are provided automatically, whereas you must have provided "
        "analytical\n"
        "derivatives in your model code (i.e., in that section of Sub MODEL() accessed when "
        "NF=-2).\n\n"
        "WARNING: Analytical derivatives will fail if Bayesian prior probabilities contribute "
        "to the likelihood function.\n\n"
        "DO NOT USE ANALYTICAL DERIVATIVES IN CONJUNCTION WITH BAYESIAN PRIOR DISTRIBUTIONS!\n"
        "            THE PRIOR DISTRIBUTION FOR ALL PARAMETERS MUST BE UNIFORM-UNBOUNDED!\n\n"
        "Choose 'Yes' if you have provided ANALYTICAL derivatives; else 'No' to calculate "
        "NUMERICAL derivatives",
        vbYesNoCancel + vbQuestion, "Marquardt minimization");
    if (choice == vbYes) m.DerivMode = "A";
    if (choice == vbNo) m.DerivMode = "N";
    if (m.DerivMode == "N")
        dialogs.msgBox("You have chosen NUMERICAL derivatives - it's like choosing Pepsi", vbOKOnly,
                       "Marquardt minimization");
    if (m.DerivMode == "A")
        dialogs.msgBox("You have chosen ANALYTICAL derivatives - it's like choosing Coke", vbOKOnly,
                       "Marquardt minimization");
    // After a cancel the second question is not asked, and ShowDerivs keeps its earlier value.
    if (m.DerivMode.empty()) return;
    m.ShowDerivs =
        dialogs.msgBox(
            "Do you want to see the partial derivatives of the likelihood function wrt the "
            "parameters at each iteration?\n\n"
            "If 'Yes', they will be displayed; then later choose 'Next iteration' to see the "
            "derivatives after the next iteration,\n"
            "           or 'Continue' to skip over the derivatives output.\n"
            "If 'No', then partial derivatives will not be displayed.\n\n"
            "Note: This is recommended and practical only for models with fewer than about a "
            "dozen parameters!\n"
            "           It is intended for use mainly during model building to verify the "
            "analytical derivative formulations.",
            vbYesNo + vbQuestion, "Marquardt minimization") == vbYes;
}

// Sized by all parameters, not only the free ones, so the arrays fit whatever number turns out to
// be free. It runs before that number is known, and needs DerivMode to choose between the
// numerical and the analytical arrays.
void Marquardt_SizeArrays(Workspace& ws) {
    const long n = ws.par.NPar;
    MarquardtState& m = ws.minimize.marquardt;
    m.matrix.InverseWork.redim(n, n);
    m.matrix.FreeHess.redim(n, n);
    redim(m.FreeGrad, n);
    if (m.DerivMode == "N") m.HessFValues.redim(n, n, 2);
    if (m.DerivMode == "A") {
        ws.model.call.ModelHess.redim(n, n);
        redim(ws.model.call.ModelGrad, n);
    }
}

bool Marquardt_Command(MarquardtContext& cx) {
    Workspace& ws = cx.ws;
    ComputationGuard running(ws);
    Marquardt_ChooseDerivatives(ws.minimize.marquardt, cx.platform.dialogs);
    Marquardt_SizeArrays(ws);
    // A cancelled choice ends the command before the groups and the free index are rebuilt.
    if (ws.minimize.marquardt.DerivMode.empty()) return false;
    Build_FuseGroups(ws.par, ws.fuse);
    Build_FreeIndex(ws.par, ws.free, ws.eval);
    // NFree is valid only after Build_FreeIndex. Without a free parameter there would be no system
    // to solve.
    if (ws.free.NFree == 0) {
        cx.platform.dialogs.msgBox("All step sizes are zero", vbOKOnly + vbExclamation,
                                   "There is nothing to do!");
        return false;
    }
    // Placed after the early returns, so a cancelled command or one with nothing to do leaves
    // earlier covariance results usable.
    ws.eval.CovDone = false;  // earlier covariance results no longer apply
    ws.eval.OptimisticSE = 0;
    const bool reported = Marquardt_Minimize(cx);
    ws.shell.SimplexBuilt = 0;  // nor does a stored simplex
    return reported;
}

bool Marquardt_Minimize(MarquardtContext& cx) {
    // When called from Marquardt_Command this guard lies inside the one held there, so guards have
    // to nest; a direct call gets its protection from this one.
    ComputationGuard running(cx.ws);
    ensureSized(cx.ws);
    // Each call makes a new MarquardtRun, so lambda and the trial and verification counts start
    // afresh. What lasts, such as the point reached and the counts NF and NIterations, is in the
    // workspace.
    return MarquardtRun(cx).run();
}

}  // namespace qv
