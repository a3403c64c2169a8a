// The X-Y plot window's rules, drawing and statistics: the option boxes, the seeding and
// clearing of the range boxes, the colour cycle and grid states, the plots against the row
// order and against a variable on a recording surface, and the captions of the statistics
// against values worked out by hand.
#include "plots/xy_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "plots/plot_frame.h"
#include "plots/xy_controller.h"
#include "plots/xy_stats.h"
#include "support/recording_surface.h"

namespace qv {
namespace {

using test::RecordingSurface;
using Commands = std::vector<std::string>;
using enum XYOption;

// Feeds the points one by one, x before y, into the running sums from which the captions are
// worked out.
XYSums sumsOf(const std::vector<std::pair<double, double>>& points) {
    XYSums s;
    for (auto [x, y] : points) s.add(x, y);
    return s;
}

// ---- Statistics ----

TEST(XYStats, ScatterAndDistributionOfThreePoints) {
    const XYSums s = sumsOf({{1, 2}, {2, 4}, {3, 5}});
    // The sums of squares are 2 for x and 4.6667 for Y, with 3 for the products, so r = 3 /
    // sqrt(9.3333) = 0.9820. The variance of Y divides by n - 1: 4.6667 / 2 = 2.3333.
    EXPECT_EQ(*PointPass_Caption(s, true, false),
              "r  = 0.9820\r\ns\u00B0 = 0.1890\r\n\r\nScatter of Y:\r\n      Mean = 3.6667\r\n"
              "      SD = 1.5275\r\n      Var = 2.3333");
    // Here Y is the weight of X: the mean is 25 / 11 = 2.2727 and the variance 63 / 11 less the
    // squared mean, 0.5620, with no n - 1 correction.
    EXPECT_EQ(*PointPass_Caption(s, false, true),
              "r  = 0.9820\r\ns\u00B0 = 0.1890\r\n\r\nDistribution of X:\r\n      Mean = 2.2727\r\n"
              "      SD = 0.7497\r\n      Var = 0.5620");
}

TEST(XYStats, CorrelationCaptionsAtTheirEdges) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> points;
        const char* caption;
    };
    // Equal Y values have no spread, which would make r zero over zero; r is then given as 0. With
    // three points n - 2 is 1, so the second figure is simply the root of 1 - r².
    const Case cases[] = {
        {"rising straight line", {{1, 1}, {2, 3}, {3, 5}}, "r  = 1.0000\r\ns\u00B0 = 0.0000"},
        {"equal Y values", {{1, 2}, {2, 2}, {3, 2}}, "r  = 0.0000\r\ns\u00B0 = 1.0000"},
        // r = 0.8: the root of 1 - r² divided by n - 2 gives 0.3, where the usual standard
        // error of r, the root of (1 - r²) / (n - 2), would be 0.4243.
        {"four points", {{1, 1}, {2, 3}, {3, 2}, {4, 4}}, "r  = 0.8000\r\ns\u00B0 = 0.3000"},
        {"falling line", {{1, 3}, {2, 2}, {3, 1}}, "r  = -1.0000\r\ns\u00B0 = 0.0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Correlation_Caption(sumsOf(c.points)), c.caption) << c.what;
    // A scatter with no spread still gets its caption, unlike a distribution with zero variance,
    // which gets none.
    EXPECT_EQ(*PointPass_Caption(sumsOf({{1, 2}, {2, 2}, {3, 2}}), true, false),
              "r  = 0.0000\r\ns\u00B0 = 1.0000\r\n\r\nScatter of Y:\r\n      Mean = 2.0000\r\n"
              "      SD = 0.0000\r\n      Var = 0.0000");
}

TEST(XYStats, DistributionAloneAndNoCaption) {
    // Two points are too few for a correlation, so the distribution stands without the r lines.
    // Equal weights give a mean of 2 and a variance of 10 / 2 - 4 = 1.
    EXPECT_EQ(
        *PointPass_Caption(sumsOf({{1, 1}, {3, 1}}), false, true),
        "Distribution of X:\r\n      Mean = 2.0000\r\n      SD = 1.0000\r\n      Var = 1.0000");
    // Five decimals where the mean needs them, when it stands alone.
    EXPECT_EQ(
        *PointPass_Caption(sumsOf({{1, 1}, {2, 2}}), false, true),
        "Distribution of X:\r\n      Mean = 1.66667\r\n      SD = 0.4714\r\n      Var = 0.2222");
    // An empty result means no caption. One point has no variance, weights that add up to 0 cannot
    // divide, and a scatter needs a third point; with both flags off there is nothing to describe.
    EXPECT_FALSE(PointPass_Caption(sumsOf({{2, 5}}), false, true));                   // V = 0
    EXPECT_FALSE(PointPass_Caption(sumsOf({{1, 1}, {2, -1}, {3, 0}}), false, true));  // Σy = 0
    EXPECT_FALSE(PointPass_Caption(sumsOf({{1, 1}, {2, 2}}), true, false));           // n = 2
    EXPECT_FALSE(PointPass_Caption(sumsOf({{1, 1}, {2, 2}, {3, 4}}), false, false));
}

// ---- The window's rules ----

// A table of `vars` variables over rows 0..rows, the rows 1..rows plotted with labels
// 0.5 below their numbers, and a controller on a fresh window's surface.
struct XYWindow {
    PlotState plot;
    ShellFlags shell;
    RecordingSurface Graph{9915, 7515};
    // The controller works on the three members above and form refers into the controller. Members
    // are built in order of declaration, so moving either line up would use objects that do not
    // exist yet.
    XYPlotController c{plot, shell, Graph};
    XYPlotForm& form = c.form();

    // The limits get one entry more than there are variables because variables count from 1. They
    // are all 0, so the range boxes are seeded with "0" unless a test sets limits of its own.
    explicit XYWindow(int vars = 3, int rows = 5) {
        plot.PlotData.redim(vars, rows);
        plot.PlotVarMin.assign(static_cast<std::size_t>(vars) + 1, 0);
        plot.PlotVarMax.assign(static_cast<std::size_t>(vars) + 1, 0);
        plot.xy.XYFirstRow = 1;
        plot.xy.XYLastRow = rows;
        plot.xy.XYFirstLabel = 0.5;
        plot.xy.XYLastLabel = rows - 0.5;
        // Labels go on before Form_Load, in the order a test of a fresh window needs; the ticks it
        // draws stay in the log until open() or a test clears them.
        Add_XYPlotLabels(Graph);
        c.Form_Load();
    }
    // Puts values[0] in row 1, leaving row 0 of the table alone. A list shorter than the table
    // leaves the later rows as they were.
    void column(int variable, const std::vector<double>& values) {
        for (std::size_t r = 0; r < values.size(); ++r)
            plot.PlotData(variable, static_cast<long>(r) + 1) = values[r];
    }
    // The lists as the opener leaves them, then cleared.
    void open(int x, int y) {
        // In the X list, item 0 is the row order and item i is variable i; in the Y list, item j
        // is variable j + 1, so open(1, 1) plots variable 2 against variable 1. Clearing then sets
        // both grid states to -1 and the plot count to 0.
        form.listXVar = x;
        c.listXVar_Click();
        form.listYVar = y;
        c.listYVar_Click();
        c.cmdClear_Click();
        Graph.clear();
    }
    std::set<XYOption> checked() const {
        std::set<XYOption> on;
        for (int b = 0; b < kXYOptionCount; ++b)
            if (form.checked[static_cast<std::size_t>(b)]) on.insert(static_cast<XYOption>(b));
        return on;
    }
    // Sets the boxes directly, past the rules of Option_Click, so a test can have combinations
    // that clicks would undo.
    void only(std::initializer_list<XYOption> boxes) {
        form.checked = {};
        for (XYOption b : boxes) form.setChecked(b, true);
    }
};

TEST(XYWindowRules, LoadChecksLinesAndPointsAndDrawsTheTicks) {
    XYWindow w;
    EXPECT_EQ(w.checked(), (std::set<XYOption>{Scatter, Line}));
    EXPECT_EQ(w.plot.xy.PlotsContinue, -1);
    EXPECT_EQ(w.Graph.commands.size(), 40u);  // ten ticks on each axis, point and line
}

TEST(XYWindowRules, ACheckedBoxUnchecksThoseThatCannotStandWithIt) {
    // The right side lists what is left when all boxes were on before the click. Points go with
    // one kind of line, the kinds of line exclude each other, and a drop or grid box stands alone.
    const std::pair<XYOption, std::set<XYOption>> rules[] = {
        {Scatter, {Scatter, Line, LineLtoR, LineRtoL}},
        {Line, {Scatter, Line}},
        {LineLtoR, {Scatter, LineLtoR}},
        {LineRtoL, {Scatter, LineRtoL}},
        {Drop, {Drop}},
        {Grid10, {Grid10}},
        {Grid8, {Grid8}},
    };
    for (const auto& [box, left] : rules) {
        // A new window for each box keeps one click's result from becoming the next one's start.
        XYWindow w;
        w.form.checked.fill(true);
        w.c.Option_Click(box, true);
        EXPECT_EQ(w.checked(), left) << static_cast<int>(box);
    }
    XYWindow w;
    // The window loads with Scatter and Line checked; this click trades Line for the directional
    // box and keeps the points.
    w.c.Option_Click(LineLtoR, true);
    w.c.Option_Click(Scatter, true);
    EXPECT_EQ(w.checked(), (std::set<XYOption>{Scatter, LineLtoR}));
    w.c.Option_Click(Scatter, false);  // unchecking touches nothing else
    EXPECT_EQ(w.checked(), (std::set<XYOption>{LineLtoR}));
}

TEST(XYWindowRules, RowOrderBoxesInformAndVariableBoxesSeedWhenEmpty) {
    XYWindow w(3, 24);
    w.plot.xy.XYLastLabel = 23.5;
    // One entry more than the three variables need: the values 7 and 8 in slot 4 must not reach
    // the boxes, since the range check goes by the number of variables in the table.
    w.plot.PlotVarMin = {0, -1.23456789, 10, 1E-100, 7};
    w.plot.PlotVarMax = {0, 2.0000004, 1E+100, 5, 8};
    w.c.Option_Click(LineLtoR, true);
    w.form.listXVar = 0;
    w.c.listXVar_Click();
    // Against the row order the X boxes only inform, showing the row number with its label in
    // brackets. They are disabled, and so are the directional lines, whose checked box is taken
    // off.
    EXPECT_EQ(w.form.txtXmin, "1 (0.5)");
    EXPECT_EQ(w.form.txtXmax, "24 (23.5)");
    EXPECT_FALSE(w.form.xBoxesEnabled);
    EXPECT_FALSE(w.form.directionalEnabled);
    EXPECT_FALSE(w.form.isChecked(LineLtoR));

    // A variable chosen while the boxes hold the row texts keeps them.
    w.form.listXVar = 1;
    w.c.listXVar_Click();
    EXPECT_EQ(w.form.txtXmin, "1 (0.5)");
    EXPECT_TRUE(w.form.xBoxesEnabled);
    EXPECT_TRUE(w.form.directionalEnabled);

    // The Y list seeds only the empty boxes, from variable j + 1.
    w.form.txtYmax = "3";
    w.form.listYVar = 1;
    w.c.listYVar_Click();
    // Item 1 means variable 2, whose minimum is 10. The maximum keeps the typed 3 although the
    // variable's own limit is 1E+100.
    EXPECT_EQ(w.form.txtYmin, "10");
    EXPECT_EQ(w.form.txtYmax, "3");

    // Clearing empties and re-seeds all four, six-decimal texts, huge values unrounded.
    w.Graph.setLabelLeft("lblXEnd", 1);
    w.Graph.setCaption("lblCorr", "r");
    w.Graph.setCaption("lblGraphPage", "Page 1");
    // Clearing works where choosing a variable did not: it empties the boxes first, so the row
    // texts give way to the limits of variable 1. It also puts moved labels back and wipes the
    // statistics, but keeps the page caption.
    w.c.cmdClear_Click();
    EXPECT_EQ(w.form.txtXmin, "-1.234568");
    EXPECT_EQ(w.form.txtXmax, "2");
    EXPECT_EQ(w.form.txtYmin, "10");
    EXPECT_EQ(w.form.txtYmax, "1E+100");
    EXPECT_EQ(w.Graph.labelLeft("lblXEnd"), 7100);
    EXPECT_EQ(w.Graph.labelLeft("lblXStart"), 720);
    EXPECT_EQ(w.Graph.caption("lblCorr"), "");
    EXPECT_EQ(w.Graph.caption("lblGraphPage"), "Page 1");
    EXPECT_EQ(w.plot.xy.Grid8State, -1);
    EXPECT_EQ(w.plot.xy.Grid10State, -1);

    // Items beyond the variables leave the boxes as they are.
    w.form.listYVar = 4;
    w.form.txtYmin = "";
    w.c.listYVar_Click();
    EXPECT_EQ(w.form.txtYmin, "");
    w.form.listXVar = 9;
    // The boxes are emptied before the choice is looked at, so an item with no variable behind it
    // leaves them blank.
    w.c.cmdClear_Click();
    EXPECT_EQ(w.form.txtXmin, "");
}

TEST(XYWindowRules, SixDecimalText) {
    EXPECT_EQ(sixDecimalText(1.23456789), "1.234568");
    // Half of the last decimal rounds towards plus infinity: 0.5 millionths become 1, and -0.25
    // millionths become 0, written without a minus sign.
    EXPECT_EQ(sixDecimalText(0.0000005), "1E-06");  // halves go up
    EXPECT_EQ(sixDecimalText(-0.00000025), "0");
    EXPECT_EQ(sixDecimalText(1E15 + 0.25), "1E+15");
    // Scaling this by a million to round it would pass the largest double, so it has to come
    // through unchanged.
    EXPECT_EQ(sixDecimalText(-1.7E308), "-1.7E+308");
}

TEST(XYWindowRules, ColoursCycleOverFifteenAndGridPlotsCount) {
    XYWindow w;
    w.column(1, {1, 2, 3, 4, 5});
    w.open(0, 0);
    std::vector<int> colours;
    for (int i = 0; i < 16; ++i) {
        w.c.cmdPlot_Click();
        colours.push_back(w.plot.xy.XYPlotColour);
    }
    // The colour is the plot's number modulo 15: plot 14 has 14, plot 15 has 0 and plot 16 starts
    // again at 1. Colour 15, white, is left out, as a curve drawn in it could not be seen on a
    // white ground.
    EXPECT_EQ(colours, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1}));
    w.c.cmdClear_Click();
    EXPECT_EQ(w.plot.xy.XYPlotCount, 0);
    // The click takes off points and lines, so this plot is a grid alone; it still counts as a
    // plot and turns the grid state from -1 to 1.
    w.c.Option_Click(Grid8, true);
    w.c.cmdPlot_Click();
    EXPECT_EQ(w.plot.xy.XYPlotCount, 1);
    EXPECT_EQ(w.plot.xy.Grid8State, 1);

    // Either list without a selection: nothing.
    w.form.listYVar = -1;
    // Item 0 is a real choice in both lists, so -1 is what stands for no selection. Such a click
    // must not use up a colour either, hence the check of the count.
    w.Graph.clear();
    w.c.cmdPlot_Click();
    EXPECT_EQ(w.plot.xy.XYPlotCount, 1);
    EXPECT_TRUE(w.Graph.commands.empty());
}

TEST(XYWindowRules, PagingAnswersTheOpener) {
    XYWindow next;
    next.c.Form_Unload();  // "&Next Plot Page" and the close box only unload
    EXPECT_EQ(next.plot.xy.PlotsContinue, -1);
    EXPECT_EQ(next.shell.WindowClosed, -1);
    XYWindow quit;
    // Cancel sets the answer to 0 and the unload that follows must leave it there; without Cancel
    // the -1 set at load tells the opener to go on.
    quit.c.cmdCancel_Click();
    quit.c.Form_Unload();
    EXPECT_EQ(quit.plot.xy.PlotsContinue, 0);
    EXPECT_EQ(quit.shell.WindowClosed, -1);
}

// ---- Drawing ----

TEST(XYDrawing, RowOrderPlotWidensToTheDataLinesBeforePoints) {
    XYWindow w;
    w.column(1, {0, 3, 6, 9, 12});
    w.open(0, 0);
    w.form.txtYmin = w.form.txtYmax = "";
    w.c.cmdPlot_Click();
    // Empty boxes read as 0: the range runs from 0 to 12, only the top box is rewritten.
    EXPECT_EQ(w.form.txtYmin, "");
    EXPECT_EQ(w.form.txtYmax, "12");
    // Rows 1620 twips apart, 520 twips a unit.
    EXPECT_EQ(w.Graph.commands,
              (Commands{"PSet 720 6720 fg", "Line 720 6720 2340 5160 1",
                        "Line 2340 5160 3960 3600 1", "Line 3960 3600 5580 2040 1",
                        "Line 5580 2040 7200 480 1", "Circle 720 6720 30 1 fill 1",
                        "Circle 2340 5160 30 1 fill 1", "Circle 3960 3600 30 1 fill 1",
                        "Circle 5580 2040 30 1 fill 1", "Circle 7200 480 30 1 fill 1"}));
    // Against the row order one label holds the Y range. The zero caption stays empty because 0 is
    // the lower end of the range, not inside it.
    EXPECT_EQ(w.Graph.caption("lblGraphMax"), "Y-Max =   12\r\nY-Min =   0");
    EXPECT_EQ(w.Graph.caption("lblXStart"), "0.5");
    EXPECT_EQ(w.Graph.caption("lblXEnd"), "4.5");
    EXPECT_EQ(w.Graph.caption("lblYZero"), "");
    // The scatter squares sum to 36 + 9 + 0 + 9 + 36 = 90, and 90 / 4 gives the variance of 22.5.
    EXPECT_EQ(w.Graph.caption("lblCorr"),
              "r  = 1.0000\r\ns\u00B0 = 0.0000\r\n\r\nScatter of Y:\r\n      Mean = 6.0000\r\n"
              "      SD = 4.7434\r\n      Var = 22.5000");
}

TEST(XYDrawing, MissingValuesBreakTheLineAndAreSkipped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The marker 1E-100, NaN and infinity must give the same drawing: row 3 has no circle, and a
    // new PSet at row 4 starts the second piece of the line.
    for (double missing : {1E-100, nan, std::numeric_limits<double>::infinity()}) {
        XYWindow w;
        w.column(1, {0, 3, missing, 9, 12});
        w.open(0, 0);
        w.form.txtYmin = "-12";
        // Clicking Drop takes off everything else and clicking Line takes off Drop again, so Drop
        // is then set directly. Scatter stays off; the circles in the log come with the drop
        // lines.
        w.c.Option_Click(Drop, true);
        w.c.Option_Click(Line, true);  // lines and drop lines
        w.form.setChecked(Drop, true);
        w.c.cmdPlot_Click();
        // From -12 to 12: 260 twips a unit, the dashed zero line at 3600.
        EXPECT_EQ(
            w.Graph.commands,
            (Commands{"Line 720 3600 7200 3600 fg dash", "PSet 720 3600 fg",
                      "Line 720 3600 2340 2820 1", "PSet 5580 1260 15", "Line 5580 1260 7200 480 1",
                      "Circle 720 3600 30 1 fill 1", "Line 720 3600 720 6720 1",
                      "Circle 2340 2820 30 1 fill 1", "Line 2340 2820 2340 6720 1",
                      "Circle 5580 1260 30 1 fill 1", "Line 5580 1260 5580 6720 1",
                      "Circle 7200 480 30 1 fill 1", "Line 7200 480 7200 6720 1"}));
        EXPECT_EQ(w.Graph.caption("lblYZero"), "Horizontal dashed line shows Y=0");
        // A typed limit wider than the data stands; plotting moves a limit only where data lie
        // beyond it.
        EXPECT_EQ(w.form.txtYmin, "-12");
    }
}

TEST(XYDrawing, FlatRanges) {
    // Against a variable: 10 % either side, or -1 to 1 around 0; the boxes rewritten.
    const std::tuple<double, const char*, const char*> flat[] = {
        {4, "3.6", "4.4"}, {-4, "-4.4", "-3.6"}, {0, "-1", "1"}};
    for (const auto& [v, lo, hi] : flat) {
        XYWindow w;
        w.column(1, {v, v, v, v, v});
        w.column(2, {1, 2, 3, 4, 5});
        w.open(1, 1);
        // Both X boxes hold the one value all the data have, so the range has no width and would
        // divide by zero. For -4 the lower end must be -4.4, which takes the size of the value,
        // not its sign.
        w.form.txtXmin = w.form.txtXmax = sixDecimalText(v);
        w.c.cmdPlot_Click();
        EXPECT_EQ(w.form.txtXmin, lo);
        EXPECT_EQ(w.form.txtXmax, hi);
    }
    // Against the row order: the working range -1 to 1, the boxes keep their texts, and the
    // points lie above the frame.
    XYWindow w;
    w.column(1, {5, 5, 5, 5, 5});
    w.open(0, 0);
    w.form.txtYmin = w.form.txtYmax = "5";
    w.form.setChecked(Line, false);
    w.c.cmdPlot_Click();
    EXPECT_EQ(w.form.txtYmin, "5");
    EXPECT_EQ(w.Graph.commands.front(), "Line 720 3600 7200 3600 fg dash");
    // On -1 to 1 a unit is 3120 twips, so the value 5 lands at 3600 - 5 * 3120 = -12000. Points
    // are logged there without being cut to the frame.
    EXPECT_EQ(w.Graph.commands.back(), "Circle 7200 -12000 30 1 fill 1");
    EXPECT_EQ(w.Graph.caption("lblGraphMax"), "Y-Max =   1\r\nY-Min =  -1");
}

TEST(XYDrawing, AgainstAVariableWithZeroLinesAndRanges) {
    XYWindow w;
    w.column(1, {-2, 6});
    w.column(2, {-0.5, 1.5});
    // Only two rows are filled, so the last row is moved up; the rest of the table stays out of
    // the ranges and the plot.
    w.plot.xy.XYLastRow = 2;
    w.open(1, 1);
    w.form.txtXmin = w.form.txtXmax = w.form.txtYmin = w.form.txtYmax = "";
    w.c.cmdPlot_Click();
    EXPECT_EQ(w.form.txtXmin, "-2");
    EXPECT_EQ(w.form.txtYmax, "1.5");
    // X from -2 to 6 (810 twips a unit), Y from -0.5 to 1.5 (3120 a unit).
    EXPECT_EQ(w.Graph.commands,
              (Commands{"Line 720 5160 7200 5160 fg dash", "Line 2340 480 2340 6720 fg dash",
                        "PSet 720 6720 15", "Line 720 6720 7200 480 1", "PSet 7200 480 15",
                        "Circle 720 6720 30 1 fill 1", "Circle 7200 480 30 1 fill 1"}));
    EXPECT_EQ(w.Graph.caption("lblXZero"), "Vertical dashed line shows X=0");
    // Against a variable the two ranges go to labels of their own and lblGraphMax stays empty, the
    // reverse of the row order plot.
    EXPECT_EQ(w.Graph.caption("lblYMaxMin"), "Y-Max =   1.5\r\nY-Min =  -.5");
    EXPECT_EQ(w.Graph.caption("lblXMaxMin"), "X-Max =   6\r\nX-Min =  -2");
    EXPECT_EQ(w.Graph.caption("lblGraphMax"), "");
}

TEST(XYDrawing, DirectionalLinesJoinOnlyTheirSteps) {
    // X runs 1, 3, 2, 4. The steps 1 to 3 and 2 to 4 go right and the step 3 to 2 goes left, so
    // the two boxes share out the three steps between them.
    const std::pair<XYOption, Commands> cases[] = {
        {LineLtoR, {"Line 720 6720 3960 3600 1", "Line 2340 5160 5580 2040 1"}},
        {LineRtoL, {"Line 3960 3600 2340 5160 1"}},
    };
    for (const auto& [box, lines] : cases) {
        XYWindow w(3, 4);
        w.column(1, {1, 3, 2, 4});
        w.column(2, {1, 3, 2, 4});
        w.open(1, 1);
        // From 1 to 5 a unit is 1620 twips across and 1560 down. Zero lies outside, so no zero
        // line gets among the lines collected below.
        w.form.txtXmin = w.form.txtYmin = "1";
        w.form.txtXmax = w.form.txtYmax = "5";
        w.only({box});
        w.c.cmdPlot_Click();
        Commands drawn;
        for (const std::string& cmd : w.Graph.commands)
            if (cmd.rfind("Line", 0) == 0) drawn.push_back(cmd);
        EXPECT_EQ(drawn, lines);
    }
}

TEST(XYDrawing, OneRowPlotReadsTheNextRowAsMissingWhenTheTableEnds) {
    XYWindow w(2, 2);
    w.column(1, {7, 8});
    // First and last row are equal, which leaves no width to spread rows over. The plot therefore
    // moves the last row on to 3 and its label to 4, and writes both back to the plot state.
    w.plot.xy.XYFirstRow = w.plot.xy.XYLastRow = 2;
    w.plot.xy.XYFirstLabel = 3;
    w.open(0, 0);
    w.c.cmdPlot_Click();
    EXPECT_EQ(w.plot.xy.XYLastRow, 3);
    EXPECT_EQ(w.plot.xy.XYLastLabel, 4);
    EXPECT_EQ(w.Graph.caption("lblXStart"), "3");
    EXPECT_EQ(w.Graph.caption("lblXEnd"), "4");
    // Row 3 is past the end of the table and counts as missing, so only row 2 is drawn: its value
    // 8 tops the range of 0 to 8, at y 480.
    EXPECT_EQ(w.Graph.commands, (Commands{"PSet 720 480 fg", "Circle 720 480 30 1 fill 1"}));
}

TEST(XYDrawing, GridsAreDrawnAndErasedDotted) {
    XYWindow w;
    w.c.Option_Click(Grid8, true);
    // The lists are set directly because open() would clear the window and with it the state of 0
    // that this step needs.
    w.form.listXVar = w.form.listYVar = 0;
    // Before the first clearing the state is 0: drawn in white, left at 0.
    w.Graph.clear();
    w.c.cmdPlot_Click();
    // A grid plot flips the sign of the state and draws in black for 1, in white otherwise; 0 has
    // no sign to flip, so it stays 0.
    EXPECT_EQ(w.plot.xy.Grid8State, 0);
    EXPECT_EQ(w.Graph.commands[0], "Line 1530 480 1530 6720 15 dot");
    w.c.cmdClear_Click();
    w.Graph.clear();
    w.c.cmdPlot_Click();
    // Eight divisions have seven inner lines on each axis, vertical and horizontal by turns. Steps
    // are 810 and 780 twips, so the last horizontal is at 480 + 7 * 780 = 5940.
    ASSERT_EQ(w.Graph.commands.size(), 14u);
    EXPECT_EQ(w.Graph.commands[0], "Line 1530 480 1530 6720 0 dot");
    EXPECT_EQ(w.Graph.commands[1], "Line 720 1260 7200 1260 0 dot");
    EXPECT_EQ(w.Graph.commands[13], "Line 720 5940 7200 5940 0 dot");
    w.Graph.clear();
    w.c.cmdPlot_Click();
    // The same lines in white cover the black ones, so a second plot takes the grid away and
    // returns the state to -1.
    EXPECT_EQ(w.Graph.commands[0], "Line 1530 480 1530 6720 15 dot");
    EXPECT_EQ(w.plot.xy.Grid8State, -1);

    // The ten-division grid has a state of its own, still -1 from the clearing, so its first plot
    // draws in black: nine lines an axis, at steps of 648 and 624 twips.
    w.c.Option_Click(Grid10, true);
    w.Graph.clear();
    w.c.cmdPlot_Click();
    ASSERT_EQ(w.Graph.commands.size(), 18u);
    EXPECT_EQ(w.Graph.commands[0], "Line 1368 480 1368 6720 0 dot");
    EXPECT_EQ(w.Graph.commands[1], "Line 720 1104 7200 1104 0 dot");
    // The dotted style has to be undone after a grid, since a style stays on the surface and would
    // turn the next curve dotted.
    EXPECT_EQ(w.Graph.drawStyle(), DrawStyle::Solid);
}

}  // namespace
}  // namespace qv
