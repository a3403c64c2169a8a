// The priors editor's grid as a view of the prior set: the texts and colours of its cells,
// the marking of the selected row, and the help text of the editor.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "priors/prior_set.h"
#include "shell/param_set.h"

namespace qv {

// Colour numbers of the standard 16-colour palette that the grid uses.
enum PriorGridColour : int { Black = 0, Blue = 1, Green = 2, LightRed = 12 };

struct PriorGridCell {
    std::string text;
    int colour = Black;  // the text colour
};

// The marked row, the row clicked and the colour to give back.
struct RowHighlight {
    int PrevRow = 0, CurRow = 0;
    int PrevColor = Black;
};

// Rows 0 and 1 are headers; row r (2..NPar+1) holds parameter r - 1. Seven columns: the
// parameter number, the distribution's name, the first term's mean and SD, the second term's
// mean and SD, and the parameter's description.
struct PriorGrid {
    std::vector<std::array<PriorGridCell, 7>> cells;
    int currentRow = 2;
    int RowMarked = 0;  // 1 while a row carries the selection colour
    RowHighlight highlight;
};

// The grid as the editor opens it: every row from the prior set, row 2 current, no row marked.
PriorGrid Build_PriorGrid(const PriorSet& priors, const ParamSet& par);

// A click on `row`: the row marked before gets back its colour, the row clicked becomes
// current and green. A header row (or a row outside the grid) changes nothing.
void PriorGrid_Click(PriorGrid& grid, const PriorSet& priors, int row);

// After an entry dialog stored a prior for parameter p: its row rewritten, light red in the
// distribution's columns, and no row marked any more.
void PriorGrid_RefreshRow(PriorGrid& grid, const PriorSet& priors, int p);

// The editor's help text.
std::string PriorsHelpText();

}  // namespace qv
