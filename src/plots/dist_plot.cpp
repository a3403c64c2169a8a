/*
 * Copies a profile's curves into seven plot series and draws one of them with axes, reference
 * lines and captions. Fill_DistPlots stores the series, names and statistics in PlotState;
 * Draw_DistPlot then takes y values from there but x values straight from the profile, so both
 * calls need the same profile. Add_DistPlotLabels must run before clearing or drawing, because the
 * surface throws on an unknown label name. Drawing does not erase, so Clear_DistPlot goes between
 * two plots unless they are to overlap.
 */
#include "plots/dist_plot.h"

#include <array>
#include <cmath>

#include "common/number_text.h"
#include "plots/plot_frame.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

// Colour of series s: entry s mod 7.
constexpr std::array<int, 7> kSeriesColours{4, 2, 3, 5, 12, 13, 14};

std::string rangeText(double v) {
    return formatPattern(v, "#0.0###");
}

std::string statText(double v) {
    return formatPattern(v, "0.000E+00");
}

}  // namespace

void Add_DistPlotLabels(PlotSurface& Graph) {
    Graph.addLabel("lblGraphMax", 7920, 1200);
    Graph.addLabel("lblConfidenceInterval", 3840, 720);
    Graph.addLabel("lblVar", 7440, 3240);
    Graph.addLabel("lblPlotInfo", 7440, 4680);
    Graph.addLabel("lblPlotInfoValues", 8280, 4680);
    Graph.addLabel("lblVerticalLine", 3360, 6840);
    Graph.addLabel("lblXStart", 600, 6840);
    Graph.addLabel("lblXEnd", 6840, 6840);
}

void Clear_DistPlot(PlotSurface& Graph) {
    // Cls wipes the drawing, but captions belong to the labels and have to be emptied by name;
    // otherwise notes that the next plot does not set, such as the 95 % one, would linger.
    Graph.Cls();
    Graph.setLabelLeft("lblXEnd", 7000);
    Graph.setLabelLeft("lblXStart", 520);
    for (const char* name : {"lblXEnd", "lblXStart", "lblPlotInfo", "lblPlotInfoValues",
                             "lblGraphMax", "lblVerticalLine", "lblVar", "lblConfidenceInterval"})
        Graph.setCaption(name, "");
    Draw_Gridmarks(Graph);
}

void Fill_DistPlots(PlotState& plot, const Profile& prof, double EstEV, double EstDiff,
                    double EstSE, bool PriorProfileOn, bool BayesProfileOn, bool MLProfileOn) {
    plot.DistEVEstimate = EstEV;
    plot.DistEstDiff = EstDiff;
    plot.DistEstSE = EstSE;
    const int n = prof.NProfPoints;
    plot.PlotData.redim(7, n);
    // The arrays are sized up to index 7 before anything is written to them; index 0 stays unused
    // so that series numbers serve as indices.
    redim(plot.PlotVarNames, 7);
    redim(plot.PlotVarMin, 7);
    redim(plot.PlotVarMax, 7);
    for (int j = 1; j <= n; ++j) {
        plot.PlotData(1, j) = prof.ProfNegLnL[j];
        plot.PlotData(2, j) = prof.ProfPDF[j];
        plot.PlotData(3, j) = prof.ProfCIMode[j];
        plot.PlotData(4, j) = prof.ProfCIMean[j];
        plot.PlotData(5, j) = prof.ProfCum[j];
        // The complement falls as the cumulative curve rises: 0.95 there gives 0.05 here.
        plot.PlotData(6, j) = 1 - prof.ProfCum[j];
        plot.PlotData(7, j) = prof.ProfNormPDF[j];
    }
    plot.PlotVarMin[1] = 1E-100;
    plot.PlotVarMax[1] = 1E+100;
    for (int s = 3; s <= 6; ++s) plot.PlotVarMax[s] = 1;
    plot.PlotXTitle = "Values for parameter # " + std::to_string(prof.ProfPar);

    plot.PlotVarNames[1] = "Parameter Likelihood Profile";
    // A later match overwrites an earlier one, so with both MLProfileOn and BayesProfileOn set the
    // posterior name stands. With no flag set, none of the three lines writes a name.
    if (MLProfileOn && !PriorProfileOn) plot.PlotVarNames[2] = "Parameter Confidence Distribution";
    if (!PriorProfileOn && BayesProfileOn) plot.PlotVarNames[2] = "Bayesian Posterior Distribution";
    if (PriorProfileOn) plot.PlotVarNames[2] = "Bayesian Prior Distribution";
    plot.PlotVarNames[3] = "Confidence Region on mode";
    plot.PlotVarNames[4] = "Confidence Region on mean";
    plot.PlotVarNames[5] = "Cumulative L to R Distribution";
    plot.PlotVarNames[6] = "Attenuated L to R Distribution";
    plot.PlotVarNames[7] = "Gaussian Probability Distribution";
}

void Draw_DistPlot(PlotSurface& Graph, const PlotState& plot, const Profile& prof, int series,
                   const DistPlotOptions& options) {
    const int n = prof.NProfPoints;
    const int s = series;
    // A series outside 1 to 7, an empty profile or PlotData with fewer points than the profile
    // draws nothing; past this line the indices 1 to n are valid.
    if (s < 1 || s > 7 || n < 1 || plot.PlotData.upper2() < n) return;
    const auto value = [&](int j) { return plot.PlotData(s, j); };

    // 1. y range, always holding 0.
    double ymax = 0, ymin = 0;
    for (int j = 1; j <= n; ++j) {
        if (!std::isfinite(value(j))) continue;
        if (value(j) > ymax) ymax = value(j);
        if (value(j) < ymin) ymin = value(j);
    }
    // Both are still 0 when each value is 0 or not finite. The range -1 to 1 puts zero at
    // mid-height and keeps the scale below from dividing by 0.
    if (ymax == ymin) {
        ymin = -1;
        ymax = 1;
    }

    // 2. x range.
    const double xFirst = prof.ProfX[1], xLast = prof.ProfX[n];
    if (!std::isfinite(xFirst) || !std::isfinite(xLast) || xLast == xFirst) return;

    // 3. Scales.
    const double sx = 6480 / (xLast - xFirst);
    const double sy = 6240 / (ymax - ymin);
    const double B = (ymax - ymin) * sy + 480;
    const auto X = [&](double x) { return 720 + (x - xFirst) * sx; };
    const auto Y = [&](double y) { return B - (y - ymin) * sy; };

    // 4. and 5. Dotted vertical lines at 0 and 1.
    bool lineAtZero = false;
    // d0 and d1 are distances from the left edge. For x from -1 to 3 they are 1620 and 3240, so
    // the lines stand at 2340 and 3960. A value on the edge of the range gets no line.
    const double d0 = (0 - xFirst) / (xLast - xFirst) * 6480;
    if (d0 > 0 && xFirst < 0 && xLast > 0) {
        Graph.setDrawStyle(DrawStyle::Dot);
        Graph.Line(720 + d0, 480, 720 + d0, 6720);
        Graph.setDrawStyle(DrawStyle::Solid);
        Graph.setCaption("lblVerticalLine", "Note: Vertical line locates 0");
        lineAtZero = true;
    }
    const double d1 = (1 - xFirst) / (xLast - xFirst) * 6480;
    if (d1 > 0 && xFirst < 1 && xLast > 1) {
        Graph.setDrawStyle(DrawStyle::Dot);
        Graph.Line(720 + d1, 480, 720 + d1, 6720);
        Graph.setDrawStyle(DrawStyle::Solid);
        // setCaption replaces the text, so when both lines are drawn this caption has to explain
        // the first one too.
        Graph.setCaption("lblVerticalLine", lineAtZero
                                                ? std::string("Left vertical line locates 0") +
                                                      kCrLf + "Right vertical line locates 1"
                                                : std::string("Note: Vertical line locates 1"));
    }

    // 6. The 95 % line of the confidence regions and the cumulative distributions.
    if (s >= 3 && s <= 6) {
        Graph.setDrawStyle(DrawStyle::Dot);
        // 792 is the height of 0.95 on a y range of 0 to 1: 480 + 0.05 * 6240.
        Graph.Line(720, 792, 7200, 792);
        Graph.setDrawStyle(DrawStyle::Solid);
        Graph.setCaption("lblConfidenceInterval", "< 95% CI >");
    }

    // 7. Range labels.
    Graph.setCaption("lblGraphMax",
                     "Max =  " + rangeText(ymax) + kCrLf + "Min =  " + rangeText(ymin));
    Graph.setCaption("lblVar", "Y: " + plot.PlotVarNames[static_cast<std::size_t>(s)] + kCrLf +
                                   "X: " + plot.PlotXTitle);
    Graph.setCaption("lblXStart", rangeText(xFirst));
    Graph.setCaption("lblXEnd", rangeText(xLast));

    // 8. The statistics beside the density; the values end 150 twips inside the surface.
    if (s == 2) {
        Graph.setCaption("lblPlotInfo", std::string("ML Estimate: ") + kCrLf +
                                            "EV Estimate:" + kCrLf + "Estimated Diff:" + kCrLf +
                                            "Percent Diff:" + kCrLf + "Estimated SE:");
        // The values start 50 twips right of the captions' measured width, so lblPlotInfo needs
        // its text before this is called.
        const auto placeValues = [&] {
            Graph.setLabelLeft("lblPlotInfoValues", Graph.labelLeft("lblPlotInfo") +
                                                        Graph.labelWidth("lblPlotInfo") + 50);
        };
        placeValues();
        const std::optional<double> percent =
            percentDiff(plot.DistEstDiff, plot.DistEVEstimate, plot.DistEstSE);
        // The five lines keep the order of the captions in lblPlotInfo; an empty percent still
        // fills its line, or the last value would move up.
        Graph.setCaption("lblPlotInfoValues",
                         statText(prof.ProfMode) + kCrLf + statText(plot.DistEVEstimate) + kCrLf +
                             statText(plot.DistEstDiff) + kCrLf +
                             (percent ? statText(*percent) : std::string("undefined")) + kCrLf +
                             statText(plot.DistEstSE));
        const double valuesRight =
            Graph.labelLeft("lblPlotInfoValues") + Graph.labelWidth("lblPlotInfoValues");
        // Both labels move left by the overhang plus 150. If the values end at 10100 on a surface
        // 10000 wide, the shift is 250 and they end at 9850. Only lblPlotInfo is moved directly;
        // placeValues then sets the values beside it again.
        if (valuesRight > Graph.ScaleWidth()) {
            Graph.setLabelLeft("lblPlotInfo", Graph.labelLeft("lblPlotInfo") -
                                                  (valuesRight - Graph.ScaleWidth() + 150));
            placeValues();
        }
    }

    // 9. to 11. The series: lines, then points (with their drop lines).
    const int c = kSeriesColours[static_cast<std::size_t>(s % 7)];
    const auto present = [&](int j) {
        return std::isfinite(value(j)) && std::isfinite(prof.ProfX[j]);
    };
    // LineTo continues from the current point left by the step before, so after a gap PSet starts
    // afresh. Points get a loop of their own because a drop line would leave the current point on
    // the x axis and bend the curve.
    if (options.Check_Line) {
        for (int j = 1; j <= n; ++j) {
            if (!present(j)) continue;
            if (j > 1 && present(j - 1))
                Graph.LineTo(X(prof.ProfX[j]), Y(value(j)), c);
            else
                Graph.PSet(X(prof.ProfX[j]), Y(value(j)));
        }
    }
    // Drop lines bring their points with them, even with Check_Scatter off. Circle takes its fill
    // from the surface's state, so that is set first.
    if (options.Check_Scatter || options.Check_Drop) {
        Graph.setFillStyle(FillStyle::Solid);
        Graph.setFillColor(c);
        for (int j = 1; j <= n; ++j) {
            if (!present(j)) continue;
            const double px = X(prof.ProfX[j]), py = Y(value(j));
            Graph.Circle(px, py, 30, c);
            // Drop lines end at the bottom of the frame, which is y = 0 only when the series has
            // no negative values.
            if (options.Check_Drop) Graph.Line(px, py, px, 6720, c);
        }
    }
}

}  // namespace qv
