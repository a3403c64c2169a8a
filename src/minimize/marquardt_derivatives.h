// The gradient and the Hessian of the objective over the free parameters at the current
// point FreeValue, for the Marquardt steps: by central differences, or from the model.
#pragma once

#include "minimize/marquardt_view.h"

namespace qv {

// The offset of free position j for an increment d: d x FreeValue(j), or d itself at 0.
double Marquardt_Offset(double value, double d);

// Evaluates the objective at the paired offset points of every pair j <= k of free positions
// (NFree x (NFree + 1) evaluations, each counted in NF and passed NF as its call code) into
// HessFValues, and the central-difference gradient into FreeGrad. F0 is the objective at
// the current point.
void Marquardt_HessianCalls(MarquardtContext& cx, double F0, double d);

// Turns HessFValues into the symmetric FreeHess; evaluates nothing.
void Marquardt_NumericalHessian(MarquardtContext& cx, double F0, double d);

// Asks the model for its derivatives at ParValue (fuse groups applied first); sets
// DerivsProvided and, when some second derivative of the free parameters is not 0, fills
// FreeGrad and FreeHess.
void Marquardt_AnalyticalDerivatives(MarquardtContext& cx);

}  // namespace qv
