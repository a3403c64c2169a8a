/*
 * Steers control between the window that opened the priors, this dialog and the priors editor.
 * Show_LoadPriors finds or makes the dialog and Form_Load arms it by setting open_. A button that
 * leads on calls disappear() first, which clears open_, and then goes either to the editor,
 * passing showRank_ along, or back through Show_PriorsCaller. The caller's flag stays set while
 * the editor is open, since it is the closing of the priors work that reads and clears it.
 */
#include "priors/ui/frmLoadPriors.h"

#include <QCloseEvent>
#include <algorithm>

#include "platform/qt/qt_platform.h"
#include "priors/priors_file.h"
#include "priors/ui/frmSetPriors.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "shell/ui/run_command.h"

namespace qv {

namespace {

// Sizes are in twips, and only the top differs from button to button. The parent widget owns the
// button and deletes it.
QPushButton* dialogButton(QWidget* parent, const char* name, const char* caption, int topTwips) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(twipsToPixels(120), twipsToPixels(topTwips), twipsToPixels(3255),
                   twipsToPixels(495));
    return b;
}

}  // namespace

frmLoadPriors::frmLoadPriors(frmMain& main) : main_(main) {
    setObjectName("frmLoadPriors");
    // "&O" would share Alt+O with the main window's "Wisd&om" menu.
    auto* cmdOpen = dialogButton(this, "cmdOpen", "Open an &existing Bayesian Priors file", 240);
    auto* cmdUniform =
        dialogButton(this, "cmdUniform", "Set &uniform-unbounded prior distributions", 840);
    auto* cmdSet = dialogButton(this, "cmdSet", "&Set or reset prior distributions", 1440);
    auto* cmdCancel = dialogButton(this, "cmdCancel", "&Cancel", 2040);
    // The design's buttons, widened where the screen's font needs more for a caption.
    int width = 0;
    for (QPushButton* b : {cmdOpen, cmdUniform, cmdSet, cmdCancel})
        width = std::max(width, fittingButtonWidth(b, 3255));
    // All four take the largest width found, so their right edges stay in line.
    for (QPushButton* b : {cmdOpen, cmdUniform, cmdSet, cmdCancel}) b->resize(width, b->height());
    // Leaves 120 twips on either side, and below the last button as well: its top at 2040, its
    // height of 495 and the margin make 2655.
    setMinimumSize(width + 2 * twipsToPixels(120), twipsToPixels(2040 + 495 + 120));
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdUniform, &QPushButton::clicked, this, [this] { cmdUniform_Click(); });
    connect(cmdSet, &QPushButton::clicked, this, [this] { cmdSet_Click(); });
    // Closing the subwindow sends Cancel down the same path as the close box, through closeEvent.
    // sub_ is still null at this point; the lambda reads it at the click, after addChildWindow has
    // set it below.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { sub_->close(); });
    // A fixed dialog border without minimize and maximize buttons.
    sub_ = addChildWindow(main.mdi(), this, "Load Bayesian priors",
                          Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void frmLoadPriors::Form_Load(std::function<void()> showRank) {
    showRank_ = std::move(showRank);
    main_.ws().shell.SimplexBuilt = 0;
    open_ = true;
    placeChildWindow(sub_, 5800, 3000, 3450, 2730);
    showChildWindow(main_.mdi(), sub_);
    // expandedTo takes the larger of each dimension, so the window can grow past the placed size
    // here but does not shrink.
    sub_->resize(sub_->size().expandedTo(sub_->minimumSizeHint()));
}

void frmLoadPriors::disappear() {
    // Cleared before hiding, so a close event from here on finds the dialog already dealt with.
    open_ = false;
    sub_->hide();
}

void frmLoadPriors::closeEvent(QCloseEvent* event) {
    event->accept();
    // A close that comes after the dialog has disappeared must not run the closing steps again:
    // they could ask for the constant and show the caller a second time.
    if (!open_) return;
    disappear();
    Workspace& ws = main_.ws();
    Show_PriorsCaller(main_, LoadPriors_Closing(ws, main_.platform()), showRank_);
}

void frmLoadPriors::cmdOpen_Click() {
    Workspace& ws = main_.ws();
    Platform& platform = main_.platform();
    FileDialogRequest request;
    request.title = "Load Bayesian Priors file";
    request.filter = "All files (*.*)|*.*|Bayesian priors files (*.pri)|*.pri";
    request.filterIndex = 2;
    const std::optional<std::string> path = platform.dialogs.openFile(request);
    // Cancelling the file dialog changes nothing and leaves this dialog open for another choice.
    if (!path) return;
    const PriorsLoad load = Load_Priors(ws, platform, *path);
    // A file that cannot be read or is refused was reported; the dialog stays open.
    if (load == PriorsLoad::Refused) return;
    disappear();
    // A file of another parameter count gave the defaults: the editor shows them, and the
    // status bar names no file that was not read.
    if (load == PriorsLoad::Loaded) Show_PriorsFileTitle(ws.priors, platform.status, *path);
    Show_PriorsEditor(main_, showRank_);
}

void frmLoadPriors::cmdUniform_Click() {
    disappear();
    Show_PriorsCaller(main_, LoadPriors_Uniform(main_.ws(), main_.platform()), showRank_);
}

void frmLoadPriors::cmdSet_Click() {
    // The dialog goes before the question is put, since both answers lead away from it: Yes to the
    // editor, No to the uniform defaults and back to the caller.
    disappear();
    Workspace& ws = main_.ws();
    if (LoadPriors_AskSet(ws, main_.platform().dialogs)) {
        Show_PriorsEditor(main_, showRank_);
    } else {
        Show_PriorsCaller(main_, LoadPriors_Uniform(ws, main_.platform()), showRank_);
    }
}

void Show_LoadPriors(frmMain& main, std::function<void()> showRank) {
    auto* dialog = main.findChild<frmLoadPriors*>("frmLoadPriors");
    if (!dialog) dialog = new frmLoadPriors(main);
    dialog->Form_Load(std::move(showRank));
}

// None shows nothing, and neither does Rank when `showRank` is empty.
void Show_PriorsCaller(frmMain& main, PriorsCaller caller, const std::function<void()>& showRank) {
    switch (caller) {
        case PriorsCaller::Menu:
            main.showMenu();
            main.setApplicationMenuEnabled(true);
            break;
        case PriorsCaller::Rank:
            if (showRank) showRank();
            break;
        case PriorsCaller::None: break;
    }
}

void cmdBayesian_Click(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    // Has to be set before the dialog opens: it is what brings the menu back at the end. No
    // `showRank` is passed, because the way back does not lead to the ranking window.
    main.ws().priors.MenuHiddenByPriors = true;
    giveWayToRun(menu);
    Show_LoadPriors(main);
}

}  // namespace qv
