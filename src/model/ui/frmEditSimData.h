// The editor of the simulation's true values: every value in a box, converted, range-checked
// and stored by "&Finished editing". A top-level window over the main window that takes the
// simulation window's place while it is open.
#pragma once

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "model/sim_forms.h"

namespace qv {

class frmMain;
class frmSimulateData;

class frmEditSimData : public QWidget {
    Q_OBJECT
public:
    frmEditSimData(frmMain& main, frmSimulateData& simulation);

    // Fills the boxes from the true values and shows the window.
    void open();

protected:
    // Closing the window's frame leaves the true values as they were when it opened.
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdFinish_Click();
    SimEditorTexts texts() const;
    void back(bool accepted);

    frmMain& main_;
    frmSimulateData& simulation_;
    SimTrueValues opened_;  // the true values when the editor opened
    bool open_ = false;
    QComboBox* cboNBoats_;
    QComboBox* cboNHours_;
    QComboBox* cboBL_;
    QLineEdit* txtTruePropASDBoats_;
    QLineEdit* txtTruePP2_;
    QLineEdit* txtTruePP3_;
    QLineEdit* txtTrueZeta_;
    QLineEdit* txtTrueRho_;
    std::array<QLineEdit*, 4> txtTrueMu_{};     // party sizes 1..3
    std::array<QLineEdit*, 4> txtTrueSigma_{};  // party sizes 1..3
    std::array<QLineEdit*, 3> txtTrueMC_{};     // party sizes 1..2
    QLineEdit* txtTruePsi_;
    QLineEdit* txtTruePhi_;
    QLineEdit* txtTrueAlpha_;
    QLineEdit* txtTrueBeta_;
    QGroupBox* fraVarMus_;
    QGroupBox* fraMisC_;
    QPushButton* cmdFinish_;
};

}  // namespace qv
