#include <QApplication>

#include "platform/qt/qt_platform.h"
#include "platform/system_platform.h"
#include "shell/quit_sequence.h"
#include "shell/ui/frmMain.h"
#include "shell/workspace.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qv::Workspace workspace;
    qv::QtDialogs dialogs;
    qv::QtEventLoop events;
    qv::SystemClock clock;
    qv::SystemRandom random;
    qv::QtBeeper beeper;
    qv::frmMain main(workspace, dialogs, events, clock, random, beeper);
    dialogs.setParent(&main);
    // Quitting ends the process at once, even from inside a running computation's event
    // processing, where leaving the event loop would not stop the computation.
    main.setEndHook(qv::terminateProcess);
    main.startUp();
    return app.exec();
}
