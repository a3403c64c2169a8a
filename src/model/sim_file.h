// The simulated data file (*.sim): one record per boat-trip in the layout the trip data
// reader reads, an empty line, and a trailer with the true values of the simulation; the
// preview of a trip data file and its re-save as *.dat.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/model_state.h"
#include "platform/ports.h"
#include "shell/text_file.h"

namespace qv {

// The record of boat b whose trip ended in hour class h with catch c: the boat in 7, the
// hours with two decimals in 5, the catch in 5, comma-separated (19 characters).
std::string Sim_Record(long b, long h, long c);

// The text of the simulated data file of `data`, made by the simulation with the true values
// `made`: header, records of boats 1..N, an empty line and the trailer; lines end with CR LF.
// `progress` is told each boat before its record is written.
std::string Sim_File_Text(const TripData& data, const SimTrueValues& made,
                          const std::function<void(long boat)>& progress);

// A box's text as a file's text: every line ended by CR LF, whatever the box ended it with.
std::string Box_Text_For_File(const std::string& boxText);

// Saves `boxText` as the simulated data file where the user chooses. Only a save that
// succeeded names the data file and shows it in the data panel; a failed one is reported.
SaveResult Save_Sim_File(ModelSettings& settings, Platform& platform, const std::string& boxText);

// The lines of the trip data file `path`, each followed by CR LF (an empty file gives an
// empty text); nothing when the file cannot be read, with the reason in `error`.
std::optional<std::string> Preview_Text(const std::string& path, std::string* error);

// Saves `boxText` where the user chooses, proposing the previewed file's path followed by
// " (Revised)". The model goes on reading the file first chosen. A failed save is reported.
SaveResult Resave_Input_Data(const ModelSettings& settings, Dialogs& dialogs,
                             const std::string& boxText);

}  // namespace qv
