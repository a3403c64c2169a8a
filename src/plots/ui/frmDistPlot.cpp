/*
 * Runs the window in which the series of a profile are picked from a list and drawn on a graph.
 * The constructor builds the controls and keeps the three drawing options consistent through their
 * toggled signals. Show_DistPlots fills the workspace's plot series, lists their names and waits
 * until the window closes. Each plot request reads the selected row and the check boxes at that
 * moment and passes them, with the workspace data, to the drawing code.
 */
#include "plots/ui/frmDistPlot.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "evaluate/profile.h"
#include "platform/qt/qt_platform.h"
#include "plots/plot_frame.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/owned_window.h"
#include "shell/window_wait.h"

namespace qv {

// The check boxes and buttons are created without a parent; adding them to the layouts below gives
// them one, and with it an owner.
frmDistPlot::frmDistPlot(frmMain& main)
    : QDialog(&main, kOwnedWindowFlags | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      panel_(new QWidget(this)),
      Graph_(new PlotGraph(10095, 7335, {255, 255, 255}, this)),
      listVar_(new QListWidget(this)),
      Check_Scatter_(new QCheckBox(QStringLiteral("Draw points"))),
      Check_Line_(new QCheckBox(QStringLiteral("Draw lines"))),
      Check_Drop_(new QCheckBox(QStringLiteral("Drop line plot"))),
      cmdPlot_(new QPushButton(QStringLiteral("&Plot it!"))),
      cmdClear_(new QPushButton(QStringLiteral("Cl&ear"))),
      cmdDone_(new QPushButton(QStringLiteral("&Done"))) {
    setObjectName(QStringLiteral("frmDistPlot"));
    setWindowTitle(QStringLiteral("Distribution plots"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(twipsToPixels(13770), twipsToPixels(7620));
    Graph_->move(twipsToPixels(3360), 0);
    PlotImage& g = Graph_->surface();
    g.addAxis({720, 480, 720, 6720});    // Yaxis
    g.addAxis({720, 6720, 7200, 6720});  // Xaxis
    Add_DistPlotLabels(g);

    listVar_->setObjectName(QStringLiteral("listVar"));
    listVar_->setSelectionMode(QAbstractItemView::SingleSelection);
    Check_Scatter_->setObjectName(QStringLiteral("Check_Scatter"));
    Check_Line_->setObjectName(QStringLiteral("Check_Line"));
    Check_Drop_->setObjectName(QStringLiteral("Check_Drop"));
    cmdPlot_->setObjectName(QStringLiteral("cmdPlot"));
    cmdClear_->setObjectName(QStringLiteral("cmdClear"));
    cmdDone_->setObjectName(QStringLiteral("cmdDone"));
    cmdPlot_->setDefault(true);

    // The panel stops 4 pixels before the graph, which starts at 3360 twips.
    panel_->setGeometry(0, 0, twipsToPixels(3360) - 4, twipsToPixels(7335));
    auto* column = new QVBoxLayout(panel_);
    auto* frame = new QGroupBox;
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(new QLabel(QStringLiteral("Variable to plot:")));
    inFrame->addWidget(listVar_, 1);
    auto* optionsFrame = new QGroupBox(QStringLiteral("Plot Options:"));
    auto* inOptions = new QVBoxLayout(optionsFrame);
    inOptions->addWidget(Check_Scatter_);
    inOptions->addWidget(Check_Line_);
    inOptions->addWidget(Check_Drop_);
    inFrame->addWidget(optionsFrame);
    inFrame->addWidget(cmdPlot_);
    inFrame->addWidget(cmdClear_);
    column->addWidget(frame, 1);
    column->addWidget(cmdDone_);

    // Drop lines are drawn alone with their circles.
    connect(Check_Drop_, &QCheckBox::toggled, this, [this](bool on) {
        // Switching a box off does nothing in either handler, so the two cannot call each other
        // endlessly. With points and lines checked, checking drop lines clears both; checking
        // points afterwards clears drop lines and leaves lines off.
        if (!on) return;
        Check_Scatter_->setChecked(false);
        Check_Line_->setChecked(false);
    });
    for (QCheckBox* box : {Check_Scatter_, Check_Line_})
        connect(box, &QCheckBox::toggled, this, [this](bool on) {
            if (on) Check_Drop_->setChecked(false);
        });
    connect(cmdPlot_, &QPushButton::clicked, this, [this] { cmdPlot_Click(); });
    // The first press of a double click has already made the item current, so the row read by
    // cmdPlot_Click is the one clicked.
    connect(listVar_, &QListWidget::itemDoubleClicked, this, [this] { cmdPlot_Click(); });
    connect(cmdClear_, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdDone_, &QPushButton::clicked, this, [this] { close(); });

    // Load.
    Draw_Gridmarks(g);
    Check_Line_->setChecked(true);
    Check_Scatter_->setChecked(true);
    Check_Drop_->setChecked(false);
}

// Entry 0 of the names is skipped, and a short vector simply gives fewer rows: five entries list
// names 1 to 4. Rows are appended, so calling this twice on one window would list the names twice.
void frmDistPlot::List_Series(const std::vector<std::string>& PlotVarNames) {
    for (std::size_t s = 1; s <= 7 && s < PlotVarNames.size(); ++s)
        listVar_->addItem(QString::fromStdString(PlotVarNames[s]));
    listVar_->setCurrentRow(0);
    // The window is not shown yet, so the layout is run now; otherwise the list's viewport would
    // not have its final width when it is measured below.
    panel_->layout()->activate();
    int widest = 0;
    for (int row = 0; row < listVar_->count(); ++row)
        widest =
            std::max(widest, listVar_->sizeHintForIndex(listVar_->model()->index(row, 0)).width());
    // The missing width in pixels. With a widest name of 250 and a viewport of 210, panel and
    // window grow by 40 and the graph moves right by 40, so the graph keeps its size and its gap
    // to the panel.
    const int wider = widest - listVar_->viewport()->width();
    if (wider <= 0) return;
    panel_->resize(panel_->width() + wider, panel_->height());
    Graph_->move(Graph_->x() + wider, Graph_->y());
    setFixedSize(width() + wider, height());
}

void frmDistPlot::cmdClear_Click() {
    Clear_DistPlot(Graph_->surface());
}

// Filled by position: points, lines, drop lines.
DistPlotOptions frmDistPlot::options() const {
    return {Check_Scatter_->isChecked(), Check_Line_->isChecked(), Check_Drop_->isChecked()};
}

// Series are numbered from 1 and List_Series adds them without gaps, so row 0 is series 1. With no
// row selected, currentRow() is -1 and the number passed is 0.
void frmDistPlot::cmdPlot_Click() {
    const Workspace& ws = main_.ws();
    Draw_DistPlot(Graph_->surface(), ws.plot, ws.eval, listVar_->currentRow() + 1, options());
}

// Done, Escape and the close box all arrive here. Only the first close event raises the flag.
void frmDistPlot::closeEvent(QCloseEvent* event) {
    event->accept();
    if (unloaded_) return;
    unloaded_ = true;
    main_.ws().shell.WindowClosed = -1;
}

void Show_DistPlots(frmMain& main, const ProfileStats& stats) {
    Workspace& ws = main.ws();
    frmDistPlot window(main);
    window.cmdClear_Click();
    Fill_DistPlots(ws.plot, ws.eval, stats.EstEV, stats.EstDiff, stats.EstSE,
                   ws.priors.PriorProfileOn, ws.eval.BayesProfileOn, ws.eval.MLProfileOn);
    // Must follow Fill_DistPlots, which prepares the names read here, and comes before the window
    // is shown because it may widen it.
    window.List_Series(ws.plot.PlotVarNames);
    showAndWait(ws.shell, main.platform().events, [&window] { window.show(); });
}

}  // namespace qv
