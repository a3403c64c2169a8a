// Reading and saving files on a real file system: lines split as the readers split them, and
// saves through symbolic links, over protected files, with the longest names, under the
// process's mask.
#include "shell/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/scratch_folder.h"

// Every call of umask in this program passes through here, so a test can tell that a save
// left the mask alone even though it would have put it back.
namespace {
int umaskCalls = 0;
}
extern "C" mode_t umask(mode_t mask) noexcept {
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

namespace fs = std::filesystem;
using qv::TextLineReader;
using qv::writeFileAtomically;
using qv::test::fileText;

void writeBytes(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(writeFileAtomically(path, bytes, nullptr));
}

// Lines end at LF with one CR before it stripped, wherever the reader's buffer breaks the file;
// only the bytes asked for are held, and a cut line is told.
TEST(TextLines, SplitAsTheReadersSplitThemHoldingOnlyWhatIsKept) {
    const std::string wide(64 * 1024 - 1, 'w');  // its CR ends the reader's first buffer
    const struct {
        const char* what;
        std::string file;
        std::size_t keep;
        std::vector<std::string> lines;
        std::vector<bool> cut;
    } cases[] = {
        {"LF, CR LF, lone CRs and a last line without an end",
         "a\nb\r\n\r\r\nc\rd\r",
         9,
         {"a", "b", "\r", "c\rd"},
         {false, false, false, false}},
        {"a final line end makes no empty line", "a\r\n\n", 9, {"a", ""}, {false, false}},
        {"kept to the byte, the CR before LF not counted",
         "abc\r\nabcd\r\nab\r\r\n",
         3,
         {"abc", "abc", "ab\r"},
         {false, true, false}},
        {"nothing kept", "abc\n\n", 0, {"", ""}, {true, false}},
        {"a CR at a buffer's end",
         wide + "\r\nnext",
         TextLineReader::kWholeLine,
         {wide, "next"},
         {false, false}},
        {"a long line cut, the next whole",
         wide + wide + "\r\nnext\r\n",
         2,
         {"ww", "ne"},
         {true, true}},
    };
    qv::test::ScratchFolder scratch("qv_text_lines");
    const std::string path = scratch.path("lines.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.file);
        TextLineReader reader;
        ASSERT_TRUE(reader.open(path, nullptr));
        std::vector<std::string> lines;
        std::vector<bool> cut;
        std::string line;
        while (reader.next(line, c.keep)) {
            lines.push_back(line);
            cut.push_back(reader.cut());
        }
        EXPECT_FALSE(reader.failed());
        EXPECT_FALSE(reader.more());
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(cut, c.cut);
    }

    // Anything left after the lines read so far, and only regular files.
    writeBytes(path, "one\n\n");
    TextLineReader reader;
    ASSERT_TRUE(reader.open(path, nullptr));
    std::string line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_TRUE(reader.more());
    ASSERT_TRUE(reader.next(line));
    EXPECT_FALSE(reader.more());
    std::string error;
    TextLineReader folder;
    EXPECT_FALSE(folder.open(scratch.dir().string(), &error));
    EXPECT_EQ(error, "Is a directory");
    ASSERT_EQ(::mkfifo(scratch.path("pipe").c_str(), 0644), 0);
    TextLineReader pipe;
    EXPECT_FALSE(pipe.open(scratch.path("pipe"), &error));  // and does not wait for a writer
    EXPECT_EQ(error, "not a regular file");
}

TEST(AtomicSave, ThroughASymbolicLinkReplacesTheFileItNamesAndKeepsTheLink) {
    qv::test::ScratchFolder scratch("qv_save_links");
    fs::create_directory(scratch.dir() / "data");
    const std::string target = scratch.path("data/trips.dat");
    writeBytes(target, "old\r\n");
    // A relative link in another folder, and a link to that link.
    fs::create_symlink("data/trips.dat", scratch.dir() / "link.dat");
    fs::create_symlink("link.dat", scratch.dir() / "link2.dat");

    std::string error;
    ASSERT_TRUE(writeFileAtomically(scratch.path("link2.dat"), "new\r\n", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(scratch.dir() / "link.dat"));
    EXPECT_TRUE(fs::is_symlink(scratch.dir() / "link2.dat"));
    EXPECT_EQ(fs::read_symlink(scratch.dir() / "link2.dat"), "link.dat");
    EXPECT_EQ(fileText(target), "new\r\n");
    EXPECT_EQ(fileText(scratch.path("link2.dat")), "new\r\n");
    // Nothing else was left in either folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir() / "data"), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), {}), 3);

    // A link whose file does not exist yet makes that file.
    fs::create_symlink("data/new.dat", scratch.dir() / "dangling.dat");
    ASSERT_TRUE(writeFileAtomically(scratch.path("dangling.dat"), "made\r\n", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(scratch.dir() / "dangling.dat"));
    EXPECT_EQ(fileText(scratch.path("data/new.dat")), "made\r\n");
}

TEST(AtomicSave, AFileWithoutWritePermissionIsRefusedAndLeftAsItWas) {
    // Judged on the permission bits, so the refusal holds for a user whom the system allows
    // everything (these tests may well run as that user).
    qv::test::ScratchFolder scratch("qv_save_readonly");
    const std::string path = scratch.path("protected.alg");
    writeBytes(path, "kept\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("protected.alg", scratch.dir() / "link.alg");

    for (const std::string& name : {path, scratch.path("link.alg")}) {
        std::string error;
        EXPECT_FALSE(writeFileAtomically(name, "replaced\r\n", &error));
        EXPECT_EQ(error, name + " is read-only");
    }
    EXPECT_EQ(fileText(path), "kept\r\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.dir()), {}), 2);
}

TEST(AtomicSave, TheLongestLegalNameIsSaved) {
    qv::test::ScratchFolder scratch("qv_save_long_name");
    const std::string name = std::string(251, 'n') + ".alg";
    ASSERT_EQ(name.size(), 255u);
    std::string error;
    ASSERT_TRUE(writeFileAtomically(scratch.path(name), "255\r\n", &error)) << error;
    EXPECT_EQ(fileText(scratch.path(name)), "255\r\n");
    ASSERT_TRUE(writeFileAtomically(scratch.path(name), "again\r\n", &error)) << error;
    EXPECT_EQ(fileText(scratch.path(name)), "again\r\n");
}

TEST(AtomicSave, ANewFileTakesTheMasksPermissionsAndTheMaskIsLeftAlone) {
    qv::test::ScratchFolder scratch("qv_save_mask");
    const mode_t before = ::umask(027);
    umaskCalls = 0;
    const std::string path = scratch.path("new.qvo");
    std::string error;
    ASSERT_TRUE(writeFileAtomically(path, "x\r\n", &error)) << error;
    EXPECT_EQ(umaskCalls, 0);
    const mode_t mask = ::umask(before);
    EXPECT_EQ(mask, 027u);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A file that is replaced keeps the permissions it had.
    ::chmod(path.c_str(), 0604);
    ASSERT_TRUE(writeFileAtomically(path, "y\r\n", &error)) << error;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(fileText(path), "y\r\n");
}

TEST(AtomicSave, FoldersAndOtherFilesThanRegularOnesAreRefused) {
    qv::test::ScratchFolder scratch("qv_save_kinds");
    std::string error;
    EXPECT_FALSE(writeFileAtomically(scratch.dir().string(), "x", &error));
    ASSERT_EQ(::mkfifo(scratch.path("pipe").c_str(), 0644), 0);
    EXPECT_FALSE(writeFileAtomically(scratch.path("pipe"), "x", &error));
    EXPECT_EQ(error, scratch.path("pipe") + " is not a regular file");
    EXPECT_TRUE(fs::is_fifo(scratch.path("pipe")));
}

}  // namespace
