// The Simplex's geometry on hand-made simplexes: the ranking, each kind of move with its label,
// the axial search and the restart around a better point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "minimize/simplex_fixture.h"

namespace qv::test {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A simplex of NFree + 1 vertices (columns) with their values, in a fixture whose parameters
// are all free with step 1.
void makeSimplex(SimplexFixture& fx, const std::vector<std::vector<double>>& vertices,
                 const std::vector<double>& values) {
    const int nFree = static_cast<int>(vertices[0].size());
    fx.setParameters(std::vector<double>(nFree, 0.0), std::vector<double>(nFree, 1.0));
    ASSERT_TRUE(Simplex_Prepare(fx.ws));
    SimplexState& s = fx.ws.minimize.simplex;
    s.CentroidCol = static_cast<std::int16_t>(nFree + 2);
    for (int k = 1; k <= nFree + 1; ++k) {
        for (int i = 1; i <= nFree; ++i) s.Simplex(i, k) = vertices[k - 1][i - 1];
        s.VertexF[k] = values[k - 1];
    }
    Simplex_RankVertices(s, nFree);
}

TEST(SimplexRanking, LowestColumnWinsTiesAndNonFiniteValuesRankWorst) {
    struct Case {
        std::vector<double> values;
        int low, high;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, 3},        {{3, 2, 1}, 3, 1},     {{2, 2, 2}, 1, 1},
        {{2, 1, 1}, 2, 1},        {{1, 3, 3}, 1, 2},     {{kNaN, 1, 2}, 2, 1},
        {{1, kInf, -kInf}, 1, 2}, {{-kInf, 3, 5}, 2, 1}, {{kNaN, kNaN, kNaN}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        SimplexFixture fx;
        makeSimplex(fx, {{0, 0}, {1, 0}, {0, 1}}, c.values);
        const SimplexState& s = fx.ws.minimize.simplex;
        EXPECT_EQ(s.LowVertex, c.low);
        EXPECT_EQ(s.HighVertex, c.high);
        // The centroid of the vertices other than the worst one.
        double sum1 = 0, sum2 = 0;
        const double v[3][2] = {{0, 0}, {1, 0}, {0, 1}};
        for (int k = 0; k < 3; ++k) {
            if (k + 1 == c.high) continue;
            sum1 += v[k][0];
            sum2 += v[k][1];
        }
        EXPECT_EQ(s.Simplex(1, 4), sum1 / 2);
        EXPECT_EQ(s.Simplex(2, 4), sum2 / 2);
    }
}

// One move of the two-vertex simplex x = 0 (value 1, the best) and x = 1 (value 2): the
// centroid is 0, the reflected point -1, the extended point -2, the contracted point 0.5 or,
// after a reflection over the worst vertex, -0.5.
struct MoveCase {
    const char* name;
    std::map<double, double> values;  // objective at the points tried
    std::string label;
    int improved;
    int evaluations;
    double worstColumnAfter;  // coordinate of column 2 after the move
    double worstValueAfter;
};

class SimplexMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SimplexMove, TakesTheSpecifiedMoveAndLabelsIt) {
    const MoveCase& c = GetParam();
    SimplexFixture fx;
    makeSimplex(fx, {{0}, {1}}, {1, 2});
    const ObjectiveFn objective = fx.objective([&](const std::vector<double>& x) {
        auto it = c.values.find(x[1]);
        if (it == c.values.end()) {
            ADD_FAILURE() << "unexpected point " << x[1];
            return 0.0;
        }
        return it->second;
    });
    SimplexRun run{fx.ws, fx.sp.platform, fx.view, objective};

    Simplex_Move(run);

    const SimplexState& s = fx.ws.minimize.simplex;
    EXPECT_EQ(s.ActionLabel, c.label);
    EXPECT_EQ(s.ActionLabel.size(), 22u);
    EXPECT_EQ(s.NImproved, c.improved);
    EXPECT_EQ(fx.ws.minimize.NF, c.evaluations);
    EXPECT_EQ(s.Simplex(1, 1), 0);  // the best vertex never moves
    EXPECT_EQ(s.VertexF[1], 1);
    EXPECT_EQ(s.Simplex(1, 2), c.worstColumnAfter);
    EXPECT_EQ(s.VertexF[2], c.worstValueAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimplexMove,
    ::testing::Values(
        MoveCase{"Extension", {{-1, 0.5}, {-2, 0.1}}, "Extension             ", 2, 2, -2, 0.1},
        MoveCase{"EqualExtensionKeepsTheReflection",
                 {{-1, 0.5}, {-2, 0.5}},
                 "Reflection            ",
                 2,
                 2,
                 -1,
                 0.5},
        MoveCase{"ReflectionContraction",
                 {{-1, 1.5}, {-0.5, 1.2}},
                 "Reflection-Contraction",
                 1,
                 2,
                 -0.5,
                 1.2},
        MoveCase{"ReflectionReduction",
                 {{-1, 1.5}, {-0.5, 1.5}},
                 "Reflection-Reduction  ",
                 1,
                 3,
                 -0.5,
                 1.5},
        MoveCase{"Contraction", {{-1, 3}, {0.5, 1.8}}, "Contraction           ", 0, 2, 0.5, 1.8},
        MoveCase{"ReflectionEqualToWorstThenReduction",
                 {{-1, 2}, {0.5, 2}},
                 "Reduction             ",
                 0,
                 3,
                 0.5,
                 2},
        MoveCase{"NaNReflectionImprovesNothing",
                 {{-1, kNaN}, {0.5, 1.8}},
                 "Contraction           ",
                 0,
                 2,
                 0.5,
                 1.8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SimplexMove, ReflectionBetterThanSeveralButNotAllIsAccepted) {
    SimplexFixture fx;
    makeSimplex(fx, {{0, 0}, {1, 0}, {0, 1}}, {1, 2, 3});
    // Centroid (0.5, 0); the worst vertex (0, 1) reflects to (1, -1).
    std::vector<std::vector<double>> tried;
    const ObjectiveFn objective = fx.objective([&](const std::vector<double>& x) {
        tried.push_back({x[1], x[2]});
        return 1.5;
    });
    SimplexRun run{fx.ws, fx.sp.platform, fx.view, objective};
    Simplex_Move(run);
    const SimplexState& s = fx.ws.minimize.simplex;
    EXPECT_EQ(tried, (std::vector<std::vector<double>>{{1, -1}}));
    EXPECT_EQ(s.ActionLabel, "Reflection            ");
    EXPECT_EQ(s.NImproved, 2);
    EXPECT_EQ(s.Simplex(1, 3), 1);
    EXPECT_EQ(s.Simplex(2, 3), -1);
    EXPECT_EQ(s.VertexF[3], 1.5);
}

TEST(SimplexBuild, VerticesStepAlongEachAxisFromTheStartPoint) {
    SimplexFixture fx;
    fx.setParameters({2, 5, -1}, {0.5, 0, -0.25});
    ASSERT_TRUE(Simplex_Prepare(fx.ws));
    SimplexState& s = fx.ws.minimize.simplex;
    s.CentroidCol = 4;
    s.Simplex(1, 1) = 2;
    s.Simplex(2, 1) = -1;
    const ObjectiveFn objective =
        fx.objective([](const std::vector<double>& x) { return x[1] + 10 * x[3]; });
    SimplexRun run{fx.ws, fx.sp.platform, fx.view, objective};
    Simplex_BuildInitial(run);
    // Free parameters 1 and 3; the negative step builds its vertex below the start value.
    EXPECT_EQ(fx.vectors,
              (std::vector<std::vector<double>>{{0, 2, 5, -1}, {0, 2.5, 5, -1}, {0, 2, 5, -1.25}}));
    EXPECT_EQ(fx.codes, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(s.VertexF[3], -10.5);
    EXPECT_EQ(s.LowVertex, 3);
    EXPECT_EQ(s.HighVertex, 2);
}

// The axial search around the best vertex (0, 0) of free parameters 2 and 3 (parameter 1 is
// fixed), steps 1 and 2, fraction 0.1: the points tried are x2 = +-0.1, then x3 = +-0.2.
struct AxialCase {
    const char* name;
    double tolerance;
    double offset;  // added to the objective everywhere
    double a2, a3;  // slopes along x2 and x3
    int evaluations;
    std::int16_t parNumber;  // 0: no better point
};

class SimplexAxial : public ::testing::TestWithParam<AxialCase> {};

TEST_P(SimplexAxial, FindsTheFirstPointBetterByMoreThanTheTolerance) {
    const AxialCase& c = GetParam();
    SimplexFixture fx;
    fx.setParameters({7, 0, 0}, {0, 1, 2});
    fx.ws.alg.Tolerance = c.tolerance;
    ASSERT_TRUE(Simplex_Prepare(fx.ws));
    SimplexState& s = fx.ws.minimize.simplex;
    s.LowVertex = 2;  // column 2 holds the best vertex (0, 0)
    auto f = [&](const std::vector<double>& x) {
        EXPECT_EQ(x[1], 7);
        return c.offset + c.a2 * x[2] + c.a3 * x[3];
    };
    std::vector<std::string> panel2;
    const ObjectiveFn objective = fx.objective([&](const std::vector<double>& x) {
        panel2.push_back(fx.sp.status.panel(5, 2));
        return f(x);
    });
    SimplexRun run{fx.ws, fx.sp.platform, fx.view, objective};
    fx.sp.status.setPanel(5, 3, "Last failure of convergence verification caused by parameter # 9");

    std::int16_t parNumber = 0, restart = 0;
    Simplex_AxialSearch(run, c.offset, parNumber, restart);

    EXPECT_EQ(fx.ws.minimize.NF, c.evaluations);
    EXPECT_EQ(restart, c.parNumber ? -1 : 0);
    EXPECT_EQ(fx.sp.status.panel(5, 2), " ");
    EXPECT_EQ(fx.sp.status.panel(5, 3), "");
    if (c.parNumber) {
        EXPECT_EQ(parNumber, c.parNumber);
        // The better point stays in the best vertex's column and is copied to TrialPoint.
        const std::vector<double>& last = fx.vectors.back();
        EXPECT_EQ(s.Simplex(1, 2), last[2]);
        EXPECT_EQ(s.Simplex(2, 2), last[3]);
        EXPECT_EQ(s.TrialPoint[1], last[2]);
        EXPECT_EQ(s.TrialPoint[2], last[3]);
    } else {
        EXPECT_EQ(s.Simplex(1, 2), 0);
        EXPECT_EQ(s.Simplex(2, 2), 0);
        EXPECT_EQ(panel2, (std::vector<std::string>{"", "Axial function call 1 of 4",
                                                    "Axial function call 2 of 4",
                                                    "Axial function call 3 of 4"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimplexAxial,
    ::testing::Values(
        // Up along the first free parameter passes: one call, parameter number 2.
        AxialCase{"UpPointOfTheFirstParameter", 0.05, 0, -1, 0, 1, 2},
        AxialCase{"NoBetterPoint", 1E-6, 0, 0, 0, 4, 0},
        // Exactly the tolerance below the best value is not better.
        AxialCase{"ExactlyTheToleranceBelow", 0.125, 0, -1.25, 0, 4, 0},
        // Relative: the threshold is |tol| x |best| = 0.1 below the best value -10.
        AxialCase{"RelativeWithNegativeBest", -0.01, -10, 0, -1, 3, 3},
        AxialCase{"RelativeNotEnough", -0.01, -10, 0, -0.4, 4, 0},
        // Tolerance 0: any strictly lower point; the down point of parameter 2 here.
        AxialCase{"ZeroTolerance", 0, 0, 1E-9, 0, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A step far larger than the value: moving the value up, down and up again by a tenth of
// the step would round it away, and the best vertex would no longer be the point whose value
// the simplex holds for it.
TEST(SimplexAxialSearch, WithoutABetterPointTheBestVertexIsWhereItWas) {
    SimplexFixture fx;
    fx.setParameters({1.25, 0.3}, {1E20, 0.7});
    ASSERT_TRUE(Simplex_Prepare(fx.ws));
    SimplexState& s = fx.ws.minimize.simplex;
    s.LowVertex = 1;
    s.Simplex(1, 1) = 1.25;
    s.Simplex(2, 1) = 0.3;
    const ObjectiveFn objective = fx.objective([](const std::vector<double>&) { return 5.0; });
    SimplexRun run{fx.ws, fx.sp.platform, fx.view, objective};

    std::int16_t parNumber = 0, restart = 0;
    Simplex_AxialSearch(run, 5.0, parNumber, restart);

    EXPECT_EQ(restart, 0);
    EXPECT_EQ(s.Simplex(1, 1), 1.25);
    EXPECT_EQ(s.Simplex(2, 1), 0.3);
}

TEST(SimplexVerify, RestartMovesVertexOneAndStepsTheOthersFromWhereTheyStood) {
    SimplexFixture fx;
    fx.setParameters({0, 0}, {1, 2});
    ASSERT_TRUE(Simplex_Prepare(fx.ws));
    SimplexState& s = fx.ws.minimize.simplex;
    s.CentroidCol = 4;
    const double start[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 2; ++i) s.Simplex(i, k) = start[k - 1][i - 1];
    // f = -x1: the best vertex is (1, 0); its up point (1.1, 0) is better.
    const ObjectiveFn objective = fx.objective([](const std::vector<double>& x) { return -x[1]; });
    SimplexRun run{fx.ws, fx.sp.platform, fx.view, objective};
    for (int k = 1; k <= 3; ++k) s.VertexF[k] = -start[k - 1][0];
    Simplex_RankVertices(s, 2);
    ASSERT_EQ(s.LowVertex, 2);

    std::int16_t stop = 0;
    EXPECT_FALSE(Simplex_VerifyConvergence(run, stop));

    EXPECT_EQ(stop, 0);
    EXPECT_EQ(s.NRestarts, 1);
    EXPECT_EQ(fx.ws.minimize.NF, 1 + 3);
    EXPECT_EQ(fx.sp.status.panel(5, 3),
              "Last failure of convergence verification caused by parameter # 1");
    EXPECT_EQ(fx.sp.status.panel(5, 4), "");
    // Vertex 1 at the better point; vertex 2 (which held it) steps on by 0.1 x 1 along x1,
    // vertex 3 keeps its place and steps by 0.1 x 2 along x2.
    EXPECT_EQ(s.Simplex(1, 1), 0.1 * 1 + 1);
    EXPECT_EQ(s.Simplex(2, 1), 0);
    EXPECT_EQ(s.Simplex(1, 2), 0.1 * 1 + (0.1 * 1 + 1));
    EXPECT_EQ(s.Simplex(2, 2), 0);
    EXPECT_EQ(s.Simplex(1, 3), 0);
    EXPECT_EQ(s.Simplex(2, 3), 0.1 * 2 + 1);
    EXPECT_EQ(s.VertexF[1], -(0.1 * 1 + 1));
    EXPECT_EQ(s.LowVertex, 2);
    EXPECT_EQ(s.HighVertex, 3);
    EXPECT_TRUE(fx.sp.dialogs.shown().empty());

    EXPECT_FALSE(Simplex_VerifyConvergence(run, stop));
    EXPECT_EQ(s.NRestarts, 2);
    EXPECT_EQ(fx.sp.status.panel(5, 4), "Multiple restarts indicate a tuning problem!");
}

}  // namespace
}  // namespace qv::test
