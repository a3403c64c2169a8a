// Reading back a file a test had the program write.
#pragma once

#include <string>

namespace qv::test {

// The bytes of the file at `path` as they are on disk, line ends included; empty when the file
// cannot be read.
std::string fileText(const std::string& path);

}  // namespace qv::test
