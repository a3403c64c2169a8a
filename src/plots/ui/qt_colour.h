// The program's colours as Qt paints them.
#pragma once

#include <QColor>

#include "plots/plot_surface.h"

namespace qv {

QColor qcolor(Rgb c);
// One of the 16 standard colours, by its number 0..15.
QColor qcolor(int colour);

}  // namespace qv
