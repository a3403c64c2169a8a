// What the maximum-likelihood profile keeps from one run to the next (all zero before the
// first run).
#pragma once

#include <cstdint>
#include <string>

#include "evaluate/profile.h"

namespace qv {

struct MLRunState {
    ProfileStats stats;            // the last profile's statistics, mode point and spacing h
    std::string PointsAnswer;      // the text last typed for the number of points
    double CentreValue = 0;        // the profiled parameter's value when the point loop began
    double SavedStep = 0;          // its step size as this run found it
    double BestNegLnL = 0;         // the smallest -ln[L] of the loop so far
    double MiddlePoint = 0;        // (N - 1) / 2 + 1, the point at CentreValue
    std::int16_t EditorShown = 0;  // 1 once this run has shown the algorithm data editor
    double StartTime = 0;          // monotonic clock reading, seconds, as the loop began
    std::int32_t SecondsLeft = 0;  // the time estimate and its two texts
    std::string MinutesText, SecondsText;
};

}  // namespace qv
