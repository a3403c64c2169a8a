/*
 * Keeps one output stream for the log and flushes after each write, so records reach the file
 * during a run.
 */
#include "shell/minimization_log.h"

#include <cerrno>
#include <cstring>

namespace qv {

bool MinimizationLog::open(const std::string& path, std::string* error) {
    close();
    // Binary mode keeps CR LF from becoming CR CR LF on Windows.
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_.is_open()) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    return true;
}

void MinimizationLog::close() {
    if (out_.is_open()) out_.close();
}

void MinimizationLog::write(const std::string& text) {
    if (!out_.is_open()) return;
    out_ << text;
    out_.flush();
}

}  // namespace qv
