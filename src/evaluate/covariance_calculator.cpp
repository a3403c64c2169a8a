/*
 * Runs the covariance calculation as a dialogue followed by three passes. The numerical path lets
 * the user edit values and steps, copies them, asks for three grid factors and then, for each
 * grid, evaluates the objective, builds a Hessian and inverts it. The analytical path takes the
 * model's own derivatives instead and feeds them to the same inversion. Both work through
 * EvaluateState: CovParValue and CovStepSize hold the copied estimates, the free index maps the
 * packed matrix to parameter numbers, and GridNo says which layer of results is being filled. That
 * state must be prepared in this order, since each step reads what the one before left.
 */
#include <cmath>

#include "common/number_text.h"
#include "evaluate/covariance.h"
#include "evaluate/covariance_snapshot.h"
#include "evaluate/likelihood_constant.h"
#include "shell/window_wait.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kTitle = "Covariance calculator";

std::size_t at(long i) {
    return static_cast<std::size_t>(i);
}

// Ends the editor's hold of the calculation on every way out.
struct AlgoFromCovOn {
    explicit AlgoFromCovOn(EvaluateState& e) : e_(e) { e_.AlgoFromCov = true; }
    ~AlgoFromCovOn() { e_.AlgoFromCov = false; }
    AlgoFromCovOn(const AlgoFromCovOn&) = delete;
    AlgoFromCovOn& operator=(const AlgoFromCovOn&) = delete;
    EvaluateState& e_;
};

// CovMode must be empty on entry: Cancel assigns nothing, and an empty mode is how the cancel is
// recognised at the end.
bool askMode(EvaluateState& e, Dialogs& dialogs) {
    const std::string text =
        std::string("Do you want to calculate covariances analytically or numerically?") +
        "  Numerical covariances are provided automatically, whereas for analytical "
        "covariances you must have provided analytical" +
        " derivatives in your model code (i.e., in that section of Sub MODEL() accessed when "
        "NF=-2)." +
        kCrLf + kCrLf +
        "WARNING: Analytical covariances will fail if Bayesian prior probabilities contribute "
        "to the likelihood function." +
        kCrLf + kCrLf +
        "DO NOT USE ANALYTICAL COVARIANCES IN CONJUNCTION WITH BAYESIAN PRIOR DISTRIBUTIONS!" +
        kCrLf +
        "               THE PRIOR DISTRIBUTION FOR ALL PARAMETERS MUST BE UNIFORM-UNBOUNDED!" +
        kCrLf + kCrLf +
        "Choose 'Yes' if you have provided ANALYTICAL derivatives; else 'No' to calculate "
        "covariances NUMERICALLY";
    const int answer = dialogs.msgBox(text, vbYesNoCancel + vbQuestion, kTitle);
    if (answer == vbYes) e.CovMode = "A";
    if (answer == vbNo) e.CovMode = "N";
    return !e.CovMode.empty();
}

bool acceptExplanation(Dialogs& dialogs) {
    const std::string text =
        std::string("A covariance matrix is calculated by inverting the numerically calculated") +
        " Hessian matrix of second partial derivatives of the likelihood function." +
        "  Three grids are used to calculate the derivatives.  Each grid is formed" +
        " using the current parameter values and (non-zero) step sizes. Three scale" +
        " factors are required. The initial steps will be multiplied by these scale" +
        " factors to adjust the size of the grid." + kCrLf + kCrLf +
        "When interpreting the three grid results under the multinormal assumption," +
        " the standard deviations of the -ln[likelihood] should span a range from" +
        " near zero for the smallest step to about 5 for the largest step." +
        "  This should reassure the user that the multinormal assumption holds over" +
        " the entire posterior distributions of the parameters if the model is parsimonious," +
        " 'close-to linear', and there are no extraordinarily high correlations." + kCrLf +
        kCrLf + "You can now edit the parameter values and step sizes (if so desired);" +
        " realizing that for meaningful results you might have to carefully choose step sizes." +
        kCrLf;
    return dialogs.msgBox(text, vbOKCancel + vbInformation, kTitle) != vbCancel;
}

// The three factors, asked in turn until the user confirms them; false at a cancel.
bool askGridFactors(EvaluateState& e, Dialogs& dialogs) {
    // Reads the factors through a reference at each call, so a prompt already shows what was
    // accepted in the prompt before it.
    auto shown = [&e] {
        return " 1) " + formatPattern(e.GridFactor[1], "0.000E+00") + "     2) " +
               formatPattern(e.GridFactor[2], "0.000E+00") + "     3) " +
               formatPattern(e.GridFactor[3], "0.000E+00");
    };
    // Answering No to the confirmation asks for all three again, with the values just entered as
    // the new defaults.
    for (;;) {
        for (int g = 1; g <= 3; ++g) {
            const std::string prompt = "Default grid factor for Grid " + generalNumber(g) +
                                       " :" + kCrLf + kCrLf + " Currently:  " + shown() +
                                       kCrLf + kCrLf + "Value must be positive for all factors";
            e.InputReply = dialogs.inputBox(prompt, kTitle, generalNumber(e.GridFactor[at(g)]));
            // An empty reply cancels the whole run, not just this factor; factors accepted before
            // it stay changed in GridFactor.
            if (e.InputReply.empty()) return false;
            // A factor must be a finite positive number; any other reply keeps the factor.
            // Blanks are read as the constant's reply reads them: anywhere, and ignored.
            const double factor = leadingNumber(e.InputReply, Blanks::Anywhere);
            if (factor > 0 && std::isfinite(factor)) e.GridFactor[at(g)] = factor;
        }
        const std::string question =
            std::string("Are these default grid factors OK?") + kCrLf + kCrLf + shown();
        if (dialogs.msgBox(question, vbYesNo + vbQuestion, kTitle) == vbYes) return true;
    }
}

// The arrays only grow, so after a larger model they may be longer than NPar + 1. Loops must
// therefore run to NPar and not to the arrays' size. Element 0 is not used.
void copyWorkingValues(Workspace& ws) {
    EvaluateState& e = ws.eval;
    const long n = ws.par.NPar;
    if (static_cast<long>(e.CovParValue.size()) < n + 1) redim(e.CovParValue, n);
    if (static_cast<long>(e.CovStepSize.size()) < n + 1) redim(e.CovStepSize, n);
    for (long i = 1; i <= n; ++i) {
        e.CovParValue[at(i)] = ws.par.ParValue[at(i)];
        e.CovStepSize[at(i)] = ws.par.StepSize[at(i)];
    }
}

// Numbers the parameters with a non-zero step consecutively. Steps of 0.1, 0 and 0.2 give NFreeCov
// = 2, CovFreeIdx 1 and 3, and CovFreePos 1 for parameter 1 and 2 for parameter 3. Nothing is
// written to CovFreePos for a fixed parameter, so look it up only for free ones. CovStepSize must
// have been copied first.
void buildFreeIndex(Workspace& ws) {
    EvaluateState& e = ws.eval;
    const long n = ws.par.NPar;
    if (static_cast<long>(e.CovFreeIdx.size()) < n + 1) redim(e.CovFreeIdx, n);
    if (static_cast<long>(e.CovFreePos.size()) < n + 1) redim(e.CovFreePos, n);
    e.NFreeCov = 0;
    for (long i = 1; i <= n; ++i) {
        if (e.CovStepSize[at(i)] == 0) continue;
        ++e.NFreeCov;
        e.CovFreeIdx[at(e.NFreeCov)] = static_cast<std::int16_t>(i);
        e.CovFreePos[at(i)] = static_cast<std::int16_t>(e.NFreeCov);
    }
}

void evaluateCentre(CovarianceRun& run) {
    EvaluateState& e = run.ws.eval;
    // The objective is given a copy, so CovParValue remains the centre to which later evaluations
    // return.
    e.HessPar = e.CovParValue;
    e.ObjAtEstimate = run.objective.evaluate(e.HessPar, 1);
}

void numericalRun(CovarianceRun& run) {
    EvaluateState& e = run.ws.eval;
    Platform& p = run.platform;
    p.status.setPanel(5, 1, "One moment please...");
    // Lets the window show the message before the evaluations begin.
    p.events.yield();
    // Relies on the working values its caller copied once the editor had closed.
    buildFreeIndex(run.ws);
    evaluateCentre(run);
    Get_Likelihood_Constant(run.ws, p);
    Ask_Optimistic_SEs(e, p.dialogs);
    for (int g = 1; g <= 3; ++g) {
        // Set before the grid is worked, because Invert_Hessian finds the results layer to fill
        // through GridNo.
        e.GridNo = static_cast<std::int16_t>(g);
        // Cleared for each grid, so that abandoning one skips only its own Hessian and the next
        // grid still runs.
        e.GridAbandoned = false;
        Grid_Likelihoods(run, e.GridFactor[at(g)], e.GridObjMean[at(g)], e.GridObjSD[at(g)], g,
                         3);
        // The abandoned grid's results already hold -1, and its incomplete function values must
        // not reach the Hessian.
        if (e.GridAbandoned) continue;
        Build_Numerical_Hessian(run, e.GridFactor[at(g)]);
        Invert_Hessian(run);
    }
    p.status.setPanel(5, 2, "");
}

void analyticalRun(CovarianceRun& run) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    Platform& p = run.platform;
    p.status.setPanel(5, 1, "One moment please while one function call is executed");
    // The numerical path copies these before its factor questions; here no editor is opened, so
    // the current estimates are taken directly.
    copyWorkingValues(ws);
    evaluateCentre(run);
    p.status.setPanel(5, 1, "");
    buildFreeIndex(ws);
    Get_Likelihood_Constant(ws, p);
    Ask_Optimistic_SEs(e, p.dialogs);
    p.status.setPanel(5, 1, "Calculating covariances, one moment please...");
    const long n = ws.par.NPar;
    ModelCallVars& c = ws.model.call;
    MarquardtState& m = ws.minimize.marquardt;
    // No step size enters the derivatives, so the three passes work at the same point with the
    // same call. They are made so that each of the three result layers is filled, as the numerical
    // grids would fill them.
    for (int g = 1; g <= 3; ++g) {
        e.GridNo = static_cast<std::int16_t>(g);
        // A factor of 0 marks a layer that came from no grid. The next numerical run sets its own
        // starting factors again.
        e.GridFactor[at(g)] = 0;
        // Resizing also clears, so an element the model does not assign counts as 0 and not as a
        // leftover of the previous pass.
        c.ModelHess.redim(n, n);
        redim(c.ModelGrad, n);
        e.HessPar = e.CovParValue;
        run.objective.derivatives(e.HessPar);
        // Packs the free rows and columns together, as Invert_Hessian expects. With parameters 1
        // and 3 free, FreeHess(1, 2) takes ModelHess(1, 3) and FreeGrad[2] takes ModelGrad[3].
        for (long u = 1; u <= e.NFreeCov; ++u) {
            const long iu = e.CovFreeIdx[at(u)];
            for (long v = 1; v <= e.NFreeCov; ++v)
                m.matrix.FreeHess(u, v) = c.ModelHess(iu, e.CovFreeIdx[at(v)]);
            m.FreeGrad[at(u)] = c.ModelGrad[at(iu)];
        }
        Invert_Hessian(run);
    }
    p.status.setPanel(5, 1, "");
}

}  // namespace

// Sized by NPar and not by the number of free parameters, so the packed matrices still fit if the
// editor later turns a zero step into a non-zero one.
void Size_Covariance_Arrays(Workspace& ws) {
    const long n = ws.par.NPar;
    MarquardtState& m = ws.minimize.marquardt;
    ws.model.call.ModelHess.redim(n, n);
    m.matrix.FreeHess.redim(n, n);
    m.matrix.InverseWork.redim(n, n);
    m.matrix.CholWork.redim(n, n);
    redim(ws.model.call.ModelGrad, n);
    redim(m.FreeGrad, n);
    m.HessFValues.redim(n, n, 2);
    ws.eval.CovResults.redim(n, n, 3);
}

void Ask_Optimistic_SEs(EvaluateState& eval, Dialogs& dialogs) {
    const std::string text =
        std::string("Choose the quicker option to calculate under-estimated conditional SEs?") +
        kCrLf + "Each SE estimate assumes the SE of all other parameters to be zero (0)." + kCrLf +
        "(This is not recommended for final analyses, but can be a time-efficient way " + kCrLf +
        "to rapidly assess relative parameter uncertainty in preliminary analyses).";
    const int answer =
        dialogs.msgBox(text, vbYesNo + vbQuestion + vbDefaultButton2, "Calculate optimistic SEs only?");
    eval.OptimisticSE = answer == vbYes ? -1 : 0;
}

CovarianceOutcome Covariance_Calculator(CovarianceRun& run) {
    Workspace& ws = run.ws;
    EvaluateState& e = ws.eval;
    Dialogs& dialogs = run.platform.dialogs;
    // Declared ahead of the first question, so each return below, cancels included, switches the
    // flag off through the destructor.
    AlgoFromCovOn holdEditor(e);
    // askMode depends on this: a mode left by an earlier run would make its Cancel look like a
    // choice.
    e.CovMode.clear();
    e.CovInterrupt = 0;
    run.view.startRun();
    if (!askMode(e, dialogs)) return CovarianceOutcome::Cancelled;

    if (e.CovMode == "N") {
        if (!acceptExplanation(dialogs)) return CovarianceOutcome::Cancelled;
        // These locks are held just while the editor is open and released as soon as the wait
        // ends.
        for (int k = 4; k <= 9; ++k) ws.shell.EditLock[at(k)] = 1;
        showAndWait(ws.shell, run.platform.events, [&run] { run.view.showEditor(); });
        for (int k = 4; k <= 9; ++k) ws.shell.EditLock[at(k)] = 0;
        // Every numerical run starts from these factors, whatever an earlier run typed or an
        // analytical run set to 0.
        e.GridFactor[1] = 1;
        e.GridFactor[2] = 0.1;
        e.GridFactor[3] = 0.01;
        // Must follow the wait for the editor; copied earlier, the run would miss the values and
        // steps the user has just changed.
        copyWorkingValues(ws);
        if (!askGridFactors(e, dialogs)) return CovarianceOutcome::Cancelled;
        numericalRun(run);
    } else {
        analyticalRun(run);
    }

    e.CovDisplayMode = "1";
    // Taken before the chooser opens, so that it can show this run's results. A cancelled run
    // returns earlier and leaves the previous snapshot in place.
    e.CovLast = takeCovarianceSnapshot(ws);
    run.view.showDisplay();
    return CovarianceOutcome::Displayed;
}

}  // namespace qv
