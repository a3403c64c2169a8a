// Reading saved covariance reports back for the model averaging: blank lines, files far
// larger than any report, every report the covariance window writes, and the averaging of an
// estimate that every model shares.
#include "rank/cov_reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "evaluate/covariance_report.h"
#include "rank/averaging.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "support/scripted_platform.h"

namespace qv {
namespace {

const std::string kModel1 = std::string(QV_FIXTURES) + "/rank/model1.cov";
const std::string kSaveHeader = "Originally saved with the file name: ";

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The report's words on a line, as a reader of the text sees them.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST(CovReader, ALineOfBlanksIsAnEmptyLine) {
    test::ScratchFolder folder("cov_reader_blanks");
    const CovReadBack plain = readCovReport(kModel1, 3, 2);
    ASSERT_TRUE(plain.ok) << plain.problem;
    for (const std::string blanks : {" ", "      "}) {
        std::vector<std::string> lines = test::textLines(test::fileText(kModel1));
        for (std::string& line : lines)
            if (line.empty()) line = blanks;
        const std::string path = folder.path("blanks.cov");
        test::writeFileText(path, joined(lines));
        const CovReadBack r = readCovReport(path, 3, 2);
        ASSERT_TRUE(r.ok) << r.problem;
        EXPECT_EQ(r.estimate, plain.estimate);
        EXPECT_EQ(r.se, plain.se);
        EXPECT_EQ(r.missing, plain.missing);
    }
}

// Peak memory of the process, in bytes.
long peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

// Bytes this process has read from files so far.
long bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

// A file of a quarter of a gigabyte, chosen by mistake: the reader reads no further than its
// layout's lines and holds only their first columns, so neither the memory it takes nor, where
// its beginning gives it away, the bytes it reads grow with the file.
TEST(CovReader, AHugeFileIsRefusedWithoutReadingOrHoldingIt) {
    test::ScratchFolder folder("cov_reader_huge");
    constexpr long kSize = 256L << 20;
    std::vector<std::string> report = test::textLines(test::fileText(kModel1));
    report.resize(24);  // down to the heading of the standard errors
    struct Case {
        const char* name;
        std::string start;  // what the file begins with; zero bytes fill the rest
        std::string problem;
        bool readsItAll;  // the last line read runs to the end of the file
    } cases[] = {
        {"trip data", "Boat,Hours,Catch\r\n1,2,3\r\n",
         "it does not begin as a covariance report does", false},
        {"no line ends", "", "it does not begin as a covariance report does", true},
        {"a report running on", joined(report), "a standard-error line has no parameter number",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.path("huge.cov");
        test::writeFileText(path, c.start);
        ASSERT_EQ(truncate(path.c_str(), kSize), 0);  // sparse: no disk is spent on it
        const long memory = peakMemory(), read = bytesRead();
        const CovReadBack r = readCovReport(path, 3, 2);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_LT(peakMemory() - memory, 16L << 20);
        if (!c.readsItAll) {
            EXPECT_LT(bytesRead() - read, 1L << 20);
        }
    }
}

// A random finite double: a sign, up to 17 significant digits and any exponent, subnormal
// ones included, now and then one of the values that mark or bound the range.
double randomValue(std::mt19937_64& rng) {
    const double special[] = {0,
                              -1,
                              1,
                              DBL_MAX,
                              -DBL_MAX,
                              DBL_MIN,
                              -DBL_TRUE_MIN,
                              9.99999995e99,
                              -9.99999995e-100,
                              9.9999999e307};
    if (rng() % 20 == 0) return special[rng() % (sizeof special / sizeof special[0])];
    for (;;) {
        std::string text = rng() % 2 ? "-" : "";
        text += static_cast<char>('1' + rng() % 9);
        text += '.';
        for (int d = static_cast<int>(rng() % 17); d > 0; --d)
            text += static_cast<char>('0' + rng() % 10);
        text += "E" + std::to_string(static_cast<int>(rng() % 630) - 323);
        const double v = std::strtod(text.c_str(), nullptr);
        if (std::isfinite(v) && v != 0) return v;
    }
}

// The number as the report shows it agrees with the value to the digits the report shows: at
// least six decimals of the mantissa (and a subnormal's last digits go with its precision).
void expectShownDigits(double shown, double value) {
    EXPECT_LE(std::fabs(shown - value), 5.000001e-6 * std::fabs(value) + 1e-323)
        << shown << " " << value;
}

// Every report the covariance window writes, with random values, signs and exponents, reads
// back through the averaging's reader as the numbers the report shows.
TEST(CovReader, EveryReportReadsBackToItsDigits) {
    test::ScratchFolder folder("cov_reader_property");
    test::FakeEventLoop events;
    std::mt19937_64 rng(20240611);
    const std::string path = folder.path("model.cov");
    for (int run = 0; run < 2000; ++run) {
        SCOPED_TRACE(run);
        CovarianceSnapshot s;
        s.CovMode = rng() % 4 ? "N" : "A";
        s.OptimisticSE = rng() % 3 ? 0 : -1;
        s.NPar = static_cast<std::int16_t>(1 + rng() % 8);
        const std::size_t n = static_cast<std::size_t>(s.NPar) + 1;
        s.CovParValue.assign(n, 0);
        s.CovStepSize.assign(n, 0);
        s.LinkCode.assign(n, "~~");
        s.ParDesc.assign(n, "a parameter");
        s.CovFreeIdx.assign(n, 0);
        for (int i = 1; i <= s.NPar; ++i) {
            s.CovParValue[i] = randomValue(rng);
            if (rng() % 3 == 0) continue;
            s.CovStepSize[i] = randomValue(rng);
            if (s.CovStepSize[i] == 0) s.CovStepSize[i] = 1;
            s.CovFreeIdx[++s.NFreeCov] = static_cast<std::int16_t>(i);
        }
        s.GridFactor = {0, randomValue(rng), randomValue(rng), randomValue(rng)};
        s.GridObjMean = {0, randomValue(rng), randomValue(rng), randomValue(rng)};
        s.GridObjSD = {0, randomValue(rng), randomValue(rng), randomValue(rng)};
        s.ObjAtEstimate = randomValue(rng);
        s.InvLikeConst = std::fabs(randomValue(rng)) + 0.5;
        s.CovResults.redim(s.NPar, s.NPar, 3);
        for (int l = 0; l <= s.NPar; ++l)
            for (int m = 0; m <= s.NPar; ++m)
                for (int g = 1; g <= 3; ++g) s.CovResults(l, m, g) = randomValue(rng);
        const std::string text = kSaveHeader + path + "\r\n\r\n" + covarianceReport(s, events);
        test::writeFileText(path, text);

        const CovReadBack r = readCovReport(path, s.NPar, s.NFreeCov);
        ASSERT_TRUE(r.ok) << r.problem << "\n" << text;
        const std::vector<std::string> lines = test::textLines(text);
        for (int p = 1; p <= s.NPar; ++p) {
            const std::vector<std::string> words = wordsOf(lines[3 + p]);
            const double shown = std::strtod(words[1].c_str(), nullptr);
            EXPECT_EQ(r.estimate[p], shown) << lines[3 + p];
            expectShownDigits(shown, s.CovParValue[p]);
        }
        std::size_t heading = 0;
        while (lines[heading].find("Standard errors of the estimates") == std::string::npos)
            ++heading;
        std::array<bool, 4> missing{};
        for (int k = 1; k <= s.NFreeCov; ++k) {
            const std::string& line = lines[heading + k];
            const std::vector<std::string> words = wordsOf(line);
            ASSERT_EQ(words.size(), 4u) << line;
            const std::size_t p = static_cast<std::size_t>(s.CovFreeIdx[k]);
            EXPECT_EQ(std::stoi(words[0]), s.CovFreeIdx[k]);
            for (std::size_t g = 1; g <= 3; ++g) {
                const double shown = std::strtod(words[g].c_str(), nullptr);
                EXPECT_EQ(r.se[g][p], shown) << line;
                expectShownDigits(shown, s.CovResults(0, k, static_cast<int>(g)));
                missing[g] = missing[g] || shown == -1;
            }
        }
        EXPECT_EQ(r.missing, missing);
        if (::testing::Test::HasFailure()) break;
    }
}

// Three models that share the estimate 1 of parameter 1 with a standard error of 0: weights
// of 0.7, 0.2 and 0.1 add their products up to 1 - 2^-53, yet the average is 1 and its
// standard error 0. Parameter 2 differs between the models, and its grid-1 standard error is
// the sum of the weighted distances (C-hat 2 doubles the variances).
TEST(ModelAveraging, AnEstimateEveryModelSharesHasNoSpread) {
    std::vector<CovReadBack> reports(3);
    const double estimates2[3] = {2, 3, 5}, se2[3] = {0.5, 0.25, 1};
    for (int i = 0; i < 3; ++i) {
        CovReadBack& r = reports[static_cast<std::size_t>(i)];
        r.ok = true;
        r.estimate = {0, 1, estimates2[i]};
        for (std::size_t g = 1; g <= 3; ++g) r.se[g] = {0, 0, se2[i]};
    }
    const std::vector<double> weights = {0.7, 0.2, 0.1};
    const ModelAverage avg = averageModels(reports, weights, 2, 2);
    EXPECT_EQ(avg.average[1], 1);
    const double average2 = 0.7 * 2 + 0.2 * 3 + 0.1 * 5;  // 2.5
    EXPECT_NEAR(avg.average[2], average2, 1e-15);
    double expected2 = 0;
    for (int i = 0; i < 3; ++i) {
        const double d = estimates2[i] - average2;
        expected2 += weights[static_cast<std::size_t>(i)] * std::sqrt(2 * se2[i] * se2[i] + d * d);
    }
    for (std::size_t g = 1; g <= 3; ++g) {
        EXPECT_EQ(avg.se[g][1], 0);
        EXPECT_NEAR(avg.se[g][2], expected2, 1e-15);
    }
    EXPECT_NE(averagingText(avg, 2).find("          1       1.0000E+00      0.0000E+00      "
                                         "0.0000E+00      0.0000E+00\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace qv
