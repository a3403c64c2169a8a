// What the reading window decides: the values its boxes offer, the settings they give, the
// choice of the data file and the initialization from it with everything that can go wrong.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/model_reset.h"
#include "model/model_state.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// A combo box's list (the only values it accepts) and the value it shows when the window
// opens.
struct ChoiceList {
    std::vector<std::string> items;
    std::string initial;
};
ChoiceList maxHoursChoices();  // 1 to 12, "10"
ChoiceList dblChoices();       // 0 to 12, "4"
ChoiceList durerisChoices();   // 1 to 3, "2"
ChoiceList linesChoices();     // 1 to 3, "2"

// The state of the reading window's options and boxes when "C&ontinue" is pressed.
struct ReadDataChoice {
    bool simulatedLayout = false;               // records without dureris and lines
    bool variableMu = false;                    // catch rates differ by party size
    std::string maxHours, dbl, dureris, lines;  // the boxes' texts; an empty box counts 0
};

// The model form, the data layout and the four numbers the choice gives.
void applyReadChoice(const ReadDataChoice& choice, ModelSettings& settings);

// "&Select a data file" while the reading window is hidden: asks whether the user will want
// to preview the data, forgets the previous file and asks for the new one. Returns the chosen
// path (DataFileName and DataFileTitle are set), or nothing when the dialog was cancelled;
// `preview`, when given, receives whether the user answered Yes to the preview question.
std::optional<std::string> chooseDataFile(ModelSettings& settings, Dialogs& dialogs,
                                          bool simulatedLayout, bool* preview = nullptr);

enum class ContinueOutcome {
    NoFile,       // no data file chosen yet: the user was told so, nothing else happened
    Rejected,     // the file was rejected or matched nothing: the model is left uninitialized
    Initialized,  // the model holds the data set and the framework was reset for it
};

// "C&ontinue": takes the settings, initializes the model from the data file and, when the
// model holds a usable data set, runs the reset and names the file in the data panel. A file
// the reader rejects, or in which no boat-trip matches the settings, is reported and leaves
// the model uninitialized with the reading window still open; a file only partly read is
// reported after the initialization.
ContinueOutcome Continue_ReadData(Workspace& ws, Platform& platform, const ReadDataChoice& choice,
                                  ResetWindows& windows);

}  // namespace qv
