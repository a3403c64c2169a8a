// A child window with menus of its own: while it is the active child window its menu bar
// stands in the main window's place, as in any multiple-document program, and the main
// window's own menu bar is put aside unchanged, so that its shortcuts do not fire meanwhile.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace qv {

// Registers `bar` as the menu bar of `child` in the main window `main`, whose children live
// in `mdi`. The bar is owned by the main window from then on.
void setChildMenuBar(QMainWindow* main, QMdiArea* mdi, QMdiSubWindow* child, QMenuBar* bar);

// Keeps the end of a "&Window" menu listing the visible child windows of `mdi`, the active
// one checked; choosing one activates it.
void listChildWindows(QMenu* menu, QMdiArea* mdi);

}  // namespace qv
