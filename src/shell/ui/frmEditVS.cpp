/*
 * Builds the bulk-edit dialog as a child window and passes its buttons on to functions that work
 * with the workspace and the editor. The window is built once and reused: open() disables the
 * editor and closeEvent() enables it again, with open_ marking the time between. The value and
 * fraction buttons close the dialog before they act, while unfusing leaves it open.
 */
#include "shell/ui/frmEditVS.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QVBoxLayout>

#include "platform/qt/computation_hold.h"
#include "platform/qt/qt_platform.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmAlgo.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"

namespace qv {

frmEditVS::frmEditVS(frmMain& main, frmAlgo& editor)
    : QWidget(nullptr), main_(main), editor_(editor) {
    setObjectName("frmEditVS");
    ComputationHold::keepOpen(this);  // the editor's, which a computation may wait for

    auto* column = new QVBoxLayout(this);
    auto button = [this, column](const char* name, const char* caption, auto action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setMinimumWidth(fittingButtonWidth(b, 0));
        connect(b, &QPushButton::clicked, this, action);
        column->addWidget(b);
        return b;
    };
    button("cmdFree", "Change &free values and step sizes (proportionately)", [this] {
        valueAction(BulkValues::FreeProportional);
    })->setDefault(true);
    // "&a" would share Alt+A with the editor's "&Application" menu.
    button("cmdProp", "Change all &values and step sizes (proportionately)",
           [this] { valueAction(BulkValues::AllProportional); });
    button("cmdNoProp", "Change all values but &not their step sizes",
           [this] { valueAction(BulkValues::ValuesOnly); });
    button("Change_Fraction", "Change only the step size &proportionality constant",
           [this] { changeFraction(); });
    button("cmdUnFuse", "Unfuse all values", [this] { unfuseAll(); });
    auto* note = new QLabel(
        "Note: If a parameter value is set to zero then the step size is set at the chosen "
        "proportionality constant",
        this);
    note->setObjectName("lblNote");
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setFrameShape(QFrame::Box);
    column->addWidget(note);

    sub_ = addChildWindow(main_.mdi(), this, "Edit all parameters",
                          Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// A call while the dialog is already open only brings it to the front. The editor is disabled and
// the window placed just on the change from closed to open, so a position the user has dragged it
// to is kept.
void frmEditVS::open() {
    if (!open_) {
        open_ = true;
        editor_.setEditorEnabled(false);
        sub_->move(twipsToPixels(500), twipsToPixels(500));
    }
    sub_->show();
    show();  // closing the window hides its inner widget too
    // The size is taken once the contents are shown, then fixed so that the user cannot resize the
    // dialog.
    sub_->adjustSize();
    sub_->setFixedSize(sub_->sizeHint());
    sub_->raise();
    main_.mdi()->setActiveSubWindow(sub_);
}

// Reached from the title bar's close button and from closeDialog() alike, because closing the
// subwindow closes its inner widget. The open_ test keeps a close that comes when the dialog is
// not open from enabling the editor or activating its window.
void frmEditVS::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!open_) return;
    open_ = false;
    sub_->hide();
    editor_.setEditorEnabled(true);
    main_.mdi()->setActiveSubWindow(editor_.subWindow());
}

void frmEditVS::closeDialog() {
    sub_->close();
}

void frmEditVS::valueAction(BulkValues action) {
    // The dialog goes first, so that the editor's grid shows each answer as it is taken.
    closeDialog();
    bulkEditValues(main_.ws(), main_.platform().dialogs, editor_, action);
}

void frmEditVS::changeFraction() {
    closeDialog();
    askStepProportion(main_.ws().shell, main_.platform().dialogs);
}

void frmEditVS::unfuseAll() {
    // The qualification is needed: inside the class the plain name finds the member, which takes
    // no arguments and hides the namespace's function.
    qv::unfuseAll(main_.ws(), editor_);
}

}  // namespace qv
