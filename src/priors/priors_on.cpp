/*
 * Switches priors on behind a negated test, so a NaN constant is asked for too.
 */
#include "priors/priors_on.h"

#include "evaluate/likelihood_constant.h"

namespace qv {

void Leave_Priors_On(Workspace& ws, Platform& platform) {
    if (!(ws.eval.InvLikeConst > 0)) Get_Likelihood_Constant(ws, platform);
    ws.priors.PriorsOn = true;
}

}  // namespace qv
