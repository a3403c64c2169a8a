// The Simplex minimizer's program-wide state. It lives for the whole run of the program, so a
// simplex left by one minimization can be resumed by the next (SimplexBuilt, in ShellFlags).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/arrays.h"

namespace qv {

struct SimplexState {
    // Simplex(i, k): free coordinate i (1..NFree, in FreeIdx order) of vertex k (1..NFree+1);
    // column CentroidCol holds the centroid. Sized (0..NPar, 0..NPar+2) before a new build.
    Array2<double> Simplex;
    std::vector<double> VertexF;  // 0..NPar+1: objective value of vertex k
    std::int16_t LowVertex = 0;   // column of the best vertex, from the last ranking
    std::int16_t HighVertex = 0;  // column of the worst vertex
    std::int16_t CentroidCol = 0;
    std::vector<double> ModelPar;    // 0..NPar: full vector of the last evaluation
    std::vector<double> TrialPoint;  // 0..NPar: trial point, free coordinates 1..NFree
    std::vector<double> ExtPoint;    // 0..NPar: extension point
    double TrialF = 0;
    std::int32_t NIterations = 0;
    std::int16_t NRestarts = 0;
    std::int32_t DisplayCounter = 0;
    std::int32_t FileCounter = 0;
    int MinInterrupt = 0;  // -1 once the window's interrupt button was pressed
    std::int16_t SimplexStop = 0;
    std::int16_t ShowProgressNow = 0;
    std::int16_t NImproved = 0;  // vertices the last reflected point improved on
    std::string ActionLabel;     // the move accepted in the last iteration (22 characters)
};

}  // namespace qv
