/*
 * Turns the prior set into the text of a priors file and back, and decides whether a prior's
 * entries can be used. Saving passes priorsFileText to an atomic write; loading passes the lines
 * through readPriorsFile into a temporary set, which Load_Priors commits only when the lines of
 * all parameters passed. The writer and the check share numberField, so priorEntryFault can test
 * entries both as given and as the file will hold them.
 */
#include "priors/priors_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/columns.h"
#include "common/number_text.h"
#include "priors/prior_negl.h"
#include "shell/alg_file.h"

namespace qv {

namespace {

// A number in its 11 columns: a blank or the minus sign, then "0.000E+000".
std::string numberField(double value) {
    // Either sign fills the 11 columns exactly: 12.34 becomes " 1.234E+001" and -12.34 becomes
    // "-1.234E+001", the pattern writing the minus itself.
    return RJust((value < 0 ? "" : " ") + formatPattern(value, "0.000E+000"), 11);
}

// A second-term cell: the number it holds, or its text right-justified in 11 bytes, the
// columns the reader cuts. A longer text keeps what fits of its first characters, never
// part of one.
std::string termField(const std::string& text) {
    const std::optional<double> v = findLeadingNumber(text, Blanks::Anywhere);
    if (v) return numberField(*v);
    constexpr std::size_t width = 11;
    std::size_t kept = std::min(text.size(), width);
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx, so the cut moves left
    // until it stands before a first byte. Ten ASCII letters and a two-byte character make 12
    // bytes: a cut at 11 would split the character, so kept drops to 10.
    const auto continues = [&](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    while (kept < text.size() && kept > 0 && continues(kept)) --kept;
    return std::string(width - kept, ' ') + text.substr(0, kept);
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

std::string upperCase(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

PriorsFileRead invalid(int parameter, std::string reason) {
    return {PriorsFileRead::Status::Invalid, 0, parameter, std::move(reason)};
}

// What keeps entries, as they stand, from their family's requirements and a finite -ln[L].
std::string familyFault(const std::string& code, double m, double s, double mean2, double sd2) {
    // Comes first because the switch reads code[0]: a known code is exactly one character, and an
    // empty one ends here.
    const int family = priorCodeNumber(code);
    if (family == 0) return "its code \"" + code + "\" is none of U, T, N, E, G, B, S, D and L";
    if (code == "U") return "";
    if (!std::isfinite(m) || !std::isfinite(s) ||
        (code == "T" && (!std::isfinite(mean2) || !std::isfinite(sd2)))) {
        return "a number of its prior is not finite";
    }
    switch (code[0]) {
        case 'N':
            // A negative SD passes, as does a negative exponential mean below; only 0 is refused.
            if (s == 0) return "the SD of a Gaussian prior must not be 0";
            break;
        case 'E':
            if (m == 0) return "the mean of an exponential prior must not be 0";
            break;
        case 'G':
            // A gamma of mean m and SD s has the shape (m / s)^2; s < m keeps it above 1 and so
            // the mode above 0.
            if (!(s > 0 && s < m)) return "a gamma prior needs an SD above 0 and below its mean";
            break;
        case 'L':
            if (!(m > 0 && s > 0)) return "an ln-normal prior needs a positive mean and SD";
            break;
        case 'B': {
            if (!(m > 0 && m < 1 && s > 0)) {
                return "a beta prior needs a mean between 0 and 1 and a positive SD";
            }
            // Both shapes are positive just when s^2 < m (1 - m). m = 0.5 and s = 0.1 give c = 24
            // and a = b = 12; s = 0.5 gives c = 0 and is refused.
            const auto [a, b] = betaShapes(m, s);
            if (!(a > 0 && b > 0)) return "the SD of this beta prior is too large for its mean";
            // The mode (a - 1) / (a + b - 2) would divide by 0 here.
            if (a + b == 2) return "this beta prior has no mode (a + b = 2)";
            break;
        }
        case 'S':
        case 'D':
            // SD 0 is allowed for a cliff; Prior_Profile_Points then takes the domain from the
            // foot alone.
            if (s < 0) return "the SD of a cliff prior must not be negative";
            break;
        case 'T':
            if (s < 0 || sd2 < 0) return "the SDs of a bounded uniform prior must not be negative";
            if (!(m < mean2)) {
                return "the left foot of a bounded uniform prior must lie left of its right foot";
            }
            break;
    }
    // Asked last, because priorSpreadFault expects entries that already meet their family's
    // requirements.
    return priorSpreadFault(code[0], m, s);
}

}  // namespace

double priorFileNumber(double value) {
    // Takes the same way as a file: 12.3456 is written " 1.235E+001" and comes back as 12.35.
    return leadingNumber(numberField(value), Blanks::Anywhere);
}

std::string priorEntryFault(const std::string& code, double m, double s, double mean2, double sd2) {
    std::string fault = familyFault(code, m, s, mean2, sd2);
    if (!fault.empty() || code == "U") return fault;
    // The entries as a priors file holds them, to four significant digits.
    static constexpr const char* kBoundedNames[] = {"left foot", "SD at the left foot",
                                                    "right foot", "SD at the right foot"};
    static constexpr const char* kCliffNames[] = {"foot", "SD at the foot"};
    static constexpr const char* kNames[] = {"mean", "SD"};
    const char* const* names = code == "T"                  ? kBoundedNames
                               : code == "S" || code == "D" ? kCliffNames
                                                            : kNames;
    const double entries[4] = {m, s, mean2, sd2};
    double held[4] = {0, 0, 0, 0};
    std::string shown;
    // Only "T" has four names and four terms in use. For the other codes held[2] and held[3] stay
    // 0, and familyFault does not look at them.
    for (int k = 0; k < (code == "T" ? 4 : 2); ++k) {
        held[k] = priorFileNumber(entries[k]);
        shown += std::string(k ? ", " : "") + names[k] + " " + trimmed(numberField(entries[k]));
    }
    // Rounding alone can break a requirement: feet 1.0001 and 1.0002 pass as given, but both are
    // held as 1.000E+000, so the left foot no longer lies left of the right one.
    fault = familyFault(code, held[0], held[1], held[2], held[3]);
    return fault.empty() ? "" : "as a priors file holds it (" + shown + "), " + fault;
}

std::string priorsFileText(const PriorSet& priors, int nPar) {
    std::string text = formatPattern(nPar, "#0") + "\r\n";
    for (int i = 1; i <= nPar; ++i) {
        // An empty code, as the simulation window leaves them, counts as uniform-unbounded.
        const std::string code =
            priors.PriorCode[i].empty() ? "U" : upperCase(priors.PriorCode[i].substr(0, 1));
        // A code outside the nine has no display name.
        const std::string& name = priors.PriorDistName[priorCodeNumber(code)];
        // These widths must agree with the columns readPriorsFile cuts: the code at 7, the terms
        // at 8, 19, 30 and 41. The parameter number and display name are not read back.
        text += RJust(" " + std::to_string(i), 3) + "   " + code +
                numberField(priors.PriorMean1[i]) + numberField(priors.PriorSD1[i]) +
                termField(priors.PriorMean2[i]) + termField(priors.PriorSD2[i]) + "   " + name +
                "\r\n";
    }
    return text;
}

PriorsFileRead readPriorsFile(const std::vector<std::string>& lines, int nPar, PriorSet& into) {
    double count = 0;
    // The order matters: lines[0] exists only when lines is not empty, and toInt32 confirms that
    // the count fits before it is cast to int below.
    if (lines.empty() || !parseNumber(lines[0], count) || count != std::nearbyint(count) ||
        !toInt32(count)) {
        return {PriorsFileRead::Status::UnreadableCount, 0, 0, ""};
    }
    if (count != nPar) {
        return {PriorsFileRead::Status::CountMismatch, static_cast<int>(count), 0, ""};
    }
    setUniformUnbounded(into, nPar);
    for (int i = 1; i <= nPar; ++i) {
        const std::string number = "parameter # " + std::to_string(i);
        if (static_cast<std::size_t>(i) >= lines.size()) {
            return invalid(i, "the file ends before the line of " + number);
        }
        const std::string& line = lines[i];
        const std::string code = upperCase(columns(line, 7, 1));
        const std::optional<double> mean1 =
            findLeadingNumber(columns(line, 8, 11), Blanks::Anywhere);
        const std::optional<double> sd1 =
            findLeadingNumber(columns(line, 19, 11), Blanks::Anywhere);
        const std::string mean2 = trimmed(columns(line, 30, 11));
        const std::string sd2 = trimmed(columns(line, 41, 11));
        // Only the bounded uniform uses the second terms, as numbers.
        std::optional<double> mean2Number = 0.0, sd2Number = 0.0;
        if (code == "T") {
            mean2Number = findLeadingNumber(mean2, Blanks::Anywhere);
            sd2Number = findLeadingNumber(sd2, Blanks::Anywhere);
        }
        // An unknown code is let through so that priorEntryFault can name it, and "U" may lack
        // numbers. For "T" this return also ensures that both second terms hold a value when
        // dereferenced below.
        if (priorCodeNumber(code) != 0 && code != "U" &&
            (!mean1 || !sd1 || !mean2Number || !sd2Number)) {
            return invalid(i, number + " has no number in a term its prior uses");
        }
        const std::string fault =
            priorEntryFault(code, mean1.value_or(0), sd1.value_or(0), *mean2Number, *sd2Number);
        if (!fault.empty()) return invalid(i, number + ": " + fault);
        // Stored only after the check; a "U" without first-term numbers gets 0 there, not
        // PriorUnset.
        into.PriorCode[i] = code;
        into.PriorMean1[i] = mean1.value_or(0);
        into.PriorSD1[i] = sd1.value_or(0);
        into.PriorMean2[i] = mean2;
        into.PriorSD2[i] = sd2;
    }
    return {};
}

void Show_PriorsFileTitle(PriorSet& priors, StatusBars& status, const std::string& path) {
    priors.PriorsFileTitle = fileTitle(path, priors.PriorsFileTitle);
    status.setPanel(1, 2, kPriorsFilePanel + priors.PriorsFileTitle);
}

SaveResult Save_Priors(Workspace& ws, Platform& platform, PriorsSaver saver) {
    PriorSet& pri = ws.priors;
    FileDialogRequest request;
    request.title = "Save Bayesian priors file in...";
    request.filter = "All files (*.*)|*.*|Bayesian prior files (*.pri)|*.pri";
    request.filterIndex = 2;
    request.overwritePrompt = true;
    // The date-time name is only proposed: the file name changes once a file was written.
    request.fileName =
        pri.PriorsFileName.empty() ? defaultFileName(platform.clock, ".pri") : pri.PriorsFileName;
    const std::optional<std::string> chosen = platform.dialogs.saveFile(request);
    if (!chosen) return SaveResult::Cancelled;

    std::string error;
    // The set is written as it stands, without a check; Load_Priors takes the file back only if
    // its entries pass priorEntryFault.
    if (!writeFileAtomically(*chosen, priorsFileText(pri, ws.par.NPar), &error)) {
        platform.dialogs.msgBox(
            "The Bayesian priors could not be saved in\r\n" + *chosen + "\r\n\r\n" + error,
            vbOKOnly + vbExclamation, "Bayesian priors not saved");
        return SaveResult::Failed;
    }
    pri.PriorsFileName = *chosen;
    if (saver == PriorsSaver::Editor) {
        Show_PriorsFileTitle(pri, platform.status, *chosen);
    }
    return SaveResult::Saved;
}

PriorsLoad Load_Priors(Workspace& ws, Platform& platform, const std::string& path) {
    ws.shell.LoadFailed = 0;
    const int nPar = ws.par.NPar;
    auto fail = [&](const std::string& why, int style) {
        platform.dialogs.msgBox("Bayesian priors file  " + path + "  " + why, style,
                                "Bayes information");
        ws.shell.LoadFailed = 1;
    };
    // Its message says the former set is kept, so it may be used only while ws.priors is
    // unchanged; the count mismatch calls fail directly.
    auto refuse = [&](const std::string& why) {
        fail(why + ".\r\nThe priors in force have been kept.", vbExclamation);
        return PriorsLoad::Refused;
    };
    std::vector<std::string> lines;
    std::string error;
    if (!readTextLines(path, lines, &error)) return refuse("cannot be read: " + error);

    // A separate set, since readPriorsFile can stop with its target partly written.
    PriorSet read;
    const PriorsFileRead r = readPriorsFile(lines, nPar, read);
    switch (r.status) {
        case PriorsFileRead::Status::Read: break;
        case PriorsFileRead::Status::CountMismatch:
            fail("has " + generalNumber(r.count) + " parameters, but your model specifies " +
                     generalNumber(nPar) + ".\r\n" +
                     "Therefore default (uniform-unbounded) priors have been loaded instead.",
                 vbInformation + vbCritical);
            setUniformUnbounded(ws.priors, nPar);
            // setUniformUnbounded resets the arrays only, so the switch is turned off separately.
            ws.priors.PriorsOn = false;
            return PriorsLoad::Defaults;
        case PriorsFileRead::Status::UnreadableCount:
            return refuse("does not begin with a whole number of parameters");
        case PriorsFileRead::Status::Invalid: return refuse("cannot be used: " + r.reason);
    }
    PriorSet& pri = ws.priors;
    // Only codes and terms are taken over. PriorsOn, PriorSum, PriorNegLnL and PriorsFileTitle
    // keep their values, so loading does not itself put the priors in force.
    pri.PriorCode = std::move(read.PriorCode);
    pri.PriorMean1 = std::move(read.PriorMean1);
    pri.PriorSD1 = std::move(read.PriorSD1);
    pri.PriorMean2 = std::move(read.PriorMean2);
    pri.PriorSD2 = std::move(read.PriorSD2);
    pri.PriorsFileName = path;
    platform.dialogs.msgBox("Bayesian Priors file " + path + " has been loaded", vbInformation,
                            "Bayes information");
    return PriorsLoad::Loaded;
}

}  // namespace qv
