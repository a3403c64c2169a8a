// Looking at a plot's picture in a window test: a place in twips is checked on the 3 x 3
// pixels around it, since twips do not fall evenly on pixels.
#pragma once

#include <QColor>
#include <QImage>

#include "plots/plot_surface.h"
#include "plots/ui/plot_image.h"

namespace qv::test {

inline QColor qcolour(int colour) {
    const Rgb c = QBColor(colour);
    return QColor(c.r, c.g, c.b);
}

// How many of the 3 x 3 pixels around the place (x, y) in twips have `colour`.
inline int pixelsNear(const PlotImage& surface, const QImage& picture, double x, double y,
                      const QColor& colour) {
    int count = 0;
    const int px = surface.toPixel(x), py = surface.toPixel(y);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (picture.valid(px + dx, py + dy) &&
                picture.pixelColor(px + dx, py + dy).rgb() == colour.rgb())
                ++count;
    return count;
}

}  // namespace qv::test
