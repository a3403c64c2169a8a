/*
 * Draws the ranking window and passes its clicks on to the handlers in the qv namespace. The
 * RankForm in form_ holds the state: a click runs a handler on it, and refresh then copies the
 * form into the widgets. The window is built once and found again by its object name; Form_Load
 * starts a session with a fresh form, and closeEvent ends it by hiding the frame. loaded_ tells
 * whether a session is running, and guard_ is held for exactly that time. While it runs, the main
 * window's application menu is disabled.
 */
#include "rank/ui/frmRank.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <algorithm>

#include "platform/qt/grid_rows.h"
#include "platform/qt/qt_platform.h"
#include "plots/plot_surface.h"
#include "plots/ui/qt_colour.h"
#include "priors/ui/frmLoadPriors.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmAlgo.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"

namespace qv {

namespace {

// Has to agree with the ten texts that rowCells returns for a row, since refresh indexes that
// array by column.
constexpr int kColumns = 10;
// Column widths in twips, and the height of a row.
constexpr int kColumnWidth[kColumns] = {800, 1000, 400, 1000, 800, 800, 1600, 1600, 1600, 9700};
constexpr int kRowHeight = 255;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Columns 1 to 5 are centred, the names and the note left-aligned.
Qt::Alignment cellAlignment(int column) {
    return (column >= 1 && column <= 5 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

// The order of construction matters. The buttons and the bold label come first because their text
// widths determine shift_, and everything placed to the right of them, the instructions and the
// grid included, adds shift_ to its position.
frmRank::frmRank(frmMain& main) : main_(main), ws_(main.ws()), platform_(main.platform()) {
    setObjectName("frmRank");

    cmdLoadAlg_ = addButton("cmdLoadAlg", "&Load Algorithm Data",
                            "Loads or creates a file that contains parameter estimates and other "
                            "info used by the minimization algorithms",
                            0, 1920);
    cmdEditAlg_ = addButton("cmdEditAlg", "&Edit Algorithm Data",
                            "Allows you to edit the current algorithm data", 1, 1920);
    cmdSaveAlg_ = addButton(
        "cmdSaveAlg", "&Save Algorithm Data",
        "Allows you to save the algorithm data (Try to keep the file name <20 characters)", 2,
        1920);
    cmdBayesian_ = addButton(
        "cmdBayesian", "Set &Bayesian priors",
        "Assigns prior probabilities to the parameters of the currently open algorithm file", 3,
        1920);
    const char* const scoreTip =
        "Calculates the AICc for the currently open, and perhaps edited, algorithm file";
    cmdAICc_ = addButton("cmdAICc", "Calculate model AICc", scoreTip, 4, 1905);
    cmdQAICc_ = addButton("cmdQAICc", "Calculate QAICc", scoreTip, 5, 1905);
    cmdRank_ = addButton("cmdRank", "&Rank competing models",
                         "Ranks competing models in ascending order of their AICc values (Note: "
                         "All AICc values must be positive)",
                         6, 1920);
    // "&A" and "&S" would share Alt+A with the main window's "&Application" menu and Alt+S
    // with "&Save Algorithm Data".
    cmdAverage_ = addButton("cmdAverage", "Average across &models",
                            "Averages parameter estimates and SEs over all models using their "
                            "associated covariance file and according to their AIC weight (Wt)",
                            7, 1920);
    cmdSaveRank_ = addButton(
        "cmdSaveRank", "Save ranking and a&veraging results",
        "Saves the results of the ranking and/or averaging exercise in a *.mms file", 8, 1920);
    cmdFinish_ = addButton("cmdFinish", "&Finish", "Quits the ranking exercise", 9, 1920);

    lblAverage_ = new QLabel("Averaging results >", this);
    lblAverage_->setObjectName("lblAverage");
    QFont bold = lblAverage_->font();
    bold.setBold(true);
    lblAverage_->setFont(bold);
    lblAverage_->move(twipsToPixels(300), twipsToPixels(6900));
    lblAverage_->adjustSize();

    // Where the screen's font makes a caption wider than its button, the buttons widen and
    // everything right of them moves over.
    for (QPushButton* b : findChildren<QPushButton*>())
        shift_ = std::max(shift_, fittingButtonWidth(b, 0) - b->width());
    // The label must also end 4 pixels before the right-hand part begins. If that part starts at
    // pixel 147 and the label ends at 150, shift_ becomes at least 150 + 4 - 147 = 7.
    shift_ = std::max(shift_, lblAverage_->geometry().right() + 4 - twipsToPixels(2200));
    // A second pass, because the largest shortfall is known only after all buttons were measured.
    // Each one grows by the same amount, which preserves their differences in width.
    for (QPushButton* b : findChildren<QPushButton*>()) b->resize(b->width() + shift_, b->height());

    txtCHat_ = new QLineEdit(this);
    txtCHat_->setObjectName("txtCHat");
    txtCHat_->setReadOnly(true);
    txtCHat_->setAlignment(Qt::AlignCenter);
    QFont chatFont = txtCHat_->font();
    chatFont.setPointSizeF(13.5);
    txtCHat_->setFont(chatFont);
    txtCHat_->setGeometry(twipsToPixels(120), twipsToPixels(6120), twipsToPixels(1875) + shift_,
                          twipsToPixels(495));

    txtAverage_ = new QPlainTextEdit(this);
    txtAverage_->setObjectName("txtAverage");
    // Without wrapping, and in a fixed-width font, the columns of the averaging text stay aligned;
    // long lines scroll sideways.
    txtAverage_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtAverage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(9.75);
    txtAverage_->setFont(fixed);
    txtAverage_->setGeometry(twipsToPixels(2200) + shift_, twipsToPixels(6400),
                             twipsToPixels(10500), twipsToPixels(1500));

    addInstruction(
        "Add competing models by sequentially loading or editing their associated algorithm files",
        2460, 180);
    addInstruction(
        "(Note: Competitors to be ranked must have mutually associated algorithm and covariance "
        "files)",
        2820, 420);
    addInstruction(
        "Choose 'Calculate AICc' to (re-)calculate AICc for the currently open algorithm file",
        3300, 660);
    addInstruction(
        "Double-click a selected model's 'Covariance file name' cell to change the covariance file",
        3660, 900);
    addInstruction("Double-click a selected model's 'Notes' cell to annotate that model", 4080,
                   1140);
    addInstruction("Double-click a selected model's 'Ramdom/Ranked' cell to delete that model",
                   4500, 1380);

    grdRank_ = new QTableWidget(this);
    grdRank_->setObjectName("grdRank");
    buildGrid();
    // The grid's last row reaches below the averaging box's top: the box goes below it.
    txtAverage_->move(txtAverage_->x(),
                      std::max(txtAverage_->y(), grdRank_->geometry().bottom() + 1));

    // Each handler is followed by refresh, because the handlers change form_ and leave the widgets
    // alone. A new button needs the same pair of calls.
    connect(cmdLoadAlg_, &QPushButton::clicked, this, [this] {
        qv::cmdLoadAlg_Click(form_, ws_, platform_, *this);
        refresh();
    });
    connect(cmdEditAlg_, &QPushButton::clicked, this, [this] { cmdEditAlg_Click(); });
    connect(cmdSaveAlg_, &QPushButton::clicked, this, [this] {
        qv::cmdSaveAlg_Click(form_, ws_, platform_);
        refresh();
    });
    connect(cmdBayesian_, &QPushButton::clicked, this, [this] { cmdBayesian_Click(); });
    connect(cmdAICc_, &QPushButton::clicked, this, [this] {
        qv::cmdAICc_Click(form_, ws_, platform_, *this);
        refresh();
    });
    connect(cmdQAICc_, &QPushButton::clicked, this, [this] {
        qv::cmdQAICc_Click(form_, platform_);
        refresh();
    });
    connect(cmdRank_, &QPushButton::clicked, this, [this] {
        qv::cmdRank_Click(form_);
        refresh();
    });
    connect(cmdAverage_, &QPushButton::clicked, this, [this] {
        qv::cmdAverage_Click(form_, ws_, platform_);
        refresh();
    });
    connect(cmdSaveRank_, &QPushButton::clicked, this, [this] {
        Save_Ranks(form_, platform_);
        refresh();
    });
    // Closing the frame leads to closeEvent, so this button asks the same question about saving as
    // the title bar's close button.
    connect(cmdFinish_, &QPushButton::clicked, this, [this] { sub_->close(); });
    connect(grdRank_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { grdRank_DblClick(row, column); });

    // CustomizeWindowHint switches off the default title bar controls; the two hints after it
    // bring back the title and the close button, without minimize or maximize.
    sub_ = addChildWindow(
        main.mdi(), this, "Model selection, ranking and averaging",
        Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Buttons stand 600 twips apart: row 9 starts at 120 + 600 * 9 = 5520 and ends at 6015, just above
// the C-hat box at 6120, so a further row would need that box moved. The window is the parent,
// which owns the button and lets findChildren reach it for the widening.
QPushButton* frmRank::addButton(const char* name, const char* caption, const char* toolTip, int row,
                                int widthTwips) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(toolTip));
    b->setGeometry(twipsToPixels(120), twipsToPixels(120 + 600 * row), twipsToPixels(widthTwips),
                   twipsToPixels(495));
    return b;
}

// To be called only after shift_ has its final value, as the label is placed once and not moved
// later.
void frmRank::addInstruction(const char* text, int leftTwips, int topTwips) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setItalic(true);
    font.setPointSizeF(9.75);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->move(twipsToPixels(leftTwips) + shift_, twipsToPixels(topTwips));
    label->adjustSize();
}

// Column widths and the grid's size are fixed here once; refresh changes only rows, texts and
// colours. The texts used for measuring are therefore the widest ones expected, not those shown at
// the start.
void frmRank::buildGrid() {
    grdRank_->setColumnCount(kColumns);
    grdRank_->horizontalHeader()->hide();
    grdRank_->verticalHeader()->hide();
    grdRank_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRank_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdRank_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grdRank_->setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: %1; }").arg(qcolor(8).name()));
    const QFontMetrics fm = grdRank_->fontMetrics();
    QFont bold = grdRank_->font();
    bold.setBold(true);
    const int boldState = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Random"));
    // A scratch form with a C-hat of 2 supplies the QAICc headers, which are longer than the AICc
    // ones. Measured against these, the columns need no change when the user switches the mode.
    RankForm qaicc;
    qaicc.CHat = 2;
    for (int c = 0; c < kColumns; ++c) {
        // A column grows to hold its headers, and the number columns and the row labels their
        // texts, when the screen's font is wider than the design's.
        int needed = std::max(fm.horizontalAdvance(qs(headerText(qaicc, c))), boldState);
        if (c >= 1 && c <= 5) needed = std::max(needed, fm.horizontalAdvance("-0.0000E+00"));
        if (c == 0) needed = std::max(needed, fm.horizontalAdvance("   99)  99"));
        grdRank_->setColumnWidth(c, std::max(twipsToPixels(kColumnWidth[c]), needed + 10));
    }
    const int rowHeight = twipsToPixels(kRowHeight);
    grdRank_->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The height is that of 18 rows plus a small allowance, the header being one of them; a longer
    // table scrolls. By the design's numbers the grid ends at 1800 + 18 * 255 + 60 = 6450 twips,
    // past the 6400 where the averaging box was first put.
    grdRank_->setGeometry(twipsToPixels(2200) + shift_, twipsToPixels(1800), twipsToPixels(10500),
                          18 * rowHeight + twipsToPixels(60));
}

// A cell's item is created at its first use and then reused, so colours and fonts set on it last
// through later refreshes. setItem hands the item over to the table, which deletes it. The flags
// leave out editing, since changes go through the double-click handler.
void frmRank::showCell(int row, int column, const std::string& text, Qt::Alignment alignment) {
    QTableWidgetItem* item = grdRank_->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grdRank_->setItem(row, column, item);
    }
    item->setText(qs(text));
    item->setTextAlignment(alignment);
}

// May be called at any time, as it derives everything shown from form_. It also sets the keyboard
// focus, so a caller wanting the focus elsewhere has to set it afterwards.
void frmRank::refresh() {
    const int n = form_.NModels;
    // One header row and at least one row below it: no models give 2 rows with the second blank, 3
    // models give 4.
    const int rows = std::max(n, 1) + 1;
    setGridRows(grdRank_, rows);
    const QColor textColour = qcolor(tableColour(form_));
    const QColor fixedBackground = palette().color(QPalette::Button);

    // The header row: light grey behind columns 1 to 9; the state cell bold in the table's
    // colour.
    for (int c = 0; c < kColumns; ++c) {
        // showCell goes first because it creates the item that the next line fetches and uses
        // without a null check.
        showCell(0, c, headerText(form_, c),
                 (c <= 5 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        QTableWidgetItem* item = grdRank_->item(0, c);
        item->setBackground(c == 0 ? fixedBackground : qcolor(7));
        if (c == 0) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setForeground(textColour);
        }
    }
    const int s = shownSlot(form_);
    for (int r = 1; r < rows; ++r) {
        const bool model = r <= n;
        // The blank row is written with empty texts instead of being skipped; otherwise deleting
        // the only model would leave its old texts on the screen.
        const std::array<std::string, 10> cells =
            model ? rowCells(form_, s, r, r) : std::array<std::string, 10>{};
        for (int c = 0; c < kColumns; ++c) {
            showCell(r, c, cells[static_cast<std::size_t>(c)], cellAlignment(c));
            QTableWidgetItem* item = grdRank_->item(r, c);
            if (c == 0) {
                item->setBackground(fixedBackground);
            } else {
                item->setForeground(textColour);
            }
        }
    }

    txtCHat_->setText(qs(cHatText(form_)));
    QPalette chat = txtCHat_->palette();
    chat.setColor(QPalette::Text, qcolor(cHatColour(form_)));
    txtCHat_->setPalette(chat);

    QString average = qs(form_.txtAverage);
    // The form's text uses CR LF, as the saved file does, while the box returns plain line feeds.
    // Without this conversion, and the removal of the final line end, the comparison below would
    // find a difference each time and reset the scroll position.
    average.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (average.endsWith(QLatin1Char('\n'))) average.chop(1);
    // Set only when it changed, so the box keeps where the analyst scrolled it.
    if (txtAverage_->toPlainText() != average) txtAverage_->setPlainText(average);
    lblAverage_->setEnabled(form_.lblAverageEnabled);
    cmdRank_->setEnabled(form_.cmdRankEnabled);
    cmdAverage_->setEnabled(form_.cmdAverageEnabled);
    cmdSaveRank_->setEnabled(form_.cmdSaveRankEnabled);
    (form_.focus == RankControl::LoadAlg ? cmdLoadAlg_ : cmdAICc_)->setFocus();
}

// Starts a session on a window that may have served before, so the form, the cells and the scroll
// position are all reset. The empty table is drawn first, since entering model 1 can hide the
// window, ask for the likelihood constant and take a while; the second refresh shows the result.
void frmRank::Form_Load() {
    loaded_ = true;
    guard_.emplace(ws_);
    main_.setApplicationMenuEnabled(false);
    form_ = RankForm{};
    grdRank_->clearContents();
    grdRank_->scrollToTop();
    placeChildWindow(sub_, 1200, 500, 12900, 8145);
    // The design leaves little to spare: the grid ends at 2200 + 10500 = 12700 of the 12900 twips
    // requested, so the shift of the right-hand part has to be added to the window.
    sub_->resize(sub_->width() + shift_, sub_->height());
    showChildWindow(main_.mdi(), sub_);
    // The window grows to hold the averaging box whole below the grid, with a margin.
    const int missing = txtAverage_->geometry().bottom() + 1 + twipsToPixels(120) - height();
    // The window only ever grows here. With the box's bottom at 549, a margin of 8 and a height of
    // 530, missing is 549 + 1 + 8 - 530 = 28 pixels; zero or less means that it fits already.
    if (missing > 0) sub_->resize(sub_->width(), sub_->height() + missing);
    refresh();
    qv::Form_Load(form_, ws_, platform_, *this);
    refresh();
}

void frmRank::showAgain() {
    showChildWindow(main_.mdi(), sub_);
    refresh();
    // Comes after refresh, which would otherwise move the focus to the control named in form_.
    cmdAICc_->setFocus();
}

void frmRank::setFormVisible(bool visible) {
    if (visible) {
        showChildWindow(main_.mdi(), sub_);
    } else {
        // Hides the frame and not this widget, which would leave an empty frame standing.
        sub_->hide();
    }
}

void frmRank::closeEvent(QCloseEvent* event) {
    // Without a running session there is nothing to save or restore, so the close passes without a
    // question.
    if (!loaded_) {
        event->accept();
        return;
    }
    // False means that the user chose to stay after a failed save. Ignoring the event keeps the
    // window open, and loaded_ and guard_ remain as they are, so the session goes on with its
    // table.
    if (!Form_Unload(form_, ws_, platform_)) {
        event->ignore();
        refresh();
        return;
    }
    event->accept();
    loaded_ = false;
    guard_.reset();
    // The frame is hidden and the object kept, so that rankWindow can find it for the next
    // session. By now loaded_ is false, and showRankAgain will leave the window closed.
    sub_->hide();
    main_.showMenu();
    main_.setApplicationMenuEnabled(true);
}

void frmRank::cmdEditAlg_Click() {
    setFormVisible(false);
    // The qv:: is needed: inside the class the bare name finds this member function, which takes
    // no arguments and hides the free one.
    qv::cmdEditAlg_Click(form_, ws_);
    refresh();
    Show_AlgEditor(main_);
}

void frmRank::cmdBayesian_Click() {
    qv::cmdBayesian_Click(form_, ws_);
    refresh();
    setFormVisible(false);
    frmMain& main = main_;
    // The callback captures the main window and not this one, and looks the ranking window up when
    // it runs. If the session has ended by then, nothing is shown.
    Show_LoadPriors(main_, [&main] { showRankAgain(main); });
}

void frmRank::grdRank_DblClick(int row, int column) {
    qv::grdRank_DblClick(form_, platform_, row, column);
    // The clicked row may just have been deleted; the header's corner cell exists whatever the
    // number of models.
    grdRank_->setCurrentCell(0, 0);
    refresh();
}

// Keeps to one ranking window per main window: it is created at the first request and afterwards
// found by object name among the main window's descendants. The name must therefore match the one
// set in the constructor.
frmRank& rankWindow(frmMain& main) {
    if (auto* w = main.findChild<frmRank*>("frmRank")) return *w;
    return *new frmRank(main);
}

void showRankAgain(frmMain& main) {
    // The isLoaded test keeps a window that was closed in the meantime from reappearing without a
    // session.
    if (auto* w = main.findChild<frmRank*>("frmRank"); w && w->isLoaded()) w->showAgain();
}

void cmdRank_Click(frmMenu& menu) {
    // The main window is fetched before unloadMenu, and menu is not used after that call.
    // closeEvent brings the menu back when the session ends.
    frmMain& main = menu.mainWindow();
    main.unloadMenu();
    rankWindow(main).Form_Load();
}

}  // namespace qv
