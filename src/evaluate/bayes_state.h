// What the Bayesian posterior evaluation keeps from one run to the next (all zero before the
// first run): the statistics of the last posterior, the answers last typed, the profiled
// parameter's saved state, the grid integration's working values and the bivariate density
// grid of the profiled parameter and the one parameter integrated with it.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "evaluate/profile.h"

namespace qv {

// The joint posterior density of the profiled parameter (rows, profile points 1..N) and the
// one integrated parameter (columns, grid points 1..G). While the point loop records it,
// BivarDensity holds each cell's log-weight RefNegLnL - f; the ending turns the grid into
// densities and says what it covers.
struct BivarGrid {
    Array2<double> BivarDensity;            // (0..N, 0..G); row 0 and column 0 stay 0
    std::vector<double> BivarX;             // 0..N, the profiled parameter's value of each row
    std::vector<double> BivarY;             // 0..G, the integrated parameter's value of each column
    double BivarPeak = 0;                   // the largest weight recorded
    double BivarPeakX = 0, BivarPeakY = 0;  // the values of its cell
    // What a finished grid covers: the two parameters and its sizes; 0 while none is.
    std::int16_t ParX = 0, ParY = 0, NX = 0, NY = 0;
    // The densities are relative to the peak (exp(-(f - RefNegLnL)) overflowed at the peak).
    bool RelativeToPeak = false;

    // Whether the grid was finished for these parameters and sizes.
    bool covers(int parX, int parY, int n, int g) const {
        return NX >= 3 && NY >= 3 && ParX == parX && ParY == parY && NX == n && NY == g &&
               BivarDensity.upper1() >= n && BivarDensity.upper2() >= g &&
               static_cast<long>(BivarX.size()) > n && static_cast<long>(BivarY.size()) > g;
    }
};

// The sum of a profile point's grid weights exp(a), a = RefNegLnL - f, added one at a time
// and kept as exp(shift) x sum, so that it can neither overflow nor underflow.
struct PosteriorSum {
    double shift = -std::numeric_limits<double>::infinity(), sum = 0;
    void add(double a);
    // -ln of the total, or 1E+20 when every weight was 0.
    double negLn() const;
};

struct BayesRunState : ProfileRunState {
    std::string ParamAnswer;       // the text last typed for the parameter number
    std::int16_t MiddlePoint = 0;  // (N - 1) / 2 + 1, the point at CentreValue
    std::int16_t GridMiddle = 0;   // (G - 1) / 2 + 1, the grid point at a parameter's value

    // The grid integration.
    double RefNegLnL = 0;            // -ln[posterior] at the centre of the grid and of the profile
    double PointNegLnL = 0;          // -ln[posterior] of the grid point just evaluated
    PosteriorSum PostSum;            // the current profile point's sum of weights
    std::int16_t GridIndex[7] = {};  // 1..6, the current grid point of each level
    std::int64_t CallCount = 0;      // evaluations made since the loop began
    std::int64_t SecondsLeft = 0;    // the time estimate, whole seconds

    BivarGrid bivar;
};

}  // namespace qv
