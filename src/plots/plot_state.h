// The plot series that the distribution plots fill at every show and the X-Y plot window
// reads, and what the distribution plot keeps of its profile's statistics.
#pragma once

#include <string>
#include <vector>

#include "common/arrays.h"

namespace qv {

struct PlotState {
    Array2<double> PlotData;                     // (series 0..7, point 0..N); 1..7 and 1..N used
    std::vector<std::string> PlotVarNames;       // 0..7, the series names
    std::vector<double> PlotVarMin, PlotVarMax;  // 0..7, range hints for the X-Y plot
    std::string PlotXTitle;
    // The profile's mean, mode minus mean and SD, shown with series 2.
    double DistEVEstimate = 0, DistEstDiff = 0, DistEstSE = 0;
};

}  // namespace qv
