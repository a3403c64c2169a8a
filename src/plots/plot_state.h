// The plot series that the distribution plots fill at every show and the X-Y plot window
// reads, and what the distribution plot keeps of its profile's statistics.
#pragma once

#include <string>
#include <vector>

#include "common/arrays.h"

namespace qv {

// What the X-Y plot window and its opener share, kept for the whole run: the rows plotted and
// their labels, the plots asked for since the last clearing with the colour of the current
// one, the grid states and the window's answer to its opener.
struct XYPlotState {
    double XYFirstRow = 0, XYLastRow = 0;      // whole row numbers, first to last plotted
    double XYFirstLabel = 0, XYLastLabel = 0;  // x-axis values of the first and last row
    int XYPlotCount = 0;
    int XYPlotColour = 0;                 // XYPlotCount modulo 15
    int Grid8State = 0, Grid10State = 0;  // 1 drawn, -1 not drawn, 0 before the first clearing
    int PlotsContinue = 0;                // -1 go on with the next page, 0 the user quit
};

struct PlotState {
    Array2<double> PlotData;                     // (series 0..7, point 0..N); 1..7 and 1..N used
    std::vector<std::string> PlotVarNames;       // 0..7, the series names
    std::vector<double> PlotVarMin, PlotVarMax;  // 0..7, range hints for the X-Y plot
    std::string PlotXTitle;
    // The profile's mean, mode minus mean and SD, shown with series 2.
    double DistEVEstimate = 0, DistEstDiff = 0, DistEstSE = 0;
    XYPlotState xy;
};

}  // namespace qv
