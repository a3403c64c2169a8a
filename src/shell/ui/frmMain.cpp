#include "shell/ui/frmMain.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "common/arrays.h"
#include "priors/priors_file.h"
#include "shell/alg_file.h"
#include "shell/quit_sequence.h"
#include "shell/ui/child_menu_bar.h"
#include "shell/ui/frmCredits.h"
#include "shell/ui/frmDefaults.h"
#include "shell/ui/frmHelp.h"
#include "shell/ui/frmMenu.h"
#include "shell/ui/frmWisdom.h"
#include "shell/ui/owned_window.h"

namespace qv {

frmMain::frmMain(Workspace& ws, Dialogs& dialogs, EventLoop& events, Clock& clock, Random& random,
                 Beeper& beeper, QWidget* parent)
    : QMainWindow(parent),
      ws_(ws),
      events_(events, [&ws] { return ws.computationRunning(); }),
      platform_{dialogs, events_, *this, clock, random, beeper},
      mdi_(new QMdiArea(this)) {
    setObjectName("frmMain");
    setWindowTitle("Quorvane");
    setCentralWidget(mdi_);
    // A child window partly outside the area stays in reach through the scroll bars.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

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
    buildMenus();
}

frmMain::~frmMain() {
    // The information and help windows are top-level windows of their own (a disabled main
    // window must not disable them), so they are not deleted with this window's children.
    delete info_.data();
    delete help_.data();
}

void frmMain::buildMenus() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName("mnuMain");
    setMenuBar(menuBar_);
    // Kept open during a computation for its interrupt items; the runs hide or disable the
    // other items they must.
    ComputationHold::keepOpen(menuBar_);
    auto item = [this](QMenu* menu, const char* name, const char* caption, QKeySequence keys,
                       auto slot) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        if (!keys.isEmpty()) a->setShortcut(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    auto menu = [this](const char* name, const char* caption) {
        QMenu* m = menuBar_->addMenu(QString::fromUtf8(caption));
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };

    mnuApplication_ = menu("mnuApplication", "&Application");
    mnuMenu_ = item(mnuApplication_, "mnuMenu", "Main &menu", QKeySequence("Ctrl+M"),
                    [this] { showMenu(); });
    mnuApplication_->addSeparator()->setObjectName("mnuSep1");
    mnuExit_ = item(mnuApplication_, "mnuExit", "E&xit", QKeySequence("Ctrl+X"),
                    [this] { quitProgram(); });

    mnuBayesianInt_ = menu("mnuBayesianInt", "&Interrupt ");
    mnuInterruptBayes_ = item(mnuBayesianInt_, "mnuInterruptBayes", "I&nterrupt calculations",
                              QKeySequence("Ctrl+N"), [this] { ws_.eval.BayesInterrupt = -1; });
    mnuMLInt_ = menu("mnuMLInt", "&Interrupt");
    mnuInterruptML_ = item(mnuMLInt_, "mnuInterruptML", "&Interrupt calculations",
                           QKeySequence("Ctrl+I"), [this] { ws_.eval.MLInterrupt = -1; });

    mnuWindow_ = menu("mnuWindow", "&Window");
    item(mnuWindow_, "mnuCascade", "&Cascade", QKeySequence("Ctrl+C"), [this] { arrange(0); });
    item(mnuWindow_, "mnuTileHorizontal", "Tile &Horizontal", QKeySequence("Ctrl+H"),
         [this] { arrange(1); });
    item(mnuWindow_, "mnuTileVertical", "Tile &Vertical", QKeySequence("Ctrl+V"),
         [this] { arrange(2); });
    item(mnuWindow_, "mnuArrangeIcons", "&Arrange Icons", QKeySequence(), [this] { arrange(3); });
    listChildWindows(mnuWindow_, mdi_);
    setBayesianInterruptVisible(false);
    setMLInterruptVisible(false);

    auto top = [this](const char* name, const char* caption, auto slot) {
        QAction* a = menuBar_->addAction(QString::fromUtf8(caption));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
    };
    top("mnuDefaultNames", "&Defaults etc.", [this] { showDefaults(); });
    top("mnuWisdom", "Wisd&om", [this] { showWisdom(); });
    QMenu* about = menu("mnuAbout", "Abou&t");
    item(about, "mnuCredits", "&Credits", QKeySequence(), [this] { showCredits(); });
}

void frmMain::startUp() {
    EvaluateState& e = ws_.eval;
    for (auto* curve : {&e.ProfNegLnL, &e.ProfCIMean, &e.ProfX, &e.ProfPDF, &e.ProfNormPDF,
                        &e.ProfCIMode, &e.ProfCum, &e.GridPar}) {
        redim(*curve, 1);
    }
    redim(ws_.model.call.ModelGrad, 1);
    ws_.model.call.ModelHess.redim(1, 1);
    redim(ws_.shell.EditLock, 9);
    redim(e.GridObjSD, 3);
    redim(e.GridObjMean, 3);
    redim(e.GridFactor, 3);

    ws_.priors.PriorsOn = false;
    e.CovDone = false;
    ws_.alg.AlgFileName.clear();
    e.OptimisticSE = 0;
    ws_.priors.PriorsFileName.clear();
    e.MLProfileOn = false;
    e.BayesProfileOn = false;
    ws_.shell.InitializeAlready = false;
    // The main menu's writer of the priors, which the quit sequences call.
    setPriorsSaver([this] { return Save_Priors(ws_, platform_, PriorsSaver::MainMenu); });
    showMenu();
}

void frmMain::showMenu() {
    if (ws_.computationRunning()) return;
    if (!isVisible()) showMaximized();
    if (!menu_) {
        menu_ = new frmMenu(*this);
        mdi_->addSubWindow(menu_);
        // Its size is known only in the area, in the area's style and fonts.
        menu_->setFixedSize(menu_->sizeHint());
        menu_->Form_Load();
    }
    menu_->show();
    menu_->raise();
    mdi_->setActiveSubWindow(menu_);
}

void frmMain::unloadMenu() {
    if (!menu_) return;
    frmMenu* going = menu_;
    menu_ = nullptr;
    going->hide();
    going->deleteLater();
}

frmMenu* frmMain::menu() const {
    return menu_.data();
}

void frmMain::hideMenu() {
    if (menu_) menu_->hide();
}

void frmMain::setApplicationMenuEnabled(bool enabled) {
    mnuApplication_->menuAction()->setEnabled(enabled);
    mnuMenu_->setEnabled(enabled);
    mnuExit_->setEnabled(enabled);
}

void frmMain::setBayesianInterruptVisible(bool visible) {
    mnuBayesianInt_->menuAction()->setVisible(visible);
    mnuInterruptBayes_->setVisible(visible);
    placeInterruptMenus();
}

void frmMain::setMLInterruptVisible(bool visible) {
    mnuMLInt_->menuAction()->setVisible(visible);
    mnuInterruptML_->setVisible(visible);
    placeInterruptMenus();
}

void frmMain::placeInterruptMenus() {
    // A menu bar answers to the access key of every title it holds, hidden ones too: a
    // hidden interrupt menu leaves the bar, so that its "&I" does not take Alt+I from the
    // main menu's "&Initialize model".
    for (QMenu* m : {mnuBayesianInt_, mnuMLInt_}) menuBar_->removeAction(m->menuAction());
    for (QMenu* m : {mnuBayesianInt_, mnuMLInt_}) {
        if (m->menuAction()->isVisible())
            menuBar_->insertAction(mnuWindow_->menuAction(), m->menuAction());
    }
}

void frmMain::setOtherMenusVisible(bool visible) {
    for (const char* name : {"mnuWindow", "mnuDefaultNames", "mnuWisdom", "mnuAbout"}) {
        QAction* top = nullptr;
        for (QAction* a : menuBar_->actions())
            if (a->objectName() == QLatin1String(name)) top = a;
        if (!top) continue;
        top->setVisible(visible);
        top->setEnabled(visible);
        if (QMenu* m = top->menu())
            for (QAction* a : m->actions()) a->setEnabled(visible);
    }
}

void frmMain::closeRunWindows() {
    auto isRunWindow = [](const QObject* w) {
        return w && (w->objectName() == "frmOneFunction" || w->objectName() == "frmSimplex" ||
                     w->objectName() == "frmMarquardt");
    };
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if ((isRunWindow(sub) || isRunWindow(sub->widget())) && sub->isVisible()) sub->close();
    }
}

void frmMain::arrange(int arrangement) {
    switch (arrangement) {
        case 0: cascade(); break;
        case 1: tile(true); break;
        case 2: tile(false); break;
        case 3: arrangeIcons(); break;
        default: break;
    }
}

namespace {

// The child windows an arrangement moves: shown and not minimized, in the order they were made.
std::vector<QMdiSubWindow*> arrangedWindows(const QMdiArea* mdi) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden() || sub->isMinimized()) continue;
        if (sub->isMaximized()) sub->showNormal();
        windows.push_back(sub);
    }
    return windows;
}

// A window whose size its design fixes (the main menu, for one).
bool fixedSize(const QMdiSubWindow* sub) {
    return sub->minimumSize() == sub->maximumSize();
}

}  // namespace

void frmMain::cascade() {
    // Each window keeps its size; each next one lies a title bar lower and to the right,
    // starting again at the top left where its title bar would leave the area (the scroll
    // bars reach what lies outside).
    const std::vector<QMdiSubWindow*> windows = arrangedWindows(mdi_);
    const QRect area = mdi_->viewport()->rect();
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, mdi_) + 4;
    QPoint at(0, 0);
    for (QMdiSubWindow* sub : windows) {
        if (at.y() + step > area.height() || at.x() + 4 * step > area.width()) at = QPoint(0, 0);
        sub->move(at);
        sub->raise();
        at += QPoint(step, step);
    }
    if (!windows.empty()) mdi_->setActiveSubWindow(windows.back());
}

void frmMain::tile(bool oneAboveTheOther) {
    // Each window takes its share of the area, but never less than it needs to be used; a
    // window of fixed size keeps its size and is moved so that it lies within the area as
    // far as it fits (the scroll bars reach the rest).
    const std::vector<QMdiSubWindow*> windows = arrangedWindows(mdi_);
    if (windows.empty()) return;
    const QRect area = mdi_->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = windows[i];
        QRect cell;
        if (oneAboveTheOther) {
            const int top = area.height() * i / n, bottom = area.height() * (i + 1) / n;
            cell = QRect(0, top, area.width(), bottom - top);
        } else {
            const int left = area.width() * i / n, right = area.width() * (i + 1) / n;
            cell = QRect(left, 0, right - left, area.height());
        }
        const QSize size =
            fixedSize(sub) ? sub->size() : cell.size().expandedTo(sub->minimumSizeHint());
        const int x = std::max(0, std::min(cell.left(), area.width() - size.width()));
        const int y = std::max(0, std::min(cell.top(), area.height() - size.height()));
        sub->setGeometry(QRect(QPoint(x, y), size));
    }
}

void frmMain::arrangeIcons() {
    const QRect area = mdi_->viewport()->rect();
    int x = 0, row = 0;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden() || !sub->isMinimized()) continue;
        if (x > 0 && x + sub->width() > area.width()) {
            x = 0;
            ++row;
        }
        sub->move(x, area.height() - (row + 1) * sub->height());
        x += sub->width();
    }
}

bool frmMain::quitProgram(const std::function<SaveResult()>& savePriors) {
    const bool quit = Quit_Sequence(
        ws_.par, ws_.priors, platform_.dialogs, [this] { return Save_Alg(ws_, platform_); },
        savePriors);
    if (!quit) return false;
    quitting_ = true;
    endProgram(ws_, endHook_);
    return true;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (quitting_ || quitProgram()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void frmMain::showInfoWindow(QWidget* window) {
    delete info_.data();  // an earlier one, closed long ago
    info_ = window;
    setEnabled(false);
    ownByMainWindow(window, this);
    ComputationHold::keepOpen(window);  // opened from the menus, also during a run
    window->show();
    window->raise();
    window->activateWindow();
}

void frmMain::showDefaults() {
    showInfoWindow(new frmDefaults(this));
}
void frmMain::showWisdom() {
    showInfoWindow(new frmWisdom(this));
}
void frmMain::showCredits() {
    showInfoWindow(new frmCredits(this));
}

void frmMain::showHelp(const std::string& text) {
    if (!help_) {
        help_ = new frmHelp();
        ownByMainWindow(help_, this);
        ComputationHold::keepOpen(help_);
    }
    help_->show();
    help_->raise();
    help_->setHelpText(text);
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
