// "Edit all parameters": new values for many parameters in one pass, with or without steps
// in proportion, a new step proportion, or unfusing every parameter. It writes into the
// parameter set and the editor's grid, and keeps the editor disabled while it is open.
#pragma once

#include <QMdiSubWindow>
#include <QPushButton>
#include <QWidget>

#include "shell/alg_editor.h"

namespace qv {

class frmMain;
class frmAlgo;

class frmEditVS : public QWidget {
    Q_OBJECT
public:
    frmEditVS(frmMain& main, frmAlgo& editor);

    // Places and shows the dialog and disables the editor.
    void open();
    bool isOpen() const { return open_; }
    QMdiSubWindow* subWindow() const { return sub_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void valueAction(BulkValues action);
    void changeFraction();
    void unfuseAll();
    void closeDialog();

    frmMain& main_;
    frmAlgo& editor_;
    QMdiSubWindow* sub_ = nullptr;
    bool open_ = false;
};

}  // namespace qv
