/*
 * Obtains a likelihood constant by dialog and keeps only its reciprocal in the workspace, the form
 * the conversions take. Dividing an objective by that reciprocal gives -ln[L] and multiplying goes
 * back, so it must be set and nonzero before anything is converted.
 */
#include "evaluate/likelihood_constant.h"

#include <cmath>

#include "common/number_text.h"

namespace qv {

void Get_Likelihood_Constant(Workspace& ws, Platform& platform) {
    const ModelState& m = ws.model;
    const EvaluateState& ev = ws.eval;
    for (;;) {
        platform.status.setPanel(5, 1, "");
        platform.events.yield();
        const std::string title = "Enter constant";
        std::string prompt =
            "Enter the constant WHICH WILL MAKE the objective function the -ln[likelihood]\r\n";
        std::string suggestion;
        if (m.ModelLikeConst > 0) {
            prompt += "\r\nYour model suggests you use this constant: ";
            suggestion = formatPattern(m.ModelLikeConst, "0.000");
        } else if (m.call.NObs > 0) {
            prompt += "\r\nIf your objective function is the sum of squares, then use this constant: ";
            // With NObs 12, NFreeCov 2 and ObjAtEstimate 4, df is 10 and the suggestion is 10 / (2
            // * 4) = 1.25.
            const std::int32_t df = m.call.NObs - ev.NFreeCov;
            suggestion = formatPattern(df / (2.0 * ev.ObjAtEstimate), "0.0000000E+00");
        }
        const std::string reply =
            platform.dialogs.inputBox(prompt, title, suggestion, 5000, 2000);
        // An empty reply repeats the question without the warning.
        if (reply.empty()) continue;
        const double k = leadingNumber(reply, Blanks::Anywhere);
        const double inverse = 1 / k;
        // The reciprocal is tested too, because a tiny positive k such as 1E-310 is finite while 1
        // / k overflows to infinity.
        if (k > 0 && std::isfinite(k) && inverse > 0 && std::isfinite(inverse)) {
            ws.eval.InvLikeConst = inverse;
            return;
        }
        Warn_Insufficient_DF(platform.dialogs);
    }
}

void Warn_Insufficient_DF(Dialogs& dialogs) {
    dialogs.msgBox(
        "Cannot accept a negative or zero constant; perhaps the degrees of freedom are zero or "
        "fewer",
        vbExclamation, "Insufficient degrees of freedom");
}

double objectiveToNegLnL(double objective, double invLikeConst) { return objective / invLikeConst; }

double negLnLToObjective(double negLnL, double invLikeConst) { return negLnL * invLikeConst; }

double covarianceFromInverseHessian(double element, double invLikeConst) {
    return element * invLikeConst;
}

double determinantFromInverseHessian(double det, double invLikeConst, int nFree) {
    // Scaling every element of an nFree x nFree matrix scales its determinant by the factor's
    // nFree-th power: 0.5 with nFree 3 gives 0.125 * det.
    return det * std::pow(invLikeConst, nFree);
}

double likelihoodConstantShown(double invLikeConst) { return 1 / invLikeConst; }

}  // namespace qv
