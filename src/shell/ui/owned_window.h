// Windows of their own shown over the main window (not child windows inside it). Each is
// owned by the main window: a dialog-type window whose transient parent is the main window,
// which on X11 writes WM_TRANSIENT_FOR, so that the window manager keeps it above the main
// window whatever the user clicks or closes. (The transient parent of a plain Qt::Window is
// ignored there.)
#pragma once

#include <QWidget>

namespace qv {

// A title and a close button only.
inline constexpr Qt::WindowFlags kOwnedWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Makes `window`, a dialog-type window without a parent widget (so that disabling the main
// window leaves it usable), owned by `main`.
void ownByMainWindow(QWidget* window, QWidget* main);

}  // namespace qv
