// The quit sequence that closing the main window, its "E&xit", the main menu's "&Quit" and
// the two editors' exit menus share, and the program's way out once the user has quit.
#pragma once

#include <functional>

#include "platform/ports.h"
#include "priors/prior_set.h"
#include "shell/param_set.h"
#include "shell/text_file.h"
#include "shell/workspace.h"

namespace qv {

// Whether some parameter 1..NPar has a prior other than uniform-unbounded ("U"; an empty
// code, as the simulation window leaves them, counts as "U").
bool anyPriorSet(const ParamSet& par, const PriorSet& priors);

// Asks whether to quit, then offers to save the algorithm data with `saveAlg` and, when
// some prior is set, the priors with `savePriors`. When an offered save fails, asks whether
// to quit anyway. Returns true when the user quits; the caller then ends the program with
// endProgram. An empty `savePriors` counts as a failed save.
bool Quit_Sequence(const ParamSet& par, const PriorSet& priors, Dialogs& dialogs,
                   const std::function<SaveResult()>& saveAlg,
                   const std::function<SaveResult()>& savePriors);

// Closes the minimization log and hands over to `end`, which in the program ends the
// process at once (terminateProcess); tests pass a recorder.
void endProgram(Workspace& ws, const std::function<void()>& end);

// Ends the process at once, from however deep inside a computation or nested event loop:
// flushes the standard streams and exits with status 0; no destructor or window event runs.
[[noreturn]] void terminateProcess();

}  // namespace qv
