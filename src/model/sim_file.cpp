#include "model/sim_file.h"

#include <initializer_list>
#include <vector>

#include "common/number_text.h"
#include "model/summary.h"
#include "shell/alg_file.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

// A trailer line: the label padded to 60 characters, then the values.
std::string labelLine(const std::string& label, std::initializer_list<double> values) {
    return Values_Line(60, label, values);
}

std::string trailer(const SimTrueValues& v) {
    std::string t = "Here are the simulation input data for this run:";
    t += kCrLf;
    t += kCrLf;
    t += labelLine("Number of boats angling at hour 0:", {static_cast<double>(v.SimNBoats)});
    t += labelLine("The proportion of boats that are ASD:", {v.PropASD});
    t += labelLine("Maximum number of hours of effort:",
                   {static_cast<double>(v.SimMaxHoursPlus1 - 1)});
    t += labelLine("Mu and Sigma\u00b2 for a party of 1 are:", {v.SimMu[1], v.SimSigma2[1]});
    if (v.ModelForm == "V") {
        t += "(This simulation assumes variable catch rates among party sizes)";
        t += kCrLf;
        t += labelLine("Mu and Sigma\u00b2 for a party of 2 are:", {v.SimMu[2], v.SimSigma2[2]});
        t += labelLine("Mu and Sigma\u00b2 for a party of 3 are:", {v.SimMu[3], v.SimSigma2[3]});
    } else {
        t += "(This simulation assumes mis-classifications of party size)";
        t += kCrLf;
        t += labelLine("Proportion of party size 1 boats misclassified as 3:", {v.SimMisC[1]});
        t += labelLine("Proportion of party size 2 boats misclassified as 3:", {v.SimMisC[2]});
    }
    t += labelLine("Maximum number of fish caught per hour (in simulation):",
                   {static_cast<double>(v.MaxCatch)});
    t += labelLine("Psi and Phi (ASI Weibull distribution parameters):",
                   {v.WeibullPsi, v.WeibullPhi});
    t += labelLine("Alpha and Beta (ASD Weibull distribution parameters):",
                   {v.WeibullAlpha, v.WeibullBeta});
    t += labelLine("Single dureri daily bag limt (DBL):", {static_cast<double>(v.DBL)});
    t += labelLine("The number of licensed dureris in the party (party size):",
                   {static_cast<double>(v.NDureris)});
    t += labelLine("Zeta (trip length coefficient for ASD boat-trips):", {v.Zeta});
    t += labelLine("Rho (dureri skill coefficient):", {v.Rho});
    t += labelLine("The proportions of party sizes 1 to 3 in the fleet:",
                   {v.PartyProp[1], v.PartyProp[2], v.PartyProp[3]});
    return t;
}

SaveResult saveText(Dialogs& dialogs, const std::string& path, const std::string& boxText,
                    const std::string& what) {
    std::string error;
    if (!writeFileAtomically(path, Box_Text_For_File(boxText), &error)) {
        dialogs.msgBox("The " + what + " could not be saved in\r\n" + path + "\r\n\r\n" + error,
                       vbOKOnly + vbExclamation, "Data not saved");
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

}  // namespace

std::string Sim_Record(long b, long h, long c) {
    return RJust(formatPattern(static_cast<double>(b), "######0"), 7) + "," +
           RJust(formatPattern(static_cast<double>(h), "#0.00"), 5) + "," +
           RJust(formatPattern(static_cast<double>(c), "####0"), 5);
}

std::string Sim_File_Text(const TripData& data, const SimTrueValues& made,
                          const std::function<void(long boat)>& progress) {
    std::string t = " Boat_#,Hours,Catch";
    t += kCrLf;
    const long N = data.SimNBoats;
    t.reserve(t.size() + static_cast<std::size_t>(N) * 21 + 2000);
    for (long b = 1; b <= N; ++b) {
        progress(b);
        t += Sim_Record(b, data.Hours[b], data.Catch[b]);
        t += kCrLf;
    }
    t += kCrLf;
    return t + trailer(made);
}

std::string Box_Text_For_File(const std::string& boxText) {
    std::string t;
    t.reserve(boxText.size() + boxText.size() / 16);
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        const char ch = boxText[i];
        if (ch == '\r') {
            t += kCrLf;
            if (i + 1 < boxText.size() && boxText[i + 1] == '\n') ++i;
        } else if (ch == '\n') {
            t += kCrLf;
        } else {
            t += ch;
        }
    }
    return t;
}

SaveResult Save_Sim_File(ModelSettings& settings, Platform& platform, const std::string& boxText) {
    FileDialogRequest request;
    request.title = "Save simulation data in...";
    request.filter = "All Files (*.*)|*.*|Output files (*.sim)|*.sim";
    request.filterIndex = 2;
    request.overwritePrompt = true;
    request.fileName = "Sport_dureri_simulation_data.sim";
    const std::optional<std::string> path = platform.dialogs.saveFile(request);
    if (!path || path->empty()) return SaveResult::Cancelled;
    const SaveResult saved = saveText(platform.dialogs, *path, boxText, "simulated data");
    if (saved != SaveResult::Saved) return saved;
    settings.DataFileName = *path;
    settings.DataFileTitle = fileTitle(*path, settings.DataFileTitle);
    platform.status.setPanel(0, 1, "Dureri data file name: " + *path);
    return saved;
}

std::optional<std::string> Preview_Text(const std::string& path, std::string* error) {
    std::vector<std::string> lines;
    if (!readTextLines(path, lines, error)) return std::nullopt;
    std::string t;
    for (const std::string& line : lines) {
        t += line;
        t += kCrLf;
    }
    return t;
}

SaveResult Resave_Input_Data(const ModelSettings& settings, Dialogs& dialogs,
                             const std::string& boxText) {
    FileDialogRequest request;
    request.title = "Re-save input data in...";
    request.filter = "All Files (*.*)|*.*|Data input files (*.dat)|*.dat";
    request.filterIndex = 2;
    request.overwritePrompt = true;
    request.fileName = settings.DataFileName + " (Revised)";
    const std::optional<std::string> path = dialogs.saveFile(request);
    if (!path || path->empty()) return SaveResult::Cancelled;
    return saveText(dialogs, *path, boxText, "input data");
}

}  // namespace qv
