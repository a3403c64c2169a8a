/*
 * Connects the widgets of the X-Y plot window to a controller that holds the window's state in a
 * form structure. A user action is first stored in that form or passed to the controller, the
 * controller's handler runs, and showForm then copies the form back into the widgets. The form
 * therefore decides what is shown, and the widgets only mirror it. Show_XYPlot moves a page of
 * data into the workspace before it creates the window, fills and selects the lists, waits for the
 * close and returns the workspace's PlotsContinue.
 */
#include "plots/ui/frmXYPlot.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "platform/qt/qt_platform.h"
#include "shell/ui/fit_to_font.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/owned_window.h"
#include "shell/window_wait.h"

namespace qv {

namespace {

// Position and size are given in twips relative to the parent and converted to pixels one by one.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                   twipsToPixels(height));
}

// For widgets that take the size of their caption; the text must be set before the call, as
// adjustSize measures it.
void placeAt(QWidget* w, int left, int top) {
    w->adjustSize();
    w->move(twipsToPixels(left), twipsToPixels(top));
}

QLabel* label(const char* name, const char* caption, QWidget* parent, int left, int top) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    placeAt(l, left, top);
    return l;
}

QLineEdit* rangeBox(const char* name, QWidget* parent, int left, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    place(box, left, top, 975, 375);
    return box;
}

// Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
// whichever has the focus. With this off, Enter goes to the one default button, cmdPlot.
QPushButton* button(const char* name, const char* caption, QWidget* parent, int left, int top,
                    int width, int height) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    place(b, left, top, width, height);
    return b;
}

// One option check box; top is its distance in twips from the upper edge of the options group. The
// position in the table is the option's number, used both for options_ and for the cast to
// XYOption.
struct OptionDesign {
    const char* name;
    const char* caption;
    const char* toolTip;
    int top;
};
// In the order of XYOption.
const OptionDesign kOptions[kXYOptionCount] = {
    {"Check_Scatter", "Points", "", 240},
    {"Check_Line", "Lines <>", "Connects all points with a line", 480},
    {"Check_Line_LtoR", "Lines >", "Connects left to right sequential points", 720},
    {"Check_Line_RtoL", "Lines <", "Connects right to left sequential points", 960},
    {"Check_Drop", "Drop lines", "", 1190},
    {"Check_10X10", "10x10 Grid", "", 1440},
    {"Check_8X8", "8x8 Grid", "", 1680},
};

constexpr const char* kScalingNote =
    "Plots are automatically scaled \nto the range of the data, unless \nthe model includes a "
    "scaling \nfunction. To override a scaling \nfunction, set the maximum or \nminimum of X "
    "or Y to 0.\n";

}  // namespace

// The controller is given the surface of Graph_, so Graph_ has to be declared before controller_
// in the class: members are initialised in the order of their declaration, not of this list.
frmXYPlot::frmXYPlot(frmMain& main)
    : QDialog(&main, kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      Graph_(new PlotGraph(9915, 7515, {255, 255, 255}, this)),
      controller_(main.ws().plot, main.ws().shell, Graph_->surface()),
      listXVar_(nullptr),
      listYVar_(nullptr) {
    setObjectName(QStringLiteral("frmXYPlot"));
    setWindowTitle(QStringLiteral("Data and prediction plots"));
    setWindowModality(Qt::ApplicationModal);
    Graph_->move(twipsToPixels(2940), twipsToPixels(2040));
    PlotImage& g = Graph_->surface();
    g.addAxis({720, 480, 720, 6720});    // Yaxis
    g.addAxis({720, 6720, 7200, 6720});  // Xaxis
    Add_XYPlotLabels(g);

    // The two lists.
    auto* FraPanel2 = new QGroupBox(this);
    FraPanel2->setObjectName(QStringLiteral("FraPanel2"));
    // Both lists are 6075 wide: X runs from 180 to 6255, Y from 6360 to 12435, inside a group
    // 12615 wide.
    place(FraPanel2, 240, 0, 12615, 1935);
    label("llblX", "X variate:", FraPanel2, 180, 120);
    listXVar_ = new QListWidget(FraPanel2);
    listXVar_->setObjectName(QStringLiteral("listXVar"));
    place(listXVar_, 180, 300, 6075, 1230);
    label("lblY", "Y variate:", FraPanel2, 6360, 120);
    listYVar_ = new QListWidget(FraPanel2);
    listYVar_->setObjectName(QStringLiteral("listYVar"));
    place(listYVar_, 6360, 300, 6075, 1230);
    for (QListWidget* list : {listXVar_, listYVar_})
        list->setSelectionMode(QAbstractItemView::SingleSelection);

    // Options, buttons and ranges.
    auto* fraPanel1 = new QGroupBox(this);
    fraPanel1->setObjectName(QStringLiteral("fraPanel1"));
    // The panel ends above "&Quit plots", which lies below it on the window.
    place(fraPanel1, 240, 1920, 2535, 8700 - 1920 - 15);
    auto* fraPlots = new QGroupBox(QStringLiteral("Plot Options:"), fraPanel1);
    fraPlots->setObjectName(QStringLiteral("fraPlots"));
    place(fraPlots, 120, 180, 1455, 1995);
    for (int i = 0; i < kXYOptionCount; ++i) {
        const OptionDesign& d = kOptions[i];
        auto* box = new QCheckBox(QString::fromUtf8(d.caption), fraPlots);
        box->setObjectName(d.name);
        if (*d.toolTip) box->setToolTip(d.toolTip);
        placeAt(box, 240, d.top);
        // Stored under the number of its XYOption, which is how showForm finds the box again.
        options_[static_cast<std::size_t>(i)] = box;
        const auto which = static_cast<XYOption>(i);
        // The clicked signal comes from the user's action and not from setChecked, so showForm can
        // set the boxes without starting this handler. The option is captured by value because
        // each box needs its own.
        connect(box, &QCheckBox::clicked, this,
                [this, which](bool checked) { optionClicked(which, checked); });
    }
    QPushButton* cmdPlot = button("cmdPlot", "&Plot it!", fraPanel1, 1680, 300, 735, 1875);
    // Enter typed in one of the range boxes therefore plots.
    cmdPlot->setDefault(true);
    QPushButton* cmdClear =
        button("cmdClear", "&Clear Plot && Reset Axes", fraPanel1, 120, 2220, 2295, 735);
    auto* fraMaxMin = new QGroupBox(QStringLiteral("Set Min/Max:"), fraPanel1);
    fraMaxMin->setObjectName(QStringLiteral("fraMaxMin"));
    place(fraMaxMin, 120, 3000, 2295, 1575);
    label("lblYMin", "Y-Min:", fraMaxMin, 120, 240);
    txtYmin_ = rangeBox("txtYmin", fraMaxMin, 120, 420);
    label("lblYMax", "Y-Max:", fraMaxMin, 1200, 240);
    txtYmax_ = rangeBox("txtYmax", fraMaxMin, 1200, 420);
    label("lblXMin", "X-Min (label):", fraMaxMin, 120, 840);
    txtXmin_ = rangeBox("txtXmin", fraMaxMin, 120, 1020);
    label("lblXMax", "X-Max (label):", fraMaxMin, 1200, 840);
    txtXmax_ = rangeBox("txtXmax", fraMaxMin, 1200, 1020);
    auto* txtScaling = new QPlainTextEdit(QString::fromUtf8(kScalingNote), fraPanel1);
    txtScaling->setObjectName(QStringLiteral("txtScaling"));
    place(txtScaling, 120, 4620, 2295, 1275);
    QPushButton* cmdNextPage =
        button("cmdNext_Page", "&Next Plot Page", fraPanel1, 120, 6000, 2295, 735);
    QPushButton* cmdCancel = button("cmdCancel", "&Quit plots", this, 360, 8700, 2295, 735);
    // The window takes the design size plus whatever fitToFont returns for it. The call stands
    // after the last widget has been created and placed.
    const QSize design(twipsToPixels(13110), twipsToPixels(9840));
    setFixedSize(design + fitToFont(this, design));

    XYPlotForm& f = controller_.form();
    // Pairs each range box with its string in the controller's form. showForm has the same pairs
    // for the opposite direction, so a new box has to be added in both places.
    const std::pair<QLineEdit*, std::string*> boxes[] = {{txtYmin_, &f.txtYmin},
                                                         {txtYmax_, &f.txtYmax},
                                                         {txtXmin_, &f.txtXmin},
                                                         {txtXmax_, &f.txtXmax}};
    for (const auto& [box, text] : boxes) {
        // The handler keeps a copy of this pointer, since the array is gone once the constructor
        // ends. The string itself must stay where it is for as long as the window lives.
        std::string* t = text;
        // textEdited reports typing but not setText, so texts written by showForm are not stored
        // back into the form.
        connect(box, &QLineEdit::textEdited, this, [t](const QString& s) { *t = s.toStdString(); });
    }
    // The row is stored before the handler runs, so the controller finds the new selection in its
    // form. This signal also follows setCurrentRow from code, which is how the selections made in
    // Show_XYPlot reach the controller.
    connect(listXVar_, &QListWidget::currentRowChanged, this, [this](int row) {
        controller_.form().listXVar = row;
        controller_.listXVar_Click();
        showForm();
    });
    connect(listYVar_, &QListWidget::currentRowChanged, this, [this](int row) {
        controller_.form().listYVar = row;
        controller_.listYVar_Click();
        showForm();
    });
    // Shared by the Plot button and by a double click in either list. The double click has already
    // changed the current row, so the form holds the new selection by then.
    auto plot = [this] {
        controller_.cmdPlot_Click();
        showForm();
    };
    connect(cmdPlot, &QPushButton::clicked, this, plot);
    connect(listXVar_, &QListWidget::itemDoubleClicked, this, plot);
    connect(listYVar_, &QListWidget::itemDoubleClicked, this, plot);
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    // Next page only closes the window, while Quit first calls the controller's cmdCancel_Click.
    // That call has to precede close(), which leads to Form_Unload.
    connect(cmdNextPage, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        controller_.cmdCancel_Click();
        close();
    });

    // Load.
    controller_.Form_Load();
    // Gives the widgets their first values from the form, after the controller has loaded.
    showForm();
}

void frmXYPlot::cmdClear_Click() {
    controller_.cmdClear_Click();
    showForm();
}

// Qt has already switched the clicked box. The controller may decide otherwise or change other
// boxes, so all of them are set again from the form.
void frmXYPlot::optionClicked(XYOption box, bool checked) {
    controller_.Option_Click(box, checked);
    showForm();
}

// Copies from the form to the widgets and never back. Call it after each controller handler that
// may change the form, or the window shows old values.
void frmXYPlot::showForm() {
    const XYPlotForm& f = controller_.form();
    for (int i = 0; i < kXYOptionCount; ++i) {
        QCheckBox* box = options_[static_cast<std::size_t>(i)];
        // Holds back the signals that setChecked would emit, such as toggled, until the end of
        // this pass of the loop.
        const QSignalBlocker quiet(box);
        box->setChecked(f.checked[static_cast<std::size_t>(i)]);
    }
    // The two one-directional line options are enabled and disabled together, by a single flag of
    // the form.
    options_[static_cast<std::size_t>(XYOption::LineLtoR)]->setEnabled(f.directionalEnabled);
    options_[static_cast<std::size_t>(XYOption::LineRtoL)]->setEnabled(f.directionalEnabled);
    const std::pair<QLineEdit*, const std::string*> boxes[] = {{txtYmin_, &f.txtYmin},
                                                               {txtYmax_, &f.txtYmax},
                                                               {txtXmin_, &f.txtXmin},
                                                               {txtXmax_, &f.txtXmax}};
    for (const auto& [box, text] : boxes) {
        const QString shown = QString::fromStdString(*text);
        // Equal text is left alone, because setText would move the cursor to the end and drop the
        // box's undo history.
        if (box->text() != shown) box->setText(shown);
    }
    txtXmin_->setEnabled(f.xBoxesEnabled);
    txtXmax_->setEnabled(f.xBoxesEnabled);
}

// Next page, Quit and the close box all end here. The flag lets the controller unload once, even
// if another close event follows.
void frmXYPlot::closeEvent(QCloseEvent* event) {
    event->accept();
    if (unloaded_) return;
    unloaded_ = true;
    controller_.Form_Unload();
}

int Show_XYPlot(frmMain& main, XYPlotPage page) {
    Workspace& ws = main.ws();
    PlotState& plot = ws.plot;
    // The page was passed by value, so its data can be moved instead of copied. The workspace is
    // filled before the window is created, because the controller is given ws.plot and loads in
    // the window's constructor.
    plot.PlotData = std::move(page.PlotData);
    plot.PlotVarMin = std::move(page.PlotVarMin);
    plot.PlotVarMax = std::move(page.PlotVarMax);
    plot.xy.XYFirstRow = page.XYFirstRow;
    plot.xy.XYLastRow = page.XYLastRow;
    plot.xy.XYFirstLabel = page.XYFirstLabel;
    plot.xy.XYLastLabel = page.XYLastLabel;

    frmXYPlot window(main);
    for (const std::string& item : page.xItems)
        window.listXVar()->addItem(QString::fromStdString(item));
    for (const std::string& item : page.yItems)
        window.listYVar()->addItem(QString::fromStdString(item));
    // Selecting comes after both lists are filled, since a row must exist to become current. Each
    // call runs the list's row handler, X first and then Y; if the row is -1 nothing changes and
    // no handler runs.
    window.listXVar()->setCurrentRow(page.xSelected);
    window.listYVar()->setCurrentRow(page.ySelected);
    window.graph()->surface().setCaption("lblGraphPage", page.lblGraphPage);
    // Comes after both selections, so the controller clears with the chosen X and Y rows already
    // in its form.
    window.cmdClear_Click();
    showAndWait(ws.shell, main.platform().events, [&window] { window.show(); });
    // Read only after the wait, when the controller's close handlers have run. The value lies in
    // the workspace, not in the window.
    return plot.xy.PlotsContinue;
}

}  // namespace qv
