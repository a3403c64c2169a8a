/*
 * Moves whole files between disk and strings in binary mode, so no line end is translated on the
 * way, and cuts text into lines.
 */
#include "support/file_text.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace qv::test {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline stops at LF alone, so "a\r\nb" first yields "a\r", and the CR has to go here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

void writeFileText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace qv::test
