/*
 * Makes, places, shows and closes the frames of child windows, and measures buttons and text boxes
 * in the font really in use. A frame from addChildWindow stays hidden until showChildWindow, and
 * acceptClose serves the close event of a window's widget. wholeLinesHeight builds on lineHeight,
 * so the box needs its final font and document margin before either is called.
 */
#include "shell/ui/child_window.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_platform.h"

namespace qv {

QMdiSubWindow* addChildWindow(QMdiArea* mdi, QWidget* inner, const QString& caption,
                              Qt::WindowFlags flags) {
    auto* frame = new QMdiSubWindow;
    frame->setObjectName(inner->objectName() + "Window");
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    if (flags != Qt::WindowFlags()) frame->setWindowFlags(flags);
    frame->setWindowTitle(caption);
    frame->setWidget(inner);
    mdi->addSubWindow(frame);
    frame->hide();
    return frame;
}

void placeChildWindow(QMdiSubWindow* frame, int leftTwips, int topTwips, int widthTwips,
                      int heightTwips) {
    frame->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    frame->move(twipsToPixels(leftTwips), twipsToPixels(topTwips));
}

int fittingButtonWidth(const QPushButton* button, int designTwips) {
    return std::max(twipsToPixels(designTwips),
                    button->sizeHint().width() + 2 * button->fontMetrics().averageCharWidth());
}

double lineHeight(const QPlainTextEdit* box) {
    // One line of its font as the box lays it out: a one-line text less the one margin its
    // block carries.
    QTextDocument probe;
    // The probe gets the layout class that a QPlainTextEdit uses, as a QTextDocument's default
    // layout may measure a line differently.
    probe.setDocumentLayout(new QPlainTextDocumentLayout(&probe));
    probe.setDefaultFont(box->font());
    probe.setDocumentMargin(box->document()->documentMargin());
    probe.setPlainText(QStringLiteral("X"));
    return probe.documentLayout()->blockBoundingRect(probe.firstBlock()).height() -
           probe.documentMargin();
}

int wholeLinesHeight(const QPlainTextEdit* box, int pixels) {
    const double line = lineHeight(box);
    const double margin = box->document()->documentMargin();
    const int frame = 2 * box->frameWidth();
    // With lines of 15 pixels, a margin of 4 and a frame width of 1, 110 pixels hold (110 - 2 - 8)
    // / 15, cut to 6 lines, and the result is 90 + 8 + 2 = 100.
    const int lines = std::max(1, static_cast<int>((pixels - frame - 2 * margin) / line));
    return static_cast<int>(std::ceil(lines * line + 2 * margin)) + frame;
}

void showChildWindow(QMdiArea* mdi, QMdiSubWindow* frame) {
    frame->show();
    frame->widget()->show();  // closing the frame hides its widget too
    frame->raise();
    mdi->setActiveSubWindow(frame);
}

bool acceptClose(QCloseEvent* event, bool busy, bool& open) {
    if (busy) {
        event->ignore();
        return false;
    }
    event->accept();
    // Closing a window that is already closed is accepted as well, but returns false, so that the
    // caller's closing work runs once.
    if (!open) return false;
    open = false;
    return true;
}

}  // namespace qv
