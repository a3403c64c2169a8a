/*
 * Turns each paint call into one line of text, appended to commands in call order, and measures
 * captions by counting characters. Equal drawings therefore give equal strings, whatever fonts or
 * display the machine has.
 */
#include "support/recording_surface.h"

#include <algorithm>

#include "common/number_text.h"

namespace qv::test {

namespace {

std::string colourText(int colour) {
    // The foreground colour goes by name, so an expected line need not hold its numeric value.
    return colour == kForeColor ? "fg" : std::to_string(colour);
}

std::string numbers(std::initializer_list<double> values) {
    std::string text;
    // Each number brings its own leading space, so {720, 480} gives " 720 480", ready to follow a
    // command name.
    for (double v : values) text += " " + generalNumber(v);
    return text;
}

}  // namespace

void RecordingSurface::paintCls() {
    commands.push_back("Cls");
}

void RecordingSurface::paintPoint(double x, double y, int colour) {
    commands.push_back("PSet" + numbers({x, y}) + " " + colourText(colour));
}

void RecordingSurface::paintLine(double x1, double y1, double x2, double y2, int colour,
                                 DrawStyle style) {
    std::string text = "Line" + numbers({x1, y1, x2, y2}) + " " + colourText(colour);
    if (style == DrawStyle::Dash) text += " dash";
    if (style == DrawStyle::Dot) text += " dot";
    commands.push_back(text);
}

void RecordingSurface::paintBox(double x1, double y1, double x2, double y2, int colour) {
    commands.push_back("Box" + numbers({x1, y1, x2, y2}) + " " + colourText(colour));
}

void RecordingSurface::paintCircle(double x, double y, double radius, int colour, FillStyle fill,
                                   int fillColour) {
    commands.push_back(
        "Circle" + numbers({x, y, radius}) + " " + colourText(colour) +
        (fill == FillStyle::Solid ? " fill " + colourText(fillColour) : std::string(" hollow")));
}

TwipSize RecordingSurface::textSize(const std::string& caption) const {
    // The loop below would count an empty caption as one line, 200 high.
    if (caption.empty()) return {};
    std::size_t longest = 0, lines = 0, start = 0;
    while (true) {
        // Only CR LF breaks a line: "ab\r\nabcd" has lines of 2 and 4 characters and measures 400
        // by 400. A CR LF at the end adds one more, empty line.
        const std::size_t end = caption.find("\r\n", start);
        const std::size_t length = (end == std::string::npos ? caption.size() : end) - start;
        longest = std::max(longest, length);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return {100.0 * static_cast<double>(longest), 200.0 * static_cast<double>(lines)};
}

}  // namespace qv::test
