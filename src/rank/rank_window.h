// The ranking window's handlers: collecting the competing models, C-hat, the ranking, the
// grid's double-clicks, the averaging and the two saves. They work on the window's state
// (RankForm) and reach the user through the platform; the window shows the state afterwards.
#pragma once

#include <string>

#include "platform/ports.h"
#include "rank/model_table.h"
#include "shell/text_file.h"
#include "shell/workspace.h"

namespace qv {

// What a handler does to the window itself.
class RankView {
public:
    virtual ~RankView() = default;
    // Hides the window while the likelihood constant is asked, and shows it again.
    virtual void setFormVisible(bool visible) = 0;
};

// The window's load: a fresh table in AICc mode, RankFormOpen on, and the algorithm data
// that are open entered as model 1.
void Form_Load(RankForm& form, Workspace& ws, Platform& platform, RankView& view);

// The window's closing: after a ranking, offers to save it; when that save fails the user
// may stay (false). Otherwise, a cancelled save dialog included, RankFormOpen goes off and the
// window may close.
bool Form_Unload(RankForm& form, Workspace& ws, Platform& platform);

// Enters the open parameter set as a new model (one objective evaluation at the current
// values). The sample size must be above K + 1 and the score finite, else the model is
// refused with a message.
void cmdAICc_Click(RankForm& form, Workspace& ws, Platform& platform, RankView& view);

// Asks for C-hat and rescores the whole table in the mode it selects.
void cmdQAICc_Click(RankForm& form, Platform& platform);

// Ranks the table and offers averaging when every model has its covariance file.
void cmdRank_Click(RankForm& form);

// Averages the ranked models' estimates from their covariance files into txtAverage. A file
// that is missing or not a covariance report of the model stops it with a message naming
// the file; the averaging output then stays as it was.
void cmdAverage_Click(RankForm& form, const Workspace& ws, Platform& platform);

// A double-click on grid cell (r, c): column 0 deletes the row's model, column 7 asks for
// its covariance file, column 9 for its note.
void grdRank_DblClick(RankForm& form, Platform& platform, int r, int c);

// Loads an algorithm data file chosen by the user and enters it as a new model. A failed
// read keeps the table, the parameter set and the file names.
void cmdLoadAlg_Click(RankForm& form, Workspace& ws, Platform& platform, RankView& view);

// "&Edit Algorithm Data" before the editor opens: the minimization options locked.
void cmdEditAlg_Click(RankForm& form, Workspace& ws);

// "Set &Bayesian priors" before the priors window opens: the priors window shows the
// ranking window again when it closes.
void cmdBayesian_Click(RankForm& form, Workspace& ws);

// The ranking window's algorithm data save.
SaveResult cmdSaveAlg_Click(RankForm& form, Workspace& ws, Platform& platform);

// Writes the ranking file (*.mms) chosen in a save dialog, atomically; a failure is told.
SaveResult Save_Ranks(RankForm& form, Platform& platform);

// Whether a covariance file can be opened: a name without a folder is looked up in `folder`.
// Returns the path found; when there is none, the name becomes kNoCovFileFound (mode 1) or
// kNoSuchFile (mode 2).
std::string CheckCovFileName(std::string& CovFileName, int i, const std::string& folder);

// The C-hat box's text: "C-hat: " and C-hat with three decimals.
std::string cHatText(const RankForm& form);

}  // namespace qv
