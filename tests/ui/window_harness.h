// The program's main window under a window test: a fresh workspace, scripted dialogs and
// fakes for the other ports, the ways a test reaches the main menu, the child windows and
// their controls, and the runs of the minimizers from the main menu on the 40-trip fleet.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "minimize/objective.h"
#include "model/model_reset.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "support/file_text.h"
#include "support/scripted_platform.h"
#include "support/tidemoor_fleet.h"

namespace qv::test {

// Processes the window system's events at every yield, so that a test's timers, clicks and
// checks land at a known point of a run; `onYield` sees the count.
class EveryYield : public EventLoop {
public:
    int yields = 0;
    std::function<void(int)> onYield;
    void yield() override {
        ++yields;
        QApplication::processEvents();
        if (onYield) onYield(yields);
    }
    void waitUntil(const std::function<bool()>& done) override {
        while (!done()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// Clicks a button the user can see and use; an option button on its indicator and caption,
// at its left, where it responds.
inline void press(QAbstractButton* b) {
    QVERIFY(b);
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());
    const bool option = qobject_cast<QRadioButton*>(b) != nullptr;
    QTest::mouseClick(b, Qt::LeftButton, {}, option ? QPoint(8, b->height() / 2) : QPoint());
}

// One run of the program on the event loop `Loop`. The main window is made but not started:
// the test starts it as the program does (main->startUp()) or shows what it needs. A dialog
// nobody scripted is collected in `failures`; the test's cleanup calls
// expectEveryDialogAnswered().
template <class Loop>
struct WindowRun {
    Workspace ws;
    ScriptedDialogs dialogs;
    Loop events;
    FakeClock clock;
    FakeRandom random;
    FakeBeeper beeper;
    QStringList failures;
    std::unique_ptr<frmMain> main;

    // `onScreen`, when given, shows the dialogs in place of the scripted ones.
    explicit WindowRun(Dialogs* onScreen = nullptr) {
        dialogs.fail = [this](const std::string& what) {
            failures << QString::fromStdString(what);
        };
        main = std::make_unique<frmMain>(ws, onScreen ? *onScreen : dialogs, events, clock, random,
                                         beeper);
    }
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    frmMenu* menu() const { return main->menu(); }
    QPushButton* button(MenuButton b) const { return menu()->button(b); }
    void click(MenuButton b) const { QTest::mouseClick(button(b), Qt::LeftButton); }
    // Presses the main menu's button `b` as the user does: the menu on screen, the button usable.
    void pressMenu(MenuButton b) const {
        QVERIFY(menu() && menu()->isVisible());
        press(button(b));
    }
    QAction* action(const char* name) const { return main->findChild<QAction*>(name); }
    bool applicationMenuEnabled() const { return action("mnuMenu")->isEnabled(); }
    template <class W>
    W* find(const char* name) const {
        return main->findChild<W*>(name);
    }

    // Runs `look` on the window `name` once the show that follows has it on screen, then
    // closes it unless `look` did (also after a failed check); with no window on screen, lets
    // the show return. `looked` tells whether `look` ran.
    template <class W>
    void lookWhenShown(const char* name, std::function<void(W&)> look, bool& looked) {
        QTimer::singleShot(0, [this, name, look = std::move(look), &looked] {
            auto* w = find<W>(name);
            if (!w || !w->isVisible()) {
                ws.shell.WindowClosed = -1;  // no window to look at: let the show return
                return;
            }
            looked = true;
            look(*w);
            if (w->isVisible()) w->close();
        });
    }

    // The objective at the parameter values `vec`, as the minimizers see it.
    double objectiveAt(std::vector<double> vec) {
        return Evaluate_Objective(ws, main->platform(), vec, 1);
    }

    // The names of the main menu's enabled buttons in menu order; "no menu" without one.
    QStringList enabledButtons() const {
        if (!menu()) return {"no menu"};
        QStringList on;
        for (int i = 0; i < kMenuButtonCount; ++i) {
            QPushButton* b = button(static_cast<MenuButton>(i));
            if (b->isEnabled()) on << b->objectName();
        }
        return on;
    }

    // Every dialog shown was scripted, and every scripted answer was used.
    void expectEveryDialogAnswered() const {
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
        QCOMPARE(dialogs.pending(), std::size_t(0));
    }
};

// The child `name` of `window`; a test without it cannot go on.
template <class T>
T* child(QWidget* window, const char* name) {
    T* w = window ? window->findChild<T*>(name) : nullptr;
    if (!w) qFatal("no %s", name);
    return w;
}

// Picks `text` from the list of the combo box `box` of `window`.
inline void choose(QWidget* window, const char* box, const char* text) {
    auto* cbo = child<QComboBox>(window, box);
    const int i = cbo->findText(text);
    QVERIFY2(i >= 0, text);
    cbo->setCurrentIndex(i);
}

// The initialization windows as the model's reset uses them when a test initializes the
// model without them: their closing brings the main menu back.
struct MenuBackWindows : ResetWindows {
    frmMain& main;
    explicit MenuBackWindows(frmMain& m) : main(m) {}
    void unloadDataWindows() override { main.showMenu(); }
    void showMainMenu() override { main.showMenu(); }
    MenuView& mainMenu() override { return *main.menu(); }
};

// A minimizer run from the main menu, on the fleet of 40 boat-trips.
struct FleetRun : WindowRun<EveryYield> {
    FleetRun() { main->startUp(); }

    // The model initialized from the fleet, then the default algorithm data loaded from the
    // menu, and the simulation's values set with steps on the parameters `free`.
    void initializeWithDefaults(std::initializer_list<int> free) {
        MenuBackWindows windows(*main);
        QCOMPARE(readFleet(ws, main->platform(), 40, windows), ContinueOutcome::Initialized);
        dialogs.push({answerMsg(vbNo, "Load an existing algorithm data file?"),
                      answerMsg(vbOK, "Algorithm data set to default values.")});
        click(MenuButton::LoadAlg);
        startAtSimulationDefaults(ws.par, free);
    }

    // The log `name` in the temporary folder, open for the runs with a record every
    // `frequency` iterations; closeLog() closes it and gives its text, removing the file.
    void openLog(const std::string& name, std::int16_t frequency) {
        // The process number keeps a test's offscreen and X11 runs, which go side by side,
        // out of each other's log.
        logPath = QDir::tempPath().toStdString() + "/" +
                  std::to_string(QCoreApplication::applicationPid()) + "." + name;
        QVERIFY(ws.log.open(logPath, nullptr));
        ws.shell.LogOpen = -1;
        ws.alg.FileFreq = frequency;
    }
    std::string closeLog() {
        ws.log.close();
        const std::string text = fileText(logPath);
        std::filesystem::remove(logPath);
        return text;
    }

    // The main menu back after a run: every button and the "&Application" menu enabled, no
    // computation running, the progress panels empty.
    void expectMenuBack() const {
        QVERIFY(menu());
        QVERIFY(menu()->isVisible());
        for (int i = 0; i < kMenuButtonCount; ++i)
            QVERIFY(button(static_cast<MenuButton>(i))->isEnabled());
        QVERIFY(applicationMenuEnabled());
        QCOMPARE(ws.computationsRunning, 0);
        for (int p = 1; p <= 4; ++p) QCOMPARE(main->panel(5, p), std::string());
    }

    std::string logPath;
};

}  // namespace qv::test
