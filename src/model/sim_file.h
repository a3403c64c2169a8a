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

// What the preview shows of a trip data file.
struct PreviewText {
    std::string text;  // the box's text, each line followed by CR LF
    std::string note;  // what the user must know about the lines shown; empty when nothing
};

// The trip data file `path` as the preview shows it: the lines the data reader splits it
// into, each followed by CR LF (an empty file gives an empty text), and only those the
// reader can read: the header, 10000 records and the simulator's trailer. Every byte stays
// the one column it is to the reader: a byte above 127 is shown as the character of that
// code, a CR that does not end its line as the mark "␍". The note tells of such CRs and
// of lines not shown. Nothing, with the reason in `error`, when the file cannot be read or
// holds more in those lines than any trip data file does.
std::optional<PreviewText> Preview_Text(const std::string& path, std::string* error);

// The file text of the preview's box text (lines ended by LF): each character the preview
// made of a byte becomes that byte again, each mark a CR, every line end CR LF. Characters
// typed beyond those are written as UTF-8.
std::string Preview_File_Text(const std::string& boxText);

// Saves the preview's `boxText` where the user chooses, proposing the previewed file's path
// followed by " (Revised)". The model goes on reading the file first chosen. A failed save
// is reported.
SaveResult Resave_Input_Data(const ModelSettings& settings, Dialogs& dialogs,
                             const std::string& boxText);

}  // namespace qv
