/*
 * Keeps the state of a drawing surface and hands the painting itself to paint functions. Drawing
 * calls pass on the stored line or fill style where it applies and then move the current point,
 * from which a following LineTo starts. Labels are held apart from the drawing, found by name, and
 * report each change through labelsChanged. Two helpers at the end cut lines and coordinates to
 * finite limits.
 */
#include "plots/plot_surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace qv {

Rgb QBColor(int colour) {
    static constexpr std::array<Rgb, 16> table{{
        {0, 0, 0},        // 0 black
        {0, 0, 128},      // 1 blue
        {0, 128, 0},      // 2 green
        {0, 128, 128},    // 3 cyan
        {128, 0, 0},      // 4 red
        {128, 0, 128},    // 5 magenta
        {128, 128, 0},    // 6 yellow
        {192, 192, 192},  // 7 white
        {128, 128, 128},  // 8 grey
        {0, 0, 255},      // 9 light blue
        {0, 255, 0},      // 10 light green
        {0, 255, 255},    // 11 light cyan
        {255, 0, 0},      // 12 light red
        {255, 0, 255},    // 13 light magenta
        {255, 255, 0},    // 14 light yellow
        {255, 255, 255},  // 15 bright white
    }};
    if (colour < 0 || colour > 15) return table[0];  // the foreground
    return table[static_cast<std::size_t>(colour)];
}

void PlotSurface::Cls() {
    paintCls();
    // The styles are not reset here, so a caller that changes one has to set it back.
    CurrentX_ = 0;
    CurrentY_ = 0;
}

void PlotSurface::PSet(double x, double y, int colour) {
    paintPoint(x, y, colour);
    CurrentX_ = x;
    CurrentY_ = y;
}

void PlotSurface::Line(double x1, double y1, double x2, double y2, int colour) {
    paintLine(x1, y1, x2, y2, colour, DrawStyle_);
    CurrentX_ = x2;
    CurrentY_ = y2;
}

void PlotSurface::BoxFilled(double x1, double y1, double x2, double y2, int colour) {
    paintBox(x1, y1, x2, y2, colour);
    CurrentX_ = x2;
    CurrentY_ = y2;
}

void PlotSurface::Circle(double x, double y, double radius, int colour) {
    paintCircle(x, y, radius, colour, FillStyle_, FillColor_);
    // The current point ends at the centre, not on the rim.
    CurrentX_ = x;
    CurrentY_ = y;
}

void PlotSurface::addLabel(const std::string& name, double left, double top) {
    // Names are not checked for duplicates; label() returns the first match, so a second label of
    // the same name could not be reached. Adding can move the stored labels, so no reference from
    // label() may be kept across this call.
    labels_.push_back({name, left, top, {}});
    labelsChanged();
}

PlotLabel& PlotSurface::label(const std::string& name) {
    for (PlotLabel& l : labels_)
        if (l.name == name) return l;
    // An unknown name is a programming error and throws, so labels must be added before captions
    // or positions are set.
    throw std::logic_error("no label " + name + " on the surface");
}

const PlotLabel& PlotSurface::label(const std::string& name) const {
    // The cast lets both overloads share one search; it holds only as long as the other overload
    // changes nothing itself.
    return const_cast<PlotSurface*>(this)->label(name);
}

void PlotSurface::setCaption(const std::string& name, const std::string& caption) {
    label(name).caption = caption;
    labelsChanged();
}

std::string PlotSurface::caption(const std::string& name) const {
    return label(name).caption;
}

void PlotSurface::setLabelLeft(const std::string& name, double left) {
    label(name).left = left;
    labelsChanged();
}

double PlotSurface::labelLeft(const std::string& name) const {
    return label(name).left;
}

double PlotSurface::labelTop(const std::string& name) const {
    return label(name).top;
}

double PlotSurface::labelWidth(const std::string& name) const {
    // The size is measured from the present caption at each call, so it is right only after the
    // caption is set.
    return textSize(label(name).caption).width;
}

double PlotSurface::labelHeight(const std::string& name) const {
    return textSize(label(name).caption).height;
}

std::optional<Segment> clipSegment(Segment s, double left, double top, double right,
                                   double bottom) {
    for (double v : {s.x1, s.y1, s.x2, s.y2})
        if (!std::isfinite(v)) return std::nullopt;
    // Liang-Barsky: the part t in [t0, t1] of p(t) = p1 + t (p2 - p1) inside the rectangle.
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    double t0 = 0, t1 = 1;
    const std::array<std::array<double, 2>, 4> edges{{
        {-dx, s.x1 - left},
        {dx, right - s.x1},
        {-dy, s.y1 - top},
        {dy, bottom - s.y1},
    }};
    // A point is inside an edge while t * p <= q. Negative p means the line enters there and
    // raises t0, positive p that it leaves and lowers t1. From x = -10 to 30 in a rectangle from 0
    // to 20, t0 = 10/40 and t1 = 30/40, giving x = 0 to 20.
    for (const auto& [p, q] : edges) {
        // The line runs parallel to this edge: it is wholly outside when q is negative, otherwise
        // the edge cuts nothing, and dividing by p is avoided.
        if (p == 0) {
            if (q < 0) return std::nullopt;
            continue;
        }
        const double t = q / p;
        if (p < 0) {
            // Entering after the line has already left another edge means that no part is inside.
            if (t > t1) return std::nullopt;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return std::nullopt;
            t1 = std::min(t1, t);
        }
    }
    // The ends that were inside stay exact; a cut end is held inside the rectangle even where
    // ends of enormous size leave its digits to rounding.
    const auto x = [&](double t) { return std::clamp(s.x1 + t * dx, left, right); };
    const auto y = [&](double t) { return std::clamp(s.y1 + t * dy, top, bottom); };
    return Segment{t0 == 0 ? s.x1 : x(t0), t0 == 0 ? s.y1 : y(t0), t1 == 1 ? s.x2 : x(t1),
                   t1 == 1 ? s.y2 : y(t1)};
}

std::optional<double> clampCoordinate(double v, double low, double high) {
    // Infinity and NaN give no coordinate rather than a limit. low must not exceed high, as
    // std::clamp requires.
    if (!std::isfinite(v)) return std::nullopt;
    return std::clamp(v, low, high);
}

}  // namespace qv
