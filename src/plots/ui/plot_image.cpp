/*
 * Paints a plot's points, lines, boxes and circles on a retained image and lays the labels and
 * axes over a copy of it for display. Coordinates arrive in twips and become pixels through
 * toPixel; shapes far outside are dropped or limited before that. A finished change calls
 * changed(), which PlotGraph hooks to schedule a repaint, and the paint event then asks composed()
 * for the whole picture. Because labels and axes stay out of the image, a caption can change
 * without the drawing being made again.
 */
#include "plots/ui/plot_image.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_platform.h"
#include "plots/ui/qt_colour.h"

namespace qv {

namespace {

// An empty caption would still give one empty line here, so callers that measure or paint test for
// it first.
QStringList captionLines(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}

Qt::PenStyle penStyle(DrawStyle style) {
    switch (style) {
        case DrawStyle::Dash: return Qt::DashLine;
        case DrawStyle::Dot: return Qt::DotLine;
        case DrawStyle::Solid: break;
    }
    return Qt::SolidLine;
}

}  // namespace

// scale_ has to stay declared before image_, since toPixel reads it while the image's size is
// worked out. The lower limit of 1 keeps a tiny surface from giving a null image.
PlotImage::PlotImage(double widthTwips, double heightTwips, Rgb background, Rgb labelBackground,
                     const QFont& font)
    : PlotSurface(widthTwips, heightTwips),
      scale_(pixelsPerTwip()),
      background_(background),
      labelBackground_(labelBackground),
      font_(font),
      image_(std::max(1, toPixel(widthTwips)), std::max(1, toPixel(heightTwips)),
             QImage::Format_RGB32) {
    image_.fill(qcolor(background_));
}

int PlotImage::toPixel(double twips) const {
    return static_cast<int>(std::lround(twips * scale_));
}

// Axes are kept apart from the image, so paintCls does not remove them.
void PlotImage::addAxis(const AxisLine& axis) {
    axes_.push_back(axis);
    changed();
}

// Without a listener the empty function must not be called, as that would throw.
void PlotImage::changed() const {
    if (onChanged_) onChanged_();
}

void PlotImage::paintCls() {
    image_.fill(qcolor(background_));
    changed();
}

void PlotImage::paintPoint(double x, double y, int colour) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (x < 0 || y < 0 || x > ScaleWidth() || y > ScaleHeight()) return;
    const int px = toPixel(x), py = toPixel(y);
    // A point on the right or bottom edge passes the range test but can round to a pixel just past
    // the image: with 480 pixels the last valid column is 479.
    if (!image_.valid(px, py)) return;
    image_.setPixelColor(px, py, qcolor(colour));
    changed();
}

void PlotImage::paintLine(double x1, double y1, double x2, double y2, int colour, DrawStyle style) {
    // Only what lies within a surface's size around the surface is painted.
    const double w = ScaleWidth(), h = ScaleHeight();
    // Clipping is done in twips, before toPixel, so that far-off ends cannot overflow the int
    // pixel coordinates. The margin of one surface size keeps the cut ends out of sight.
    const std::optional<Segment> s = clipSegment({x1, y1, x2, y2}, -w, -h, 2 * w, 2 * h);
    if (!s) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(qcolor(colour));
    pen.setWidth(1);
    pen.setStyle(penStyle(style));
    p.setPen(pen);
    p.drawLine(QPoint(toPixel(s->x1), toPixel(s->y1)), QPoint(toPixel(s->x2), toPixel(s->y2)));
    changed();
}

void PlotImage::paintBox(double x1, double y1, double x2, double y2, int colour) {
    const double w = ScaleWidth(), h = ScaleHeight();
    const auto left = clampCoordinate(x1, -w, 2 * w), right = clampCoordinate(x2, -w, 2 * w);
    const auto top = clampCoordinate(y1, -h, 2 * h), bottom = clampCoordinate(y2, -h, 2 * h);
    if (!left || !right || !top || !bottom) return;
    QPainter p(&image_);
    // normalized() lets the two corners come in any order.
    p.fillRect(
        QRect(QPoint(toPixel(*left), toPixel(*top)), QPoint(toPixel(*right), toPixel(*bottom)))
            .normalized(),
        qcolor(colour));
    changed();
}

void PlotImage::paintCircle(double x, double y, double radius, int colour, FillStyle fill,
                            int fillColour) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) return;
    const double w = ScaleWidth(), h = ScaleHeight();
    // The test uses the square around the circle, so a circle centred outside is still painted
    // where it reaches in.
    if (x + radius < 0 || y + radius < 0 || x - radius > w || y - radius > h) return;
    // The cap keeps the pixel radius within a small range however large the given one is.
    const double r = std::min(std::abs(radius), 2 * (w + h));
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(qcolor(colour), 1));
    if (fill == FillStyle::Solid)
        p.setBrush(qcolor(fillColour));
    else
        p.setBrush(Qt::NoBrush);
    const int pr = toPixel(r);
    p.drawEllipse(QPoint(toPixel(x), toPixel(y)), pr, pr);
    changed();
}

// Measures the caption by its own line breaks only, without the wrapping of shownLines, and
// divides pixels by the scale to return twips. At 1/15 pixel per twip, a height of 30 pixels gives
// 450.
TwipSize PlotImage::textSize(const std::string& caption) const {
    if (caption.empty()) return {};
    const QFontMetrics metrics(font_);
    const QStringList lines = captionLines(caption);
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    const int height = metrics.height() * static_cast<int>(lines.size());
    return {width / scale_, height / scale_};
}

QStringList PlotImage::shownLines(const PlotLabel& label) const {
    const QFontMetrics metrics(font_);
    const int room = image_.width() - toPixel(label.left);
    QStringList shown;
    for (QString rest : captionLines(label.caption)) {
        // Each turn splits off the longest piece that ends at a blank and fits, dropping that
        // blank: if "aa bb" fits but "aa bb cc" does not, the lines are "aa bb" and "cc". The rest
        // gets shorter every time, so the loop ends.
        while (metrics.horizontalAdvance(rest) > room) {
            int cut = rest.lastIndexOf(QLatin1Char(' '));
            // The cut > 0 test also keeps the next search from starting at -1, which Qt takes as
            // the last character.
            while (cut > 0 && metrics.horizontalAdvance(rest.left(cut)) > room)
                cut = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
            if (cut <= 0) break;  // a word longer than the room stays whole
            shown << rest.left(cut);
            rest = rest.mid(cut + 1);
        }
        shown << rest;
    }
    return shown;
}

QRect PlotImage::labelBox(const PlotLabel& label) const {
    if (label.caption.empty()) return {};
    const QFontMetrics metrics(font_);
    // Uses the same broken lines as composed(), so the opaque background fits the text painted on
    // it.
    const QStringList lines = shownLines(label);
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    return {toPixel(label.left), toPixel(label.top), width,
            metrics.height() * static_cast<int>(lines.size())};
}

QImage PlotImage::composed() const {
    // Painting on the copy detaches it from image_, which stays free of labels and axes.
    QImage picture = image_;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font_);
    const QFontMetrics metrics(font_);
    for (const PlotLabel& label : labels()) {
        if (label.caption.empty()) continue;
        const QRect box = labelBox(label);
        p.fillRect(box, qcolor(labelBackground_));
        p.setPen(Qt::black);
        // drawText places text by its baseline, hence the ascent below the top of the box.
        int y = box.top() + metrics.ascent();
        for (const QString& line : shownLines(label)) {
            p.drawText(box.left(), y, line);
            y += metrics.height();
        }
    }
    // The axes (horizontal or vertical): 3 pixels wide, centred on their line.
    for (const AxisLine& a : axes_) {
        const int x1 = toPixel(a.x1), y1 = toPixel(a.y1), x2 = toPixel(a.x2), y2 = toPixel(a.y2);
        // Both corners belong to the rectangle, so one pixel either way makes three: a vertical
        // axis at pixel 48 covers 47 to 49.
        p.fillRect(QRect(QPoint(std::min(x1, x2) - 1, std::min(y1, y2) - 1),
                         QPoint(std::max(x1, x2) + 1, std::max(y1, y2) + 1)),
                   Qt::black);
    }
    return picture;
}

PlotGraph::PlotGraph(double widthTwips, double heightTwips, Rgb background, QWidget* parent)
    : QWidget(parent),
      surface_(widthTwips, heightTwips, background, {255, 255, 255},
               parent ? parent->font() : QFont()) {
    setObjectName(QStringLiteral("Graph"));
    setFixedSize(surface_.drawing().size());
    // update() only queues a repaint, so the many changes of one plot can be merged into few paint
    // events. The captured pointer stays valid because the surface is a member of this widget.
    surface_.setOnChanged([this] { update(); });
}

void PlotGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface_.composed());
}

}  // namespace qv
