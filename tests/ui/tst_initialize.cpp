// Initializing the model from a trip data file through its windows, as a user does it, and
// the one function call that follows.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "model/ui/frmInitialize.h"
#include "model/ui/frmReadData.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "shell/ui/frmOneFunction.h"
#include "support/scripted_platform.h"

using qv::test::answerMsg;
using qv::test::answerOpen;

namespace {

const char* const kButtons[] = {
    "cmdInitialize", "cmdLoadAlg",     "cmdEditAlg",   "cmdSaveAlg", "cmdOneFunction",
    "cmdBayesian",   "cmdSimplex",     "cmdMarquardt", "cmdRank",    "cmdUserSummary",
    "cmdCovariance", "cmdParEstimate", "cmdQuit",
};

QString fixture(const char* name) {
    return QString(QV_FIXTURES) + "/model/" + name;
}

}  // namespace

class TestInitialize : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readingAFileInitializesTheModelAndOneCallReportsIt();
    void dataKindSwitchesTheLayoutAndGoBackKeepsTheChoice();
    void cancelLeavesTheModelUninitialized();
    void continueWithoutAFileSaysSo();
    void rejectedFileKeepsTheUserInTheReadingWindow();
    void nothingBringsTheMenuBackWhileInitializing();

private:
    qv::frmMenu* menu() const { return main_->menu(); }
    // The buttons of the main menu that respond, by name.
    QStringList enabledButtons() const;
    void click(QAbstractButton* b);
    void clickMenu(const char* name);
    qv::frmInitialize* initWindow() const;
    qv::frmReadData* readWindow() const;
    template <class T>
    T* inRead(const char* name) const {
        T* w = readWindow()->findChild<T*>(name);
        if (!w) qFatal("no %s in the reading window", name);
        return w;
    }
    // From the main menu to the reading window.
    void openReadingWindow();
    // Picks a data file through the scripted file dialog.
    void selectFile(const QString& path);
    void choose(const char* box, const char* text);

    std::unique_ptr<qv::Workspace> ws_;
    std::unique_ptr<qv::test::ScriptedPlatform> sp_;
    std::unique_ptr<qv::frmMain> main_;
};

void TestInitialize::init() {
    ws_ = std::make_unique<qv::Workspace>();
    sp_ = std::make_unique<qv::test::ScriptedPlatform>();
    sp_->dialogs.fail = [](const std::string& what) { QFAIL(what.c_str()); };
    main_ = std::make_unique<qv::frmMain>(*ws_, sp_->dialogs, sp_->events, sp_->clock, sp_->random,
                                          sp_->beeper);
    main_->startUp();
}

void TestInitialize::cleanup() {
    QCOMPARE(sp_->dialogs.pending(), std::size_t{0});
    main_.reset();
    sp_.reset();
    ws_.reset();
}

QStringList TestInitialize::enabledButtons() const {
    QStringList on;
    if (!menu()) return {"no menu"};
    for (const char* name : kButtons) {
        auto* b = menu()->findChild<QPushButton*>(name);
        if (b && b->isEnabled()) on << name;
    }
    return on;
}

void TestInitialize::click(QAbstractButton* b) {
    QVERIFY(b);
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

void TestInitialize::clickMenu(const char* name) {
    QVERIFY(menu());
    click(menu()->findChild<QPushButton*>(name));
}

qv::frmInitialize* TestInitialize::initWindow() const {
    return main_->findChild<qv::frmInitialize*>("frmInitialize");
}

qv::frmReadData* TestInitialize::readWindow() const {
    return main_->findChild<qv::frmReadData*>("frmReadData");
}

void TestInitialize::openReadingWindow() {
    clickMenu("cmdInitialize");
    QVERIFY(initWindow() && initWindow()->isVisible());
    click(initWindow()->findChild<QPushButton*>("cmdContinue"));
    QVERIFY(!initWindow()->isVisible());
    QVERIFY(readWindow() && readWindow()->isVisible());
}

void TestInitialize::selectFile(const QString& path) {
    sp_->dialogs.push({answerMsg(qv::vbNo, "Will you want to preview the input data?"),
                       answerOpen(path.toStdString())});
    click(inRead<QPushButton>("cmdOpenData"));
    QVERIFY(readWindow()->isVisible());
}

void TestInitialize::choose(const char* box, const char* text) {
    auto* cbo = inRead<QComboBox>(box);
    const int i = cbo->findText(text);
    QVERIFY2(i >= 0, text);
    cbo->setCurrentIndex(i);
}

void TestInitialize::readingAFileInitializesTheModelAndOneCallReportsIt() {
    QCOMPARE(enabledButtons(), QStringList({"cmdInitialize", "cmdQuit"}));
    openReadingWindow();
    QCOMPARE(main_->windowTitle(), QString("Sport tidemoor model"));
    const QString path = fixture("one_hour_trips.dat");
    // "No" to the preview question goes straight back to the reading window.
    sp_->dialogs.push({answerMsg(qv::vbNo, "", "View the data?"), answerOpen(path.toStdString())});
    click(inRead<QPushButton>("cmdOpenData"));
    QVERIFY(readWindow()->isVisible());
    QCOMPARE(inRead<QLabel>("txtFileName")->text(), path);
    QCOMPARE(sp_->dialogs.shown().back().style, 2);  // real data files
    choose("cboNinP", "1");
    choose("cboNL", "1");
    choose("cboDBL", "2");
    click(inRead<QPushButton>("cmdContinue"));

    QVERIFY(!readWindow()->isVisible());
    QVERIFY(!initWindow()->isVisible());
    QVERIFY(menu() && menu()->isVisible());
    QCOMPARE(enabledButtons(), QStringList({"cmdInitialize", "cmdLoadAlg", "cmdQuit"}));
    QCOMPARE(QString::fromStdString(main_->panel(0, 1)), "Dureri data file name: " + path);
    QCOMPARE(QString::fromStdString(main_->panel(1, 2)), QString("Bayesian priors file: "));
    const qv::ParamSet& par = ws_->par;
    QCOMPARE(par.NPar, std::int16_t{15});
    for (int i = 1; i <= 15; ++i) {
        QCOMPARE(par.LinkCode[i], std::string("~"));
        QCOMPARE(ws_->priors.PriorCode[i], std::string("U"));
        QCOMPARE(par.ParValue[i], 0.0);
        QCOMPARE(par.StepSize[i], 0.0);
    }
    QCOMPARE(par.ParDesc[1], std::string("Mu (hourly catch rate) [0]"));
    QCOMPARE(par.ParDesc[2], std::string(""));  // a single dureri: no misclassification
    QCOMPARE(par.ParDesc[11],
             std::string("Proportion of Dureri Success Dependent (ASD) boats [0 or 1]"));

    sp_->dialogs.push({answerMsg(qv::vbNo, "Load an existing algorithm data file?"),
                       answerMsg(qv::vbOK, "", "Default Algorithm Values")});
    clickMenu("cmdLoadAlg");
    QCOMPARE(enabledButtons().size(), 13);

    // The values an edit would give: an hourly mean of 1 and variance 2, psi 0.5 and phi 1,
    // with alpha and beta (unused while every boat is ASI) fused to psi.
    ws_->par.ParValue[1] = 1;
    ws_->par.ParValue[4] = 2;
    ws_->par.ParValue[7] = 0.5;
    ws_->par.ParValue[8] = 1;
    ws_->par.ParValue[9] = 3;
    ws_->par.ParValue[10] = 4;
    ws_->par.StepSize[10] = 0.5;
    ws_->par.LinkCode[7] = ws_->par.LinkCode[9] = ws_->par.LinkCode[10] = "A";
    sp_->clock.monotonicStep = 0.5;
    clickMenu("cmdOneFunction");

    QVERIFY(!menu());
    qv::frmOneFunction& one = qv::oneFunctionWindow(*main_);
    QVERIFY(one.subWindow()->isVisible());
    QCOMPARE(one.subWindow()->windowTitle(), QString("One function call"));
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
    QCOMPARE(one.report()->toPlainText().split('\n'), expected);
    QCOMPARE(ws_->par.ParValue[10], 0.5);
    QCOMPARE(ws_->par.StepSize[10], 0.0);
    QVERIFY(main_->findChild<QAction*>("mnuMenu")->isEnabled());

    one.subWindow()->close();
    QVERIFY(!one.subWindow()->isVisible());
    QVERIFY(one.report()->toPlainText().isEmpty());
    QVERIFY(menu() && menu()->isVisible());
    QCOMPARE(enabledButtons().size(), 13);
}

void TestInitialize::dataKindSwitchesTheLayoutAndGoBackKeepsTheChoice() {
    openReadingWindow();
    auto* cboNL = inRead<QComboBox>("cboNL");
    auto* lblNL = inRead<QLabel>("lblNL");
    auto* lblNinP = inRead<QLabel>("lblNinP");
    auto* variableMu = inRead<QRadioButton>("OptVariableMu");
    auto* misclassify = inRead<QRadioButton>("optMisclassify");
    QVERIFY(inRead<QRadioButton>("optAnalRealData")->isChecked());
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
    for (const Box& b : boxes) {
        auto* cbo = inRead<QComboBox>(b.name);
        QVERIFY(!cbo->isEditable());
        QCOMPARE(cbo->count(), b.count);
        QCOMPARE(cbo->itemText(0), QString(b.first));
        QCOMPARE(cbo->itemText(b.count - 1), QString(b.last));
        QCOMPARE(cbo->currentText(), QString(b.initial));
    }

    click(inRead<QRadioButton>("optAnalSimData"));
    QCOMPARE(cboNL->currentText(), QString());
    QVERIFY(!cboNL->isEnabled());
    QVERIFY(!lblNL->isEnabled());
    QVERIFY(variableMu->isEnabled());
    QVERIFY(misclassify->isChecked());  // the form is left as it was
    QCOMPARE(lblNinP->text(), QString("Maximum number of dureris on any daily boat-trip:"));
    click(variableMu);

    click(inRead<QRadioButton>("optAnalRealData"));
    QVERIFY(cboNL->isEnabled());
    QCOMPARE(cboNL->currentText(), QString());  // the user chooses the lines again
    QVERIFY(misclassify->isChecked());
    QVERIFY(!variableMu->isEnabled());

    click(inRead<QRadioButton>("optAnalSimData"));
    click(variableMu);
    // Simulated data files are offered first.
    sp_->dialogs.push({answerMsg(qv::vbNo), answerOpen("/data/june.sim")});
    click(inRead<QPushButton>("cmdOpenData"));
    QCOMPARE(sp_->dialogs.shown().back().style, 4);
    QCOMPARE(ws_->model.settings.DataFileTitle, std::string("june"));

    click(inRead<QPushButton>("cmdBack"));
    QVERIFY(!readWindow()->isVisible());
    QVERIFY(initWindow()->isVisible());
    QVERIFY(initWindow()->findChild<QRadioButton*>("optReadData")->isChecked());
    click(initWindow()->findChild<QPushButton*>("cmdContinue"));
    QVERIFY(readWindow()->isVisible());
    QVERIFY(inRead<QRadioButton>("optAnalSimData")->isChecked());
    QVERIFY(variableMu->isChecked());
    QCOMPARE(inRead<QLabel>("txtFileName")->text(), QString("/data/june.sim"));
    QVERIFY(!cboNL->isEnabled());
}

void TestInitialize::cancelLeavesTheModelUninitialized() {
    openReadingWindow();
    selectFile(fixture("one_hour_trips.dat"));
    click(inRead<QPushButton>("cmdCancel"));
    QVERIFY(!readWindow()->isVisible());
    QVERIFY(!initWindow()->isVisible());
    QVERIFY(initWindow()->isLoaded());
    QVERIFY(!ws_->shell.InitializeAlready);
    QCOMPARE(ws_->par.NPar, std::int16_t{0});
    QCOMPARE(enabledButtons(), QStringList({"cmdInitialize", "cmdQuit"}));

    // The initialization window kept its state; its own Cancel goes back to the menu too.
    clickMenu("cmdInitialize");
    QVERIFY(initWindow()->isVisible());
    QVERIFY(!menu());
    click(initWindow()->findChild<QPushButton*>("cmdCancel"));
    QVERIFY(!initWindow()->isVisible());
    QVERIFY(!initWindow()->isLoaded());
    QVERIFY(menu() && menu()->isVisible());
    QVERIFY(!ws_->shell.InitializeAlready);
}

void TestInitialize::continueWithoutAFileSaysSo() {
    openReadingWindow();
    sp_->dialogs.push(answerMsg(qv::vbOK, "You must choose a file containing your input data",
                                "Missing input file name"));
    click(inRead<QPushButton>("cmdContinue"));
    QCOMPARE(sp_->dialogs.shown().back().style, 0);
    QVERIFY(readWindow()->isVisible());
    QVERIFY(!menu());

    // A cancelled dialog forgets the file chosen before, though its name stays shown.
    const QString path = fixture("one_hour_trips.dat");
    selectFile(path);
    sp_->dialogs.push({answerMsg(qv::vbNo), qv::test::cancelFile(qv::test::DialogKind::OpenFile)});
    click(inRead<QPushButton>("cmdOpenData"));
    QVERIFY(readWindow()->isVisible());
    QCOMPARE(inRead<QLabel>("txtFileName")->text(), path);
    sp_->dialogs.push(answerMsg(qv::vbOK, "", "Missing input file name"));
    click(inRead<QPushButton>("cmdContinue"));
    QVERIFY(readWindow()->isVisible());
    QVERIFY(!ws_->shell.InitializeAlready);
}

void TestInitialize::rejectedFileKeepsTheUserInTheReadingWindow() {
    openReadingWindow();
    // A simulated data file read as real data.
    selectFile(fixture("simulated_with_trailer.sim"));
    sp_->dialogs.push(answerMsg(qv::vbOK, "", "Wrong data format: model quits"));
    click(inRead<QPushButton>("cmdContinue"));
    QVERIFY(readWindow()->isVisible());
    QVERIFY(!menu());
    QVERIFY(!ws_->shell.InitializeAlready);
    QCOMPARE(QString::fromStdString(main_->panel(0, 1)), QString());

    // The right file with a party size none of its trips has.
    selectFile(fixture("one_hour_trips.dat"));
    choose("cboNinP", "3");
    sp_->dialogs.push(answerMsg(qv::vbOK, "No boat-trip in this file matches the chosen settings"));
    click(inRead<QPushButton>("cmdContinue"));
    QVERIFY(readWindow()->isVisible());
    QVERIFY(!ws_->shell.InitializeAlready);

    // Settings that match: the model is initialized at last.
    choose("cboNinP", "1");
    choose("cboNL", "1");
    choose("cboDBL", "2");
    click(inRead<QPushButton>("cmdContinue"));
    QVERIFY(!readWindow()->isVisible());
    QVERIFY(ws_->shell.InitializeAlready);
    QCOMPARE(enabledButtons(), QStringList({"cmdInitialize", "cmdLoadAlg", "cmdQuit"}));
}

void TestInitialize::nothingBringsTheMenuBackWhileInitializing() {
    QAction* mainMenu = main_->findChild<QAction*>("mnuMenu");
    clickMenu("cmdInitialize");
    QVERIFY(!menu());
    mainMenu->trigger();
    QVERIFY(!menu());
    click(initWindow()->findChild<QPushButton*>("cmdContinue"));
    mainMenu->trigger();
    QVERIFY(!menu());
    click(inRead<QPushButton>("cmdBack"));
    mainMenu->trigger();
    QVERIFY(!menu());
    // Closing the window by its frame hands back to the menu like Cancel.
    initWindow()->close();
    QVERIFY(menu() && menu()->isVisible());
    main_->unloadMenu();
    mainMenu->trigger();
    QVERIFY(menu());
}

QTEST_MAIN(TestInitialize)
#include "tst_initialize.moc"
