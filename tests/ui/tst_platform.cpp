// The Qt dialogs port, driven through a real message box; the hold on input while a
// computation runs.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include "platform/qt/computation_hold.h"
#include "platform/qt/qt_platform.h"

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void messageBoxAnswersYesNo();
    void filterListBecomesQtFilters();
    void runningComputationsTakeInputOnlyWhereTheyLeaveIt();
    void aChildWindowsSystemMenuClosesMidRun();
};

void TestPlatform::messageBoxAnswersYesNo() {
    qv::QtDialogs dialogs;
    QString seenText, seenTitle;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenText = box->text();
        seenTitle = box->windowTitle();
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    int answer = dialogs.msgBox("Do you want to quit <b>Quorvane</b>?", 292, "Exit Quorvane");
    QCOMPARE(answer, static_cast<int>(qv::vbYes));
    QCOMPARE(seenText, QString("Do you want to quit <b>Quorvane</b>?"));
    QCOMPARE(seenTitle, QString("Exit Quorvane"));
}

void TestPlatform::filterListBecomesQtFilters() {
    QString selected;
    QStringList f =
        qv::qtFilters("All files (*.*)|*.*|Algorithm files (*.alg)|*.alg|", 2, &selected);
    QCOMPARE(f, QStringList({"All files (*)", "Algorithm files (*.alg)"}));
    QCOMPARE(selected, QString("Algorithm files (*.alg)"));
}

// An event loop whose yields run `during`, as the window system's turn would.
struct Turn : qv::EventLoop {
    std::function<void()> during;
    void yield() override { during(); }
    void waitUntil(const std::function<bool()>&) override { during(); }
};

// At a computation's yields a button of another window takes no click and no key, while the
// run's own window (kept open), its message boxes and the wheel over another window's text
// do; outside a computation, and at a yield of no computation, everything does.
void TestPlatform::runningComputationsTakeInputOnlyWhereTheyLeaveIt() {
    QWidget other, runWindow;
    auto* button = new QPushButton("&Save", &other);
    auto* text = new QPlainTextEdit(&other);
    text->setGeometry(0, 30, 200, 60);
    for (int i = 0; i < 50; ++i) text->appendPlainText(QString("line %1").arg(i));
    auto* stop = new QPushButton("&Interrupt", &runWindow);
    qv::ComputationHold::keepOpen(&runWindow);
    other.show();
    runWindow.show();
    int saves = 0, stops = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++saves; });
    QObject::connect(stop, &QPushButton::clicked, [&] { ++stops; });

    Turn turn;
    bool running = false;
    qv::ComputationHold hold(turn, [&running] { return running; });
    qv::QtDialogs dialogs;
    int answer = 0;
    turn.during = [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::mouseClick(stop, Qt::LeftButton);
        text->verticalScrollBar()->setValue(0);
        QWheelEvent wheel(QPointF(10, 10), text->viewport()->mapToGlobal(QPointF(10, 10)),
                          QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(text->viewport(), &wheel);
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        answer = dialogs.msgBox("Interrupt received.  Quit calculations?", 36, "A run");
    };
    for (const bool computing : {true, false}) {
        running = computing;
        saves = stops = answer = 0;
        hold.yield();
        QCOMPARE(saves, computing ? 0 : 2);
        QCOMPARE(stops, 1);
        QVERIFY(text->verticalScrollBar()->value() > 0);
        QCOMPARE(answer, static_cast<int>(qv::vbYes));
    }
    running = true;
    turn.during();  // no yield of the computation: the window system's own turn
    QCOMPARE(saves, 4);
}

// A child window's frame opens its system menu with a right click on the title, at a
// computation's yield too, and waits for the menu: Escape must close it, or the yield never
// returns.
void TestPlatform::aChildWindowsSystemMenuClosesMidRun() {
    QMdiArea area;
    QMdiSubWindow* child = area.addSubWindow(new QWidget);
    area.resize(400, 300);
    area.show();
    child->show();
    child->resize(300, 200);
    Turn turn;
    qv::ComputationHold hold(turn, [] { return true; });
    bool escaped = false;
    turn.during = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_Escape);
            escaped = !menu->isVisible();
            menu->close();  // a held menu would stay open for good
        });
        const int titleHeight = child->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const QPoint title(child->width() / 2, titleHeight / 2);
        QContextMenuEvent right(QContextMenuEvent::Mouse, title, child->mapToGlobal(title));
        QApplication::sendEvent(child, &right);
    };
    hold.yield();
    QVERIFY(escaped);
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
