// The prior -ln[L] of a parameter vector, and the standard normal cumulative probability that
// the cliff and bounded-uniform priors use.
#pragma once

#include <string>
#include <vector>

#include "priors/prior_set.h"

namespace qv {

// The edges of the supports: the gamma's, ln-normal's and beta's lower edge, the beta's upper.
inline constexpr double PriorSupportLow = 1E-06;
inline constexpr double PriorSupportHigh = 0.999999;

// A second-term text of the bounded uniform as a number: the number it holds, 0 for none.
double priorTermNumber(const std::string& text);

// The shape values a and b of the Beta prior of mean m and SD s:
// a = c m, b = c (1 - m), with c = (m - m^2 - s^2) / s^2.
struct BetaShapes {
    double a, b;
};
BetaShapes betaShapes(double m, double s);

// Why the -ln[L] of an E, G, L or B prior whose entries meet its family's requirements is
// not a finite number where its density is highest: the spread value (rate, shape, sigma,
// mode) that is no number, naming the entry that makes it so, or the -ln[L] itself at the
// point of the support nearest the mode or one SD either side. "" when all are finite, and
// for the other codes.
std::string priorSpreadFault(char code, double m, double s);

// Sets PriorNegLnL(i) of every parameter 1..NPar of `x` (a full vector 0..NPar) by its
// prior, measured from the distribution's most likely value, with a steep quadratic penalty
// outside its support, and PriorSum = invLikeConst x their sum. Checks nothing and
// allocates nothing; a code outside the nine contributes 0.
void Prior_NegLnL(PriorSet& priors, const std::vector<double>& x, double invLikeConst);

// The standard normal cumulative probability at x, by the ten-coefficient Chebyshev
// approximation of the complementary error function (exactly 0 below about -38.5 and 1
// above about 8.25).
double NormalCDF(double x);

}  // namespace qv
