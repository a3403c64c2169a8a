/*
 * Turns the algorithm data (values, steps and link codes by parameter, then the run settings) into
 * a fixed-column text of NPar + 7 lines and back, and supplies default values. algFileText and
 * Read_Alg must agree on line order and columns, because the reader goes by position and ignores
 * the labels. Loading passes from the user's choice through readAlgFileLines and Read_Alg to
 * keepLoadedFile, and the parameter set and settings change only after every field has been read.
 * Saving writes from a copy of the settings, which replaces the workspace's own once the file is
 * written.
 */
#include "shell/alg_file.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/arrays.h"
#include "common/columns.h"
#include "common/number_text.h"

namespace qv {

namespace {

const char* const kCrLf = "\r\n";

// UTF-8 aware pieces of a text, so a cut never splits a character.
bool startsChar(char c) {
    // In UTF-8 the second and later bytes of a character have the bit form 10xxxxxx, which the
    // mask reduces to 0x80. Of the two bytes C3 A9, the first counts as a start and the second
    // does not.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::string firstChars(const std::string& text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cut falls where character n + 1 begins, so that all bytes of character n are kept:
        // two characters of "héllo" are three bytes. A text of n characters or fewer comes back
        // whole.
        if (startsChar(text[i]) && count++ == n) return text.substr(0, i);
    }
    return text;
}

std::string lastChars(const std::string& text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = text.size(); i > 0; --i) {
        // Walking backwards, a character is counted when its first byte is reached, so the
        // returned piece begins on a whole character. n has to be at least 1; shortenLogName asks
        // for 14.
        if (startsChar(text[i - 1]) && ++count == n) return text.substr(i - 1);
    }
    return text;
}

std::size_t charCount(const std::string& text) {
    std::size_t n = 0;
    for (char c : text) n += startsChar(c) ? 1 : 0;
    return n;
}

std::optional<double> readDouble(std::string_view field) {
    double v = 0;
    if (!parseNumber(field, v)) return std::nullopt;
    return v;
}

// The field passes through a double, so there are two ways to get nothing: the text is no number,
// or toInt16 gives no value for it. Read_Alg treats both as a failed field.
std::optional<std::int16_t> readInt16(std::string_view field) {
    auto v = readDouble(field);
    return v ? toInt16(*v) : std::nullopt;
}

std::optional<std::int32_t> readInt32(std::string_view field) {
    auto v = readDouble(field);
    return v ? toInt32(*v) : std::nullopt;
}

// A field without the blanks around it.
std::string withoutBlanks(std::string_view field) {
    // Only spaces are stripped, not tabs. Once a first non-blank is found the search for the last
    // one must succeed, so the length is valid: in "  AB " the positions are 2 and 3, giving two
    // characters.
    const std::string::size_type first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(field.substr(first, field.find_last_not_of(' ') - first + 1));
}

// A fuse code from columns 33-34: blanks trimmed, upper-cased, and "~~" unless it begins
// and ends with a letter A..Z. Nothing when the field is empty.
std::optional<std::string> readLinkCode(std::string_view field) {
    std::string code = withoutBlanks(field);
    if (code.empty()) return std::nullopt;
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
    // Looking at both ends is enough for a code of one or two characters: "b" gives "B", while
    // "A1" and "12" become "~~" without failing the read. Only an entirely blank field counts as
    // missing.
    if (!letter(code.front()) || !letter(code.back())) return std::string("~~");
    return code;
}

std::string field14(const std::string& text) {
    return RJust(text, 14);
}

std::string number14(double value) {
    return field14(scientificInWidth(value, 14));
}

const char* const kFailureTitle = "Algorithm file - information input failed";
const char* const kTooMany =
    "Algorithm file seems to have too many lines of information - better check it!";
const char* const kBadlyFormatted =
    "Algorithm file seems to have inappropriate, badly formatted, or missing, information - "
    "better check it!";
const char* const kTooFew =
    "Algorithm file seems to have too few lines of information - better check it!";

// The reader's failure box; the main menu, when it is the caller, is hidden meanwhile and
// gets its Load and Initialize buttons back afterwards.
void readFailed(const std::string& text, ShellFlags& flags, Dialogs& dialogs, MenuView* menu) {
    if (menu) menu->setMenuVisible(false);
    dialogs.msgBox(text, vbOKOnly + vbInformation, kFailureTitle);
    if (menu) menu->setMenuVisible(true);
    // Also set for a file with too many lines, although its values are taken over; the AlgRead
    // result tells that case from the real failures.
    flags.LoadFailed = 1;
    if (menu) {
        menu->setButtonEnabled(MenuButton::LoadAlg, true);
        menu->setButtonEnabled(MenuButton::Initialize, true);
    }
}

void enableInitializeAndLoad(MenuView& menu) {
    menu.setButtonEnabled(MenuButton::Initialize, true);
    menu.setButtonEnabled(MenuButton::LoadAlg, true);
}

// Of each line the reader holds its fields: up to column 34, and the log name's 14
// characters of up to 4 bytes each.
constexpr std::size_t kAlgColumns = 56;

// Status bar 1 names the algorithm file by `name`, its path or its title.
void showAlgFile(Platform& platform, const std::string& name) {
    platform.status.setPanel(1, 1, "Algorithm file: " + name);
}

}  // namespace

void Default_Alg(ParamSet& par, AlgSettings& alg) {
    redim(par.ParValue, par.NPar);
    redim(par.StepSize, par.NPar);
    // Sized after ParValue, so the same index fits both arrays.
    par.LinkCode.assign(par.ParValue.size(), "~~");
    alg.Tolerance = 1E-06;
    alg.TermFreq = 10;
    alg.FileFreq = 0;
    alg.MaxCalls = 9999;
    alg.ReductionFraction = 0.1;
    alg.LogFileName = "minimize.qvl";
}

// Month, day, hour and minute make the name: 7 March at 14:05 with ".alg" gives "03071405.alg".
// Two calls within the same minute give the same name.
std::string defaultFileName(const Clock& clock, const std::string& extension) {
    DateTime t = clock.now();
    return formatPattern(t.month, "00") + formatPattern(t.day, "00") + formatPattern(t.hour, "00") +
           formatPattern(t.minute, "00") + extension;
}

std::string fileTitle(const std::string& path, const std::string& oldTitle) {
    std::string::size_type sep = path.find_last_of("\\/");
    // A name without a folder yields the old title, which is why loadAlgorithmData cuts the
    // extension off its default name itself.
    if (sep == std::string::npos) return oldTitle;
    std::string name = path.substr(sep + 1);
    std::size_t chars = charCount(name);
    // Four characters are the length of an extension such as ".alg", so "C:\d\run.alg" gives
    // "run". The test also keeps the unsigned subtraction below from wrapping round for a shorter
    // name.
    if (chars < 4) return name;
    return firstChars(name, chars - 4);
}

// A "|" separates the entries of a dialog filter and ";" the patterns within one, so a title
// containing them would upset the list that Save_Alg builds; wildcards and blanks are kept out as
// well.
bool fitsFilterList(const std::string& title) {
    return title.find_first_of("|;()*?[] \t") == std::string::npos;
}

std::string shortenLogName(const std::string& name) {
    if (charCount(name) <= 14) return name;
    // The log name's field is 14 characters wide. "C:\data\runs\fit.log" has 20, its last 14 are
    // "a\runs\fit.log", and cutting at the last separator leaves "fit.log" with no broken folder
    // name before it. A long name without a separator keeps its last 14 characters.
    const std::string tail = lastChars(name, 14);
    std::string::size_type sep = tail.find_last_of("\\/");
    if (sep != std::string::npos) return tail.substr(sep + 1);
    return tail;
}

std::string algFileText(const ParamSet& par, const AlgSettings& alg, bool colonInLabel) {
    const std::string label =
        colonInLabel ? "  Value, step then link for: " : "  Value, step then link for ";
    std::string text = field14(formatPattern(par.NPar, "###0")) + "  Number of parameters" + kCrLf;
    for (int i = 1; i <= par.NPar; ++i) {
        // ParDesc may be shorter than the parameter list; parameters beyond its end are written
        // without a description.
        const std::string desc = i < static_cast<int>(par.ParDesc.size()) ? par.ParDesc[i] : "";
        // The widths 14, 16 and 4 put the value in columns 1-14, the step in 17-30 and the code in
        // 33-34, exactly where Read_Alg looks for them. The label starts at column 35, so its
        // colon makes no difference to reading.
        text += number14(par.ParValue[i]) + RJust(scientificInWidth(par.StepSize[i], 14), 16) +
                RJust(par.LinkCode[i], 4) + label + desc + kCrLf;
    }
    text += number14(alg.Tolerance) + "  Simplex limit (+ for ABS, - for REL)" + kCrLf;
    text += field14(formatPattern(alg.MaxCalls, "####0")) +
            "  Maximum # of function calls (simplex) or iterations (Marquardt)" + kCrLf;
    text += field14(formatPattern(alg.TermFreq, "####0")) + "  Terminal output frequency" + kCrLf;
    text += field14(formatPattern(alg.FileFreq, "####0")) + "  File output frequency" + kCrLf;
    // Save_Alg passes a name already shortened to the 14 characters this field holds.
    text += field14(alg.LogFileName) + "  Name of output file" + kCrLf;
    text += number14(alg.ReductionFraction) + "  Step size reduction fraction" + kCrLf;
    return text;
}

AlgRead Read_Alg(const std::vector<std::string>& lines, const std::string& fileName, ParamSet& par,
                 AlgSettings& alg, ShellFlags& flags, Dialogs& dialogs, MenuView* menu) {
    flags.LoadFailed = 0;
    std::size_t next = 0;  // the next line to read
    // Reading fails at a missing line or a field that is no number; the message then depends
    // on whether the file has lines left after the one that failed.
    auto failed = [&]() {
        // `next` already points past the line that failed, so a bad number in the last line is
        // reported as too few lines, and the same mistake further up as bad formatting.
        const bool linesLeft = next < lines.size();
        readFailed(linesLeft ? kBadlyFormatted : kTooFew, flags, dialogs, menu);
        return linesLeft ? AlgRead::BadlyFormatted : AlgRead::TooFewLines;
    };
    auto line = [&]() -> const std::string* {
        return next < lines.size() ? &lines[next++] : nullptr;
    };

    const std::string* l = line();
    if (!l) return failed();
    auto n = readInt16(columns(*l, 1, 14));
    if (!n) return failed();
    // The count comes from the model and is not changed by the file; it also sets how many
    // parameter lines are read below, so it has to match before they are.
    if (*n != par.NPar) {
        readFailed("Algorithm file  " + fileName + "  has " + generalNumber(*n) +
                       " parameters, but your model specifies " + generalNumber(par.NPar),
                   flags, dialogs, menu);
        return AlgRead::CountMismatch;
    }

    // Read into a copy: a failed read leaves the parameter set as it was.
    std::vector<double> value, step;
    std::vector<std::string> code;
    redim(value, par.NPar);
    redim(step, par.NPar);
    redim(code, par.NPar);
    for (int i = 1; i <= par.NPar; ++i) {
        if (!(l = line())) return failed();
        auto v = readDouble(columns(*l, 1, 14));
        auto s = readDouble(columns(*l, 17, 14));
        auto c = readLinkCode(columns(*l, 33, 2));
        if (!v || !s || !c) return failed();
        value[i] = *v;
        step[i] = *s;
        code[i] = *c;
    }
    // Starting from the current settings keeps the file name and title, which the file's text does
    // not contain.
    AlgSettings read = alg;
    std::optional<double> tol, fraction;
    std::optional<std::int32_t> maxCalls;
    std::optional<std::int16_t> termFreq, fileFreq;
    // Each condition fetches its line before it reads the field, and the || stops at a missing
    // line, so the pointer is not dereferenced when null. The order of these six lines is that of
    // algFileText.
    if (!(l = line()) || !(tol = readDouble(columns(*l, 1, 14)))) return failed();
    if (!(l = line()) || !(maxCalls = readInt32(columns(*l, 1, 14)))) return failed();
    if (!(l = line()) || !(termFreq = readInt16(columns(*l, 1, 14)))) return failed();
    if (!(l = line()) || !(fileFreq = readInt16(columns(*l, 1, 14)))) return failed();
    if (!(l = line())) return failed();
    // The name is right-justified in its field; the blanks before it are no part of it.
    read.LogFileName = withoutBlanks(firstChars(*l, 14));
    if (!(l = line()) || !(fraction = readDouble(columns(*l, 1, 14)))) return failed();
    read.Tolerance = *tol;
    read.MaxCalls = *maxCalls;
    read.TermFreq = *termFreq;
    read.ReductionFraction = *fraction;
    // The file's own frequency must still be a valid number for the read to succeed, but it is not
    // carried over.
    read.FileFreq = 0;

    bool tooMany = false;
    // Blank lines after the last setting are tolerated; a single non-empty one is enough to report
    // too many.
    for (; next < lines.size(); ++next) tooMany = tooMany || !lines[next].empty();

    // From here on nothing can fail any more, so values, steps, codes and settings change
    // together. The too-many case is reported only after that and keeps what was read.
    par.ParValue = std::move(value);
    par.StepSize = std::move(step);
    par.LinkCode = std::move(code);
    alg = read;
    if (tooMany) {
        readFailed(kTooMany, flags, dialogs, menu);
        return AlgRead::TooManyLines;
    }
    return AlgRead::Loaded;
}

void keepLoadedFile(AlgSettings& alg, const std::string& path) {
    alg.AlgFileName = path;
    alg.AlgFileTitle = fileTitle(path, alg.AlgFileTitle);
    // A tolerance closer to zero than 1E-06 is raised to that size with its sign kept, since the
    // sign chooses between the absolute and the relative limit: -1E-09 becomes -1E-06. Exactly 0
    // stays 0.
    if (std::fabs(alg.Tolerance) < 1E-06) {
        alg.Tolerance = alg.Tolerance > 0 ? 1E-06 : alg.Tolerance < 0 ? -1E-06 : 0.0;
    }
}

bool readAlgFileLines(const std::string& path, int nPar, std::vector<std::string>& lines) {
    TextLineReader reader;
    if (!reader.open(path, nullptr)) return false;
    lines.clear();
    std::string line;
    // One line for the count, six for the settings and one for each parameter. A negative nPar is
    // taken as 0, because the cast would otherwise make it a huge number.
    const std::size_t layoutLines = 7 + static_cast<std::size_t>(std::max(nPar, 0));
    while (lines.size() < layoutLines && reader.next(line, kAlgColumns)) lines.push_back(line);
    bool goesOn = false;
    // Looks past the layout for the first non-empty line without storing those it passes, so a
    // long file that is not algorithm data does not fill memory.
    while (lines.size() == layoutLines && reader.next(line, kAlgColumns)) {
        goesOn = true;
        if (!line.empty()) break;
    }
    // At most one extra line is kept. A non-empty one makes Read_Alg report too many lines; a
    // blank one does not, but it does count as a line left if the last setting fails to read.
    if (goesOn) lines.push_back(line);
    // The loops end alike at the end of the file and at a read error, so the reader has to be
    // asked which it was.
    return !reader.failed();
}

bool loadAlgorithmData(Workspace& ws, Platform& platform, MenuView& menu) {
    AlgSettings& alg = ws.alg;
    int answer = platform.dialogs.msgBox(
        "Load an existing algorithm data file?\r\n\r\n     Choose NO for default values",
        vbYesNoCancel + vbQuestion, "Load algorithm data");
    if (answer == vbNo) {
        Default_Alg(ws.par, alg);
        alg.AlgFileName = defaultFileName(platform.clock, ".alg");
        // Drops the four characters of ".alg", turning "03071405.alg" into "03071405".
        alg.AlgFileTitle = alg.AlgFileName.substr(0, alg.AlgFileName.size() - 4);
        platform.dialogs.msgBox(
            "                     Algorithm data set to default values.\r\n\r\n"
            "Algorithm file given the date-time based name: " +
                alg.AlgFileName,
            vbOKOnly + vbInformation, "Default Algorithm Values");
    } else if (answer == vbYes) {
        FileDialogRequest request;
        request.title = "Open algorithm data file";
        request.filter = "All files (*.*)|*.*|Algorithm files (*.alg)|*.alg";
        request.filterIndex = 2;
        request.fileName = alg.AlgFileName;
        std::optional<std::string> chosen = platform.dialogs.openFile(request);
        if (!chosen) {
            enableInitializeAndLoad(menu);
            return false;
        }
        std::vector<std::string> lines;
        if (!readAlgFileLines(*chosen, ws.par.NPar, lines)) {
            platform.dialogs.msgBox(
                "Be suspicious that your algorithm file is not properly formatted",
                vbOKOnly + vbCritical, "Problem Reading Algorithm File!");
            enableInitializeAndLoad(menu);
            return false;
        }
        AlgRead read = Read_Alg(lines, *chosen, ws.par, alg, ws.shell, platform.dialogs, &menu);
        // No buttons are enabled here, because Read_Alg was given the menu and its failure box has
        // already done it.
        if (read != AlgRead::Loaded && read != AlgRead::TooManyLines) return false;
        // The values are those of the chosen file, even when it had lines too many.
        keepLoadedFile(alg, *chosen);
        if (read == AlgRead::TooManyLines) {
            // The values did change, so the simplex flag is cleared and the status bar names the
            // file, even though the caller is told that the load did not succeed.
            ws.shell.SimplexBuilt = 0;
            showAlgFile(platform, alg.AlgFileName);
            return false;
        }
    } else {
        return false;
    }
    ws.shell.SimplexBuilt = 0;
    showAlgFile(platform, alg.AlgFileName);
    platform.events.yield();
    showReadyState(menu);
    return true;
}

SaveResult Save_Alg(Workspace& ws, Platform& platform, const AlgSaveOptions& options) {
    AlgSettings& alg = ws.alg;
    FileDialogRequest request;
    request.title = "Save algorithm data in...";
    request.filter = "All files (*.*)|*.*|Algorithm files (*.alg)|*.alg|";
    request.filterIndex = 2;
    const std::string& dataTitle = ws.model.settings.DataFileTitle;
    if (fitsFilterList(dataTitle)) {
        request.filter += "Named for data file (" + dataTitle + ".*)|" + dataTitle + ".*|";
        // The third filter entry exists only when the data title was added, so it may be selected
        // only inside this branch.
        if (options.selectDataFileFilter) request.filterIndex = 3;
    }
    request.overwritePrompt = true;
    // Without a file the date-time name is proposed; it becomes the file's name only once the
    // data are saved under it.
    request.fileName =
        alg.AlgFileName.empty() ? defaultFileName(platform.clock, ".alg") : alg.AlgFileName;
    std::optional<std::string> chosen = platform.dialogs.saveFile(request);
    if (!chosen) return SaveResult::Cancelled;

    // Work goes on in a copy, so a failed write leaves the log name, file name and title as they
    // were. After a successful one the shortened log name becomes the workspace's too, matching
    // what the file holds.
    AlgSettings saved = alg;
    saved.LogFileName = shortenLogName(alg.LogFileName);
    std::string error;
    if (!writeFileAtomically(*chosen, algFileText(ws.par, saved, options.colonInLabel), &error)) {
        platform.dialogs.msgBox(
            "The algorithm data could not be saved in\r\n" + *chosen + "\r\n\r\n" + error,
            vbOKOnly + vbExclamation, "Algorithm data not saved");
        return SaveResult::Failed;
    }
    saved.AlgFileName = *chosen;
    saved.AlgFileTitle = fileTitle(*chosen, alg.AlgFileTitle);
    alg = saved;
    showAlgFile(platform, options.panelShowsTitle ? alg.AlgFileTitle : alg.AlgFileName);
    return SaveResult::Saved;
}

// Keeps the controls that setTwelveEnabled governs disabled while the save dialog and any message
// are up, and enables them again whether the data were saved, the save failed or the user
// cancelled.
SaveResult saveAlgorithmData(Workspace& ws, Platform& platform, MenuView& menu) {
    setTwelveEnabled(menu, false);
    SaveResult result = Save_Alg(ws, platform);
    setTwelveEnabled(menu, true);
    return result;
}

}  // namespace qv
