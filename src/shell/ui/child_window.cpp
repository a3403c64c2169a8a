#include "shell/ui/child_window.h"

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

void showChildWindow(QMdiArea* mdi, QMdiSubWindow* frame) {
    frame->show();
    frame->widget()->show();  // closing the frame hides its widget too
    frame->raise();
    mdi->setActiveSubWindow(frame);
}

}  // namespace qv
