// Fixed-column fields of the program's text files.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv {

// Columns first..first + width - 1 (counted from 1) of a line, as far as the line goes.
inline std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
    if (line.size() < first) return {};
    return line.substr(first - 1, width);
}

}  // namespace qv
