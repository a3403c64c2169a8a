/*
 * Writes simulated boat-trips with their true values as text, and carries a trip data file into an
 * editable box and back to disk. Sim_File_Text builds the simulated text, and Save_Sim_File stores
 * the box's version of it and makes it the current data file. Preview_Text turns the bytes of a
 * file into UTF-8 for display, and Preview_File_Text undoes that for Resave_Input_Data, so a
 * change to one conversion needs the matching change in the other. Both saves write through
 * saveText, which reports a failure itself.
 */
#include "model/sim_file.h"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "common/number_text.h"
#include "model/summary.h"
#include "shell/alg_file.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

// How the preview shows a CR that does not end its line ("␍", the symbol for a carriage
// return): it is written back as a CR.
constexpr const char* kCrMark = "\u240d";

// The lines the preview shows at most: those the data reader can read (the header and 10000
// records), then the empty line that ends the simulator's records and its 17-line trailer.
constexpr std::size_t kPreviewLines = 1 + 10000 + 1 + 17;
// The most those lines may hold, some twenty times what a file of 10000 records holds: a file
// with more is no trip data file.
constexpr std::size_t kPreviewBytes = 4 * 1048576;

// A trailer line: the label padded to 60 characters, then the values.
std::string labelLine(const std::string& label, std::initializer_list<double> values) {
    return Values_Line(60, label, values);
}

// Both branches on ModelForm add three lines, so the trailer has 17 lines in either form.
// kPreviewLines counts on that number: a line added here must be added there too, or the preview
// cuts the trailer short.
std::string trailer(const SimTrueValues& v) {
    std::string t = "Here are the simulation input data for this run:";
    t += kCrLf;
    t += kCrLf;
    t += labelLine("Number of boats angling at hour 0:", {static_cast<double>(v.SimNBoats)});
    t += labelLine("The proportion of boats that are ASD:", {v.PropASD});
    // The stored value is one above the number of hours: 9 is written as 8.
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

// The two saves share this step. `what` completes the sentence shown to the user, and the Failed
// result lets the caller leave its settings as they were.
SaveResult saveText(Dialogs& dialogs, const std::string& path, const std::string& fileText,
                    const std::string& what) {
    std::string error;
    if (!writeFileAtomically(path, fileText, &error)) {
        dialogs.msgBox("The " + what + " could not be saved in\r\n" + path + "\r\n\r\n" + error,
                       vbOKOnly + vbExclamation, "Data not saved");
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

}  // namespace

// Boat 12 with hour class 3 and catch 4 gives "     12, 3.00,    4": 7 + 1 + 5 + 1 + 5 = 19
// characters. The hour class is a whole number, so its decimals are "00".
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
    // A record of 19 characters and its CR LF take 21; the 2000 allow for the trailer. This only
    // spares reallocations, as a longer text still grows the string.
    t.reserve(t.size() + static_cast<std::size_t>(N) * 21 + 2000);
    for (long b = 1; b <= N; ++b) {
        // `progress` has to hold a function: calling an empty std::function throws
        // std::bad_function_call.
        progress(b);
        t += Sim_Record(b, data.Hours[b], data.Catch[b]);
        t += kCrLf;
    }
    // The last record has already ended its own line, so this single CR LF makes the empty line
    // before the trailer.
    t += kCrLf;
    return t + trailer(made);
}

// CR LF, a lone CR and a lone LF each count as one line end, so "a\rb\nc\r\nd" becomes four lines
// separated by CR LF. A last line without an end is not given one.
std::string Box_Text_For_File(const std::string& boxText) {
    std::string t;
    t.reserve(boxText.size() + boxText.size() / 16);
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        const char ch = boxText[i];
        if (ch == '\r') {
            t += kCrLf;
            // Skips the LF of a CR LF pair, which would otherwise be written as a second line end.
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
    const SaveResult saved =
        saveText(platform.dialogs, *path, Box_Text_For_File(boxText), "simulated data");
    if (saved != SaveResult::Saved) return saved;
    // Done_Simulations takes a non-empty name as the sign that the simulated data are saved, so it
    // may be set only once the write has succeeded.
    settings.DataFileName = *path;
    settings.DataFileTitle = fileTitle(*path, settings.DataFileTitle);
    platform.status.setPanel(0, 1, "Dureri data file name: " + *path);
    return saved;
}

std::optional<PreviewText> Preview_Text(const std::string& path, std::string* error) {
    TextLineReader reader;
    if (!reader.open(path, error)) return std::nullopt;
    PreviewText shown;
    bool loneCR = false;
    std::size_t budget = kPreviewBytes;
    std::string line;
    // The count is tested before next() is called, so no line beyond the 10019th is taken from the
    // reader and more() can still tell whether any are left.
    for (std::size_t n = 0; n < kPreviewLines && reader.next(line, budget); ++n) {
        // A line that does not fit into the remaining budget ends the whole preview: shown in
        // part, it would lose its end in a re-save.
        if (reader.cut()) {
            if (error) {
                *error = "it holds more than " + generalNumber(kPreviewBytes / 1048576) +
                         " MB in the lines the model reads, more than any trip data file";
            }
            return std::nullopt;
        }
        // The budget is unsigned, so this relies on an uncut line being no longer than the limit
        // handed to next().
        budget -= line.size();
        for (const char ch : line) {
            const auto byte = static_cast<unsigned char>(ch);
            if (byte == '\r') {
                shown.text += kCrMark;
                loneCR = true;
            } else if (byte < 0x80) {
                shown.text += ch;
            } else {
                // The two-byte UTF-8 form of codes 128 to 255. Byte 0xE9 gives 0xC0 | 3 = 0xC3 and
                // 0x80 | 0x29 = 0xA9.
                shown.text += static_cast<char>(0xC0 | (byte >> 6));
                shown.text += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        shown.text += kCrLf;
    }
    const bool moreLines = reader.more();
    // Asked after both next() and more(), so a read error met in either one discards the text
    // collected so far and is not taken for the end of the file.
    if (reader.failed()) {
        if (error) *error = "the file could not be read";
        return std::nullopt;
    }
    // Separates the notes by an empty line when both apply.
    auto note = [&shown](const std::string& text) {
        if (!shown.note.empty()) shown.note += "\r\n\r\n";
        shown.note += text;
    };
    if (loneCR) {
        note(std::string("Some lines of this file hold a carriage return that does not end them, "
                         "shown as ") +
             kCrMark +
             ": the model ends a line only at a line feed and reads each such line whole, "
             "what follows the mark included. A file whose lines end with a carriage return "
             "alone is one header line to the model, without a boat-trip.");
    }
    if (moreLines) {
        note(
            "The file holds more lines than are shown: the model reads its header and at most "
            "10000 records after it. A re-save keeps only the lines shown.");
    }
    return shown;
}

// Expects line ends of LF alone. A CR in the box text is copied like any other character, so CR LF
// would come out as CR CR LF.
std::string Preview_File_Text(const std::string& boxText) {
    std::string t;
    t.reserve(boxText.size() + boxText.size() / 16);
    const std::string_view mark = kCrMark;
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        const auto byte = static_cast<unsigned char>(boxText[i]);
        if (byte == '\n') {
            t += kCrLf;
        } else if (std::string_view(boxText).substr(i, mark.size()) == mark) {
            t += '\r';
            // The mark is three bytes in UTF-8; this skips two and the loop's own step the third.
            i += mark.size() - 1;
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < boxText.size()) {
            // A character of code 128 to 255: the byte of that code.
            const auto next = static_cast<unsigned char>(boxText[++i]);
            // Reverses the split made by Preview_Text: 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9. The
            // lead bytes 0xC2 and 0xC3 cover exactly the codes 128 to 255, and longer sequences
            // are copied byte by byte below.
            t += static_cast<char>(((byte & 0x1F) << 6) | (next & 0x3F));
        } else {
            t += boxText[i];
        }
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
    // The suffix follows the extension: "trips.dat" is proposed as "trips.dat (Revised)".
    request.fileName = settings.DataFileName + " (Revised)";
    const std::optional<std::string> path = dialogs.saveFile(request);
    if (!path || path->empty()) return SaveResult::Cancelled;
    return saveText(dialogs, *path, Preview_File_Text(boxText), "input data");
}

}  // namespace qv
