// The bivariate plot window as the Bayesian evaluation shows it: modal over the main window,
// its cells painted in their bands' colours, the legend, the dotted lines at 0 and 1 and the
// labels; a grid that cannot be drawn is not shown, and closing raises WindowClosed once.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>

#include "evaluate/bayes_state.h"
#include "plot_pixels.h"
#include "plots/ui/frmBivarPlot.h"
#include "window_checks.h"
#include "window_harness.h"

using namespace qv;
using qv::test::pixelsNear;
using qv::test::qcolour;

namespace {

// A 5 x 5 grid of parameters 1 and 4 from -0.5 to 1.5 on both axes; the inner 3 x 3 cells,
// which are drawn, hold 1 at the centre and 0.9, 0.5, 0.3, 0.1, 0.04, 0.02, 0.005 and 0.7
// of it around.
BivarGrid handMadeGrid() {
    BivarGrid g;
    g.BivarDensity.redim(5, 5);
    redim(g.BivarX, 5);
    redim(g.BivarY, 5);
    for (int i = 1; i <= 5; ++i) g.BivarX[i] = g.BivarY[i] = -0.5 + 0.5 * (i - 1);
    const double inner[3][3] = {{0.9, 0.5, 0.3}, {0.1, 1, 0.04}, {0.02, 0.005, 0.7}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) g.BivarDensity(i + 2, j + 2) = inner[i][j];
    g.BivarPeak = 1;
    g.BivarPeakX = g.BivarPeakY = 0.5;
    g.ParX = 1;
    g.ParY = 4;
    g.NX = g.NY = 5;
    return g;
}

struct Run : test::WindowRun<test::EveryYield> {
    // Shows the plot of `grid` and runs `look` once the window is up, then closes it.
    bool showPlot(const BivarGrid& grid, const std::function<void(frmBivarPlot&)>& look) {
        bool looked = false;
        QTimer::singleShot(0, [&] {
            auto* w = main->findChild<frmBivarPlot*>("frmBivarPlot");
            if (!w || !w->isVisible()) return;
            looked = true;
            look(*w);
            test::press(test::child<QPushButton>(w, "cmdDone"));
        });
        Draw_BivarPlot(*main, grid);
        return looked;
    }
};

}  // namespace

class TestBivarPlot : public QObject {
    Q_OBJECT
private slots:
    void cellsLegendLinesAndLabels() {
        Run run;
        const BivarGrid grid = handMadeGrid();
        const bool looked = run.showPlot(grid, [&](frmBivarPlot& w) {
            QCOMPARE(w.windowTitle(), QString("Bivariate pdf plot"));
            QVERIFY(w.isModal());
            const PlotImage& g = w.graph()->surface();
            const QImage p = g.composed();
            // Widened frame -270 to 9754 by -300 to 7598; values from -0.75 to 1.75.
            auto X = [](double x) { return -270 + (x + 0.75) * 4009.6; };
            auto Y = [](double y) { return 7598 - (y + 0.75) * 3159.2; };
            const double qx = 0.125, qy = 0.125;  // a quarter cell
            const int expected[3][3] = {{6, 2, 3}, {1, 12, 5}, {5, 15, 14}};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) {
                    const double x = grid.BivarX[i + 2], y = grid.BivarY[j + 2];
                    for (const auto& [dx, dy] : {std::pair{qx, qy}, std::pair{-qx, -qy}})
                        QCOMPARE(pixelsNear(g, p, X(x + dx), Y(y + dy), qcolour(expected[i][j])),
                                 9);
                }
            }
            // Dotted lines at x = 0 (black, colour 0) run through the cells; between its dots
            // the cell's colour shows.
            const int onLine = pixelsNear(g, p, X(0), Y(0.25), qcolour(0));
            QVERIFY(onLine >= 1 && onLine < 9);
            QCOMPARE(g.caption("lblLineInfo"),
                     std::string("NOTE: Dashed line(s) locate 0 and/or 1"));
            QCOMPARE(g.caption("lblXYMax"), std::string("X-Max = 1.500E+00\r\nY-Max = 1.500E+00"));

            // The legend's seven bands from the top.
            const PlotImage& legend = w.legendBox()->surface();
            const QImage l = legend.composed();
            const int bands[7] = {12, 6, 14, 2, 3, 1, 5};
            for (int k = 0; k < 7; ++k)
                QCOMPARE(pixelsNear(legend, l, 367, (k + 0.5) * 2775 / 7, qcolour(bands[k])), 9);
            QCOMPARE(w.label("lblPeak")->text(), QString("X-Peak = 5.000E-01\nY-Peak = 5.000E-01"));
            QVERIFY(w.label("lblCorr")->text().startsWith("       r = "));
            QCOMPARE(w.legendCaptions()->text().count("< "), 6);
            test::checkWindowsOnScreen("bivariate plot");
        });
        QVERIFY(looked);
        QCOMPARE(run.ws.shell.WindowClosed, 0);  // the wait cleared it after the close
    }

    void gridThatCannotBeDrawnIsNotShown() {
        Run run;
        BivarGrid grid = handMadeGrid();
        grid.BivarPeak = 0;
        QVERIFY(!run.showPlot(grid, [](frmBivarPlot&) {}));
        grid = handMadeGrid();
        grid.NY = 2;
        QVERIFY(!run.showPlot(grid, [](frmBivarPlot&) {}));
    }
};

QTEST_MAIN(TestBivarPlot)
#include "tst_bivar_plot.moc"
