// The data preview shows a trip data file as its reader splits it, byte for byte, and writes
// back what it showed; no reader holds more of a file chosen by mistake than it can use.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "model/read_data.h"
#include "model/sim_file.h"
#include "shell/alg_file.h"
#include "shell/fake_menu_view.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"

namespace {

using qv::test::answerMsg;
using qv::test::answerOpen;

// Expected texts use this mark for each carriage return that belongs to a line rather than to its
// line end, so a stray CR takes one visible column.
const std::string kCrMark = "\u240d";

// A failed ASSERT here returns from this helper only: the failure is recorded, but the calling
// test carries on.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(qv::writeFileAtomically(path, bytes, &error)) << error;
}

// The box gives its lines back ended by LF.
std::string asTheBoxGivesItBack(std::string text) {
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only where an LF follows, so "a\r\nb\r" becomes "a\nb\r". The bound on i + 1
        // comes first because a CR may be the last character.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lf += text[i];
    }
    return lf;
}

// Each case makes the whole round trip: bytes to a file, the file to preview text, that text
// through the box's LF line ends, and back to the bytes a save would write.
TEST(DataPreviewBytes, ShowsEveryByteAsTheOneColumnItIsToTheReaderAndWritesItBack) {
    const struct {
        const char* what;
        std::string file;
        std::string shown;  // lines ended by CR LF, as Preview_Text gives them
        // True for just the cases whose shown text holds a CR mark; the check works both ways, so
        // a note on carriage returns where none is marked fails too.
        bool noteOnCR;
        // Equals `file` except in two cases: bare LF ends become CR LF, and a last line without an
        // LF gains one. In the CR-only case the final CR is taken as half of that line end, so it
        // gets no mark.
        std::string resaved;
    } cases[] = {
        {"LF and CR LF line ends, the last line without one",
         "H\n      1, 3.00,    2\r\n      2, 4.00,    1",
         "H\r\n      1, 3.00,    2\r\n      2, 4.00,    1\r\n", false,
         "H\r\n      1, 3.00,    2\r\n      2, 4.00,    1\r\n"},
        {"a record ending CR CR CR LF keeps both CRs the reader reads",
         "H\r\n      1, 3.00,    2\r\r\r\n      2, 4.00,    1\r\n",
         "H\r\n      1, 3.00,    2" + kCrMark + kCrMark + "\r\n      2, 4.00,    1\r\n", true,
         "H\r\n      1, 3.00,    2\r\r\r\n      2, 4.00,    1\r\n"},
        {"CR CR LF line ends: the line before the notes is a CR, not empty",
         "H\r\r\n      1, 3.00,    2\r\r\n\r\r\nNotes, May\r\r\n",
         "H" + kCrMark + "\r\n      1, 3.00,    2" + kCrMark + "\r\n" + kCrMark + "\r\nNotes, May" +
             kCrMark + "\r\n",
         true, "H\r\r\n      1, 3.00,    2\r\r\n\r\r\nNotes, May\r\r\n"},
        {"a CR inside a record stays in its hours field", "H\r\n      1,\r3.00,    2\r\n",
         "H\r\n      1," + kCrMark + "3.00,    2\r\n", true, "H\r\n      1,\r3.00,    2\r\n"},
        {"a Latin-1 byte is one column", "H\r\n   \xe9  1, 3.00,    2\r\n",
         "H\r\n   \u00e9  1, 3.00,    2\r\n", false, "H\r\n   \xe9  1, 3.00,    2\r\n"},
        {"CR-only line ends are one line to the reader",
         "H\r      1, 3.00,    2\r      2, 4.00,    1\r",
         "H" + kCrMark + "      1, 3.00,    2" + kCrMark + "      2, 4.00,    1\r\n", true,
         "H\r      1, 3.00,    2\r      2, 4.00,    1\r\n"},
        {"an empty line at the end stays", "H\r\n\r\n", "H\r\n\r\n", false, "H\r\n\r\n"},
        {"an empty file", "", "", false, ""},
    };
    qv::test::ScratchFolder scratch("qv_preview_bytes");
    const std::string path = scratch.path("trips.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.file);
        std::string error;
        const auto shown = qv::Preview_Text(path, &error);
        // The result is dereferenced below, so a refused preview has to end the test here, with
        // the reader's reason.
        ASSERT_TRUE(shown) << error;
        EXPECT_EQ(shown->text, c.shown);
        EXPECT_EQ(shown->note.find("carriage return") != std::string::npos, c.noteOnCR)
            << shown->note;
        EXPECT_EQ(shown->note.find("more lines"), std::string::npos);
        EXPECT_EQ(qv::Preview_File_Text(asTheBoxGivesItBack(shown->text)), c.resaved);
    }

    // Every byte but LF, each one column, back as itself.
    std::string all;
    for (int b = 0; b < 256; ++b) {
        // An LF would split the line in two. CR can stay, since byte 14 follows it and not an LF;
        // the zero byte is appended as a char, so it counts as content and does not end the
        // string.
        if (b != '\n') all += static_cast<char>(b);
    }
    writeBytes(path, all + "\r\n");
    const auto shown = qv::Preview_Text(path, nullptr);
    ASSERT_TRUE(shown);
    EXPECT_EQ(qv::Preview_File_Text(asTheBoxGivesItBack(shown->text)), all + "\r\n");

    // What the user types beyond the bytes' characters is written as UTF-8.
    EXPECT_EQ(qv::Preview_File_Text("\u00b2 by \u0160imon \u20ac\n"),
              "\xb2 by \xc5\xa0imon \xe2\x82\xac\r\n");
}

TEST(DataPreviewBytes, ShowsTheLinesTheReaderCanReadAndSaysWhenTheFileHoldsMore) {
    qv::test::ScratchFolder scratch("qv_preview_lines");
    const std::string path = scratch.path("fleet.dat");
    // The header, 10000 records, the empty line and the simulator's trailer of 17 lines.
    const std::size_t shownAtMost = 1 + 10000 + 1 + 17;
    std::string file;
    // Each line is 25 bytes, so the 10019 lines come to about 250 kB, far below the 4 MB at which
    // a preview is refused: only the line limit is at work here.
    for (std::size_t i = 0; i < shownAtMost; ++i) file += "    2,    2,    3,    1\r\n";
    writeBytes(path, file);
    auto shown = qv::Preview_Text(path, nullptr);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, file);
    EXPECT_EQ(shown->note, "");

    // One empty line past the limit is enough to bring the note, while the text shown stays as it
    // was.
    writeBytes(path, file + "\r\n");
    shown = qv::Preview_Text(path, nullptr);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, file);
    EXPECT_EQ(shown->note,
              "The file holds more lines than are shown: the model reads its header and at most "
              "10000 records after it. A re-save keeps only the lines shown.");
}

// The peak resident size of the process, which Linux gives in kB. It never falls, so the
// difference of two readings is how far the steps between them raised the peak, even if the memory
// has been freed since.
long peakMemoryKB() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

TEST(FileChosenByMistake, ATwoGigabyteFileIsToldAboutInBoundedMemory) {
    qv::test::ScratchFolder scratch("qv_sparse_file");
    const std::string path = scratch.path("disk.img");
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        // The shift needs a long long: 2 << 30 is 2147483648, one more than a 32-bit int holds.
        // The zeros contain no LF, so the whole file is a single line and a limit on lines alone
        // would not stop a reader.
        ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);  // 2 GB of zeros, none of them on disk
        ::close(fd);
    }
    // Taken once the file exists and before the first reader runs, so that the check at the end
    // covers all three readers together.
    const long before = peakMemoryKB();

    // Previewed: refused with the reason.
    std::string error;
    EXPECT_FALSE(qv::Preview_Text(path, &error));
    EXPECT_EQ(error,
              "it holds more than 4 MB in the lines the model reads, more than any trip "
              "data file");

    // Chosen as algorithm data: one line, too few.
    qv::Workspace ws;
    qv::test::ScriptedPlatform sp;
    qv::test::FakeMenuView menu;
    // The answers are used in this order: yes to loading, the path, then OK to the complaint. That
    // none is pending afterwards shows the complaint did appear.
    sp.dialogs.push({answerMsg(qv::vbYes, "Load an existing algorithm data file?"),
                     answerOpen(path),
                     answerMsg(qv::vbOK,
                               "Algorithm file seems to have too few lines of information - "
                               "better check it!")});
    EXPECT_FALSE(qv::loadAlgorithmData(ws, sp.platform, menu));
    EXPECT_EQ(sp.dialogs.pending(), 0u);

    // Read as trip data: a header line and no boat-trip.
    qv::ModelSettings settings;
    settings.DataFileName = path;
    settings.DataKind = "S";
    settings.NDureris = 3;
    settings.DBL = 4;
    settings.MaxHours = 8;
    qv::TripData data;
    qv::ModelVariables vars;
    // Unlike the preview, this reader does not refuse the file: the status is Ok, and only the
    // count of 0 records tells that it held no trips.
    const qv::ReadDataResult read = qv::Read_Data(settings, data, vars);
    EXPECT_EQ(read.status, qv::ReadDataResult::Status::Ok);
    EXPECT_EQ(read.records, 0);

    // The limit is 64 MB, a thirty-second of the file's size, so a reader that loaded the whole
    // file would go far past it.
    EXPECT_LT(peakMemoryKB() - before, 64 * 1024) << "kB more at the peak";
}

}  // namespace
