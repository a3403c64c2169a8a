// The bivariate density plot's layout on a recording surface: the widened frame, the cells
// and their colour bands, the legend, the dotted lines at 0 and 1, the labels and the
// weighted correlation worked out by hand, and the grids it refuses to draw.
#include "plots/bivar_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/recording_surface.h"

namespace qv {
namespace {

using test::RecordingSurface;
using Commands = std::vector<std::string>;

struct BivarSurfaces {
    RecordingSurface Graph{9015, 7335};
    RecordingSurface LegendBox{735, 2775};
    BivarPlotLabels labels;
    BivarSurfaces() { Add_BivarPlotLabels(Graph); }
};

// A grid of x(1..n), y(1..m) and densities given row by row (row i = x(i)).
struct Grid {
    std::vector<double> x{0}, y{0};
    Array2<double> density;
    double peak = 1, peakX = 0, peakY = 0;
    Grid(const std::vector<double>& xs, const std::vector<double>& ys,
         const std::vector<std::vector<double>>& d = {}) {
        x.insert(x.end(), xs.begin(), xs.end());
        y.insert(y.end(), ys.begin(), ys.end());
        density.redim(static_cast<long>(xs.size()), static_cast<long>(ys.size()));
        for (std::size_t i = 0; i < d.size(); ++i)
            for (std::size_t j = 0; j < d[i].size(); ++j)
                density(static_cast<long>(i) + 1, static_cast<long>(j) + 1) = d[i][j];
    }
    BivarPlotData data() const {
        return {x,
                y,
                density,
                peak,
                3,
                5,
                static_cast<int>(x.size()) - 1,
                static_cast<int>(y.size()) - 1,
                peakX,
                peakY};
    }
};

Commands boxes(const Commands& commands) {
    Commands out;
    for (const std::string& c : commands)
        if (c.rfind("Box", 0) == 0) out.push_back(c);
    return out;
}
Commands dotted(const Commands& commands) {
    Commands out;
    for (const std::string& c : commands)
        if (c.size() > 4 && c.compare(c.size() - 4, 4, " dot") == 0) out.push_back(c);
    return out;
}

// 3 by 3: the frame widens by half a cell beyond the first and last values, and the one
// drawn cell, the centre, spans its middle third; Cxx and Cyy are 0, so no correlation.
TEST(BivarPlot, ThreeByThreeDrawsTheCentreCellAlone) {
    BivarSurfaces s;
    Grid g({0, 1, 2}, {0, 10, 20}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}});
    const BivarPlotResult r = Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, g.data());
    ASSERT_TRUE(r.show);
    EXPECT_EQ(r.frame.x1, -1260);
    EXPECT_EQ(r.frame.x2, 11115);
    EXPECT_EQ(r.frame.y1, -1080);
    EXPECT_EQ(r.frame.y2, 8670);
    // Middle thirds: x -1260 + 4125 to + 8250, y -1080 + 3250 to + 6500.
    EXPECT_EQ(boxes(s.Graph.commands), (Commands{"Box 2865 2170 6990 5420 12"}));
    EXPECT_EQ(s.labels.lblCorr, "");
    // The tick marks on the unwidened frame, before the cells.
    EXPECT_EQ(s.Graph.commands[0], "Cls");
    EXPECT_EQ(s.Graph.commands[1], "PSet 720 480 fg");
    EXPECT_EQ(s.Graph.commands[4], "Line 8640 6720 8640 6620 fg");
    EXPECT_EQ(s.Graph.commands[40], "Line 1512 6720 1512 6620 fg");
}

TEST(BivarPlot, TwentyFiveByTwentyFiveWidensTheFrameByHalfACell) {
    BivarSurfaces s;
    std::vector<double> v;
    for (int i = 0; i < 25; ++i) v.push_back(i);
    Grid g(v, v);
    g.density(13, 13) = 1;
    const BivarPlotResult r = Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, g.data());
    EXPECT_EQ(r.frame.x1, 555);
    EXPECT_EQ(r.frame.x2, 8808);
    EXPECT_EQ(r.frame.y1, 350);
    EXPECT_EQ(r.frame.y2, 6853);
}

// The band of a cell by its density over the peak's: 1, 0.9, 0.5 and 0.01 of it.
TEST(BivarPlot, CellsTakeTheColourOfTheirBand) {
    BivarSurfaces s;
    Grid g({0, 1, 2, 3, 4, 5}, {0, 1, 2},
           {{0, 0, 0}, {0, 1, 0}, {0, 0.9, 0}, {0, 0.5, 0}, {0, 0.01, 0}, {0, 0, 0}});
    ASSERT_TRUE(Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, g.data()).show);
    Commands colours;
    for (const std::string& b : boxes(s.Graph.commands))
        colours.push_back(b.substr(b.rfind(' ') + 1));
    EXPECT_EQ(colours, (Commands{"12", "6", "2", "15"}));
    // The legend: seven bands from the top.
    EXPECT_EQ(s.LegendBox.commands, (Commands{"Box 0 0 735 396.428571428571 12",
                                              "Box 0 396.428571428571 735 792.857142857143 6",
                                              "Box 0 792.857142857143 735 1189.28571428571 14",
                                              "Box 0 1189.28571428571 735 1585.71428571429 2",
                                              "Box 0 1585.71428571429 735 1982.14285714286 3",
                                              "Box 0 1982.14285714286 735 2378.57142857143 1",
                                              "Box 0 2378.57142857143 735 2775 5"}));
    EXPECT_EQ(s.labels.lblLegend,
              "   0.0  \r\n\n< 0.5\r\n\n< 1.0\r\n\n< 1.5\r\n\n< 2.0\r\n\n< 2.5\r\n\n< 3.0");
}

// Values from -0.5 to 1.5 on both axes: dotted lines at 0 (colour 0) and 1 (foreground) on
// each, drawn after the cells, and the note.
TEST(BivarPlot, DottedLinesLocateZeroAndOne) {
    BivarSurfaces s;
    Grid g({-0.5, 0, 0.5, 1, 1.5}, {-0.5, 0, 0.5, 1, 1.5});
    g.density(3, 3) = 1;
    ASSERT_TRUE(Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, g.data()).show);
    // Frame 720 - 990 = -270 to 8640 + 1113.75 = 9754, 480 - 780 = -300 to 6720 + 877.5 =
    // 7598 (half to even); x and y from -0.75 to 1.75, so 4009.6 and 3159.2 twips a unit:
    // y = 0 at 7598 - 0.75 x 3159.2, x = 0 at -270 + 0.75 x 4009.6, y = 1 at 7598 - 1.75 x
    // 3159.2, x = 1 at -270 + 7017 (1.75 x 4009.6 rounded).
    EXPECT_EQ(dotted(s.Graph.commands),
              (Commands{"Line -270 5228.6 9754 5228.6 0 dot", "Line 2737.2 -300 2737.2 7598 0 dot",
                        "Line -270 2069.4 9754 2069.4 fg dot", "Line 6747 -300 6747 7598 fg dot"}));
    EXPECT_EQ(s.Graph.caption("lblLineInfo"), "NOTE: Dashed line(s) locate 0 and/or 1");
    EXPECT_EQ(s.Graph.drawStyle(), DrawStyle::Solid);
}

// Four drawn cells: S = 3, means 1.5 and 15, weighted covariance 2.5, variances 0.75 and 75,
// so r = 2.5 / 7.5.
TEST(BivarPlot, LabelsAndCorrelationAsWorkedByHand) {
    BivarSurfaces s;
    Grid g({0, 1, 2, 3}, {0, 10, 20, 30},
           {{0, 0, 0, 0}, {0, 1, 0.5, 0}, {0, 0.5, 1, 0}, {0, 0, 0, 0}});
    g.peakX = 1;
    g.peakY = 10;
    ASSERT_TRUE(Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, g.data()).show);
    EXPECT_EQ(s.labels.lblCorr, "       r = 0.333");
    EXPECT_EQ(s.Graph.caption("lblVar"),
              "X - Axis: Values for parameter # 3\r\nY - Axis: Values for parameter # 5");
    EXPECT_EQ(s.Graph.caption("lblXYMax"), "X-Max = 3.000E+00\r\nY-Max = 3.000E+01");
    EXPECT_EQ(s.Graph.caption("lblXYMin"), "X-Min = 0.000E+00\r\nY-Min = 0.000E+00");
    EXPECT_EQ(s.labels.lblPeak, "X-Peak = 1.000E+00\r\nY-Peak = 1.000E+01");
}

// One drawn column at x = 1.1: the sums as the plot's own formula forms them leave a spread of
// rounding noise in x, which must not pass for a correlation.
TEST(BivarPlot, RoundingNoiseIsNoSpread) {
    const std::vector<double> w{0.3, 0.7, 0.11, 0.9, 0.13};
    double S = 0, Sx = 0, Sxx = 0;
    for (double v : w) {
        S += v;
        Sx += v * 1.1;
        Sxx += v * 1.1 * 1.1;
    }
    ASSERT_GT(Sxx - Sx * Sx / S, 0);  // the noise the plain formula sees

    BivarSurfaces s;
    Grid g({1.0, 1.1, 1.2}, {0, 1, 2, 3, 4, 5, 6}, {{}, {0, 0.3, 0.7, 0.11, 0.9, 0.13, 0}, {}});
    ASSERT_TRUE(Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, g.data()).show);
    EXPECT_EQ(s.labels.lblCorr, "");
}

// A perfectly correlated diagonal gives r = 1, never beyond it.
TEST(BivarPlot, CorrelationStaysWithinMinusOneAndOne) {
    BivarSurfaces s;
    std::vector<double> v{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
    Grid g(v, v);
    for (int i = 2; i <= 6; ++i) g.density(i, 8 - i) = 0.3 + 0.1 * i;
    ASSERT_TRUE(Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, g.data()).show);
    EXPECT_EQ(s.labels.lblCorr, "       r = -1.0");
}

TEST(BivarPlot, GridsThatCannotBeDrawnAreNotShown) {
    {  // a peak of 0: the legend is painted, no cell
        BivarSurfaces s;
        Grid g({0, 1, 2}, {0, 1, 2});
        g.peak = 0;
        EXPECT_FALSE(Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, g.data()).show);
        EXPECT_EQ(s.LegendBox.commands.size(), 7u);
        EXPECT_TRUE(boxes(s.Graph.commands).empty());
    }
    {  // no spread in x: nothing drawn
        BivarSurfaces s;
        Grid g({1, 1, 1}, {0, 1, 2});
        EXPECT_FALSE(Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, g.data()).show);
        EXPECT_TRUE(s.LegendBox.commands.empty());
        EXPECT_TRUE(boxes(s.Graph.commands).empty());
    }
    {  // sizes below 3, and arrays that do not cover the sizes
        BivarSurfaces s;
        Grid two({0, 1}, {0, 1, 2});
        EXPECT_FALSE(Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, two.data()).show);
        Grid g({0, 1, 2}, {0, 1, 2});
        BivarPlotData d = g.data();
        d.m = 5;
        EXPECT_FALSE(Draw_BivarPlot(s.Graph, s.LegendBox, s.labels, d).show);
        EXPECT_TRUE(s.Graph.commands.empty());
    }
}

}  // namespace
}  // namespace qv
