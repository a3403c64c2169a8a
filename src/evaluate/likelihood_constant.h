// The likelihood constant K (-ln[L] = K x objective), kept as its reciprocal InvLikeConst,
// and the one rule for every conversion between objective units and -ln[L] units.
#pragma once

#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// Asks the user for K until a finite positive number with a finite positive reciprocal is
// given, offering the model's suggestion (ModelLikeConst) or the sum-of-squares one (NObs,
// NFreeCov, ObjAtEstimate); stores 1 / K in InvLikeConst. Cannot be cancelled.
void Get_Likelihood_Constant(Workspace& ws, Platform& platform);

// The refusal of a constant or a degrees-of-freedom count that is not positive.
void Warn_Insufficient_DF(Dialogs& dialogs);

// The conversions; no other code converts on its own.
double objectiveToNegLnL(double objective, double invLikeConst);
double negLnLToObjective(double negLnL, double invLikeConst);
double covarianceFromInverseHessian(double element, double invLikeConst);
double determinantFromInverseHessian(double det, double invLikeConst, int nFree);
double likelihoodConstantShown(double invLikeConst);  // K itself

}  // namespace qv
