// The hourly catch of a party: its ln-gamma terms, its negative binomial row, and the dureri
// skill update that moves the next hour's distribution towards the catch of the boats still
// fishing.
#pragma once

#include <vector>

#include "model/model_state.h"

namespace qv {

// Sizes LnGamK (0..n), LnGamCK (0..n, 0..n x DBL + M) and LnFact (0..n x DBL + M), cleared,
// and fills them for parties 1..n from the means and variances (arrays 0..3). The rows of
// NegBin_Table do not need them.
void LnGamma_Table(ModelState& m, const std::vector<double>& means,
                   const std::vector<double>& variances);

// Sizes NegBin to (0..n, 0..M) and fills rows 1..n: the probability that a party catches c
// fish in one hour, c = 0..M - 1, and in column M the probability of M fish or more (never
// below 0). A variance not above its mean gives the Poisson row of the mean; a mean of 0
// puts every catch at 0.
void NegBin_Table(ModelState& m, const std::vector<double>& means,
                  const std::vector<double>& variances);

// The skill update after hour h of party s, from the moments m0, m1, m2 of the cumulative
// catch of the boats still fishing below their limit: for h < H it writes MuH(s, h) and
// SigH(s, h) (moved from the base mean and variance by rho), adds a penalty and corrects the
// variance when it is not above the mean, and makes row s of NegBin the distribution of
// hour h + 1. At h >= H it does nothing.
void Update_Skill(ModelState& m, int s, int h, double m0, double m1, double m2, double rho,
                  double baseMean, double baseVariance);

// Makes row s of NegBin the distribution of MuH(s, h) and SigH(s, h); a row that already
// holds it is left as it is.
void NegBin_Table_Hour(ModelState& m, int s, int h);

}  // namespace qv
