// The report windows' save rule: the header put in front of the text itself, CR LF line ends,
// a second save adding a second header, and nothing changed by a cancel or a failed write.
#include "shell/report_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "support/file_text.h"
#include "support/scripted_platform.h"

namespace {

namespace fs = std::filesystem;
using qv::SaveResult;
using qv::test::answerMsg;
using qv::test::answerSave;
using qv::test::cancelFile;
using qv::test::DialogKind;
using qv::test::fileText;

// Saves reports through a scripted save dialog into a real temporary folder, which is deleted when
// the TempDir goes out of scope. Save_Report changes the caller's text as well as writing the
// file, so the tests compare both: the text keeps LF line ends while the file gets CR LF.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // string literal.
        char name[] = "/tmp/qv_report_XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { fs::remove_all(path); }
};

qv::FileDialogRequest summaryRequest() {
    qv::FileDialogRequest r;
    r.title = "Save summary in...";
    r.filter = "All Files (*.*)|*.*|Output files (*.qvo)|*.qvo";
    // The index counts from 1, so 2 selects the "Output files" pair of the filter.
    r.filterIndex = 2;
    r.fileName = "Sport_tidemoor_results.qvo";
    return r;
}

TEST(ReportSave, HeaderGoesIntoTheTextAndTheFileEndsLinesWithCrLf) {
    TempDir dir;
    const std::string first = (dir.path / "a.qvo").string();
    const std::string second = (dir.path / "b.qvo").string();
    qv::test::ScriptedDialogs dialogs;
    dialogs.push({answerSave(first), answerSave(second)});
    std::string text = "Chi²: 2.35\n\nlast line\n";

    ASSERT_EQ(qv::Save_Report(dialogs, summaryRequest(), text), SaveResult::Saved);
    // The header holds the full path chosen in the dialog, so it can be built only after the
    // dialog is answered.
    const std::string header1 = "Originally saved with the file name: " + first;
    EXPECT_EQ(text, header1 + "\n\nChi²: 2.35\n\nlast line\n");
    EXPECT_EQ(fileText(first), header1 + "\r\n\r\nChi²: 2.35\r\n\r\nlast line\r\n");
    const qv::test::ShownDialog& shown = dialogs.shown().front();
    EXPECT_EQ(shown.kind, DialogKind::SaveFile);
    EXPECT_EQ(shown.title, "Save summary in...");
    EXPECT_EQ(shown.style, 2);  // the filter index
    EXPECT_EQ(shown.defaultAnswer, "Sport_tidemoor_results.qvo");
    EXPECT_TRUE(shown.overwritePrompt);

    // The text already carries the first header, so the second file opens with its own header
    // followed by the one naming the first file.
    ASSERT_EQ(qv::Save_Report(dialogs, summaryRequest(), text), SaveResult::Saved);
    EXPECT_EQ(fileText(second), "Originally saved with the file name: " + second + "\r\n\r\n" +
                                    header1 + "\r\n\r\nChi²: 2.35\r\n\r\nlast line\r\n");
    EXPECT_EQ(fileText(first), header1 + "\r\n\r\nChi²: 2.35\r\n\r\nlast line\r\n");
}

TEST(ReportSave, CancelIsSilentAndAFailedWriteIsReportedWithoutTheHeader) {
    TempDir dir;
    // The parent folder is never created, so the dialog returns a path but the write cannot
    // succeed.
    const std::string missing = (dir.path / "no such folder" / "out.qvo").string();
    qv::test::ScriptedDialogs dialogs;
    std::string text = "report\n";

    dialogs.push(cancelFile(DialogKind::SaveFile));
    EXPECT_EQ(qv::Save_Report(dialogs, summaryRequest(), text), SaveResult::Cancelled);
    EXPECT_EQ(text, "report\n");
    EXPECT_EQ(dialogs.messages().size(), 0u);

    dialogs.push({answerSave(missing), answerMsg(qv::vbOK, missing)});
    EXPECT_EQ(qv::Save_Report(dialogs, summaryRequest(), text), SaveResult::Failed);
    // The header must not stay in the text after a failure, or the next save would stack its own
    // on top of one naming a file that was never written.
    EXPECT_EQ(text, "report\n");
    EXPECT_EQ(dialogs.shown().back().title, "Report not saved");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_empty(dir.path));  // no temporary left behind either
}

}  // namespace
