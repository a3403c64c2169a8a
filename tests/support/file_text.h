// Reading back a file a test had the program write, and writing one for the program to read.
#pragma once

#include <string>
#include <vector>

namespace qv::test {

// The bytes of the file at `path` as they are on disk, line ends included; empty when the file
// cannot be read.
std::string fileText(const std::string& path);

// The lines of `text`, without their ends (CR LF or LF).
std::vector<std::string> textLines(const std::string& text);

// Writes `text` to the file at `path` byte for byte, replacing what it held.
void writeFileText(const std::string& path, const std::string& text);

}  // namespace qv::test
