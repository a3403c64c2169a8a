// The road through the priors windows: the four ways of the priors entry dialog, the priors
// editor's closing, and the hand-back to the window that opened them (the main menu or the
// ranking window), which stays hidden meanwhile.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "shell/text_file.h"
#include "shell/workspace.h"

namespace qv {

// The window to show again when the priors work ends.
enum class PriorsCaller { None, Menu, Rank };

// Which caller the flags name; its flag is cleared (the main menu's before the ranking
// window's).
PriorsCaller Priors_Caller(PriorSet& priors);

// The entry dialog closed by "&Cancel" or its close box: priors left on when some prior is
// set (the likelihood constant asked first when none was given), else off.
PriorsCaller LoadPriors_Closing(Workspace& ws, Platform& platform);

// "Set &uniform-unbounded prior distributions" (and No to the first-use question): every
// prior uniform-unbounded, priors off, no file named in the status bar, the message.
PriorsCaller LoadPriors_Uniform(Workspace& ws, Platform& platform);

// "&Set or reset prior distributions": true when the editor is to open (some prior is set,
// or Yes to the first-use question); false after No, when the caller goes on with
// LoadPriors_Uniform.
bool LoadPriors_AskSet(Workspace& ws, Dialogs& dialogs);

// The model's objective at a full vector with call code 1, without the prior term.
using ModelAt = std::function<double(std::vector<double>& vec)>;

// The program's model as a ModelAt; `ws` and `platform` must outlive it.
ModelAt programModel(Workspace& ws, Platform& platform);

// The priors editor's closing: the information box; with every prior uniform-unbounded
// priors off; otherwise the offer to save with `savePriors`, the weight from a model that
// reports observations (2 F / (NObs - NFree - 1) at ParValue), and priors left on, the
// constant asked when none was given.
PriorsCaller SetPriors_Closing(Workspace& ws, Platform& platform,
                               const std::function<SaveResult()>& savePriors, const ModelAt& model);

}  // namespace qv
