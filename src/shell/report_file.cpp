/*
 * Puts a header naming the chosen file in front of a report's text, writes the result, and tells
 * the caller by a SaveResult how it ended.
 */
#include "shell/report_file.h"

#include <optional>

namespace qv {

namespace {

// The text with every line ended by CR LF, whether it came with LF or CR LF.
std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR right before an LF is dropped because the LF then brings its own, so CR LF stays
        // one pair and a lone CR is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n') out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

SaveResult Save_Report(Dialogs& dialogs, FileDialogRequest request, std::string& text) {
    request.overwritePrompt = true;
    const std::optional<std::string> path = dialogs.saveFile(request);
    if (!path) return SaveResult::Cancelled;
    // Built as a separate string, since `text` may change only once the write has succeeded.
    const std::string saved = "Originally saved with the file name: " + *path + "\n\n" + text;
    std::string error;
    if (!writeFileAtomically(*path, withCrLf(saved), &error)) {
        dialogs.msgBox("The report could not be saved in\r\n" + *path + "\r\n\r\n" + error,
                       vbOKOnly + vbExclamation, "Report not saved");
        return SaveResult::Failed;
    }
    text = saved;
    return SaveResult::Saved;
}

}  // namespace qv
