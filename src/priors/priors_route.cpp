/*
 * Settles the priors switch on the ways out of the priors windows and reports which hidden window
 * has to come back. The closing routines first set PriorsOn from whether some prior is set, and
 * end by consuming the caller flag in the PriorSet, so that flag has to be set before the first
 * dialog opens. LoadPriors_AskSet leaves both the flag and the switch alone, because the work goes
 * on after it. The editor's closing can also replace the likelihood constant with one worked out
 * from the model's objective.
 */
#include "priors/priors_route.h"

#include <cmath>

#include "evaluate/likelihood_constant.h"
#include "model/model.h"
#include "priors/priors_file.h"
#include "priors/priors_on.h"
#include "shell/fuse_groups.h"
#include "shell/quit_sequence.h"

namespace qv {

// With both flags set, one call clears only the menu's; the ranking window's flag stays for the
// next call.
PriorsCaller Priors_Caller(PriorSet& priors) {
    if (priors.MenuHiddenByPriors) {
        priors.MenuHiddenByPriors = false;
        return PriorsCaller::Menu;
    }
    if (priors.RankHiddenByPriors) {
        priors.RankHiddenByPriors = false;
        return PriorsCaller::Rank;
    }
    return PriorsCaller::None;
}

PriorsCaller LoadPriors_Closing(Workspace& ws, Platform& platform) {
    if (anyPriorSet(ws.par, ws.priors)) {
        Leave_Priors_On(ws, platform);
    } else {
        ws.priors.PriorsOn = false;
    }
    return Priors_Caller(ws.priors);
}

PriorsCaller LoadPriors_Uniform(Workspace& ws, Platform& platform) {
    setUniformUnbounded(ws.priors, ws.par.NPar);
    ws.priors.PriorsOn = false;
    platform.status.setPanel(1, 2, kPriorsFilePanel);
    platform.dialogs.msgBox(
        "Prior probabilities have been set to default (uniform-unbounded) values", vbInformation,
        "Default prior probabilities");
    return Priors_Caller(ws.priors);
}

bool LoadPriors_AskSet(Workspace& ws, Dialogs& dialogs) {
    if (anyPriorSet(ws.par, ws.priors)) return true;
    return dialogs.msgBox(
               "Note that although you can add prior probability distributions to your model "
               "with this routine, there is nothing to stop you from doing the same as part "
               "of your model building in your subroutine MODEL.  For example, the "
               "addition of penalty functions in your model routine to restrict a "
               "parameter value to greater than zero is essentially adding a prior "
               "distribution equivalent to the 'cliff' distribution in this routine. "
               "\r\n\r\n"
               "If you wish to assume uniform-unbounded prior distributions for all parameters "
               "then choose 'No', otherwise choose 'Yes' to set prior distributions for "
               "selected parameters.\r\n\r\n"
               "Note that a priors file applies to all algorithm files associated with the "
               "analysis.\r\n",
               vbYesNo + vbQuestion, "Setting Bayesian Priors") == vbYes;
}

ModelAt programModel(Workspace& ws, Platform& platform) {
    // The lambda holds references, so the counts and the step sizes are those of the workspace at
    // the time of each call, not of its making. MODEL hands the objective back through `f`.
    return [&ws, &platform](std::vector<double>& vec) {
        ModelCallVars& c = ws.model.call;
        double f = 0;
        MODEL(ws.model, platform,
              ModelCall{f, vec, ws.par.StepSize, ws.par.ParDesc, ws.par.LinkCode, ws.par.NPar, 1,
                        c.NObs, c.ModelGrad, c.ModelHess, c.NSample});
        return f;
    };
}

PriorsCaller SetPriors_Closing(Workspace& ws, Platform& platform,
                               const std::function<SaveResult()>& savePriors,
                               const ModelAt& model) {
    platform.status.setPanel(5, 1, "");
    platform.events.yield();
    platform.dialogs.msgBox("Bayesian priors data, if changed, have been updated", vbInformation,
                            "Just so you know");
    if (!anyPriorSet(ws.par, ws.priors)) {
        ws.priors.PriorsOn = false;
    } else {
        if (platform.dialogs.msgBox("Save Bayesian priors now?", vbYesNo + vbQuestion,
                                    "Save Bayesian priors") == vbYes) {
            savePriors();
        }
        // A model whose objective is a sum of squares over its observations gives the weight.
        const std::int32_t nObs = ws.model.call.NObs;
        // With no observations reported the constant is left as it is, and Leave_Priors_On asks
        // for it if it is not positive.
        if (nObs > 0) {
            // With 20 observations and 3 free parameters df is 16, and an objective of 8 gives a
            // weight of 2 * 8 / 16 = 1. With 4 observations df is 0: the model is not run, the
            // weight stays 0 and the warning follows.
            const long df = static_cast<long>(nObs) - ws.free.NFree - 1;
            double weight = 0;
            if (df > 0) {
                platform.status.setPanel(5, 1, "One moment please...");
                platform.events.yield();
                // Has to come before the model call, which evaluates the same ParValue.
                Apply_Fuses(ws.par.ParValue, ws.par, ws.fuse, ws.eval);
                weight = 2 * model(ws.par.ParValue) / static_cast<double>(df);
            }
            // A zero, negative, infinite or NaN weight never reaches the constant; the value from
            // before stays in force.
            if (weight > 0 && std::isfinite(weight)) {
                ws.eval.InvLikeConst = weight;
            } else {
                Warn_Insufficient_DF(platform.dialogs);
            }
        }
        Leave_Priors_On(ws, platform);
    }
    platform.status.setPanel(5, 1, "");
    platform.events.yield();
    return Priors_Caller(ws.priors);
}

}  // namespace qv
