#include "support/scratch_folder.h"

#include <unistd.h>

namespace qv::test {

ScratchFolder::ScratchFolder(const std::string& name)
    : dir_(std::filesystem::temp_directory_path() / (name + "." + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;  // a folder that cannot be removed is left behind
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace qv::test
