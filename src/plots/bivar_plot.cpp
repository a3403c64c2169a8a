/*
 * Paints a two-parameter density as a grid of coloured cells, with its legend, reference lines,
 * captions and weighted correlation. Draw_BivarPlot checks the data, clears the surface, widens
 * the frame by half a cell and maps values to twips, then paints the cells and gathers the
 * correlation sums in the same pass. Its early returns leave show false, which turns true only
 * once the whole plot is done. The surface's labels must have been added first, since captions are
 * set by name.
 */
#include "plots/bivar_plot.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";
// Element 6 - 2k is the colour of the band ending k + 0.5 SEs from the peak; 7 the peak.
constexpr int BivColours[9] = {0, 5, 1, 3, 2, 14, 6, 12, 0};
const std::string BivLegendSep = "\r\n\n";

std::string number(double v) {
    return formatPattern(v, "0.000E+00");
}

// The colour of a cell whose density is r times the peak's.
int cellColour(double r) {
    // The limits exp(-k*k/2) rise as k falls, so the first one above r names the cell's band. For
    // r = 0.5 the limit at k = 1.5 is 0.325, too low, and at k = 1 it is 0.607, so element 4,
    // colour 2, is taken. Beyond 3 SEs element 0 is swapped for 15, bright white.
    for (double k : {3.0, 2.5, 2.0, 1.5, 1.0, 0.5, 0.0}) {
        if (std::exp(-k * k / 2) > r) {
            const int c = BivColours[static_cast<int>(6 - 2 * k)];
            return c == 0 ? 15 : c;
        }
    }
    return r == 1 ? BivColours[7] : 0;
}

// Elements count from 1, so a vector needs more than n entries. Three values a side leave at least
// one inner cell and keep n - 1 from being 0.
bool covered(const BivarPlotData& d) {
    return d.n >= 3 && d.m >= 3 && static_cast<long>(d.x.size()) > d.n &&
           static_cast<long>(d.y.size()) > d.m && d.density.upper1() >= d.n &&
           d.density.upper2() >= d.m;
}

}  // namespace

void Add_BivarPlotLabels(PlotSurface& Graph) {
    Graph.addLabel("lblVar", 1920, 120);
    Graph.addLabel("lblLineInfo", 5760, 240);
    Graph.addLabel("lblXYMin", 1680, 6840);
    Graph.addLabel("lblXYMax", 5640, 6840);
}

void Clear_BivarPlot(PlotSurface& Graph, BivarPlotLabels& labels) {
    Graph.Cls();
    for (const char* name : {"lblXYMax", "lblXYMin", "lblVar", "lblLineInfo"})
        Graph.setCaption(name, "");
    labels.lblCorr.clear();
    labels.lblPeak.clear();
    // The tick marks come after Cls, which would erase them.
    Draw_Gridmarks(Graph, kBivarFrame);
}

void Draw_BivarLegend(PlotSurface& LegendBox) {
    // Colours run from the peak at the top outwards, the order of the captions in lblLegend.
    const double h = LegendBox.ScaleHeight(), w = LegendBox.ScaleWidth();
    for (int k = 1; k <= 7; ++k)
        LegendBox.BoxFilled(0, (k - 1) * h / 7, w, k * h / 7, BivColours[8 - k]);
}

BivarPlotResult Draw_BivarPlot(PlotSurface& Graph, PlotSurface& LegendBox, BivarPlotLabels& labels,
                               const BivarPlotData& d) {
    BivarPlotResult result;
    if (!covered(d)) return result;
    Clear_BivarPlot(Graph, labels);
    const int n = d.n, m = d.m;
    const std::vector<double>& x = d.x;
    const std::vector<double>& y = d.y;
    const std::string title1 = "Values for parameter # " + generalNumber(d.parX);
    const std::string title2 = "Values for parameter # " + generalNumber(d.parY);

    // Half a step is added at both ends so that the outer values are cell centres: values 1 to 5
    // span 0.5 to 5.5.
    const double hx = (x[2] - x[1]) / 2, xlo = x[1] - hx, xhi = x[n] + hx;
    const double hy = (y[2] - y[1]) / 2, ylo = y[1] - hy, yhi = y[m] + hy;

    PlotFrame& f = result.frame;
    // x1 must be set before x2, which measures from the widened edge. With n = 11, x1 = 720 - 396
    // = 324 and x2 = 8640 + 415.8, rounded to 9056.
    f.x1 = static_cast<double>(roundHalfEven(720 - (8640 - 720) * 0.5 / (n - 1)));
    f.x2 = static_cast<double>(roundHalfEven(8640 + (8640 - f.x1) * 0.5 / (n - 1)));
    f.y1 = static_cast<double>(roundHalfEven(480 - (6720 - 480) * 0.5 / (m - 1)));
    f.y2 = static_cast<double>(roundHalfEven(6720 + (6720 - f.y1) * 0.5 / (m - 1)));

    if (xhi == xlo || yhi == ylo) return result;

    const double sx = (f.x2 - f.x1) / (xhi - xlo), sy = (f.y2 - f.y1) / (yhi - ylo);
    // B is the bottom of the frame, where ylo lands; surface y grows downwards, so larger values
    // get smaller coordinates.
    const double B = (yhi - ylo) * sy + f.y1;
    auto X = [&](double v) { return f.x1 + (v - xlo) * sx; };
    auto Y = [&](double v) { return (ylo - v) * sy + B; };

    Draw_BivarLegend(LegendBox);
    // Without a positive peak there are no bands to colour the cells by.
    if (!(d.peak > 0)) return result;

    const double hw = (f.x2 - f.x1) * 0.5 / n;
    const double hh = static_cast<double>(roundHalfEven((f.y2 - f.y1) * 0.5 / m));
    // The sums of the correlation, about the middle grid values so that a narrow spread far
    // from 0 keeps its digits.
    const double x0 = x[(n + 1) / 2], y0 = y[(m + 1) / 2];
    double S = 0, Sx = 0, Sxx = 0, Sy = 0, Syy = 0, Sxy = 0;
    // The outermost rows and columns are neither painted nor counted in the correlation.
    for (int i = 2; i <= n - 1; ++i) {
        for (int j = 2; j <= m - 1; ++j) {
            const double r = d.density(i, j) / d.peak;
            const double cx = X(x[i]), cy = Y(y[j]);
            Graph.BoxFilled(cx - hw, cy - hh, cx + hw, cy + hh, cellColour(r));
            const double w = d.density(i, j), u = x[i] - x0, v = y[j] - y0;
            S += w;
            Sx += w * u;
            Sxx += w * u * u;
            Sy += w * v;
            Syy += w * v * v;
            Sxy += w * u * v;
        }
    }

    // The surface keeps its draw style, so it is set back to solid after each line. These lines
    // follow the cells, which would otherwise cover them.
    auto dotted = [&](double x1, double y1, double x2, double y2, int colour) {
        Graph.setDrawStyle(DrawStyle::Dot);
        Graph.Line(x1, y1, x2, y2, colour);
        Graph.setDrawStyle(DrawStyle::Solid);
        Graph.setCaption("lblLineInfo", "NOTE: Dashed line(s) locate 0 and/or 1");
    };
    if (ylo < 0 && yhi > 0) {
        const double Y0 = ylo * sy + B;
        dotted(f.x1, Y0, f.x2, Y0, 0);
    }
    if (xlo < 0 && xhi > 0) {
        const double X0 = f.x1 + (0 - xlo) / (xhi - xlo) * (f.x2 - f.x1);
        dotted(X0, f.y1, X0, f.y2, 0);
    }
    // The offset is negative, measured up from the bottom: for a range of -1 to 3 it is -2/4 of
    // the height, halfway up.
    const double dy = (ylo - 1) / (yhi - ylo) * (f.y2 - f.y1);
    if (dy < 0 && ylo < 1 && yhi > 1) dotted(f.x1, f.y2 + dy, f.x2, f.y2 + dy, kForeColor);
    const double e = static_cast<double>(roundHalfEven((1 - xlo) / (xhi - xlo) * (f.x2 - f.x1)));
    if (e > 0 && xlo < 1 && xhi > 1) dotted(f.x1 + e, f.y1, f.x1 + e, f.y2, kForeColor);

    Graph.setCaption("lblVar", "X - Axis: " + title1 + kCrLf + "Y - Axis: " + title2);
    // Taking the half step off again gives the first and last grid values, not the cell edges.
    Graph.setCaption("lblXYMax",
                     "X-Max = " + number(xhi - hx) + kCrLf + "Y-Max = " + number(yhi - hy));
    Graph.setCaption("lblXYMin",
                     "X-Min = " + number(xlo + hx) + kCrLf + "Y-Min = " + number(ylo + hy));
    labels.lblPeak = "X-Peak = " + number(d.peakX) + kCrLf + "Y-Peak = " + number(d.peakY);
    labels.lblLegend = "   0.0  ";
    for (const char* caption : {"< 0.5", "< 1.0", "< 1.5", "< 2.0", "< 2.5", "< 3.0"})
        labels.lblLegend += BivLegendSep + caption;

    // Weighted correlation; a spread within rounding of 0 counts as none.
    if (S != 0) {
        // These are sums of squares about the weighted means; shifting by x0 and y0 does not
        // change them.
        const double Cxx = Sxx - Sx * Sx / S, Cyy = Syy - Sy * Sy / S;
        const double noise = 1E-12;
        if (Cxx > noise * Sxx && Cyy > noise * Syy) {
            // Rounding can carry the quotient slightly past 1 or -1, hence the clamp.
            const double r = std::clamp((Sxy - Sx * Sy / S) / std::sqrt(Cxx * Cyy), -1.0, 1.0);
            labels.lblCorr = "       r = " + formatPattern(r, "#0.0##");
        }
    }
    result.show = true;
    return result;
}

}  // namespace qv
