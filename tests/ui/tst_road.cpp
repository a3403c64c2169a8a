// A new user's main road through the real windows, on the example fleet: initialize from
// examples/fleet.sim, load examples/fleet.alg and look at it in the editor, minimize with the
// Simplex, then with the Marquardt from the Simplex result, and save the results summary.
// The estimates must recover the true values written in the fleet's trailer within the
// sampling error of 800 boat-trips, and the two minimizers must agree on the minimum.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "common/number_text.h"
#include "minimize/objective.h"
#include "minimize/ui/frmMarquardt.h"
#include "minimize/ui/frmSimplex.h"
#include "model/ui/frmSummary.h"
#include "platform/qt/qt_platform.h"
#include "shell/alg_editor.h"
#include "shell/text_file.h"
#include "shell/ui/frmAlgo.h"
#include "shell/ui/frmMain.h"
#include "shell/ui/frmMenu.h"
#include "support/scripted_platform.h"

using namespace qv;
using qv::test::answerInput;
using qv::test::answerMsg;
using qv::test::answerOpen;
using qv::test::answerSave;

namespace {

const std::string kExamples = std::string(QV_FIXTURES) + "/../../examples";
const std::string kFleet = kExamples + "/fleet.sim";
const std::string kAlg = kExamples + "/fleet.alg";

// The free parameters of fleet.alg: the catch rate, the misclassification of single
// dureris, the catch variance and the two Weibull parameters of the (all ASI) boats.
const int kFree[] = {1, 2, 4, 7, 8};
const int kNFree = 5;

// The values of the trailer line of the simulated file that starts with `label`.
std::vector<double> trailerValues(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& line : lines) {
        if (line.rfind(label, 0) != 0) continue;
        std::vector<double> values;
        std::stringstream rest(line.substr(label.size()));
        for (std::string item; std::getline(rest, item, ',');)
            values.push_back(leadingNumber(item));
        return values;
    }
    return {};
}

// The inverse of a small symmetric matrix by Gauss-Jordan elimination with partial pivoting.
std::vector<std::vector<double>> inverse(std::vector<std::vector<double>> a) {
    const std::size_t n = a.size();
    std::vector<std::vector<double>> inv(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) inv[i][i] = 1;
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        }
        std::swap(a[col], a[pivot]);
        std::swap(inv[col], inv[pivot]);
        const double d = a[col][col];
        for (std::size_t j = 0; j < n; ++j) {
            a[col][j] /= d;
            inv[col][j] /= d;
        }
        for (std::size_t r = 0; r < n; ++r) {
            if (r == col) continue;
            const double f = a[r][col];
            for (std::size_t j = 0; j < n; ++j) {
                a[r][j] -= f * a[col][j];
                inv[r][j] -= f * inv[col][j];
            }
        }
    }
    return inv;
}

// A label line of the results summary: the label padded to 67, then the value.
QString summaryLine(const char* label, double value, const char* pattern) {
    return QString::fromUtf8(label).leftJustified(67) +
           QString::fromStdString(formatPattern(value, pattern));
}

}  // namespace

class TestRoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fleetFittedAndSummarizedThroughTheWindows();

private:
    frmMenu* menu() const { return main_->menu(); }
    void click(QAbstractButton* b);
    void clickMenu(MenuButton b);
    template <class T>
    T* find(const char* name) const {
        T* w = main_->findChild<T*>(name);
        if (!w) qFatal("no %s", name);
        return w;
    }
    void choose(QWidget* window, const char* box, const char* text);
    double objectiveAt(std::vector<double> vec) {
        return Evaluate_Objective(ws_, main_->platform(), vec, 1);
    }
    // The standard errors of the free parameters at `at`: twice the negative log-likelihood
    // is the objective, so the covariance is the inverse of half its curvature, taken here
    // by central differences.
    std::vector<double> standardErrors(const std::vector<double>& at);

    Workspace ws_;
    test::ScriptedDialogs dialogs_;
    QtEventLoop events_;
    test::FakeClock clock_;
    test::FakeRandom random_;
    test::FakeBeeper beeper_;
    QStringList failures_;
    std::unique_ptr<frmMain> main_;
    std::filesystem::path dir_;
};

void TestRoad::init() {
    dialogs_.fail = [this](const std::string& what) { failures_ << QString::fromStdString(what); };
    main_ = std::make_unique<frmMain>(ws_, dialogs_, events_, clock_, random_, beeper_);
    main_->setEndHook([] {});
    main_->startUp();
    char dir[] = "/tmp/qv_road_XXXXXX";
    QVERIFY(mkdtemp(dir));
    dir_ = dir;
}

void TestRoad::cleanup() {
    QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
    QCOMPARE(dialogs_.pending(), std::size_t(0));
    main_.reset();
    std::filesystem::remove_all(dir_);
}

void TestRoad::click(QAbstractButton* b) {
    QVERIFY(b);
    QVERIFY(b->isVisible());
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

void TestRoad::clickMenu(MenuButton b) {
    QVERIFY(menu() && menu()->isVisible());
    click(menu()->button(b));
}

void TestRoad::choose(QWidget* window, const char* box, const char* text) {
    auto* cbo = window->findChild<QComboBox*>(box);
    QVERIFY(cbo);
    const int i = cbo->findText(text);
    QVERIFY2(i >= 0, text);
    cbo->setCurrentIndex(i);
}

std::vector<double> TestRoad::standardErrors(const std::vector<double>& at) {
    std::vector<double> step(kNFree);
    for (int i = 0; i < kNFree; ++i) step[i] = 1E-3 * std::fabs(at[kFree[i]]);
    const double f0 = objectiveAt(at);
    std::vector<std::vector<double>> half(kNFree, std::vector<double>(kNFree, 0.0));
    for (int i = 0; i < kNFree; ++i) {
        for (int j = i; j < kNFree; ++j) {
            auto f = [&](double di, double dj) {
                std::vector<double> v = at;
                v[kFree[i]] += di * step[i];
                v[kFree[j]] += dj * step[j];
                return objectiveAt(v);
            };
            const double d2 =
                i == j ? (f(1, 0) - 2 * f0 + f(-1, 0)) / (step[i] * step[i])
                       : (f(1, 1) - f(1, -1) - f(-1, 1) + f(-1, -1)) / (4 * step[i] * step[j]);
            half[i][j] = half[j][i] = d2 / 2;
        }
    }
    const auto cov = inverse(half);
    std::vector<double> se(kNFree);
    for (int i = 0; i < kNFree; ++i) se[i] = std::sqrt(cov[i][i]);
    return se;
}

void TestRoad::fleetFittedAndSummarizedThroughTheWindows() {
    // The true values, from the trailer the simulator wrote.
    std::vector<std::string> fleet;
    QVERIFY(readTextLines(kFleet, fleet, nullptr));
    const std::vector<double> muSigma =
        trailerValues(fleet, "Mu and Sigma\u00b2 for a party of 1 are:");
    const std::vector<double> misC =
        trailerValues(fleet, "Proportion of party size 1 boats misclassified as 3:");
    const std::vector<double> weibull =
        trailerValues(fleet, "Psi and Phi (ASI Weibull distribution parameters):");
    QCOMPARE(muSigma.size(), std::size_t(2));
    QCOMPARE(misC.size(), std::size_t(1));
    QCOMPARE(weibull.size(), std::size_t(2));
    const double truth[kNFree] = {muSigma[0], misC[0], muSigma[1], weibull[0], weibull[1]};

    // Initialize: simulated data of parties of up to 3 dureris, bag limit 4, 8 hours at most.
    clickMenu(MenuButton::Initialize);
    QWidget* init = find<QWidget>("frmInitialize");
    QVERIFY(init->isVisible());
    click(init->findChild<QPushButton*>("cmdContinue"));
    QWidget* read = find<QWidget>("frmReadData");
    QVERIFY(read->isVisible());
    click(read->findChild<QRadioButton*>("optAnalSimData"));
    QVERIFY(read->findChild<QRadioButton*>("optMisclassify")->isChecked());
    choose(read, "cboMaxHours", "8");
    choose(read, "cboDBL", "4");
    choose(read, "cboNinP", "3");
    dialogs_.push(
        {answerMsg(vbNo, "Will you want to preview the input data?"), answerOpen(kFleet)});
    click(read->findChild<QPushButton*>("cmdOpenData"));
    click(read->findChild<QPushButton*>("cmdContinue"));
    QVERIFY(!read->isVisible());
    QVERIFY(ws_.shell.InitializeAlready);
    QCOMPARE(int(ws_.model.data.SimNBoats), 800);

    // Load the example's algorithm data and look at them in the editor.
    dialogs_.push({answerMsg(vbYes, "Load an existing algorithm data file?"), answerOpen(kAlg)});
    clickMenu(MenuButton::LoadAlg);
    QCOMPARE(ws_.alg.AlgFileName, kAlg);
    const std::vector<double> start = ws_.par.ParValue;
    for (int i = 1; i <= 15; ++i) {
        const bool free = std::find(std::begin(kFree), std::end(kFree), i) != std::end(kFree);
        QCOMPARE(ws_.par.StepSize[i] != 0, free);
    }
    clickMenu(MenuButton::EditAlg);
    auto* editor = find<frmAlgo>("frmAlgo");
    QVERIFY(editor->isOpen());
    auto* grid = editor->findChild<QTableWidget*>("grdVS");
    QCOMPARE(grid->item(0, colValue)->text(), QString("8.0000E-01"));
    QCOMPARE(grid->item(0, colDesc)->text(), QString("Mu (hourly catch rate) [0]"));
    dialogs_.push(answerMsg(vbOK, "Algorithm data, if changed, have been updated"));
    click(editor->findChild<QPushButton*>("cmdFinish"));
    QVERIFY(!editor->isOpen());
    QCOMPARE(ws_.par.ParValue, start);

    // The Simplex from the starting values.
    const double startF = objectiveAt(start);
    dialogs_.push(answerMsg(vbOK, "Minimum found using Simplex!", "Simplex minimum"));
    clickMenu(MenuButton::Simplex);
    QVERIFY(simplexWindow(*main_).progressPane()->toPlainText().startsWith("\nMinimum of "));
    const std::vector<double> bySimplex = ws_.par.ParValue;
    const double simplexF = objectiveAt(bySimplex);
    QVERIFY(simplexF < startF);

    // The Marquardt from the Simplex result, with numerical derivatives.
    dialogs_.push({answerMsg(vbNo, "Choose 'Yes' if you have provided ANALYTICAL derivatives"),
                   answerMsg(vbOK, "NUMERICAL"),
                   answerMsg(vbNo, "Do you want to see the partial derivatives"),
                   answerMsg(vbOK, "Minimum found using Marquardt!", "Marquardt minimum")});
    clickMenu(MenuButton::Marquardt);
    QVERIFY(marquardtWindow(*main_).textBox()->toPlainText().startsWith("\nMinimum of "));
    const std::vector<double> estimate = ws_.par.ParValue;
    const double marquardtF = objectiveAt(estimate);

    // Both found the same minimum. The objective is twice -ln L, so near the minimum it
    // rises by the square of the distance counted in standard errors: values within 1E-4
    // mean points within about a hundredth of a standard error of each other.
    const std::vector<double> se = standardErrors(estimate);
    QVERIFY2(std::fabs(simplexF - marquardtF) < 1E-4, qPrintable(QString("Simplex %1, Marquardt %2")
                                                                     .arg(simplexF, 0, 'g', 12)
                                                                     .arg(marquardtF, 0, 'g', 12)));
    for (int i = 0; i < kNFree; ++i) {
        const int p = kFree[i];
        QVERIFY2(std::fabs(bySimplex[p] - estimate[p]) < 0.02 * se[i],
                 qPrintable(QString("parameter %1: Simplex %2, Marquardt %3, SE %4")
                                .arg(p)
                                .arg(bySimplex[p])
                                .arg(estimate[p])
                                .arg(se[i])));
    }
    // The estimates recover the true values within three standard errors, and each is
    // determined well enough for that to mean something.
    for (int i = 0; i < kNFree; ++i) {
        const int p = kFree[i];
        const QString what = QString("parameter %1: true %2, estimate %3, SE %4")
                                 .arg(p)
                                 .arg(truth[i])
                                 .arg(estimate[p])
                                 .arg(se[i]);
        QVERIFY2(se[i] > 0 && se[i] < 0.2 * truth[i], qPrintable(what));
        QVERIFY2(std::fabs(estimate[p] - truth[i]) < 3 * se[i], qPrintable(what));
    }

    // The results summary, with a few simulations for its chi-square diagnostic, saved.
    dialogs_.push(answerInput("20", "Please enter the number of simulations"));
    clickMenu(MenuButton::UserSummary);
    frmSummary& summary = summaryWindow(*main_);
    QVERIFY(summary.isOpen());
    const std::string path = (dir_ / "fleet.qvo").string();
    dialogs_.push(answerSave(path));
    click(summary.saveButton());
    std::vector<std::string> saved;
    QVERIFY(readTextLines(path, saved, nullptr));
    QVERIFY(saved.size() > 60);
    QCOMPARE(saved[0], "Originally saved with the file name: " + path);
    QCOMPARE(saved[1], std::string());
    QCOMPARE(saved[2], std::string("Results summary for records lacking data on the number of "
                                   "licensed dureris and the number of angling lines:"));
    QStringList lines;
    for (const std::string& l : saved) lines << QString::fromStdString(l);
    const std::string fileLabel = "The input data file name is:";
    QVERIFY(lines.contains(
        QString::fromStdString(fileLabel + std::string(35 - fileLabel.size(), ' ') + kFleet)));
    const std::pair<const char*, double> shown[] = {
        {"Twice the multinomial -ln[likelihood] is:", marquardtF},
        {"The -binomial CpH (Mu) for a party of 3 is:", estimate[1]},
        {"The -binomial variance in CpH (Sigma\u00b2) for a party of 3 is:", estimate[4]},
        {"The Weibull distribution value for Psi (ASI) is:", estimate[7]},
        {"The Weibull distribution value for Phi (ASI) is:", estimate[8]},
    };
    for (const auto& [label, value] : shown) {
        const QString line = summaryLine(label, value, "###0.0000");
        QVERIFY2(lines.contains(line), qPrintable(line));
    }
    const QString misLine = summaryLine(
        "The proportion misclassified from a party of 1 > 3 is:", estimate[2], "0.0000");
    QVERIFY2(lines.contains(misLine), qPrintable(misLine));
    QVERIFY(lines.contains("The number of free parameters is:                                  5"));
    QVERIFY(lines.contains("Chi-square randomization diagnostic of model fit:"));

    summary.subWindow()->close();
    QVERIFY(menu() && menu()->isVisible());
}

QTEST_MAIN(TestRoad)
#include "tst_road.moc"
