// The start of the main menu's run commands (the one function call, the Simplex and the
// Marquardt).
#pragma once

namespace qv {

class frmMenu;

// The main menu and the "&Application" menu give way to a run window: the open run windows
// close, the menu's twelve buttons are disabled, the menu is unloaded and the "&Application"
// menu disabled.
void giveWayToRun(frmMenu& menu);

}  // namespace qv
