/*
 * Turns the user's answers and typed texts into AlgSettings values, and opens and closes the
 * minimization log. The sign of Tolerance carries its type, so the label reads the sign, the shown
 * text drops it and the dialog sets it again. Texts for the other options go out through
 * optionText and come back through takeOption, which stores a number only after its checks have
 * passed. openLog and closeLog change LogOpen and FileFreq together with the log stream, so the
 * three stay in step.
 */
#include "shell/log_options.h"

#include <cmath>
#include <optional>

#include "common/number_text.h"

namespace qv {

namespace {

// The smallest magnitude toleranceDialog stores: an entered 1E-09 becomes 1E-06.
constexpr double kMinTolerance = 1E-06;

const char* const kLogTitle = "Log file management";

struct OptionRow {
    const char* title;
    const char* negative;  // the message for a negative number
};

OptionRow rowOf(OptionBox box) {
    switch (box) {
        case OptionBox::MaxCalls:
            return {"Change the maximum # of function calls",
                    "Maximum number of functions must be positive"};
        case OptionBox::TermFreq:
            return {"Change the terminal display frequency", "Frequency must be positive"};
        case OptionBox::FileFreq:
            return {"Change the file write frequency", "Frequency must be positive"};
        // Leaves the switch for the return below it, so the function ends in a return for this
        // value too.
        case OptionBox::Reduction: break;
    }
    return {"Change the step size reduction fraction", "Fraction must be positive"};
}

}  // namespace

// A tolerance of 0 counts as absolute, here and in toleranceDialog; the two tests must agree or
// the label would contradict the question.
std::string toleranceLabel(double tolerance) {
    return tolerance >= 0 ? "Absolute tolerance for convergence (TC):"
                          : "Relative tolerance for convergence (TC):";
}

std::string toleranceText(double tolerance) {
    return formatPattern(std::fabs(tolerance), "0.000E+00");
}

void toleranceDialog(AlgSettings& alg, Dialogs& dialogs) {
    static const std::string title = "Change the tolerance for convergence";
    const bool absolute = alg.Tolerance >= 0;
    const std::string question =
        absolute ? "Current tolerance type is ABSOLUTE.\n\nDo you want to change to RELATIVE?"
                 : "Current tolerance type is RELATIVE.\n\nDo you want to change to ABSOLUTE?";
    const bool change = dialogs.msgBox(question, vbYesNo + vbQuestion, title) == vbYes;
    // True for absolute answered Yes and for relative answered No, the two cases that end as
    // relative.
    const bool relative = absolute == change;

    // The input box deals with the magnitude alone. A minus sign typed there is dropped by fabs
    // and cannot change the type.
    const double magnitude = std::fabs(alg.Tolerance);
    std::string answer =
        dialogs.inputBox("Current tolerance is " + formatPattern(magnitude, "0.0E+00") +
                             "  (Minimum allowed is 1E-06)",
                         title, generalNumber(magnitude));
    // Nothing has been stored yet, so leaving here also discards a Yes to the type question.
    if (answer.empty()) return;
    double t = std::fabs(leadingNumber(answer));
    if (t < kMinTolerance) t = kMinTolerance;
    // An absolute 0.001 answered with Yes and then 0.0005 is stored as -0.0005.
    alg.Tolerance = relative ? -t : t;
}

std::string optionText(const AlgSettings& alg, OptionBox box) {
    switch (box) {
        case OptionBox::MaxCalls: return generalNumber(alg.MaxCalls);
        case OptionBox::TermFreq: return generalNumber(alg.TermFreq);
        case OptionBox::FileFreq: return generalNumber(alg.FileFreq);
        case OptionBox::Reduction: break;
    }
    // Shows at most four decimals, while the setting itself keeps its full precision: 0.12 appears
    // as 0.12, 0.00123 as 0.0012.
    return formatPattern(alg.ReductionFraction, "0.####");
}

OptionTaken takeOption(AlgSettings& alg, Dialogs& dialogs, OptionBox box, const std::string& text) {
    double v = 0;
    if (!parseNumber(text, v)) return OptionTaken::Restored;
    const OptionRow row = rowOf(box);
    // Tested before the conversion to a whole number, since -0.3 would otherwise round to 0 and
    // pass.
    if (v < 0) {
        dialogs.msgBox(row.negative, vbInformation, row.title);
        return OptionTaken::Refused;
    }
    // A whole number beyond its variable's range is refused rather than wrapped.
    auto tooLarge = [&](const char* largest) {
        dialogs.msgBox(std::string("The largest number allowed is ") + largest, vbInformation,
                       row.title);
        return OptionTaken::Refused;
    };
    switch (box) {
        case OptionBox::MaxCalls: {
            // An empty result means that the number does not fit; MaxCalls is then left as it was.
            // 2.5 is stored as 2.
            std::optional<std::int32_t> n = toInt32(v);
            if (!n) return tooLarge("2147483647");
            alg.MaxCalls = *n;
            break;
        }
        case OptionBox::TermFreq:
        case OptionBox::FileFreq: {
            std::optional<std::int16_t> n = toInt16(v);
            // Both frequencies are 16-bit, so 32768 is refused here although MaxCalls would take
            // it.
            if (!n) return tooLarge("32767");
            (box == OptionBox::TermFreq ? alg.TermFreq : alg.FileFreq) = *n;
            break;
        }
        case OptionBox::Reduction: alg.ReductionFraction = v; break;
    }
    return OptionTaken::Stored;
}

bool openLog(Workspace& ws, Dialogs& dialogs) {
    if (ws.log.isOpen()) {
        dialogs.msgBox("The log file " + ws.alg.LogFileName +
                           " is already open; close it before opening another",
                       vbInformation, kLogTitle);
        return false;
    }
    FileDialogRequest request;
    request.title = "Save minimization progress in...";
    request.filter = "All files (*.*)|*.*|Quorvane log files (*.qvl)|*.qvl";
    // Filter entries count from 1, so 2 selects the *.qvl entry.
    request.filterIndex = 2;
    request.fileName = ws.alg.LogFileName;
    request.overwritePrompt = true;
    std::optional<std::string> path = dialogs.saveFile(request);
    if (!path || path->empty()) return false;

    std::string error;
    // Opening empties an existing file, which is why the dialog above asks before overwriting.
    if (!ws.log.open(*path, &error)) {
        ws.shell.LogOpen = 0;
        dialogs.msgBox("The log file " + *path + " could not be opened for output: " + error,
                       vbExclamation, kLogTitle);
        return false;
    }
    ws.shell.LogOpen = -1;
    ws.alg.LogFileName = *path;
    // Replaces whatever frequency was set before; closeLog puts it back to 0. A frequency typed
    // while the log is open therefore lasts only until the close.
    ws.alg.FileFreq = 10;
    dialogs.msgBox("The log file " + *path + " is now open for output", vbInformation, kLogTitle);
    return true;
}

void closeLog(Workspace& ws, Dialogs& dialogs) {
    ws.log.close();
    ws.shell.LogOpen = 0;
    ws.alg.FileFreq = 0;
    dialogs.msgBox("The old log file " + ws.alg.LogFileName + " is now closed for input",
                   vbInformation, kLogTitle);
}

}  // namespace qv
