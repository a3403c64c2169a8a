// The program's shell walked as a user walks it: the main window, the main menu and its
// workflow states, loading and saving algorithm data, the quit sequence and the information
// windows. Dialogs are answered by the scripted platform unless a test says otherwise.
#include <QApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <memory>

#include "platform/qt/qt_platform.h"
#include "priors/prior_set.h"
#include "shell/alg_file.h"
#include "shell/ui/frmCredits.h"
#include "shell/ui/frmDefaults.h"
#include "shell/ui/frmHelp.h"
#include "shell/ui/frmWisdom.h"
#include "support/file_text.h"
#include "window_harness.h"

using namespace qv;
using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::answerSave;
using qv::test::DialogKind;

namespace {

// QV_FIXTURES is a string literal supplied by the build. The load test compares the whole path
// with the status bar text, so the folder part matters as well as the file name.
const std::string kFixture = std::string(QV_FIXTURES) + "/shell/three_params.alg";

// One run of the program on the Qt event loop, after its start-up; the ends of the program
// are counted, with whether the log was still open.
struct Run : test::WindowRun<QtEventLoop> {
    // Stays 0 while a quit is declined or abandoned; one completed quit makes it 1, so a second
    // call of the end hook would show up as 2.
    int ends = 0;
    // Sampled inside the end hook, because by the time a test looks at the log again it can no
    // longer tell whether the closing came before or after the program's end.
    bool logOpenAtEnd = false;

    explicit Run(Dialogs* onScreen = nullptr) : WindowRun(onScreen) {
        // The hook captures this object's address, so a Run has to stay where it was constructed.
        // It is installed before startUp() so that an end during start-up would be counted too.
        main->setEndHook([this] {
            ++ends;
            logOpenAtEnd = ws.log.isOpen();
        });
        main->startUp();
    }
    // The base class's members outlive the counters declared here, so leaving main to the base
    // destructor would let a late hook call write into destroyed fields.
    ~Run() { main.reset(); }  // before the counters its end hook writes

    // The buttons enabled, in menu order, as "1" and "0".
    QString state() const {
        QString s;
        // The button's enum value is its position in the string: "1100000000001" means that
        // buttons 0, 1 and 12 are enabled, that is Initialize, Load and Quit.
        for (int i = 0; i < kMenuButtonCount; ++i)
            s += button(static_cast<MenuButton>(i))->isEnabled() ? '1' : '0';
        return s;
    }
    // The model initialized with the three parameters of the fixture file; the menu loaded
    // afresh as the initialization windows leave it.
    void initialize() {
        // Parameters count from 1, so three of them need vectors of four elements; element 0 is a
        // filler and is never one of the parameters.
        ws.par.NPar = 3;
        ws.par.ParValue.assign(4, 0);
        ws.par.StepSize.assign(4, 0);
        ws.par.LinkCode.assign(4, "~");
        ws.par.ParDesc = {"", "Mean catch per hour", "Weibull shape", "Party size"};
        // With "U" for all three parameters the quit sequence does not ask about saving priors;
        // tests that want that question change one code to "N".
        ws.priors.PriorCode = {"", "U", "U", "U"};
        // Set before the menu is reloaded, since the new menu takes its enabled buttons from the
        // state it finds when it is shown.
        ws.shell.InitializeAlready = true;
        main->unloadMenu();
        main->showMenu();
    }
};

// Finds a window by object name, skipping those that exist but are hidden, so a window closed
// earlier is not mistaken for an open one. Returns null if there is no match, which callers check
// before using the result.
QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// The window texts are stored with CRLF line ends, while Qt's text boxes hand back plain LF; both
// sides of a comparison need the same form.
QString lf(const char* text) {
    return QString::fromUtf8(text).replace("\r\n", "\n");
}

}  // namespace

// Qt Test calls the private slots as test functions in the order declared, with init() and
// cleanup() around each of them. Every test therefore starts with a newly started program and
// shares no model, menu or dialog script with the one before.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void init() { run = std::make_unique<Run>(); }
    void cleanup() {
        // run is null after the test that replaces it with a Run on real dialogs, hence the check.
        // Otherwise an answer left in the script, or a dialog without one, is reported here.
        if (run) run->expectEveryDialogAnswered();
        run.reset();
    }

    void startState();
    void readyStateAfterDefaults();
    void loadQuestionAnswers();
    void loadFailureHidesTheMenuDuringItsBox();
    void editHidesTheMenuWithoutUnloadingIt();
    void quitDeclinedChangesNothing();
    void quitWithAFailingSave();
    void quitSavesAndEnds();
    void quitSavesThePriors();
    void realQuitQuestionIsAnsweredOnScreen();
    void informationWindowsDisableTheMainWindow();
    void helpViewerShowsPlainTextAndScrollsSideways();
    void interruptShortcutsWorkOnlyWhileShown();
    void arrangementsTileTheChildWindows();

private:
    // Owned here and rebuilt for each test; pointers to its windows or menu must not be kept
    // beyond that test.
    std::unique_ptr<Run> run;
};

// Checks the program as it stands straight after start-up, before any model exists: main window,
// menu, menu bar, status bars and the initial array sizes.
void TestShell::startState() {
    frmMain& main = *run->main;
    QCOMPARE(main.windowTitle(), QString("Quorvane"));
    QVERIFY(main.isVisible());
    QVERIFY(main.isMaximized());
    QVERIFY(run->menu());
    QCOMPARE(run->menu()->windowTitle(), QString("Main menu"));
    QVERIFY(run->menu()->isVisible());
    // Thirteen buttons, of which only the first, Initialize, and the last, Quit, are usable
    // without a model.
    QCOMPARE(run->state(), QString("1000000000001"));
    QCOMPARE(run->menu()->findChild<QLabel*>("lblModelName")->text(),
             QString("Tidemoor and Behaviour Model"));

    struct Button {
        const char* name;
        const char* caption;
    };
    const Button buttons[kMenuButtonCount] = {
        {"cmdInitialize", "&Initialize model"},
        {"cmdLoadAlg", "&Load algorithm data"},
        {"cmdEditAlg", "&Edit  algorithm data"},
        {"cmdSaveAlg", "&Save algorithm data"},
        {"cmdOneFunction", "&1 Function call"},
        {"cmdBayesian", "Set &Bayesian priors"},
        {"cmdSimplex", "Simple&x"},
        {"cmdMarquardt", "&Marquardt"},
        {"cmdRank", "Multi-model statisti&cs"},
        {"cmdUserSummary", "Single model &results"},
        {"cmdCovariance", "Sin&gle model covariances"},
        {"cmdParEstimate", "E&valuate single model parameter estimates"},
        {"cmdQuit", "&Quit"},
    };
    for (int i = 0; i < kMenuButtonCount; ++i) {
        QPushButton* b = run->menu()->findChild<QPushButton*>(buttons[i].name);
        QVERIFY2(b, buttons[i].name);
        // The lookup by object name and the lookup by enum value must give the same widget. This
        // ties the table's order to the enum, on which the strings from state() depend.
        QCOMPARE(b, run->button(static_cast<MenuButton>(i)));
        QCOMPARE(b->text(), QString(buttons[i].caption));
    }
    QCOMPARE(run->button(MenuButton::Quit)->toolTip(), QString("Quit Quorvane"));

    // Menus with their captions and shortcuts; the interrupt menus hidden.
    struct Item {
        const char* name;
        const char* caption;
        const char* keys;
    };
    const Item items[] = {
        {"mnuMenu", "Main &menu", "Ctrl+M"},
        {"mnuExit", "E&xit", "Ctrl+X"},
        {"mnuInterruptBayes", "I&nterrupt calculations", "Ctrl+N"},
        {"mnuInterruptML", "&Interrupt calculations", "Ctrl+I"},
        {"mnuCascade", "&Cascade", "Ctrl+C"},
        {"mnuTileHorizontal", "Tile &Horizontal", "Ctrl+H"},
        {"mnuTileVertical", "Tile &Vertical", "Ctrl+V"},
        {"mnuArrangeIcons", "&Arrange Icons", ""},
        {"mnuDefaultNames", "&Defaults etc.", ""},
        {"mnuWisdom", "Wisd&om", ""},
        {"mnuCredits", "&Credits", ""},
    };
    for (const Item& it : items) {
        QAction* a = run->action(it.name);
        QVERIFY2(a, it.name);
        QCOMPARE(a->text(), QString(it.caption));
        // An empty string gives an empty key sequence, which equals that of an action without a
        // shortcut, so the rows with "" check that none is set.
        QCOMPARE(a->shortcut(), QKeySequence(it.keys));
    }
    QStringList bar;
    // An action that is on the bar but invisible would be listed with " (hidden)" and fail the
    // comparison below, so hiding the interrupt menus in place is not enough.
    for (QAction* a : main.findChild<QMenuBar*>("mnuMain")->actions())
        bar << a->text() + (a->isVisible() ? "" : " (hidden)");
    // The hidden interrupt menus are not on the bar, whose access keys are all different.
    QCOMPARE(bar, QStringList({"&Application", "&Window", "&Defaults etc.", "Wisd&om", "Abou&t"}));
    // Once shown, the interrupt menu has to come second, between "&Application" and "&Window"; it
    // is hidden again so that the later checks see the normal bar.
    main.setMLInterruptVisible(true);
    QCOMPARE(main.findChild<QMenuBar*>("mnuMain")->actions().at(1)->text(), QString("&Interrupt"));
    main.setMLInterruptVisible(false);

    // Status bars: stbMain5 on top of the stack, stbMain0 at the bottom; 5, 1 and 0 shown.
    const int panels[6] = {2, 2, 3, 6, 2, 5};
    for (int b = 0; b < 6; ++b) {
        // All six bars exist and have their panels whether shown or not, so the panel count is
        // checked for the hidden ones as well.
        QCOMPARE(main.barVisible(b), b == 0 || b == 1 || b == 5);
        QWidget* bar = main.findChild<QWidget*>(QString("stbMain%1").arg(b));
        QCOMPARE(bar->findChildren<QLabel*>().size(), panels[b]);
    }
    QVERIFY(main.findChild<QWidget*>("stbMain5")->y() < main.findChild<QWidget*>("stbMain1")->y());
    QVERIFY(main.findChild<QWidget*>("stbMain1")->y() < main.findChild<QWidget*>("stbMain0")->y());

    // The work arrays other parts index before any model exists.
    QCOMPARE(run->ws.eval.ProfNegLnL.size(), std::size_t(2));
    // These sizes must hold from start-up on, because code that indexes the arrays can run before
    // an initialization has sized them for a model.
    QCOMPARE(run->ws.eval.GridFactor.size(), std::size_t(4));
    QCOMPARE(run->ws.model.call.ModelHess.upper2(), 1L);
    QCOMPARE(run->ws.shell.EditLock.size(), std::size_t(10));
}

void TestShell::readyStateAfterDefaults() {
    run->initialize();
    QCOMPARE(run->state(), QString("1100000000001"));
    // QApplication::focusWidget() gives null while no window of the program is active, so the
    // focus check further down needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(run->main.get()));

    // Answers are queued before the click, because the click returns only after its dialogs are
    // over. They are used in order: No declines a file, then OK closes the notice about the
    // defaults.
    run->dialogs.push({answerMsg(vbNo, "Load an existing algorithm data file?"),
                       answerMsg(vbOK, "Algorithm data set to default values.")});
    run->click(MenuButton::LoadAlg);
    QCOMPARE(run->state(), QString("1111111111111"));
    QPushButton* results = run->button(MenuButton::UserSummary);
    QCOMPARE(results->text(), QString("Res&ults Summary"));
    QCOMPARE(results->toolTip(), QString("Produces a saveable summary (and perhaps plots) of "
                                         "model results for the current parameter estimates"));
    QCOMPARE(QApplication::focusWidget(), run->button(MenuButton::EditAlg));
    // The name follows the pattern mmddhhmm: 03, 07, 14 and 05 give "03071405.alg". A fixed text
    // can be expected only because the test run's clock does not move with the real one.
    QCOMPARE(run->main->panel(1, 1), std::string("Algorithm file: 03071405.alg"));

    // Loaded afresh, the menu keeps the ready state but has its design caption back.
    run->main->unloadMenu();
    QVERIFY(!run->menu());
    run->main->showMenu();
    QCOMPARE(run->state(), QString("1111111111111"));
    QCOMPARE(run->button(MenuButton::UserSummary)->text(), QString("Single model &results"));
}

// Takes the question through its outcomes on one Run, each step starting from what the last one
// left. The defaults come after the file on purpose, so that there are loaded values for them to
// replace.
void TestShell::loadQuestionAnswers() {
    run->initialize();
    // Cancel: nothing happens.
    run->dialogs.push(answerMsg(vbCancel));
    run->click(MenuButton::LoadAlg);
    QCOMPARE(run->state(), QString("1100000000001"));
    // The name doubles as the sign that algorithm data exist, so it must stay empty when the load
    // is cancelled.
    QCOMPARE(run->ws.alg.AlgFileName, std::string());

    // Yes, then the dialog cancelled: still no algorithm data.
    run->dialogs.push({answerMsg(vbYes), test::cancelFile(DialogKind::OpenFile)});
    run->click(MenuButton::LoadAlg);
    QCOMPARE(run->state(), QString("1100000000001"));

    // Yes and a file: its values and the ready state.
    run->dialogs.push({answerMsg(vbYes), answerOpen(kFixture)});
    run->click(MenuButton::LoadAlg);
    QCOMPARE(run->state(), QString("1111111111111"));
    QCOMPARE(run->ws.par.ParValue[3], 12345.678);
    // The title is the file name without folder and extension, whereas the status bar shows the
    // full path.
    QCOMPARE(run->ws.alg.AlgFileTitle, std::string("three_params"));
    QCOMPARE(run->main->panel(1, 1), "Algorithm file: " + kFixture);

    // No: the defaults replace them.
    run->dialogs.push({answerMsg(vbNo), answerMsg(vbOK)});
    run->click(MenuButton::LoadAlg);
    // The third parameter goes from the file's 12345.678 back to 0, which shows that the old
    // values are really overwritten and not just the name.
    QCOMPARE(run->ws.par.ParValue[3], 0.0);
    QCOMPARE(run->ws.alg.AlgFileName, std::string("03071405.alg"));
    QCOMPARE(run->state(), QString("1111111111111"));
}

// Loads a file for two parameters into a model with three. The load must be refused with the menu
// out of the way of the message, and must leave the program as if nothing had been loaded.
void TestShell::loadFailureHidesTheMenuDuringItsBox() {
    run->initialize();
    QTemporaryDir dir;
    const std::string bad = dir.filePath("bad.alg").toStdString();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(bad, std::ios::binary) << "             2  Number of parameters\r\n";

    // Starts as false, so the test also fails if the box never appears and its callback never
    // runs.
    bool hidden = false;
    auto box = answerMsg(vbOK, "  has 2 parameters, but your model specifies 3",
                         "Algorithm file - information input failed");
    box.onShow = [&](const test::ShownDialog&) { hidden = !run->menu()->isVisible(); };
    run->dialogs.push({answerMsg(vbYes), answerOpen(bad), box});
    run->click(MenuButton::LoadAlg);
    QVERIFY(hidden);
    QVERIFY(run->menu()->isVisible());
    QCOMPARE(run->state(), QString("1100000000001"));
    QCOMPARE(run->ws.alg.AlgFileName, std::string());
    QCOMPARE(run->ws.shell.LoadFailed, 1);
}

// Hiding and unloading the menu differ: a hidden menu keeps its buttons and captions, an unloaded
// one is built afresh with its design captions. The test follows one menu object through hide,
// show and save to prove which of the two happens.
void TestShell::editHidesTheMenuWithoutUnloadingIt() {
    run->initialize();
    run->dialogs.push({answerMsg(vbNo), answerMsg(vbOK)});
    run->click(MenuButton::LoadAlg);
    // What Edit leaves on the menu before the editor takes over: Initialize and Load off.
    frmMenu* menu = run->menu();
    // Set by hand, so that the menu's part can be tested without opening the editor.
    menu->setButtonEnabled(MenuButton::Initialize, false);
    menu->setButtonEnabled(MenuButton::LoadAlg, false);
    run->main->hideMenu();
    QVERIFY(!menu->isVisible());
    // The same pointer as before shows that the window was only hidden, not destroyed and
    // replaced.
    QCOMPARE(run->menu(), menu);

    // While a computation runs nothing brings it back, "Main &menu" included.
    {
        // The guard marks a computation as running for the length of this block. After the closing
        // brace the very same menu action works again.
        ComputationGuard running(run->ws);
        run->action("mnuMenu")->trigger();
        QVERIFY(!menu->isVisible());
    }
    // The editor's closing makes it visible again, as it was.
    run->action("mnuMenu")->trigger();
    QCOMPARE(run->menu(), menu);
    QVERIFY(menu->isVisible());
    // The two leading zeros are the buttons switched off above; a newly loaded menu would show
    // "1111111111111" here and the design caption below.
    QCOMPARE(run->state(), QString("0011111111111"));
    QCOMPARE(run->button(MenuButton::UserSummary)->text(), QString("Res&ults Summary"));

    // A save enables Initialize and Load again.
    QTemporaryDir dir;
    run->dialogs.push(answerSave(dir.filePath("fit.alg").toStdString()));
    run->click(MenuButton::SaveAlg);
    QCOMPARE(run->state(), QString("1111111111111"));
}

// Tries the three ways out, the menu item, the Quit button and closing the window, and answers No
// to each. None may reach the end hook.
void TestShell::quitDeclinedChangesNothing() {
    run->dialogs.push(answerMsg(vbNo, "Do you want to quit Quorvane?", "Exit Quorvane"));
    run->action("mnuExit")->trigger();
    QCOMPARE(run->dialogs.shown().back().style, 292);

    run->dialogs.push(answerMsg(vbNo, "Do you want to quit Quorvane?"));
    run->click(MenuButton::Quit);

    // Declined when closing the main window, the window stays open and the menu reachable.
    run->dialogs.push(answerMsg(vbNo, "Do you want to quit Quorvane?"));
    // close() returns false when the window refuses the close event, so this checks the refusal
    // itself and the next line its visible result.
    QVERIFY(!run->main->close());
    QVERIFY(run->main->isVisible());
    QCOMPARE(run->ends, 0);
    // Unloading first makes the check stronger: the menu action has to build a new menu, not
    // merely raise one that was still there.
    run->main->unloadMenu();
    run->action("mnuMenu")->trigger();
    QVERIFY(run->menu() && run->menu()->isVisible());
}

// Runs the failing save three times: with an algorithm file already named, with none, and finally
// with the choice to quit regardless. Only the last may end the program.
void TestShell::quitWithAFailingSave() {
    run->initialize();
    QTemporaryDir dir;
    const std::string plain = dir.filePath("plain").toStdString();
    // A path that runs through an ordinary file cannot be created, whatever rights the user has,
    // so the save fails on any machine.
    std::ofstream(plain) << "a file where a folder should be";
    run->ws.alg.AlgFileName = "/runs/fit.alg";

    // The script fixes the order: quit question, save question, file dialog, failure notice, then
    // the second question, which gives the user a way back before unsaved data are lost.
    run->dialogs.push({answerMsg(vbYes, "Do you want to quit Quorvane?"),
                       answerMsg(vbYes, "Save algorithm data?", "What about algorithm data?"),
                       answerSave(plain + "/fit.alg"),
                       answerMsg(vbOK, plain + "/fit.alg", "Algorithm data not saved"),
                       answerMsg(vbNo, "Quit Quorvane anyway?", "Exit Quorvane")});
    run->click(MenuButton::Quit);
    QCOMPARE(run->ends, 0);
    // The name of the file that failed must not replace the name of the file in use.
    QCOMPARE(run->ws.alg.AlgFileName, std::string("/runs/fit.alg"));

    // Without a file of its own the failed save leaves none behind: the menu goes on as
    // without algorithm data.
    run->ws.alg.AlgFileName.clear();
    // Taken after the name is cleared and before the failed save, as the reference for the
    // reloaded menu below.
    const QString before = run->state();
    run->dialogs.push({answerMsg(vbYes), answerMsg(vbYes), answerSave(plain + "/fit.alg"),
                       answerMsg(vbOK), answerMsg(vbNo, "Quit Quorvane anyway?")});
    run->click(MenuButton::Quit);
    QCOMPARE(run->ends, 0);
    QCOMPARE(run->ws.alg.AlgFileName, std::string());
    // A menu already on screen could keep stale buttons; loading it afresh makes it work out its
    // state from the data, where a leftover file name would show.
    run->main->unloadMenu();
    run->main->showMenu();
    QCOMPARE(run->state(), before);

    // The same failure, and quitting all the same.
    run->dialogs.push({answerMsg(vbYes), answerMsg(vbYes), answerSave(plain + "/fit.alg"),
                       answerMsg(vbOK), answerMsg(vbYes, "Quit Quorvane anyway?")});
    run->click(MenuButton::Quit);
    QCOMPARE(run->ends, 1);
}

void TestShell::quitSavesAndEnds() {
    run->initialize();
    QTemporaryDir dir;
    const std::string log = dir.filePath("minimize.qvl").toStdString();
    QVERIFY(run->ws.log.open(log, nullptr));
    // Opening the log directly does not go through the program's own command, so the flag that
    // goes with an open log is set here too; quitting must bring it back to 0.
    run->ws.shell.LogOpen = -1;
    // One prior other than "U" is what makes the quit sequence ask about priors.
    run->ws.priors.PriorCode[2] = "N";
    const std::string saved = dir.filePath("fit.alg").toStdString();

    // From closing the main window: quit, save the algorithm data, not the priors.
    run->dialogs.push({answerMsg(vbYes), answerMsg(vbYes), answerSave(saved),
                       answerMsg(vbNo, "Save Bayesian priors?", "What about Bayesian priors?")});
    QVERIFY(run->main->close());
    QCOMPARE(run->ends, 1);
    // The log has to be closed before the end hook runs, not at some point after it, so the value
    // sampled in the hook is checked.
    QVERIFY(!run->logOpenAtEnd);
    QCOMPARE(run->ws.shell.LogOpen, 0);
    QVERIFY(QFile::exists(QString::fromStdString(saved)));
    // The date-time name was proposed: there was no algorithm file yet.
    QCOMPARE(run->dialogs.shown()[2].defaultAnswer, std::string("03071405.alg"));
}

void TestShell::quitSavesThePriors() {
    run->initialize();
    // Fills the priors of parameters 1 to 3, and the next lines then change the second, so the
    // saved file holds both kinds side by side.
    setUniformUnbounded(run->ws.priors, 3);
    run->ws.priors.PriorCode[2] = "N";
    run->ws.priors.PriorMean1[2] = -15;
    run->ws.priors.PriorSD1[2] = 0.5;
    QTemporaryDir dir;
    const std::string plain = dir.filePath("plain").toStdString();
    std::ofstream(plain) << "a file where a folder should be";

    // A failing priors save asks whether to quit anyway; No stays.
    run->dialogs.push({answerMsg(vbYes, "Do you want to quit Quorvane?"),
                       answerMsg(vbNo, "Save algorithm data?"),
                       answerMsg(vbYes, "Save Bayesian priors?", "What about Bayesian priors?"),
                       answerSave(plain + "/fit.pri"),
                       answerMsg(vbOK, plain + "/fit.pri", "Bayesian priors not saved"),
                       answerMsg(vbNo, "Quit Quorvane anyway?", "Exit Quorvane")});
    // Declining the algorithm data brings no file dialog for them; the one file dialog in the
    // script belongs to the priors.
    run->click(MenuButton::Quit);
    QCOMPARE(run->ends, 0);

    // Yes writes the file, in the date-time name's place, and the program ends.
    run->ws.priors.PriorsFileName.clear();
    const std::string saved = dir.filePath("fit.pri").toStdString();
    run->dialogs.push({answerMsg(vbYes), answerMsg(vbNo), answerMsg(vbYes), answerSave(saved)});
    run->click(MenuButton::Quit);
    QCOMPARE(run->ends, 1);
    QCOMPARE(run->dialogs.shown().back().defaultAnswer, std::string("03071405.pri"));
    // The first line is the number of parameters, followed by one line for each. Numbers take
    // eleven characters, so the minus sign of -15 uses up the blank that separates columns
    // elsewhere: "N-1.500E+001". Exponents have three digits and lines end in CRLF.
    QCOMPARE(test::fileText(saved),
             std::string(
                 "3\r\n"
                 "  1   U 1.000E-100 1.000E-100     Unused     Unused   Uniform - unbounded\r\n"
                 "  2   N-1.500E+001 5.000E-001     Unused     Unused   Gaussian or Normal\r\n"
                 "  3   U 1.000E-100 1.000E-100     Unused     Unused   Uniform - unbounded\r\n"));
}

void TestShell::realQuitQuestionIsAnsweredOnScreen() {
    // The quit question as a real message box: plain text, No the default, answered by a
    // click on its No button.
    run.reset();
    // Declared before the Run that uses it, and so destroyed after it.
    QtDialogs real;
    Run onScreen(&real);
    // The main window exists only once the Run is constructed, so the parent of the message boxes
    // is set in a second step.
    real.setParent(onScreen.main.get());
    QString text;
    bool plain = false, noIsDefault = false;
    // The click below does not return while the modal box is open. The timer is queued beforehand
    // and fires inside the box's own event loop, where the box can be inspected and answered. The
    // captured locals are still alive then, since the test function is waiting in that click.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        plain = box->textFormat() == Qt::PlainText;
        noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::No)->click();
    });
    onScreen.click(MenuButton::Quit);
    QCOMPARE(text, QString("Do you want to quit Quorvane?"));
    QVERIFY(plain);
    QVERIFY(noIsDefault);
    QCOMPARE(onScreen.ends, 0);
    // cleanup() has no Run to check after this test, so the failures recorded by this one are
    // looked at here.
    QVERIFY(onScreen.failures.isEmpty());
}

void TestShell::informationWindowsDisableTheMainWindow() {
    struct Window {
        const char* menuItem;
        const char* name;
        const char* caption;
        const char* textBox;
        const char* text;
    };
    const Window windows[] = {
        {"mnuDefaultNames", "frmDefaults", "Default names and values etc.", "txtDefaultNames",
         frmDefaults::kText},
        {"mnuWisdom", "frmWisdom", "Patience and wisdom lead to satisfying results", "txtWisdom",
         frmWisdom::kText},
        {"mnuCredits", "frmCredits", "Thanks everyone", "txtCredits", frmCredits::kText},
    };
    for (const Window& w : windows) {
        // Opened twice in a row: the same text, once.
        for (int round = 0; round < 2; ++round) {
            run->action(w.menuItem)->trigger();
            // trigger() has already returned while the information window is still open, so the
            // window is not run as a blocking dialog; disabling the main window is what keeps the
            // user in it.
            QVERIFY(!run->main->isEnabled());
            QWidget* info = topLevel(w.name);
            QVERIFY2(info, w.name);
            QCOMPARE(info->windowTitle(), QString(w.caption));
            // Without a close button in the title bar, OK is the visible way out, and it is OK
            // that enables the main window again.
            QVERIFY(!(info->windowFlags() & Qt::WindowCloseButtonHint));
            auto* box = info->findChild<QPlainTextEdit*>(w.textBox);
            QVERIFY(box && box->isReadOnly());
            QCOMPARE(box->toPlainText(), lf(w.text));
            auto* ok = info->findChild<QPushButton*>("cmdOK");
            QVERIFY(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
            QVERIFY(!info->isVisible());
            QVERIFY(run->main->isEnabled());
        }
    }
    // What the texts must hold, as the user reads them.
    const QString defaults = lf(frmDefaults::kText);
    // Splitting at blank lines counts paragraphs, so four blank lines give five parts.
    QCOMPARE(defaults.split("\n\n").size(), 5);
    QVERIFY(
        defaults.contains("a default, but changable, 8-digit time-date based name.  For "
                          "example: 'mmddhhmm.alg' for an algorithm file.\n\nA value of -1"));
    QVERIFY(defaults.endsWith("inconsequentially different from zero."));
    const QStringList wisdom = lf(frmWisdom::kText).split("\n");
    QCOMPARE(wisdom.size(), 13);  // nine lines, three blank lines, and the end
    QVERIFY(wisdom[5].isEmpty() && wisdom[9].isEmpty() && wisdom[11].isEmpty());
    QVERIFY(wisdom[10].startsWith("YOU ARE THUS WELL ADVISED"));
}

void TestShell::helpViewerShowsPlainTextAndScrollsSideways() {
    // The tags, the ampersand and the backslashes would change or vanish if the text were taken as
    // markup. The 400 letters without a space form a line that is wide by itself.
    const std::string text = "Priors <b>file</b> C:\\runs\\a&b.pri " + std::string(400, 'x');
    run->main->showHelp(text);
    auto* help = qobject_cast<frmHelp*>(topLevel("frmHelp"));
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QString("Help"));
    QCOMPARE(help->rtbHelp()->toPlainText(), QString::fromStdString(text));
    // Wrapping at a fixed pixel width keeps the lines independent of the window's size. A twip is
    // 1/1440 inch, so 28000 twips are about 19.4 inches, wider than the view, which is why the
    // horizontal scroll bar gets a range.
    QCOMPARE(help->rtbHelp()->lineWrapMode(), QTextEdit::FixedPixelWidth);
    QCOMPARE(help->rtbHelp()->lineWrapColumnOrWidth(), twipsToPixels(28000));
    QVERIFY(help->rtbHelp()->horizontalScrollBar()->maximum() > 0);
    help->close();
    // Closing empties the text but leaves the window object alive, so the pointer can still be
    // used here.
    QVERIFY(help->rtbHelp()->toPlainText().isEmpty());
}

void TestShell::interruptShortcutsWorkOnlyWhileShown() {
    frmMain& main = *run->main;
    // Qt delivers shortcuts in the active window; without this wait the first key presses would
    // set nothing even if the hidden menus wrongly reacted.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(&main, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(run->ws.eval.MLInterrupt, 0);
    QCOMPARE(run->ws.eval.BayesInterrupt, 0);

    main.setMLInterruptVisible(true);
    QTest::keyClick(&main, Qt::Key_I, Qt::ControlModifier);
    // Each shortcut must set its own flag to -1 and leave the other alone, so the Bayesian flag is
    // checked before its menu is shown.
    QCOMPARE(run->ws.eval.MLInterrupt, -1);
    QCOMPARE(run->ws.eval.BayesInterrupt, 0);
    main.setBayesianInterruptVisible(true);
    QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(run->ws.eval.BayesInterrupt, -1);

    // The application menu's shortcuts go with it when a computation disables it.
    main.setApplicationMenuEnabled(false);
    // With no menu loaded, Ctrl+M has a result that can be seen: the menu stays null while the
    // shortcut is off and exists once it is on again.
    main.unloadMenu();
    QTest::keyClick(&main, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(!run->menu());
    main.setApplicationMenuEnabled(true);
    QTest::keyClick(&main, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(run->menu());
}

void TestShell::arrangementsTileTheChildWindows() {
    frmMain& main = *run->main;
    main.hideMenu();  // a fixed-size window; the others are sizeable
    std::vector<QMdiSubWindow*> subs;
    for (int i = 0; i < 3; ++i) {
        // The MDI area wraps each plain widget in a subwindow and owns both, so nothing is deleted
        // here.
        QMdiSubWindow* sub = main.mdi()->addSubWindow(new QWidget);
        sub->setWindowTitle(QString("Report %1").arg(i + 1));
        sub->show();
        subs.push_back(sub);
    }
    const QRect area = main.mdi()->viewport()->rect();
    main.arrange(1);
    // Each strip runs from one rounded edge to the next, so the strips fill the area without gaps
    // or overlap. For a height of 500 the edges are 0, 166, 333 and 500, giving heights of 166,
    // 167 and 167.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(subs[i]->geometry(), QRect(0, area.height() * i / 3, area.width(),
                                            area.height() * (i + 1) / 3 - area.height() * i / 3));
    }
    main.arrange(2);
    // The same rule across the width: 800 pixels give columns of 266, 267 and 267.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(subs[i]->geometry(),
                 QRect(area.width() * i / 3, 0, area.width() * (i + 1) / 3 - area.width() * i / 3,
                       area.height()));
    }
    main.arrange(0);
    QVERIFY(subs[1]->pos().x() > subs[0]->pos().x() && subs[1]->pos().y() > subs[0]->pos().y());

    // The middle window stays open, so the third must take the place right beside the first; a gap
    // kept for the second would fail the check on its x position.
    subs[0]->showMinimized();
    subs[2]->showMinimized();
    main.arrange(3);
    QCOMPARE(subs[0]->geometry().bottom(), area.bottom());
    QCOMPARE(subs[0]->x(), 0);
    QCOMPARE(subs[2]->x(), subs[0]->width());
    QCOMPARE(subs[2]->y(), subs[0]->y());

    // The window list names the open child windows, the hidden menu not among them.
    QMenu* windowMenu = main.findChild<QMenu*>("mnuWindow");
    // The signal is emitted by hand, as the list is made up when the menu is about to open;
    // popping the menu up would block the test.
    emit windowMenu->aboutToShow();
    QStringList listed;
    for (QAction* a : windowMenu->actions())
        if (a->isCheckable()) listed << a->text();
    // Checkable entries are the child windows, which separates them from the arrangement commands.
    // The two minimized windows are still listed.
    QCOMPARE(listed, QStringList({"&1 Report 1", "&2 Report 2", "&3 Report 3"}));
}

// Supplies main() with a QApplication. The include after it is needed because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
