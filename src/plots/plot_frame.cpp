/*
 * Draws the tick marks of both axes; with the default frame the last y tick is at 480 + 9 * 624 =
 * 6096.
 */
#include "plots/plot_frame.h"

namespace qv {

void Draw_Gridmarks(PlotSurface& Graph, const PlotFrame& frame) {
    for (int i = 0; i <= 9; ++i) {
        const double y = frame.y1 + i * frame.yTick;
        Graph.PSet(frame.x1, y);
        Graph.LineTo(frame.x1 + 100, y);
        const double x = frame.x2 - i * frame.xTick;
        Graph.PSet(x, frame.y2);
        Graph.LineTo(x, frame.y2 - 100);
    }
}

}  // namespace qv
