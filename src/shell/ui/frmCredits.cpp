/*
 * Supplies the acknowledgement text and a constructor that passes fixed arguments to InfoWindow,
 * then sets that text.
 */
#include "shell/ui/frmCredits.h"

namespace qv {

// Adjacent literals join with nothing between them, so a piece that breaks off mid-sentence must
// end in its own space.
const char* const frmCredits::kText =
    "Many thanks to everyone who has used Quorvane on their own fisheries and surveys, and to "
    "everyone who tested it along the way.\r\n\r\n"
    "Your questions, your reports of what went wrong and your patience with early versions "
    "shaped this program: many of its checks and messages are here because one of you met the "
    "problem first.\r\n\r\n"
    "Thanks also to the survey crews who counted boats, lines, hours and fish at the access "
    "points, and to the anglers who answered their questions.";

frmCredits::frmCredits(QWidget* mainWindow)
    : InfoWindow(mainWindow, "frmCredits", "Thanks everyone", "txtCredits", 8000, 4800) {
    setText(kText);
}

}  // namespace qv
