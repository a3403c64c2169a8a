// The minimization options as the editor's frame shows and takes them (tolerance and its
// type, maximum calls, terminal and log frequencies, reduction fraction), and the
// minimization log's Open and Close.
#pragma once

#include <string>

#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// The tolerance's label ("Absolute tolerance for convergence (TC):" or the relative one)
// and its magnitude as the frame shows it.
std::string toleranceLabel(double tolerance);
std::string toleranceText(double tolerance);

// The tolerance dialog: whether to change the type, then the magnitude, at least 1E-06.
// Cancelling the magnitude leaves the tolerance and its type as they were.
void toleranceDialog(AlgSettings& alg, Dialogs& dialogs);

enum class OptionBox { MaxCalls, TermFreq, FileFreq, Reduction };

// The text a box shows for the option's current value.
std::string optionText(const AlgSettings& alg, OptionBox box);

enum class OptionTaken {
    Stored,    // the box keeps the text as typed
    Restored,  // not a number: the box shows the current value again
    Refused,   // negative or too large: a message was shown; the box shows the current value
               // again and takes the focus back
};

// Takes the text typed into an option box. Whole-number options store the nearest whole
// number, halves to the even neighbour.
OptionTaken takeOption(AlgSettings& alg, Dialogs& dialogs, OptionBox box, const std::string& text);

// "Open": asks for the log's name in a save dialog that confirms overwriting an existing
// file (LogFileName is offered), and opens it for output with the frequency 10. Refused
// while a log is open; LogFileName changes only when the new log opened. True when opened.
bool openLog(Workspace& ws, Dialogs& dialogs);

// "Close": closes the log; its name is kept for the next "Open".
void closeLog(Workspace& ws, Dialogs& dialogs);

}  // namespace qv
