// Putting the priors in force: the one routine every path that leaves priors on ends in.
#pragma once

#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// Asks for the likelihood constant first when none has been given (InvLikeConst not
// positive), so priors never count for nothing, then switches priors on.
void Leave_Priors_On(Workspace& ws, Platform& platform);

}  // namespace qv
