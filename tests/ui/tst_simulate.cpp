// Simulating fleets through the windows, as a user does it: the simulation window, the editor
// of the true values, the simulated data file window and the end of the step; and the preview
// of a data file from the reading window.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "model/ui/frmEditSimData.h"
#include "model/ui/frmInitialize.h"
#include "model/ui/frmReadData.h"
#include "model/ui/frmSaveSim.h"
#include "model/ui/frmSimulateData.h"
#include "model/ui/frmViewInput.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "support/scripted_platform.h"

using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::answerSave;

namespace {

const char* const kButtons[] = {
    "cmdInitialize", "cmdLoadAlg",     "cmdEditAlg",   "cmdSaveAlg", "cmdOneFunction",
    "cmdBayesian",   "cmdSimplex",     "cmdMarquardt", "cmdRank",    "cmdUserSummary",
    "cmdCovariance", "cmdParEstimate", "cmdQuit",
};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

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
    QStringList enabledButtons() const;
    void click(QAbstractButton* b);
    qv::frmInitialize* initWindow() const;
    qv::frmSimulateData* simWindow() const;
    qv::frmEditSimData* editWindow() const;
    qv::frmSaveSim* saveWindow() const;
    template <class T>
    T* in(QWidget* window, const char* name) const {
        T* w = window ? window->findChild<T*>(name) : nullptr;
        if (!w) qFatal("no %s", name);
        return w;
    }
    // From the main menu to the simulation window.
    void openSimulationWindow();
    // Through the editor: ASI boats quitting fast enough for every trip to end in 8 hours.
    void editQuickQuitting();
    void simulate();
    std::string path(const char* name) const { return (dir_ / name).string(); }

    std::unique_ptr<qv::Workspace> ws_;
    std::unique_ptr<qv::test::ScriptedPlatform> sp_;
    std::unique_ptr<qv::frmMain> main_;
    std::filesystem::path dir_;
};

void TestSimulate::init() {
    ws_ = std::make_unique<qv::Workspace>();
    sp_ = std::make_unique<qv::test::ScriptedPlatform>();
    sp_->dialogs.fail = [](const std::string& what) { QFAIL(what.c_str()); };
    main_ = std::make_unique<qv::frmMain>(*ws_, sp_->dialogs, sp_->events, sp_->clock, sp_->random,
                                          sp_->beeper);
    main_->startUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("qv_tst_simulate_" + std::string(QTest::currentTestFunction()));
    std::filesystem::create_directories(dir_);
}

void TestSimulate::cleanup() {
    QCOMPARE(sp_->dialogs.pending(), std::size_t{0});
    main_.reset();
    sp_.reset();
    ws_.reset();
    std::filesystem::remove_all(dir_);
}

QStringList TestSimulate::enabledButtons() const {
    QStringList on;
    if (!main_->menu()) return {"no menu"};
    for (const char* name : kButtons) {
        auto* b = main_->menu()->findChild<QPushButton*>(name);
        if (b && b->isEnabled()) on << name;
    }
    return on;
}

void TestSimulate::click(QAbstractButton* b) {
    QVERIFY(b);
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());
    // An option button responds on its indicator and caption, at its left.
    const bool option = qobject_cast<QRadioButton*>(b) != nullptr;
    QTest::mouseClick(b, Qt::LeftButton, {}, option ? QPoint(8, b->height() / 2) : QPoint());
}

qv::frmInitialize* TestSimulate::initWindow() const {
    return main_->findChild<qv::frmInitialize*>("frmInitialize");
}
qv::frmSimulateData* TestSimulate::simWindow() const {
    return main_->findChild<qv::frmSimulateData*>("frmSimulateData");
}
qv::frmEditSimData* TestSimulate::editWindow() const {
    return main_->findChild<qv::frmEditSimData*>("frmEditSimData");
}
qv::frmSaveSim* TestSimulate::saveWindow() const {
    return main_->findChild<qv::frmSaveSim*>("frmSaveSim");
}

void TestSimulate::openSimulationWindow() {
    click(main_->menu()->findChild<QPushButton*>("cmdInitialize"));
    QVERIFY(initWindow() && initWindow()->isVisible());
    click(in<QRadioButton>(initWindow(), "optSimData"));
    click(in<QPushButton>(initWindow(), "cmdContinue"));
    QVERIFY(!initWindow()->isVisible());
    QVERIFY(simWindow() && simWindow()->isVisible());
    QCOMPARE(ws_->model.settings.InitChoice, std::string("S"));
}

void TestSimulate::editQuickQuitting() {
    click(in<QPushButton>(simWindow(), "cmdChange"));
    QVERIFY(editWindow() && editWindow()->isVisible());
    in<QLineEdit>(editWindow(), "txtTruePsi")->setText("0.2");
    click(in<QPushButton>(editWindow(), "cmdFinish"));
    QVERIFY(!editWindow()->isVisible());
    QVERIFY(simWindow()->isVisible());
}

void TestSimulate::simulate() {
    click(in<QPushButton>(simWindow(), "cmdSimData"));
    QVERIFY(saveWindow() && saveWindow()->subWindow()->isVisible());
    QVERIFY(in<QPushButton>(simWindow(), "cmdFinished")->isEnabled());
}

void TestSimulate::userEditsSimulatesSavesAndIsDone() {
    QCOMPARE(enabledButtons(), QStringList({"cmdInitialize", "cmdQuit"}));
    openSimulationWindow();
    auto* review = in<QPlainTextEdit>(simWindow(), "rtbSimParReview");
    QVERIFY(
        review->toPlainText().contains(" The number of boats angling at hour = 0 is:      400"));
    QVERIFY(in<QRadioButton>(simWindow(), "optMisclassify")->isChecked());
    QVERIFY(!in<QPushButton>(simWindow(), "cmdFinished")->isEnabled());

    // The editor refuses a variance equal to its mean, and then takes the values.
    click(in<QPushButton>(simWindow(), "cmdChange"));
    QVERIFY(!simWindow()->isVisible());
    QVERIFY(editWindow()->isVisible());
    QVERIFY(!in<QGroupBox>(editWindow(), "fraVarMus")->isEnabled());
    QVERIFY(in<QGroupBox>(editWindow(), "fraMisC")->isEnabled());
    QCOMPARE(in<QComboBox>(editWindow(), "cboNBoats")->currentText(), QString("400"));
    QCOMPARE(in<QComboBox>(editWindow(), "cboNHours")->currentText(), QString("8"));
    in<QLineEdit>(editWindow(), "txtTrueSigma1")->setText("1");
    sp_->dialogs.push(answerMsg(qv::vbOK,
                                "Variance in hourly catch rate must exceed a mean above 0",
                                "Error in Simulation Input"));
    click(in<QPushButton>(editWindow(), "cmdFinish"));
    QVERIFY(editWindow()->isVisible());
    QVERIFY(!simWindow()->isVisible());
    in<QLineEdit>(editWindow(), "txtTrueSigma1")->setText("1.2");
    in<QComboBox>(editWindow(), "cboNBoats")->setCurrentText("60");
    in<QLineEdit>(editWindow(), "txtTruePsi")->setText("0.2");
    click(in<QPushButton>(editWindow(), "cmdFinish"));
    QVERIFY(!editWindow()->isVisible());
    QVERIFY(simWindow()->isVisible());
    QVERIFY(review->toPlainText().contains(
        " Weibull Psi and Phi (ASI):                       0.2, 2.5"));

    // A simulation shows its file; the save names the data file.
    simulate();
    QVERIFY(sp_->events.yields > 0);
    QCOMPARE(main_->panel(5, 1), std::string());
    const QStringList text = saveWindow()->box()->toPlainText().split('\n');
    QCOMPARE(text.first(), QString(" Boat_#,Hours,Catch"));
    QCOMPARE(text[1].left(8), QString("      1,"));
    QCOMPARE(text[61], QString());
    QCOMPARE(text[62], QString("Here are the simulation input data for this run:"));
    QCOMPARE(saveWindow()->subWindow()->windowTitle(), QString("Tidemoor simulation save"));
    QVERIFY(ws_->model.settings.DataFileName.empty());

    const std::string file = path("fleet.sim");
    sp_->dialogs.push(answerSave(file));
    click(saveWindow()->saveButton());
    QCOMPARE(ws_->model.settings.DataFileName, file);
    QCOMPARE(main_->panel(0, 1), "Dureri data file name: " + file);
    const std::string saved = fileText(file);
    QVERIFY(saved.rfind(" Boat_#,Hours,Catch\r\n      1,", 0) == 0);
    QCOMPARE(saved.find('\n'), saved.find("\r\n") + 1);

    // Saved: done without a question; the model is initialized with the simulated trips.
    click(in<QPushButton>(simWindow(), "cmdFinished"));
    QVERIFY(!simWindow()->isVisible());
    QVERIFY(!simWindow()->isLoaded());
    QVERIFY(!initWindow()->isLoaded());
    QVERIFY(main_->menu() && main_->menu()->isVisible());
    QCOMPARE(enabledButtons(), QStringList({"cmdInitialize", "cmdLoadAlg", "cmdQuit"}));
    QVERIFY(ws_->shell.InitializeAlready);
    QCOMPARE(ws_->model.settings.InitChoice, std::string("R"));
    QCOMPARE(ws_->model.data.SimNBoats, std::int16_t{60});
    QCOMPARE(ws_->par.NPar, std::int16_t{15});
    QCOMPARE(ws_->par.LinkCode[1], std::string("~"));
    QCOMPARE(main_->panel(0, 1), "Dureri data file name: " + file);
}

void TestSimulate::unsavedDataAreOfferedOnceMoreAndAFailedSaveNamesNothing() {
    openSimulationWindow();
    editQuickQuitting();
    simulate();
    // Closing the save window returns to the simulation window, which stays as it is.
    saveWindow()->subWindow()->close();
    QVERIFY(!saveWindow()->subWindow()->isVisible());
    QVERIFY(simWindow()->isVisible());

    // The form the data are estimated with is the one selected when the step ends.
    click(in<QRadioButton>(simWindow(), "OptVariableMu"));

    sp_->dialogs.push(answerMsg(qv::vbYes, "Do you want to save these simulated data?",
                                "Last chance to save simulated data"));
    click(in<QPushButton>(simWindow(), "cmdFinished"));
    QVERIFY(!simWindow()->isVisible());
    QVERIFY(saveWindow()->subWindow()->isVisible());
    QVERIFY(saveWindow()->box()->toPlainText().startsWith(" Boat_#,Hours,Catch"));

    const std::string nowhere = path("no_such_folder/fleet.sim");
    sp_->dialogs.push({answerSave(nowhere), answerMsg(qv::vbOK, "could not be saved")});
    click(saveWindow()->saveButton());
    QVERIFY(ws_->model.settings.DataFileName.empty());
    QCOMPARE(main_->panel(0, 1), std::string());

    saveWindow()->subWindow()->close();
    QVERIFY(simWindow()->isVisible());
    sp_->dialogs.push(answerMsg(qv::vbNo, "Do you want to save these simulated data?"));
    click(in<QPushButton>(simWindow(), "cmdFinished"));
    QVERIFY(ws_->shell.InitializeAlready);
    QCOMPARE(main_->panel(0, 1), std::string("Dureri data file name:  <<unnamed and unsaved>>"));
    QCOMPARE(ws_->model.settings.ModelForm, std::string("V"));
    QCOMPARE(ws_->par.ParDesc[1], std::string("Mu (hourly catch rate) for a party of 1 [0]"));
}

void TestSimulate::closingTheSaveWindowAfterTheStepOnlyClosesIt() {
    openSimulationWindow();
    editQuickQuitting();
    simulate();
    sp_->dialogs.push(answerMsg(qv::vbNo, "Do you want to save these simulated data?"));
    click(in<QPushButton>(simWindow(), "cmdFinished"));
    QVERIFY(saveWindow()->subWindow()->isVisible());
    QVERIFY(main_->menu() && main_->menu()->isVisible());

    saveWindow()->subWindow()->close();
    QVERIFY(!saveWindow()->subWindow()->isVisible());
    QVERIFY(!simWindow()->isVisible());
    QVERIFY(main_->menu() && main_->menu()->isVisible());
    QCOMPARE(enabledButtons(), QStringList({"cmdInitialize", "cmdLoadAlg", "cmdQuit"}));
}

void TestSimulate::cancelAfterASimulationLeavesTheModelUninitialized() {
    openSimulationWindow();
    editQuickQuitting();
    simulate();
    click(in<QPushButton>(simWindow(), "cmdCancel"));
    QVERIFY(!simWindow()->isVisible());
    QVERIFY(main_->menu() && main_->menu()->isVisible());
    QCOMPARE(enabledButtons(), QStringList({"cmdInitialize", "cmdQuit"}));
    QVERIFY(!ws_->shell.InitializeAlready);
    QCOMPARE(ws_->model.settings.InitChoice, std::string("R"));
    QCOMPARE(ws_->par.NPar, std::int16_t{0});

    // Entering the step again starts afresh with the defaults.
    openSimulationWindow();
    QVERIFY(!in<QPushButton>(simWindow(), "cmdFinished")->isEnabled());
    QVERIFY(in<QPlainTextEdit>(simWindow(), "rtbSimParReview")
                ->toPlainText()
                .contains(" Weibull Psi and Phi (ASI):                       0.025, 2.5"));
    simWindow()->close();
    QVERIFY(main_->menu() && main_->menu()->isVisible());
}

void TestSimulate::whileTheFileTextIsBuiltNothingRespondsAndACloseWaits() {
    openSimulationWindow();
    editQuickQuitting();
    bool looked = false;
    sp_->events.onYield = [this, &looked] {
        if (looked) return;
        looked = true;
        for (const char* name :
             {"cmdBack", "cmdChange", "cmdSimData", "cmdFinished", "cmdCancel"}) {
            QVERIFY2(!in<QPushButton>(simWindow(), name)->isEnabled(), name);
        }
        QVERIFY(!saveWindow()->saveButton()->isEnabled());
        QCOMPARE(main_->panel(5, 1), std::string("Writing record for boat-trip # 1"));
        // Both windows are asked to close; they wait for the text.
        saveWindow()->subWindow()->close();
        simWindow()->close();
        QVERIFY(saveWindow()->subWindow()->isVisible());
        QVERIFY(simWindow()->isVisible());
    };
    click(in<QPushButton>(simWindow(), "cmdSimData"));
    QVERIFY(looked);
    sp_->events.onYield = nullptr;
    // The text was built to its end; then both closes were carried out.
    QVERIFY(!saveWindow()->subWindow()->isVisible());
    QVERIFY(!simWindow()->isVisible());
    QVERIFY(!simWindow()->isLoaded());
    QVERIFY(main_->menu() && main_->menu()->isVisible());
    QVERIFY(!ws_->shell.InitializeAlready);
}

void TestSimulate::closingTheEditorKeepsTheValuesItOpenedWith() {
    openSimulationWindow();
    click(in<QPushButton>(simWindow(), "cmdChange"));
    in<QComboBox>(editWindow(), "cboNBoats")->setCurrentText("20000");
    sp_->dialogs.push(answerMsg(qv::vbOK, "The number of boat-trips exceeds 10000"));
    click(in<QPushButton>(editWindow(), "cmdFinish"));
    QCOMPARE(ws_->model.sim.TrueValues.SimNBoats, std::int16_t{10000});
    editWindow()->close();
    QVERIFY(!editWindow()->isVisible());
    QVERIFY(simWindow()->isVisible());
    QCOMPARE(ws_->model.sim.TrueValues.SimNBoats, std::int16_t{400});
    QCOMPARE(ws_->model.sim.SimValuesSet, 0);
}

void TestSimulate::previewFromTheReadingWindowAndItsReSave() {
    click(main_->menu()->findChild<QPushButton*>("cmdInitialize"));
    click(in<QPushButton>(initWindow(), "cmdContinue"));
    auto* reading = main_->findChild<qv::frmReadData*>("frmReadData");
    QVERIFY(reading && reading->isVisible());

    const std::string data = path("trips.dat");
    {
        std::ofstream out(data, std::ios::binary);
        out << "header\r\n    1,    1,    1,    0\r\n";
    }
    sp_->dialogs.push(
        {answerMsg(qv::vbYes, "Will you want to preview the input data?"), answerOpen(data)});
    click(in<QPushButton>(reading, "cmdOpenData"));
    auto* preview = main_->findChild<qv::frmViewInput*>("frmViewInput");
    QVERIFY(preview && preview->subWindow()->isVisible());
    QVERIFY(!reading->isVisible());
    QCOMPARE(preview->subWindow()->windowTitle(), QString("Tidemoor input data re-save"));
    QCOMPARE(preview->box()->toPlainText(), QString("header\n    1,    1,    1,    0\n"));

    preview->box()->appendPlainText("    1,    1,    2,    1");
    const std::string revised = data + " (Revised)";
    sp_->dialogs.push(answerSave(revised));
    click(preview->saveButton());
    QCOMPARE(sp_->dialogs.shown().back().defaultAnswer, revised);
    QCOMPARE(fileText(revised),
             std::string("header\r\n    1,    1,    1,    0\r\n\r\n    1,    1,    2,    1"));
    QCOMPARE(ws_->model.settings.DataFileName, data);

    preview->subWindow()->close();
    QVERIFY(reading->isVisible());

    // A file that cannot be read is reported, and the reading window comes back.
    sp_->dialogs.push({answerMsg(qv::vbYes, "Will you want to preview the input data?"),
                       answerOpen(path("missing.dat")),
                       answerMsg(qv::vbOK, "cannot be previewed")});
    click(in<QPushButton>(reading, "cmdOpenData"));
    QVERIFY(reading->isVisible());
    QVERIFY(!preview->subWindow()->isVisible());
}

QTEST_MAIN(TestSimulate)
#include "tst_simulate.moc"
