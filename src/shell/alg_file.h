// The algorithm data file (*.alg): the parameter set and the minimization options as
// fixed-column CR LF lines, its writer and reader, the defaults, and the Load and Save
// flows of the main menu.
//
// Layout, 7 + NPar lines; columns 1-14 always hold a field right-justified in 14:
//   NPar "###0"                                          "  Number of parameters"
//   per parameter: value "0.0000000E+00" (1-14), step "0.0000000E+00" in 16 (15-30),
//   fuse code in 4 (31-34)                               "  Value, step then link for " + ParDesc
//   Tolerance "0.0000000E+00"                            "  Simplex limit (+ for ABS, - for REL)"
//   MaxCalls "####0"   "  Maximum # of function calls (simplex) or iterations (Marquardt)"
//   TermFreq "####0"                                     "  Terminal output frequency"
//   FileFreq "####0"                                     "  File output frequency"
//   LogFileName (shortened to 14)                        "  Name of output file"
//   ReductionFraction "0.0000000E+00"                    "  Step size reduction fraction"
#pragma once

#include <string>
#include <vector>

#include "platform/ports.h"
#include "shell/main_menu.h"
#include "shell/param_set.h"
#include "shell/text_file.h"
#include "shell/workspace.h"

namespace qv {

// Sizes values, steps and codes to 0..NPar (values and steps 0, codes "~~") and sets the
// default options. Leaves ParDesc and the file name alone.
void Default_Alg(ParamSet& par, AlgSettings& alg);

// The default name of a new file: month, day, hour and minute, two digits each, then
// `extension` (".alg" gives "03071405.alg").
std::string defaultFileName(const Clock& clock, const std::string& extension);

// The title of a file for dialog filters: the name after the path's last "\" or "/" less
// its last four characters (the extension). A path without either separator gives
// `oldTitle`; a name shorter than four characters is kept whole.
std::string fileTitle(const std::string& path, const std::string& oldTitle);

// Whether `title` may go into a dialog's filter list as a pattern: it holds none of the
// characters that the list and its patterns use ("|", ";", "(", ")", "*", "?", "[", "]")
// and no blank (which would split the pattern in two).
bool fitsFilterList(const std::string& title);

// The log name as the file keeps it: up to 14 characters unchanged; a longer one loses
// everything up to a "\" or "/" within its last 14 characters, or else keeps its last 14.
std::string shortenLogName(const std::string& name);

// Where the saves of the main menu and of the ranking window differ. The ranking window's
// parameter lines read "  Value, step then link for: ", its dialog selects the algorithm
// files' filter (entry 2) and its status bar panel shows the file's title, not its path.
struct AlgSaveOptions {
    bool colonInLabel = false;
    bool selectDataFileFilter = true;  // "Named for data file" selected when it is offered
    bool panelShowsTitle = false;
};
inline constexpr AlgSaveOptions kRankWindowSave{true, false, true};

// The text of the file, every line ended by CR LF. LogFileName is written as it stands
// (Save_Alg shortens it first). A number whose text would not fit its 14 columns loses
// mantissa digits, never its sign or exponent, so the file still reads back.
std::string algFileText(const ParamSet& par, const AlgSettings& alg, bool colonInLabel = false);

// How a read of an algorithm file ended.
enum class AlgRead { Loaded, CountMismatch, TooManyLines, BadlyFormatted, TooFewLines };

// Reads the lines of an algorithm file named `fileName` (the name is only shown). The file
// must hold par.NPar parameters. On success the values, steps, codes and options are
// committed and FileFreq is 0; on too many lines the same happens and the read still
// fails; on any other failure nothing changes. A failure sets flags.LoadFailed to 1 and
// shows its message box; when `menu` (the main menu, the caller) is given, the menu is
// hidden while the box is shown and its Load and Initialize buttons are enabled afterwards.
AlgRead Read_Alg(const std::vector<std::string>& lines, const std::string& fileName, ParamSet& par,
                 AlgSettings& alg, ShellFlags& flags, Dialogs& dialogs, MenuView* menu);

// After a read that took the values of the file at `path`: the file's name and title, and a
// tolerance whose magnitude is below 1E-06 becomes 1E-06 with its sign (0 stays 0).
void keepLoadedFile(AlgSettings& alg, const std::string& path);

// The lines of the algorithm file `path` that Read_Alg uses for a model of `nPar` parameters:
// the 7 + nPar of the layout, each as far as its fields go, and, when the file goes on, one
// line that tells what follows: the first further line that is not empty, or an empty line
// when only empty ones follow. Read_Alg ends on them as on every line of the file, yet no
// more of a file chosen by mistake is held. False when the file cannot be opened or read.
bool readAlgFileLines(const std::string& path, int nPar, std::vector<std::string>& lines);

// The main menu's "&Load algorithm data" after its run windows are closed: asks whether to
// load a file or take the defaults, reads, clamps the tolerance (a magnitude below 1E-06
// becomes 1E-06 with its sign; 0 stays 0), and on success gives the ready state. Returns
// whether algorithm data were loaded or set to defaults.
bool loadAlgorithmData(Workspace& ws, Platform& platform, MenuView& menu);

// Asks for a file name (proposing AlgFileName, or a default name when it is empty) and
// saves the parameter set there atomically. On success AlgFileName, AlgFileTitle and the
// shortened LogFileName are kept and status bar 1 shows the file. A cancelled dialog is
// silent; a failure is told in a message box naming the file and the reason, and leaves
// every name as before the dialog.
SaveResult Save_Alg(Workspace& ws, Platform& platform, const AlgSaveOptions& options = {});

// The main menu's "&Save algorithm data" after its run windows are closed: Save_Alg with
// the twelve buttons other than Quit disabled meanwhile.
SaveResult saveAlgorithmData(Workspace& ws, Platform& platform, MenuView& menu);

}  // namespace qv
