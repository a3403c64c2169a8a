// The README's walk-through followed on a copy of examples/, as tools/walkthrough.cpp follows
// it for the pictures: every window a picture shows is on screen when its picture is taken,
// the README names exactly those pictures in that order, and what the README tells the user
// about the evaluations holds on the way.
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <string>
#include <vector>

#include "evaluate/ui/frmCovData.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "ui/readme_walk.h"

using namespace qv;

namespace {

const std::filesystem::path kSource = std::filesystem::path(QV_FIXTURES) / ".." / "..";

// The pictures the README shows, in the order it shows them.
QStringList readmePictures() {
    const QString text = QString::fromStdString(test::fileText((kSource / "README.md").string()));
    QStringList names;
    static const QRegularExpression picture(R"(\(docs/images/([^)]+)\.png\))");
    for (const QRegularExpressionMatch& m : picture.globalMatch(text)) names << m.captured(1);
    return names;
}

QString boxText(QWidget* window, const char* box) {
    return test::child<QPlainTextEdit>(window, box)->toPlainText();
}

}  // namespace

class TestReadmeWalk : public QObject {
    Q_OBJECT
private slots:
    void theStepsGiveTheWindowsOfThePictures();
};

void TestReadmeWalk::theStepsGiveTheWindowsOfThePictures() {
    const test::ScratchFolder folder("readme_walk");
    std::filesystem::copy(kSource / "examples", folder.dir() / "examples");
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QString::fromStdString(folder.dir().string())));

    test::WalkRun run;
    frmMain* main = run.main.get();
    QStringList seen;
    std::vector<double> estimates;
    const auto look = [&](QWidget* w, const char* picture) {
        seen << picture;
        QVERIFY2(w->isVisible(), picture);
        const QString name = picture;
        if (name == "08-summary") {
            // The hours the summary names are those of the longest trip, not the 8 chosen.
            QVERIFY(boxText(w, "rtbOut")
                        .contains("The chosen maximum number of hours for a daily boat-trip is:"
                                  "       7\n"));
        } else if (name == "09-covariances") {
            estimates = run.ws.par.ParValue;
            QVERIFY(covDataWindow(*main).subWindow()->isVisible());
            QVERIFY(covDataWindow(*main).box()->toPlainText().contains(
                "Standard errors of the estimates"));
        } else if (name == "12-ml-table") {
            QVERIFY(boxText(w, "rtbMaxLike")
                        .startsWith("Maximum-likelihood confidence distribution data"));
            // Mu is back at its estimate; the others keep the last point's minimization.
            QCOMPARE(run.ws.par.ParValue[1], estimates[1]);
            for (int p : {2, 4, 7, 8}) QVERIFY(run.ws.par.ParValue[p] != estimates[p]);
        } else if (name == "15-priors-review") {
            const QString review = boxText(w, "rtbReviewPriors");
            QVERIFY(review.contains("Parameter   2 at "));
            QVERIFY(review.contains("Parameter   8 at "));
        } else if (name == "19-bivariate") {
            QVERIFY(test::child<QLabel>(w, "lblCorr")->text().startsWith("       r = -0.9"));
        } else if (name == "21-ranking") {
            auto* grid = test::child<QTableWidget>(w, "grdRank");
            QCOMPARE(grid->item(0, 0)->text(), QString("Ranked"));
            QCOMPARE(grid->item(1, 6)->text(), QString("fleet_phi.alg"));
            QCOMPARE(grid->item(1, 7)->text(), QString("fleet_phi.cov"));
            QCOMPARE(grid->item(2, 6)->text(), QString("fleet.alg"));
            QCOMPARE(grid->item(2, 7)->text(), QString("fleet.cov"));
            QVERIFY(!grid->item(3, 0) || grid->item(3, 0)->text().isEmpty());
            QVERIFY(boxText(w, "txtAverage").startsWith("Parameter estimates and their SEs"));
        }
    };
    test::ReadmeWalk(run, look).walk();
    QVERIFY(QDir::setCurrent(before));

    QCOMPARE(seen, readmePictures());
    // The save dialogs propose dated names, not the algorithm file's.
    QStringList proposed;
    for (const test::ShownDialog& d : run.dialogs.shown())
        if (d.kind == test::DialogKind::SaveFile && d.title == "Save covariance data in...")
            proposed << QString::fromStdString(d.defaultAnswer);
    QCOMPARE(proposed, QStringList({"03071405.cov", "03071405.cov"}));
    // Every evaluation and the ranking window asked for the likelihood constant.
    int constants = 0;
    for (const test::ShownDialog& d : run.dialogs.shown())
        constants += d.text.starts_with("Enter the constant WHICH WILL MAKE");
    QCOMPARE(constants, 5);
}

QTEST_MAIN(TestReadmeWalk)
#include "tst_readme_walk.moc"
