// The frame the plots map their data into, and its tick marks.
#pragma once

#include "plots/plot_surface.h"

namespace qv {

// The y axis stands at x1 from y1 (its top) down to y2, the x axis at y2 from x1 to x2;
// ticks are xTick and yTick apart.
struct PlotFrame {
    double x1, y1, x2, y2, xTick, yTick;
};

// The frame of the distribution and X-Y plots: 6480 twips wide, 6240 high.
inline constexpr PlotFrame kPlotFrame{720, 480, 7200, 6720, 648, 624};

// Ten ticks 100 twips long on each axis in the foreground colour, each a point set on the
// axis and a line from it: on the y axis from its top down, on the x axis from its far end
// towards the corner, none at the corner itself.
void Draw_Gridmarks(PlotSurface& Graph, const PlotFrame& frame = kPlotFrame);

}  // namespace qv
