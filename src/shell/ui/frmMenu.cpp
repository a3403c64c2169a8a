/*
 * Builds the main menu as a subwindow of the main window's area: a welcome line, a grid of buttons
 * and the model's name. The constructor makes the widgets from a table and leaves just two buttons
 * enabled; Form_Load(), which frmMain calls after adding the window to its area, then applies the
 * workflow state and fills in the name. Clicks go to handlers that get this menu or the main
 * window's workspace and platform. Closing the window unloads it through frmMain, so the next
 * showing starts with a new object.
 */
#include "shell/ui/frmMenu.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "evaluate/ui/frmCovDisplay.h"
#include "evaluate/ui/frmParEvals.h"
#include "minimize/ui/frmMarquardt.h"
#include "minimize/ui/frmSimplex.h"
#include "model/model.h"
#include "model/ui/frmInitialize.h"
#include "model/ui/frmSummary.h"
#include "platform/qt/qt_platform.h"
#include "priors/ui/frmLoadPriors.h"
#include "rank/ui/frmRank.h"
#include "shell/alg_file.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmAlgo.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmOneFunction.h"

namespace qv {

namespace {

// One row of the table below. The row's position ties it to its MenuButton value, so a new button
// needs its row at the matching place: kButtons[2], for instance, describes EditAlg.
struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* toolTip;
};

// In the order of MenuButton. Each access key is the only one of its letter in the main
// window (its menu bar and the child windows shown with the menu included), so that Alt and
// the letter press the button.
const ButtonDesign kButtons[kMenuButtonCount] = {
    {"cmdInitialize", "&Initialize model",
     "Loads a form that tells you how to prepare your data and initialize your model"},
    {"cmdLoadAlg", "&Load algorithm data",
     "Loads or creates a file that contains parameter estimates and other info used by the "
     "minimization algorithms"},
    {"cmdEditAlg", "&Edit  algorithm data", "Allows you to edit the algorithm data"},
    {"cmdSaveAlg", "&Save algorithm data", "Allows you to save the algorithm data"},
    {"cmdOneFunction", "&1 Function call",
     "Calculates the objective function at the current parameter estimates"},
    {"cmdBayesian", "Set &Bayesian priors",
     "Allows you to assign Bayesian prior probabilities to the parameters to be estimated"},
    {"cmdSimplex", "Simple&x", "Searches for an objective function minimum using simplex geometry"},
    {"cmdMarquardt", "&Marquardt",
     "Searches for an objective function minimum using numerical (automatic) or analytical (if "
     "user-supplied) derivatives"},
    {"cmdRank", "Multi-model statisti&cs",
     "Uses AICc to rank and average among the best competing models"},
    {"cmdUserSummary", "Single model &results",
     "Produces a saveable summary (and perhaps plots) of the results for a single model at the "
     "current parameter estimates"},
    {"cmdCovariance", "Sin&gle model covariances",
     "Produces an asymptotically consistent (i.e., central limit theorem applies when sample size "
     "is large) covariance matrix of the estimated parameters"},
    {"cmdParEstimate", "E&valuate single model parameter estimates",
     "Uses maximum-likelihood or Bayesian procedures to assess individual parameter estimates"},
    {"cmdQuit", "&Quit", "Quit Quorvane"},
};

// A label in the window's font, or in a serif one where the design asks for it.
QLabel* styledLabel(QWidget* parent, const char* name, const QString& text, int pointSize,
                    bool bold, bool italic, QColor colour, bool serif = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    if (serif) {
        // The style hint lets Qt choose another serif font where the named family is not
        // installed.
        font.setFamily(QStringLiteral("Times New Roman"));
        font.setStyleHint(QFont::Serif);
    }
    // A size of zero or less keeps the size of the label's default font.
    if (pointSize > 0) font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    // The palette is copied, changed and set again, so that only the text colour differs from the
    // default.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

// The window has no parent until frmMain adds it to the area. The flags give it a title bar and a
// close button, but no minimize or maximize button.
frmMenu::frmMenu(frmMain& main)
    : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint),
      main_(main) {
    setObjectName("frmMenu");
    setWindowTitle("Main menu");
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);

    auto* top = new QHBoxLayout();
    auto* imgHandshake = new QLabel(body);
    imgHandshake->setObjectName("imgHandshake");
    imgHandshake->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(32, 32));
    top->addWidget(imgHandshake, 0, Qt::AlignTop);
    QLabel* lblWelcome = styledLabel(body, "lblWelcome",
                                     "Welcome to Quorvane: a parameter estimation and evaluation "
                                     "infrastructure for non-linear models",
                                     16, true, true, QColor(128, 0, 128), true);
    lblWelcome->setWordWrap(true);
    lblWelcome->setAlignment(Qt::AlignCenter);
    top->addWidget(lblWelcome, 1);
    column->addLayout(top);

    // This loop has to come before the layout and the connections below, which fetch the buttons
    // through button().
    for (int i = 0; i < kMenuButtonCount; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kButtons[i].caption), body);
        b->setObjectName(kButtons[i].name);
        b->setToolTip(QString::fromUtf8(kButtons[i].toolTip));
        b->setMinimumWidth(fittingButtonWidth(b, 2900));
        b->setMinimumHeight(twipsToPixels(600));
        buttons_[i] = b;
    }
    // Three rows of four; Simplex and Marquardt share a place under "Minimize with...".
    auto* grid = new QGridLayout();
    // Places one button at a zero-based row and column. Thirteen buttons fill twelve places,
    // because the pair below shares row 1, column 2.
    auto at = [&](MenuButton b, int row, int col) { grid->addWidget(button(b), row, col); };
    at(MenuButton::Initialize, 0, 0);
    at(MenuButton::LoadAlg, 0, 1);
    at(MenuButton::EditAlg, 0, 2);
    at(MenuButton::SaveAlg, 0, 3);
    at(MenuButton::OneFunction, 1, 0);
    at(MenuButton::Bayesian, 1, 1);
    auto* minimize = new QVBoxLayout();
    minimize->setSpacing(0);
    minimize->addWidget(styledLabel(body, "Label1", "Minimize with...", 8, false, true,
                                    palette().color(QPalette::WindowText)));
    auto* pair = new QHBoxLayout();
    for (MenuButton b : {MenuButton::Simplex, MenuButton::Marquardt}) {
        // Replaces the minimum width set in the loop. The two ask for 1400 each instead of 2900,
        // so that together (2800) they take about the room of one ordinary button, if their
        // captions allow it.
        button(b)->setMinimumWidth(fittingButtonWidth(button(b), 1400));
        pair->addWidget(button(b));
    }
    minimize->addLayout(pair);
    grid->addLayout(minimize, 1, 2);
    at(MenuButton::Rank, 1, 3);
    at(MenuButton::UserSummary, 2, 0);
    at(MenuButton::Covariance, 2, 1);
    at(MenuButton::ParEstimate, 2, 2);
    at(MenuButton::Quit, 2, 3);
    column->addLayout(grid);

    // Stays empty until Form_Load() supplies the name.
    lblModelName_ =
        styledLabel(body, "lblModelName", QString(), 12, true, false, QColor(0, 0, 128));
    lblModelName_->setAlignment(Qt::AlignCenter);
    column->addWidget(lblModelName_);
    setWidget(body);

    // The design state: only Initialize and Quit respond.
    for (int i = 0; i < kMenuButtonCount; ++i) buttons_[i]->setEnabled(false);
    // Initialize has to respond because the other steps wait for a model, and Quit so that the
    // user can leave at once.
    setButtonEnabled(MenuButton::Initialize, true);
    setButtonEnabled(MenuButton::Quit, true);

    // The handlers run inside this window's own signal. They may still unload the menu, since
    // frmMain::unloadMenu() puts off the deletion until control is back in the event loop.
    connect(button(MenuButton::Initialize), &QPushButton::clicked, this,
            [this] { cmdInitialize_Click(); });
    connect(button(MenuButton::LoadAlg), &QPushButton::clicked, this,
            [this] { cmdLoadAlg_Click(); });
    connect(button(MenuButton::SaveAlg), &QPushButton::clicked, this,
            [this] { cmdSaveAlg_Click(); });
    connect(button(MenuButton::EditAlg), &QPushButton::clicked, this,
            [this] { cmdEditAlg_Click(*this); });
    connect(button(MenuButton::Simplex), &QPushButton::clicked, this,
            [this] { cmdSimplex_Click(*this); });
    connect(button(MenuButton::Marquardt), &QPushButton::clicked, this,
            [this] { cmdMarquardt_Click(*this); });
    connect(button(MenuButton::OneFunction), &QPushButton::clicked, this,
            [this] { cmdOneFunction_Click(*this); });
    connect(button(MenuButton::UserSummary), &QPushButton::clicked, this,
            [this] { cmdUserSummary_Click(*this); });
    connect(button(MenuButton::Covariance), &QPushButton::clicked, this,
            [this] { cmdCovariance_Click(*this); });
    connect(button(MenuButton::Bayesian), &QPushButton::clicked, this,
            [this] { cmdBayesian_Click(*this); });
    connect(button(MenuButton::ParEstimate), &QPushButton::clicked, this,
            [this] { cmdParEstimate_Click(*this); });
    connect(button(MenuButton::Rank), &QPushButton::clicked, this,
            [this] { cmdRank_Click(*this); });
    connect(button(MenuButton::Quit), &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
}

// Must run after the window has joined the area, because the position is relative to it. frmMain
// calls it once for each menu object it makes; showing a hidden menu again does not repeat it, so
// the buttons keep their state.
void frmMenu::Form_Load() {
    move(twipsToPixels(3000), twipsToPixels(2000));
    raise();
    Workspace& ws = main_.ws();
    // Before the first initialization the constructor's state stands: start-up clears
    // InitializeAlready and then loads the menu, so only Initialize and Quit respond. A menu
    // loaded anew after initialization gets its buttons from the stored workflow state instead.
    if (ws.shell.InitializeAlready) applyWorkflowState(ws.shell, ws.alg, *this);
    // Called before the label is filled, so that the label shows the name as this call leaves it.
    Model_Name(ws.model.vars);
    lblModelName_->setText(QString::fromStdString(ws.model.vars.ModelName));
}

void frmMenu::setButtonEnabled(MenuButton b, bool enabled) {
    button(b)->setEnabled(enabled);
}

// Replaces the caption and tool tip taken from the table. An "&" in `caption` marks the access
// key, so a new caption needs one that no other item in the main window uses.
void frmMenu::setButtonText(MenuButton b, const std::string& caption, const std::string& toolTip) {
    button(b)->setText(QString::fromStdString(caption));
    button(b)->setToolTip(QString::fromStdString(toolTip));
}

void frmMenu::focusButton(MenuButton b) {
    button(b)->setFocus();
}

// Hides or shows the same object, unlike closing, which discards it; the buttons' states and
// captions survive.
void frmMenu::setMenuVisible(bool visible) {
    setVisible(visible);
    if (visible) raise();
}

// The event is ignored so that Qt's own closing does not run as well. unloadMenu() hides the
// window, forgets it and deletes it later, which keeps the object valid until this handler has
// returned.
void frmMenu::closeEvent(QCloseEvent* event) {
    event->ignore();
    main_.unloadMenu();
}

void frmMenu::cmdInitialize_Click() {
    // When the question lets the initialization go on, the initialization window takes the
    // menu's place.
    if (Initialize_Question(main_.ws(), main_.platform(), *this)) showInitialization(*this);
}

// Open one-function, Simplex and Marquardt windows are closed first, so that their closing code
// has run before the algorithm data are loaded.
void frmMenu::cmdLoadAlg_Click() {
    main_.closeRunWindows();
    loadAlgorithmData(main_.ws(), main_.platform(), *this);
}

// The run windows go first here too, so whatever their closing does comes before the save.
void frmMenu::cmdSaveAlg_Click() {
    main_.closeRunWindows();
    saveAlgorithmData(main_.ws(), main_.platform(), *this);
}

// Uses the priors writer registered with frmMain. The result is not needed: if the user decides to
// stay, the menu simply remains as it was.
void frmMenu::cmdQuit_Click() {
    main_.quitProgram();
}

}  // namespace qv
