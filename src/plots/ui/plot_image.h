// The picture box `Graph` of a plot window: the drawing surface painted on a retained image
// (the screen's twips-to-pixel scale, no antialiasing), its labels and its axis lines, and the
// widget that shows the three of them.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "plots/plot_surface.h"

namespace qv {

// A straight-line object of a plot window's layout lying above the drawing, 3 pixels wide, in
// black (the axes `Xaxis` and `Yaxis`).
struct AxisLine {
    double x1, y1, x2, y2;
};

class PlotImage : public PlotSurface {
public:
    // A surface of widthTwips x heightTwips on the `background` colour; its labels are painted
    // opaque on `labelBackground` in `font`.
    PlotImage(double widthTwips, double heightTwips, Rgb background,
              Rgb labelBackground = {255, 255, 255}, const QFont& font = QFont());

    void addAxis(const AxisLine& axis);
    // The drawing alone, as retained.
    const QImage& drawing() const { return image_; }
    // What the window shows: the drawing, the labels above it and the axes above both.
    QImage composed() const;
    // The lines of the caption of `label` as painted: each of its lines, broken at blanks
    // where it would run past the right edge of the surface.
    QStringList shownLines(const PlotLabel& label) const;
    // Where the caption of `label` is painted, in pixels; empty without a caption.
    QRect labelBox(const PlotLabel& label) const;
    // The pixel of a coordinate in twips.
    int toPixel(double twips) const;
    // Told whenever the picture changed.
    void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

protected:
    void paintCls() override;
    void paintPoint(double x, double y, int colour) override;
    void paintLine(double x1, double y1, double x2, double y2, int colour,
                   DrawStyle style) override;
    void paintBox(double x1, double y1, double x2, double y2, int colour) override;
    void paintCircle(double x, double y, double radius, int colour, FillStyle fill,
                     int fillColour) override;
    TwipSize textSize(const std::string& caption) const override;
    void labelsChanged() override { changed(); }

private:
    void changed() const;

    double scale_;  // pixels per twip
    Rgb background_, labelBackground_;
    QFont font_;
    QImage image_;
    std::vector<AxisLine> axes_;
    std::function<void()> onChanged_;
};

// The picture box on screen: it holds its surface (sized in twips, labels in the window's
// font) and repaints it from the retained picture.
class PlotGraph : public QWidget {
    Q_OBJECT
public:
    PlotGraph(double widthTwips, double heightTwips, Rgb background, QWidget* parent);
    PlotImage& surface() { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlotImage surface_;
};

}  // namespace qv
