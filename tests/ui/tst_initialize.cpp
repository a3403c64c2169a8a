// Initializing the model from a trip data file through its windows, as a user does it, and
// the one function call that follows.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "model/ui/frmInitialize.h"
#include "model/ui/frmReadData.h"
#include "shell/ui/frmOneFunction.h"
#include "window_checks.h"
#include "window_harness.h"

using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::choose;
using qv::test::press;

namespace {

// QV_FIXTURES comes from the build. Wrapping it in a QString first makes each + a QString
// concatenation, and the name is given without a leading slash.
QString fixture(const char* name) {
    return QString(QV_FIXTURES) + "/model/" + name;
}

// Constructing it already starts the program up, so a test begins at the main menu. The windows
// are looked up again at each call instead of being kept as pointers, since they come and go
// during a run.
struct Run : qv::test::WindowRun<qv::test::FakeEventLoop> {
    Run() { main->startUp(); }

    qv::frmInitialize* initWindow() const { return find<qv::frmInitialize>("frmInitialize"); }
    qv::frmReadData* readWindow() const { return find<qv::frmReadData>("frmReadData"); }
    // Resolves the reading window anew each time, so openReadingWindow has to come first in a
    // test.
    template <class T>
    T* inRead(const char* name) const {
        return qv::test::child<T>(readWindow(), name);
    }
    // A failed QVERIFY marks the test as failed but returns from this helper alone; the calling
    // test then goes on with its next line.
    void clickMenu(const char* name) const {
        QVERIFY(menu());
        press(menu()->findChild<QPushButton*>(name));
    }

    // From the main menu to the reading window.
    void openReadingWindow() const {
        // No option is picked on the way: the initialization window's initial choice already leads
        // to the reading window. Each pointer is tested before its visibility, so a window that
        // was not created fails the check instead of crashing.
        clickMenu("cmdInitialize");
        QVERIFY(initWindow() && initWindow()->isVisible());
        press(initWindow()->findChild<QPushButton*>("cmdContinue"));
        QVERIFY(!initWindow()->isVisible());
        QVERIFY(readWindow() && readWindow()->isVisible());
    }

    // Picks a data file through the scripted file dialog.
    void selectFile(const QString& path) {
        // Both answers are queued before the press, because the click runs the two dialogs before
        // it returns. Their order is the order of asking: the preview question, then the file.
        dialogs.push({answerMsg(qv::vbNo, "Will you want to preview the input data?"),
                      answerOpen(path.toStdString())});
        press(inRead<QPushButton>("cmdOpenData"));
        QVERIFY(readWindow()->isVisible());
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared, with init before and cleanup after each
// test, also when the test failed.
class TestInitialize : public QObject {
    Q_OBJECT
private slots:
    // A fresh run per test, so no chosen file, radio button or parameter value carries over and
    // the tests can be run singly or in another order.
    void init() { run = std::make_unique<Run>(); }
    void cleanup() {
        // Has to come before the reset, which destroys the dialogs this looks at.
        run->expectEveryDialogAnswered();
        run.reset();
    }

    void readingAFileInitializesTheModelAndOneCallReportsIt();
    void dataKindSwitchesTheLayoutAndGoBackKeepsTheChoice();
    void cancelLeavesTheModelUninitialized();
    void continueWithoutAFileSaysSo();
    void rejectedFileKeepsTheUserInTheReadingWindow();
    void nothingBringsTheMenuBackWhileInitializing();

private:
    std::unique_ptr<Run> run;
};

// Follows the menu as the model gets ready: two buttons at first, "cmdLoadAlg" added once the data
// is read, thirteen once the algorithm values are set.
void TestInitialize::readingAFileInitializesTheModelAndOneCallReportsIt() {
    QCOMPARE(run->enabledButtons(), QStringList({"cmdInitialize", "cmdQuit"}));
    run->openReadingWindow();
    QCOMPARE(run->main->windowTitle(), QString("Sport tidemoor model"));
    const QString path = fixture("one_hour_trips.dat");
    // "No" to the preview question goes straight back to the reading window.
    run->dialogs.push({answerMsg(qv::vbNo, "", "View the data?"), answerOpen(path.toStdString())});
    press(run->inRead<QPushButton>("cmdOpenData"));
    QVERIFY(run->readWindow()->isVisible());
    QCOMPARE(run->inRead<QLabel>("txtFileName")->text(), path);
    // The file dialog is the second of the two shown, so back() is that one and not the preview
    // question.
    QCOMPARE(run->dialogs.shown().back().style, 2);  // real data files
    // These settings have to agree with the trips in the file, or Continue refuses it: one dureri
    // per boat, one line, and the bag limit 2 used in the likelihood worked out below. The maximum
    // hours stay at their initial 10.
    choose(run->readWindow(), "cboNinP", "1");
    choose(run->readWindow(), "cboNL", "1");
    choose(run->readWindow(), "cboDBL", "2");
    press(run->inRead<QPushButton>("cmdContinue"));

    QVERIFY(!run->readWindow()->isVisible());
    QVERIFY(!run->initWindow()->isVisible());
    QVERIFY(run->menu() && run->menu()->isVisible());
    QCOMPARE(run->enabledButtons(), QStringList({"cmdInitialize", "cmdLoadAlg", "cmdQuit"}));
    QCOMPARE(QString::fromStdString(run->main->panel(0, 1)), "Dureri data file name: " + path);
    QCOMPARE(QString::fromStdString(run->main->panel(1, 2)), QString("Bayesian priors file: "));
    const qv::ParamSet& par = run->ws.par;
    // QCOMPARE wants both sides of one type, hence the explicit std::int16_t.
    QCOMPARE(par.NPar, std::int16_t{15});
    // The parameter arrays are used from index 1 to 15. Reading the data leaves every parameter
    // unlinked, which the report later prints as "~~", with value and step at zero.
    for (int i = 1; i <= 15; ++i) {
        QCOMPARE(par.LinkCode[i], std::string("~"));
        QCOMPARE(run->ws.priors.PriorCode[i], std::string("U"));
        QCOMPARE(par.ParValue[i], 0.0);
        QCOMPARE(par.StepSize[i], 0.0);
    }
    QCOMPARE(par.ParDesc[1], std::string("Mu (hourly catch rate) [0]"));
    QCOMPARE(par.ParDesc[2], std::string(""));  // a single dureri: no misclassification
    QCOMPARE(par.ParDesc[11],
             std::string("Proportion of Dureri Success Dependent (ASD) boats [0 or 1]"));

    // Declining the existing file leads to the default values, which are confirmed by a second
    // message; that is why two answers are queued for one click.
    run->dialogs.push({answerMsg(qv::vbNo, "Load an existing algorithm data file?"),
                       answerMsg(qv::vbOK, "", "Default Algorithm Values")});
    run->clickMenu("cmdLoadAlg");
    QCOMPARE(run->enabledButtons().size(), 13);

    // The values an edit would give: an hourly mean of 1 and variance 2, psi 0.5 and phi 1,
    // with alpha and beta (unused while every boat is ASI) fused to psi.
    run->ws.par.ParValue[1] = 1;
    run->ws.par.ParValue[4] = 2;
    run->ws.par.ParValue[7] = 0.5;
    run->ws.par.ParValue[8] = 1;
    // Alpha and beta get 3 and 4 so that the fusing can be seen: sharing the code "A" with psi,
    // both must come out as psi's 0.5, the value of the lowest-numbered parameter in the group.
    run->ws.par.ParValue[9] = 3;
    run->ws.par.ParValue[10] = 4;
    run->ws.par.StepSize[10] = 0.5;
    run->ws.par.LinkCode[7] = run->ws.par.LinkCode[9] = run->ws.par.LinkCode[10] = "A";
    // The report's "about 0.5 seconds" comes from this step of the fake clock, so the text does
    // not depend on the speed of the machine.
    run->clock.monotonicStep = 0.5;
    run->clickMenu("cmdOneFunction");

    // The menu gives way to the report and returns only when that window is closed, further down.
    QVERIFY(!run->menu());
    qv::frmOneFunction& one = qv::oneFunctionWindow(*run->main);
    QVERIFY(one.subWindow()->isVisible());
    QCOMPARE(one.subWindow()->windowTitle(), QString("One function call"));
    qv::test::checkWindowsOnScreen("one function call");
    // Twice the multinomial -ln L of six one-hour trips with catches 0, 0, 0, 1, 2, 2, where a
    // trip ends in hour 1 with catch 0, 1 or at the bag limit 2 with probabilities p/2, p/4 and
    // 1/4, p = 1 - exp(-0.5): 2 [3 ln(1/p) + ln(2/(3p)) + 2 ln(4/3)] = 7.8018151...
    const QStringList expected = {
        "",
        "Current minimum of 7.80182 found at the following parameter values: ",
        "",
        "    001)  1.0000000E+00  ~~  Mu (hourly catch rate) [0]",
        "    002)  0.0000000E+00  ~~  ",
        "    003)  0.0000000E+00  ~~  ",
        "    004)  2.0000000E+00  ~~  Sigma\u00B2 (hourly catch rate variance) [0]",
        "    005)  0.0000000E+00  ~~  Not needed for the current model assumptions [0]",
        "    006)  0.0000000E+00  ~~  Not needed for the current model assumptions [0]",
        "    007)  5.0000000E-01   A  Psi [0 when parameter 11 is 1]",
        "    008)  1.0000000E+00  ~~  Phi [1 when parameter 11 is 1]",
        "    009)  5.0000000E-01   A  Alpha [0 when parameter 11 is 0]",
        "    010)  5.0000000E-01   A  Beta [1 when parameter 11 is 0]",
        "    011)  0.0000000E+00  ~~  Proportion of Dureri Success Dependent (ASD) boats [0 or 1]",
        "    012)  0.0000000E+00  ~~  Proportion of boats with a party of 2 [0]",
        "    013)  0.0000000E+00  ~~  Proportion of boats with a party of 3 [0]",
        "    014)  0.0000000E+00  ~~  Zeta (trip length coefficent) [0]",
        "    015)  0.0000000E+00  ~~  Rho (dureri skill coefficient)[0]",
        "",
        "Note: One function call requires about 0.5 seconds",
        "",
    };
    // The terms are 2.79826, 0.52729 and 0.57536; twice their sum 3.90091 gives the 7.80182 shown.
    // Splitting keeps empty parts, so the newlines that begin and end the report account for the
    // empty first and last entries.
    QCOMPARE(one.report()->toPlainText().split('\n'), expected);
    // The fused value is written back to the model and not just printed. The step of 0.5 set on
    // beta is zeroed as well, so a linked parameter no longer has a step of its own.
    QCOMPARE(run->ws.par.ParValue[10], 0.5);
    QCOMPARE(run->ws.par.StepSize[10], 0.0);
    QVERIFY(run->main->findChild<QAction*>("mnuMenu")->isEnabled());

    one.subWindow()->close();
    QVERIFY(!one.subWindow()->isVisible());
    // Closing also empties the report, yet the window object lives on, which is why it can still
    // be asked here.
    QVERIFY(one.report()->toPlainText().isEmpty());
    QVERIFY(run->menu() && run->menu()->isVisible());
    QCOMPARE(run->enabledButtons().size(), 13);
}

// Switches real, simulated, real, simulated, then leaves by Back and returns, checking which
// controls follow the data kind and which keep their state.
void TestInitialize::dataKindSwitchesTheLayoutAndGoBackKeepsTheChoice() {
    run->openReadingWindow();
    // These pointers are used to the end of the test, even after Back, so they rely on the reading
    // window being hidden and not destroyed.
    auto* cboNL = run->inRead<QComboBox>("cboNL");
    auto* lblNL = run->inRead<QLabel>("lblNL");
    auto* lblNinP = run->inRead<QLabel>("lblNinP");
    auto* variableMu = run->inRead<QRadioButton>("OptVariableMu");
    auto* misclassify = run->inRead<QRadioButton>("optMisclassify");
    QVERIFY(run->inRead<QRadioButton>("optAnalRealData")->isChecked());
    QCOMPARE(cboNL->currentText(), QString("2"));
    QVERIFY(!variableMu->isEnabled());
    QVERIFY(misclassify->isChecked());
    QCOMPARE(lblNinP->text(), QString("Number of dureris on each daily boat-trip:"));

    // Each box offers its list and nothing else.
    struct Box {
        const char* name;
        int count;
        const char* first;
        const char* last;
        const char* initial;
    } boxes[] = {{"cboMaxHours", 12, "1", "12", "10"},
                 {"cboDBL", 13, "0", "12", "4"},
                 {"cboNinP", 3, "1", "3", "2"},
                 {"cboNL", 3, "1", "3", "2"}};
    // Count, first and last item together pin each list down. The bag limit starts at 0, so 0 to
    // 12 makes 13 items where the hours, 1 to 12, make 12.
    for (const Box& b : boxes) {
        auto* cbo = run->inRead<QComboBox>(b.name);
        QVERIFY(!cbo->isEditable());
        QCOMPARE(cbo->count(), b.count);
        QCOMPARE(cbo->itemText(0), QString(b.first));
        QCOMPARE(cbo->itemText(b.count - 1), QString(b.last));
        QCOMPARE(cbo->currentText(), QString(b.initial));
    }

    // For simulated data the number of lines is blanked and disabled together with its label,
    // while the variable Mu option opens up.
    press(run->inRead<QRadioButton>("optAnalSimData"));
    QCOMPARE(cboNL->currentText(), QString());
    QVERIFY(!cboNL->isEnabled());
    QVERIFY(!lblNL->isEnabled());
    QVERIFY(variableMu->isEnabled());
    QVERIFY(misclassify->isChecked());  // the form is left as it was
    QCOMPARE(lblNinP->text(), QString("Maximum number of dureris on any daily boat-trip:"));
    press(variableMu);

    press(run->inRead<QRadioButton>("optAnalRealData"));
    QVERIFY(cboNL->isEnabled());
    QCOMPARE(cboNL->currentText(), QString());  // the user chooses the lines again
    QVERIFY(misclassify->isChecked());
    QVERIFY(!variableMu->isEnabled());

    press(run->inRead<QRadioButton>("optAnalSimData"));
    press(variableMu);
    // Simulated data files are offered first.
    run->dialogs.push({answerMsg(qv::vbNo), answerOpen("/data/june.sim")});
    press(run->inRead<QPushButton>("cmdOpenData"));
    // The same button now asks with style 4, where real data gave 2: the filter offered first
    // follows the data kind.
    QCOMPARE(run->dialogs.shown().back().style, 4);
    // The title is set as soon as the file is chosen, before Continue, and loses folder and
    // extension: "/data/june.sim" becomes "june".
    QCOMPARE(run->ws.model.settings.DataFileTitle, std::string("june"));

    press(run->inRead<QPushButton>("cmdBack"));
    QVERIFY(!run->readWindow()->isVisible());
    QVERIFY(run->initWindow()->isVisible());
    QVERIFY(run->initWindow()->findChild<QRadioButton*>("optReadData")->isChecked());
    press(run->initWindow()->findChild<QPushButton*>("cmdContinue"));
    QVERIFY(run->readWindow()->isVisible());
    // Coming back must not run the defaults again, which would select real data and fill the
    // number of lines.
    QVERIFY(run->inRead<QRadioButton>("optAnalSimData")->isChecked());
    QVERIFY(variableMu->isChecked());
    QCOMPARE(run->inRead<QLabel>("txtFileName")->text(), QString("/data/june.sim"));
    QVERIFY(!cboNL->isEnabled());
}

// A file is chosen but Continue is never pressed, so nothing may reach the model: no parameters,
// and the menu as at the start.
void TestInitialize::cancelLeavesTheModelUninitialized() {
    run->openReadingWindow();
    run->selectFile(fixture("one_hour_trips.dat"));
    press(run->inRead<QPushButton>("cmdCancel"));
    QVERIFY(!run->readWindow()->isVisible());
    QVERIFY(!run->initWindow()->isVisible());
    // Cancel in the reading window only hides the initialization window; that window's own Cancel,
    // tried below, unloads it.
    QVERIFY(run->initWindow()->isLoaded());
    QVERIFY(!run->ws.shell.InitializeAlready);
    QCOMPARE(run->ws.par.NPar, std::int16_t{0});
    QCOMPARE(run->enabledButtons(), QStringList({"cmdInitialize", "cmdQuit"}));

    // The initialization window kept its state; its own Cancel goes back to the menu too.
    run->clickMenu("cmdInitialize");
    QVERIFY(run->initWindow()->isVisible());
    QVERIFY(!run->menu());
    press(run->initWindow()->findChild<QPushButton*>("cmdCancel"));
    QVERIFY(!run->initWindow()->isVisible());
    QVERIFY(!run->initWindow()->isLoaded());
    QVERIFY(run->menu() && run->menu()->isVisible());
    QVERIFY(!run->ws.shell.InitializeAlready);
}

// Continue needs a chosen file, and the name on the label does not count as one.
void TestInitialize::continueWithoutAFileSaysSo() {
    run->openReadingWindow();
    run->dialogs.push(answerMsg(qv::vbOK, "You must choose a file containing your input data",
                                "Missing input file name"));
    press(run->inRead<QPushButton>("cmdContinue"));
    QCOMPARE(run->dialogs.shown().back().style, 0);
    QVERIFY(run->readWindow()->isVisible());
    QVERIFY(!run->menu());

    // A cancelled dialog forgets the file chosen before, though its name stays shown.
    const QString path = fixture("one_hour_trips.dat");
    run->selectFile(path);
    // The cancelled file dialog still comes after the preview question, so that question needs its
    // answer too.
    run->dialogs.push({answerMsg(qv::vbNo), qv::test::cancelFile(qv::test::DialogKind::OpenFile)});
    press(run->inRead<QPushButton>("cmdOpenData"));
    QVERIFY(run->readWindow()->isVisible());
    QCOMPARE(run->inRead<QLabel>("txtFileName")->text(), path);
    run->dialogs.push(answerMsg(qv::vbOK, "", "Missing input file name"));
    press(run->inRead<QPushButton>("cmdContinue"));
    QVERIFY(run->readWindow()->isVisible());
    QVERIFY(!run->ws.shell.InitializeAlready);
}

// Each refusal must leave the user in the reading window, able to correct the choice, with the
// model untouched.
void TestInitialize::rejectedFileKeepsTheUserInTheReadingWindow() {
    run->openReadingWindow();
    // A simulated data file read as real data.
    run->selectFile(fixture("simulated_with_trailer.sim"));
    run->dialogs.push(answerMsg(qv::vbOK, "", "Wrong data format: model quits"));
    press(run->inRead<QPushButton>("cmdContinue"));
    QVERIFY(run->readWindow()->isVisible());
    QVERIFY(!run->menu());
    QVERIFY(!run->ws.shell.InitializeAlready);
    // On success this panel shows the data file name, so it has to stay blank after a refusal.
    QCOMPARE(QString::fromStdString(run->main->panel(0, 1)), QString());

    // The right file with a party size none of its trips has.
    run->selectFile(fixture("one_hour_trips.dat"));
    // The file holds trips of one dureri, so asking for parties of 3 leaves none to use.
    choose(run->readWindow(), "cboNinP", "3");
    run->dialogs.push(answerMsg(qv::vbOK, "No boat-trip in this file matches the chosen settings"));
    press(run->inRead<QPushButton>("cmdContinue"));
    QVERIFY(run->readWindow()->isVisible());
    QVERIFY(!run->ws.shell.InitializeAlready);

    // Settings that match: the model is initialized at last.
    choose(run->readWindow(), "cboNinP", "1");
    choose(run->readWindow(), "cboNL", "1");
    choose(run->readWindow(), "cboDBL", "2");
    // The file is not selected again: a refusal over the settings keeps it, so correcting the
    // boxes is enough.
    press(run->inRead<QPushButton>("cmdContinue"));
    QVERIFY(!run->readWindow()->isVisible());
    QVERIFY(run->ws.shell.InitializeAlready);
    QCOMPARE(run->enabledButtons(), QStringList({"cmdInitialize", "cmdLoadAlg", "cmdQuit"}));
}

// Triggers the menu action in each state on the way: initialization window open, reading window
// open, and back again.
void TestInitialize::nothingBringsTheMenuBackWhileInitializing() {
    QAction* mainMenu = run->main->findChild<QAction*>("mnuMenu");
    run->clickMenu("cmdInitialize");
    QVERIFY(!run->menu());
    mainMenu->trigger();
    QVERIFY(!run->menu());
    press(run->initWindow()->findChild<QPushButton*>("cmdContinue"));
    mainMenu->trigger();
    QVERIFY(!run->menu());
    press(run->inRead<QPushButton>("cmdBack"));
    mainMenu->trigger();
    QVERIFY(!run->menu());
    // Closing the window by its frame hands back to the menu like Cancel.
    run->initWindow()->close();
    QVERIFY(run->menu() && run->menu()->isVisible());
    // The counterpart to the checks above: with initialization over, the same action does bring an
    // unloaded menu back, so the earlier triggers did not fail merely because the action never
    // works.
    run->main->unloadMenu();
    mainMenu->trigger();
    QVERIFY(run->menu());
}

// Supplies main() with a QApplication. The test class is defined in this source file, so its moc
// output has to be included after it.
QTEST_MAIN(TestInitialize)
#include "tst_initialize.moc"
