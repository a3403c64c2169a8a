// The minimization log: a text file that stays open from the editor's "Open" until its
// "Close" or the end of the program, and that the minimizers write their records into.
#pragma once

#include <fstream>
#include <string>

namespace qv {

class MinimizationLog {
public:
    // Opens (and empties) `path`; false with the reason in `error` when it cannot be opened.
    bool open(const std::string& path, std::string* error);
    // Closing a log that is not open does nothing.
    void close();
    bool isOpen() const { return out_.is_open(); }
    // Writes text as it stands; lines inside it should already end with CR LF.
    void write(const std::string& text);
    // Writes one line and its CR LF.
    void writeLine(const std::string& line) { write(line + "\r\n"); }

private:
    std::ofstream out_;
};

}  // namespace qv
