// Reading and saving whole text files: the readers' line splitting and the atomic save that
// every file the program writes goes through.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv {

// How a save ended: written, the user cancelled its dialog (nothing was shown), or it failed
// (the user has been told why); only Saved counts as saved.
enum class SaveResult { Saved, Cancelled, Failed };

// Reads a text file one line at a time, as every reader of the program splits its lines: a
// line ends at LF and one CR before it is stripped; a CR anywhere else stays in its line, and
// a last line without an ending still counts (a final line ending makes no extra empty line).
// Of each line only as many bytes as the caller can use are held, so a file chosen by mistake,
// however large, costs no more memory than its reader's buffer.
class TextLineReader {
public:
    TextLineReader() = default;
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;
    ~TextLineReader();

    // Opens a regular file; false, with the reason in `error`, otherwise.
    bool open(const std::string& path, std::string* error);
    // The next line, as far as its first `keep` bytes; false at the end of the file and when
    // the file could not be read (then failed() tells).
    bool next(std::string& line, std::size_t keep = kWholeLine);
    // Whether the line last read was longer than the bytes kept of it.
    bool cut() const { return cut_; }
    // Whether the file holds anything after the lines read so far.
    bool more();
    bool failed() const { return failed_; }

    static constexpr std::size_t kWholeLine = static_cast<std::size_t>(-1);

private:
    bool fill();

    int fd_ = -1;
    std::string buffer_;
    std::size_t at_ = 0;  // the next unread byte of buffer_
    bool end_ = false, failed_ = false, cut_ = false;
};

// Reads every line of a text file, split as TextLineReader splits them. False, with the
// reason in `error`, when the file cannot be opened or read.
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
