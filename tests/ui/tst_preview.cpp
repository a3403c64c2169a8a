// The data preview through its window: a file shown in the box and re-saved unedited gives
// back the same bytes, line ends apart, and so the same data set, whatever CRs and bytes it
// holds.
#include <QPlainTextEdit>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/read_data.h"
#include "model/ui/frmViewInput.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "window_harness.h"

using qv::test::answerMsg;
using qv::test::answerSave;
using qv::test::fileText;
using qv::test::press;

namespace {

// The file as the readers see it with every line ended by CR LF: a line ends at LF, one CR
// before it is dropped, and a last line without an end still counts.
std::string withCrLfLineEnds(const std::string& file) {
    std::string out, line;
    auto end = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += line + "\r\n";
        line.clear();
    };
    for (char ch : file) {
        if (ch == '\n') {
            end();
        } else {
            line += ch;
        }
    }
    if (!line.empty()) end();
    return out;
}

// What the reader makes of a file in one layout.
struct DataSet {
    qv::ReadDataResult::Status status;
    int records;
    bool linesLeftUnread;
    std::vector<std::int16_t> hours, caught;
    bool operator==(const DataSet&) const = default;
};

DataSet readAs(const std::string& path, const char* kind) {
    qv::ModelSettings settings;
    settings.DataFileName = path;
    settings.DataKind = kind;
    settings.NDureris = 2;
    settings.NLines = 2;
    settings.DBL = 4;
    settings.MaxHours = 12;
    qv::TripData data;
    qv::ModelVariables vars;
    const qv::ReadDataResult r = qv::Read_Data(settings, data, vars);
    return {r.status, r.records, r.linesLeftUnread, data.Hours, data.Catch};
}

}  // namespace

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aFileReSavedUneditedReadsBackAsTheSameDataSet_data();
    void aFileReSavedUneditedReadsBackAsTheSameDataSet();
    void randomFilesReSavedUneditedReadBackAsTheSameDataSets();

private:
    // Previews `file`, answering the note when one is expected, and re-saves the box unedited;
    // the bytes of the re-saved file.
    std::string previewAndResave(const std::string& file, bool noteExpected);

    std::unique_ptr<qv::test::WindowRun<qv::test::FakeEventLoop>> run;
    std::unique_ptr<qv::test::ScratchFolder> folder_;
    QString shown_;  // the box's text of the last preview
};

void TestPreview::init() {
    run = std::make_unique<qv::test::WindowRun<qv::test::FakeEventLoop>>();
    run->main->startUp();
    folder_ = std::make_unique<qv::test::ScratchFolder>("qv_tst_preview_" +
                                                        std::string(QTest::currentTestFunction()));
}

void TestPreview::cleanup() {
    run->expectEveryDialogAnswered();
    run.reset();
    folder_.reset();
}

std::string TestPreview::previewAndResave(const std::string& file, bool noteExpected) {
    const std::string path = folder_->path("trips.dat");
    const std::string revised = folder_->path("revised.dat");
    std::string error;
    if (!qv::writeFileAtomically(path, file, &error)) return "not written: " + error;
    run->ws.model.settings.DataFileName = path;
    if (noteExpected) run->dialogs.push(answerMsg(qv::vbOK, "carriage return", "Data preview"));
    bool back = false;
    qv::frmViewInput& preview = qv::viewInputWindow(*run->main);
    preview.preview([&back] { back = true; });
    run->dialogs.push(answerSave(revised));
    press(preview.saveButton());
    shown_ = preview.box()->toPlainText();
    preview.subWindow()->close();
    if (!back) return "the preview did not go back";
    return fileText(revised);
}

void TestPreview::aFileReSavedUneditedReadsBackAsTheSameDataSet_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("lonelyCR");
    // Each of these came back changed from the box, and read as another data set.
    QTest::newRow("a record ending CR CR CR LF")
        << QByteArray(
               "H\r\n      1, 3.00,    2\r\r\r\n      2, 4.00,    1\r\n"
               "      3, 2.00,    0\r\n")
        << true;
    QTest::newRow("CR CR LF line ends before a notes line")
        << QByteArray("H\r\r\n      1, 3.00,    2\r\r\n\r\r\nNotes, May 3\r\r\n") << true;
    QTest::newRow("a CR inside a record") << QByteArray("H\r\n      1,\r3.00,    2\r\n") << true;
    QTest::newRow("a Latin-1 byte") << QByteArray("H\r\n   \xe9  1, 3.00,    2\r\n") << false;
    QTest::newRow("a no-break space") << QByteArray("H\r\n    2,\xa0   2,    3,    1\r\n") << false;
    QTest::newRow("CR-only line ends")
        << QByteArray("H\r      1, 3.00,    2\r      2, 4.00,    1\r") << true;
}

void TestPreview::aFileReSavedUneditedReadsBackAsTheSameDataSet() {
    QFETCH(QByteArray, file);
    QFETCH(bool, lonelyCR);
    const std::string original = file.toStdString();
    const std::string resaved = previewAndResave(original, lonelyCR);
    QCOMPARE(resaved, withCrLfLineEnds(original));
    const std::string path = folder_->path("revised.dat");
    const std::string kept = folder_->path("kept.dat");
    QVERIFY(qv::writeFileAtomically(kept, original, nullptr));
    for (const char* kind : {"S", "R"}) QVERIFY(readAs(path, kind) == readAs(kept, kind));
    // A CR that does not end its line is shown as its mark.
    QCOMPARE(shown_.contains(QChar(0x240D)), lonelyCR);
}

void TestPreview::randomFilesReSavedUneditedReadBackAsTheSameDataSets() {
    std::mt19937 random(20261231);
    auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
    auto number = [&random](int lo, int hi) {
        return std::uniform_int_distribution(lo, hi)(random);
    };
    auto field = [](int value, std::size_t width) {
        const std::string t = std::to_string(value);
        return std::string(width - std::min(width, t.size()), ' ') + t;
    };
    for (int round = 0; round < 150; ++round) {
        std::string file = "Trips of the fleet\r\n";
        bool lonelyCR = false;
        const int lines = number(0, 25);
        for (int i = 0; i < lines; ++i) {
            std::string line;
            switch (number(0, 4)) {
                case 0: break;  // an empty line
                case 1: line = "Notes, " + std::string(number(0, 40), 'n'); break;
                case 2:
                    line = field(i + 1, 7) + "," + field(number(0, 13), 2) + ".00," +
                           field(number(0, 9), 5);
                    break;
                default:
                    line = field(number(1, 3), 5) + "," + field(number(1, 3), 5) + "," +
                           field(number(0, 13), 5) + "," + field(number(0, 9), 5);
            }
            // Stray CRs and bytes of every kind, anywhere in the line.
            for (int k = number(0, 2); k > 0 && chance(0.3); --k) {
                const std::size_t at = number(0, static_cast<int>(line.size()));
                const char byte = chance(0.5) ? '\r' : static_cast<char>(number(0, 255));
                if (byte == '\n') continue;
                line.insert(at, 1, byte);
            }
            switch (number(0, 5)) {
                case 0: line += "\n"; break;
                case 1: line += "\r\r\n"; break;
                case 2: line += "\r"; break;  // the line goes on
                default: line += "\r\n";
            }
            file += line;
        }
        if (chance(0.3) && !file.empty() && file.back() == '\n') file += "last line open";
        // A CR does not end its line when a byte other than LF follows it (a CR at the very
        // end of the file ends its last line).
        for (std::size_t i = 0; i + 1 < file.size(); ++i) {
            if (file[i] == '\r' && file[i + 1] != '\n') lonelyCR = true;
        }
        const std::string resaved = previewAndResave(file, lonelyCR);
        QCOMPARE(resaved, withCrLfLineEnds(file));
        const std::string kept = folder_->path("kept.dat");
        QVERIFY(qv::writeFileAtomically(kept, file, nullptr));
        for (const char* kind : {"S", "R"}) {
            QVERIFY(readAs(folder_->path("revised.dat"), kind) == readAs(kept, kind));
        }
        run->expectEveryDialogAnswered();
    }
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
