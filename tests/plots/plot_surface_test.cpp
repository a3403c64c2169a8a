/*
 * Pins down the drawing surface that the plot tests rely on: how commands are written to the log,
 * how labels measure themselves, which colours the numbers mean, and how segments are cut to a
 * rectangle. The first two tests drive a RecordingSurface and read back its log, pen and labels,
 * so a change in the log format here also breaks the expected lists of the plot tests. The colour
 * and clipping tests call free functions and need no surface.
 */
#include "plots/plot_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/recording_surface.h"

namespace qv {
namespace {

using test::RecordingSurface;

TEST(PlotSurface, PenFollowsEveryCommandAndStylesStay) {
    RecordingSurface g(10095, 7335);
    g.PSet(720, 480);
    // LineTo starts where the last command left the pen. A line leaves it at its end, a circle at
    // its centre and Cls at 0, 0.
    g.LineTo(820, 480, 2);
    EXPECT_EQ(g.CurrentX(), 820);
    g.setDrawStyle(DrawStyle::Dot);
    g.Line(1, 2, 3, 4);
    g.setDrawStyle(DrawStyle::Dash);
    // Colour 0 is logged as 0 and an omitted colour as fg, although both are black, so a test can
    // tell an explicit colour from the default.
    g.LineTo(5, 6, 0);
    g.setDrawStyle(DrawStyle::Solid);
    g.setFillStyle(FillStyle::Solid);
    g.setFillColor(3);
    g.Circle(100, 200, 30, 3);
    EXPECT_EQ(g.CurrentX(), 100);
    EXPECT_EQ(g.CurrentY(), 200);
    g.setFillStyle(FillStyle::Transparent);
    g.Circle(1, 1, 5);
    g.BoxFilled(0, 0, 10, 20, 12);
    g.Cls();
    EXPECT_EQ(g.CurrentX(), 0);
    EXPECT_EQ(g.CurrentY(), 0);
    EXPECT_EQ(g.commands, (std::vector<std::string>{
                              "PSet 720 480 fg",
                              "Line 720 480 820 480 2",
                              "Line 1 2 3 4 fg dot",
                              "Line 3 4 5 6 0 dash",
                              "Circle 100 200 30 3 fill 3",
                              "Circle 1 1 5 fg hollow",
                              "Box 0 0 10 20 12",
                              "Cls",
                          }));
}

TEST(PlotSurface, LabelsSizeThemselvesAndKeepTheirCaptionsThroughCls) {
    RecordingSurface g(1000, 1000);
    g.addLabel("lblVar", 7440, 3240);
    EXPECT_EQ(g.labelWidth("lblVar"), 0);
    g.setCaption("lblVar", "Y: abc\r\nX: 12345");
    // The longer line, "X: 12345", has 8 characters at 100 twips; two lines at 200 make the
    // height. The line break adds no width.
    EXPECT_EQ(g.labelWidth("lblVar"), 800);
    EXPECT_EQ(g.labelHeight("lblVar"), 400);
    g.setLabelLeft("lblVar", 100);
    g.Cls();
    EXPECT_EQ(g.caption("lblVar"), "Y: abc\r\nX: 12345");
    EXPECT_EQ(g.labelLeft("lblVar"), 100);
    EXPECT_EQ(g.labelTop("lblVar"), 3240);
    EXPECT_THROW(g.caption("lblNone"), std::logic_error);
}

TEST(PlotSurface, ColourTable) {
    EXPECT_EQ(QBColor(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(QBColor(3), (Rgb{0, 128, 128}));
    EXPECT_EQ(QBColor(7), (Rgb{192, 192, 192}));
    EXPECT_EQ(QBColor(12), (Rgb{255, 0, 0}));
    EXPECT_EQ(QBColor(14), (Rgb{255, 255, 0}));
    EXPECT_EQ(QBColor(15), (Rgb{255, 255, 255}));
    EXPECT_EQ(QBColor(kForeColor), (Rgb{0, 0, 0}));
}

TEST(ClipSegment, KeepsTheVisiblePartOnTheSameLine) {
    const double inf = std::numeric_limits<double>::infinity();
    // Inside: unchanged.
    auto s = clipSegment({10, 10, 90, 50}, 0, 0, 100, 100);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->x1, 10);
    EXPECT_EQ(s->y2, 50);
    // One end a billion twips off: cut at the edge, on the same line (y = x / 2).
    s = clipSegment({0, 0, 2E9, 1E9}, -100, -100, 200, 200);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->x1, 0);
    // The right edge at x = 200 is met first, where y is 100; clamping x and y separately would
    // give 200, 200 and bend the line.
    EXPECT_DOUBLE_EQ(s->x2, 200);
    EXPECT_DOUBLE_EQ(s->y2, 100);
    // Through the rectangle with both ends off.
    s = clipSegment({-1E12, 50, 1E12, 50}, 0, 0, 100, 100);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->x1, 0);
    EXPECT_DOUBLE_EQ(s->x2, 100);
    // Wholly outside, or not finite.
    EXPECT_FALSE(clipSegment({200, 0, 300, 100}, 0, 0, 100, 100));
    // A start inside the rectangle does not save a segment whose other end is infinite, since no
    // point on an edge can be worked out.
    EXPECT_FALSE(clipSegment({0, 0, inf, 10}, 0, 0, 100, 100));
    EXPECT_FALSE(clipSegment({0, NAN, 10, 10}, 0, 0, 100, 100));
    // A huge but finite value goes to the nearest bound, while infinity gives no value at all.
    EXPECT_EQ(clampCoordinate(-1E300, -5, 5), -5);
    EXPECT_FALSE(clampCoordinate(inf, -5, 5));
}

}  // namespace
}  // namespace qv
