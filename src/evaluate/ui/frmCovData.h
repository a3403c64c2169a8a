// "Covariance calculations": the covariance run's progress window, with its interrupt button
// above a box into which the grids write their progress, and afterwards the window into which
// the covariance report is built, read, edited and from which it is saved. A write after the
// user closed it opens it again.
#pragma once

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "evaluate/covariance_report.h"

namespace qv {

class frmMain;

class frmCovData : public QWidget, public CovarianceReportView {
    Q_OBJECT
public:
    explicit frmCovData(frmMain& main);

    bool isOpen() const { return open_; }
    // Closes the window when it is open; its closing actions run.
    void unload();

    // A run begins: the button is "&Interrupt these calculations" again and enabled, and the
    // box, when the window is open, starts empty.
    void startRun();
    // Appends `text` (lines ended by CR LF) to the box, opening the window if need be.
    void appendProgress(const std::string& text);
    void enableStop();
    // While the report is built into the box the window cannot be closed.
    void setBuilding(bool building) { building_ = building; }

    void setStopCaption(const std::string& caption) override;
    void setReportText(const std::string& text) override;
    void reportCollated() override;

    std::string text() const;  // lines ended by LF
    void setText(const std::string& text);

    QMdiSubWindow* subWindow() const { return sub_; }
    QPushButton* stopButton() const { return cmdStop_; }
    QPlainTextEdit* box() const { return rtbCovData_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ensureOpen();
    void cmdStop_Click();

    frmMain& main_;
    QMdiSubWindow* sub_ = nullptr;
    QPushButton* cmdStop_;
    QPlainTextEdit* rtbCovData_;
    bool open_ = false;
    bool building_ = false;
};

// The main window's one covariance progress window, made the first time it is asked for.
frmCovData& covDataWindow(frmMain& main);

}  // namespace qv
