#include <QApplication>

#include "platform/qt/qt_platform.h"
#include "platform/system_platform.h"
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
    main.showMaximized();
    return app.exec();
}
