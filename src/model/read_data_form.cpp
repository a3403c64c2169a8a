/*
 * Turns the texts of the reading window's boxes into model settings, runs the model on the chosen
 * file and decides from the reader's result whether the workspace counts as initialized.
 * chooseDataFile has to store a path first, because Continue_ReadData stops without one.
 * Continue_ReadData then overwrites the settings, calls MODEL and judges the outcome by what the
 * reader left in lastRead. A read that failed or kept no record discards the parameter set, and
 * one with records goes on to the reset and the data panel.
 */
#include "model/read_data_form.h"

#include "common/number_text.h"
#include "model/model.h"
#include "shell/alg_file.h"

namespace qv {

namespace {

// Both ends are included, so countChoices(0, 12, 4) gives 13 items, "0" to "12". The initial text
// passes through the same formatter as the items and so equals one of them, provided `initial`
// lies within first..last.
ChoiceList countChoices(int first, int last, int initial) {
    ChoiceList list;
    for (int v = first; v <= last; ++v) list.items.push_back(generalNumber(v));
    list.initial = generalNumber(initial);
    return list;
}

// The cast keeps only 16 bits; the lists offered here end at 12, so their values fit.
std::int16_t boxValue(const std::string& text) {
    return static_cast<std::int16_t>(fileCount(text));
}

// A model whose data set cannot be used is not initialized: the parameter set goes back to
// the empty one of a program that has read nothing, so no step can evaluate or save it.
void leaveUninitialized(Workspace& ws) {
    ws.shell.InitializeAlready = false;
    ws.par = ParamSet{};
}

// NLines is worded only for layout "R", where 0 means that no number was chosen. In the other
// layout NDureris is described as an upper limit, not as the exact party size.
std::string settingsText(const ModelSettings& s) {
    const bool real = s.DataKind == "R";
    std::string t;
    if (real) {
        t += "Real data with info on the number of licensed dureris and angling lines\r\n";
        t += "Number of dureris on each daily boat-trip: " + generalNumber(s.NDureris) + "\r\n";
        t += "Number of angling lines used: " +
             (s.NLines == 0 ? std::string("none chosen") : generalNumber(s.NLines)) + "\r\n";
    } else {
        t += "Simulated data, or real data that lacks info on the number of dureris or angling "
             "lines\r\n";
        t += "Maximum number of dureris on any daily boat-trip: " + generalNumber(s.NDureris) +
             "\r\n";
    }
    t += "Maximum number of hours for a daily boat-trip: " + generalNumber(s.MaxHours) + "\r\n";
    t += "Single dureri Daily Bag Limit (DBL): " + generalNumber(s.DBL);
    return t;
}

}  // namespace

ChoiceList maxHoursChoices() {
    return countChoices(1, 12, 10);
}
ChoiceList dblChoices() {
    return countChoices(0, 12, 4);
}
ChoiceList durerisChoices() {
    return countChoices(1, 3, 2);
}
ChoiceList linesChoices() {
    return countChoices(1, 3, 2);
}

void applyReadChoice(const ReadDataChoice& choice, ModelSettings& settings) {
    settings.ModelForm = choice.variableMu ? "V" : "M";
    settings.DataKind = choice.simulatedLayout ? "S" : "R";
    settings.MaxHours = boxValue(choice.maxHours);
    settings.DBL = boxValue(choice.dbl);
    settings.NDureris = boxValue(choice.dureris);
    settings.NLines = boxValue(choice.lines);
}

std::optional<std::string> chooseDataFile(ModelSettings& settings, Dialogs& dialogs,
                                          bool simulatedLayout, bool* preview) {
    const bool yes = dialogs.msgBox("Will you want to preview the input data?", vbYesNo,
                                    "View the data?") == vbYes;
    // Stored before the file dialog opens, so the caller has the answer even when the function
    // returns nothing.
    if (preview) *preview = yes;
    // Dropped before the dialog, so after a cancel Continue_ReadData finds no name and answers
    // NoFile.
    settings.DataFileName.clear();
    FileDialogRequest request;
    request.title = "Open Dureri Data File";
    request.filter =
        "All Files (*.*)|*.*|"
        "Files containing real data (*.dat)|*.dat|"
        "Files containing simulated data (*.sim)|*.sim|"
        "Files containing simulated data (*.sim, *.dat)|*.sim;*.dat";
    // The index counts the filter's label and pattern pairs from 1: 4 is "*.sim;*.dat", 2 is
    // "*.dat".
    request.filterIndex = simulatedLayout ? 4 : 2;
    std::optional<std::string> path = dialogs.openFile(request);
    if (!path || path->empty()) return std::nullopt;
    settings.DataFileName = *path;
    settings.DataFileTitle = fileTitle(*path, settings.DataFileTitle);
    return path;
}

ContinueOutcome Continue_ReadData(Workspace& ws, Platform& platform, const ReadDataChoice& choice,
                                  ResetWindows& windows) {
    ModelSettings& s = ws.model.settings;
    if (s.DataFileName.empty()) {
        platform.dialogs.msgBox("You must choose a file containing your input data", vbOKOnly,
                                "Missing input file name");
        return ContinueOutcome::NoFile;
    }
    // Must come before MODEL, since the reader filters records by these settings. They stay in
    // place after a rejection, and settingsText lists them when nothing matched.
    applyReadChoice(choice, s);

    // The parameter vector is cleared by the model at once, so no fuse group needs applying.
    ModelCallVars& c = ws.model.call;
    MODEL(ws.model, platform,
          ModelCall{c.ModelF, ws.par.ParValue, ws.par.StepSize, ws.par.ParDesc, ws.par.LinkCode,
                    ws.par.NPar, 0, c.NObs, c.ModelGrad, c.ModelHess, c.NSample});

    // A reference, not a copy: the messages below, even the one after the reset, still read from
    // lastRead, so nothing in between may clear it.
    const ReadDataResult& read = ws.model.lastRead;
    if (read.status != ReadDataResult::Status::Ok) {
        leaveUninitialized(ws);
        platform.dialogs.msgBox(read.message, vbOKOnly, read.title);
        return ContinueOutcome::Rejected;
    }
    // A file can be read without an error and still give no boat-trip when the settings filter out
    // its records, so Ok alone is not enough to go on.
    if (read.records == 0) {
        leaveUninitialized(ws);
        platform.dialogs.msgBox("No boat-trip in this file matches the chosen settings\r\n\r\n" +
                                    s.DataFileName + "\r\n\r\n" + settingsText(s),
                                vbOKOnly + vbExclamation, "No boat-trips to analyse");
        return ContinueOutcome::Rejected;
    }

    Reset_After_Initialization(ws, platform.status, InitializedBy::ReadData, windows);
    // Has to follow the reset, which empties the data panel.
    platform.status.setPanel(0, 1, "Dureri data file name: " + s.DataFileName);
    if (read.linesLeftUnread) {
        platform.dialogs.msgBox(
            generalNumber(read.records) +
                " boat-trips were read from the first 10000 records of this file; the rest of "
                "the file was not read.\r\n\r\n" +
                s.DataFileName,
            vbOKOnly + vbInformation, "Data file only partly read");
    }
    return ContinueOutcome::Initialized;
}

}  // namespace qv
