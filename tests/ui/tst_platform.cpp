// The Qt dialogs port, driven through a real message box.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/qt/qt_platform.h"

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void messageBoxAnswersYesNo();
    void filterListBecomesQtFilters();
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

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
