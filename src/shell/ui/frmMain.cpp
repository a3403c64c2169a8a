#include "shell/ui/frmMain.h"

#include <QHBoxLayout>
#include <QStatusBar>
#include <QVBoxLayout>

namespace qv {

frmMain::frmMain(Workspace& ws, Dialogs& dialogs, EventLoop& events, Clock& clock,
                 Random& random, Beeper& beeper, QWidget* parent)
    : QMainWindow(parent),
      ws_(ws),
      platform_{dialogs, events, *this, clock, random, beeper},
      mdi_(new QMdiArea(this)) {
    setObjectName("frmMain");
    setWindowTitle("Quorvane");
    setCentralWidget(mdi_);

    // Six status bars stacked at the bottom: stbMain5 on top, stbMain0 at the bottom edge.
    static const int panelCounts[6] = {2, 2, 3, 6, 2, 5};
    bars_.resize(6);
    panels_.resize(6);
    auto* stack = new QWidget(this);
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int b = 5; b >= 0; --b) {
        auto* bar = new QWidget(stack);
        bar->setObjectName(QString("stbMain%1").arg(b));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(1, 1, 1, 1);
        row->setSpacing(2);
        for (int p = 0; p < panelCounts[b]; ++p) {
            auto* label = new QLabel(bar);
            label->setObjectName(QString("stbMain%1_%2").arg(b).arg(p + 1));
            label->setTextFormat(Qt::PlainText);
            label->setFrameShape(QFrame::StyledPanel);
            label->setFrameShadow(QFrame::Sunken);
            row->addWidget(label, 1);
            panels_[b].push_back(label);
        }
        column->addWidget(bar);
        bars_[b] = bar;
        bar->setVisible(b == 0 || b == 1 || b == 5);
    }
    QMainWindow::statusBar()->addWidget(stack, 1);
    QMainWindow::statusBar()->setSizeGripEnabled(true);
}

void frmMain::setPanel(int bar, int panel, const std::string& text) {
    if (bar < 0 || bar > 5 || panel < 1 || panel > static_cast<int>(panels_[bar].size())) return;
    panels_[bar][panel - 1]->setText(QString::fromStdString(text));
}

std::string frmMain::panel(int bar, int panel) const {
    if (bar < 0 || bar > 5 || panel < 1 || panel > static_cast<int>(panels_[bar].size())) return {};
    return panels_[bar][panel - 1]->text().toStdString();
}

void frmMain::showBar(int bar, bool visible) {
    if (bar >= 0 && bar <= 5) bars_[bar]->setVisible(visible);
}

bool frmMain::barVisible(int bar) const {
    return bar >= 0 && bar <= 5 && !bars_[bar]->isHidden();
}

}  // namespace qv
