// A hand-placed form fitted to the screen's fonts: where every caption fits, every control
// keeps its place and size and the form its size, however narrow the room its design leaves
// right of and below its controls; a caption that does not fit grows its control, the frame
// holding it and the form by as much as it needs, and nothing else moves.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

#include "shell/ui/child_window.h"
#include "shell/ui/fit_to_font.h"

using namespace qv;

namespace {

const char* kLongText =
    "Boat-trips of the access-point survey, counted hour by hour as each boat comes back "
    "to the ramp with its catch";

// A label and a button on one row, a frame below them holding one label; the frame ends two
// pixels short of the form's bottom and its label two pixels short of the frame's edges, the
// button two pixels short of the form's right edge.
struct Form {
    QWidget form;
    QLabel* lblTrips = new QLabel("Trips", &form);
    QPushButton* cmdClear = new QPushButton("Clear && Reset", &form);
    QGroupBox* fraCatch = new QGroupBox(&form);
    QLabel* lblCatch = new QLabel(fraCatch);
    QSize size;

    Form(const QString& inner, int buttonWidth) {
        lblTrips->setGeometry(8, 8, 120, 24);
        const int buttonHeight = std::max(32, cmdClear->sizeHint().height());
        cmdClear->setGeometry(200, 8, buttonWidth, buttonHeight);
        const int frameTop = 8 + buttonHeight + 4;
        fraCatch->setGeometry(8, frameTop, 180, 60);
        lblCatch->setText(inner);
        lblCatch->setGeometry(8, 20, 170, 38);
        size = QSize(200 + buttonWidth + 2, frameTop + 60 + 2);
        form.resize(size);
    }

    QList<QRect> geometries() const {
        return {lblTrips->geometry(), cmdClear->geometry(), fraCatch->geometry(),
                lblCatch->geometry()};
    }
};

}  // namespace

class TestFitToFont : public QObject {
    Q_OBJECT
private slots:
    void whereEverythingFitsNothingMoves();
    void aCaptionThatDoesNotFitGrowsItsControlItsFrameAndTheForm();
};

void TestFitToFont::whereEverythingFitsNothingMoves() {
    QPushButton probe("Clear && Reset");
    Form f("Catch", fittingButtonWidth(&probe, 0));
    const QList<QRect> design = f.geometries();
    QCOMPARE(fitToFont(&f.form, f.size), QSize(0, 0));
    QCOMPARE(f.geometries(), design);
    QVERIFY(!f.lblCatch->wordWrap());
}

void TestFitToFont::aCaptionThatDoesNotFitGrowsItsControlItsFrameAndTheForm() {
    // The frame's label wraps at its width and grows down, and the frame and the form with it.
    {
        QPushButton probe("Clear && Reset");
        Form f(kLongText, fittingButtonWidth(&probe, 0));
        const QList<QRect> design = f.geometries();
        const QSize grown = fitToFont(&f.form, f.size);
        QVERIFY(f.lblCatch->wordWrap());
        const int needs = f.lblCatch->heightForWidth(170);
        QVERIFY(needs > 38);
        QCOMPARE(f.lblCatch->geometry(), QRect(8, 20, 170, needs));
        QCOMPARE(f.fraCatch->geometry(), design[2].adjusted(0, 0, 0, needs - 38));
        QCOMPARE(grown, QSize(0, needs - 38));
        QCOMPARE(f.lblTrips->geometry(), design[0]);
        QCOMPARE(f.cmdClear->geometry(), design[1]);
    }
    // A button too narrow for its caption takes the width every button of the program takes
    // ("&&" shows one ampersand), and the form widens by as much.
    {
        Form f("Catch", 40);
        const QList<QRect> design = f.geometries();
        const QSize grown = fitToFont(&f.form, f.size);
        const int needs = fittingButtonWidth(f.cmdClear, 0);
        QCOMPARE(f.cmdClear->width(), needs);
        QCOMPARE(grown, QSize(needs - 40, 0));
        QCOMPARE(f.cmdClear->pos(), design[1].topLeft());
        QCOMPARE(f.lblTrips->geometry(), design[0]);
        QCOMPARE(f.fraCatch->geometry(), design[2]);
    }
}

QTEST_MAIN(TestFitToFont)
#include "tst_fit_to_font.moc"
