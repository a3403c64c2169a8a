/*
 * Shows the introduction to the model and leads on to reading or simulating data.
 * showInitialization() finds or makes the window and calls open(), which takes a guard on the
 * workspace that keeps the main menu away. Continue hides this window without unloading it, so the
 * guard and the choice last while the next window is up. Cancel, Escape and closing the frame run
 * unload(), which ends in returnToMenu(); the reading window calls returnToMenu() directly when it
 * is closed.
 */
#include "model/ui/frmInitialize.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

#include "model/sim_forms.h"
#include "model/ui/frmReadData.h"
#include "model/ui/frmSimulateData.h"
#include "platform/qt/qt_platform.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "shell/ui/owned_window.h"

namespace qv {

namespace {

// The adjacent literals join into one string without line breaks, so each piece needs its own
// space at the seam. The text box does the wrapping.
const char* const kModelDesc =
    "This program reads consecutive records of discrete catch and hourly effort data for "
    "individual daily boat-trips participating in a sport fishery."
    "  The data are presumed to have been collected by an access-point creel survey."
    "  For one approach to data analysis, the data set to be analysed must contain records for "
    "individual boat-trips that include information on"
    " (1) the number of licensed dureris up to three, (2) the number of angling lines up to three, "
    "(3) the time (hours) spent angling, and (4) the discrete catch."
    "  For a second approach to data analysis, the data set to be analysed lacks information on "
    "the number of licensed dureris and the number of angling lines,"
    " but includes information on (1) the time (hours) spent angling, and (2) the discrete catch "
    "for each daily boat-trip.";

// The two formats described here match the two kinds of data the reading window offers: four
// columns for real data with party and line counts, three for simulated data or real data without
// them.
const char* const kDataInput =
    "Real data records that include information on the number of licensed dureris and the number "
    "of angling lines are read as consecutive records, each record representing a daily boat-trip."
    "  The first record (usually a header record) is skipped."
    "  The remaining records contain the input data consecutively as the number of licensed "
    "dureris, then the number of angling lines, then the number of hours angling, then the "
    "discrete catch."
    "  The input format is '#####,#####,#####,#####'.  All input except hours must be as an "
    "integer."
    "  Simulated data records, or real data records that lack information on the number of "
    "licensed dureris and the number of angling lines, are read as consecutive records, each "
    "record representing a daily boat-trip."
    "  The first record (usually a header record) is skipped."
    "  The remaining records contain the input data consecutively as the consecutive record (daily "
    "boat-trip) number, then the number of hours angling, then the discrete catch."
    "  The input format is '#######,#####,#####'.  All input except hours must be as an integer."
    "  Data records where the number of licensed dureris or the number of angling lines does not "
    "conform to those selected for analysis are ignored."
    "  Data records where the daily bag limit (DBL) was exceeded are ignored."
    "  Data records where the length (in hours) of a daily boat-trip exceeds the maximum specified "
    "are ignored."
    "  A file containing simulated data includes a trailer with information on the simulation "
    "parameter values used to create that simulation."
    "  Those data are ignored when reading the simulated data.";

// The limits quoted here, 10000 boat-trips and 12 hours, are also the last entries of the lists in
// the simulation editor, so a change to one calls for a change to the other.
const char* const kConstraints =
    "ASI means 'Angling Success Independent', that is the length of a daily boat-trip depends upon "
    "factors not related to angling success, i.e., weather, hunger.  ASD means 'Angling Success "
    "Dependent'; that is the length of a daily boat-trip depends upon factors related to angling "
    "success and the parameter zeta applies."
    "  The maximum number of boat-trips in a fleet is 10000."
    "  The maximum number of hours angling per boat-trip is 12."
    "  As such, the full model is almost certainly overparameterized except for the most "
    "extraordinary data sets."
    "  The model also facilitates the simulation and subsequent analysis of catch and effort data."
    "  Simulated data must first be saved then subsequently read for analysis."
    "  Simulated data records do not contain explicit information on the number of dureris or "
    "angling lines."
    "  Output is comma-delimited to be manipulated and plotted more easily in spreadsheets like "
    "EXCEL."
    "  The text in these three textboxes can be copied and pasted to a word processor such as WORD "
    "for printing.";
QPlainTextEdit* infoText(QWidget* parent, const char* name, const char* text) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    // Read-only text can still be selected and copied, which the constraints text tells the user
    // to do.
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setPlainText(QString::fromUtf8(text));
    // Sizes in this window are given in twips, 1440 to the inch, so each box is at least a little
    // under an inch high.
    box->setMinimumHeight(twipsToPixels(1400));
    return box;
}

}  // namespace

frmInitialize::frmInitialize(frmMain& main) : QWidget(&main, kOwnedWindowFlags), main_(main) {
    setObjectName("frmInitialize");
    setWindowTitle("Tidemoor model initialization");
    auto* column = new QVBoxLayout(this);

    auto* Fm_model_info = new QGroupBox("Basic information", this);
    Fm_model_info->setObjectName("Fm_model_info");
    auto* info = new QVBoxLayout(Fm_model_info);
    txtModelDesc_ = infoText(Fm_model_info, "txtModelDesc", kModelDesc);
    txtDataInput_ = infoText(Fm_model_info, "txtDataInput", kDataInput);
    txtConstraints_ = infoText(Fm_model_info, "txtConstraints", kConstraints);
    info->addWidget(new QLabel("Model Description:", Fm_model_info));
    info->addWidget(txtModelDesc_);
    info->addWidget(new QLabel("Data Input Format:", Fm_model_info));
    info->addWidget(txtDataInput_);
    info->addWidget(new QLabel("Information and constraints:", Fm_model_info));
    info->addWidget(txtConstraints_);
    // The stretch of 1 gives this frame the extra height when the window grows; the line and the
    // choices below it have no stretch.
    column->addWidget(Fm_model_info, 1);

    auto* lblnlnL = new QLabel("The objective function is -2ln[L]", this);
    lblnlnL->setObjectName("lblnlnL");
    lblnlnL->setAlignment(Qt::AlignCenter);
    QFont font = lblnlnL->font();
    font.setBold(true);
    font.setItalic(true);
    lblnlnL->setFont(font);
    // A copy of the label's own palette is changed in one role, the one a label draws its text
    // with, so the other colours stay as they were.
    QPalette red = lblnlnL->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblnlnL->setPalette(red);
    column->addWidget(lblnlnL);

    auto* bottom = new QHBoxLayout();
    auto* Fm_choice = new QGroupBox("What is your choice for this analysis?", this);
    Fm_choice->setObjectName("Fm_choice");
    auto* choices = new QVBoxLayout(Fm_choice);
    // Radio buttons with the same parent exclude each other, so checking one clears the other and
    // cmdContinue_Click() need test just one of them.
    optReadData_ = new QRadioButton("Read data", Fm_choice);
    optReadData_->setObjectName("optReadData");
    optSimData_ = new QRadioButton("Simulate data", Fm_choice);
    optSimData_->setObjectName("optSimData");
    choices->addWidget(optReadData_);
    choices->addWidget(optSimData_);
    bottom->addWidget(Fm_choice, 1);

    auto* buttons = new QVBoxLayout();
    cmdContinue_ = new QPushButton("C&ontinue", this);
    cmdContinue_->setObjectName("cmdContinue");
    cmdContinue_->setToolTip("Proceed to read real or simulated data, or simulate data");
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    buttons->addWidget(cmdContinue_);
    buttons->addWidget(cmdCancel_);
    bottom->addLayout(buttons);
    column->addLayout(bottom);

    connect(cmdContinue_, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { unload(); });
    // A plain QWidget, unlike a QDialog, does not close on Escape, so the key needs its own
    // shortcut.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { unload(); });
    resize(twipsToPixels(9000), twipsToPixels(9500));
}

// Sets the starting state for each load, not once per object: after unload() the next showing
// comes through here again and returns to "Read data".
void frmInitialize::Form_Load() {
    loaded_ = true;
    move(twipsToPixels(4000), twipsToPixels(1500));
    main_.setWindowTitle("Sport tidemoor model");
    optReadData_->setChecked(true);
    // The boxes outlive an unload, so a box scrolled down earlier is brought back to its first
    // line.
    for (QPlainTextEdit* box : {txtModelDesc_, txtDataInput_, txtConstraints_}) {
        box->moveCursor(QTextCursor::Start);
    }
}

void frmInitialize::open() {
    // emplace() on a filled optional destroys the old guard before making the new one. The test
    // keeps a second open() from letting go of the menu in between.
    if (!menuHeld_) menuHeld_.emplace(main_.ws());
    showAgain();
}

// A window that was hidden keeps its choice, because loaded_ is still set; an unloaded one is
// first reset by Form_Load().
void frmInitialize::showAgain() {
    if (!loaded_) Form_Load();
    show();
    raise();
    activateWindow();
}

void frmInitialize::unload() {
    // Several paths lead here, among them the close event, which may follow a Cancel. The flag
    // lets the first one through and stops the others from showing the menu again.
    if (!loaded_) return;
    loaded_ = false;
    hide();
    // The simulation side is unloaded while the guard is still held, before the menu comes back.
    unloadSimulation(main_);
    returnToMenu();
}

void frmInitialize::returnToMenu() {
    // The guard has to go before the menu is asked for, since it is what keeps the menu away. With
    // no guard held, reset() does nothing.
    menuHeld_.reset();
    main_.showMenu();
}

void frmInitialize::closeEvent(QCloseEvent* event) {
    event->accept();
    unload();
}

// Made at the first request and then reused. The reading window's Qt parent is the main window,
// which owns it; the QPointer turns null if it is destroyed, and the next call would make a new
// one.
frmReadData& frmInitialize::readData() {
    if (!readData_) readData_ = new frmReadData(*this);
    return *readData_;
}

void frmInitialize::cmdContinue_Click() {
    if (optSimData_->isChecked()) {
        Enter_Simulations(main_.ws().model);
        // Hiding, unlike unload(), keeps the menu guard, the loaded state and the choice for a
        // return to this window.
        hide();
        simulationWindow(*this).open();
        return;
    }
    // Stores the one-character string "R" before the reading window opens.
    main_.ws().model.settings.InitChoice.assign(1, 'R');
    hide();
    readData().open();
}

frmInitialize& initializeWindow(frmMain& main) {
    // The name must match the one set in the constructor; if they differed, each call would make
    // another window. A closed window is still found here, since closing hides it without
    // destroying it.
    if (auto* w = main.findChild<frmInitialize*>("frmInitialize", Qt::FindDirectChildrenOnly)) {
        return *w;
    }
    return *new frmInitialize(main);
}

void showInitialization(frmMenu& menu) {
    // The main window is fetched first, while the menu is certainly still there. The
    // initialization window then opens and takes its guard before the menu is disabled and
    // unloaded.
    frmMain& main = menu.mainWindow();
    initializeWindow(main).open();
    menu.setEnabled(false);
    main.unloadMenu();
}

}  // namespace qv
