// The distribution plot window as the profiles show it: modal over the main window, the
// seven series listed, drawn into the image with their reference lines, overlaid, cleared
// back to the fresh picture, kept through hiding, and closed by "&Done".
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <functional>

#include "evaluate/profile.h"
#include "plot_pixels.h"
#include "plots/ui/frmDistPlot.h"
#include "window_checks.h"
#include "window_harness.h"

using namespace qv;
using qv::test::pixelsNear;
using qv::test::qcolour;

namespace {

const QColor kBlack(0, 0, 0), kWhite(255, 255, 255);

struct Run : test::WindowRun<test::EveryYield> {
    ProfileStats stats;

    // A normal -ln[L] (mean 0.5, SD 0.5) on 21 points from -1 to 2, profiled by the ML
    // evaluation, its statistics computed.
    Run() {
        Profile& p = ws.eval;
        p.NProfPoints = 21;
        p.ProfPar = 2;
        Size_Profile(p, 21);
        stats.ModeIndex = 11;
        stats.PointStep = 0.15;
        for (int i = 1; i <= 21; ++i) {
            p.ProfX[i] = -1 + (i - 1) * 0.15;
            p.ProfNegLnL[i] = 3 + (p.ProfX[i] - 0.5) * (p.ProfX[i] - 0.5) / (2 * 0.25);
        }
        p.ProfMode = p.ProfX[11];
        Profile_Stats(p, stats);
        ws.eval.MLProfileOn = true;
    }

    // Shows the plots and runs `look` once the window is up; `look` ends by closing it.
    void showPlots(const std::function<void(frmDistPlot&)>& look) {
        bool looked = false;
        lookWhenShown("frmDistPlot", look, looked);
        Show_DistPlots(*main, stats);
        QVERIFY(looked);
    }
};

void plot(frmDistPlot& w, int series) {
    w.listVar()->setCurrentRow(series - 1);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdPlot"), Qt::LeftButton);
}

void check(frmDistPlot& w, const char* box, bool on) {
    w.findChild<QCheckBox*>(box)->setChecked(on);
}

// Where the window maps (x, value) for a series of range 0..ymax on this profile (x from -1
// to 2): X = 720 + (x + 1) * 2160, Y = 6720 - value * 6240 / ymax.
double X(double x) {
    return 720 + (x + 1) * 2160;
}

}  // namespace

class DistPlotTest : public QObject {
    Q_OBJECT
private slots:
    void freshWindowListsTheSeriesModally() {
        Run run;
        run.showPlots([&](frmDistPlot& w) {
            QVERIFY(w.isModal());
            QCOMPARE(w.windowTitle(), QString("Distribution plots"));
            QCOMPARE(w.listVar()->count(), 7);
            QCOMPARE(w.listVar()->currentRow(), 0);
            QCOMPARE(w.listVar()->item(1)->text(), QString("Parameter Confidence Distribution"));
            QVERIFY(w.findChild<QCheckBox*>("Check_Scatter")->isChecked());
            QVERIFY(w.findChild<QCheckBox*>("Check_Line")->isChecked());
            QVERIFY(!w.findChild<QCheckBox*>("Check_Drop")->isChecked());
            // Checking "Drop line plot" unchecks the other two, and back.
            check(w, "Check_Drop", true);
            QVERIFY(!w.findChild<QCheckBox*>("Check_Scatter")->isChecked());
            QVERIFY(!w.findChild<QCheckBox*>("Check_Line")->isChecked());
            check(w, "Check_Line", true);
            QVERIFY(!w.findChild<QCheckBox*>("Check_Drop")->isChecked());

            PlotImage& g = w.graph()->surface();
            const QImage fresh = g.composed();
            // The axes, 3 pixels wide, and the ticks; nothing else.
            QCOMPARE(pixelsNear(g, fresh, 720, 3000, kBlack), 9);
            QCOMPARE(pixelsNear(g, fresh, 4000, 6720, kBlack), 9);
            QCOMPARE(pixelsNear(g, fresh, 790, 1104, kBlack), 3);  // a tick of the y axis
            QCOMPARE(pixelsNear(g, fresh, 4000, 3000, kWhite), 9);
            QCOMPARE(pixelsNear(g, fresh, 8000, 6720, kWhite), 9);  // the x axis ends at 7200
            QTest::mouseClick(w.findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
        });
        QCOMPARE(run.ws.shell.WindowClosed, 0);
        QVERIFY(!run.main->findChild<frmDistPlot*>("frmDistPlot"));
    }

    void seriesWithReferenceLinesOverlaysAndClear() {
        Run run;
        run.showPlots([&](frmDistPlot& w) {
            PlotImage& g = w.graph()->surface();
            const QImage fresh = g.composed();

            // Series 1, the -ln[L] profile, from 0 at the mode (x 0.5) to 4.5 at the ends.
            plot(w, 1);
            QImage p = g.composed();
            const double y02 = 6720 - 0.18 * 6240 / 4.5;              // x 0.2, 0.18 above the mode
            QCOMPARE(pixelsNear(g, p, X(0.2), y02, qcolour(2)), 9);   // a filled dot
            QVERIFY(pixelsNear(g, p, X(2), 480, qcolour(2)) >= 1);    // the last point
            const int atZero = pixelsNear(g, p, X(0), 3000, kBlack);  // dotted line at 0
            QVERIFY(atZero >= 1 && atZero < 3);
            const int atOne = pixelsNear(g, p, X(1), 3000, kBlack);
            QVERIFY(atOne >= 1 && atOne < 3);
            QCOMPARE(g.caption("lblVerticalLine"),
                     std::string("Left vertical line locates 0\r\nRight vertical line locates 1"));
            QCOMPARE(g.caption("lblVar"),
                     std::string("Y: Parameter Likelihood Profile\r\nX: Values for parameter # 2"));
            QCOMPARE(g.caption("lblGraphMax"), std::string("Max =  4.5\r\nMin =  0.0"));
            QCOMPARE(g.caption("lblXStart"), std::string("-1.0"));
            QCOMPARE(g.caption("lblXEnd"), std::string("2.0"));
            test::checkWindowsOnScreen("distribution plots, series 1");

            // Overlaid by series 3, the region on the mode, with its 95 % line at Y 792.
            plot(w, 3);
            p = g.composed();
            const int line95 = pixelsNear(g, p, 6500, 792, kBlack);  // right of its label
            QVERIFY(line95 >= 1 && line95 < 3);
            QCOMPARE(g.caption("lblConfidenceInterval"), std::string("< 95% CI >"));
            QVERIFY(pixelsNear(g, p, X(2), 480, qcolour(5)) >= 1);   // near 1 at the ends
            QCOMPARE(pixelsNear(g, p, X(0.2), y02, qcolour(2)), 9);  // series 1 stays
            QCOMPARE(g.caption("lblGraphMax"), std::string("Max =  1.0\r\nMin =  0.0"));

            // Drop lines of series 7, the Gaussian density: from each point down to the axis.
            check(w, "Check_Drop", true);
            plot(w, 7);
            p = g.composed();
            QVERIFY(pixelsNear(g, p, X(0.5), 480, qcolour(4)) >= 1);    // the density's top
            QCOMPARE(pixelsNear(g, p, X(0.5), 5000, qcolour(4)), 3);    // the drop line
            QCOMPARE(pixelsNear(g, p, X(0.425), 5000, qcolour(4)), 0);  // between two drops

            // The statistics of series 2.
            check(w, "Check_Line", true);
            plot(w, 2);
            QCOMPARE(g.caption("lblPlotInfo"), std::string("ML Estimate: \r\nEV Estimate:\r\n"
                                                           "Estimated Diff:\r\nPercent Diff:\r\n"
                                                           "Estimated SE:"));
            QVERIFY(g.labelLeft("lblPlotInfoValues") + g.labelWidth("lblPlotInfoValues") <=
                    g.ScaleWidth());
            test::checkWindowsOnScreen("distribution plots, series 2");

            // Hidden and shown again, the window shows the same picture.
            const QImage before = w.graph()->grab().toImage();
            w.hide();
            QApplication::processEvents();
            w.show();
            QApplication::processEvents();
            QCOMPARE(w.graph()->grab().toImage(), before);
            QCOMPARE(run.ws.shell.WindowClosed, 0);  // hiding is no closing

            // "Cl&ear" gives the fresh picture back exactly.
            QTest::mouseClick(w.findChild<QPushButton*>("cmdClear"), Qt::LeftButton);
            QCOMPARE(g.composed(), fresh);
            QCOMPARE(g.caption("lblPlotInfo"), std::string());
            w.close();
        });
        QCOMPARE(run.ws.shell.WindowClosed, 0);
    }

    void valueThatIsNotFiniteIsSkipped() {
        Run run;
        run.showPlots([&](frmDistPlot& w) {
            PlotImage& g = w.graph()->surface();
            // Point 6 (x -0.25) of the -ln[L] profile lost; the lines to and from it go too.
            run.ws.plot.PlotData(1, 6) = NAN;
            check(w, "Check_Scatter", false);
            plot(w, 1);
            const QImage p = g.composed();
            const auto Y = [](double x) { return 6720 - (x - 0.5) * (x - 0.5) * 2 * 6240 / 4.5; };
            QCOMPARE(pixelsNear(g, p, X(-0.325), (Y(-0.4) + Y(-0.25)) / 2, qcolour(2)), 0);
            QCOMPARE(pixelsNear(g, p, X(-0.175), (Y(-0.25) + Y(-0.1)) / 2, qcolour(2)), 0);
            QVERIFY(pixelsNear(g, p, X(-0.475), (Y(-0.4) + Y(-0.55)) / 2, qcolour(2)) >= 1);
            QCOMPARE(g.caption("lblGraphMax"), std::string("Max =  4.5\r\nMin =  0.0"));
            w.close();
        });
    }
};

QTEST_MAIN(DistPlotTest)
#include "tst_dist_plot.moc"
