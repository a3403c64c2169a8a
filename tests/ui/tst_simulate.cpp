// Simulating fleets through the windows, as a user does it: the simulation window, the editor
// of the true values, the simulated data file window and the end of the step; and the preview
// of a data file from the reading window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <fstream>
#include <memory>

#include "model/ui/frmEditSimData.h"
#include "model/ui/frmInitialize.h"
#include "model/ui/frmReadData.h"
#include "model/ui/frmSaveSim.h"
#include "model/ui/frmSimulateData.h"
#include "model/ui/frmViewInput.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "window_checks.h"
#include "window_harness.h"

using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::answerSave;
using qv::test::child;
using qv::test::fileText;
using qv::test::press;

namespace {

// The lookups search by object name afresh on each call, so nothing here keeps a pointer to a
// window. A failed QVERIFY or QCOMPARE in one of the helpers below returns from that helper alone;
// the test that called it carries on with its next statement.
struct Run : qv::test::WindowRun<qv::test::FakeEventLoop> {
    Run() { main->startUp(); }

    qv::frmInitialize* initWindow() const { return find<qv::frmInitialize>("frmInitialize"); }
    qv::frmSimulateData* simWindow() const { return find<qv::frmSimulateData>("frmSimulateData"); }
    qv::frmEditSimData* editWindow() const { return find<qv::frmEditSimData>("frmEditSimData"); }
    qv::frmSaveSim* saveWindow() const { return find<qv::frmSaveSim>("frmSaveSim"); }

    // From the main menu to the simulation window.
    void openSimulationWindow() const {
        // The source of the data has to be chosen before Continue is pressed, because that press
        // decides which window follows: with optSimData it is the simulation window, with the
        // selection left alone it is the reading window.
        press(menu()->findChild<QPushButton*>("cmdInitialize"));
        QVERIFY(initWindow() && initWindow()->isVisible());
        press(child<QRadioButton>(initWindow(), "optSimData"));
        press(child<QPushButton>(initWindow(), "cmdContinue"));
        QVERIFY(!initWindow()->isVisible());
        QVERIFY(simWindow() && simWindow()->isVisible());
        // "S" holds while the simulation step is open. Both ways out of the step, finishing and
        // cancelling, put the setting back to "R", as the tests below check.
        QCOMPARE(ws.model.settings.InitChoice, std::string("S"));
    }

    // Through the editor: ASI boats quitting fast enough for every trip to end in 8 hours.
    void editQuickQuitting() const {
        // Needs the simulation window on screen. The change button hides it in favour of the
        // editor, and an accepted finish swaps them back; psi goes from its default of 0.025 to
        // 0.2 and the other values stay as they were.
        press(child<QPushButton>(simWindow(), "cmdChange"));
        QVERIFY(editWindow() && editWindow()->isVisible());
        child<QLineEdit>(editWindow(), "txtTruePsi")->setText("0.2");
        press(child<QPushButton>(editWindow(), "cmdFinish"));
        QVERIFY(!editWindow()->isVisible());
        QVERIFY(simWindow()->isVisible());
    }

    void simulate() const {
        // The press returns when the whole file text has been built, so the results can be checked
        // at once without waiting. The finish button is disabled until a simulation has run.
        press(child<QPushButton>(simWindow(), "cmdSimData"));
        QVERIFY(saveWindow() && saveWindow()->subWindow()->isVisible());
        QVERIFY(child<QPushButton>(simWindow(), "cmdFinished")->isEnabled());
    }
};

}  // namespace

// Each test function gets its own application run and its own folder from init(), so no test
// depends on what another has left in the model, the windows or the files.
class TestSimulate : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void userEditsSimulatesSavesAndIsDone();
    void unsavedDataAreOfferedOnceMoreAndAFailedSaveNamesNothing();
    void closingTheSaveWindowAfterTheStepOnlyClosesIt();
    void cancelAfterASimulationLeavesTheModelUninitialized();
    void whileTheFileTextIsBuiltNothingRespondsAndACloseWaits();
    void closingTheEditorKeepsTheValuesItOpenedWith();
    void previewFromTheReadingWindowAndItsReSave();

private:
    // Usable from init() to cleanup(), while folder_ exists. It builds a name and creates nothing,
    // so a test can also ask for a file that is missing.
    std::string path(const char* name) const { return folder_->path(name); }

    std::unique_ptr<Run> run;
    std::unique_ptr<qv::test::ScratchFolder> folder_;
};

void TestSimulate::init() {
    run = std::make_unique<Run>();
    // The name of the running test function goes into the folder's name, which keeps the tests'
    // files apart.
    folder_ = std::make_unique<qv::test::ScratchFolder>("qv_tst_simulate_" +
                                                        std::string(QTest::currentTestFunction()));
}

void TestSimulate::cleanup() {
    // The check needs the run and so comes before the reset. The windows are then destroyed before
    // the folder that holds their files.
    run->expectEveryDialogAnswered();
    run.reset();
    folder_.reset();
}

void TestSimulate::userEditsSimulatesSavesAndIsDone() {
    // Before initialization the menu offers just these two buttons. The same call after the step,
    // further down, has cmdLoadAlg as well.
    QCOMPARE(run->enabledButtons(), QStringList({"cmdInitialize", "cmdQuit"}));
    run->openSimulationWindow();
    qv::test::checkWindowsOnScreen("simulation");
    auto* review = child<QPlainTextEdit>(run->simWindow(), "rtbSimParReview");
    QVERIFY(
        review->toPlainText().contains(" The number of boats angling at hour = 0 is:      400"));
    QVERIFY(child<QRadioButton>(run->simWindow(), "optMisclassify")->isChecked());
    QVERIFY(!child<QPushButton>(run->simWindow(), "cmdFinished")->isEnabled());

    // The editor refuses a variance equal to its mean, and then takes the values.
    press(child<QPushButton>(run->simWindow(), "cmdChange"));
    QVERIFY(!run->simWindow()->isVisible());
    QVERIFY(run->editWindow()->isVisible());
    qv::test::checkWindowsOnScreen("simulation editor");
    // The editor follows the form selected in the simulation window: with optMisclassify checked,
    // the misclassification group can be edited and the variable-mu group cannot.
    QVERIFY(!child<QGroupBox>(run->editWindow(), "fraVarMus")->isEnabled());
    QVERIFY(child<QGroupBox>(run->editWindow(), "fraMisC")->isEnabled());
    QCOMPARE(child<QComboBox>(run->editWindow(), "cboNBoats")->currentText(), QString("400"));
    QCOMPARE(child<QComboBox>(run->editWindow(), "cboNHours")->currentText(), QString("8"));
    child<QLineEdit>(run->editWindow(), "txtTrueSigma1")->setText("1");
    // Answers are queued ahead of the press, since the dialog is put up and answered while the
    // press is still being handled.
    run->dialogs.push(answerMsg(qv::vbOK,
                                "Variance in hourly catch rate must exceed a mean above 0",
                                "Error in Simulation Input"));
    press(child<QPushButton>(run->editWindow(), "cmdFinish"));
    // A refusal leaves the editor open with the simulation window still hidden, so the user can
    // correct the value. The next attempt changes 1 to 1.2 and is accepted.
    QVERIFY(run->editWindow()->isVisible());
    QVERIFY(!run->simWindow()->isVisible());
    child<QLineEdit>(run->editWindow(), "txtTrueSigma1")->setText("1.2");
    // The 60 boats fix the numbers checked later: the position of the blank line in the file text
    // and SimNBoats in the model.
    child<QComboBox>(run->editWindow(), "cboNBoats")->setCurrentText("60");
    child<QLineEdit>(run->editWindow(), "txtTruePsi")->setText("0.2");
    press(child<QPushButton>(run->editWindow(), "cmdFinish"));
    QVERIFY(!run->editWindow()->isVisible());
    QVERIFY(run->simWindow()->isVisible());
    // This is the same text box that was fetched before the editor opened; its contents are
    // rewritten when the editor finishes.
    QVERIFY(review->toPlainText().contains(
        " Weibull Psi and Phi (ASI):                       0.2, 2.5"));

    // A simulation shows its file; the save names the data file.
    run->simulate();
    qv::test::checkWindowsOnScreen("simulated");
    // The build hands control to the event loop as it goes. Its progress message in panel 5 must
    // be gone by the end.
    QVERIFY(run->events.yields > 0);
    QCOMPARE(run->main->panel(5, 1), std::string());
    const QStringList text = run->saveWindow()->box()->toPlainText().split('\n');
    QCOMPARE(text.first(), QString(" Boat_#,Hours,Catch"));
    QCOMPARE(text[1].left(8), QString("      1,"));
    QCOMPARE(text[61], QString());
    QCOMPARE(text[62], QString("Here are the simulation input data for this run:"));
    QCOMPARE(run->saveWindow()->subWindow()->windowTitle(), QString("Tidemoor simulation save"));
    // Simulating does not name the data file. The name is set by a save that succeeds.
    QVERIFY(run->ws.model.settings.DataFileName.empty());

    const std::string file = path("fleet.sim");
    run->dialogs.push(answerSave(file));
    press(run->saveWindow()->saveButton());
    QCOMPARE(run->ws.model.settings.DataFileName, file);
    QCOMPARE(run->main->panel(0, 1), "Dureri data file name: " + file);
    const std::string saved = fileText(file);
    QVERIFY(saved.rfind(" Boat_#,Hours,Catch\r\n      1,", 0) == 0);
    // Shows that the first line break is a pair. The heading has 19 characters, so "\r\n" is found
    // at 19 and the first '\n' must be at 20; a bare '\n' there would make the two sides differ.
    QCOMPARE(saved.find('\n'), saved.find("\r\n") + 1);

    // Saved: done without a question; the model is initialized with the simulated trips.
    press(child<QPushButton>(run->simWindow(), "cmdFinished"));
    QVERIFY(!run->simWindow()->isVisible());
    // Being hidden and being unloaded are checked separately: during the step the initialization
    // window was merely hidden, while finishing unloads it along with the simulation window.
    QVERIFY(!run->simWindow()->isLoaded());
    QVERIFY(!run->initWindow()->isLoaded());
    QVERIFY(run->main->menu() && run->main->menu()->isVisible());
    QCOMPARE(run->enabledButtons(), QStringList({"cmdInitialize", "cmdLoadAlg", "cmdQuit"}));
    QVERIFY(run->ws.shell.InitializeAlready);
    QCOMPARE(run->ws.model.settings.InitChoice, std::string("R"));
    // The simulated trips are now the model's data and its parameters are set up. After a
    // cancelled step NPar stays 0 instead.
    QCOMPARE(run->ws.model.data.SimNBoats, std::int16_t{60});
    QCOMPARE(run->ws.par.NPar, std::int16_t{15});
    QCOMPARE(run->ws.par.LinkCode[1], std::string("~"));
    QCOMPARE(run->main->panel(0, 1), "Dureri data file name: " + file);
}

void TestSimulate::unsavedDataAreOfferedOnceMoreAndAFailedSaveNamesNothing() {
    run->openSimulationWindow();
    run->editQuickQuitting();
    run->simulate();
    // Closing the save window returns to the simulation window, which stays as it is.
    run->saveWindow()->subWindow()->close();
    QVERIFY(!run->saveWindow()->subWindow()->isVisible());
    QVERIFY(run->simWindow()->isVisible());

    // The form the data are estimated with is the one selected when the step ends.
    press(child<QRadioButton>(run->simWindow(), "OptVariableMu"));

    // Answering yes does not end the step. It hides the simulation window and shows the save
    // window again with the same text.
    run->dialogs.push(answerMsg(qv::vbYes, "Do you want to save these simulated data?",
                                "Last chance to save simulated data"));
    press(child<QPushButton>(run->simWindow(), "cmdFinished"));
    QVERIFY(!run->simWindow()->isVisible());
    QVERIFY(run->saveWindow()->subWindow()->isVisible());
    QVERIFY(run->saveWindow()->box()->toPlainText().startsWith(" Boat_#,Hours,Catch"));

    const std::string nowhere = path("no_such_folder/fleet.sim");
    // Two dialogs follow one press, in this order: the file name is asked for, then the failure is
    // reported because the folder does not exist.
    run->dialogs.push({answerSave(nowhere), answerMsg(qv::vbOK, "could not be saved")});
    press(run->saveWindow()->saveButton());
    // The name stays empty after the failure, so the data still count as unsaved and the next
    // press of the finish button asks the question again.
    QVERIFY(run->ws.model.settings.DataFileName.empty());
    QCOMPARE(run->main->panel(0, 1), std::string());

    run->saveWindow()->subWindow()->close();
    QVERIFY(run->simWindow()->isVisible());
    run->dialogs.push(answerMsg(qv::vbNo, "Do you want to save these simulated data?"));
    press(child<QPushButton>(run->simWindow(), "cmdFinished"));
    QVERIFY(run->ws.shell.InitializeAlready);
    // With no file name the panel shows this fixed text, so the user can see that the data in use
    // were not kept.
    QCOMPARE(run->main->panel(0, 1),
             std::string("Dureri data file name:  <<unnamed and unsaved>>"));
    QCOMPARE(run->ws.model.settings.ModelForm, std::string("V"));
    QCOMPARE(run->ws.par.ParDesc[1], std::string("Mu (hourly catch rate) for a party of 1 [0]"));
}

void TestSimulate::closingTheSaveWindowAfterTheStepOnlyClosesIt() {
    run->openSimulationWindow();
    run->editQuickQuitting();
    run->simulate();
    run->dialogs.push(answerMsg(qv::vbNo, "Do you want to save these simulated data?"));
    press(child<QPushButton>(run->simWindow(), "cmdFinished"));
    // Answering no ends the step and brings the menu back, but leaves the save window open, so the
    // text can still be read beside the menu.
    QVERIFY(run->saveWindow()->subWindow()->isVisible());
    QVERIFY(run->main->menu() && run->main->menu()->isVisible());

    run->saveWindow()->subWindow()->close();
    QVERIFY(!run->saveWindow()->subWindow()->isVisible());
    QVERIFY(!run->simWindow()->isVisible());
    QVERIFY(run->main->menu() && run->main->menu()->isVisible());
    QCOMPARE(run->enabledButtons(), QStringList({"cmdInitialize", "cmdLoadAlg", "cmdQuit"}));
}

void TestSimulate::cancelAfterASimulationLeavesTheModelUninitialized() {
    run->openSimulationWindow();
    run->editQuickQuitting();
    run->simulate();
    // No answer is queued here, because cancelling unsaved data asks no question.
    press(child<QPushButton>(run->simWindow(), "cmdCancel"));
    QVERIFY(!run->simWindow()->isVisible());
    QVERIFY(run->main->menu() && run->main->menu()->isVisible());
    QCOMPARE(run->enabledButtons(), QStringList({"cmdInitialize", "cmdQuit"}));
    QVERIFY(!run->ws.shell.InitializeAlready);
    QCOMPARE(run->ws.model.settings.InitChoice, std::string("R"));
    QCOMPARE(run->ws.par.NPar, std::int16_t{0});

    // Entering the step again starts afresh with the defaults.
    run->openSimulationWindow();
    // The psi of 0.2 and the finished simulation from the first visit must not carry over: the
    // finish button is disabled again and the review shows 0.025.
    QVERIFY(!child<QPushButton>(run->simWindow(), "cmdFinished")->isEnabled());
    QVERIFY(child<QPlainTextEdit>(run->simWindow(), "rtbSimParReview")
                ->toPlainText()
                .contains(" Weibull Psi and Phi (ASI):                       0.025, 2.5"));
    // The window's own close box leads back to the menu as the cancel button does.
    run->simWindow()->close();
    QVERIFY(run->main->menu() && run->main->menu()->isVisible());
}

void TestSimulate::whileTheFileTextIsBuiltNothingRespondsAndACloseWaits() {
    run->openSimulationWindow();
    run->editQuickQuitting();
    bool looked = false;
    // Runs inside the build, each time it yields to the event loop. The flag is set before the
    // checks, so later yields, and one caused by the closes below, return at once.
    run->events.onYield = [this, &looked] {
        if (looked) return;
        looked = true;
        for (const char* name :
             {"cmdBack", "cmdChange", "cmdSimData", "cmdFinished", "cmdCancel"}) {
            QVERIFY2(!child<QPushButton>(run->simWindow(), name)->isEnabled(), name);
        }
        QVERIFY(!run->saveWindow()->saveButton()->isEnabled());
        QCOMPARE(run->main->panel(5, 1), std::string("Writing record for boat-trip # 1"));
        // Both windows are asked to close; they wait for the text.
        run->saveWindow()->subWindow()->close();
        run->simWindow()->close();
        QVERIFY(run->saveWindow()->subWindow()->isVisible());
        QVERIFY(run->simWindow()->isVisible());
    };
    press(child<QPushButton>(run->simWindow(), "cmdSimData"));
    QVERIFY(looked);
    // The handler holds a reference to the local flag, so it is taken off before the test function
    // ends.
    run->events.onYield = nullptr;
    // The text was built to its end; then both closes were carried out.
    QVERIFY(!run->saveWindow()->subWindow()->isVisible());
    QVERIFY(!run->simWindow()->isVisible());
    QVERIFY(!run->simWindow()->isLoaded());
    QVERIFY(run->main->menu() && run->main->menu()->isVisible());
    // The postponed close of the simulation window counts as leaving the step without finishing,
    // so the model stays uninitialized even though the text was completed.
    QVERIFY(!run->ws.shell.InitializeAlready);
}

void TestSimulate::closingTheEditorKeepsTheValuesItOpenedWith() {
    run->openSimulationWindow();
    press(child<QPushButton>(run->simWindow(), "cmdChange"));
    child<QComboBox>(run->editWindow(), "cboNBoats")->setCurrentText("20000");
    run->dialogs.push(answerMsg(qv::vbOK, "The number of boat-trips exceeds 10000"));
    press(child<QPushButton>(run->editWindow(), "cmdFinish"));
    // The refused 20000 is cut to the limit and is already in the shared values, although the
    // editor has not finished. Closing must therefore undo more than the text in the boxes: it
    // brings back the 400 from when the editor opened.
    QCOMPARE(run->ws.model.sim.TrueValues.SimNBoats, std::int16_t{10000});
    run->editWindow()->close();
    QVERIFY(!run->editWindow()->isVisible());
    QVERIFY(run->simWindow()->isVisible());
    QCOMPARE(run->ws.model.sim.TrueValues.SimNBoats, std::int16_t{400});
    QCOMPARE(run->ws.model.sim.SimValuesSet, 0);
}

void TestSimulate::previewFromTheReadingWindowAndItsReSave() {
    press(run->main->menu()->findChild<QPushButton*>("cmdInitialize"));
    press(child<QPushButton>(run->initWindow(), "cmdContinue"));
    auto* reading = run->main->findChild<qv::frmReadData*>("frmReadData");
    QVERIFY(reading && reading->isVisible());

    const std::string data = path("trips.dat");
    {
        // Binary mode keeps the "\r\n" pairs as written on all platforms. The preview box then
        // shows them as single '\n' characters.
        std::ofstream out(data, std::ios::binary);
        out << "header\r\n    1,    1,    1,    0\r\n";
    }
    run->dialogs.push(
        {answerMsg(qv::vbYes, "Will you want to preview the input data?"), answerOpen(data)});
    press(child<QPushButton>(reading, "cmdOpenData"));
    auto* preview = run->main->findChild<qv::frmViewInput*>("frmViewInput");
    QVERIFY(preview && preview->subWindow()->isVisible());
    QVERIFY(!reading->isVisible());
    QCOMPARE(preview->subWindow()->windowTitle(), QString("Tidemoor input data re-save"));
    qv::test::checkWindowsOnScreen("preview");
    QCOMPARE(preview->box()->toPlainText(), QString("header\n    1,    1,    1,    0\n"));

    // The text ends in a line break, so its last paragraph is empty and the appended one comes
    // after it. That is why the saved file has a blank line before the new record and no line
    // break at its end.
    preview->box()->appendPlainText("    1,    1,    2,    1");
    const std::string revised = data + " (Revised)";
    run->dialogs.push(answerSave(revised));
    press(preview->saveButton());
    // The window itself proposes the original name with " (Revised)" added, so accepting the
    // proposal does not overwrite the input file.
    QCOMPARE(run->dialogs.shown().back().defaultAnswer, revised);
    QCOMPARE(fileText(revised),
             std::string("header\r\n    1,    1,    1,    0\r\n\r\n    1,    1,    2,    1"));
    // Saving a revised copy does not switch the model to it; the file opened first remains the
    // data file.
    QCOMPARE(run->ws.model.settings.DataFileName, data);

    preview->subWindow()->close();
    QVERIFY(reading->isVisible());

    // A file that cannot be read is reported, and the reading window comes back.
    run->dialogs.push({answerMsg(qv::vbYes, "Will you want to preview the input data?"),
                       answerOpen(path("missing.dat")),
                       answerMsg(qv::vbOK, "cannot be previewed")});
    // The preview window still exists from the first round, so it is checked for staying hidden,
    // not for being absent.
    press(child<QPushButton>(reading, "cmdOpenData"));
    QVERIFY(reading->isVisible());
    QVERIFY(!preview->subWindow()->isVisible());
}

QTEST_MAIN(TestSimulate)
#include "tst_simulate.moc"
