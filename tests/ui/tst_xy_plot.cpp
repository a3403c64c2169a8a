// The X-Y plot window as an opener shows it: modal over the main window, its lists filled
// and selected, the range boxes seeded, plots drawn into the image in their colours with
// drop lines, the dashed zero line and a dotted grid drawn and erased, and the paging
// buttons and the close box answering the opener.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "plot_pixels.h"
#include "plots/ui/frmXYPlot.h"
#include "window_checks.h"
#include "window_harness.h"

using namespace qv;
using qv::test::pixelsNear;
using qv::test::qcolour;

namespace {

const QColor kBlack(0, 0, 0), kWhite(255, 255, 255);

// One variable over rows 1..5: -6, 0, 6, 12, 6, its range hint -12 to 12.
XYPlotPage page() {
    XYPlotPage p;
    p.PlotData.redim(1, 5);
    const double y[] = {-6, 0, 6, 12, 6};
    for (int r = 1; r <= 5; ++r) p.PlotData(1, r) = y[r - 1];
    p.PlotVarMin = {0, -12};
    p.PlotVarMax = {0, 12};
    p.XYFirstRow = 1;
    p.XYLastRow = 5;
    p.XYFirstLabel = 1;
    p.XYLastLabel = 5;
    p.xItems = {"Row sequence", "Catch"};
    p.yItems = {"Catch"};
    p.lblGraphPage = "Page 1";
    return p;
}

struct Run : test::WindowRun<test::EveryYield> {
    // Opens the page and runs `look` once the window is up; `look` closes it its own way.
    int showPage(const std::function<void(frmXYPlot&)>& look) {
        bool looked = false;
        lookWhenShown("frmXYPlot", look, looked);
        const int answer = Show_XYPlot(*main, page());
        [&] { QVERIFY(looked); }();
        return answer;
    }
};

QCheckBox* box(frmXYPlot& w, const char* name) {
    return w.findChild<QCheckBox*>(name);
}
QLineEdit* text(frmXYPlot& w, const char* name) {
    return w.findChild<QLineEdit*>(name);
}
void press(frmXYPlot& w, const char* name) {
    test::press(w.findChild<QAbstractButton*>(name));
}

// Where the rows lie: 1620 twips apart from the y axis; Y from -12 to 12, 260 twips a unit.
double X(int row) {
    return 720 + 1620 * (row - 1);
}
double Y(double y) {
    return 6720 - (y + 12) * 260;
}

// How many pixel columns (or rows) along a horizontal (or vertical) line from one place to
// another hold `colour` on the line or beside it; a broken line leaves some out.
int pixelsAlong(const PlotImage& g, const QImage& p, double x1, double y1, double x2, double y2,
                const QColor& colour) {
    const bool across = y1 == y2;
    const int from = g.toPixel(across ? x1 : y1), to = g.toPixel(across ? x2 : y2);
    const int at = g.toPixel(across ? y1 : x1);
    int count = 0;
    for (int i = from; i <= to; ++i) {
        bool hit = false;
        for (int d = -1; d <= 1; ++d) {
            const QPoint px = across ? QPoint(i, at + d) : QPoint(at + d, i);
            hit = hit || (p.valid(px) && p.pixelColor(px).rgb() == colour.rgb());
        }
        if (hit) ++count;
    }
    return count;
}
int pixelsBetween(const PlotImage& g, double from, double to) {
    return g.toPixel(to) - g.toPixel(from) + 1;
}

// How many of the places along a line hold `colour`.
int along(const PlotImage& g, const QImage& p, double x1, double y1, double x2, double y2,
          const QColor& colour) {
    int count = 0;
    for (int i = 0; i <= 40; ++i)
        if (pixelsNear(g, p, x1 + (x2 - x1) * i / 40, y1 + (y2 - y1) * i / 40, colour) > 0) ++count;
    return count;
}

}  // namespace

class XYPlotTest : public QObject {
    Q_OBJECT
private slots:
    void theOpenerShowsTheWindowSeededAndNextPageGoesOn() {
        Run run;
        const int answer = run.showPage([&](frmXYPlot& w) {
            QVERIFY(w.isModal());
            QCOMPARE(w.windowTitle(), QString("Data and prediction plots"));
            QCOMPARE(w.listXVar()->currentRow(), 0);
            QCOMPARE(w.listYVar()->currentRow(), 0);
            QVERIFY(box(w, "Check_Scatter")->isChecked());
            QVERIFY(box(w, "Check_Line")->isChecked());
            for (const char* off :
                 {"Check_Line_LtoR", "Check_Line_RtoL", "Check_Drop", "Check_10X10", "Check_8X8"})
                QVERIFY(!box(w, off)->isChecked());
            QVERIFY(!box(w, "Check_Line_LtoR")->isEnabled());
            QCOMPARE(text(w, "txtXmin")->text(), QString("1 (1)"));
            QCOMPARE(text(w, "txtXmax")->text(), QString("5 (5)"));
            QVERIFY(!text(w, "txtXmin")->isEnabled());
            QCOMPARE(text(w, "txtYmin")->text(), QString("-12"));
            QCOMPARE(text(w, "txtYmax")->text(), QString("12"));
            QCOMPARE(w.graph()->surface().caption("lblGraphPage"), std::string("Page 1"));
            QCOMPARE(w.findChild<QPushButton*>("cmdClear")->text(),
                     QString("&Clear Plot && Reset Axes"));
            test::checkWindowsOnScreen("X-Y plot");
            press(w, "cmdNext_Page");
        });
        QCOMPARE(answer, -1);
        QCOMPARE(run.ws.shell.WindowClosed, 0);  // raised by the closing, cleared by the wait
        QVERIFY(!run.main->findChild<frmXYPlot*>("frmXYPlot"));
    }

    void plotsDrawDotsDropLinesTheZeroLineAndAGrid() {
        Run run;
        run.showPage([&](frmXYPlot& w) {
            PlotImage& g = w.graph()->surface();
            const QImage fresh = g.composed();

            // The first plot, lines and points, in blue, over the dashed line at y = 0.
            press(w, "cmdPlot");
            QImage p = g.composed();
            QCOMPARE(pixelsNear(g, p, X(2), Y(0), qcolour(1)), 9);  // a dot
            QCOMPARE(pixelsNear(g, p, X(4), Y(12), qcolour(1)) > 0, true);
            QCOMPARE(pixelsNear(g, p, (X(4) + X(5)) / 2, Y(9), qcolour(1)) > 0, true);  // a line
            const int dashed = pixelsAlong(g, p, 3000, Y(0), 7100, Y(0), kBlack);
            QVERIFY(dashed > 20 && dashed < pixelsBetween(g, 3000, 7100));
            QCOMPARE(g.caption("lblYZero"), std::string("Horizontal dashed line shows Y=0"));
            QCOMPARE(g.caption("lblGraphMax"), std::string("Y-Max =   12\r\nY-Min =  -12"));
            test::checkWindowsOnScreen("X-Y plot, plotted");

            // The second, drop lines, in green: from the dot of row 3 down to the x axis.
            press(w, "Check_Drop");
            QVERIFY(!box(w, "Check_Scatter")->isChecked());
            QVERIFY(!box(w, "Check_Line")->isChecked());
            press(w, "cmdPlot");
            p = g.composed();
            QCOMPARE(pixelsNear(g, p, X(3), Y(6), qcolour(2)), 9);
            QVERIFY(along(g, p, X(3), Y(6) + 100, X(3), 6600, qcolour(2)) == 41);
            QCOMPARE(g.caption("lblCorr"),
                     std::string());  // weights whose variance is not positive

            // The 8x8 grid: drawn dotted in black, then erased.
            press(w, "Check_8X8");
            press(w, "cmdPlot");
            p = g.composed();
            const int dots = pixelsAlong(g, p, 6390, 2500, 6390, 3400, kBlack);
            QVERIFY(dots > 10 && dots < pixelsBetween(g, 2500, 3400));
            press(w, "cmdPlot");
            p = g.composed();
            QCOMPARE(pixelsAlong(g, p, 6390, 2500, 6390, 3400, kBlack), 0);
            QCOMPARE(run.ws.plot.xy.XYPlotCount, 4);

            // The range boxes as the user edits them: an edited bound is read, then widened.
            text(w, "txtYmin")->clear();
            QTest::keyClicks(text(w, "txtYmin"), "3");
            press(w, "Check_Scatter");
            press(w, "cmdPlot");
            QCOMPARE(text(w, "txtYmin")->text(), QString("-6"));

            // Clearing gives the fresh picture back and re-seeds the boxes.
            press(w, "cmdClear");
            QCOMPARE(g.composed(), fresh);
            QCOMPARE(text(w, "txtYmin")->text(), QString("-12"));
            QCOMPARE(run.ws.plot.xy.XYPlotCount, 0);
            press(w, "cmdCancel");
        });
    }

    void quitAndTheCloseBoxAnswerTheOpener() {
        Run quit;
        QCOMPARE(quit.showPage([](frmXYPlot& w) { press(w, "cmdCancel"); }), 0);
        Run closed;
        QCOMPARE(closed.showPage([](frmXYPlot& w) { w.close(); }), -1);
    }

    void aVariableAsXEnablesTheDirectionalLines() {
        Run run;
        run.showPage([&](frmXYPlot& w) {
            w.listXVar()->setCurrentRow(1);
            QVERIFY(box(w, "Check_Line_LtoR")->isEnabled());
            QVERIFY(text(w, "txtXmin")->isEnabled());
            QCOMPARE(text(w, "txtXmin")->text(), QString("1 (1)"));  // not empty: kept
            press(w, "Check_Line_LtoR");
            QVERIFY(!box(w, "Check_Line")->isChecked());
            QVERIFY(box(w, "Check_Scatter")->isChecked());
            w.close();
        });
    }
};

QTEST_MAIN(XYPlotTest)
#include "tst_xy_plot.moc"
