/*
 * Turns the program's colours, as components or numbers, into Qt colours.
 */
#include "plots/ui/qt_colour.h"

namespace qv {

QColor qcolor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QColor qcolor(int colour) {
    return qcolor(QBColor(colour));
}

}  // namespace qv
