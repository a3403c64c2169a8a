// The covariance report: the t probabilities, the text of a hand-built run against files
// laid out by hand, the columns the model averaging reads back, the save and its header,
// numbers too wide for their fields, and the report of a run on a quadratic objective against
// its closed form.
#include "evaluate/covariance_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "evaluate/covariance_fixture.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"

namespace qv {
namespace {

using test::answerMsg;
using test::answerSave;
using test::cancelFile;
using test::DialogKind;
using test::fileText;

std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string fixture(const std::string& name) {
    return fileText(std::string(QV_FIXTURES) + "/evaluate/" + name);
}

// The numbers of a report line after its first `skip` fields.
std::vector<double> numbersOf(const std::string& line, int skip) {
    std::istringstream in(line);
    std::vector<double> out;
    std::string word;
    for (int i = 0; in >> word; ++i)
        if (i >= skip) out.push_back(std::stod(word));
    return out;
}

TEST(TProbability, TwoTailedStudentT999ToFourDecimals) {
    // Two-tailed probabilities of Student's t with 999 degrees of freedom, rounded to four
    // decimals: 1 at t = 0, 0.31757 at 1, 0.04578 at 2, 0.00277 at 3.
    const struct {
        double t;
        double p;
    } cases[] = {{0, 1}, {1, 0.3176}, {2, 0.0458}, {3, 0.0028}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const std::optional<double> p = T_Probability(c.t);
        ASSERT_TRUE(p);
        EXPECT_NEAR(*p, c.p, 1e-12);
    }
    // Below 0.0001, from 20 up, and a t that is no finite number all read "<0.0001".
    for (double t : {4.0, 20.0, 25.0, 1e300, std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(T_Probability(t));
    }
}

// Three parameters of which 1 and 3 are free; constant 2. Grid 1: standard errors 0.25 and
// 0.5, covariance 0.025 (correlation 0.2), determinant 0.015 over the product of the
// variances 0.015625 (0.96). Grid 2 was abandoned (-1 everywhere); grid 3's Hessian was not
// positive-definite (-1 over the free positions) and its mean objective is 0.
CovarianceSnapshot handBuiltRun(bool optimistic) {
    CovarianceSnapshot s;
    s.CovMode = "N";
    s.OptimisticSE = optimistic ? -1 : 0;
    s.NPar = 3;
    s.NFreeCov = 2;
    s.CovFreeIdx = {0, 1, 3};
    s.CovParValue = {0, 0.5, 7, 2};
    s.CovStepSize = {0, 0.2, 0, 0.1};
    s.LinkCode = {"", "~~", "~~", "AB"};
    s.ParDesc = {"", "Mu", "Unused", "Rho"};
    s.GridFactor = {0, 1, 0.1, 0.01};
    s.GridObjMean = {0, 10, -1, 0};
    s.GridObjSD = {0, 1, -1, 0.5};
    s.ObjAtEstimate = 10;
    s.InvLikeConst = 0.5;
    s.CovResults.redim(3, 3, 3);
    Array3<double>& r = s.CovResults;
    r(0, 0, 1) = 0.015;
    r(1, 0, 1) = 0.015625;
    r(0, 1, 1) = 0.25;
    r(0, 2, 1) = 0.5;
    r(1, 1, 1) = 0.0625;
    r(1, 2, 1) = r(2, 1, 1) = 0.025;
    r(2, 2, 1) = 0.25;
    for (int l = 0; l <= 3; ++l)
        for (int m = 0; m <= 3; ++m) r(l, m, 2) = -1;
    for (int l = 0; l <= 2; ++l)
        for (int m = 0; m <= 2; ++m) r(l, m, 3) = -1;
    return s;
}

TEST(CovarianceReport, TextFollowsTheLayoutLineByLine) {
    test::FakeEventLoop events;
    for (const bool optimistic : {false, true}) {
        SCOPED_TRACE(optimistic ? "optimistic" : "full");
        const std::string expected = fixture(optimistic ? "optimistic.cov" : "numerical.cov");
        ASSERT_FALSE(expected.empty());
        const std::string report = covarianceReport(handBuiltRun(optimistic), events);
        EXPECT_EQ(report, withCrLf(expected));
    }
}

TEST(CovarianceReport, AnalyticalRunShowsTheCentreAsEveryMean) {
    test::FakeEventLoop events;
    CovarianceSnapshot s = handBuiltRun(false);
    s.CovMode = "A";
    s.GridFactor = {0, 0, 0, 0};
    const std::vector<std::string> lines = test::textLines(covarianceReport(s, events));
    EXPECT_EQ(lines[0],
              "Parameter values, step sizes, link codes, and definitions for analytically "
              "calculated covariances:");
    EXPECT_EQ(lines[6],
              "Analytical covariance results are redundant for all grids; likelihood function "
              "value summary is meaningless");
    EXPECT_EQ(lines[15],
              "   Mean:                 2.0000000E+01     2.0000000E+01     "
              "2.0000000E+01");
    EXPECT_EQ(lines[16],
              "   Std Dev:             -1.0000000E+00    -1.0000000E+00    "
              "-1.0000000E+00");
}

// A number too wide for its field loses mantissa digits, never sign or exponent, in the E
// fields; the other fields show a number in full rather than cut it into another one. The
// columns the averaging reads stay where they are, and a standard error keeps to the 14 of
// them that it reads: -3.2500000E-150 would read back from there as a positive number.
TEST(CovarianceReport, NumbersTooWideForTheirFieldsAreNeverCutIntoOthers) {
    test::FakeEventLoop events;
    CovarianceSnapshot s = handBuiltRun(false);
    s.CovParValue[1] = -2.5e-120;
    s.GridFactor[3] = 1e-100;
    s.GridObjMean[1] = 1e-12;  // coefficient of variation 1E+12
    s.CovResults(0, 1, 2) = -3.25e-150;
    const std::vector<std::string> lines = test::textLines(covarianceReport(s, events));
    EXPECT_EQ(lines[2], " 001) -2.500000E-120   2.0000000E-01  ~~  Mu");
    EXPECT_EQ(lines[12],
              "Factors:              1) 1.0000000E+00  2) 1.0000000E-01  3) "
              "1.000000E-100");
    EXPECT_EQ(lines[17],
              "   Coef of Var:     1000000000000.0000000        -1.0000000        "
              "-1.0000000");
    EXPECT_EQ(lines[20].substr(38, 18), "    -3.250000E-150");
    EXPECT_EQ(lines[20].substr(24, 14), " 2.5000000E-01");
}

TEST(CovarianceReport, CollatingWritesTheReportIntoTheProgressWindow) {
    struct View : CovarianceReportView {
        std::string caption, text;
        int collated = 0;
        void setStopCaption(const std::string& c) override { caption = c; }
        void setReportText(const std::string& t) override { text = t; }
        void reportCollated() override { ++collated; }
    } view;
    test::ScriptedPlatform sp;
    Collate_Covariance_Output(handBuiltRun(false), view, sp.platform);
    EXPECT_EQ(view.caption,
              "To save these results [restore or minimize this form then] choose 'Save "
              "covariance results as...'");
    EXPECT_EQ(view.text, withCrLf(fixture("numerical.cov")));
    EXPECT_EQ(view.collated, 1);
    EXPECT_EQ(sp.status.panel(5, 1), "");
    EXPECT_GT(sp.events.yields, 0);
}

class CovarianceSave : public ::testing::Test {
protected:
    test::ScriptedDialogs dialogs;
    test::FakeClock clock;
    // A folder of each test's own: the tests run in parallel.
    test::ScratchFolder folder{std::string("qv_covariance_save_") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// The averaging skips 4 lines, reads NPar parameter lines (value in columns 7-20), skips 15
// and reads one line per free parameter (number 1-3, standard errors 25-38, 43-56, 61-74).
TEST_F(CovarianceSave, SavedFileCarriesOneHeaderAndTheColumnsTheAveragingReads) {
    std::string text = fixture("numerical.cov");
    const std::string first = folder.path("tidemoor.cov");
    dialogs.push(answerSave(first));
    ASSERT_EQ(Save_CovReport(dialogs, clock, "tidemoor", text), SaveResult::Saved);
    const test::ShownDialog& shown = dialogs.shown().back();
    EXPECT_EQ(shown.title, "Save covariance data in...");
    EXPECT_EQ(shown.text,
              "All files (*.*)|*.*|Covariance files (*.cov)|*.cov|Named for algorithm file "
              "(tidemoor.*)|tidemoor.*|");
    EXPECT_EQ(shown.style, 3);
    EXPECT_EQ(shown.defaultAnswer, "03071405.cov");
    EXPECT_TRUE(shown.overwritePrompt);

    const std::string header = "Originally saved with the file name: ";
    EXPECT_EQ(fileText(first), withCrLf(header + first + "\n\n" + fixture("numerical.cov")));
    EXPECT_EQ(text, header + first + "\n\n" + fixture("numerical.cov"));  // the box shows it

    // Saved again, from the box: still one header, naming the new file.
    const std::string second = folder.path("again.cov");
    dialogs.push(answerSave(second));
    ASSERT_EQ(Save_CovReport(dialogs, clock, "tidemoor", text), SaveResult::Saved);
    for (const std::string& path : {first, second}) {
        SCOPED_TRACE(path);
        const std::vector<std::string> lines = test::textLines(fileText(path));
        ASSERT_EQ(lines.size(), 40u);
        EXPECT_EQ(lines[0], header + path);
        EXPECT_EQ(lines[1], "");
        const int nPar = 3;
        const char* values[] = {"5.0000000E-01", "7.0000000E+00", "2.0000000E+00"};
        for (int i = 0; i < nPar; ++i)
            EXPECT_EQ(lines[4 + i].substr(6, 14), std::string(" ") + values[i]);
        const std::vector<std::string> se1 = {"  1", " 2.5000000E-01", "-1.0000000E+00",
                                              "-1.0000000E+00"};
        const std::vector<std::string> se3 = {"  3", " 5.0000000E-01", "-1.0000000E+00",
                                              "-1.0000000E+00"};
        for (const auto& [line, want] :
             {std::pair{lines[19 + nPar], se1}, {lines[20 + nPar], se3}}) {
            EXPECT_EQ(line.substr(0, 3), want[0]);
            EXPECT_EQ(line.substr(24, 14), want[1]);
            EXPECT_EQ(line.substr(42, 14), want[2]);
            EXPECT_EQ(line.substr(60, 14), want[3]);
        }
    }
    EXPECT_EQ(fileText(second), withCrLf(header + second + "\n\n" + fixture("numerical.cov")));
}

TEST_F(CovarianceSave, ATitleThatCannotStandInAFilterLeavesTheCovarianceFilterSelected) {
    std::string text = "report\n";
    dialogs.push(answerSave(folder.path("x.cov")));
    ASSERT_EQ(Save_CovReport(dialogs, clock, "two words", text), SaveResult::Saved);
    EXPECT_EQ(dialogs.shown().back().text, "All files (*.*)|*.*|Covariance files (*.cov)|*.cov|");
    EXPECT_EQ(dialogs.shown().back().style, 2);
}

TEST_F(CovarianceSave, ACancelIsSilentAndAFailureIsReportedWithoutAHeader) {
    std::string text = fixture("numerical.cov");
    const std::string before = text;
    dialogs.push(cancelFile(DialogKind::SaveFile));
    EXPECT_EQ(Save_CovReport(dialogs, clock, "tidemoor", text), SaveResult::Cancelled);
    EXPECT_EQ(text, before);
    EXPECT_EQ(dialogs.shown().size(), 1u);

    const std::string unwritable = folder.path("no such folder/tidemoor.cov");
    dialogs.push(answerSave(unwritable));
    dialogs.push(answerMsg(vbOK, unwritable, "Report not saved"));
    EXPECT_EQ(Save_CovReport(dialogs, clock, "tidemoor", text), SaveResult::Failed);
    EXPECT_EQ(text, before);
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The quadratic objective of the calculator's tests, F = 10 + d'Ad with A = (1, .5; .5, 2)
// over parameters 1 and 3, constant 2: covariance inv(4A) = (2/7, -1/14; -1/14, 1/7).
double quadratic(const std::vector<double>& x) {
    const double d1 = x[1] - 0.5, d3 = x[3] - 2;
    return 10 + d1 * d1 + d1 * d3 + 2 * d3 * d3;
}

class QuadraticReport : public test::CovarianceTest {};

TEST_F(QuadraticReport, ErrorsCorrelationsAndDeterminantsAreTheClosedFormOnEveryGrid) {
    setUp({0.5, 7, 2}, {0.2, 0, 0.1});
    use(quadratic);
    scriptNumerical({"1", "0.1", "0.01"}, "2", false);
    ASSERT_EQ(run(), CovarianceOutcome::Displayed);
    const std::vector<std::string> lines =
        test::textLines(covarianceReport(*ws.eval.CovLast, sp.events));
    auto lineAfter = [&lines](const std::string& heading, int k) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == heading) return lines[i + static_cast<std::size_t>(k)];
        ADD_FAILURE() << heading;
        return std::string();
    };
    auto expectEveryGrid = [](const std::vector<double>& got, double want) {
        ASSERT_EQ(got.size(), 3u);
        for (double g : got) EXPECT_NEAR(g, want, 6e-8 * std::fabs(want));
    };
    const std::string se = "Par#                               Standard errors of the estimates";
    expectEveryGrid(numbersOf(lineAfter(se, 1), 1), std::sqrt(2.0 / 7));
    expectEveryGrid(numbersOf(lineAfter(se, 2), 1), std::sqrt(1.0 / 7));
    const std::string corr = "Par#,Par#                                   Correlations";
    EXPECT_EQ(lineAfter(corr, 1).substr(0, 8), "  1    3");
    expectEveryGrid(numbersOf(lineAfter(corr, 1), 2), -1 / (2 * std::sqrt(2.0)));
    const std::string cov = "Par#,Par#                                   Covariances";
    expectEveryGrid(numbersOf(lineAfter(cov, 1), 2), 2.0 / 7);
    expectEveryGrid(numbersOf(lineAfter(cov, 2), 2), -1.0 / 14);
    expectEveryGrid(numbersOf(lineAfter(cov, 3), 2), 1.0 / 7);
    const std::string det = "                                            Determinants";
    expectEveryGrid(numbersOf(lineAfter(det, 1), 2), 1.0 / 28);
    expectEveryGrid(numbersOf(lineAfter(det, 2), 2), (1.0 / 28) / (2.0 / 49));
    EXPECT_EQ(lines[8], "Covariance constant: 2");
}

}  // namespace
}  // namespace qv
