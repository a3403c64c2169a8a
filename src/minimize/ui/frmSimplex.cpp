/*
 * Runs the Simplex minimization from the menu and shows its progress in one reusable child window.
 * A run starts in cmdSimplex_Click, which hands the window to the minimizer as its view; each view
 * write passes through ensureOpen, so a closed window comes back before text is set. Closing only
 * hides the window, and open_ records which state it is in. The interrupt button stops nothing
 * itself: it leaves a flag in the workspace for the run to pick up.
 */
#include "minimize/ui/frmSimplex.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QVBoxLayout>
#include <algorithm>

#include "minimize/objective.h"
#include "platform/qt/computation_hold.h"
#include "platform/qt/qt_platform.h"
#include "priors/ui/frmReviewPriors.h"
#include "shell/main_menu.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "shell/ui/run_command.h"

namespace qv {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QPlainTextEdit* makePane(QWidget* parent, const char* name) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(name);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    return pane;
}

}  // namespace

// The member order in the class matters here: splitter_ is initialized before the two panes,
// because makePane takes it as their parent. A QSplitter adopts child widgets in the order they
// are created, so the initial simplex ends up above the progress without any addWidget call.
frmSimplex::frmSimplex(frmMain& main)
    : main_(main),
      ws_(main.ws()),
      cmdStop_(new QPushButton("&Interrupt", this)),
      splitter_(new QSplitter(Qt::Vertical, this)),
      rtbSimplexInitial_(makePane(splitter_, "rtbSimplexInitial")),
      rtbSimplex_(makePane(splitter_, "rtbSimplex")) {
    setObjectName("frmSimplex");
    // The object name is also the key by which simplexWindow finds this window again.
    ComputationHold::keepOpen(this);  // the run's window: its interrupt
    QFont font("MS Sans Serif");
    font.setPointSizeF(9.75);
    setFont(font);

    cmdStop_->setObjectName("cmdStop");
    cmdStop_->setToolTip("Click here to interrupt the current minimization");
    splitter_->setChildrenCollapsible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(cmdStop_);
    // Stretch 1 gives the splitter all the spare height, and the button keeps its natural one.
    column->addWidget(splitter_, 1);
    connect(cmdStop_, &QPushButton::clicked, this, [this] { cmdStop_Click(); });

    sub_ = addChildWindow(main.mdi(), this,
                          "Simplex minimization (uses geometry; works best for models whose "
                          "behaviour is markedly non-linear; initial progress is sensitive to "
                          "step sizes)");
}

// Resets the button, panes, fonts and placement only on the change from closed to open; while the
// window is open it returns at once, so repeated progress writes keep the user's size and splitter
// position.
void frmSimplex::ensureOpen() {
    if (open_) return;
    open_ = true;
    cmdStop_->setText("&Interrupt");
    cmdStop_->setEnabled(true);
    rtbSimplexInitial_->clear();
    rtbSimplex_->clear();
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Up to 25 free parameters are shown at 10 points, 26 or more at 8, so that the wider rows fit
    // better.
    fixed.setPointSize(ws_.free.NFree <= 25 ? 10 : 8);
    rtbSimplexInitial_->setFont(fixed);
    rtbSimplex_->setFont(fixed);
    placeChildWindow(sub_, 500, 500, 14000, 9000);
    showChildWindow(main_.mdi(), sub_);
    // The upper pane shows whole lines of the initial simplex; set once the window sits in the
    // main window's area, since the splitter shares out its height again when it is first laid
    // out.
    const int upper = wholeLinesHeight(rtbSimplexInitial_, twipsToPixels(3000));
    // The lower pane gets what the upper pane and the handle leave: with a height of 400, a handle
    // of 5 and an upper pane of 150 that is 245. The floor of 1 keeps the size positive in a very
    // low window.
    splitter_->setSizes(
        {upper, std::max(1, splitter_->height() - splitter_->handleWidth() - upper)});
}

void frmSimplex::unload() {
    if (open_) sub_->close();
}

void frmSimplex::showEmpty() {
    ensureOpen();
    rtbSimplexInitial_->clear();
    rtbSimplex_->clear();
}

void frmSimplex::setInitialText(const std::string& text) {
    ensureOpen();
    rtbSimplexInitial_->setPlainText(qs(text));
}

void frmSimplex::setProgressText(const std::string& text) {
    ensureOpen();
    rtbSimplex_->setPlainText(qs(text));
}

void frmSimplex::enableStop() {
    ensureOpen();
    cmdStop_->setEnabled(true);
}

void frmSimplex::setStopCaption(const std::string& caption) {
    ensureOpen();
    cmdStop_->setText(qs(caption));
}

void frmSimplex::cmdStop_Click() {
    // The caption and the disabled button tell the user that the request is noted; enableStop or
    // the next opening makes the button usable again.
    ws_.minimize.simplex.MinInterrupt = -1;
    cmdStop_->setEnabled(false);
    main_.setPanel(5, 1, "Interrupt pending...");
}

void frmSimplex::closeEvent(QCloseEvent* event) {
    event->accept();
    // A close that arrives when the window is already marked closed must not blank the status
    // panels or bring up the menu a second time.
    if (!open_) return;
    open_ = false;
    rtbSimplexInitial_->clear();
    rtbSimplex_->clear();
    // Also removes the "Interrupt pending..." text that cmdStop_Click may have left in panel 1.
    for (int p = 1; p <= 3; ++p) main_.setPanel(5, p, "");
    sub_->hide();
    // A running computation (this Simplex, a Marquardt run, a profile) brings the menu back
    // itself when it ends.
    if (!ws_.computationRunning()) main_.showMenu();
}

frmSimplex& simplexWindow(frmMain& main) {
    if (auto* w = main.findChild<frmSimplex*>("frmSimplex")) return *w;
    return *new frmSimplex(main);
}

void cmdSimplex_Click(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    Workspace& ws = main.ws();
    Platform& platform = main.platform();
    bool somethingToDo = false;
    {
        // From here on closing the Simplex window does not bring the main menu back.
        ComputationGuard running(ws);
        giveWayToRun(menu);
        somethingToDo = Simplex_Prepare(ws);
        if (somethingToDo) {
            const SimplexOutcome outcome =
                Simplex_Minimize(ws, platform, simplexWindow(main), programObjective(ws, platform));
            // Still inside the guard's scope, so closing the Simplex window during this step does
            // not bring the menu back either.
            if (outcome == SimplexOutcome::Minimum && ws.priors.PriorsOn) Show_ReviewPriors(main);
        }
    }
    // The guard has ended by now. The menus are restored on both paths, before the message box, so
    // the user returns to a usable main window even when nothing was run.
    main.showMenu();
    main.setApplicationMenuEnabled(true);
    if (frmMenu* shown = main.menu()) setTwelveEnabled(*shown, true);
    if (!somethingToDo)
        platform.dialogs.msgBox("All step sizes are zero", vbExclamation,
                                "There is nothing to do!");
}

}  // namespace qv
