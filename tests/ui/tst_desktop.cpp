// The program on a desktop: windows over the main window stay above it whatever the user
// clicks or closes, the arrangements of the Window menu leave every child window usable, and
// a small main window scrolls to what lies outside it. Run offscreen and on a real X server
// with a window manager (tst_desktop_x11); what only a window manager shows (the stacking
// order, its handling of a click) is checked there alone.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "minimize/ui/frmMarquardt.h"
#include "minimize/ui/frmSimplex.h"
#include "model/ui/frmInitialize.h"
#include "model/ui/frmReadData.h"
#include "model/ui/frmSaveSim.h"
#include "model/ui/frmSimulateData.h"
#include "platform/qt/qt_platform.h"
#include "window_checks.h"
#include "window_harness.h"
#include "x_display.h"

using namespace qv;
using qv::test::child;
using qv::test::press;

namespace {

// The dialogs of a run: scripted, except those the test asks to see on screen, where the
// user closes them at once (Escape: the message box's last button, the file dialog's Cancel).
class OnScreenWhenAsked : public Dialogs {
public:
    test::ScriptedDialogs* scripted = nullptr;
    QtDialogs real;
    bool onScreen = false;
    std::string closedTitle;  // the title of the last dialog closed on screen

    int msgBox(const std::string& text, int style, const std::string& title) override {
        if (!onScreen) return scripted->msgBox(text, style, title);
        closeWhenShown();
        return real.msgBox(text, style, title);
    }
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultAnswer, int x, int y) override {
        return scripted->inputBox(prompt, title, defaultAnswer, x, y);
    }
    std::optional<std::string> openFile(const FileDialogRequest& request) override {
        if (!onScreen) return scripted->openFile(request);
        closeWhenShown();
        return real.openFile(request);
    }
    std::optional<std::string> saveFile(const FileDialogRequest& request) override {
        if (!onScreen) return scripted->saveFile(request);
        closeWhenShown();
        return real.saveFile(request);
    }

private:
    // Once the dialog is up and drawn, as the user sees it, it is closed.
    void closeWhenShown() {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll->stop();
            QTimer::singleShot(200, dialog, [this, dialog] {
                closedTitle = dialog->windowTitle().toStdString();
                dialog->reject();
            });
            poll->deleteLater();
        });
        poll->start(20);
    }
};

struct Run : test::WindowRun<test::EveryYield> {
    explicit Run(OnScreenWhenAsked& screen) : WindowRun(&screen) {
        screen.scripted = &dialogs;
        screen.real.setParent(main.get());
        main->startUp();
    }
};

// Lets the window manager and the program handle what is pending.
void settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A point of the main window's empty grey background, away from every window shown over it.
QPoint emptyBackground(const frmMain& main) {
    const QRect area(main.mdi()->viewport()->mapToGlobal(QPoint(0, 0)),
                     main.mdi()->viewport()->size());
    const auto free = [&](QPoint p) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &main && w->isVisible() &&
                w->frameGeometry().adjusted(-5, -5, 5, 5).contains(p))
                return false;
        }
        for (QMdiSubWindow* sub : main.mdi()->subWindowList()) {
            if (sub->isVisible() && QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size()).contains(p))
                return false;
        }
        return true;
    };
    for (int y = area.bottom() - 10; y > area.top(); y -= 10) {
        for (int x = area.right() - 10; x > area.left(); x -= 10) {
            if (free(QPoint(x, y))) return QPoint(x, y);
        }
    }
    qFatal("no empty place on the main window");
}

// `window` stays above the main window after the user clicks the main window's background.
void staysAboveAfterAClick(QWidget* window, frmMain& main) {
    test::clickOnScreen(emptyBackground(main));
    QTRY_VERIFY(main.isActiveWindow());
    settle();
    QVERIFY(window->isVisible());
    QVERIFY2(test::stackedAbove(window, &main), qPrintable(window->objectName()));
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void init() {
        screen = std::make_unique<OnScreenWhenAsked>();
        run = std::make_unique<Run>(*screen);
        // The window manager has maximized the main window.
        QVERIFY(QTest::qWaitForWindowActive(run->main.get()));
        settle();
    }
    void cleanup() {
        run->expectEveryDialogAnswered();
        run.reset();
        screen.reset();
    }

    void theReadingWindowStaysAboveTheMainWindow();
    void theSimulationWindowsStayAboveTheMainWindow();
    void informationWindowsStayAboveAndEnterClosesThem();
    void arrangementsLeaveEveryWindowUsable();
    void altAndTheLetterPressTheMainMenusButtons();
    void aSmallMainWindowScrollsToTheMainMenu();

private:
    std::unique_ptr<OnScreenWhenAsked> screen;
    std::unique_ptr<Run> run;
};

void TestDesktop::theReadingWindowStaysAboveTheMainWindow() {
    if (!test::onXServer()) QSKIP("the stacking order is the window manager's");
    run->pressMenu(MenuButton::Initialize);
    auto* init = run->find<frmInitialize>("frmInitialize");
    QVERIFY(init && init->isVisible());
    settle();
    QVERIFY(test::stackedAbove(init, run->main.get()));
    staysAboveAfterAClick(init, *run->main);

    press(child<QPushButton>(init, "cmdContinue"));
    auto* read = run->find<frmReadData>("frmReadData");
    QVERIFY(read && read->isVisible());
    settle();
    QVERIFY(test::stackedAbove(read, run->main.get()));

    // "Continue" without a data file: the message box closes, the reading window stays.
    screen->onScreen = true;
    press(child<QPushButton>(read, "cmdContinue"));
    screen->onScreen = false;
    QCOMPARE(screen->closedTitle, std::string("Missing input file name"));
    settle();
    QVERIFY(read->isVisible());
    QVERIFY(test::stackedAbove(read, run->main.get()));
    staysAboveAfterAClick(read, *run->main);
}

void TestDesktop::theSimulationWindowsStayAboveTheMainWindow() {
    if (!test::onXServer()) QSKIP("the stacking order is the window manager's");
    run->pressMenu(MenuButton::Initialize);
    auto* init = run->find<frmInitialize>("frmInitialize");
    press(child<QRadioButton>(init, "optSimData"));
    press(child<QPushButton>(init, "cmdContinue"));
    auto* sim = run->find<frmSimulateData>("frmSimulateData");
    QVERIFY(sim && sim->isVisible());

    // The editor, then a simulation and its save dialog, closed without saving.
    press(child<QPushButton>(sim, "cmdChange"));
    auto* editor = run->main->findChild<QWidget*>("frmEditSimData");
    QVERIFY(editor && editor->isVisible());
    staysAboveAfterAClick(editor, *run->main);
    // ASI boats quitting fast enough for every trip to end in 8 hours.
    child<QLineEdit>(editor, "txtTruePsi")->setText("0.2");
    press(child<QPushButton>(editor, "cmdFinish"));
    QVERIFY(sim->isVisible());

    press(child<QPushButton>(sim, "cmdSimData"));
    frmSaveSim* save = run->find<frmSaveSim>("frmSaveSim");
    QVERIFY(save && save->subWindow()->isVisible());
    screen->onScreen = true;
    press(save->saveButton());
    screen->onScreen = false;
    QCOMPARE(screen->closedTitle, std::string("Save simulation data in..."));
    settle();
    QVERIFY(test::stackedAbove(sim, run->main.get()));
    staysAboveAfterAClick(sim, *run->main);
}

void TestDesktop::informationWindowsStayAboveAndEnterClosesThem() {
    using Show = void (frmMain::*)();
    const std::pair<const char*, Show> windows[] = {{"frmDefaults", &frmMain::showDefaults},
                                                    {"frmWisdom", &frmMain::showWisdom},
                                                    {"frmCredits", &frmMain::showCredits}};
    for (const auto& [name, show] : windows) {
        (run->main.get()->*show)();
        QWidget* info = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) info = w;
        }
        QVERIFY2(info, name);
        QVERIFY(!run->main->isEnabled());
        test::checkWindowsOnScreen(name);
        auto* ok = child<QPushButton>(info, "cmdOK");
        QVERIFY(ok->isEnabled());
        if (test::onXServer()) {
            settle();
            QVERIFY2(test::stackedAbove(info, run->main.get()), name);
        }
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ok));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!info->isVisible());
        QVERIFY(run->main->isEnabled());
    }
}

void TestDesktop::arrangementsLeaveEveryWindowUsable() {
    // The main menu (of fixed size), the Simplex and Marquardt windows and the simulation
    // save window, as they open.
    simplexWindow(*run->main).showEmpty();
    marquardtWindow(*run->main).showWindow();
    saveSimWindow(*run->main).showWindow();
    run->main->showMenu();
    settle();
    QMdiArea* mdi = run->main->mdi();
    std::vector<std::pair<QMdiSubWindow*, QSize>> opened;
    for (QMdiSubWindow* sub : mdi->subWindowList()) {
        if (sub->isVisible()) opened.emplace_back(sub, sub->size());
    }
    QCOMPARE(opened.size(), std::size_t(4));
    const QRect area = mdi->viewport()->rect();

    // "Cascade": every window keeps its size, its title bar within the area and clear of
    // the others' title bars.
    run->action("mnuCascade")->trigger();
    settle(100);
    std::vector<int> tops;
    for (const auto& [sub, size] : opened) {
        QVERIFY2(sub->size() == size, qPrintable(sub->objectName()));
        QVERIFY(area.contains(sub->geometry().topLeft()));
        tops.push_back(sub->y());
    }
    std::sort(tops.begin(), tops.end());
    QVERIFY(std::adjacent_find(tops.begin(), tops.end()) == tops.end());

    // The tiles: the main menu keeps its size and lies within the area (its close box too);
    // no window is shrunk below what it needs.
    for (const char* tiling : {"mnuTileHorizontal", "mnuTileVertical"}) {
        run->action(tiling)->trigger();
        settle(100);
        for (const auto& [sub, size] : opened) {
            const QString what = QString(tiling) + " " + sub->objectName();
            if (sub == run->menu()) {
                QVERIFY2(sub->size() == size, qPrintable(what));
                // Within the area as far as the area is large enough.
                const QRect in = sub->geometry();
                QVERIFY2(in.width() > area.width() ? in.left() == 0 : in.right() <= area.right(),
                         qPrintable(what));
                QVERIFY2(in.height() > area.height() ? in.top() == 0 : in.bottom() <= area.bottom(),
                         qPrintable(what));
            }
            QVERIFY2(sub->width() >= sub->minimumSizeHint().width(), qPrintable(what));
            QVERIFY2(sub->height() >= sub->minimumSizeHint().height(), qPrintable(what));
            QVERIFY2(area.contains(sub->geometry().topLeft()), qPrintable(what));
        }
    }
}

void TestDesktop::altAndTheLetterPressTheMainMenusButtons() {
    QCOMPARE(test::accessKeyClashes(run->main.get()), QStringList());
    QTest::keyClick(run->main.get(), Qt::Key_I, Qt::AltModifier);
    // The button is pressed as a click is, shown pressed for a moment.
    QTRY_VERIFY(run->find<frmInitialize>("frmInitialize"));
    QTRY_VERIFY(run->find<frmInitialize>("frmInitialize")->isVisible());
    QVERIFY(!run->menu());
}

void TestDesktop::aSmallMainWindowScrollsToTheMainMenu() {
    frmMain& main = *run->main;
    main.showNormal();
    main.resize(900, 600);
    QTRY_COMPARE(main.size(), QSize(900, 600));
    settle();
    QMdiArea* mdi = main.mdi();
    const QRect area = mdi->viewport()->rect();
    QVERIFY(!area.contains(run->menu()->geometry()));

    // The scroll bars bring each edge of the menu, its close box among them, into view.
    QScrollBar* across = mdi->horizontalScrollBar();
    QScrollBar* down = mdi->verticalScrollBar();
    QVERIFY(across->isVisible() || down->isVisible());
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    settle(100);
    QVERIFY(area.contains(run->menu()->geometry().bottomRight()));
    across->setValue(across->minimum());
    down->setValue(down->minimum());
    settle(100);
    QVERIFY(area.contains(run->menu()->geometry().topLeft()));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
