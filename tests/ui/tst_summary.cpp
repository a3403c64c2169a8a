// The results summary from the main menu, as a user makes it: a small fleet read through the
// initialization windows, default algorithm data, the results button with every value 0 and
// then with values set, the number of simulations answered, the window that cannot be saved
// or closed while the diagnostic runs, the save with its header, and the menu back.
#include <stdlib.h>

#include <QComboBox>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "model/ui/frmSummary.h"
#include "support/file_text.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::answerSave;

namespace {

// The lines of a window's text.
QStringList linesOf(const frmSummary& w) {
    return w.box()->toPlainText().split('\n');
}

// QV_FIXTURES comes from the build as a string literal. The summary prints this path back, so the
// tests compare against the same constant.
const std::string kFleet = std::string(QV_FIXTURES) + "/model/summary/fleet_12.sim";

struct Run : test::WindowRun<test::EveryYield> {
    Run() { main->startUp(); }

    frmSummary& window() const { return summaryWindow(*main); }

    // The twelve boat-trips of one dureri (bag limit 2, at most 4 hours) in the simulated
    // layout, read through the initialization and reading windows; then default algorithm
    // data.
    void initializeWithDefaults() {
        // Each step relies on the one before: the menu opens the initialization window, its
        // Continue opens the reading window, and the algorithm data can be loaded once the model
        // is initialized.
        click(MenuButton::Initialize);
        auto* init = find<QWidget>("frmInitialize");
        QVERIFY(init && init->isVisible());
        QTest::mouseClick(init->findChild<QPushButton*>("cmdContinue"), Qt::LeftButton);
        auto* read = find<QWidget>("frmReadData");
        QVERIFY(read && read->isVisible());
        QTest::mouseClick(read->findChild<QRadioButton*>("optAnalSimData"), Qt::LeftButton);
        QTest::mouseClick(read->findChild<QRadioButton*>("OptVariableMu"), Qt::LeftButton);
        read->findChild<QComboBox*>("cboMaxHours")->setCurrentText("4");
        read->findChild<QComboBox*>("cboDBL")->setCurrentText("2");
        read->findChild<QComboBox*>("cboNinP")->setCurrentText("1");
        // Opening the data asks about a preview first and for the file second. Answering no keeps
        // the reading window in front, so its Continue can be pressed next.
        dialogs.push(
            {answerMsg(vbNo, "Will you want to preview the input data?"), answerOpen(kFleet)});
        QTest::mouseClick(read->findChild<QPushButton*>("cmdOpenData"), Qt::LeftButton);
        QTest::mouseClick(read->findChild<QPushButton*>("cmdContinue"), Qt::LeftButton);
        QVERIFY(ws.shell.InitializeAlready);
        QCOMPARE(int(ws.model.data.SimNBoats), 12);
        QVERIFY(menu());
        // Declining an existing file makes the program fall back on default algorithm data, which
        // it reports in a second dialog.
        dialogs.push({answerMsg(vbNo, "Load an existing algorithm data file?"),
                      answerMsg(vbOK, "Algorithm data set to default values.")});
        click(MenuButton::LoadAlg);
        QCOMPARE(ws.alg.AlgFileName, std::string("03071405.alg"));
    }

    // What the user would type into the editor: a catch rate and its variance, an ASI trip
    // length, with steps on two of them.
    void setValues() {
        // The pairs are parameter index and value. Values alone do not free a parameter: five are
        // set here, but just 1 and 7 get a step size, and the summary accordingly counts 2 free
        // parameters.
        const std::pair<int, double> values[] = {{1, 0.6}, {4, 0.9}, {7, 0.5}, {8, 1.0}, {10, 1.0}};
        for (auto [i, v] : values) ws.par.ParValue[i] = v;
        ws.par.StepSize[1] = 0.06;
        ws.par.StepSize[7] = 0.05;
    }

    // Call it when no diagnostic is running, since the window refuses to close until then. The
    // menu is tested for existence first because it is absent while the summary is open.
    void closeSummary() const {
        window().subWindow()->close();
        QVERIFY(!window().isOpen());
        QVERIFY(menu());
        QVERIFY(menu()->isVisible());
        QVERIFY(applicationMenuEnabled());
    }
};

}  // namespace

class TestSummary : public QObject {
    Q_OBJECT
private slots:
    void init() {
        run = std::make_unique<Run>();
        // Starts each test from the same state: data read, default algorithm data in place and all
        // parameter values still 0.
        run->initializeWithDefaults();
    }
    void cleanup() {
        // Has to precede the reset, as it asks the run about its dialogs.
        run->expectEveryDialogAnswered();
        run.reset();
    }

    void withEveryValueZeroTheSummaryShowsOnlyTheData();
    void summaryIsBuiltAskedForAndSavedWithItsHeader();
    void aFailedSaveIsReportedAndAddsNoHeader();

private:
    std::unique_ptr<Run> run;
};

void TestSummary::withEveryValueZeroTheSummaryShowsOnlyTheData() {
    Run& r = *run;
    QCOMPARE(r.menu()->button(MenuButton::UserSummary)->text(), QString("Res&ults Summary"));
    // With nothing queued, a question about the number of simulations would show up as a failure
    // here.
    r.click(MenuButton::UserSummary);  // no question: there is nothing to simulate from
    QVERIFY(r.window().isOpen());
    const QStringList lines = linesOf(r.window());
    // The lines that depend on the model say that an evaluation is needed, while those counted
    // from the data, such as the 12 boats, are filled in.
    QVERIFY(
        lines.contains("Twice the multinomial -ln[likelihood] is:                          "
                       "needs an evaluation"));
    QVERIFY(
        lines.contains("The chi-square diagnostic needs an evaluation of the model on the "
                       "current data."));
    QVERIFY(
        lines.contains("The total number of boats is:                                          "
                       "12"));
    QVERIFY(!r.menu());  // the menu comes back when the window closes
    QVERIFY(r.applicationMenuEnabled());
    r.closeSummary();
}

void TestSummary::summaryIsBuiltAskedForAndSavedWithItsHeader() {
    Run& r = *run;
    r.setValues();

    // While the diagnostic runs: no save, no closing, no main menu, no "&Application" menu.
    int checkedYields = 0;
    // Called on each yield, including those before the summary window exists or is open, hence the
    // guards. The counter limits the checks to one pass, and the comparison with 1 after the run
    // proves that they took place.
    r.events.onYield = [&](int) {
        frmSummary* w = r.main->findChild<frmSummary*>("frmSummary");
        if (!w || !w->isOpen() || checkedYields > 0) return;
        ++checkedYields;
        QVERIFY(!w->saveButton()->isEnabled());
        w->subWindow()->close();
        QVERIFY(w->isOpen());
        QVERIFY(w->subWindow()->isVisible());
        // Even a direct request for the menu must be ignored while the diagnostic runs; otherwise
        // the user could change the model under it.
        r.main->showMenu();
        QVERIFY(!r.menu());
        QVERIFY(!r.applicationMenuEnabled());
    };
    // 40000 is not accepted, so the question is put a second time and 2 is taken. The diagnostic
    // line ending in "n: 2" confirms which answer was used.
    r.dialogs.push(answerInput(
        "40000", "Please enter the number of simulations to be used for the chi² calculation:"));
    r.dialogs.push(answerInput("2"));
    r.click(MenuButton::UserSummary);
    // The handler refers to locals of this function and its work is done, so it is removed before
    // the remaining clicks.
    r.events.onYield = nullptr;
    QCOMPARE(checkedYields, 1);

    frmSummary& w = r.window();
    QCOMPARE(w.subWindow()->windowTitle(), QString("Tidemoor results summary"));
    QVERIFY(w.saveButton()->isEnabled());
    QVERIFY(r.applicationMenuEnabled());
    QCOMPARE(w.box()->textCursor().position(), 0);  // the final display starts at the top
    const QStringList lines = linesOf(w);
    QCOMPARE(lines[0], QString("Results summary for records lacking data on the number of "
                               "licensed dureris and the number of angling lines:"));
    QCOMPARE(lines[lines.indexOf(QRegularExpression("^The input data file name is:.*"))],
             "The input data file name is:       " + QString::fromStdString(kFleet));
    QVERIFY(lines.contains("The algorithm file name is:        03071405.alg"));
    QVERIFY(lines.contains("The number of free parameters is:                                  2"));
    QVERIFY(
        lines.contains("The -binomial CpH (Mu) for a party of 1 is:                        "
                       "0.6000"));
    // The heading's position anchors the checks: the simulated mean stands two lines below it and
    // the value for the data four lines below.
    const int chi = lines.indexOf("Chi-square randomization diagnostic of model fit:");
    QVERIFY(chi > 0);
    QVERIFY(lines[chi + 2].startsWith("Mean simulated Chi²: "));
    QVERIFY(lines[chi + 2].endsWith(", n: 2"));
    QVERIFY(lines[chi + 4].startsWith("Chi²: "));
    // The text ends in a line break, so splitting it gives an empty last element and the closing
    // sentence is the one before it.
    QCOMPARE(lines[lines.size() - 2],
             QString("to evaluate the effectiveness of those DBLs in constraining total catch by "
                     "the fleet."));
    QVERIFY(r.ws.model.EvaluatedSinceInit);

    // mkdtemp writes the name it has chosen over the X's, so this must be a writable array and not
    // a pointer to a literal.
    char dir[] = "/tmp/qv_summary_XXXXXX";
    QVERIFY(mkdtemp(dir));
    const std::string path = std::string(dir) + "/fit.qvo";
    // Taken before the save, because a successful save puts the header into the window's text as
    // well.
    const QString before = w.box()->toPlainText();
    r.dialogs.push(answerSave(path));
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    const test::ShownDialog& save = r.dialogs.shown().back();
    QCOMPARE(save.title, std::string("Save summary in..."));
    QCOMPARE(save.text, std::string("All Files (*.*)|*.*|Output files (*.qvo)|*.qvo"));
    QCOMPARE(save.style, 2);
    QCOMPARE(save.defaultAnswer, std::string("Sport_tidemoor_results.qvo"));
    QVERIFY(save.overwritePrompt);

    const std::string header = "Originally saved with the file name: " + path;
    // The replacement works in place, so it is done on a copy; the unchanged text is needed again
    // for comparing with the window.
    QString crlf = before;
    crlf.replace("\n", "\r\n");
    // File and window get the same content, header, blank line and report, but with "\r\n" in the
    // file and '\n' in the window.
    QCOMPARE(test::fileText(path), header + "\r\n\r\n" + crlf.toStdString());
    QCOMPARE(w.box()->toPlainText(), QString::fromStdString(header) + "\n\n" + before);
    std::filesystem::remove_all(dir);

    r.closeSummary();
    // Closing empties the text but keeps the window object, which is why the reference can still
    // be used here.
    QVERIFY(w.box()->toPlainText().isEmpty());
}

void TestSummary::aFailedSaveIsReportedAndAddsNoHeader() {
    Run& r = *run;
    r.setValues();
    // Zero is accepted at the first asking, so the summary is built with no second question.
    r.dialogs.push(answerInput("0"));
    r.click(MenuButton::UserSummary);
    frmSummary& w = r.window();
    const QString before = w.box()->toPlainText();
    // The name is asked for before the failure is reported, so the answers are queued in that
    // order.
    r.dialogs.push({answerSave("/nonexistent-folder/fit.qvo"),
                    answerMsg(vbOK, "The report could not be saved in")});
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    // The header must not appear after a failure, or the report would name a file that was not
    // written.
    QCOMPARE(w.box()->toPlainText(), before);
    r.closeSummary();
}

QTEST_MAIN(TestSummary)
#include "tst_summary.moc"
