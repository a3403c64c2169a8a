/*
 * Edits the parameter table, the minimization options and the log settings of the shared workspace
 * in one child window that is made once and then reused. load() fills the grid and boxes from the
 * workspace; typed text goes back through takePendingEdit() for the box over the grid and
 * takePendingOptions() for the option boxes. Closing the frame leads to closeEvent(), which takes
 * what is still pending before it hands over to the menu or the rank window. The EditLock entries
 * in the workspace decide which sections are filled and can be edited.
 */
#include "shell/ui/frmAlgo.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/number_text.h"
#include "platform/qt/computation_hold.h"
#include "platform/qt/grid_rows.h"
#include "platform/qt/qt_platform.h"
#include "rank/ui/frmRank.h"
#include "shell/ui/child_menu_bar.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmEditVS.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"

namespace qv {

namespace {

// Text colours carry meaning in the grid: green for the cell being edited or asked about, red for
// a changed one, dark blue for a non-zero number or a fused parameter, black for zero or unfused.
// The two backgrounds tell a cell under the edit box from one a question is about.
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kDarkBlue(0, 0, 128);
const QColor kBlack(0, 0, 0);
const QColor kEditingBack(224, 224, 224);
const QColor kAskingBack(255, 255, 255);

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* makeLabel(const QString& text, QWidget* parent, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Plain text keeps Qt from reading a label's text as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* makeBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    QFont f("Times New Roman");
    f.setPointSizeF(9.75);
    box->setFont(f);
    return box;
}

// Focus that leaves for a popup (the box's own context menu) or another top-level window
// (a dialog opening) does not end the typing; the actions take the text themselves first.
bool endsTyping(QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}

}  // namespace

frmAlgo::frmAlgo(frmMain& main)
    : QWidget(nullptr),
      main_(main),
      ws_(main.ws()),
      dialogs_(main.platform().dialogs),
      menuBar_(new QMenuBar) {
    setObjectName("frmAlgo");
    // A computation may wait for the user's edits, made in the editor and from its menus,
    // which the main window shows in its own menu bar's place.
    ComputationHold::keepOpen(this);
    // The bar needs its own call because it is no child of this widget; setChildMenuBar() gives it
    // a parent in the main window.
    ComputationHold::keepOpen(menuBar_);

    auto* column = new QVBoxLayout(this);
    lblAction_ = makeLabel(
        "Double-click to edit a Value, Step or Fuse, or double-click the column heading to "
        "change them all",
        this, "lblAction");
    QFont italic = lblAction_->font();
    italic.setItalic(true);
    lblAction_->setFont(italic);
    lblAction_->setStyleSheet("color: rgb(0,0,255)");
    column->addWidget(lblAction_);

    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    grdVS_ = new QTableWidget(this);
    grdVS_->setObjectName("grdVS");
    grdVS_->setColumnCount(5);
    grdVS_->verticalHeader()->hide();
    // The table's own editors stay off; cell edits go through txtValue_, so that takeCellEdit()
    // sees each of them.
    grdVS_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVS_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Scrolling by item makes one step of the scroll bar one row, which scrollDownOne() relies on.
    grdVS_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grdVS_->horizontalHeader()->setSectionsClickable(false);
    grdVS_->horizontalHeader()->setHighlightSections(false);
    grdVS_->setStyleSheet(
        "QTableWidget { gridline-color: rgb(128,128,128); }"
        "QHeaderView::section { background-color: rgb(192,192,192); }");
    grdVS_->setWordWrap(false);
    grdVS_->setFixedWidth(twipsToPixels(9500));
    left->addWidget(grdVS_);

    // The box lies over the grid but is no part of it, so that Tab leaves it.
    txtValue_ = new QLineEdit(this);
    txtValue_->setObjectName("txtValue");
    txtValue_->setText("New value");
    txtValue_->setStyleSheet("background-color: rgb(255,255,192)");
    txtValue_->hide();
    txtValue_->installEventFilter(this);
    // The edit is taken before the focus moves to the grid, so the focus-out that follows finds
    // nothing pending.
    connect(txtValue_, &QLineEdit::returnPressed, this, [this] {
        takePendingEdit();
        grdVS_->setFocus();
    });

    QFont note = italic;
    lblStep0_ =
        makeLabel("Note 1: A step size of zero freezes the value of the corresponding parameter",
                  this, "lblStep0");
    lblLinks_ = makeLabel(
        "Note 2: Alphabetically fused parameters are co-estimated.  Only the parameter of "
        "lowest ordinal rank will have a non-zero step size.",
        this, "lblLinks");
    for (QLabel* l : {lblStep0_, lblLinks_}) {
        l->setFont(note);
        l->setStyleSheet("color: rgb(0,0,192)");
        l->setWordWrap(true);
        left->addWidget(l);
    }
    row->addLayout(left);
    buildOptionsFrame(this);
    row->addWidget(fraEditBox_, 0, Qt::AlignTop);
    column->addLayout(row);

    // The signal's row and column are not used: the double-click has already made its cell the
    // current one, and openCellEditor() reads that.
    connect(grdVS_, &QTableWidget::cellDoubleClicked, this, [this] { gridDoubleClicked(); });
    // The box stays where it was put: once the rows move under it, its edit is taken.
    connect(grdVS_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { takePendingEdit(); });
    connect(grdVS_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int c) { headingDoubleClicked(c); });

    // A fixed border without minimise and maximise buttons.
    sub_ = addChildWindow(main_.mdi(), this, "Algorithm data",
                          Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    buildMenus();
    // This comes last because it needs both the frame and the finished menu bar.
    setChildMenuBar(&main_, main_.mdi(), sub_, menuBar_);
}

void frmAlgo::buildMenus() {
    menuBar_->setObjectName("frmAlgoMenuBar");
    auto add = [this](QMenu* menu, const char* name, const QString& text, const char* keys,
                      auto slot) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        // An empty key text means an entry without a shortcut.
        if (*keys) a->setShortcut(QKeySequence(keys));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* app = menuBar_->addMenu("&Application");
    app->setObjectName("mnuApplication");
    add(app, "mnuExit", "E&xit", "Ctrl+X", [this] { quitProgram(); });

    QMenu* edit = menuBar_->addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    add(edit, "mnuValue", "&Values", "Ctrl+L", [this] { editAllValues(false); });
    add(edit, "mnuStep", "&Step sizes", "Ctrl+S", [this] { editAllSteps(); });
    add(edit, "mnuFraction", "Change step size &proportion", "Ctrl+P",
        [this] { changeProportion(); });
    add(edit, "mnuUnFuse", "&Unfuse all values", "Ctrl+U", [this] { unfuse(); });
    edit->addSeparator();
    add(edit, "mnuFinish", "&Finish editing", "Ctrl+F", [this] { finishEditing(); });

    QMenu* window = menuBar_->addMenu("&Window");
    window->setObjectName("mnuWindow");
    auto arrange = [this](int how) {
        // The edit is taken before the windows move, as the box is placed for the grid's present
        // layout.
        takePendingEdit();
        main_.arrange(how);
    };
    add(window, "mnuCascade", "&Cascade", "Shift+F5", [arrange] { arrange(0); });
    add(window, "mnuTileHorizontal", "Tile &Horizontal", "Shift+F4", [arrange] { arrange(1); });
    add(window, "mnuTileVertical", "Tile &Vertical", "Shift+F3", [arrange] { arrange(2); });
    add(window, "mnuArrangeIcons", "&Arrange Icons", "", [arrange] { arrange(3); });
    listChildWindows(window, main_.mdi());
}

void frmAlgo::buildOptionsFrame(QWidget* parent) {
    fraEditBox_ = new QGroupBox("Minimization options", parent);
    fraEditBox_->setObjectName("fraEditBox");
    auto* grid = new QGridLayout(fraEditBox_);
    int r = 0;
    lblAbsRel_ = makeLabel("", fraEditBox_, "lblAbsRel");
    txtAbsRel_ = makeBox(fraEditBox_, "txtAbsRel");
    // The tolerance is never typed here: eventFilter() turns a mouse press on this box into
    // toleranceClicked().
    txtAbsRel_->setReadOnly(true);
    txtAbsRel_->installEventFilter(this);
    grid->addWidget(lblAbsRel_, r, 0);
    grid->addWidget(txtAbsRel_, r++, 1);

    lblMaxFunctions_ =
        makeLabel("Simplex (maximum # function calls):", fraEditBox_, "lblMaxFunctions");
    lblMaxIterations_ =
        makeLabel("Marquardt (maximum # iterations):", fraEditBox_, "lblMaxIterations");
    txtMaxFunctions_ = makeBox(fraEditBox_, "txtMaxFunctions");
    grid->addWidget(lblMaxFunctions_, r++, 0);
    grid->addWidget(lblMaxIterations_, r, 0);
    // One box serves both labels, so it spans their two rows: with the first label in row 1, r is
    // now 2, the box starts at row r - 1 = 1, and the next control goes to row 3.
    grid->addWidget(txtMaxFunctions_, r - 1, 1, 2, 1, Qt::AlignVCenter);
    ++r;

    lblTerminalFreq_ = makeLabel("Terminal display frequency:", fraEditBox_, "lblTerminalFreq");
    txtTerminalFreq_ = makeBox(fraEditBox_, "txtTerminalFreq");
    grid->addWidget(lblTerminalFreq_, r, 0);
    grid->addWidget(txtTerminalFreq_, r++, 1);

    lblReduction_ = makeLabel("Step size reduction fraction:", fraEditBox_, "lblReduction");
    txtReduction_ = makeBox(fraEditBox_, "txtReduction");
    grid->addWidget(lblReduction_, r, 0);
    grid->addWidget(txtReduction_, r++, 1);

    fraLog_ = new QFrame(fraEditBox_);
    fraLog_->setObjectName("fraLog");
    fraLog_->setFrameShape(QFrame::StyledPanel);
    auto* log = new QGridLayout(fraLog_);
    lblFilename_ = makeLabel("Log file name (maximum of 10.3 characters):", fraLog_, "lblFilename");
    lblFilename_->setToolTip("A log file will record the output of a minimization in progress");
    txtFileName_ = new QPlainTextEdit(fraLog_);
    txtFileName_->setObjectName("txtFileName");
    txtFileName_->setReadOnly(true);
    QFont f("Times New Roman");
    f.setPointSizeF(9.75);
    txtFileName_->setFont(f);
    txtFileName_->setFixedHeight(txtFileName_->fontMetrics().lineSpacing() * 3 + 8);
    cmdOpenLog_ = new QPushButton("&Open", fraLog_);
    cmdOpenLog_->setObjectName("cmdOpenLog");
    cmdCloseLog_ = new QPushButton("&Close", fraLog_);
    cmdCloseLog_->setObjectName("cmdCloseLog");
    lblFileFreq_ = makeLabel("Output frequency:", fraLog_, "lblFileFreq");
    txtFileFreq_ = makeBox(fraLog_, "txtFileFreq");
    log->addWidget(lblFilename_, 0, 0, 1, 2);
    log->addWidget(txtFileName_, 1, 0, 1, 2);
    log->addWidget(cmdOpenLog_, 2, 0);
    log->addWidget(cmdCloseLog_, 2, 1);
    log->addWidget(lblFileFreq_, 3, 0);
    log->addWidget(txtFileFreq_, 3, 1);
    grid->addWidget(fraLog_, r++, 0, 1, 2);

    cmdUpdate_ = new QPushButton("&Update edits", fraEditBox_);
    cmdUpdate_->setObjectName("cmdUpdate");
    cmdFinish_ = new QPushButton("&Finish editing", fraEditBox_);
    cmdFinish_->setObjectName("cmdFinish");
    grid->addWidget(cmdUpdate_, r, 0);
    grid->addWidget(cmdFinish_, r, 1);

    // The filter lets eventFilter() take each box's text when the focus leaves it. The tolerance
    // box got its filter above and is not in this list, since it holds no typed text.
    for (QLineEdit* box : {txtMaxFunctions_, txtTerminalFreq_, txtFileFreq_, txtReduction_})
        box->installEventFilter(this);
    connect(cmdOpenLog_, &QPushButton::clicked, this, [this] { openLogClicked(); });
    connect(cmdCloseLog_, &QPushButton::clicked, this, [this] { closeLogClicked(); });
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { updateEdits(); });
    connect(cmdFinish_, &QPushButton::clicked, this, [this] { finishEditing(); });
}

// An editor that is already open is only brought to the front; loading it again would overwrite
// text not yet taken. The focus goes to the finish button, so no option box starts out being
// edited.
void frmAlgo::showEditor() {
    if (!open_) load();
    showChildWindow(main_.mdi(), sub_);
    cmdFinish_->setFocus();
}

// Used both to open the editor and to refresh it from updateEdits(). Once open_ is set,
// closeEvent() does its closing work and showEditor() no longer loads.
void frmAlgo::load() {
    openingSteps(ws_);
    main_.hideMenu();
    sub_->setWindowTitle(qs("Algorithm data file name is:  " + ws_.alg.AlgFileName));
    buildGrid();
    fillOptions();
    open_ = true;
    // The design's width, or more where the screen's font needs it: the grid and the options
    // frame must never overlap. The size is taken when the editor first opens and kept, so
    // that it opens at one size every time (a laid-out window hints at a wider size).
    if (openedSize_.isEmpty()) {
        adjustSize();
        openedSize_ = QSize(std::max(twipsToPixels(14250), sub_->sizeHint().width()),
                            sub_->sizeHint().height());
    }
    sub_->setFixedSize(openedSize_);
    sub_->move(twipsToPixels(500), twipsToPixels(1500));
}

// Everything typed must reach the workspace before load(), which fills the option boxes again from
// there.
void frmAlgo::updateEdits() {
    takePendingEdit();
    takePendingOptions();
    load();
}

// Rows are parameter numbers from 1, while the table counts from 0, so row 1 is item(0, column).
// The result is null where the table has no item, for instance for row 0.
QTableWidgetItem* frmAlgo::cell(int row, int column) const {
    return grdVS_->item(row - 1, column);
}

// The colour a cell has when nothing special is going on with it, worked out from the stored data
// and not from the cell's text. The row indexes the 1-based parameter arrays directly.
QColor frmAlgo::naturalColour(int row, int column) const {
    const auto i = static_cast<std::size_t>(row);
    switch (column) {
        case colValue: return ws_.par.ParValue[i] != 0 ? kDarkBlue : kBlack;
        case colStep: return ws_.par.StepSize[i] != 0 ? kDarkBlue : kBlack;
        case colFuse: return ws_.par.LinkCode[i] != "~~" ? kDarkBlue : kBlack;
        case colDesc: return kDarkBlue;
        default: return kBlack;
    }
}

void frmAlgo::buildGrid() {
    txtValue_->hide();
    // Row 0 stands for none in both: no edit is pending and no cell has been asked about. A
    // remembered row must not outlive the items that are replaced below.
    editRow_ = askedRow_ = 0;
    grdVS_->scrollToTop();
    grdVS_->horizontalScrollBar()->setValue(0);
    // This deletes the old cell items but leaves the headings, which are set anew further down.
    grdVS_->clearContents();
    const int n = ws_.par.NPar;
    setGridRows(grdVS_, n);
    static const char* const headings[5] = {"Parameter", "Value", "Step", "Fuse",
                                            "Parameter description [null value; valid values]"};
    static const int widths[5] = {850, 1000, 1000, 500, 10000};
    for (int c = 0; c < 5; ++c) {
        auto* h = new QTableWidgetItem(headings[c]);
        h->setTextAlignment(c == colDesc ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        grdVS_->setHorizontalHeaderItem(c, h);
        // The widths are those of the design; a column grows to hold its heading and, for
        // values and steps, a whole number text when the screen's font is wider.
        const QFontMetrics fm = grdVS_->fontMetrics();
        // The 12 pixels added below leave room beside the text: if the number sample measures 80
        // pixels, a value or step column is at least 92 wide. The description column keeps its
        // design width however long its heading is.
        int needed = fm.horizontalAdvance(headings[c]);
        if (c == colValue || c == colStep)
            needed = std::max(needed, fm.horizontalAdvance("-0.0000E-00"));
        const int width = c == colDesc ? twipsToPixels(widths[c])
                                       : std::max(twipsToPixels(widths[c]), needed + 12);
        grdVS_->setColumnWidth(c, width);
    }
    const int rowHeight = grdVS_->verticalHeader()->defaultSectionSize();
    // The height is fixed at about 19 rows, whatever NPar is; longer lists scroll.
    grdVS_->setFixedHeight(19 * rowHeight + twipsToPixels(60));

    for (int i = 1; i <= n; ++i) {
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem;
            // Leaving out the editable flag also keeps the table from editing the item itself.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c != colDesc) item->setTextAlignment(Qt::AlignCenter);
            grdVS_->setItem(i - 1, c, item);
        }
        const auto k = static_cast<std::size_t>(i);
        // A lock entry of 0 means unlocked. Entry 1 covers the number, value and description
        // columns, 2 the steps and 3 the fuses; the cells of a locked section exist but stay
        // blank.
        if (ws_.shell.EditLock[1] == 0) {
            cell(i, colNumber)->setText(qs(generalNumber(i)));
            cell(i, colDesc)->setText(qs(ws_.par.ParDesc[k]));
            cell(i, colDesc)->setForeground(kDarkBlue);
            showCell(i, colValue, CellLook::Natural);
        }
        if (ws_.shell.EditLock[2] == 0) showCell(i, colStep, CellLook::Natural);
        if (ws_.shell.EditLock[3] == 0) showCell(i, colFuse, CellLook::Natural);
    }
}

// Works in layers: everything is first reset to its locked look, then each unlocked section is
// enabled and filled, and last the rank and covariance cases switch the log group off. The order
// matters, as each layer overrides the one before.
void frmAlgo::fillOptions() {
    // The state a locked section keeps: labels and boxes disabled, boxes empty.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblAbsRel_, txtAbsRel_, lblMaxFunctions_, lblMaxIterations_, txtMaxFunctions_,
             lblTerminalFreq_, txtTerminalFreq_, lblReduction_, txtReduction_, lblFileFreq_,
             txtFileFreq_, cmdCloseLog_})
        w->setEnabled(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{fraLog_, lblFilename_, txtFileName_, cmdOpenLog_})
        w->setEnabled(true);
    lblAbsRel_->clear();
    for (QLineEdit* box :
         {txtAbsRel_, txtMaxFunctions_, txtTerminalFreq_, txtReduction_, txtFileFreq_})
        box->clear();
    txtFileName_->clear();

    // Entries 4 to 6 and 9 lock the tolerance, the maximum number of calls or iterations, the
    // terminal frequency and the step reduction; 7 and 8 are left to showLogState().
    const auto& lock = ws_.shell.EditLock;
    const AlgSettings& alg = ws_.alg;
    if (lock[4] == 0) {
        lblAbsRel_->setEnabled(true);
        txtAbsRel_->setEnabled(true);
        lblAbsRel_->setText(qs(toleranceLabel(alg.Tolerance)));
        txtAbsRel_->setText(qs(toleranceText(alg.Tolerance)));
    }
    if (lock[5] == 0) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{lblMaxIterations_, lblMaxFunctions_, txtMaxFunctions_})
            w->setEnabled(true);
        txtMaxFunctions_->setText(qs(optionText(alg, OptionBox::MaxCalls)));
    }
    if (lock[6] == 0) {
        lblTerminalFreq_->setEnabled(true);
        txtTerminalFreq_->setEnabled(true);
        txtTerminalFreq_->setText(qs(optionText(alg, OptionBox::TermFreq)));
    }
    // False makes the log group respect its locks, unlike after the open and close buttons.
    showLogState(false);
    if (lock[9] == 0) {
        lblReduction_->setEnabled(true);
        txtReduction_->setEnabled(true);
        txtReduction_->setText(qs(optionText(alg, OptionBox::Reduction)));
    }
    // This has to follow showLogState(), which may just have enabled one of the log buttons.
    // Disabling the frame disables the boxes inside it too.
    if (ws_.rank.RankFormOpen || ws_.eval.AlgoFromCov) {
        for (QWidget* w : std::initializer_list<QWidget*>{fraLog_, lblFilename_, lblFileFreq_,
                                                          cmdOpenLog_, cmdCloseLog_})
            w->setEnabled(false);
    }
    // takeOptionBox() tells typed text from filled-in text by this flag, so a freshly filled box
    // must start unmodified.
    for (QLineEdit* box : {txtMaxFunctions_, txtTerminalFreq_, txtFileFreq_, txtReduction_})
        box->setModified(false);
}

// The log group as the log's state says: the name and frequency (section 7) and the
// buttons (section 8), each unless locked; after "Open" and "Close" all of them.
void frmAlgo::showLogState(bool always) {
    // LogOpen is -1 while a log is open; endProgram() sets it to 0 when it closes the log.
    const bool isOpen = ws_.shell.LogOpen == -1;
    if (always || ws_.shell.EditLock[7] == 0) {
        lblFileFreq_->setEnabled(isOpen);
        txtFileFreq_->setEnabled(isOpen);
        txtFileName_->setPlainText(isOpen ? qs(ws_.alg.LogFileName) : QString());
        txtFileFreq_->setText(isOpen ? qs(optionText(ws_.alg, OptionBox::FileFreq)) : QString("0"));
        txtFileFreq_->setModified(false);
    }
    if (always || ws_.shell.EditLock[8] == 0) {
        cmdOpenLog_->setEnabled(!isOpen);
        cmdCloseLog_->setEnabled(isOpen);
    }
}

void frmAlgo::scrollToFirstRow() {
    grdVS_->verticalScrollBar()->setValue(0);
}

void frmAlgo::scrollDownOne() {
    // The bar keeps its value within its range, so at the last position this does nothing.
    QScrollBar* bar = grdVS_->verticalScrollBar();
    bar->setValue(bar->value() + 1);
}

// Notes the cell and its present text colour, so that showCell() can give it back under
// CellLook::Former. It must run before the cell is recoloured, and the cell must exist.
void frmAlgo::remember(int row, int column) {
    askedRow_ = row;
    askedColumn_ = column;
    askedColour_ = cell(row, column)->foreground().color();
}

void frmAlgo::markAsking(int row, int column) {
    QTableWidgetItem* item = cell(row, column);
    if (!item) return;
    // Remembered before the green is set, or green would be stored as the colour to go back to.
    remember(row, column);
    item->setForeground(kGreen);
    item->setBackground(kAskingBack);
    grdVS_->scrollToItem(item);
}

// Writes the cell's text from the workspace, so a caller stores a new value first and shows it
// afterwards. The number and description columns are left untouched.
void frmAlgo::showCell(int row, int column, CellLook look) {
    QTableWidgetItem* item = cell(row, column);
    if (!item || !columnEditable(ws_.shell, column)) return;  // a locked column stays blank
    const auto i = static_cast<std::size_t>(row);
    switch (column) {
        case colValue: item->setText(qs(numberCellText(ws_.par.ParValue[i]))); break;
        case colStep: item->setText(qs(numberCellText(ws_.par.StepSize[i]))); break;
        case colFuse: item->setText(qs(ws_.par.LinkCode[i])); break;
        default: return;
    }
    QColor colour;
    switch (look) {
        case CellLook::Changed: colour = kRed; break;
        case CellLook::Natural: colour = naturalColour(row, column); break;
        // For example, a red cell that markAsking() turned green becomes red again.
        case CellLook::Former:
            // The cell asked about gets the colour it had then; any other cell keeps its own.
            colour = row == askedRow_ && column == askedColumn_ ? askedColour_
                                                                : item->foreground().color();
            break;
    }
    item->setForeground(colour);
    // An empty brush takes away the background set for editing or asking.
    item->setBackground(QBrush());
}

// The menu bar lives in the main window and not in the frame, so disabling the frame alone would
// leave its entries and shortcuts working.
void frmAlgo::setEditorEnabled(bool enabled) {
    sub_->setEnabled(enabled);
    menuBar_->setEnabled(enabled);
}

// Sorts the watched boxes: the box over the grid gives up its cell edit when typing ends, a press
// on the enabled tolerance box opens its dialog, and an option box hands in its text. The
// tolerance box also reaches the last branch when it loses the focus, but as it is never modified,
// takeOptionBox() returns at once.
bool frmAlgo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtValue_ && endsTyping(event)) {
        takePendingEdit();
    } else if (watched == txtAbsRel_ && event->type() == QEvent::MouseButtonPress &&
               txtAbsRel_->isEnabled()) {
        toleranceClicked();
        // True stops the press here, so the box does not handle it as well.
        return true;
    } else if (endsTyping(event)) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) takeOptionBox(box);
    }
    return QWidget::eventFilter(watched, event);
}

void frmAlgo::gridDoubleClicked() {
    resetRunFlags(ws_);
    openCellEditor();
}

// Takes the pending edit before anything else, as the actions for a whole column work on the
// stored values.
void frmAlgo::headingDoubleClicked(int column) {
    takePendingEdit();
    resetRunFlags(ws_);
    switch (column) {
        case colValue: editAllValues(true); return;
        case colStep: Edit_AllSteps(ws_, dialogs_, *this); return;
        case colFuse: Edit_AllFuses(ws_, dialogs_, *this); return;
        // The number and description headings have no action for their whole column, so the
        // current cell is opened if it can be edited.
        default: openCellEditor(); return;
    }
}

// Opens the in-cell box over the grid's current cell when that is a value, step or fuse
// cell of a section that is not locked.
void frmAlgo::openCellEditor() {
    // Without a current cell currentRow() is -1, which gives row 0 and is turned away below.
    const int row = grdVS_->currentRow() + 1;
    const int column = grdVS_->currentColumn();
    if (row < 1 || row > ws_.par.NPar || !columnEditable(ws_.shell, column)) return;
    // One box serves all cells, so an edit still open elsewhere must be stored before the box is
    // reused. The row and column were read beforehand.
    takePendingEdit();
    QTableWidgetItem* item = cell(row, column);
    // Also before the green, so that the former colour can come back once the edit is over.
    remember(row, column);
    item->setForeground(kGreen);
    item->setBackground(kEditingBack);

    // Scrolling comes before editRow_ is set because the scroll bar's signal calls
    // takePendingEdit(), which would end this edit as it begins. The cell's rectangle is also
    // right only after the scroll.
    grdVS_->scrollToItem(item);
    editRow_ = row;
    editColumn_ = column;
    const auto i = static_cast<std::size_t>(row);
    const QRect rect = grdVS_->visualItemRect(item);
    // The rectangle is in the coordinates of the grid's viewport, but the box is a child of this
    // widget, so the corner is mapped across.
    txtValue_->setGeometry(QRect(grdVS_->viewport()->mapTo(this, rect.topLeft()), rect.size()));
    txtValue_->raise();
    // The text comes from the stored number and not from the cell, whose text is made by another
    // function, numberCellText().
    txtValue_->setText(column == colValue  ? qs(generalNumber(ws_.par.ParValue[i]))
                       : column == colStep ? qs(generalNumber(ws_.par.StepSize[i]))
                                           : qs(ws_.par.LinkCode[i]));
    // Only the vertical bar ends an edit when it moves, so the horizontal one is put away while
    // the box lies over its cell.
    grdVS_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtValue_->show();
    txtValue_->setFocus();
    txtValue_->selectAll();
}

// Stores the open cell edit, if there is one, and closes the box. It can be called at any time and
// does nothing when no edit is pending, so the other actions call it without checking.
void frmAlgo::takePendingEdit() {
    if (editRow_ == 0) return;
    const int row = editRow_, column = editColumn_;
    editRow_ = 0;  // hiding the box moves the focus: this edit is taken once
    const std::string text = txtValue_->text().toStdString();
    // The edited cell is made current while takeCellEdit() runs, and the former current cell is
    // then restored. With the edit in row 3 and the current cell in row 7, the table's current row
    // goes from 6 to 2 and back to 6.
    const int currentRow = grdVS_->currentRow(), currentColumn = grdVS_->currentColumn();
    txtValue_->hide();
    grdVS_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grdVS_->setCurrentCell(row - 1, column);
    takeCellEdit(ws_, dialogs_, *this, row, column, text);
    grdVS_->setCurrentCell(currentRow, currentColumn);
}

// Opens the window for editing all values unless that column is locked. `scroll` is true when the
// heading was double-clicked, which also brings the grid back to its top left corner; the menu
// leaves the grid where it is.
void frmAlgo::editAllValues(bool scroll) {
    takePendingEdit();
    if (!columnEditable(ws_.shell, colValue)) return;
    if (scroll) {
        scrollToFirstRow();
        grdVS_->horizontalScrollBar()->setValue(0);
    }
    resetRunFlags(ws_);
    // The window is made at its first use and the same one is opened again later.
    if (!editVS_) editVS_ = new frmEditVS(main_, *this);
    editVS_->open();
}

void frmAlgo::editAllSteps() {
    takePendingEdit();
    scrollToFirstRow();
    grdVS_->horizontalScrollBar()->setValue(0);
    // With no parameters there is no row that could become current.
    if (ws_.par.NPar > 0) grdVS_->setCurrentCell(0, colStep);
    Edit_AllSteps(ws_, dialogs_, *this);
}

void frmAlgo::changeProportion() {
    takePendingEdit();
    // When askStepProportion() returns false, the editor is closed as if the user had finished
    // editing.
    if (!askStepProportion(ws_.shell, dialogs_)) finishEditing();
}

void frmAlgo::unfuse() {
    takePendingEdit();
    unfuseAll(ws_, *this);
}

// Closing the frame closes this widget too, so the pending texts are taken in closeEvent() and
// need no handling here.
void frmAlgo::finishEditing() {
    sub_->close();
}

// Typed text goes into the workspace first, so that a save offered while quitting includes it.
void frmAlgo::quitProgram() {
    takePendingEdit();
    takePendingOptions();
    main_.quitProgram();
}

// The close is always accepted, so neither a refused option nor the closing steps can keep the
// editor open. The work below runs once for each opening, as open_ is cleared at its end.
void frmAlgo::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!open_ || closing_) return;
    // Taking edits can show dialogs, and a second close arriving meanwhile must not start this
    // work again. The flag also keeps takeOptionBox() from putting the focus back into a box that
    // is about to be hidden.
    closing_ = true;
    takePendingEdit();
    takePendingOptions();
    // This comes after both calls above, so that the closing steps see the final values.
    const bool fromMenu = closingSteps(ws_, dialogs_);
    open_ = false;
    closing_ = false;
    sub_->hide();
    if (fromMenu) main_.showMenu();
    if (ws_.rank.RankFormOpen) showRankAgain(main_);
}

// Passes a box's text on to the settings if the user changed it. Unmodified and disabled boxes are
// skipped, so it may be called for each box at any time.
void frmAlgo::takeOptionBox(QLineEdit* box) {
    if (!box->isModified() || !box->isEnabled()) return;
    // Cleared before the text is judged, so the same text is not taken twice should this be
    // entered again from a message.
    box->setModified(false);
    // Any box that is not one of the first three counts as the reduction fraction, so a new option
    // box needs its own case here.
    const OptionBox which = box == txtMaxFunctions_   ? OptionBox::MaxCalls
                            : box == txtTerminalFreq_ ? OptionBox::TermFreq
                            : box == txtFileFreq_     ? OptionBox::FileFreq
                                                      : OptionBox::Reduction;
    const OptionTaken taken = takeOption(ws_.alg, dialogs_, which, box->text().toStdString());
    if (taken == OptionTaken::Stored) return;
    // A text that was not stored is replaced by the setting still in force. After a refusal the
    // focus also goes back to the box, so the user can try again.
    box->setText(qs(optionText(ws_.alg, which)));
    box->setModified(false);
    if (taken == OptionTaken::Refused && !closing_) box->setFocus();
}

void frmAlgo::takePendingOptions() {
    for (QLineEdit* box : {txtMaxFunctions_, txtTerminalFreq_, txtFileFreq_, txtReduction_})
        takeOptionBox(box);
}

// Takes all typed text before the dialog opens, then shows the tolerance again from the settings,
// whatever the dialog did to it.
void frmAlgo::toleranceClicked() {
    takePendingEdit();
    takePendingOptions();
    toleranceDialog(ws_.alg, dialogs_);
    lblAbsRel_->setText(qs(toleranceLabel(ws_.alg.Tolerance)));
    txtAbsRel_->setText(qs(toleranceText(ws_.alg.Tolerance)));
}

void frmAlgo::openLogClicked() {
    takePendingEdit();
    takePendingOptions();
    // Only a successful open changes the display. True then updates the name, frequency and
    // buttons even where their sections are locked, as they must match the log's real state.
    if (openLog(ws_, dialogs_)) showLogState(true);
}

void frmAlgo::closeLogClicked() {
    takePendingEdit();
    // A typed output frequency has to be stored now, because once the log is closed showLogState()
    // puts "0" in its box.
    takePendingOptions();
    closeLog(ws_, dialogs_);
    showLogState(true);
}

// Finds the editor by the object name its constructor sets, and makes it when there is none yet.
// The main window's tree of children keeps it between calls, so no pointer is held here.
void Show_AlgEditor(frmMain& main) {
    auto* editor = main.findChild<frmAlgo*>("frmAlgo");
    if (!editor) editor = new frmAlgo(main);
    editor->showEditor();
}

// Starts the editor from the main menu: run windows are closed, the flag and locks are set, the
// editor is shown, and then the menu's buttons are prepared and the menu hidden.
void cmdEditAlg_Click(frmMenu& menu) {
    frmMain& main = menu.mainWindow();
    Workspace& ws = main.ws();
    main.closeRunWindows();
    setTwelveEnabled(menu, false);
    ws.shell.AlgEditFromMenu = true;
    // All nine sections are unlocked before the editor is shown, since buildGrid() and
    // fillOptions() read the locks while loading. Entry 0 is not used.
    for (int k = 1; k <= 9; ++k) ws.shell.EditLock[static_cast<std::size_t>(k)] = 0;
    Show_AlgEditor(main);
    // These ten buttons are enabled while the editor is already up, so they are ready when
    // closeEvent() shows the menu again.
    for (MenuButton b :
         {MenuButton::EditAlg, MenuButton::SaveAlg, MenuButton::Simplex, MenuButton::Marquardt,
          MenuButton::UserSummary, MenuButton::OneFunction, MenuButton::Covariance,
          MenuButton::Bayesian, MenuButton::ParEstimate, MenuButton::Rank})
        menu.setButtonEnabled(b, true);
    menu.setMenuVisible(false);
}

}  // namespace qv
