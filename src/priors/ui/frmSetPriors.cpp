/*
 * Runs the priors editor: a table of parameters with its own menu bar, whose actions change the
 * prior of the selected row. grid_ stands between the PriorSet and the table: clicks and entries
 * change grid_ first, and showRow then copies the rows concerned to the widget. Rows of grid_
 * count the heading and rows of the table do not, so crossing over adds or subtracts kHeaderRows.
 * Form_Load has to run before a row is used, since it builds grid_. Closing hides the editor,
 * settles the priors and shows the window that opened them.
 */
#include "priors/ui/frmSetPriors.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/qt/grid_rows.h"
#include "platform/qt/qt_platform.h"
#include "plots/plot_surface.h"
#include "plots/ui/qt_colour.h"
#include "priors/prior_entry.h"
#include "priors/priors_file.h"
#include "priors/priors_route.h"
#include "priors/ui/frmLoadPriors.h"
#include "shell/ui/child_menu_bar.h"
#include "shell/ui/child_window.h"
#include "shell/ui/frmMain.h"

namespace qv {

namespace {

// The items of "&Edit prior distributions", each the entry dialog of one prior, in menu order.
enum class Place { MeanAndSd, Foot, Menu, AfterSeparator };
// `code` is handed to Enter_Prior, `place` picks the menu the item goes into, and `keys` is its
// shortcut, empty for none but never null.
struct DistributionItem {
    const char* name;
    const char* caption;
    char code;
    Place place;
    const char* keys;
};
// The code decides which prior is entered, not the object name or the access key: mnuR, for one,
// passes 'D'.
const DistributionItem kDistributionItems[] = {
    {"mnuN", "Gaussian (i.e., &Normal)", 'N', Place::MeanAndSd, ""},
    {"mnuG", "&Gamma", 'G', Place::MeanAndSd, ""},
    {"mnuE", "&Exponential", 'E', Place::MeanAndSd, ""},
    {"mnuL", "&Ln-normal", 'L', Place::MeanAndSd, ""},
    {"mnuB", "&Beta", 'B', Place::MeanAndSd, ""},
    {"MnuS", "Left-&side cliff", 'S', Place::Foot, ""},
    {"mnuR", "Right-si&de cliff", 'D', Place::Foot, ""},
    {"mnuT", "Feet of a uniform-b&ounded", 'T', Place::Menu, ""},
    {"mnuU", "Default (&Uniform-unbounded)", 'U', Place::AfterSeparator, "Ctrl+U"},
};

// Rows 0 and 1 of the grid are its heading; grid row r is row r - 2 of the table.
constexpr int kHeaderRows = 2;

}  // namespace

// Builds what does not depend on the parameters; the rows come with Form_Load at each opening.
frmSetPriors::frmSetPriors(frmMain& main)
    : main_(main), grdSetPriors_(new QTableWidget(this)), menuBar_(new QMenuBar) {
    // Show_PriorsEditor looks the editor up by this name; with another one it would make a new
    // editor at each opening.
    setObjectName("frmSetPriors");
    grdSetPriors_->setObjectName("grdSetPriors");
    grdSetPriors_->setGeometry(twipsToPixels(120), twipsToPixels(120), twipsToPixels(11900),
                               twipsToPixels(4335));
    grdSetPriors_->setColumnCount(7);
    grdSetPriors_->verticalHeader()->hide();
    // The two header rows are the grid's heading, which stays in view; it takes no clicks.
    grdSetPriors_->horizontalHeader()->setSectionsClickable(false);
    grdSetPriors_->horizontalHeader()->setHighlightSections(false);
    grdSetPriors_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection is off because the look of a row comes from the colours in grid_, which
    // showRow applies.
    grdSetPriors_->setSelectionMode(QAbstractItemView::NoSelection);
    grdSetPriors_->setWordWrap(false);
    grdSetPriors_->setStyleSheet(
        "QTableWidget { gridline-color: rgb(128,128,128); }"
        "QHeaderView::section { background-color: rgb(192,192,192); }");
    // Table row 0 is grid row 2. A mouse click on another cell can reach the handler through both
    // this signal and the next, so handling the same row twice has to be harmless.
    connect(grdSetPriors_, &QTableWidget::cellClicked, this,
            [this](int row, int) { grdSetPriors_Click(row + kHeaderRows); });
    // Moving with the keyboard selects as a click does.
    connect(grdSetPriors_, &QTableWidget::currentCellChanged, this,
            [this](int row) { grdSetPriors_Click(row + kHeaderRows); });

    auto* lbl1 = new QLabel("Select a parameter then choose an action from the menu bar", this);
    lbl1->setObjectName("Lbl1");
    lbl1->setTextFormat(Qt::PlainText);
    QFont font = lbl1->font();
    font.setPointSizeF(9.75);
    font.setBold(true);
    font.setItalic(true);
    lbl1->setFont(font);
    lbl1->setStyleSheet("color: rgb(0,0,255)");
    lbl1->move(twipsToPixels(240), twipsToPixels(4560));
    lbl1->adjustSize();

    // A fixed dialog border without minimize and maximize buttons.
    sub_ = addChildWindow(main.mdi(), this, "Set prior distributions",
                          Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Fills the bar before setChildMenuBar ties it to the subwindow.
    buildMenus();
    setChildMenuBar(&main_, main_.mdi(), sub_, menuBar_);
}

void frmSetPriors::buildMenus() {
    menuBar_->setObjectName("frmSetPriorsMenuBar");
    // Makes an action without connecting it; `add` below does the same and also connects its slot.
    // The menu given as parent owns the action.
    auto item = [](QWidget* menu, const char* name, const QString& text, const char* keys) {
        auto* a = new QAction(text, menu);
        a->setObjectName(name);
        if (*keys) a->setShortcut(QKeySequence(keys));
        menu->addAction(a);
        return a;
    };
    auto add = [this, item](QWidget* menu, const char* name, const QString& text, const char* keys,
                            auto slot) {
        QAction* a = item(menu, name, text, keys);
        // With `this` as the context, the connection ends when the editor is destroyed.
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* app = menuBar_->addMenu("&Application");
    app->setObjectName("mnuApplication");
    item(app, "mnuMainMenu", "Main &menu", "Ctrl+M")
        ->setEnabled(false);  // the main menu comes back when the editor closes
    app->addSeparator();
    add(app, "mnuExit", "E&xit", "Ctrl+X",
        [this] { main_.quitProgram([this] { return savePriors(); }); });

    QMenu* dist = menuBar_->addMenu("&Edit prior distributions");
    dist->setObjectName("mnuDistribution");
    QMenu* meanSd = dist->addMenu("&Mean and SD");
    meanSd->setObjectName("mnuMeanSd");
    QMenu* foot = dist->addMenu("F&oot (mean) of a");
    foot->setObjectName("mnuFoot");
    // Within this loop `item` is the table entry and hides the helper of that name; `add` still
    // works because it captured its own copy of the helper.
    for (const DistributionItem& item : kDistributionItems) {
        // Menu and AfterSeparator both land in the outer menu; they differ only in the separator,
        // which has to be added before its item.
        QMenu* in = item.place == Place::MeanAndSd ? meanSd
                    : item.place == Place::Foot    ? foot
                                                   : dist;
        if (item.place == Place::AfterSeparator) dist->addSeparator();
        // Copied so that each action's lambda carries its own character instead of a reference to
        // the loop's entry.
        const char code = item.code;
        add(in, item.name, item.caption, item.keys, [this, code] { enterPrior(code); });
    }

    // An action put straight on the bar runs at a click, without a menu dropping down.
    mnuProfile_ = add(menuBar_, "mnuProfile", "&Profile prior distributions", "",
                      [this] { mnuProfile_Click(); });
    add(menuBar_, "mnuSave", "&Save prior distributions", "", [this] { savePriors(); });

    QMenu* window = menuBar_->addMenu("&Window");
    window->setObjectName("mnuWindow");
    add(window, "mnuCascade", "&Cascade", "Shift+F5", [this] { main_.arrange(0); });
    add(window, "mnuTileHorizontal", "Tile &Horizontal", "Shift+F4", [this] { main_.arrange(1); });
    add(window, "mnuTileVertical", "Tile &Vertical", "Shift+F3", [this] { main_.arrange(2); });
    add(window, "mnuArrangeIcons", "&Arrange Icons", "", [this] { main_.arrange(3); });
    listChildWindows(window, main_.mdi());

    add(menuBar_, "mnuHelp", "&Help with prior distributions", "",
        [this] { main_.showHelp(PriorsHelpText()); });
    // Goes through closeEvent like the close box, so finishing and closing do the same work.
    add(menuBar_, "mnuFinished", "&Finished", "", [this] { sub_->close(); });
}

// Runs at each opening of the one editor, so the grid is built afresh and shows priors loaded or
// reset, and parameters changed, since the last time.
void frmSetPriors::Form_Load(std::function<void()> showRank) {
    Workspace& ws = main_.ws();
    Platform& platform = main_.platform();
    showRank_ = std::move(showRank);
    open_ = true;
    platform.status.setPanel(
        5, 1, "Note: Unset parameters in your Bayesian Priors file have the value '*'");
    platform.events.yield();
    placeChildWindow(sub_, 1500, 2000, 12200, 5300);
    grid_ = Build_PriorGrid(ws.priors, ws.par);
    {
        // Rebuilding moves the table's current cell, which selects nothing.
        const QSignalBlocker quiet(grdSetPriors_);
        grdSetPriors_->clearContents();
        // The size counts the heading rows: a grid of 7 rows gives a table of 5.
        setGridRows(grdSetPriors_, static_cast<int>(grid_.cells.size()) - kHeaderRows);
        showHeading();
        for (int row = kHeaderRows; row < static_cast<int>(grid_.cells.size()); ++row) showRow(row);
        grdSetPriors_->setCurrentCell(grid_.currentRow - kHeaderRows, 0);
    }
    showChildWindow(main_.mdi(), sub_);
    // Comes last because it measures the cell texts just filled in and the window as it is shown.
    fitColumns();
}

// Joins the two heading rows of the grid into one two-line header per column. The table owns each
// header item and deletes the one it replaces, so repeated openings leave none behind.
void frmSetPriors::showHeading() {
    for (int c = 0; c < 7; ++c) {
        const auto k = static_cast<std::size_t>(c);
        auto* h = new QTableWidgetItem(
            QString::fromStdString(grid_.cells[0][k].text + "\n" + grid_.cells[1][k].text));
        h->setTextAlignment(c == 6 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        grdSetPriors_->setHorizontalHeaderItem(c, h);
    }
}

void frmSetPriors::fitColumns() {
    // The widths of the design, grown where the screen's font needs more for a cell's text.
    const int widths[7] = {1000, 1600, 1000, 1000, 1000, 1000, 6000};
    // Has to come first: columnWidth in the loop below then tells what the present contents need,
    // not the width of an earlier opening.
    grdSetPriors_->resizeColumnsToContents();
    // A column holds any text an entry dialog may put there: the longest name, a number.
    const QFontMetrics fm = grdSetPriors_->fontMetrics();
    int longestName = 0;
    for (const std::string& name : main_.ws().priors.PriorDistName)
        longestName = std::max(longestName, fm.horizontalAdvance(QString::fromStdString(name)));
    const int number = fm.horizontalAdvance("-0.000E+000");
    int total = 0;
    for (int c = 0; c < 7; ++c) {
        // Column 1 reserves room for the longest distribution name and columns 2 to 5 for a
        // number; columns 0 and 6 reserve nothing beyond what they hold now.
        const int text = c == 1 ? longestName : c >= 2 && c <= 5 ? number : 0;
        // The largest of the design's width, the contents plus 8 pixels and the reserve plus 12.
        // With 67, 50 and 70 pixels that is max(67, 58, 82) = 82.
        const int width =
            std::max({twipsToPixels(widths[c]), grdSetPriors_->columnWidth(c) + 8, text + 12});
        grdSetPriors_->setColumnWidth(c, width);
        total += width;
    }
    // The window takes the grid's whole width when that is more than the design's.
    const int gridWidth =
        std::max(twipsToPixels(11900), total + 2 * grdSetPriors_->frameWidth() +
                                           grdSetPriors_->verticalScrollBar()->sizeHint().width());
    grdSetPriors_->resize(gridWidth, grdSetPriors_->height());
    // What the subwindow takes up around this widget. A subwindow of 820 pixels around a widget of
    // 812 gives 8, which is added back so that the inside, not the outside, gets the width the
    // grid needs.
    const int spare = sub_->width() - width();
    // The width can only grow here, and the height stays.
    sub_->resize(std::max(sub_->width(), gridWidth + twipsToPixels(300) + spare), sub_->height());
}

// Takes a row of grid_, which has to be kHeaderRows or more; a heading row would give a negative
// table row.
void frmSetPriors::showRow(int row) {
    const auto& cells = grid_.cells[static_cast<std::size_t>(row)];
    const int tableRow = row - kHeaderRows;
    for (int c = 0; c < 7; ++c) {
        QTableWidgetItem* item = grdSetPriors_->item(tableRow, c);
        // Items are made the first time a cell is shown and reused after that. clearContents in
        // Form_Load deletes them, so each opening makes them anew.
        if (!item) {
            item = new QTableWidgetItem;
            grdSetPriors_->setItem(tableRow, c, item);
        }
        const PriorGridCell& cell = cells[static_cast<std::size_t>(c)];
        item->setText(QString::fromStdString(cell.text));
        item->setForeground(qcolor(cell.colour));
        item->setTextAlignment(c == 6 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
}

// Two rows are drawn again: the one that was current and the one that is now. The second is read
// back from grid_ and not taken from `row`, because PriorGrid_Click settles which row becomes
// current.
void frmSetPriors::grdSetPriors_Click(int row) {
    const int before = grid_.currentRow;
    PriorGrid_Click(grid_, main_.ws().priors, row);
    showRow(before);
    showRow(grid_.currentRow);
    // Puts the table's current cell on the row grid_ has settled on. Unblocked, the move would
    // call this handler again through currentCellChanged.
    const QSignalBlocker quiet(grdSetPriors_);
    grdSetPriors_->setCurrentCell(grid_.currentRow - kHeaderRows, grdSetPriors_->currentColumn());
}

void frmSetPriors::enterPrior(char code) {
    Workspace& ws = main_.ws();
    const int p = currentParameter();
    // When no prior was entered the grid and the table stay as they are.
    if (!Enter_Prior(ws.priors, main_.platform().dialogs, code, p)) return;
    // The grid's row comes first, since showRow copies from grid_ and would otherwise show the old
    // prior.
    PriorGrid_RefreshRow(grid_, ws.priors, p);
    showRow(grid_.currentRow);
}

// The one save behind the menu item, quitting from the editor and the offer made at closing.
SaveResult frmSetPriors::savePriors() {
    return Save_Priors(main_.ws(), main_.platform(), PriorsSaver::Editor);
}

void frmSetPriors::closeEvent(QCloseEvent* event) {
    // When the close is not accepted, neither the hiding nor the closing steps run, and the
    // caller's flag stays set.
    if (!acceptClose(event, profiling_, open_)) return;
    sub_->hide();
    Workspace& ws = main_.ws();
    Platform& platform = main_.platform();
    // The boxes of the closing appear with the editor already hidden, and the caller's window
    // returns only when they are done. The model function refers to `ws` and `platform`, which is
    // enough because it is used only during this call.
    const PriorsCaller caller = SetPriors_Closing(
        ws, platform, [this] { return savePriors(); }, programModel(ws, platform));
    Show_PriorsCaller(main_, caller, showRank_);
}

void Show_PriorsEditor(frmMain& main, std::function<void()> showRank) {
    auto* editor = main.findChild<frmSetPriors*>("frmSetPriors");
    if (!editor) editor = new frmSetPriors(main);
    editor->Form_Load(std::move(showRank));
}

}  // namespace qv
