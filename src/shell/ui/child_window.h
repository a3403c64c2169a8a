// The frame of one of the main window's child windows. A child window is one persistent
// widget of ours inside a frame of the multiple-document area; closing the frame only hides
// it (and its widget), so the window is shown again rather than made anew.
#pragma once

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace qv {

// Puts `inner` into a new frame of `mdi`, named after it ("<objectName>Window") and titled
// `caption`; the frame outlives its closing and starts hidden. Flags, when given, replace
// the frame's window flags.
QMdiSubWindow* addChildWindow(QMdiArea* mdi, QWidget* inner, const QString& caption,
                              Qt::WindowFlags flags = {});

// Sets the frame's size and place in twips.
void placeChildWindow(QMdiSubWindow* frame, int leftTwips, int topTwips, int widthTwips,
                      int heightTwips);

// The width of a button of the design's width, or more where its font needs it: the style's
// margins and a character's room on each side of the caption.
int fittingButtonWidth(const QPushButton* button, int designTwips);

// The height of one line of the text box `box` as it lays out its text.
double lineHeight(const QPlainTextEdit* box);

// The height, at most `pixels`, at which the text box `box` shows whole lines of its font
// (at least one), its frame included.
int wholeLinesHeight(const QPlainTextEdit* box, int pixels);

// Shows the frame and its widget, in front of the other child windows and active.
void showChildWindow(QMdiArea* mdi, QMdiSubWindow* frame);

// Whether a close request goes on to close an open child window: refused while `busy` (a
// report or profile is being built into it), accepted otherwise; true the first time, when
// `open` is cleared.
bool acceptClose(QCloseEvent* event, bool busy, bool& open);

}  // namespace qv
