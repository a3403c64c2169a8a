/*
 * Checks the distribution plot by comparing the exact text of the drawing commands and label
 * captions it leaves on a recording surface. A test builds a small profile, Fill_DistPlots turns
 * it into numbered series with names and limits, and Draw_DistPlot puts one series on the surface.
 * Expected coordinates follow from a frame of 720 to 7200 twips across and 480 at the top to 6720
 * at the bottom, so a value stands at 6720 minus its share of the range times 6240. The surface
 * keeps commands and captions from one draw to the next, so the order of draws on one surface
 * matters.
 */
#include "plots/dist_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plots/plot_frame.h"
#include "support/recording_surface.h"

namespace qv {
namespace {

using test::RecordingSurface;
using Commands = std::vector<std::string>;

// The surface of the distribution plot window, laid out and cleared as a fresh window is.
struct DistSurface : RecordingSurface {
    DistSurface() : RecordingSurface(10095, 7335) {
        // The labels are added first because Clear_DistPlot sets their captions and positions. The
        // final clear() drops the recorded Cls and tick commands but keeps the labels, so a test's
        // expected list starts with the plot itself.
        Add_DistPlotLabels(*this);
        Clear_DistPlot(*this);
        clear();
    }
};

// A profile whose seven curves are the given values at x = ProfX, prepared for the plot as
// an ML profile of parameter 3.
struct Plotted {
    Profile prof;
    PlotState plot;
    Plotted(const std::vector<double>& x, const std::vector<double>& curve, double EstEV = 0.5,
            double EstDiff = 0.25, double EstSE = 0.125) {
        const int n = static_cast<int>(x.size());
        prof.NProfPoints = static_cast<std::int16_t>(n);
        prof.ProfPar = 3;
        // Sizing comes before the loop, which writes by index. The arrays are used from 1 to n,
        // hence n + 1 entries with slot 0 idle, while the input vectors start at 0 and are read at
        // i - 1.
        Size_Profile(prof, n);
        prof.ProfCum.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int i = 1; i <= n; ++i) {
            const double v = curve[static_cast<std::size_t>(i) - 1];
            prof.ProfX[i] = x[static_cast<std::size_t>(i) - 1];
            // Six arrays give seven series: ProfCum serves series 5 as it is and series 6 as 1
            // minus its value, so a curve value of 0.25 reads 0.75 there.
            for (auto* c : {&prof.ProfNegLnL, &prof.ProfPDF, &prof.ProfCIMode, &prof.ProfCIMean,
                            &prof.ProfCum, &prof.ProfNormPDF})
                (*c)[i] = v;
        }
        // The mode is independent of the curve's peak; the statistics show it as the ML estimate,
        // 7.500E-01.
        prof.ProfMode = 0.75;
        Fill_DistPlots(plot, prof, EstEV, EstDiff, EstSE, false, false, true);
    }
    // Series numbers start at 1. The default options draw lines and circles; tests that pass three
    // flags give them in the order circles, lines, drop lines.
    void draw(PlotSurface& g, int series, DistPlotOptions options = {}) {
        Draw_DistPlot(g, plot, prof, series, options);
    }
};

TEST(DistPlot, ClearingLeavesTheTenTicksOfEachAxisAndEmptyCaptions) {
    DistSurface g;
    Plotted p({-1, 0.5, 2}, {1, 2, 3});
    p.draw(g, 2);
    // A label moved by hand shows that clearing restores positions as well as captions. The log is
    // emptied first so that only the commands of Clear_DistPlot are compared.
    g.setLabelLeft("lblXEnd", 1);
    g.clear();
    Clear_DistPlot(g);
    Commands expected{"Cls"};
    for (int i = 0; i <= 9; ++i) {
        const std::string y = std::to_string(480 + 624 * i), x = std::to_string(7200 - 648 * i);
        expected.push_back("PSet 720 " + y + " fg");
        expected.push_back("Line 720 " + y + " 820 " + y + " fg");
        expected.push_back("PSet " + x + " 6720 fg");
        expected.push_back("Line " + x + " 6720 " + x + " 6620 fg");
    }
    EXPECT_EQ(g.commands, expected);
    for (const PlotLabel& l : g.labels()) EXPECT_EQ(l.caption, "") << l.name;
    EXPECT_EQ(g.labelLeft("lblXEnd"), 7000);
    EXPECT_EQ(g.labelLeft("lblXStart"), 520);
}

TEST(DistPlot, SeriesAreNamedByTheEvaluationThatFilledTheProfile) {
    struct Case {
        bool prior, bayes, ml;
        std::string name;
    };
    // Where two flags are set, prior wins over the others and Bayes wins over ML; only ML alone
    // gives the confidence name.
    const Case cases[] = {
        {false, false, true, "Parameter Confidence Distribution"},
        {false, true, false, "Bayesian Posterior Distribution"},
        {false, true, true, "Bayesian Posterior Distribution"},
        {true, false, true, "Bayesian Prior Distribution"},
        {true, true, false, "Bayesian Prior Distribution"},
    };
    Plotted p({1, 2, 3}, {0.25, 0.5, 0.75});
    for (const Case& c : cases) {
        // One plot state is filled again for each case, so names and limits must be replaced, not
        // appended. The last case leaves the prior name that the full list below expects.
        Fill_DistPlots(p.plot, p.prof, 1, 2, 3, c.prior, c.bayes, c.ml);
        EXPECT_EQ(p.plot.PlotVarNames[2], c.name);
    }
    EXPECT_EQ(p.plot.PlotVarNames, (std::vector<std::string>{
                                       "",
                                       "Parameter Likelihood Profile",
                                       "Bayesian Prior Distribution",
                                       "Confidence Region on mode",
                                       "Confidence Region on mean",
                                       "Cumulative L to R Distribution",
                                       "Attenuated L to R Distribution",
                                       "Gaussian Probability Distribution",
                                   }));
    EXPECT_EQ(p.plot.PlotXTitle, "Values for parameter # 3");
    // Series 3 to 6 have fixed limits of 0 to 1. Series 1 carries 1E-100 and 1E+100 here, yet it
    // is drawn over the range of its own data, as the next test shows with 0 to 3.
    EXPECT_EQ(p.plot.PlotVarMin, (std::vector<double>{0, 1E-100, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.plot.PlotVarMax, (std::vector<double>{0, 1E+100, 0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(p.plot.PlotData(6, 1), 0.75);  // 1 - the cumulative
    EXPECT_EQ(p.plot.PlotData(5, 3), 0.75);
    EXPECT_EQ(p.plot.DistEstSE, 3);
}

TEST(DistPlot, ThreePointsAcrossZeroAndOne) {
    // x from -1 to 2: lines at 0 and 1 stand at X 2880 and 5040; values 0, 3, 1.5 on the
    // range 0 to 3.
    DistSurface g;
    Plotted p({-1, 0.5, 2}, {0, 3, 1.5});
    p.draw(g, 1);
    // Three units share 6480 twips, 2160 a unit, so x = 0.5 lies at 720 + 1.5 * 2160 = 3960. The
    // order counts too: reference lines, then the curve, then the circles on top of it.
    EXPECT_EQ(g.commands, (Commands{
                              "Line 2880 480 2880 6720 fg dot",
                              "Line 5040 480 5040 6720 fg dot",
                              "PSet 720 6720 fg",
                              "Line 720 6720 3960 480 2",
                              "Line 3960 480 7200 3600 2",
                              "Circle 720 6720 30 2 fill 2",
                              "Circle 3960 480 30 2 fill 2",
                              "Circle 7200 3600 30 2 fill 2",
                          }));
    EXPECT_EQ(g.caption("lblVerticalLine"),
              "Left vertical line locates 0\r\nRight vertical line locates 1");
    EXPECT_EQ(g.caption("lblGraphMax"), "Max =  3.0\r\nMin =  0.0");
    EXPECT_EQ(g.caption("lblVar"),
              "Y: Parameter Likelihood Profile\r\nX: Values for parameter # 3");
    EXPECT_EQ(g.caption("lblXStart"), "-1.0");
    EXPECT_EQ(g.caption("lblXEnd"), "2.0");
    EXPECT_EQ(g.caption("lblConfidenceInterval"), "");
    EXPECT_EQ(g.caption("lblPlotInfo"), "");
}

TEST(DistPlot, ReferenceLinesFollowTheStrictTests) {
    struct Case {
        double xFirst, xLast;
        Commands lines;
        std::string caption;
    };
    // A line needs 0 or 1 strictly between the first and last x; a value on either end gets
    // neither line nor caption. From -2 to 0.5, zero sits at 720 + 2 / 2.5 * 6480 = 5904.
    const Case cases[] = {
        {0, 2, {"Line 3960 480 3960 6720 fg dot"}, "Note: Vertical line locates 1"},
        {-2, 0.5, {"Line 5904 480 5904 6720 fg dot"}, "Note: Vertical line locates 0"},
        {1, 3, {}, ""},
        {-3, 1, {"Line 5580 480 5580 6720 fg dot"}, "Note: Vertical line locates 0"},
    };
    for (const Case& c : cases) {
        DistSurface g;
        Plotted p({c.xFirst, (c.xFirst + c.xLast) / 2, c.xLast}, {1, 1, 1});
        p.draw(g, 1, {false, false, false});
        EXPECT_EQ(g.commands, c.lines) << c.xFirst;
        EXPECT_EQ(g.caption("lblVerticalLine"), c.caption) << c.xFirst;
    }
}

TEST(DistPlot, OverlaysKeepTheEarlierLabelsAndShowTheLastRange) {
    DistSurface g;
    Plotted p({1, 2, 3}, {0.5, 1, 0.25});
    p.draw(g, 4, {false, false, false});
    // On the fixed range of 0 to 1 the 95 % line stands at 6720 - 0.95 * 6240 = 792.
    EXPECT_EQ(g.commands, (Commands{"Line 720 792 7200 792 fg dot"}));
    EXPECT_EQ(g.caption("lblConfidenceInterval"), "< 95% CI >");
    // This value is written after the fill, so the new minimum of -2.0 can only come from reading
    // the data at drawing time.
    p.plot.PlotData(1, 2) = -2;
    p.draw(g, 1, {false, false, false});
    EXPECT_EQ(g.caption("lblConfidenceInterval"), "< 95% CI >");
    EXPECT_EQ(g.caption("lblGraphMax"), "Max =  0.5\r\nMin =  -2.0");
    EXPECT_EQ(g.commands.size(), 1u);  // series 1 has no 95 % line
}

TEST(DistPlot, StatisticsOfTheDensityEndInsideTheSurface) {
    // The recording surface sizes labels at 100 twips a character: the names are 15 wide
    // (1500 twips), the values 9 (900), so the values would end at 7440 + 1550 + 900 = 9890,
    // inside 10095; a mean of 0 makes "undefined" as wide.
    DistSurface g;
    Plotted p({1, 2, 3}, {0.5, 1, 0.25}, 0.5, 0.25, 0.125);
    p.draw(g, 2, {false, false, false});
    EXPECT_EQ(g.caption("lblPlotInfo"),
              "ML Estimate: \r\nEV Estimate:\r\nEstimated Diff:\r\nPercent Diff:\r\nEstimated SE:");
    // Percent Diff is the difference over the EV estimate times 100: 0.25 / 0.5 gives 5.000E+01.
    // An estimate of 0 leaves nothing to divide by, and a word takes the number's place.
    EXPECT_EQ(g.caption("lblPlotInfoValues"),
              "7.500E-01\r\n5.000E-01\r\n2.500E-01\r\n5.000E+01\r\n1.250E-01");
    EXPECT_EQ(g.labelLeft("lblPlotInfo"), 7440);
    EXPECT_EQ(g.labelLeft("lblPlotInfoValues"), 7440 + 1500 + 50);

    // A negative difference widens the values to 10 characters; from 8000 they would reach
    // past the edge, so the two labels are pulled in until the values end 150 twips inside.
    Plotted wide({1, 2, 3}, {0.5, 1, 0.25}, 0, -0.25, 0.125);
    wide.plot.DistEVEstimate = 0;
    g.setLabelLeft("lblPlotInfo", 8000);
    wide.draw(g, 2, {false, false, false});
    EXPECT_EQ(g.caption("lblPlotInfoValues"),
              "7.500E-01\r\n0.000E+00\r\n-2.500E-01\r\nundefined\r\n1.250E-01");
    EXPECT_EQ(g.labelLeft("lblPlotInfoValues") + g.labelWidth("lblPlotInfoValues"), 10095 - 150);
    // Counted back from the right edge, the values start at 8945 and the names at 8945 - 50 - 1500
    // = 7395, so the gap of 50 twips between the labels survives the move.
    EXPECT_EQ(g.labelLeft("lblPlotInfo"), 10095 - 150 - 1000 - 50 - 1500);
}

TEST(DistPlot, DropLinesFallToTheAxis) {
    DistSurface g;
    Plotted p({1, 2, 3}, {0.5, 1, 0.25});
    // Circles appear although their own option is off, because drop lines bring them along; each
    // circle comes just before the line from its centre down to 6720.
    p.draw(g, 5, {false, false, true});
    EXPECT_EQ(g.commands, (Commands{
                              "Line 720 792 7200 792 fg dot",
                              "Circle 720 3600 30 13 fill 13",
                              "Line 720 3600 720 6720 13",
                              "Circle 3960 480 30 13 fill 13",
                              "Line 3960 480 3960 6720 13",
                              "Circle 7200 5160 30 13 fill 13",
                              "Line 7200 5160 7200 6720 13",
                          }));
}

TEST(DistPlot, ValuesThatAreNotFiniteAreMissing) {
    const double inf = std::numeric_limits<double>::infinity();
    DistSurface g;
    // Infinity and NaN stay out of the range as well as the curve. Points 1, 3 and 5 have no
    // neighbour to join, so each only sets the pen.
    Plotted p({1, 2, 3, 4, 5}, {0.5, inf, 1, NAN, 0.25});
    p.draw(g, 7, {false, true, false});
    // The range is 0 to 1; the line stops before the missing points and starts again after.
    EXPECT_EQ(g.commands, (Commands{
                              "PSet 720 3600 fg",
                              "PSet 3960 480 fg",
                              "PSet 7200 5160 fg",
                          }));
    EXPECT_EQ(g.caption("lblGraphMax"), "Max =  1.0\r\nMin =  0.0");
}

TEST(DistPlot, NothingIsDrawnWithoutSpreadAndAFlatSeriesSpansMinusOneToOne) {
    DistSurface g;
    // With the first and last x equal there is no span to divide by, so the draw leaves neither
    // command nor caption.
    Plotted same({2, 2, 2}, {1, 2, 3});
    same.draw(g, 1);
    EXPECT_TRUE(g.commands.empty());
    for (const PlotLabel& l : g.labels()) EXPECT_EQ(l.caption, "") << l.name;

    Plotted flat({1, 2, 3}, {0, 0, 0});
    // A series of zeros sits in the middle of -1 to 1.
    flat.draw(g, 7, {false, true, false});
    EXPECT_EQ(g.commands, (Commands{
                              "PSet 720 3600 fg",
                              "Line 720 3600 3960 3600 4",
                              "Line 3960 3600 7200 3600 4",
                          }));
    EXPECT_EQ(g.caption("lblGraphMax"), "Max =  1.0\r\nMin =  -1.0");
}

}  // namespace
}  // namespace qv
