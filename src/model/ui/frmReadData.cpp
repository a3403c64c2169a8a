/*
 * Gathers what is needed to read a data file: the kind of data, the model form, the file and the
 * limits on hours, bag and party. open() sets the defaults on a fresh load, and the kind of data
 * then decides which of the other controls can be used. Continue packs the choices into one record
 * for Continue_ReadData, along with the reset object that can close this window. Cancel, Escape
 * and closing the frame unload the window and hand back to the main menu, while going back merely
 * hides it.
 */
#include "model/ui/frmReadData.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "model/ui/frmInitialize.h"
#include "model/ui/frmViewInput.h"
#include "platform/qt/qt_platform.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

// The same party box serves both kinds of data, and applyDataKindLayout() swaps its caption. The
// constructor measures both texts, so a longer one needs no other change.
const char* const kRealPartyCaption = "Number of dureris on each daily boat-trip:";
const char* const kSimPartyCaption = "Maximum number of dureris on any daily boat-trip:";
const char* const kKindWarning =
    "Warning: reading the wrong data type will cause the program to quit";

QComboBox* choiceBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false);  // only the values of the list
    return box;
}

void fill(QComboBox* box, const ChoiceList& list) {
    // The boxes are filled in the constructor and again on each load; without clearing, the
    // entries would pile up.
    box->clear();
    for (const std::string& item : list.items) box->addItem(QString::fromStdString(item));
    // In a box that cannot be edited this selects the matching entry. If the list lacks the
    // initial text, the first entry stays selected.
    box->setCurrentText(QString::fromStdString(list.initial));
}

QLabel* label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

// The Qt parent is the main window, not the initialization window, so hiding the latter does not
// hide this one. The reset object receives a callback to unload(), to be run when the reset closes
// the data windows; the captured pointer holds because reset_ is a member and dies with the
// window.
frmReadData::frmReadData(frmInitialize& init)
    : QWidget(&init.mainWindow(), kFixedWindowFlags),
      init_(init),
      main_(init.mainWindow()),
      reset_(init, [this] { unload(); }) {
    setObjectName("frmReadData");
    setWindowTitle("Read data");
    auto* outer = new QVBoxLayout(this);
    auto* fraReadData = new QGroupBox("Data input", this);
    fraReadData->setObjectName("fraReadData");
    outer->addWidget(fraReadData);
    auto* column = new QVBoxLayout(fraReadData);

    auto* fraRealSimData =
        new QGroupBox("What kind of data will you be reading and analyzing?", fraReadData);
    fraRealSimData->setObjectName("fraRealSimData");
    auto* kinds = new QVBoxLayout(fraRealSimData);
    optAnalRealData_ = optionButton(
        fraRealSimData, "optAnalRealData",
        "Real data with info on the number of licensed dureris and angling lines", kKindWarning);
    optAnalSimData_ = optionButton(
        fraRealSimData, "optAnalSimData",
        "Simulated data, or real data that lacks info on the number of dureris or angling lines",
        kKindWarning);
    kinds->addWidget(optAnalRealData_);
    kinds->addWidget(optAnalSimData_);
    column->addWidget(fraRealSimData);

    const ModelFormChoice forms = modelFormChoice(fraReadData);
    optMisclassify_ = forms.optMisclassify;
    OptVariableMu_ = forms.OptVariableMu;
    column->addWidget(forms.frame);

    column->addWidget(
        label(fraReadData, "lblFilePath", "File name and path for real or simulated data:"));
    auto* fileRow = new QHBoxLayout();
    txtFileName_ = label(fraReadData, "txtFileName", "");
    // A label guesses its format by default, and a path containing markup characters could be
    // shown as rich text.
    txtFileName_->setTextFormat(Qt::PlainText);
    txtFileName_->setFrameShape(QFrame::Box);
    txtFileName_->setMinimumWidth(twipsToPixels(5000));
    fileRow->addWidget(txtFileName_, 1);
    cmdOpenData_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOpenButton),
                                   "&Select a data file", fraReadData);
    cmdOpenData_->setObjectName("cmdOpenData");
    cmdOpenData_->setMinimumWidth(fittingButtonWidth(cmdOpenData_, 0));
    fileRow->addWidget(cmdOpenData_);
    column->addLayout(fileRow);

    auto* settings = new QGridLayout();
    cboMaxHours_ = choiceBox(fraReadData, "cboMaxHours");
    cboMaxHours_->setToolTip("The maximum number of hours angling on a daily boat-trip is 12");
    cboDBL_ = choiceBox(fraReadData, "cboDBL");
    cboNinP_ = choiceBox(fraReadData, "cboNinP");
    cboNinP_->setToolTip("The maximum number of licensed dureris is 3");
    cboNL_ = choiceBox(fraReadData, "cboNL");
    cboNL_->setToolTip("The maximum number of angling lines is 3");
    // The caption is empty until applyDataKindLayout() sets one of the two texts.
    lblNinP_ = label(fraReadData, "lblNinP", "");
    lblNL_ = label(fraReadData, "lblNL", "Number of angling lines used:");
    settings->addWidget(
        label(fraReadData, "lblMaxHours", "Maximum number of hours for a daily boat-trip:"), 0, 0,
        Qt::AlignRight);
    settings->addWidget(cboMaxHours_, 0, 1);
    settings->addWidget(label(fraReadData, "lblDBL", "Single dureri Daily Bag Limit (DBL):"), 1, 0,
                        Qt::AlignRight);
    settings->addWidget(cboDBL_, 1, 1);
    settings->addWidget(lblNinP_, 2, 0, Qt::AlignRight);
    settings->addWidget(cboNinP_, 2, 1);
    settings->addWidget(lblNL_, 3, 0, Qt::AlignRight);
    settings->addWidget(cboNL_, 3, 1);
    column->addLayout(settings);

    auto* buttons = new QHBoxLayout();
    cmdBack_ = new QPushButton("Go &back", fraReadData);
    cmdBack_->setObjectName("cmdBack");
    cmdBack_->setToolTip("Return to the initialization form");
    cmdContinue_ = new QPushButton("C&ontinue", fraReadData);
    cmdContinue_->setObjectName("cmdContinue");
    cmdContinue_->setToolTip("Proceed to estimate parameter values");
    cmdCancel_ = new QPushButton("&Cancel", fraReadData);
    cmdCancel_->setObjectName("cmdCancel");
    for (QPushButton* b : {cmdBack_, cmdContinue_, cmdCancel_}) buttons->addWidget(b);
    column->addLayout(buttons);

    for (QRadioButton* kind : {optAnalRealData_, optAnalSimData_}) {
        connect(kind, &QRadioButton::toggled, this, [this](bool selected) {
            // A change of kind toggles both buttons, one off and one on. Acting on the one
            // switched on runs the layout once per change.
            if (selected) applyDataKindLayout();
        });
    }
    connect(cmdOpenData_, &QPushButton::clicked, this, [this] { cmdOpenData_Click(); });
    connect(cmdContinue_, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    connect(cmdBack_, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { unload(); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { unload(); });

    // The window keeps one size: the party label has room for either caption.
    const QFontMetrics metrics = lblNinP_->fontMetrics();
    // The label is still empty here, so without this width the fixed size below would leave no
    // room for its caption.
    lblNinP_->setMinimumWidth(std::max(metrics.horizontalAdvance(kRealPartyCaption),
                                       metrics.horizontalAdvance(kSimPartyCaption)));
    // Filled before measuring, so that the entries count towards the size of the boxes.
    fillBoxes();
    adjustSize();
    setFixedSize(sizeHint());
}

// Puts every choice back to its default for a fresh load. loaded_ stays set while the window is
// merely hidden, so going back and returning does not lose the choices.
void frmReadData::Form_Load() {
    loaded_ = true;
    optAnalRealData_->setChecked(true);
    optMisclassify_->setChecked(true);
    txtFileName_->clear();
    fillBoxes();
    // Called outright because checking a button that is already checked emits no signal: on a
    // first load with nothing checked the handler runs by itself, but on a reload with real data
    // still selected it would not.
    applyDataKindLayout();
}

void frmReadData::fillBoxes() {
    fill(cboMaxHours_, maxHoursChoices());
    fill(cboDBL_, dblChoices());
    fill(cboNinP_, durerisChoices());
    fill(cboNL_, linesChoices());
}

// Real data allow just the misclassification form and need the number of lines; simulated data
// allow both forms and have no number of lines.
void frmReadData::applyDataKindLayout() {
    if (optAnalRealData_->isChecked()) {
        cboNL_->setEnabled(true);
        lblNL_->setEnabled(true);
        lblNinP_->setText(kRealPartyCaption);
        // The other form is selected before the variable-rate button is disabled, so a disabled
        // button is not left as the chosen one.
        optMisclassify_->setChecked(true);
        OptVariableMu_->setEnabled(false);
    } else {
        // Index -1 means no entry is selected, so cmdContinue_Click() passes an empty text for the
        // lines.
        cboNL_->setCurrentIndex(-1);
        cboNL_->setEnabled(false);
        lblNL_->setEnabled(false);
        lblNinP_->setText(kSimPartyCaption);
        OptVariableMu_->setEnabled(true);
    }
}

void frmReadData::open() {
    if (!loaded_) Form_Load();
    showAgain();
    cmdOpenData_->setFocus();
}

void frmReadData::showAgain() {
    showCentred(this, main_);
}

void frmReadData::unload() {
    if (!loaded_) return;
    loaded_ = false;
    hide();
    // The initialization window is not unloaded here, only told to release the menu. It stays
    // loaded, so its choice is still there the next time it opens.
    init_.returnToMenu();
}

void frmReadData::closeEvent(QCloseEvent* event) {
    event->accept();
    unload();
}

// The window is out of sight while the file is chosen, so each path below has to bring it back,
// either directly or through the preview's callback.
void frmReadData::cmdOpenData_Click() {
    hide();
    bool preview = false;
    std::optional<std::string> path =
        chooseDataFile(main_.ws().model.settings, main_.platform().dialogs,
                       optAnalSimData_->isChecked(), &preview);
    // Without a path the label keeps the name it showed before.
    if (path) txtFileName_->setText(QString::fromStdString(*path));
    if (path && preview) {
        // The preview brings this window back when it closes.
        viewInputWindow(main_).preview([this] {
            showAgain();
            cmdContinue_->setFocus();
        });
        // The callback shows the window later, so returning here keeps it from appearing over the
        // preview.
        return;
    }
    showAgain();
    cmdContinue_->setFocus();
}

// The box texts are passed on unconverted. The file's path is not among them: the label is for
// display and is not read back.
void frmReadData::cmdContinue_Click() {
    ReadDataChoice choice;
    choice.simulatedLayout = optAnalSimData_->isChecked();
    // This is false for real data, because applyDataKindLayout() has then selected the other form
    // and disabled this button.
    choice.variableMu = OptVariableMu_->isChecked();
    choice.maxHours = cboMaxHours_->currentText().toStdString();
    choice.dbl = cboDBL_->currentText().toStdString();
    choice.dureris = cboNinP_->currentText().toStdString();
    choice.lines = cboNL_->currentText().toStdString();
    Continue_ReadData(main_.ws(), main_.platform(), choice, reset_);
}

// Hides without clearing loaded_, so the next Continue in the initialization window finds the
// choices and the file name as they were left. The menu stays away, as its guard is not released.
void frmReadData::cmdBack_Click() {
    hide();
    init_.showAgain();
}

}  // namespace qv
