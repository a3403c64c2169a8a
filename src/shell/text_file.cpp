#include "shell/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>

namespace qv {

TextLineReader::~TextLineReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool TextLineReader::open(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (error) *error = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        if (error) *error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool TextLineReader::fill() {
    if (at_ < buffer_.size()) return true;
    if (end_ || failed_ || fd_ < 0) return false;
    buffer_.resize(64 * 1024);
    at_ = 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed_ = true;
        if (n <= 0) end_ = true;
        buffer_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return n > 0;
    }
}

bool TextLineReader::more() {
    return fill();
}

bool TextLineReader::next(std::string& line, std::size_t keep) {
    line.clear();
    cut_ = false;
    std::size_t length = 0;  // of the whole line, its ending not counted
    char last = 0;
    bool ended = false;
    while (!ended && fill()) {
        const std::size_t from = at_;
        const char* data = buffer_.data() + from;
        const void* lf = std::memchr(data, '\n', buffer_.size() - from);
        const std::size_t upTo =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data())
               : buffer_.size();
        const std::size_t n = upTo - from;
        // One byte more than is kept, so that a CR before the line end can still be stripped.
        const std::size_t room =
            keep == kWholeLine ? n : keep + 1 - std::min(line.size(), keep + 1);
        line.append(data, std::min(n, room));
        if (n > 0) last = buffer_[upTo - 1];
        length += n;
        at_ = lf ? upTo + 1 : upTo;
        ended = lf != nullptr;
    }
    if (!ended && length == 0) return false;  // the end of the file, or a failed read
    if (last == '\r') --length;
    if (line.size() > length) line.resize(length);
    cut_ = keep != kWholeLine && length > keep;
    if (cut_) line.resize(keep);
    return true;
}

bool readTextLines(const std::string& path, std::vector<std::string>& lines, std::string* error) {
    TextLineReader reader;
    if (!reader.open(path, error)) return false;
    lines.clear();
    std::string line;
    while (reader.next(line)) lines.push_back(line);
    if (reader.failed()) {
        if (error) *error = "the file could not be read";
        return false;
    }
    return true;
}

namespace {

bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The file a name stands for: a symbolic link is followed to the file it names (which need
// not exist yet), so that a save replaces that file and the link stays a link.
bool followLinks(std::string& path, int& err) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) {
            err = errno;
            return false;
        }
        target.resize(static_cast<std::size_t>(n));
        std::string::size_type slash = path.rfind('/');
        if (!target.empty() && target.front() != '/' && slash != std::string::npos) {
            target = path.substr(0, slash + 1) + target;
        }
        path = target;
    }
    err = ELOOP;
    return false;
}

// Creates a new, empty temporary file in `folder` (ending in "/"), with a name short enough
// beside any legal name, readable and writable as `mode` and the process's mask allow.
int createTemporary(const std::string& folder, mode_t mode, std::string& temp) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder + ".qv";
        for (int i = 0; i < 8; ++i) temp += kLetters[letter(random)];
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool writeFileAtomically(const std::string& name, const std::string& text, std::string* error) {
    auto fail = [&](int err) {
        if (error) *error = std::strerror(err);
        return false;
    };
    if (name.empty() || name.back() == '/') return fail(EISDIR);
    std::string path = name;
    int err = 0;
    if (!followLinks(path, err)) return fail(err);
    std::string::size_type slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);

    // A file that is replaced keeps its permissions; a new one gets what the mask allows.
    struct stat st {};
    const bool replacing = ::stat(path.c_str(), &st) == 0;
    if (replacing) {
        if (S_ISDIR(st.st_mode)) return fail(EISDIR);
        if (!S_ISREG(st.st_mode)) {
            if (error) *error = name + " is not a regular file";
            return false;
        }
        // Judged on the permission bits as well, so that a user allowed everything still
        // finds a file protected against writing left alone.
        if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
            if (error) *error = name + " is read-only";
            return false;
        }
    }

    std::string temp;
    int fd = createTemporary(folder, replacing ? 0600 : 0666, temp);
    if (fd < 0) return fail(errno);
    if (!writeAll(fd, text)) err = errno;
    if (!err && replacing && ::fchmod(fd, st.st_mode & 07777) != 0) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && std::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp.c_str());
        return fail(err);
    }
    // The rename itself lasts only once the folder is on disk.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return fail(errno);
    if (::fsync(dir) != 0 && errno != EINVAL) err = errno;
    ::close(dir);
    if (err) return fail(err);
    return true;
}

}  // namespace qv
