// Hour by hour, the catch and the end of the boat-trips of each party size and behaviour
// type: ASI boats end their trip by a Weibull survival curve in the hours fished, ASD boats by
// the same kind of curve with each hour's survival ratio raised to (c + 1)^zeta, c being the
// catch so far. A party stops when its catch reaches or would pass its bag limit, and every
// trip still running in the last hour class ends there.
#pragma once

#include <vector>

#include "model/model_state.h"

namespace qv {

// Fills the survival tables and, for every party with a share, the tables of both behaviour
// types (ASI when pASD < 1, ASD when pASD > 0); the tables of a party or type not computed
// are zeroed, and so are MuH and SigH of a party without a share. Needs the base NegBin rows
// for `means` and `variances` (NegBin_Table), DBLParty, NASI and NASD, and the arrays sized
// by Dim_Model_Arrays. In simulation mode (InitChoice "S") it fills CatchDistASI/ASD too.
void Predict_Trips(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances, double psi, double phi, double alpha,
                   double beta, double zeta, const std::vector<double>& partyProps, double pASD,
                   double rho);

// The tables of party s for one behaviour type, from its first hour on the base NegBin row.
// Predict_Trips has prepared the survival tables and quitting shares of this prediction.
void Predict_ASI(ModelState& m, int s, double baseMean, double baseVariance, double rho);
void Predict_ASD(ModelState& m, int s, double baseMean, double baseVariance, double rho);

}  // namespace qv
