// The picture box `Graph` that every plot window draws on, as the plots see it: a surface in
// twips (origin top left, Y growing downwards) that keeps what is drawn until it is cleared,
// with a pen position, line and fill styles, the 16 standard colours, and the named labels
// that lie on it and size themselves to their captions. The windows implement the painting
// on an image (plots/ui/), the tests record it (tests/support/recording_surface.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Colour numbers 0..15 of the standard palette: 0 black, 1 blue, ... 15 bright white.
Rgb QBColor(int colour);

// The colour of a point, line or box drawn without a colour number: the surface's foreground
// colour, which stays black.
inline constexpr int kForeColor = -1;

// Line styles: solid, dashed, dotted.
enum class DrawStyle { Solid = 0, Dash = 1, Dot = 2 };
// How circles are filled: with the fill colour, or not at all.
enum class FillStyle { Solid = 0, Transparent = 1 };

// A label on the surface: its place (left, top in twips) and caption; lines of a caption are
// separated by CR LF.
struct PlotLabel {
    std::string name;
    double left = 0, top = 0;
    std::string caption;
};

// A size in twips.
struct TwipSize {
    double width = 0, height = 0;
};

class PlotSurface {
public:
    PlotSurface(double widthTwips, double heightTwips) : width_(widthTwips), height_(heightTwips) {}
    virtual ~PlotSurface() = default;
    PlotSurface(const PlotSurface&) = delete;
    PlotSurface& operator=(const PlotSurface&) = delete;

    // The surface's inner size in twips.
    double ScaleWidth() const { return width_; }
    double ScaleHeight() const { return height_; }

    // Erases all drawing; the pen goes to the top-left corner. Labels keep their captions.
    void Cls();
    // Sets one point in `colour`; the pen goes there.
    void PSet(double x, double y, int colour = kForeColor);
    // A line from (x1, y1) to (x2, y2) in the current line style; the pen goes to the end.
    void Line(double x1, double y1, double x2, double y2, int colour = kForeColor);
    // A line from the pen to (x, y).
    void LineTo(double x, double y, int colour = kForeColor) {
        Line(CurrentX_, CurrentY_, x, y, colour);
    }
    // A filled rectangle with corners (x1, y1) and (x2, y2); the pen goes to the second.
    void BoxFilled(double x1, double y1, double x2, double y2, int colour = kForeColor);
    // A circle of `radius` twips around (x, y), outlined in `colour` and filled by the fill
    // style and colour; the pen goes to the centre.
    void Circle(double x, double y, double radius, int colour = kForeColor);

    double CurrentX() const { return CurrentX_; }
    double CurrentY() const { return CurrentY_; }
    void setDrawStyle(DrawStyle style) { DrawStyle_ = style; }
    DrawStyle drawStyle() const { return DrawStyle_; }
    void setFillStyle(FillStyle style) { FillStyle_ = style; }
    FillStyle fillStyle() const { return FillStyle_; }
    void setFillColor(int colour) { FillColor_ = colour; }
    int fillColor() const { return FillColor_; }

    // Labels. A window lays its labels out once (addLabel); the plots then set their captions
    // and may move them. A label is as large as its caption needs.
    void addLabel(const std::string& name, double left, double top);
    void setCaption(const std::string& name, const std::string& caption);
    std::string caption(const std::string& name) const;
    void setLabelLeft(const std::string& name, double left);
    double labelLeft(const std::string& name) const;
    double labelTop(const std::string& name) const;
    double labelWidth(const std::string& name) const;
    double labelHeight(const std::string& name) const;
    const std::vector<PlotLabel>& labels() const { return labels_; }

protected:
    // What an implementation paints; coordinates in twips as the plot gave them, colours as
    // numbers (kForeColor for the foreground).
    virtual void paintCls() = 0;
    virtual void paintPoint(double x, double y, int colour) = 0;
    virtual void paintLine(double x1, double y1, double x2, double y2, int colour,
                           DrawStyle style) = 0;
    virtual void paintBox(double x1, double y1, double x2, double y2, int colour) = 0;
    virtual void paintCircle(double x, double y, double radius, int colour, FillStyle fill,
                             int fillColour) = 0;
    // The size a caption needs.
    virtual TwipSize textSize(const std::string& caption) const = 0;
    // Told after a caption or a place changed (a window repaints).
    virtual void labelsChanged() {}

private:
    PlotLabel& label(const std::string& name);
    const PlotLabel& label(const std::string& name) const;

    double width_, height_;
    double CurrentX_ = 0, CurrentY_ = 0;
    DrawStyle DrawStyle_ = DrawStyle::Solid;
    FillStyle FillStyle_ = FillStyle::Transparent;
    int FillColor_ = 0;
    std::vector<PlotLabel> labels_;
};

// Painting far off the surface: what of the segment (x1, y1)-(x2, y2) lies inside the
// rectangle [left, right] x [top, bottom], or nothing when none of it does or a coordinate is
// not finite. The image paints only this part, so a value mapped millions of twips away (or
// to infinity) neither overflows the painter's integers nor tilts the line.
struct Segment {
    double x1, y1, x2, y2;
};
std::optional<Segment> clipSegment(Segment s, double left, double top, double right, double bottom);

// A coordinate held within [low, high]; a non-finite one gives nothing.
std::optional<double> clampCoordinate(double v, double low, double high);

}  // namespace qv
