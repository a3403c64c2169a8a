// The results summary (*.qvo): the data settings, the objective and the AICc, catch-per-hour
// statistics of the data, the estimates in words, the observed and predicted trip-end tables,
// the chi-square diagnostic, the summaries of fit over time and over catch, the hourly
// statistics and the fleet catch. Every builder is a pure function of the model's state and
// returns lines ended by CR LF.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "model/model_state.h"
#include "platform/ports.h"
#include "shell/workspace.h"

namespace qv {

// Mean and standard deviation of the trip lengths of ASI and ASD boats (Weibull, Zeta left
// out): 0 when the rate (Psi or Alpha) is 0, -1 when they cannot be computed (a shape of
// 0.1 or less, a huge ln-gamma, a negative rate, or figures beyond a double's range).
struct TripLengths {
    double MeanTripASI = 0, SDTripASI = 0, MeanTripASD = 0, SDTripASD = 0;
};
TripLengths Trip_Lengths(const ModelVariables& vars);

// Catch-per-hour and trip-length statistics of the trip data. A figure that needs more
// boat-trips than the data hold (any trip for a mean, two for a spread) has no value.
struct DataStatistics {
    std::optional<double> BoatMeanCpH, BoatVarCpH, BoatMeanCpHSE;
    std::optional<double> HourMeanCpH, HourVarCpH, HourMeanCpHSE;
    std::optional<double> MeanHoursPerBoat, SDHoursPerBoat;
};
DataStatistics Data_Statistics(const TripData& data);

// The number of free parameters: the non-zero steps 1..NPar.
int Free_Parameter_Count(const std::vector<double>& StepSize, std::int16_t NPar);

// Asks for the number of chi-square simulations until the reply is an integer 0..32767
// (empty and Cancel give 0; the reply's leading number is rounded half to even).
std::int16_t Ask_NChiSims(Dialogs& dialogs);

// Text followed by blanks up to `width` characters; a longer text unchanged.
std::string PadRight(int width, const std::string& text);
// A line of values: the label padded to `width`, then the values' general number texts
// joined by ", ", ended by CR LF.
std::string Values_Line(int width, const std::string& label, std::initializer_list<double> values);
// A cell of the tables' column headings: the last cell (index >= last) ends the line, the
// others are padded to `width`.
std::string Format_Cell(int width, const std::string& text, int index, int last);
// The cells of one heading line, each 10 wide.
std::string Format_Row(const std::vector<std::string>& texts);

// The text from its heading to the boats quitting at the bag limit.
std::string Summary_FirstPart(const ModelState& m, int K);
// The observed and the predicted trip-end tables.
std::string Summary_TripTables(const ModelState& m);
// The chi-square diagnostic's heading and block (`block` is the diagnostic's text).
std::string Summary_Chi2Part(const ModelState& m, const std::string& block);
// The summaries of fit over time and over catch, the hourly statistics and the fleet catch.
std::string Summary_FitTables(const ModelState& m);

// The whole summary (the model entry's call code -1): asks for the number of simulations,
// shows the summary window, builds the text into m.OutText with an interim display before the
// diagnostic runs, and shows the final text. Without an evaluation on the current data it
// prints the data sections and says what needs an evaluation, and asks nothing.
void Write_Summary(ModelState& m, Platform& platform, const std::vector<double>& StepSize,
                   std::int16_t NPar);

// The results button once the main menu has made way, as one computation (nothing brings the
// main menu back meanwhile): the fuse groups built from the current codes; when some
// parameter value is not 0, the fuse groups applied to ParValue itself and one evaluation
// with call code 1 (no prior term, the minimizers' call count untouched); then the fuse
// groups applied again and the model called with code -1, which writes the summary into
// `view`.
void Results_Summary(Workspace& ws, Platform& platform, SummaryView& view);

}  // namespace qv
