// The window "Distribution plots": the series list, the plot options and the surface on which
// the analyst draws, overlays and clears the series of a profile. It is shown modally over
// the main window; however it closes, its closing raises WindowClosed once.
#pragma once

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "plots/dist_plot.h"
#include "plots/ui/plot_image.h"

namespace qv {

class frmMain;
struct ProfileStats;

class frmDistPlot : public QDialog {
    Q_OBJECT
public:
    // Loads the window: the tick marks are drawn, "Draw lines" and "Draw points" checked.
    explicit frmDistPlot(frmMain& main);

    // Puts the series names 1..7 into the list and selects the first; where a name is wider
    // than the list, the left panel and the window widen to hold it.
    void List_Series(const std::vector<std::string>& PlotVarNames);
    // Erases the surface, empties the plot's captions and draws the tick marks again.
    void cmdClear_Click();
    // Draws the series selected in the list with the checked options.
    void cmdPlot_Click();

    PlotGraph* graph() const { return Graph_; }
    QListWidget* listVar() const { return listVar_; }

public slots:
    // Escape closes the window as its close box does.
    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DistPlotOptions options() const;

    frmMain& main_;
    QWidget* panel_;  // the controls left of the surface
    PlotGraph* Graph_;
    QListWidget* listVar_;
    QCheckBox* Check_Scatter_;
    QCheckBox* Check_Line_;
    QCheckBox* Check_Drop_;
    QPushButton* cmdPlot_;
    QPushButton* cmdClear_;
    QPushButton* cmdDone_;
    bool unloaded_ = false;
};

// Shows the profile of the workspace as distribution plots: copies the statistics, prepares
// the seven series in the workspace's plot series (Fill_DistPlots), lists them and shows a
// fresh window modally. Returns once the window has closed. Nothing is drawn until the
// analyst asks for it.
void Show_DistPlots(frmMain& main, const ProfileStats& stats);

}  // namespace qv
