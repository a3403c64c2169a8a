/*
 * Turns the window's events into changes of the form, the plot state and the surface. Form_Load
 * sets the starting options, list choices fill the range boxes through showRowBoxes or seed, and
 * cmdPlot_Click advances count and colour before handing the form to Draw_XYPlot. Item 0 of the X
 * list is the row sequence, so X item n is variable n, while Y item n is variable n + 1; -1 means
 * no choice.
 */
#include "plots/xy_controller.h"

#include <array>
#include <initializer_list>

#include "common/number_text.h"
#include "plots/plot_frame.h"

namespace qv {

namespace {

using enum XYOption;

// The boxes a box unchecks when it becomes checked.
const std::array<std::initializer_list<XYOption>, kXYOptionCount> kUnchecks = {{
    {Drop, Grid10, Grid8},                               // "Points"
    {Drop, Grid10, Grid8, LineLtoR, LineRtoL},           // "Lines <>"
    {Drop, Grid10, Grid8, Line, LineRtoL},               // "Lines >"
    {Drop, Grid10, Grid8, Line, LineLtoR},               // "Lines <"
    {Scatter, Line, LineLtoR, LineRtoL, Grid10, Grid8},  // "Drop lines"
    {Scatter, Line, LineLtoR, LineRtoL, Drop, Grid8},    // "10x10 Grid"
    {Scatter, Line, LineLtoR, LineRtoL, Drop, Grid10},   // "8x8 Grid"
}};

}  // namespace

void XYPlotController::Form_Load() {
    Draw_Gridmarks(Graph_);
    plot_.xy.PlotsContinue = -1;
    // Neither of these two boxes unchecks the other, so both stay checked.
    Option_Click(Line, true);
    Option_Click(Scatter, true);
    Option_Click(Drop, false);
}

void XYPlotController::Form_Unload() {
    shell_.WindowClosed = -1;
}

void XYPlotController::cmdPlot_Click() {
    if (form_.listXVar < 0 || form_.listYVar < 0) return;
    XYPlotState& xy = plot_.xy;
    ++xy.XYPlotCount;
    // The remainder runs from 0 to 14, so a plot never gets 15, the bright white that wipes grids:
    // plot 14 has colour 14, plot 15 has 0, plot 16 has 1. Toggling a grid through this button
    // counts as well.
    xy.XYPlotColour = xy.XYPlotCount % 15;
    Draw_XYPlot(Graph_, plot_, form_);
}

void XYPlotController::cmdClear_Click() {
    XYPlotState& xy = plot_.xy;
    Graph_.Cls();
    xy.XYPlotCount = 0;
    // -1 means the grid is not on the surface, which holds once Cls has run; the next toggle then
    // draws it.
    xy.Grid8State = -1;
    xy.Grid10State = -1;
    Graph_.setLabelLeft("lblXEnd", 7100);
    Graph_.setLabelLeft("lblXStart", 720);
    for (const char* name : {"lblXEnd", "lblXStart", "lblCorr", "lblGraphMax", "lblXMaxMin",
                             "lblYMaxMin", "lblXZero", "lblYZero"})
        Graph_.setCaption(name, "");
    form_.txtXmin.clear();
    form_.txtXmax.clear();
    form_.txtYmin.clear();
    form_.txtYmax.clear();
    // The tick marks went with Cls, so they must be drawn again after it.
    Draw_Gridmarks(Graph_);
    if (form_.listXVar == 0) {
        showRowBoxes();
    } else if (form_.listXVar > 0) {
        form_.directionalEnabled = true;
        seed(form_.listXVar, form_.txtXmin, form_.txtXmax, false);
        form_.xBoxesEnabled = true;
    }
    // With no item selected the boxes stay empty, as cleared above.
    if (form_.listYVar >= 0) seed(form_.listYVar + 1, form_.txtYmin, form_.txtYmax, false);
}

void XYPlotController::listXVar_Click() {
    if (form_.listXVar == 0) {
        showRowBoxes();
    } else if (form_.listXVar > 0) {
        form_.xBoxesEnabled = true;
        form_.directionalEnabled = true;
        seed(form_.listXVar, form_.txtXmin, form_.txtXmax, true);
    }
}

void XYPlotController::listYVar_Click() {
    if (form_.listYVar >= 0) seed(form_.listYVar + 1, form_.txtYmin, form_.txtYmax, true);
}

void XYPlotController::cmdCancel_Click() {
    plot_.xy.PlotsContinue = 0;
}

void XYPlotController::Option_Click(XYOption box, bool checked) {
    form_.setChecked(box, checked);
    if (!checked) return;
    // The others are set directly on the form and not through Option_Click, so no further
    // unchecking follows. The row of the table is found by the enum's value, so both must keep the
    // same order.
    for (XYOption other : kUnchecks[static_cast<std::size_t>(box)]) form_.setChecked(other, false);
}

// The row-sequence axis: the X boxes show the first and last rows with their labels and
// only inform; the directional lines have no meaning.
void XYPlotController::showRowBoxes() {
    // These texts are for display: a plot against the rows reads XYFirstRow and XYLastRow, not the
    // boxes.
    const XYPlotState& xy = plot_.xy;
    form_.txtXmin = sixDecimalText(xy.XYFirstRow) + " (" + generalNumber(xy.XYFirstLabel) + ")";
    form_.txtXmax = sixDecimalText(xy.XYLastRow) + " (" + generalNumber(xy.XYLastLabel) + ")";
    form_.xBoxesEnabled = false;
    form_.setChecked(LineLtoR, false);
    form_.setChecked(LineRtoL, false);
    form_.directionalEnabled = false;
}

void XYPlotController::seed(long variable, std::string& minBox, std::string& maxBox,
                            bool onlyEmpty) {
    const auto v = static_cast<std::size_t>(variable);
    // A negative variable becomes a huge index in the cast and is turned away here too.
    if (v >= plot_.PlotVarMin.size() || v >= plot_.PlotVarMax.size()) return;
    if (!onlyEmpty || minBox.empty()) minBox = sixDecimalText(plot_.PlotVarMin[v]);
    if (!onlyEmpty || maxBox.empty()) maxBox = sixDecimalText(plot_.PlotVarMax[v]);
}

}  // namespace qv
