// The chi-square randomization diagnostic: the observed chi-square, the simulated fleets
// placed cell by cell from scripted draws, the p-value and its text, and the cell search.
#include "model/chi2_randomization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/summary_fixture.h"
#include "support/scripted_platform.h"

namespace {

using qv::Chi2_Randomization;
using qv::Chi2Result;

// Four boats of the fixture drawn into one cell by a constant draw, `sims` times.
void scriptConstant(qv::test::ScriptedPlatform& p, int sims, float draw) {
    for (int i = 0; i < 4 * sims; ++i) p.random.scripted.push_back(draw);
}

// Draws that put the four boats exactly where the observed ones are: hour 1 catches 0 and 2,
// hour 2 catches 1 and 2 (cumulative counts 0.8, 1.3, 2.0, 2.4, 3.0, 3.5, 3.7, 3.8, 4).
void scriptObserved(qv::test::ScriptedPlatform& p) {
    for (float draw : {0.1f, 0.45f, 0.7f, 0.8f}) p.random.scripted.push_back(draw);
}

// The fixture's observed chi-square, cell by cell: (O - P)^2 / P.
const double kChi2Obs =
    0.04 / 0.8 + 0.25 / 0.5 + 0.09 / 0.7 + 0.16 / 0.4 + 0.16 / 0.6 + 0.25 / 0.5 + 0.2 + 0.1 + 0.2;
// All four boats in the cell of hour 1, catch 0: (4 - 0.8)^2 / 0.8 there, P everywhere else.
const double kAllInFirstCell = 3.2 * 3.2 / 0.8 + 3.2;

const char* kAdvice =
    "You can reject this model if the cumulative p[Chi²] is outside your acceptance range "
    "(e.g., 0.025 < p < 0.975)\r\n";

TEST(Chi2Randomization, ConstantDrawsAndObservedDrawsGiveExactFigures) {
    qv::ModelState m = qv::test::summaryFixture();
    qv::test::ScriptedPlatform p;
    scriptConstant(p, 1, 0.1f);  // X = 0.4, in the first cell
    scriptObserved(p);           // a fleet that fits exactly as well as the data: a tie

    const Chi2Result r = Chi2_Randomization(m, 2, p.platform);

    EXPECT_NEAR(r.Chi2Obs, kChi2Obs, 1E-12);
    EXPECT_DOUBLE_EQ(r.Chi2P, 0.5);  // 16 is above, the tie is not
    EXPECT_DOUBLE_EQ(r.Chi2PSE, std::sqrt(0.5 * 0.5 / 1));
    EXPECT_NEAR(r.mean, (kAllInFirstCell + kChi2Obs) / 2, 1E-12);
    ASSERT_TRUE(r.sd.has_value());
    EXPECT_NEAR(*r.sd, (kAllInFirstCell - kChi2Obs) / std::sqrt(2.0), 1E-12);
    EXPECT_EQ(r.text,
              std::string("Mean simulated Chi²: 9.17, SD of simulated Chi²: 9.66, n: 2\r\n") +
                  kAdvice + "Chi²: 2.35, Cumulative p[Chi²]:  0.500, SE of p[Chi²]:  0.500\r\n");
    EXPECT_EQ(p.random.seeds, 1);
    EXPECT_TRUE(p.random.scripted.empty());
    EXPECT_EQ(p.events.yields, 2);  // once per simulation
    EXPECT_EQ(p.status.panel(5, 1), "");
}

TEST(Chi2Randomization, ProgressNamesEachSimulation) {
    qv::ModelState m = qv::test::summaryFixture();
    qv::test::ScriptedPlatform p;
    std::vector<std::string> seen;
    p.events.onYield = [&] { seen.push_back(p.status.panel(5, 1)); };
    Chi2_Randomization(m, 3, p.platform);
    EXPECT_EQ(seen, (std::vector<std::string>{"Chi-square: Calculating simulation # 1 of 3",
                                              "Chi-square: Calculating simulation # 2 of 3",
                                              "Chi-square: Calculating simulation # 3 of 3"}));
}

// The counts below two simulations, the SD of one simulation, and p = 0.3 out of 100.
TEST(Chi2Randomization, FewOrManySimulationsPrintTheirFigures) {
    struct Case {
        int sims;
        int above;  // simulations with every boat in the first cell; the others tie
        std::string first, last;
    };
    const std::vector<Case> cases = {
        {0, 0, "Mean simulated Chi²: 0.00, SD of simulated Chi²: 0.00, n: 0",
         "Chi²: 2.35, Cumulative p[Chi²]:  0.000, SE of p[Chi²]:  0.000"},
        {1, 1, "Mean simulated Chi²: 16.00, SD of simulated Chi²: undefined, n: 1",
         "Chi²: 2.35, Cumulative p[Chi²]:  1.000, SE of p[Chi²]:  0.000"},
        // sqrt(0.7 x 0.3 / 99) = 0.0460566
        {100, 30, "", "Chi²: 2.35, Cumulative p[Chi²]:  0.300, SE of p[Chi²]:  0.046"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sims);
        qv::ModelState m = qv::test::summaryFixture();
        qv::test::ScriptedPlatform p;
        for (int s = 0; s < c.sims; ++s) {
            if (s < c.above) {
                scriptConstant(p, 1, 0.1f);
            } else {
                scriptObserved(p);
            }
        }
        const Chi2Result r = Chi2_Randomization(m, static_cast<std::int16_t>(c.sims), p.platform);
        const std::size_t end1 = r.text.find("\r\n");
        if (!c.first.empty()) {
            EXPECT_EQ(r.text.substr(0, end1), c.first);
        }
        EXPECT_EQ(r.text.substr(r.text.rfind("Chi²: ")), c.last + "\r\n");
    }
}

TEST(Chi2Randomization, EqualSimulatedValuesGiveAnSdOfZero) {
    // Five equal chi-squares of 31.2055...: the sum of squares less the squared mean falls a
    // rounding error below 0 here.
    qv::ModelState m = qv::test::summaryFixture();
    m.tables.PredTable(1, 0) = 0.45;
    qv::test::ScriptedPlatform p;
    scriptConstant(p, 5, 0.05f);
    const Chi2Result r = Chi2_Randomization(m, 5, p.platform);
    ASSERT_TRUE(r.sd.has_value());
    EXPECT_EQ(*r.sd, 0.0);
    EXPECT_NE(r.text.find("SD of simulated Chi²: 0.00, n: 5"), std::string::npos) << r.text;
}

// The last cell (hour 3, catch 2) takes whatever the other cells leave of the fleet; when
// they predict more than the fleet, the cells past the point where it is reached are never
// drawn. A draw of 0.99 (X = 3.96) shows both.
TEST(Chi2Randomization, LastCellTakesTheRestAndCellsPastTheFleetAreNeverDrawn) {
    struct Case {
        const char* what;
        double hour3catch1, hour3catch2;
        double expected;  // the one simulated chi-square
    };
    const std::vector<Case> cases = {
        // Cells 1..8 reach 3.8, the last cell 0.1 predicted but (3.8, 4] drawn.
        {"rest to the last cell", 0.1, 0.1, 3.9 * 3.9 / 0.1 + 3.8},
        // Cell 8 takes the cumulative count from 3.7 to 4.2, past the fleet of 4.
        {"past the fleet", 0.5, 0.2, 3.5 * 3.5 / 0.5 + 3.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::ModelState m = qv::test::summaryFixture();
        m.tables.PredTable(3, 1) = c.hour3catch1;
        m.tables.PredTable(3, 2) = c.hour3catch2;
        qv::test::ScriptedPlatform p;
        scriptConstant(p, 1, 0.99f);
        EXPECT_NEAR(Chi2_Randomization(m, 1, p.platform).mean, c.expected, 1E-9);
    }
}

TEST(Chi2Randomization, CellsPredictedAtMostOneMillionthAreLeftOut) {
    qv::ModelState m = qv::test::summaryFixture();
    m.tables.PredTable(1, 0) = 1E-6;  // one observed trip there
    m.tables.PredTable(1, 1) = 0;
    qv::test::ScriptedPlatform p;
    const double rest = 0.09 / 0.7 + 0.16 / 0.4 + 0.16 / 0.6 + 0.25 / 0.5 + 0.2 + 0.1 + 0.2;
    EXPECT_NEAR(Chi2_Randomization(m, 0, p.platform).Chi2Obs, rest, 1E-12);
}

// The search as written: the first cell from 1 upwards with cum[k - 1] < x <= cum[k].
long literalCell(const std::vector<double>& cum, double x) {
    for (std::size_t k = 1; k < cum.size(); ++k) {
        if (cum[k - 1] < x && x <= cum[k]) return static_cast<long>(k);
    }
    return 0;
}

TEST(Chi2Randomization, GuidedSearchFindsTheFirstMatchOfTheLiteralScan) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> u(0, 1);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 1 + static_cast<int>(u(random) * 40);
        // Cumulative counts of predictions that are mostly positive, sometimes 0 (flat runs)
        // or slightly negative (dips), with a last cell that may lie above or below the rest.
        std::vector<double> cum(static_cast<std::size_t>(n) + 1, 0.0);
        for (int k = 1; k <= n; ++k) {
            const double r = u(random);
            const double p = r < 0.15 ? 0 : (r < 0.25 ? -0.3 * u(random) : u(random));
            cum[k] = cum[k - 1] + p;
        }
        if (u(random) < 0.5) cum[n] = cum[n - 1] + (u(random) - 0.5);
        std::vector<double> runningMax(cum);
        for (int k = 1; k <= n; ++k) runningMax[k] = std::max(runningMax[k], runningMax[k - 1]);
        const qv::Chi2CellFinder finder(cum);
        for (int draw = 0; draw < 20; ++draw) {
            const double r = u(random);
            // Draws on a cumulative count exactly, at 0, beyond the top, and in between.
            double x = r < 0.3
                           ? cum[static_cast<std::size_t>(u(random) * (n + 1))]
                           : (r < 0.35 ? 0.0 : (r < 0.4 ? runningMax[n] + 1 : u(random) * cum[n]));
            ASSERT_EQ(finder.cell(x), literalCell(cum, x)) << "trial " << trial << " x " << x;
        }
    }
}

}  // namespace
