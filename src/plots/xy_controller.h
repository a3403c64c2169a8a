// The rules of the X-Y plot window, free of the window system: what its events do to its
// option boxes, range boxes and lists, to the plot count and colour, the grid states and the
// window's answer to its opener. The window shows the form and passes its events on.
#pragma once

#include "plots/plot_state.h"
#include "plots/plot_surface.h"
#include "plots/xy_plot.h"
#include "shell/param_set.h"

namespace qv {

class XYPlotController {
public:
    XYPlotController(PlotState& plot, ShellFlags& shell, PlotSurface& Graph)
        : plot_(plot), shell_(shell), Graph_(Graph) {}

    XYPlotForm& form() { return form_; }
    const XYPlotForm& form() const { return form_; }

    // The window's load: tick marks, PlotsContinue -1, "Lines <>" and "Points" checked.
    void Form_Load();
    // The window's unload, however it came: WindowClosed -1.
    void Form_Unload();
    // "&Plot it!" and a double click of either list: the next plot in the next colour.
    void cmdPlot_Click();
    // "&Clear Plot && Reset Axes": erases, resets the count and grids, re-seeds the boxes.
    void cmdClear_Click();
    // A choice in the X list: the X boxes and the directional line boxes follow it.
    void listXVar_Click();
    // A choice in the Y list: seeds the empty Y boxes.
    void listYVar_Click();
    // "&Quit plots": PlotsContinue 0 (the window then unloads). "&Next Plot Page" unloads
    // and leaves it at -1.
    void cmdCancel_Click();
    // A click of an option box that leaves it `checked`: a box becoming checked unchecks
    // those that cannot stand with it; unchecking does nothing else.
    void Option_Click(XYOption box, bool checked);

private:
    void showRowBoxes();
    // Writes the six-decimal texts of the range hints of `variable` into the boxes (only
    // into empty ones when `onlyEmpty`); an item without a variable leaves them as they are.
    void seed(long variable, std::string& minBox, std::string& maxBox, bool onlyEmpty);

    PlotState& plot_;
    ShellFlags& shell_;
    PlotSurface& Graph_;
    XYPlotForm form_;
};

}  // namespace qv
