/*
 * Applies the editor's changes to the values, step sizes and fuse codes in the workspace, and
 * tells the grid which cells to redraw and with what look. Typed text comes in one cell at a time
 * through takeCellEdit, while the column and bulk actions walk parameters 1 to NPar and, where
 * they ask, mark a cell, prompt, store and redraw. Answers go straight into ws.par, so a walk
 * cancelled midway keeps what was stored before it. openingSteps has to come before the
 * proportional edits, because it replaces a StepProportion of 0; closingSteps rebuilds the fuse
 * groups and the free index from the edited set.
 */
#include "shell/alg_editor.h"

#include <cmath>
#include <cstddef>

#include "common/number_text.h"
#include "shell/fuse_groups.h"

namespace qv {

namespace {

// The column and bulk prompts stand at the same place of the screen, in twips.
constexpr int kPromptX = 8000;
constexpr int kPromptY = 1500;

// The parameter arrays are indexed by parameter number, so valid rows run from 1 to NPar and slot
// 0 stands for no parameter. A negative i would turn into a huge index, which is why takeCellEdit
// tests its row first.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

bool isLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// The difference is absolute, not relative to the size of the numbers: 1E-12 changed to 5E-12 does
// not count as moved.
bool moved(double a, double b) {
    return std::fabs(a - b) >= kMarkThreshold;
}

// The look of a cell whose answer was refused or cancelled: its former colour, or black
// when it shows 0 or "~~".
CellLook restoredLook(bool showsNothing) {
    return showsNothing ? CellLook::Natural : CellLook::Former;
}

std::string numberText(int i) {
    return generalNumber(i);
}

// One prompt about a number, asked again while the answer is neither a number nor, by its
// leading number, within 1E-10 of the current one. Returns nothing for an empty answer;
// otherwise the number to store, or the current number itself when the answer left it as
// it was.
struct NumberAnswer {
    bool cancelled = false;
    bool changed = false;  // the red mark
    double value = 0;
};

NumberAnswer askNumber(Dialogs& dialogs, const std::string& prompt, const std::string& title,
                       double current) {
    for (;;) {
        std::string answer =
            dialogs.inputBox(prompt, title, generalNumber(current), kPromptX, kPromptY);
        // The current value goes back with the cancel, so callers can store the result before they
        // look at the cancelled flag.
        if (answer.empty()) return {true, false, current};
        double v = 0;
        if (parseNumber(answer, v)) return {false, moved(v, current), v};
        // Only text that parseNumber refuses gets here. If its leading number matches, the current
        // value itself is returned and nothing of the answer is stored; otherwise the loop asks
        // again.
        if (!moved(leadingNumber(answer), current)) return {false, false, current};
    }
}

// Before parameter i is asked about, the grid moves down past the tenth row.
void keepInView(EditorGrid& grid, int i) {
    // Rows 1 to 10 cause no move and each later row moves the grid by one, so 13 parameters scroll
    // it three times. The count fits only when the walk starts with the grid at its first row and
    // calls this once for each i in order.
    if (i > 10) grid.scrollDownOne();
}

}  // namespace

bool columnEditable(const ShellFlags& shell, int column) {
    switch (column) {
        case colValue: return shell.EditLock[1] == 0;
        case colStep: return shell.EditLock[2] == 0;
        case colFuse: return shell.EditLock[3] == 0;
        default: return false;
    }
}

std::string numberCellText(double value) {
    return value == 0 ? std::string("0") : formatPattern(value, "0.0000E+00");
}

// For example, " ab " becomes "AB" and "~" becomes "~~", while "A1" and "ABC" give nothing.
// Callers compare the normalised code with the stored one, so typing "a" over "A" is no change.
std::optional<std::string> fuseCodeFromText(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string code(text);
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Tested ahead of the letter check, which would refuse the tilde.
    if (code == "~" || code == "~~") return std::string("~~");
    if (code.empty() || code.size() > 2) return std::nullopt;
    for (char c : code)
        if (!isLetter(c)) return std::nullopt;
    return code;
}

void refuseFuseCode(Dialogs& dialogs, const std::string& title) {
    dialogs.msgBox(
        "A fuse code is one or two letters A to Z (e.g., A,B,AA,AB,...), or the null "
        "character ~~ for an unfused parameter",
        vbExclamation, title);
}

void resetRunFlags(Workspace& ws) {
    ws.shell.SimplexBuilt = 0;
    ws.eval.CovDone = false;
    ws.eval.OptimisticSE = 0;
}

void openingSteps(Workspace& ws) {
    Build_FuseGroups(ws.par, ws.fuse);
    Build_FreeIndex(ws.par, ws.free, ws.eval);
    // With a proportion of 0 the proportional edits would set steps to 0, and a step of 0 is what
    // bulkEditValues takes as the sign of a parameter that is not free.
    if (ws.shell.StepProportion == 0) ws.shell.StepProportion = 0.1;
}

bool closingSteps(Workspace& ws, Dialogs& dialogs) {
    Build_FuseGroups(ws.par, ws.fuse);
    Build_FreeIndex(ws.par, ws.free, ws.eval);
    dialogs.msgBox("Algorithm data, if changed, have been updated", vbInformation,
                   "Just so you know");
    // Raised after the message box has returned, so a caller waiting for it does not go on while
    // the message is still up.
    ws.shell.WindowClosed = -1;
    ws.eval.AlgoFromCov = false;
    // Copied before the flag is cleared, because the return value has to report how this opening
    // began.
    const bool fromMenu = ws.shell.AlgEditFromMenu;
    ws.shell.AlgEditFromMenu = false;
    return fromMenu;
}

void takeCellEdit(Workspace& ws, Dialogs& dialogs, EditorGrid& grid, int row, int column,
                  const std::string& text) {
    ParamSet& par = ws.par;
    if (row < 1 || row > par.NPar) return;
    double& value = par.ParValue[at(row)];
    double& step = par.StepSize[at(row)];
    double v = 0;
    switch (column) {
        case colValue: {
            if (!parseNumber(text, v)) {
                grid.showCell(row, colValue, restoredLook(value == 0));
                return;
            }
            // `value` refers to the stored parameter itself, so the comparison must come before
            // the assignment; the step and fuse cases keep the same order.
            const bool valueMoved = moved(v, value);
            value = v;
            grid.showCell(row, colValue, valueMoved ? CellLook::Changed : CellLook::Former);
            // A value edit gives the parameter a step in proportion to it, frozen or not.
            const double p = ws.shell.StepProportion;
            const double oldStep = step;
            // With p = 0.1 a value of -20 gives a step of 2, and a value of 0 gives 0.1 instead of
            // a zero step. The absolute value keeps the step from going negative even when the
            // proportion is negative.
            step = v != 0 ? std::fabs(p * v) : std::fabs(p);
            grid.showCell(row, colStep,
                          moved(step, oldStep) ? CellLook::Changed : CellLook::Former);
            return;
        }
        case colStep: {
            if (!parseNumber(text, v)) {
                grid.showCell(row, colStep, restoredLook(step == 0));
                return;
            }
            const bool stepMoved = moved(v, step);
            step = v;
            grid.showCell(row, colStep, stepMoved ? CellLook::Changed : CellLook::Former);
            return;
        }
        case colFuse: {
            std::string& code = par.LinkCode[at(row)];
            std::optional<std::string> typed = fuseCodeFromText(text);
            if (!typed) {
                // An entry of blanks alone just restores the cell; the message is kept for text
                // that was meant as a code.
                if (text.find_first_not_of(" \t") != std::string::npos)
                    refuseFuseCode(dialogs, "Edit a fuse code");
                grid.showCell(row, colFuse, restoredLook(code == "~~"));
                return;
            }
            if (*typed == code) {
                grid.showCell(row, colFuse, CellLook::Former);
                return;
            }
            code = *typed;
            grid.showCell(row, colFuse, CellLook::Changed);
            return;
        }
        default: return;
    }
}

void Edit_AllSteps(Workspace& ws, Dialogs& dialogs, EditorGrid& grid) {
    if (!columnEditable(ws.shell, colStep)) return;
    // The reset comes before the first question, so it takes effect even when the user cancels at
    // parameter 1.
    resetRunFlags(ws);
    grid.scrollToFirstRow();
    for (int i = 1; i <= ws.par.NPar; ++i) {
        keepInView(grid, i);
        grid.markAsking(i, colStep);
        double& step = ws.par.StepSize[at(i)];
        NumberAnswer a = askNumber(dialogs, "Enter new step size for parameter #" + numberText(i),
                                   "Edit all step sizes", step);
        // On a cancel this writes the old step back over itself, and the redraw below still runs,
        // so the cell does not stay in its asking colours.
        step = a.value;
        grid.showCell(i, colStep, a.changed ? CellLook::Changed : CellLook::Former);
        if (a.cancelled) return;
    }
}

void Edit_AllFuses(Workspace& ws, Dialogs& dialogs, EditorGrid& grid) {
    if (!columnEditable(ws.shell, colFuse)) return;
    static const std::string title = "Edit all parameter fuse characters";
    resetRunFlags(ws);
    grid.scrollToFirstRow();
    for (int i = 1; i <= ws.par.NPar; ++i) {
        keepInView(grid, i);
        grid.markAsking(i, colFuse);
        std::string& code = ws.par.LinkCode[at(i)];
        const std::string prompt =
            "Enter new alphabetical fuse character(s) (e.g., A,B,AA,AB,...) or the null "
            "character [~~, unfused] for parameter #" +
            numberText(i);
        std::optional<std::string> typed;
        // Leaves only with an accepted code in `typed` or through the cancel's return, so `typed`
        // can be dereferenced after the loop without a test. A refused answer brings the same
        // prompt again for the same parameter.
        for (;;) {
            std::string answer = dialogs.inputBox(prompt, title, code, kPromptX, kPromptY);
            if (answer.empty()) {
                grid.showCell(i, colFuse, CellLook::Former);
                return;
            }
            typed = fuseCodeFromText(answer);
            if (typed) break;
            refuseFuseCode(dialogs, title);
        }
        if (*typed == code) {
            grid.showCell(i, colFuse, CellLook::Natural);
        } else {
            code = *typed;
            grid.showCell(i, colFuse, CellLook::Changed);
        }
    }
}

void unfuseAll(Workspace& ws, EditorGrid& grid) {
    if (!columnEditable(ws.shell, colFuse)) return;
    // Untied followers change the objective: a stored simplex's vertex values and earlier
    // covariance results no longer describe it.
    resetRunFlags(ws);
    for (int i = 1; i <= ws.par.NPar; ++i) {
        keepInView(grid, i);
        ws.par.LinkCode[at(i)] = "~~";
        grid.showCell(i, colFuse, CellLook::Changed);
    }
}

bool askStepProportion(ShellFlags& shell, Dialogs& dialogs) {
    for (;;) {
        std::string answer = dialogs.inputBox(
            "Enter step size as a fraction of parameter values.\nA proportion of 0 will "
            "default to 0.1",
            "Change proportionality constant", generalNumber(shell.StepProportion), kPromptX,
            kPromptY);
        if (answer.empty()) return false;
        double p = 0;
        if (parseNumber(answer, p)) {
            // Zero is replaced here, so the proportion stays non-zero for the step calculations. A
            // negative number is accepted and keeps its sign, which matters for the
            // FreeProportional steps.
            shell.StepProportion = p == 0 ? 0.1 : p;
            return true;
        }
    }
}

void bulkEditValues(Workspace& ws, Dialogs& dialogs, EditorGrid& grid, BulkValues action) {
    const bool proportional = action != BulkValues::ValuesOnly;
    // Both locks are tested before the first prompt, since a proportional action writes steps as
    // well as values; one locked column stops the whole action before anything is asked.
    if (!columnEditable(ws.shell, colValue)) return;
    if (proportional && !columnEditable(ws.shell, colStep)) return;
    if (proportional) askStepProportion(ws.shell, dialogs);  // a cancel keeps the proportion

    const char* title = action == BulkValues::FreeProportional  ? "Edit free parameter values"
                        : action == BulkValues::AllProportional ? "Edit all parameter values"
                                                                : "Edit a parameter value";
    grid.scrollToFirstRow();
    for (int i = 1; i <= ws.par.NPar; ++i) {
        keepInView(grid, i);
        double& value = ws.par.ParValue[at(i)];
        double& step = ws.par.StepSize[at(i)];
        // A zero step marks a parameter that is not free. The skip comes after keepInView, so rows
        // passed over still count for the scrolling.
        if (action == BulkValues::FreeProportional && step == 0) continue;
        grid.markAsking(i, colValue);
        NumberAnswer a =
            askNumber(dialogs, "Enter the new value of parameter #" + numberText(i), title, value);
        value = a.value;
        grid.showCell(i, colValue, a.changed ? CellLook::Changed : CellLook::Former);
        // Returning here, before the step is derived, leaves the step of the cancelled parameter
        // as it was.
        if (a.cancelled) return;
        if (!proportional) continue;
        const double p = ws.shell.StepProportion;
        const double oldStep = step;
        // For p = 0.1 and a value of -20 the free action stores -2 and the other one 2; a value of
        // 0 gives p or |p|, so a free parameter does not become frozen by it. The step is derived
        // anew even when the answer left the value unchanged, and AllProportional thereby also
        // gives a frozen parameter a step.
        if (action == BulkValues::FreeProportional)
            step = value != 0 ? p * value : p;
        else
            step = value != 0 ? std::fabs(p * value) : std::fabs(p);
        grid.showCell(i, colStep, moved(step, oldStep) ? CellLook::Changed : CellLook::Former);
    }
}

}  // namespace qv
