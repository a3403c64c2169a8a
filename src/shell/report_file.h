// Saving a report window's text: the save rule every report window shares.
#pragma once

#include <string>

#include "platform/ports.h"
#include "shell/text_file.h"

namespace qv {

// Asks for the file with the save dialog `request` (its overwrite prompt on). On a choice the
// line "Originally saved with the file name: " + the path and an empty line go in front of
// `text` (lines ended by LF, as a text box holds them), and the whole is written with CR LF
// line ends, atomically; `text` then holds the header too, so that it stays visible and a
// second save adds a second header above the first. A failed write is reported to the user
// and leaves `text` as it was; a cancelled dialog does nothing.
SaveResult Save_Report(Dialogs& dialogs, FileDialogRequest request, std::string& text);

}  // namespace qv
