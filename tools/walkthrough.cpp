// Drives the program's windows along the README's walk-through, on the example fleet, and
// saves a picture of the windows at each step (QWidget::grab). The dialogs are answered as
// the walk-through answers them; any other dialog stops the run. scripts/screenshots runs it
// offscreen from a folder that holds a copy of examples/, so the pictures show short paths.
//
//   walkthrough <picture folder>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "minimize/ui/frmMarquardt.h"
#include "minimize/ui/frmSimplex.h"
#include "model/ui/frmSummary.h"
#include "platform/qt/qt_platform.h"
#include "shell/ui/frmAlgo.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "support/scripted_platform.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::answerSave;

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "walkthrough: %s\n", what.c_str());
    std::exit(1);
}

template <class T>
T* child(QObject* parent, const char* name) {
    T* w = parent->findChild<T*>(name);
    if (!w) fail(std::string("no ") + name);
    return w;
}

void press(QAbstractButton* b) {
    if (!b->isVisible() || !b->isEnabled()) fail("cannot press " + b->text().toStdString());
    b->click();
}

void choose(QWidget* window, const char* box, const char* text) {
    auto* cbo = child<QComboBox>(window, box);
    const int i = cbo->findText(text);
    if (i < 0) fail(std::string(box) + " does not offer " + text);
    cbo->setCurrentIndex(i);
}

class Pictures {
public:
    explicit Pictures(QString folder) : folder_(std::move(folder)) {}
    void take(QWidget* w, const char* name) {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QString path = folder_ + "/" + name + ".png";
        if (!w->grab().save(path)) fail("cannot write " + path.toStdString());
        std::printf("%s\n", qPrintable(path));
    }

private:
    QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) fail("usage: walkthrough <picture folder>");
    Pictures pictures(QString::fromLocal8Bit(argv[1]));

    Workspace ws;
    test::ScriptedDialogs dialogs;
    dialogs.fail = [](const std::string& what) { fail(what); };
    QtEventLoop events;
    test::FakeClock clock;
    test::FakeRandom random;
    test::FakeBeeper beeper;
    frmMain main(ws, dialogs, events, clock, random, beeper);
    main.setEndHook([] {});
    main.startUp();
    auto menuButton = [&main](MenuButton b) {
        if (!main.menu()) fail("the main menu is not there");
        return main.menu()->button(b);
    };
    pictures.take(&main, "01-main-menu");

    // Initialize the model from the example fleet.
    press(menuButton(MenuButton::Initialize));
    QWidget* init = child<QWidget>(&main, "frmInitialize");
    pictures.take(init, "02-initialize");
    press(child<QPushButton>(init, "cmdContinue"));
    QWidget* read = child<QWidget>(&main, "frmReadData");
    press(child<QRadioButton>(read, "optAnalSimData"));
    choose(read, "cboMaxHours", "8");
    choose(read, "cboDBL", "4");
    choose(read, "cboNinP", "3");
    dialogs.push({answerMsg(vbNo, "Will you want to preview the input data?"),
                  answerOpen("examples/fleet.sim")});
    press(child<QPushButton>(read, "cmdOpenData"));
    pictures.take(read, "03-read-data");
    press(child<QPushButton>(read, "cmdContinue"));

    // Load its algorithm data and look at them in the editor.
    dialogs.push({answerMsg(vbYes, "Load an existing algorithm data file?"),
                  answerOpen("examples/fleet.alg")});
    press(menuButton(MenuButton::LoadAlg));
    pictures.take(&main, "04-ready");
    press(menuButton(MenuButton::EditAlg));
    pictures.take(child<frmAlgo>(&main, "frmAlgo")->subWindow(), "05-editor");
    dialogs.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    press(child<QPushButton>(&main, "cmdFinish"));

    // Minimize with the Simplex, then with the Marquardt from where the Simplex ended.
    dialogs.push(answerMsg(vbOK, "Minimum found using Simplex!"));
    press(menuButton(MenuButton::Simplex));
    pictures.take(simplexWindow(main).subWindow(), "06-simplex");
    dialogs.push({answerMsg(vbNo, "Choose 'Yes' if you have provided ANALYTICAL derivatives"),
                  answerMsg(vbOK, "NUMERICAL"),
                  answerMsg(vbNo, "Do you want to see the partial derivatives"),
                  answerMsg(vbOK, "Minimum found using Marquardt!")});
    press(menuButton(MenuButton::Marquardt));
    pictures.take(marquardtWindow(main).subWindow(), "07-marquardt");

    // The results summary, saved.
    dialogs.push(answerInput("100", "Please enter the number of simulations"));
    press(menuButton(MenuButton::UserSummary));
    frmSummary& summary = summaryWindow(main);
    dialogs.push(answerSave("fleet_results.qvo"));
    press(summary.saveButton());
    pictures.take(summary.subWindow(), "08-summary");
    summary.subWindow()->close();

    if (dialogs.pending() != 0) fail("some dialogs were never shown");
    return 0;
}
