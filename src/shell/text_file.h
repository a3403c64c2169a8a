// Reading and saving whole text files: the readers' line splitting and the atomic save that
// every file the program writes goes through.
#pragma once

#include <string>
#include <vector>

namespace qv {

// How a save ended: written, the user cancelled its dialog (nothing was shown), or it failed
// (the user has been told why); only Saved counts as saved.
enum class SaveResult { Saved, Cancelled, Failed };

// Reads the lines of a text file. A line ends at LF; a CR before it is stripped, and a last
// line without an ending still counts (a final line ending makes no extra empty line).
// False, with the reason in `error`, when the file cannot be opened or read.
bool readTextLines(const std::string& path, std::vector<std::string>& lines, std::string* error);

// Writes `text` into `path` atomically: into a new temporary file in the same folder, which
// then replaces the file by a rename, so a failed save never leaves a half-written file
// behind. A symbolic link is followed: the file it names is replaced and the link stays. A
// file that is replaced keeps its permissions; a new one gets those the process's mask
// allows. A file without write permission is refused ("... is read-only"), whoever runs the
// program. The file, and after the rename its folder, are flushed to disk before success is
// reported. False, with the reason in `error`, when any step fails; the temporary is then
// removed.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string* error);

}  // namespace qv
