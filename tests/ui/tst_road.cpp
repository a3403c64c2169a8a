// A new user's main road through the real windows, on the example fleet: initialize from
// examples/fleet.sim, load examples/fleet.alg and look at it in the editor, minimize with the
// Simplex, then with the Marquardt from the Simplex result, and save the results summary.
// The estimates must recover the true values written in the fleet's trailer within the
// sampling error of 800 boat-trips, and the two minimizers must agree on the minimum.
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <utility>

#include "common/number_text.h"
#include "minimize/ui/frmMarquardt.h"
#include "minimize/ui/frmSimplex.h"
#include "model/ui/frmSummary.h"
#include "platform/qt/qt_platform.h"
#include "shell/alg_editor.h"
#include "shell/text_file.h"
#include "shell/ui/frmAlgo.h"
#include "support/scratch_folder.h"
#include "support/standard_errors.h"
#include "window_checks.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::answerSave;
using qv::test::child;
using qv::test::choose;
using qv::test::press;

namespace {

const std::string kExamples = std::string(QV_FIXTURES) + "/../../examples";
const std::string kFleet = kExamples + "/fleet.sim";
const std::string kAlg = kExamples + "/fleet.alg";

// The free parameters of fleet.alg: the catch rate, the misclassification of single
// dureris, the catch variance and the two Weibull parameters of the (all ASI) boats.
const std::vector<int> kFree = {1, 2, 4, 7, 8};

// The values of the trailer line of the simulated file that starts with `label`.
std::vector<double> trailerValues(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& line : lines) {
        if (line.rfind(label, 0) != 0) continue;
        std::vector<double> values;
        std::stringstream rest(line.substr(label.size()));
        for (std::string item; std::getline(rest, item, ',');)
            values.push_back(leadingNumber(item));
        return values;
    }
    return {};
}

// A label line of the results summary: the label padded to 67, then the value.
QString summaryLine(const char* label, double value, const char* pattern) {
    return QString::fromUtf8(label).leftJustified(67) +
           QString::fromStdString(formatPattern(value, pattern));
}

// The program as a user runs it, on the window system's event loop.
using Run = test::WindowRun<QtEventLoop>;

}  // namespace

class TestRoad : public QObject {
    Q_OBJECT
private slots:
    void init() {
        run = std::make_unique<Run>();
        run->main->startUp();
    }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
    }
    void fleetFittedAndSummarizedThroughTheWindows();

private:
    std::unique_ptr<Run> run;
};

void TestRoad::fleetFittedAndSummarizedThroughTheWindows() {
    // The true values, from the trailer the simulator wrote.
    std::vector<std::string> fleet;
    QVERIFY(readTextLines(kFleet, fleet, nullptr));
    const std::vector<double> muSigma =
        trailerValues(fleet, "Mu and Sigma\u00b2 for a party of 1 are:");
    const std::vector<double> misC =
        trailerValues(fleet, "Proportion of party size 1 boats misclassified as 3:");
    const std::vector<double> weibull =
        trailerValues(fleet, "Psi and Phi (ASI Weibull distribution parameters):");
    QCOMPARE(muSigma.size(), std::size_t(2));
    QCOMPARE(misC.size(), std::size_t(1));
    QCOMPARE(weibull.size(), std::size_t(2));
    const double truth[] = {muSigma[0], misC[0], muSigma[1], weibull[0], weibull[1]};

    frmMain* main = run->main.get();
    test::checkWindowsOnScreen("start");

    // Initialize: simulated data of parties of up to 3 dureris, bag limit 4, 8 hours at most.
    run->pressMenu(MenuButton::Initialize);
    QWidget* init = child<QWidget>(main, "frmInitialize");
    QVERIFY(init->isVisible());
    test::checkWindowsOnScreen("initialization");
    press(child<QPushButton>(init, "cmdContinue"));
    QWidget* read = child<QWidget>(main, "frmReadData");
    QVERIFY(read->isVisible());
    press(child<QRadioButton>(read, "optAnalSimData"));
    QVERIFY(child<QRadioButton>(read, "optMisclassify")->isChecked());
    choose(read, "cboMaxHours", "8");
    choose(read, "cboDBL", "4");
    choose(read, "cboNinP", "3");
    run->dialogs.push(
        {answerMsg(vbNo, "Will you want to preview the input data?"), answerOpen(kFleet)});
    press(child<QPushButton>(read, "cmdOpenData"));
    test::checkWindowsOnScreen("reading");
    press(child<QPushButton>(read, "cmdContinue"));
    QVERIFY(!read->isVisible());
    QVERIFY(run->ws.shell.InitializeAlready);
    QCOMPARE(int(run->ws.model.data.SimNBoats), 800);

    // Load the example's algorithm data and look at them in the editor.
    run->dialogs.push(
        {answerMsg(vbYes, "Load an existing algorithm data file?"), answerOpen(kAlg)});
    run->pressMenu(MenuButton::LoadAlg);
    QCOMPARE(run->ws.alg.AlgFileName, kAlg);
    test::checkWindowsOnScreen("ready");
    const std::vector<double> start = run->ws.par.ParValue;
    for (int i = 1; i <= 15; ++i) {
        const bool free = std::find(kFree.begin(), kFree.end(), i) != kFree.end();
        QCOMPARE(run->ws.par.StepSize[i] != 0, free);
    }
    run->pressMenu(MenuButton::EditAlg);
    auto* editor = child<frmAlgo>(main, "frmAlgo");
    QVERIFY(editor->isOpen());
    test::checkWindowsOnScreen("editor");
    const QSize editorOpened = editor->subWindow()->size();
    auto* grid = child<QTableWidget>(editor, "grdVS");
    QCOMPARE(grid->item(0, colValue)->text(), QString("8.0000E-01"));
    QCOMPARE(grid->item(0, colDesc)->text(), QString("Mu (hourly catch rate) [0]"));
    run->dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    press(child<QPushButton>(editor, "cmdFinish"));
    QVERIFY(!editor->isOpen());
    QCOMPARE(run->ws.par.ParValue, start);

    // The Simplex from the starting values.
    const double startF = run->objectiveAt(start);
    run->dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!", "Simplex minimum"));
    run->pressMenu(MenuButton::Simplex);
    QVERIFY(simplexWindow(*main).progressPane()->toPlainText().startsWith("\nMinimum of "));
    const std::vector<double> bySimplex = run->ws.par.ParValue;
    test::checkWindowsOnScreen("Simplex");
    const double simplexF = run->objectiveAt(bySimplex);
    QVERIFY(simplexF < startF);

    // The Marquardt from the Simplex result, with numerical derivatives.
    run->dialogs.push({answerMsg(vbNo, "Choose 'Yes' if you have provided ANALYTICAL derivatives"),
                       answerMsg(vbOK, "NUMERICAL"),
                       answerMsg(vbNo, "Do you want to see the partial derivatives"),
                       answerMsg(vbOK, "Minimum found using Marquardt!", "Marquardt minimum")});
    run->pressMenu(MenuButton::Marquardt);
    QVERIFY(marquardtWindow(*main).textBox()->toPlainText().startsWith("\nMinimum of "));
    const std::vector<double> estimate = run->ws.par.ParValue;
    test::checkWindowsOnScreen("Marquardt");
    const double marquardtF = run->objectiveAt(estimate);

    // Both found the same minimum. The objective is twice -ln L, so near the minimum it
    // rises by the square of the distance counted in standard errors: values within 1E-4
    // mean points within about a hundredth of a standard error of each other.
    const std::vector<double> se = test::standardErrors(
        [this](std::vector<double> v) { return run->objectiveAt(std::move(v)); }, estimate, kFree);
    QVERIFY2(std::fabs(simplexF - marquardtF) < 1E-4, qPrintable(QString("Simplex %1, Marquardt %2")
                                                                     .arg(simplexF, 0, 'g', 12)
                                                                     .arg(marquardtF, 0, 'g', 12)));
    for (std::size_t i = 0; i < kFree.size(); ++i) {
        const int p = kFree[i];
        QVERIFY2(std::fabs(bySimplex[p] - estimate[p]) < 0.02 * se[i],
                 qPrintable(QString("parameter %1: Simplex %2, Marquardt %3, SE %4")
                                .arg(p)
                                .arg(bySimplex[p])
                                .arg(estimate[p])
                                .arg(se[i])));
    }
    // The estimates recover the true values within three standard errors, and each is
    // determined well enough for that to mean something.
    for (std::size_t i = 0; i < kFree.size(); ++i) {
        const int p = kFree[i];
        const QString what = QString("parameter %1: true %2, estimate %3, SE %4")
                                 .arg(p)
                                 .arg(truth[i])
                                 .arg(estimate[p])
                                 .arg(se[i]);
        QVERIFY2(se[i] > 0 && se[i] < 0.2 * truth[i], qPrintable(what));
        QVERIFY2(std::fabs(estimate[p] - truth[i]) < 3 * se[i], qPrintable(what));
    }

    // The results summary, with a few simulations for its chi-square diagnostic, saved.
    run->dialogs.push(answerInput("20", "Please enter the number of simulations"));
    run->pressMenu(MenuButton::UserSummary);
    frmSummary& summary = summaryWindow(*main);
    QVERIFY(summary.isOpen());
    test::checkWindowsOnScreen("summary");
    const test::ScratchFolder folder("qv_road");
    const std::string path = folder.path("fleet.qvo");
    run->dialogs.push(answerSave(path));
    press(summary.saveButton());
    std::vector<std::string> saved;
    QVERIFY(readTextLines(path, saved, nullptr));
    QVERIFY(saved.size() > 60);
    QCOMPARE(saved[0], "Originally saved with the file name: " + path);
    QCOMPARE(saved[1], std::string());
    QCOMPARE(saved[2], std::string("Results summary for records lacking data on the number of "
                                   "licensed dureris and the number of angling lines:"));
    QStringList lines;
    for (const std::string& l : saved) lines << QString::fromStdString(l);
    const std::string fileLabel = "The input data file name is:";
    QVERIFY(lines.contains(
        QString::fromStdString(fileLabel + std::string(35 - fileLabel.size(), ' ') + kFleet)));
    const std::pair<const char*, double> shown[] = {
        {"Twice the multinomial -ln[likelihood] is:", marquardtF},
        {"The -binomial CpH (Mu) for a party of 3 is:", estimate[1]},
        {"The -binomial variance in CpH (Sigma\u00b2) for a party of 3 is:", estimate[4]},
        {"The Weibull distribution value for Psi (ASI) is:", estimate[7]},
        {"The Weibull distribution value for Phi (ASI) is:", estimate[8]},
    };
    for (const auto& [label, value] : shown) {
        const QString line = summaryLine(label, value, "###0.0000");
        QVERIFY2(lines.contains(line), qPrintable(line));
    }
    const QString misLine = summaryLine(
        "The proportion misclassified from a party of 1 > 3 is:", estimate[2], "0.0000");
    QVERIFY2(lines.contains(misLine), qPrintable(misLine));
    QVERIFY(lines.contains("The number of free parameters is:                                  5"));
    QVERIFY(lines.contains("Chi-square randomization diagnostic of model fit:"));

    summary.subWindow()->close();
    QVERIFY(run->menu() && run->menu()->isVisible());

    // The editor opens again at the size it had.
    const QSize editorSize = editorOpened;
    run->pressMenu(MenuButton::EditAlg);
    QApplication::processEvents();
    QCOMPARE(editor->subWindow()->size(), editorSize);
    run->dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    press(child<QPushButton>(editor, "cmdFinish"));
}

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
