// Windows laid out by hand at their design's places, fitted to the fonts of the screen they are
// shown on: where a caption needs more room than its design gives it, the control grows (a
// label wraps where its line would run out of the window), the controls right of it and below
// it move over by as much, and the window grows to hold them. Where everything fits, nothing
// moves.
#pragma once

#include <QSize>
#include <QWidget>

namespace qv {

// Fits the controls of `form`, whose inner size is `size`, to their captions (frames inside it
// first, and those grow too); returns how much `form` must grow to hold them.
QSize fitToFont(QWidget* form, QSize size);

}  // namespace qv
