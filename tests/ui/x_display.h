// What a window test sees of a real X server (QT_QPA_PLATFORM=xcb): the window manager's
// stacking order of the top-level windows, and pointer clicks made through the server itself,
// so that the window manager receives them as it receives the user's.
#pragma once

#include <QPoint>
#include <QWidget>
#include <vector>

namespace qv::test {

// True when the windows are on an X server (not offscreen).
bool onXServer();

// The window manager's stacking order of its client windows, lowest first
// (_NET_CLIENT_LIST_STACKING of the root window).
std::vector<WId> stackingOrder();

// True when the top-level window `upper` lies above `lower` in the stacking order.
bool stackedAbove(const QWidget* upper, const QWidget* lower);

// Moves the pointer to the screen point `global` and clicks the left button there, as the
// user does: the window manager sees the click before the program does.
void clickOnScreen(QPoint global);

}  // namespace qv::test
