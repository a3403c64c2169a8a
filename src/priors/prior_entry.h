// The prior distribution entry dialogs of the priors editor: one family of input-box
// sequences, one member per kind of prior, that ask a parameter's numbers, test them and
// store them in the prior set.
#pragma once

#include "platform/ports.h"
#include "priors/prior_set.h"

namespace qv {

// Runs the dialog of the prior `code` (one of U T N E G B S D L) for parameter p: asks its
// boxes (placed at 5000, 2000 twips, empty default), reads the replies by their leading
// numbers, applies the member's test (the Beta shape values shown or refused in their
// information boxes; the bounded uniform asked again while its feet are in the wrong order)
// and stores code and values. An empty reply or one that holds no number ends the dialog,
// as does a refused pair, with nothing stored. So does a prior that the priors file reader
// would refuse, as typed or as the file holds it (four significant digits), told in an
// information box naming the parameter. True when the prior was stored, so that the caller
// rewrites the parameter's row.
bool Enter_Prior(PriorSet& priors, Dialogs& dialogs, char code, int p);

// The uniform-unbounded default of parameter p: code "U", both first-term numbers unset,
// both second-term texts "Unused".
void Set_Uniform_Prior(PriorSet& priors, int p);

}  // namespace qv
