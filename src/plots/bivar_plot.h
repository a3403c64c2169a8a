// The bivariate density plot: the joint posterior density of the profiled parameter and the
// one parameter integrated with it, drawn as cells coloured by how many standard errors they
// lie from the peak under a bivariate normal reading, with a legend of the seven bands,
// dotted lines at 0 and 1, the ranges, the peak and the weighted correlation.
#pragma once

#include <string>
#include <vector>

#include "common/arrays.h"
#include "plots/plot_frame.h"
#include "plots/plot_surface.h"

namespace qv {

// The frame before a plot widens it: x 720 to 8640, y 480 to 6720, ticks 792 and 624 apart.
inline constexpr PlotFrame kBivarFrame{720, 480, 8640, 6720, 792, 624};

// The captions of the window's labels beside the surface.
struct BivarPlotLabels {
    std::string lblLegend, lblCorr, lblPeak;
};

// The labels of the plot's surface, at their places, all empty.
void Add_BivarPlotLabels(PlotSurface& Graph);

// The window's clearing: erases the surface, empties lblXYMax, lblXYMin, lblVar, lblLineInfo,
// lblCorr and lblPeak, and draws the tick marks on the unwidened frame.
void Clear_BivarPlot(PlotSurface& Graph, BivarPlotLabels& labels);

// The seven bands of the legend box, top to bottom colours 12, 6, 14, 2, 3, 1, 5.
void Draw_BivarLegend(PlotSurface& LegendBox);

// What one plot is drawn from: x(1..n) and y(1..m) ascending and equally spaced, the density
// (1..n, 1..m), its peak and the peak's values, and the two parameters' numbers.
struct BivarPlotData {
    const std::vector<double>& x;
    const std::vector<double>& y;
    const Array2<double>& density;
    double peak;
    int parX, parY;
    int n, m;
    double peakX, peakY;
};

// The frame a plot widened, half a cell beyond the first and last values on each side.
struct BivarPlotResult {
    bool show = false;  // whether the window is to be shown
    PlotFrame frame = kBivarFrame;
};

// Clears the plot and draws it. Nothing is drawn, and the window is not to be shown, when n or
// m is below 3 or the arrays do not cover them, when the values do not spread, or when the
// peak is not positive (the legend is painted then).
BivarPlotResult Draw_BivarPlot(PlotSurface& Graph, PlotSurface& LegendBox, BivarPlotLabels& labels,
                               const BivarPlotData& d);

}  // namespace qv
