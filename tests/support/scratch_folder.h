// A folder of its own for one test, for the files it has the program write and read.
#pragma once

#include <filesystem>
#include <string>

namespace qv::test {

// The folder `name` under the system's temporary folder, marked with the test program's
// process (a window test runs on two displays at once): emptied when made, removed with this
// object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // The path of the file `name` in the folder.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
};

}  // namespace qv::test
