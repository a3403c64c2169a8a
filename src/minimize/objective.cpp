/*
 * Turns a full parameter vector into one objective value in a fixed order: fuse groups, model,
 * prior term. The steps share the same vector, so the model and the priors see fused values, and
 * the priors also see what the model wrote back.
 */
#include "minimize/objective.h"

#include "model/model.h"
#include "priors/prior_negl.h"
#include "shell/fuse_groups.h"

namespace qv {

double Evaluate_Objective(Workspace& ws, Platform& platform, std::vector<double>& vec,
                          std::int32_t callCode) {
    Apply_Fuses(vec, ws.par, ws.fuse, ws.eval);
    ModelCallVars& c = ws.model.call;
    double f = 0;
    MODEL(ws.model, platform,
          ModelCall{f, vec, ws.par.StepSize, ws.par.ParDesc, ws.par.LinkCode, ws.par.NPar, callCode,
                    c.NObs, c.ModelGrad, c.ModelHess, c.NSample});
    return addPriorTerm(ws, vec, f);
}

double addPriorTerm(Workspace& ws, const std::vector<double>& vec, double f) {
    // With priors off, Prior_NegLnL is not called and PriorSum is not read.
    if (!ws.priors.PriorsOn) return f;
    Prior_NegLnL(ws.priors, vec, ws.eval.InvLikeConst);
    return f + ws.priors.PriorSum;
}

ObjectiveFn programObjective(Workspace& ws, Platform& platform) {
    return [&ws, &platform](std::vector<double>& vec, std::int32_t callCode) {
        return Evaluate_Objective(ws, platform, vec, callCode);
    };
}

}  // namespace qv
