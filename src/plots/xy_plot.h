// The drawing of the X-Y plot window "Data and prediction plots": one variable of the plot
// table against the row order or against another variable, as points, connecting lines, drop
// lines, dashed zero lines and dotted grids, each plot over the earlier ones in its own
// colour, with its ranges and statistics written into the surface's captions.
#pragma once

#include <array>
#include <string>

#include "plots/plot_state.h"
#include "plots/plot_surface.h"

namespace qv {

// The seven option boxes, in the window's order.
enum class XYOption { Scatter, Line, LineLtoR, LineRtoL, Drop, Grid10, Grid8 };
inline constexpr int kXYOptionCount = 7;

// The window's controls as the drawing reads and writes them.
struct XYPlotForm {
    int listXVar = -1;  // selected item: 0 the row order, k variable k; -1 none
    int listYVar = -1;  // selected item: j variable j + 1; -1 none
    std::string txtXmin, txtXmax, txtYmin, txtYmax;
    bool xBoxesEnabled = true;
    std::array<bool, kXYOptionCount> checked{};
    bool directionalEnabled = true;  // "Lines >" and "Lines <"
    bool isChecked(XYOption box) const { return checked[static_cast<std::size_t>(box)]; }
    void setChecked(XYOption box, bool on) { checked[static_cast<std::size_t>(box)] = on; }
};

// The labels of the window's surface, at their places, all empty.
void Add_XYPlotLabels(PlotSurface& Graph);

// The text of a number in a range box: rounded to six decimals (halves up) and written in its
// general form; from a magnitude of 1E15 on, where the rounding changes nothing, unrounded.
std::string sixDecimalText(double v);

// Whether cell (variable, row) of the table holds a value: inside the table, finite and not
// the missing-value marker 1E-100.
bool xyPresent(const PlotState& plot, long variable, long row);

// One plot, or while a grid box is checked that grid drawn or erased; nothing while either
// list has no selection. Widens the working range from the range boxes to the data and
// rewrites the widened boxes; a one-row plot against the row order moves XYLastRow and
// XYLastLabel one row on.
void Draw_XYPlot(PlotSurface& Graph, PlotState& plot, XYPlotForm& form);

// Flip a grid's state and draw it dotted in black (now drawn) or bright white (erased).
void Toggle_Grid8x8(PlotSurface& Graph, XYPlotState& xy);
void Toggle_Grid10x10(PlotSurface& Graph, XYPlotState& xy);

}  // namespace qv
