/*
 * Supplies the caption, size and fixed advice text of one InfoWindow, which does the layout, the
 * OK button and the enabling of the main window again on closing.
 */
#include "shell/ui/frmWisdom.h"

namespace qv {

// The compiler joins these pieces into one string, so a piece that ends in mid-sentence needs its
// trailing blank: "choice of " and "initial" would otherwise run together. A single CR LF ends a
// line, and a doubled one leaves an empty line after it.
const char* const frmWisdom::kText =
    "By far the single most common cause of a frustrating program crash is an unwise choice of "
    "initial model parameters to begin a minimization.\r\n"
    "For example, poor parameter estimates can lead to untrapped overflows, logarithms or square "
    "roots of zero or negative numbers, or divisions by zero.\r\n"
    "When possible (often it's not), use a spreadsheet and its graphics to judge how well "
    "particular parameter values suit a data set to be analyzed.\r\n"
    "When the objective function of a particular model seems sensitive to parameter values, "
    "choose small initial step sizes when beginning a minimization.\r\n"
    "Poor or unsatisfactory model performance can be due to incompatibility between the model "
    "and the data.  Be sure you've chosen the appropriate model.\r\n\r\n"
    "Extremely large values for the objective function are likely due to a penalty value that "
    "keeps parameter values within acceptable limits, e.g., 0<=p<=1.\r\n"
    "When model-building, try to use parameterizations that are biologically meaningful, rather "
    "than, say, polynomial coefficients which are difficult to guess.\r\n"
    "Of course, the appropriate use of link functions can be helpful, but you'll then need to "
    "back-transform the SEs of the transformed parameters.\r\n\r\n"
    "YOU ARE THUS WELL ADVISED TO GIVE CONSIDERABLE THOUGHT TO YOUR CHOICE OF INITIAL PARAMETER "
    "VALUES AND STEP SIZES!\r\n\r\n";

// The two numbers are width and height in twips, which InfoWindow converts to pixels and makes the
// fixed size.
frmWisdom::frmWisdom(QWidget* mainWindow)
    : InfoWindow(mainWindow, "frmWisdom", "Patience and wisdom lead to satisfying results",
                 "txtWisdom", 14430, 6135) {
    setText(kText);
}

}  // namespace qv
