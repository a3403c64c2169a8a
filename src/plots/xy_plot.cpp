/*
 * Draws one variable against the rows or against another variable inside a frame that spans 720 to
 * 7200 across and 480 to 6720 down, in twips. Draw_XYPlot first looks for a checked grid box and
 * otherwise picks one of two plot routines. Both settle the ranges from the boxes and the data,
 * derive the scales, write the captions, then draw lines before dots, skipping absent values.
 * Widened ranges go back into the form's boxes, so they carry over to the next plot laid on top.
 */
#include "plots/xy_plot.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "plots/xy_stats.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";
// A cell holding exactly this value counts as absent, see xyPresent.
constexpr double kMissing = 1E-100;
constexpr int kBrightWhite = 15;

// The six-decimal rounding of a bound; from 1E15 on there is nothing left to round.
double sixDecimals(double v) {
    // Written as a negated test so that NaN is returned unchanged too. Below the limit, 1.23456789
    // becomes 1234567.89, then 1234568, then 1.234568.
    if (!(std::abs(v) < 1E15)) return v;
    return std::floor(v * 1000000 + 0.5) / 1000000;
}

double boxValue(const std::string& text) {
    return leadingNumber(text, Blanks::Anywhere);
}

// Only the caption is rounded; the scales use the bounds as they are.
std::string rangeCaption(const char* axis, double max, double min) {
    return std::string(axis) + "-Max =  " + signedNumber(sixDecimals(max)) + kCrLf + axis +
           "-Min =  " + signedNumber(sixDecimals(min));
}

// Widens [lo, hi] to the present values of `variable` over the rows, rewriting a widened
// bound's box.
void widen(const PlotState& plot, long variable, long r1, long rN, double& lo, double& hi,
           std::string& loBox, std::string& hiBox) {
    // The range only grows: boxes of 0 and 5 with values 2 and 8 give 0 to 8. The two tests are
    // independent because bounds typed in reverse can both be moved by one value: with lo 10 and
    // hi 3, a value of 5 sets both to 5.
    for (long r = r1; r <= rN; ++r) {
        if (!xyPresent(plot, variable, r)) continue;
        const double v = plot.PlotData(variable, r);
        if (v > hi) {
            hi = v;
            hiBox = sixDecimalText(hi);
        }
        if (v < lo) {
            lo = v;
            loBox = sixDecimalText(lo);
        }
    }
}

// A flat range of a plot against a variable: 10 % either side of its value, or -1 to 1
// around 0; both boxes rewritten.
void unflatten(double& lo, double& hi, std::string& loBox, std::string& hiBox) {
    // The scales divide by hi - lo, so a flat range has to be opened before they are worked out.
    if (hi != lo) return;
    const double v = lo;
    if (v == 0) {
        hi = 1;
        lo = -1;
    } else {
        // For a negative value 1.1 * v is the lower one: -10 gives -11 to -9.
        lo = std::min(0.9 * v, 1.1 * v);
        hi = std::max(0.9 * v, 1.1 * v);
    }
    hiBox = sixDecimalText(hi);
    loBox = sixDecimalText(lo);
}

// The dashed line at y = 0 across the frame, with its note.
void zeroLineY(PlotSurface& Graph, double B, double sy, double YMin) {
    // B is the height of YMin, the frame's bottom. For a range of -1 to 3, sy is 1560 and B is
    // 6720, so zero lies at 5160.
    const double Y0 = B + sy * YMin;
    Graph.setDrawStyle(DrawStyle::Dash);
    Graph.Line(720, Y0, 7200, Y0);
    // The style stays set on the surface, so it must go back to solid or the plot's own lines
    // would be dashed.
    Graph.setDrawStyle(DrawStyle::Solid);
    Graph.setCaption("lblYZero", "Horizontal dashed line shows Y=0");
}

// A filled dot in the plot's colour, with its drop line to the x axis.
void dot(PlotSurface& Graph, double X, double Y, int colour, bool dropLine) {
    Graph.setFillStyle(FillStyle::Solid);
    Graph.setFillColor(colour);
    Graph.Circle(X, Y, 30, colour);
    // 6720 is the bottom of the frame.
    if (dropLine) Graph.Line(X, Y, X, 6720, colour);
}

void writePointPassCaption(PlotSurface& Graph, const XYSums& sums, const XYPlotForm& form) {
    // When no caption comes back, the label keeps its present text, such as the one from the line
    // pass.
    if (std::optional<std::string> caption = PointPass_Caption(
            sums, form.isChecked(XYOption::Scatter), form.isChecked(XYOption::Drop)))
        Graph.setCaption("lblCorr", *caption);
}

void plotAgainstRows(PlotSurface& Graph, PlotState& plot, XYPlotForm& form) {
    XYPlotState& xy = plot.xy;
    // The Y list has no row-sequence item, so its item 0 is variable 1.
    const long k = form.listYVar + 1;
    const long r1 = static_cast<long>(xy.XYFirstRow);
    long rN = static_cast<long>(xy.XYLastRow);
    const int colour = xy.XYPlotColour;

    // 1.-3. The Y range.
    double YMin = boxValue(form.txtYmin), YMax = boxValue(form.txtYmax);
    widen(plot, k, r1, rN, YMin, YMax, form.txtYmin, form.txtYmax);
    if (YMax == YMin) {
        YMin = -1;
        YMax = 1;
    }
    // 4. A one-row plot reaches to the next row.
    if (rN == r1) {
        // Without a second row sx would divide by zero. The new last row and label are stored in
        // the plot state, so later plots of the page use them too.
        xy.XYLastRow = static_cast<double>(r1 + 1);
        xy.XYLastLabel = xy.XYFirstLabel + 1;
        rN = r1 + 1;
    }
    // 5.-6. Scales, places and labels of the rows.
    const double sx = 6480.0 / static_cast<double>(rN - r1);
    const double sy = 6240 / (YMax - YMin);
    // Surface coordinates grow downward, so heights are subtracted from B, which comes to 6240 +
    // 480 = 6720.
    const double B = (YMax - YMin) * sy + 480;
    auto X = [&](long r) { return 720 + sx * static_cast<double>(r - r1); };
    auto Y = [&](long r) { return B - (plot.PlotData(k, r) - YMin) * sy; };
    // Labels are spread evenly over the rows: with rows 1 to 11 labelled 0 to 100, row 6 gets 50.
    // They serve as the x values of the statistics.
    auto label = [&](long r) {
        return xy.XYFirstLabel + (xy.XYLastLabel - xy.XYFirstLabel) * static_cast<double>(r - r1) /
                                     static_cast<double>(rN - r1);
    };
    auto present = [&](long r) { return xyPresent(plot, k, r); };

    // 7.-8. Zero line and captions.
    Graph.setCaption("lblYZero", "");
    Graph.setCaption("lblCorr", "");
    // A zero that falls on the top or bottom edge gets no line.
    if (YMin < 0 && 0 < YMax) zeroLineY(Graph, B, sy, YMin);
    Graph.setCaption("lblGraphMax", rangeCaption("Y", YMax, YMin));
    Graph.setCaption("lblYMaxMin", "");
    Graph.setCaption("lblXMaxMin", "");
    Graph.setCaption("lblXStart", generalNumber(xy.XYFirstLabel));
    Graph.setCaption("lblXEnd", generalNumber(xy.XYLastLabel));

    // 9. Line pass.
    if (form.isChecked(XYOption::Line)) {
        XYSums sums;
        if (present(r1)) {
            Graph.PSet(X(r1), Y(r1));
            sums.add(label(r1), plot.PlotData(k, r1));
        }
        // LineTo starts where the last call ended, so a present row after an absent one only sets
        // a new start. With rows 1, 2 and 4 present, 1 and 2 are joined and 4 stands alone.
        for (long r = r1 + 1; r <= rN; ++r) {
            if (!present(r)) continue;
            sums.add(label(r), plot.PlotData(k, r));
            if (present(r - 1))
                Graph.LineTo(X(r), Y(r), colour);
            else
                Graph.PSet(X(r), Y(r), kBrightWhite);
        }
        // Two points always lie on one straight line, so a correlation says something only from
        // three on.
        if (sums.n > 2) Graph.setCaption("lblCorr", Correlation_Caption(sums));
    }

    // 10. Point pass.
    if (form.isChecked(XYOption::Scatter) || form.isChecked(XYOption::Drop)) {
        // The sums are built anew because the line pass may not have run.
        XYSums sums;
        for (long r = r1; r <= rN; ++r) {
            if (!present(r)) continue;
            sums.add(label(r), plot.PlotData(k, r));
            dot(Graph, X(r), Y(r), colour, form.isChecked(XYOption::Drop));
        }
        writePointPassCaption(Graph, sums, form);
    }
}

void plotAgainstVariable(PlotSurface& Graph, PlotState& plot, XYPlotForm& form) {
    const XYPlotState& xy = plot.xy;
    // X item 0 is the row sequence, so the item number is already the variable's number; the Y
    // item needs 1 added.
    const long kx = form.listXVar, ky = form.listYVar + 1;
    const long r1 = static_cast<long>(xy.XYFirstRow), rN = static_cast<long>(xy.XYLastRow);
    const int colour = xy.XYPlotColour;

    // 1.-3. The ranges.
    double XMin = boxValue(form.txtXmin), XMax = boxValue(form.txtXmax);
    double YMin = boxValue(form.txtYmin), YMax = boxValue(form.txtYmax);
    widen(plot, kx, r1, rN, XMin, XMax, form.txtXmin, form.txtXmax);
    widen(plot, ky, r1, rN, YMin, YMax, form.txtYmin, form.txtYmax);
    // Flatness is judged after widening, since the data may already have opened a range that was
    // equal in the boxes.
    unflatten(XMin, XMax, form.txtXmin, form.txtXmax);
    unflatten(YMin, YMax, form.txtYmin, form.txtYmax);

    // 4. Scales.
    const double sx = 6480 / (XMax - XMin);
    const double sy = 6240 / (YMax - YMin);
    const double B = (YMax - YMin) * sy + 480;
    // The distance of x = 0 from the frame's left edge, which may lie outside the frame. For -2 to
    // 8 it is 1296 and sx is 648, so -2 lands on 720 and 8 on 7200.
    const double X0 = -XMin / (XMax - XMin) * 6480;
    auto xOf = [&](long r) { return plot.PlotData(kx, r); };
    auto yOf = [&](long r) { return plot.PlotData(ky, r); };
    auto X = [&](long r) { return 720 + X0 + sx * xOf(r); };
    auto Y = [&](long r) { return B - (yOf(r) - YMin) * sy; };
    // A row counts only if both of its values are present.
    auto point = [&](long r) { return xyPresent(plot, kx, r) && xyPresent(plot, ky, r); };

    // 5.-6. Zero lines and captions.
    Graph.setCaption("lblYZero", "");
    if (YMin < 0 && 0 < YMax) zeroLineY(Graph, B, sy, YMin);
    Graph.setCaption("lblXZero", "");
    if (XMin < 0 && 0 < XMax) {
        Graph.setDrawStyle(DrawStyle::Dash);
        Graph.Line(720 + X0, 480, 720 + X0, 6720);
        Graph.setDrawStyle(DrawStyle::Solid);
        Graph.setCaption("lblXZero", "Vertical dashed line shows X=0");
    }
    Graph.setCaption("lblYMaxMin", rangeCaption("Y", YMax, YMin));
    Graph.setCaption("lblXMaxMin", rangeCaption("X", XMax, XMin));
    Graph.setCaption("lblGraphMax", "");

    // 7. Line pass: "Lines <>" joins every step, "Lines >" those that do not go left,
    // "Lines <" those that do not go right.
    const bool both = form.isChecked(XYOption::Line);
    const bool toRight = form.isChecked(XYOption::LineLtoR);
    const bool toLeft = form.isChecked(XYOption::LineRtoL);
    if (both || toRight || toLeft) {
        if (point(r1)) Graph.PSet(X(r1), Y(r1), kBrightWhite);
        for (long r = r1 + 1; r <= rN; ++r) {
            if (!point(r)) continue;
            // The comparisons are negated so that a step with equal x is drawn in either
            // direction.
            if (point(r - 1) &&
                (both || (toRight && !(xOf(r) < xOf(r - 1))) || (toLeft && !(xOf(r) > xOf(r - 1)))))
                Graph.LineTo(X(r), Y(r), colour);
            // Setting the point also moves the start of the next line, even when this step was not
            // drawn. With "Lines >" and x values 1, 3, 2, 4, the steps 1 to 3 and 2 to 4 are
            // drawn, the second from the point at 2.
            Graph.PSet(X(r), Y(r), kBrightWhite);
        }
    }

    // 8. Point pass.
    if (form.isChecked(XYOption::Scatter) || form.isChecked(XYOption::Drop)) {
        XYSums sums;
        for (long r = r1; r <= rN; ++r) {
            if (!point(r)) continue;
            sums.add(xOf(r), yOf(r));
            dot(Graph, X(r), Y(r), colour, form.isChecked(XYOption::Drop));
        }
        writePointPassCaption(Graph, sums, form);
    }
}

// Flips the state between 1 (shown) and -1 (not shown), then draws the same dotted lines in colour
// 0 or in bright white, which wipes them. A state of 0 stays 0 and draws white.
void toggleGrid(PlotSurface& Graph, int& state, int cells) {
    Graph.setDrawStyle(DrawStyle::Dot);
    state = state > 0 ? -1 : state < 0 ? 1 : 0;
    const int colour = state == 1 ? 0 : kBrightWhite;
    const double dx = 6480.0 / cells, dy = 6240.0 / cells;
    // Only inner lines are drawn: 8 cells give 7 lines each way, 810 twips apart across and 780
    // down, the first vertical one at 1530.
    for (int i = 1; i < cells; ++i) {
        Graph.Line(720 + dx * i, 480, 720 + dx * i, 6720, colour);
        Graph.Line(720, 480 + dy * i, 7200, 480 + dy * i, colour);
    }
    Graph.setDrawStyle(DrawStyle::Solid);
}

}  // namespace

// The plot routines and the controller reach the labels by these names, so a name must change
// everywhere at once. The positions lie outside the frame: to its right, below it, or above it for
// lblGraphPage.
void Add_XYPlotLabels(PlotSurface& Graph) {
    Graph.addLabel("lblYMaxMin", 7620, 1680);
    Graph.addLabel("lblXMaxMin", 7620, 2400);
    Graph.addLabel("lblGraphMax", 7620, 3120);
    Graph.addLabel("lblCorr", 7620, 3840);
    Graph.addLabel("lblXZero", 7380, 5760);
    Graph.addLabel("lblYZero", 7380, 6060);
    Graph.addLabel("lblXStart", 540, 6840);
    Graph.addLabel("lblXEnd", 7080, 6840);
    Graph.addLabel("lblGraphPage", 1000, 195);
}

// The text goes into the range boxes and is read back by the next plot. A maximum of 2.0000004 is
// written as 2, and widen then raises the bound to the exact value again.
std::string sixDecimalText(double v) {
    return generalNumber(sixDecimals(v));
}

bool xyPresent(const PlotState& plot, long variable, long row) {
    // The indices are checked before the cell is read; both upper bounds are themselves valid
    // indices.
    if (variable < 0 || variable > plot.PlotData.upper1() || row < 0 ||
        row > plot.PlotData.upper2())
        return false;
    const double v = plot.PlotData(variable, row);
    return std::isfinite(v) && v != kMissing;
}

void Draw_XYPlot(PlotSurface& Graph, PlotState& plot, XYPlotForm& form) {
    if (form.listXVar < 0 || form.listYVar < 0) return;
    // A checked grid box takes the place of a plot: the call toggles the grid and returns. Both
    // lists still need a selection for this.
    if (form.isChecked(XYOption::Grid8)) return Toggle_Grid8x8(Graph, plot.xy);
    if (form.isChecked(XYOption::Grid10)) return Toggle_Grid10x10(Graph, plot.xy);
    if (form.listXVar == 0)
        plotAgainstRows(Graph, plot, form);
    else
        plotAgainstVariable(Graph, plot, form);
}

void Toggle_Grid8x8(PlotSurface& Graph, XYPlotState& xy) {
    toggleGrid(Graph, xy.Grid8State, 8);
}

void Toggle_Grid10x10(PlotSurface& Graph, XYPlotState& xy) {
    toggleGrid(Graph, xy.Grid10State, 10);
}

}  // namespace qv
