// The Marquardt minimizer: damped Newton steps on the objective over the free parameters,
// with numerical or model-supplied derivatives, a damping factor lambda that grows tenfold
// on every failed trial and shrinks tenfold after every accepted iteration, and an axial
// search that verifies the minimum.
#pragma once

#include "minimize/marquardt_view.h"

namespace qv {

// The derivative dialogs: sets DerivMode ("A", "N", or "" when cancelled, leaving ShowDerivs
// as it was) and ShowDerivs.
void Marquardt_ChooseDerivatives(MarquardtState& m, Dialogs& dialogs);

// Sizes the work arrays the minimizer and the matrix routines use for the chosen DerivMode;
// the model's derivative receivers start at zero.
void Marquardt_SizeArrays(Workspace& ws);

// The main menu's Marquardt command between closing the menu and showing it again: the
// derivative choice, the free parameters ("There is nothing to do!" when none), the run.
// True when the run reported its minimum.
bool Marquardt_Command(MarquardtContext& cx);

// One run from ParValue. Leaves the best point reached in the free parameters of ParValue and
// FreeValue; in a maximum-likelihood profile it stores a verified minimum in ProfNegLnL and
// ProfX at ProfPoint instead of reporting it. True when it reported a minimum.
bool Marquardt_Minimize(MarquardtContext& cx);

}  // namespace qv
