// The distribution plots of a one-parameter profile: its seven series (the -ln[L] profile,
// the density, the confidence regions on mode and mean, the cumulative distribution and its
// complement, the Gaussian density), named after the evaluation that filled the profile, and
// their drawing on the plot surface.
#pragma once

#include "evaluate/profile.h"
#include "plots/plot_state.h"
#include "plots/plot_surface.h"

namespace qv {

// The labels of the distribution plot's surface, at their places, all empty.
void Add_DistPlotLabels(PlotSurface& Graph);

// The surface part of the window's clearing: erases the drawing, puts lblXEnd back at left
// 7000 and lblXStart at 520 (lblPlotInfo stays where a plot moved it), empties the eight
// captions and draws the tick marks.
void Clear_DistPlot(PlotSurface& Graph);

// What Show_DistPlots prepares before it shows the window: the three statistics, PlotData
// (0..7, 0..N) filled from the profile's curves, the range hints, PlotXTitle and the seven
// names; series 2 is named by the flags (prior beats posterior beats confidence).
void Fill_DistPlots(PlotState& plot, const Profile& prof, double EstEV, double EstDiff,
                    double EstSE, bool PriorProfileOn, bool BayesProfileOn, bool MLProfileOn);

// The window's three check boxes.
struct DistPlotOptions {
    bool Check_Scatter = true;  // "Draw points"
    bool Check_Line = true;     // "Draw lines"
    bool Check_Drop = false;    // "Drop line plot"
};

// Draws series `series` (1..7) over what the surface holds, scaled to its own range, with
// the reference lines at 0 and 1, the 95 % line of the confidence and cumulative series, the
// range labels and, for series 2, the statistics. Values that are not finite are missing:
// they take no part in the range and are not drawn, and a line does not run through them.
// Nothing is drawn when the x values do not spread.
void Draw_DistPlot(PlotSurface& Graph, const PlotState& plot, const Profile& prof, int series,
                   const DistPlotOptions& options);

}  // namespace qv
