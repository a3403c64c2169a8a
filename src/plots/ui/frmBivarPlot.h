// The window "Bivariate pdf plot": the shaded map of the joint posterior density of two
// parameters, its legend of standard-error bands, its ranges, peak and correlation. Shown
// modally over the main window; however it closes, its closing raises WindowClosed once.
#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "plots/bivar_plot.h"
#include "plots/ui/plot_image.h"

namespace qv {

class frmMain;
struct BivarGrid;

// The legend's captions, each set beside its band of the legend box (the caption's parts are
// separated by BivLegendSep).
class LegendCaptions : public QWidget {
    Q_OBJECT
public:
    explicit LegendCaptions(QWidget* parent);
    void setText(const std::string& caption);
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QStringList parts_;
};

class frmBivarPlot : public QDialog {
    Q_OBJECT
public:
    // Loads the window: the tick marks are drawn.
    explicit frmBivarPlot(frmMain& main);

    // Draws the plot of `d`; false when it cannot be drawn (the window is then not shown).
    bool plot(const BivarPlotData& d);

    PlotGraph* graph() const { return Graph_; }
    PlotGraph* legendBox() const { return LegendBox_; }
    QLabel* label(const char* name) const;
    LegendCaptions* legendCaptions() const { return lblLegend_; }

public slots:
    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showLabels();

    frmMain& main_;
    PlotGraph* Graph_;
    PlotGraph* LegendBox_;
    LegendCaptions* lblLegend_;
    QLabel* lblCorr_;
    QLabel* lblPeak_;
    QPushButton* cmdDone_;
    BivarPlotLabels labels_;
    bool unloaded_ = false;
};

// Draws the bivariate plot of `grid` and shows it modally; returns once the window has closed,
// or at once when the grid cannot be drawn.
void Draw_BivarPlot(frmMain& main, const BivarGrid& grid);

}  // namespace qv
