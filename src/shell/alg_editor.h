// What the algorithm data editor does to the parameter set, apart from drawing it: taking a
// value, step or fuse code typed into a cell, the column actions behind the grid's headings,
// the bulk actions of the "Edit all parameters" dialog, and the steps that open and close
// the editor. The editor's window shows the grid and implements EditorGrid for these.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// Columns of the editor's grid; row i is parameter i.
enum GridColumn : int { colNumber = 0, colValue = 1, colStep = 2, colFuse = 3, colDesc = 4 };

// How a cell looks once an answer about it has been taken. The background always returns to
// the grid's own.
enum class CellLook {
    Changed,  // red text: the value moved by 1E-10 or more, or the code changed
    Former,   // the text colour the cell had before it was asked about
    Natural,  // the colour of its content as drawn at opening: dark blue for a non-zero
              // number or a fused code, black for 0 and "~~"
};

// The editor's grid as the actions see it.
class EditorGrid {
public:
    virtual ~EditorGrid() = default;
    virtual void scrollToFirstRow() = 0;
    // Moves the top row down by one, so that the row being asked about stays in view.
    virtual void scrollDownOne() = 0;
    // Colours a cell green on white while a prompt asks about it.
    virtual void markAsking(int row, int column) = 0;
    // Rewrites a cell from the parameter set and gives it `look`.
    virtual void showCell(int row, int column, CellLook look) = 0;
};

// Whether a grid column may be edited in this opening of the editor: the value, step and fuse
// columns, each unless its section is locked (EditLock 1, 2, 3).
bool columnEditable(const ShellFlags& shell, int column);

// A change of 1E-10 or more is marked red; a smaller one is still stored.
inline constexpr double kMarkThreshold = 1E-10;

// The texts a cell shows: a non-zero number with "0.0000E+00", zero as "0".
std::string numberCellText(double value);

// A fuse code as the editor takes it, typed into a cell or answered to the column prompt
// alike: trimmed and upper-cased, "~" read as "~~"; accepted are "~~" and one or two
// letters A to Z, the codes an algorithm data file can carry. Nothing for any other text.
std::optional<std::string> fuseCodeFromText(std::string_view text);

// Tells the user which fuse codes there are, after a refused one.
void refuseFuseCode(Dialogs& dialogs, const std::string& title);

// Any edit makes the next Simplex start afresh and discards the covariance results.
void resetRunFlags(Workspace& ws);

// Opening and closing the editor. Both normalise the fuse groups and rebuild the free
// parameters; opening also gives StepProportion its default of 0.1; closing tells the user
// the data were updated, raises WindowClosed for a caller that waits and ends the
// covariance calculation's hold on the editor. Closing returns whether the editor had been
// opened from the main menu (which then shows again); AlgEditFromMenu is cleared.
void openingSteps(Workspace& ws);
bool closingSteps(Workspace& ws, Dialogs& dialogs);

// Takes the text typed into the in-cell box of (row, column). A value also gives the
// parameter a step in proportion to it. A text that is not a number leaves the parameter
// as it was; a fuse code that cannot be stored is refused with a message.
void takeCellEdit(Workspace& ws, Dialogs& dialogs, EditorGrid& grid, int row, int column,
                  const std::string& text);

// The column actions: asking about every parameter's step or fuse code in turn (an empty
// answer ends the action, keeping the answers already taken), and unfusing every parameter.
// A column locked for this opening of the editor is left alone; otherwise each action
// resets the run flags (resetRunFlags).
void Edit_AllSteps(Workspace& ws, Dialogs& dialogs, EditorGrid& grid);
void Edit_AllFuses(Workspace& ws, Dialogs& dialogs, EditorGrid& grid);
void unfuseAll(Workspace& ws, EditorGrid& grid);

// The proportion prompt; false when the user cancelled it (the proportion is then kept).
bool askStepProportion(ShellFlags& shell, Dialogs& dialogs);

// The value actions of the "Edit all parameters" dialog.
enum class BulkValues {
    FreeProportional,  // free parameters only, steps p x v with their sign
    AllProportional,   // every parameter, steps |p x v|
    ValuesOnly,        // every parameter, steps untouched
};
void bulkEditValues(Workspace& ws, Dialogs& dialogs, EditorGrid& grid, BulkValues action);

}  // namespace qv
