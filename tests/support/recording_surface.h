// A drawing surface for tests: it records every drawing command as a line of text, so that a
// test compares what a plot drew (places, colours, line and fill styles) exactly. Labels size
// themselves by a fixed rule: 100 twips a character of the longest line, 200 twips a line.
#pragma once

#include <string>
#include <vector>

#include "plots/plot_surface.h"

namespace qv::test {

class RecordingSurface : public PlotSurface {
public:
    RecordingSurface(double widthTwips, double heightTwips)
        : PlotSurface(widthTwips, heightTwips) {}

    // The commands since the last clear() (Cls is recorded too), for example
    //   "Cls", "PSet 720 480 fg", "Line 720 480 820 480 fg", "Line 0 0 10 10 2 dot",
    //   "Box 0 0 10 10 12", "Circle 100 200 30 3 fill 3" (or "... 3 hollow").
    std::vector<std::string> commands;
    void clear() { commands.clear(); }

protected:
    void paintCls() override;
    void paintPoint(double x, double y, int colour) override;
    void paintLine(double x1, double y1, double x2, double y2, int colour,
                   DrawStyle style) override;
    void paintBox(double x1, double y1, double x2, double y2, int colour) override;
    void paintCircle(double x, double y, double radius, int colour, FillStyle fill,
                     int fillColour) override;
    TwipSize textSize(const std::string& caption) const override;
};

}  // namespace qv::test
