// The simulation window: the review of the true values the next simulation uses, the choice
// of the model form, and the buttons that edit the values, simulate a fleet as often as the
// user likes and accept the last one. A top-level window over the main window, reached from
// the initialization window.
#pragma once

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include "model/ui/data_window.h"

namespace qv {

class frmEditSimData;
class frmInitialize;
class frmMain;
class frmSaveSim;

class frmSimulateData : public QWidget {
    Q_OBJECT
public:
    explicit frmSimulateData(frmInitialize& init);

    bool isLoaded() const { return loaded_; }
    // Shows the window, loading it first unless it is loaded ("Go &back" only hid it).
    void open();
    // The editor has closed: back to this window, with the review of the accepted values.
    void returnFromEditor(bool accepted);
    // The save window has closed while the step goes on.
    void returnFromSave();
    // Closes the window, the model as it stands, and hands back to the main menu.
    void unload();

protected:
    // "&Cancel" and closing the window; a close during a simulation's file text waits for it.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void refreshReview();
    std::string selectedForm() const;
    void optForm_Click();
    void cmdChange_Click();
    void cmdBack_Click();
    void cmdSimData_Click();
    void cmdFinished_Click();
    void cancel();
    // While a simulation and its file text are made, nothing here responds.
    void setBusy(bool busy);
    frmSaveSim& saveWindow();
    frmEditSimData& editor();

    frmInitialize& init_;
    frmMain& main_;
    DataWindowReset reset_;
    bool loaded_ = false;
    bool busy_ = false;
    bool closeWaiting_ = false;
    bool waitingForSave_ = false;  // hidden while the save window saves the data set
    QPlainTextEdit* rtbSimParReview_;
    QRadioButton* optMisclassify_;
    QRadioButton* OptVariableMu_;
    QPushButton* cmdBack_;
    QPushButton* cmdChange_;
    QPushButton* cmdSimData_;
    QPushButton* cmdFinished_;
    QPushButton* cmdCancel_;
    QPointer<frmEditSimData> editor_;
};

// The initialization window's simulation window, made the first time it is asked for.
frmSimulateData& simulationWindow(frmInitialize& init);
// Closes the simulation window when it is loaded (the initialization window is closing).
void unloadSimulation(frmMain& main);

}  // namespace qv
