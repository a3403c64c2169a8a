/*
 * Runs the simulation step: the user reviews the true values, edits them, simulates as often as
 * wanted and accepts the last result. loaded_ tells whether the step is going on and survives
 * hiding, so open resumes a step left with the back button, while cancel and unload end it. This
 * window hides while the editor is open, or while a data set must be saved first, and comes back
 * through returnFromEditor or returnFromSave. The values live in the workspace's model, from which
 * refreshReview makes the text anew.
 */
#include "model/ui/frmSimulateData.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "model/sim_forms.h"
#include "model/ui/frmEditSimData.h"
#include "model/ui/frmInitialize.h"
#include "model/ui/frmSaveSim.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

QPushButton* button(QWidget* parent, const char* name, const char* caption,
                    const char* toolTip = "") {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    if (*toolTip) b->setToolTip(QString::fromUtf8(toolTip));
    return b;
}

}  // namespace

frmSimulateData::frmSimulateData(frmInitialize& init)
    : QWidget(&init.mainWindow(), kFixedWindowFlags),
      init_(init),
      main_(init.mainWindow()),
      reset_(init, [this] { unload(); }) {
    setObjectName("frmSimulateData");
    setWindowTitle("Simulate data");
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Simulation Parameters", this);
    frame->setObjectName("fraSimulation");
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);

    rtbSimParReview_ = new QPlainTextEdit(frame);
    rtbSimParReview_->setObjectName("rtbSimParReview");
    rtbSimParReview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(9);
    rtbSimParReview_->setFont(font);
    const QFontMetrics metrics(font);
    // The minimum is measured in the fixed-pitch font, 84 characters across and 26 lines down, so
    // it follows the font's real size.
    rtbSimParReview_->setMinimumSize(metrics.horizontalAdvance(QString(84, 'x')),
                                     metrics.lineSpacing() * 26);
    column->addWidget(rtbSimParReview_, 1);

    const ModelFormChoice forms = modelFormChoice(frame);
    optMisclassify_ = forms.optMisclassify;
    OptVariableMu_ = forms.OptVariableMu;
    // Checked before the toggled signals are connected, so this first choice does not reach
    // optForm_Click.
    optMisclassify_->setChecked(true);
    column->addWidget(forms.frame);

    auto* buttons = new QHBoxLayout();
    cmdBack_ = button(frame, "cmdBack", "Go &back", "Return to the initialization form");
    cmdChange_ = button(frame, "cmdChange", "&Edit values");
    cmdSimData_ = button(frame, "cmdSimData", "&Simulate data",
                         "Simulated data sets can be created sequentially to your heart's content");
    cmdFinished_ = button(frame, "cmdFinished", "&Done simulations",
                          "Parameter values can now be estimated for the last simulated data set");
    cmdCancel_ = button(frame, "cmdCancel", "&Cancel");
    for (QPushButton* b : {cmdBack_, cmdChange_, cmdSimData_, cmdFinished_, cmdCancel_}) {
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    cmdFinished_->setEnabled(false);

    for (QRadioButton* form : {optMisclassify_, OptVariableMu_}) {
        // A change of form toggles both buttons, one off and one on; acting on the one switched on
        // runs optForm_Click once per change.
        connect(form, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected) optForm_Click();
        });
    }
    connect(cmdBack_, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdChange_, &QPushButton::clicked, this, [this] { cmdChange_Click(); });
    connect(cmdSimData_, &QPushButton::clicked, this, [this] { cmdSimData_Click(); });
    connect(cmdFinished_, &QPushButton::clicked, this, [this] { cmdFinished_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cancel(); });
    adjustSize();
    setFixedSize(sizeHint());
}

std::string frmSimulateData::selectedForm() const {
    return OptVariableMu_->isChecked() ? "V" : "M";
}

void frmSimulateData::Form_Load() {
    // loaded_ is still false here, so if this toggles the button, optForm_Click returns without
    // touching the model. Load_Simulations then receives "M", whatever form an earlier step ended
    // with.
    optMisclassify_->setChecked(true);
    loaded_ = true;
    Load_Simulations(main_.ws().model.sim, selectedForm());
    cmdFinished_->setEnabled(false);
    refreshReview();
}

void frmSimulateData::refreshReview() {
    rtbSimParReview_->setPlainText(
        QString::fromStdString(RefreshSims(main_.ws().model.sim)).replace("\r\n", "\n"));
}

// Loading happens once per step. After the back button the window is merely shown again, so the
// chosen form and the state of the finish button are kept.
void frmSimulateData::open() {
    const bool first = !loaded_;
    if (first) Form_Load();
    showCentred(this, main_);
    if (first) cmdChange_->setFocus();
}

void frmSimulateData::optForm_Click() {
    if (!loaded_) return;
    main_.ws().model.sim.TrueValues.ModelForm = selectedForm();
    refreshReview();
}

void frmSimulateData::cmdChange_Click() {
    hide();
    editor().open();
}

void frmSimulateData::returnFromEditor(bool accepted) {
    show();
    raise();
    activateWindow();
    if (accepted) {
        cmdSimData_->setFocus();
        refreshReview();
    } else {
        cmdChange_->setFocus();
    }
}

void frmSimulateData::cmdBack_Click() {
    hide();
    init_.showAgain();
}

// Leaving the busy state does not enable cmdFinished_ again: that depends on whether the
// simulation succeeded, and cmdSimData_Click decides it.
void frmSimulateData::setBusy(bool busy) {
    busy_ = busy;
    for (QWidget* w : std::initializer_list<QWidget*>{optMisclassify_, OptVariableMu_, cmdBack_,
                                                      cmdChange_, cmdSimData_, cmdCancel_}) {
        w->setEnabled(!busy);
    }
    if (busy) cmdFinished_->setEnabled(false);
}

// The simulation and its file text are both made inside this click, with the window busy
// throughout. A close asked for meanwhile was turned down by closeEvent and is carried out last,
// since cancel ends the step and nothing here may touch the buttons as if it were still going on.
void frmSimulateData::cmdSimData_Click() {
    setBusy(true);
    const bool simulated = Simulate_Click(main_.ws(), main_.platform());
    if (simulated) saveWindow().showSimulation();
    refreshReview();
    setBusy(false);
    cmdFinished_->setEnabled(simulated);
    if (closeWaiting_) {
        closeWaiting_ = false;
        cancel();
    }
}

void frmSimulateData::cmdFinished_Click() {
    if (Done_Simulations(main_.ws(), main_.platform(), reset_) == DoneStep::SaveFirst) {
        hide();
        // Set before the save window is shown, because a close put off during the text build is
        // carried out inside showSimulation, and returnFromSave needs the flag to bring this
        // window back.
        waitingForSave_ = true;
        frmSaveSim& save = saveWindow();
        // An open save window is only brought forward; building the text again would replace any
        // edits the user made in it.
        if (save.isOpen()) {
            save.showWindow();
        } else {
            save.showSimulation();
        }
    }
}

// Any close of the save window during the step sets SimPending, but this window is reopened only
// when cmdFinished_Click had hidden it to wait for the save.
void frmSimulateData::returnFromSave() {
    main_.ws().model.sim.SimPending = 1;
    if (!waitingForSave_) return;
    waitingForSave_ = false;
    open();
    cmdFinished_->setFocus();
}

// Shared by the cancel button, the window's close and a close that had to wait. The loaded_ test
// keeps Cancel_Simulations from running again for a step that has already ended.
void frmSimulateData::cancel() {
    if (!loaded_) return;
    Cancel_Simulations(main_.ws());
    unload();
}

void frmSimulateData::unload() {
    if (!loaded_) return;
    // Cleared before control passes to init_, so a call that comes back here through
    // unloadSimulation returns at once.
    loaded_ = false;
    waitingForSave_ = false;
    hide();
    init_.returnToMenu();
}

void frmSimulateData::closeEvent(QCloseEvent* event) {
    if (busy_) {
        closeWaiting_ = true;
        event->ignore();
        return;
    }
    event->accept();
    cancel();
}

frmSaveSim& frmSimulateData::saveWindow() {
    frmSaveSim& save = saveSimWindow(main_);
    // Closing the save window brings this window back only while the step goes on.
    QPointer<frmSimulateData> self(this);
    // The save window belongs to the main window and may outlast this one; self then turns null
    // and the callback does nothing.
    save.setOnClosed([self] {
        if (self && self->isLoaded()) self->returnFromSave();
    });
    return save;
}

frmEditSimData& frmSimulateData::editor() {
    // editor_ is a QPointer, so it turns null if the editor is destroyed, and the next call makes
    // a new one.
    if (!editor_) editor_ = new frmEditSimData(main_, *this);
    return *editor_;
}

// The object name set in the constructor and the main window as parent are what let this search
// find the existing window; changing either would create a second one.
frmSimulateData& simulationWindow(frmInitialize& init) {
    if (auto* w = init.mainWindow().findChild<frmSimulateData*>("frmSimulateData",
                                                                Qt::FindDirectChildrenOnly)) {
        return *w;
    }
    return *new frmSimulateData(init);
}

void unloadSimulation(frmMain& main) {
    if (auto* w = main.findChild<frmSimulateData*>("frmSimulateData", Qt::FindDirectChildrenOnly)) {
        w->unload();
    }
}

}  // namespace qv
