/*
 * Fetches the main window before anything else, since the menu that leads to it is unloaded on the
 * way.
 */
#include "shell/ui/run_command.h"

#include "shell/main_menu.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"

namespace qv {

void giveWayToRun(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    main.closeRunWindows();
    setTwelveEnabled(menu, false);
    main.unloadMenu();
    main.setApplicationMenuEnabled(false);
}

}  // namespace qv
