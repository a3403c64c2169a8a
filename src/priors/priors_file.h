// The priors file (*.pri): the prior set of every parameter between runs, for all the
// algorithm data files of one analysis.
//
// Layout, NPar + 1 lines ended by CR LF:
//   line 1: NPar "#0"
//   per parameter: the number after a blank, right-justified in 3 (1-3), three blanks (4-6),
//   the code (7), PriorMean1, PriorSD1, PriorMean2, PriorSD2 in 11 columns each (8-51),
//   three blanks (52-54), the distribution's display name (55 on). A number is written
//   "0.000E+000" after a blank, or after its minus sign; a text is right-justified.
#pragma once

#include <string>
#include <vector>

#include "platform/ports.h"
#include "priors/prior_set.h"
#include "shell/text_file.h"
#include "shell/workspace.h"

namespace qv {

// The number a value reads back as from its field of a priors file: its four significant
// digits (the field never holds a number past the largest double).
double priorFileNumber(double value);

// What keeps a prior's entries from being used and kept: "" when the code is one of the nine
// and its terms (second terms are used by "T" only) meet its family's requirements and give
// a finite -ln[L] about its mode, both as they stand and as a priors file holds them, so that
// whatever passes reads back and passes again; otherwise the broken requirement in words.
std::string priorEntryFault(const std::string& code, double mean1, double sd1, double mean2,
                            double sd2);

// The text of the priors file of parameters 1..nPar.
std::string priorsFileText(const PriorSet& priors, int nPar);

// How the lines of a priors file read.
struct PriorsFileRead {
    enum class Status { Read, CountMismatch, UnreadableCount, Invalid };
    Status status = Status::Read;
    int count = 0;         // the file's number of parameters (CountMismatch)
    int badParameter = 0;  // the first parameter that cannot be used (Invalid)
    std::string reason;    // what is wrong with it, naming it (Invalid)
};

// Reads the lines of a priors file for a model of nPar parameters into the codes and terms
// of `into` (sized 0..nPar): codes upper-cased, first terms read by their leading numbers
// with blanks anywhere ignored, second terms as their trimmed texts. Read only when the
// first line holds the whole number nPar and all nPar parameter lines follow, each with a
// code among the nine, numbers in every field its family uses, and the family's
// requirements met; `into` is then complete, otherwise partly written.
PriorsFileRead readPriorsFile(const std::vector<std::string>& lines, int nPar, PriorSet& into);

// Who saves: the main menu (the quit sequences) or the priors editor, which also shows the
// file in the main window's status bar.
enum class PriorsSaver { MainMenu, Editor };

// The text of panel 2 of status bar 1, before the title of the priors file in use.
inline constexpr const char* kPriorsFilePanel = "Bayesian priors file: ";

// Takes the title of the priors file `path` as PriorsFileTitle and shows it in panel 2 of
// status bar 1.
void Show_PriorsFileTitle(PriorSet& priors, StatusBars& status, const std::string& path);

// Asks for a file name (proposing PriorsFileName, or the date-time name when
// it is empty) and writes the prior set there atomically. On success PriorsFileName is the
// chosen path, and for the editor PriorsFileTitle its title, shown in panel 2 of status
// bar 1. A cancelled dialog is silent; a failure is told in a message box naming the file
// and the reason, and changes no name.
SaveResult Save_Priors(Workspace& ws, Platform& platform, PriorsSaver saver);

// How a priors file was taken: loaded, of another parameter count (the defaults are in
// force), or refused (the former set is kept).
enum class PriorsLoad { Loaded, Defaults, Refused };

// Reads the priors file `path` into a temporary set and commits it, with PriorsFileName, only
// when the whole file is valid, then says so. A file of another parameter count sets the
// uniform-unbounded defaults and switches priors off; an unreadable or invalid file (the
// message names it and its first bad parameter) keeps the former set. Either failure sets
// LoadFailed to 1 and leaves PriorsFileName as it was.
PriorsLoad Load_Priors(Workspace& ws, Platform& platform, const std::string& path);

}  // namespace qv
