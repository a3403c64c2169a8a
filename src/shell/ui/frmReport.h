// A report window: a child window of the main window with one save button above a plain-text
// box that the user can read, edit and save. The results summary, the one function call's
// and the simulation's reports are windows of this kind.
#pragma once

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/ports.h"
#include "shell/text_file.h"

namespace qv {

class frmMain;

// What tells one report window from another.
struct ReportDesign {
    std::string windowName;  // the objectName of the window's widget, e.g. "frmSummary"
    std::string caption;
    std::string buttonName, buttonCaption;
    std::string buttonToolTip = "Saves the (possibly edited) output appearing in the textbox below";
    std::string boxName;
    FileDialogRequest save;  // title, filters and proposed name of the save dialog
    // When given (".mlc"), the save dialog proposes each time the name made of today's date and
    // this extension, in place of save.fileName.
    std::string datedExtension;
    int leftTwips = 0, topTwips = 0, widthTwips = 0, heightTwips = 0;  // when it opens
};

class frmReport : public QWidget {
    Q_OBJECT
public:
    frmReport(frmMain& main, ReportDesign design);

    bool isOpen() const { return open_; }
    // Shows the window, laid out as designed when it was closed, and brings it to the front.
    void showWindow();
    // Replaces the box's text (lines ended by CR LF or LF); the cursor goes to the end or to
    // the top.
    void setText(const std::string& text, bool cursorAtEnd);
    std::string text() const;  // lines ended by LF, every other character as it stands
    // While a report is being built into the window, it can be neither saved nor closed.
    void setBuilding(bool building);
    // Runs when the window has closed (the summary window shows the main menu again).
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

    QMdiSubWindow* subWindow() const { return sub_; }
    QPushButton* saveButton() const { return cmdSave_; }
    QPlainTextEdit* box() const { return box_; }

protected:
    // Empties the box and hides the window, unless a report is being built into it.
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdSave_Click();

    frmMain& main_;
    ReportDesign design_;
    QMdiSubWindow* sub_ = nullptr;
    QPushButton* cmdSave_;
    QPlainTextEdit* box_;
    std::function<void()> onClosed_;
    bool open_ = false;
    bool building_ = false;
};

}  // namespace qv
