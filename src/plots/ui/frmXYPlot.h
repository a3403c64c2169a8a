// The window "Data and prediction plots": one variable of a table of numbers drawn against
// the row order or against another variable, plot over plot, with ranges, option boxes and
// paging buttons. An opener fills the table and shows the window modally (Show_XYPlot); the
// rules of the window live in its controller, the window only shows them.
#pragma once

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "plots/ui/plot_image.h"
#include "plots/xy_controller.h"

namespace qv {

class frmMain;

class frmXYPlot : public QDialog {
    Q_OBJECT
public:
    // Loads the window: the tick marks drawn, "Lines <>" and "Points" checked, PlotsContinue -1.
    explicit frmXYPlot(frmMain& main);

    XYPlotController& controller() { return controller_; }
    // "&Clear Plot && Reset Axes": erases, resets the count and grids, re-seeds the boxes.
    void cmdClear_Click();
    PlotGraph* graph() const { return Graph_; }
    QListWidget* listXVar() const { return listXVar_; }
    QListWidget* listYVar() const { return listYVar_; }

public slots:
    // Escape closes the window as its close box does.
    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the controller's form in the controls.
    void showForm();
    void optionClicked(XYOption box, bool checked);

    frmMain& main_;
    PlotGraph* Graph_;
    XYPlotController controller_;
    QListWidget* listXVar_;
    QListWidget* listYVar_;
    std::array<QCheckBox*, kXYOptionCount> options_{};
    QLineEdit* txtYmin_;
    QLineEdit* txtYmax_;
    QLineEdit* txtXmin_;
    QLineEdit* txtXmax_;
    bool unloaded_ = false;
};

// What an opener shows on one page: the table with its range hints, the rows plotted and
// their labels, the items of the two lists (the row-sequence item first in the X list, then
// one per variable; one per variable in the Y list) with the item selected in each, and the
// page's caption.
struct XYPlotPage {
    Array2<double> PlotData;
    std::vector<double> PlotVarMin, PlotVarMax;
    double XYFirstRow = 0, XYLastRow = 0, XYFirstLabel = 0, XYLastLabel = 0;
    std::vector<std::string> xItems, yItems;
    int xSelected = 0, ySelected = 0;
    std::string lblGraphPage;
};

// The opener's one call: fills the plot table, the range hints, the rows and labels, loads
// the window, fills and selects both lists, clears and seeds the plot, shows the window
// modally and, once it has closed, returns PlotsContinue: -1 for the next page, 0 when the
// user quit the plots.
int Show_XYPlot(frmMain& main, XYPlotPage page);

}  // namespace qv
