// The plot surface painted on its image: the scale, points, lines in their styles, filled
// circles and boxes, clearing, coordinates far off the surface, the axes above the drawing.
#include <QApplication>
#include <QtTest>
#include <limits>

#include "plot_pixels.h"
#include "plots/ui/plot_image.h"

using namespace qv;
using qv::test::pixelsNear;
using qv::test::qcolour;

namespace {

const QColor kWhite(255, 255, 255);

}  // namespace

class PlotImageTest : public QObject {
    Q_OBJECT
private slots:
    void fifteenTwipsAPixel() {
        PlotImage g(10095, 7335, {255, 255, 255});
        QCOMPARE(g.drawing().width(), 673);
        QCOMPARE(g.drawing().height(), 489);
        QCOMPARE(g.toPixel(720), 48);
    }

    void drawsWhatItIsAsked() {
        PlotImage g(7500, 7500, {255, 255, 255});
        const QImage fresh = g.drawing();
        g.PSet(1500, 1500, 12);
        g.Line(3000, 600, 6000, 600, 2);
        g.setDrawStyle(DrawStyle::Dot);
        g.Line(3000, 1200, 6000, 1200);
        g.setDrawStyle(DrawStyle::Solid);
        g.setFillStyle(FillStyle::Solid);
        g.setFillColor(3);
        g.Circle(1500, 3000, 30, 3);
        g.BoxFilled(3000, 3000, 4500, 4500, 14);
        const QImage& p = g.drawing();
        QVERIFY(pixelsNear(g, p, 1500, 1500, qcolour(12)) >= 1);
        QCOMPARE(pixelsNear(g, p, 4500, 600, qcolour(2)), 3);  // a solid line, one pixel thick
        const int dots = pixelsNear(g, p, 4500, 1200, qcolour(0));
        QVERIFY(dots >= 1 && dots < 3);                         // a dotted line leaves gaps
        QCOMPARE(pixelsNear(g, p, 1500, 3000, qcolour(3)), 9);  // filled, radius 2 pixels
        QCOMPARE(pixelsNear(g, p, 3750, 3750, qcolour(14)), 9);
        QCOMPARE(pixelsNear(g, p, 2500, 2500, kWhite), 9);
        g.Cls();
        QCOMPARE(g.drawing(), fresh);
    }

    void farOffCoordinatesPaintOnlyWhatShows() {
        PlotImage g(7500, 7500, {255, 255, 255});
        const double inf = std::numeric_limits<double>::infinity();
        g.Line(0, 3000, 3E12, 3000, 4);  // along y = 3000 to far beyond the right edge
        g.Line(-1E12, -1E12, 1E12, 1E12, 5);
        g.Line(-1E300, 1E300, 1E300, -1E300, 5);
        g.Line(100, 100, inf, 200, 6);
        g.PSet(NAN, 10, 1);
        g.BoxFilled(-1E15, 6000, 1E15, 6300, 9);
        g.Circle(1E200, 5, 30, 1);
        const QImage& p = g.drawing();
        QCOMPARE(pixelsNear(g, p, 7000, 3000, qcolour(4)), 3);
        QVERIFY(pixelsNear(g, p, 3750, 3750, qcolour(5)) >= 1);  // the diagonal, still straight
        QCOMPARE(pixelsNear(g, p, 150, 6150, qcolour(9)), 9);
        QCOMPARE(pixelsNear(g, p, 7400, 6150, qcolour(9)), 9);
    }

    void axesLieAboveTheDrawingThreePixelsWide() {
        PlotImage g(10095, 7335, {255, 255, 255});
        g.addAxis({720, 480, 720, 6720});
        g.addAxis({720, 6720, 7200, 6720});
        g.Line(0, 6720, 7200, 6720, 12);
        g.Cls();
        g.Line(0, 4000, 7200, 4000, 12);
        const QImage picture = g.composed();
        QCOMPARE(pixelsNear(g, picture, 720, 4000, qcolour(0)), 9);  // the axis over the line
        QCOMPARE(pixelsNear(g, picture, 3000, 6720, qcolour(0)), 9);
        QCOMPARE(picture.pixelColor(g.toPixel(3000), g.toPixel(6720) + 2).rgb(), kWhite.rgb());
        QCOMPARE(pixelsNear(g, picture, 3000, 4000, qcolour(12)), 3);
        QCOMPARE(pixelsNear(g, g.drawing(), 720, 4000, qcolour(12)), 3);  // not in the drawing
    }
};

QTEST_MAIN(PlotImageTest)
#include "tst_plot_image.moc"
