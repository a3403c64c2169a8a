/*
 * Builds the editor of the simulation's true values and carries those values between the
 * workspace's model and the boxes. open() copies the stored values, fills the boxes and shows the
 * window; the finish button gathers the texts and gives them to Finish_Editing, whose true result
 * closes the editor. Closing the frame puts the copy back instead. Both ways out end in back(),
 * which hides the window and tells the simulation window whether the edit was accepted. The flag
 * open_ keeps a close event from acting once the editor is finished.
 */
#include "model/ui/frmEditSimData.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "model/ui/data_window.h"
#include "model/ui/frmSimulateData.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption) {
    auto* f = new QGroupBox(QString::fromUtf8(caption), parent);
    f->setObjectName(name);
    return f;
}

// A labelled box in a frame's form; the tooltip goes on both.
template <class Box>
Box* row(QGroupBox* frame, const char* name, const char* label, const char* toolTip = "") {
    // The cast is unchecked, so the frame must already hold a QFormLayout. formFrame in the
    // constructor installs one before the first row is added.
    auto* form = static_cast<QFormLayout*>(frame->layout());
    auto* box = new Box(frame);
    box->setObjectName(name);
    auto* text = new QLabel(QString::fromUtf8(label), frame);
    // The label's name derives from the box's: "cboBL" gives "lblcboBL".
    text->setObjectName(QString("lbl") + name);
    // The first character is read directly, so toolTip may be empty but not null. An empty one
    // leaves both widgets without a tooltip.
    if (*toolTip) {
        box->setToolTip(QString::fromUtf8(toolTip));
        text->setToolTip(QString::fromUtf8(toolTip));
    }
    form->addRow(text, box);
    return box;
}

// A combo box whose list offers choices but that takes any typed text.
QComboBox* choices(QComboBox* box, std::initializer_list<int> values) {
    box->setEditable(true);
    // Without NoInsert, pressing Enter on a typed number would add it to the list for as long as
    // the window lives.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int v : values) box->addItem(QString::number(v));
    return box;
}

// Like choices(), but for a run of whole numbers with both ends included: 1 and 12 give twelve
// entries.
QComboBox* countChoices(QComboBox* box, int first, int last) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int v = first; v <= last; ++v) box->addItem(QString::number(v));
    return box;
}

std::string text(const QLineEdit* box) {
    return box->text().toStdString();
}
// Reads the edit field and not the selected index, because a typed number such as 75 need not be
// in the list.
std::string text(const QComboBox* box) {
    return box->currentText().toStdString();
}

}  // namespace

// The main window is the Qt parent and so destroys this window. The simulation window is held by
// reference and must still exist when back() runs. The boxes get their values in open(), not here.
frmEditSimData::frmEditSimData(frmMain& main, frmSimulateData& simulation)
    : QWidget(&main, kFixedWindowFlags), main_(main), simulation_(simulation) {
    setObjectName("frmEditSimData");
    setWindowTitle("Edit simulation parameter values");
    auto* outer = new QVBoxLayout(this);
    QGroupBox* all = frame(this, "fraAll", "Choose parameter values for simulated data:");
    outer->addWidget(all);
    auto* columns = new QHBoxLayout(all);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    columns->addLayout(left);
    columns->addLayout(right);
    auto formFrame = [&](QVBoxLayout* column, const char* name, const char* caption) {
        QGroupBox* f = frame(all, name, caption);
        // The layout installs itself on the frame given to its constructor, so its pointer is not
        // kept; row() finds it again through the frame.
        new QFormLayout(f);
        column->addWidget(f);
        return f;
    };

    QGroupBox* required = formFrame(left, "fraRequired", "Required parameters:");
    cboNBoats_ = choices(row<QComboBox>(required, "cboNBoats", "Number of boat-trips:"),
                         {30, 50, 60, 100, 120, 200, 240, 400, 480, 500, 800, 960, 1000, 2000, 4000,
                          5000, 8000, 10000});
    cboNHours_ = countChoices(
        row<QComboBox>(required, "cboNHours", "Maximum number of hours per boat-trip:"), 1, 12);
    cboBL_ = countChoices(
        row<QComboBox>(required, "cboBL", "Single dureri DBL:", "DBL: Daily Bag Limit"), 1, 20);
    txtTruePropASDBoats_ =
        row<QLineEdit>(required, "txtTruePropASDBoats",
                       "True proportion of ASD boats:", "ADS: Anging success dependent");
    txtTruePP2_ = row<QLineEdit>(required, "txtTruePP2", "True proportion of 2 dureri boat-trips:");
    txtTruePP3_ = row<QLineEdit>(required, "txtTruePP3", "True proportion of 3 dureri boat-trips:");
    txtTrueZeta_ = row<QLineEdit>(required, "txtTrueZeta", "True zeta:");
    txtTrueRho_ = row<QLineEdit>(required, "txtTrueRho", "True rho:");
    // The index is the party size, so slot 0 of these arrays stays null and loops over them must
    // start at 1.
    txtTrueMu_[1] = row<QLineEdit>(required, "txtTrueMu1", "True hourly catch rate for dureri #1:");
    txtTrueSigma_[1] = row<QLineEdit>(required, "txtTrueSigma1",
                                      "True variance of hourly catch rate for dureri #1:");

    // This frame and fraMisC_ are kept as members because open() enables one and disables the
    // other by model form.
    fraVarMus_ =
        formFrame(right, "fraVarMus",
                  "Variable catch rate parameters (required if this model form was chosen)");
    txtTrueMu_[2] =
        row<QLineEdit>(fraVarMus_, "txtTrueMu2", "True hourly catch rate for dureri #2:");
    txtTrueMu_[3] =
        row<QLineEdit>(fraVarMus_, "txtTrueMu3", "True hourly catch rate for dureri #3:");
    txtTrueSigma_[2] = row<QLineEdit>(fraVarMus_, "txtTrueSigma2",
                                      "True variance of hourly catch rate for dureri #2:");
    txtTrueSigma_[3] = row<QLineEdit>(fraVarMus_, "txtTrueSigma3",
                                      "True variance of hourly catch rate for dureri #3:");

    fraMisC_ = formFrame(right, "fraMisC",
                         "Misclassification parameters (required if this model form was chosen)");
    txtTrueMC_[1] = row<QLineEdit>(
        fraMisC_, "txtTrueMC1",
        "True proportion of 1 dureri boat-trips misclassified as 3 dureri boat-trips:");
    txtTrueMC_[2] = row<QLineEdit>(
        fraMisC_, "txtTrueMC2",
        "True proportion of 2 dureri boat-trips misclassified as 3 dureri boat-trips:");

    QGroupBox* fraASI = formFrame(right, "fraASI", "Required when p[ASI] > 0");
    txtTruePsi_ =
        row<QLineEdit>(fraASI, "txtTruePsi",
                       "True psi for Weibull attentuation:", "ASI: Dureri Success Independent");
    txtTruePhi_ =
        row<QLineEdit>(fraASI, "txtTruePhi",
                       "True phi for Weibull attentuation:", "ASI: Dureri Success Independent");
    QGroupBox* fraASD = formFrame(right, "fraASD", "Required when p[ASD] > 0");
    txtTrueAlpha_ =
        row<QLineEdit>(fraASD, "txtTrueAlpha",
                       "True alpha for Weibull attentuation:", "ASD: Dureri Success Dependent");
    txtTrueBeta_ =
        row<QLineEdit>(fraASD, "txtTrueBeta",
                       "True beta for Weibull attentuation:", "ASD: Dureri Success Dependent");

    cmdFinish_ = new QPushButton("&Finished editing", all);
    cmdFinish_->setObjectName("cmdFinish");
    left->addStretch(1);
    left->addWidget(cmdFinish_);
    connect(cmdFinish_, &QPushButton::clicked, this, [this] { cmdFinish_Click(); });
    adjustSize();
    // The size is fixed last, when every row is in place; a row added after this would not enlarge
    // the window.
    setFixedSize(sizeHint());
}

void frmEditSimData::open() {
    const SimTrueValues& tv = main_.ws().model.sim.TrueValues;
    // tv refers to the live values, so the copy has to be taken before Finish_Editing can change
    // them. closeEvent() restores from it.
    opened_ = tv;
    open_ = true;
    const SimEditorTexts e = Sim_Editor_Texts(tv);
    cboNBoats_->setCurrentText(qs(e.nBoats));
    cboNHours_->setCurrentText(qs(e.nHours));
    cboBL_->setCurrentText(qs(e.dbl));
    txtTruePropASDBoats_->setText(qs(e.propASD));
    txtTruePP2_->setText(qs(e.propParty2));
    txtTruePP3_->setText(qs(e.propParty3));
    txtTrueZeta_->setText(qs(e.zeta));
    txtTrueRho_->setText(qs(e.rho));
    for (std::size_t s = 1; s <= 3; ++s) {
        txtTrueMu_[s]->setText(qs(e.mu[s]));
        txtTrueSigma_[s]->setText(qs(e.sigma2[s]));
    }
    for (std::size_t s = 1; s <= 2; ++s) txtTrueMC_[s]->setText(qs(e.misC[s]));
    txtTruePsi_->setText(qs(e.psi));
    txtTruePhi_->setText(qs(e.phi));
    txtTrueAlpha_->setText(qs(e.alpha));
    txtTrueBeta_->setText(qs(e.beta));
    // Form "M" opens the misclassification boxes and greys the variable-rate ones; every other
    // form does the reverse. The greyed boxes have still been filled above, so texts() reads back
    // their stored values along with the rest.
    const bool formM = tv.ModelForm == "M";
    fraVarMus_->setEnabled(!formM);
    fraMisC_->setEnabled(formM);

    showCentred(this, main_);
    cboNBoats_->setFocus();
}

// The mirror of open(): a value added to one must be added to the other, or the editor would show
// it without returning it, or return an empty text for it. Nothing is converted here; the texts go
// on exactly as typed.
SimEditorTexts frmEditSimData::texts() const {
    SimEditorTexts e;
    e.nBoats = text(cboNBoats_);
    e.nHours = text(cboNHours_);
    e.dbl = text(cboBL_);
    e.propASD = text(txtTruePropASDBoats_);
    e.propParty2 = text(txtTruePP2_);
    e.propParty3 = text(txtTruePP3_);
    e.zeta = text(txtTrueZeta_);
    e.rho = text(txtTrueRho_);
    for (std::size_t s = 1; s <= 3; ++s) {
        e.mu[s] = text(txtTrueMu_[s]);
        e.sigma2[s] = text(txtTrueSigma_[s]);
    }
    for (std::size_t s = 1; s <= 2; ++s) e.misC[s] = text(txtTrueMC_[s]);
    e.psi = text(txtTruePsi_);
    e.phi = text(txtTruePhi_);
    e.alpha = text(txtTrueAlpha_);
    e.beta = text(txtTrueBeta_);
    return e;
}

void frmEditSimData::cmdFinish_Click() {
    // A false result leaves the window open with the typed texts untouched, so the user can
    // correct them and press the button again.
    if (Finish_Editing(main_.ws().model.sim, texts(), main_.platform().dialogs)) back(true);
}

// The shared way out for an accepted and an abandoned edit. The flag falls first, so a close event
// that comes later finds the edit already settled, and the editor is hidden before the simulation
// window takes over.
void frmEditSimData::back(bool accepted) {
    open_ = false;
    hide();
    simulation_.returnFromEditor(accepted);
}

void frmEditSimData::closeEvent(QCloseEvent* event) {
    event->accept();
    // Once back() has run there is nothing to undo. Without this test a later close would
    // overwrite accepted values with the old copy and report to the simulation window a second
    // time.
    if (!open_) return;
    // Values a refused "&Finished editing" stored do not stay behind.
    main_.ws().model.sim.TrueValues = opened_;
    // This must follow the restore, so that the simulation window finds the old values in place
    // when it is told of the abandoned edit.
    back(false);
}

}  // namespace qv
