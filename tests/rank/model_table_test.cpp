// The model table: AICc and QAICc against the textbook forms, the ranking with its deltas and
// weights, C-hat answers, row texts, deletions and the covariance name of a model.
#include "rank/model_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using qv::RankedModel;
using qv::RankForm;

// The textbook small-sample criteria.
double textbookAICc(double negLnL, int K, int n) {
    // The literal 2.0 makes the last term a floating-point division, though K and n are ints; 2 *
    // K * (K + 1) / (n - K - 1) in ints would cut 24/36 to 0. The form holds for n above K + 1
    // only, which the callers here keep to.
    return 2 * negLnL + 2 * K + 2.0 * K * (K + 1) / (n - K - 1);
}
double textbookQAICc(double negLnL, int K, int n, double cHat) {
    // C-hat divides the likelihood term alone, so the two penalty terms are the same as in AICc,
    // and with C-hat 1 both functions agree.
    return 2 * negLnL / cHat + 2 * K + 2.0 * K * (K + 1) / (n - K - 1);
}

// Four of the seven cases have n = K + 2, the smallest sample with a score, where the divisor is
// 1. For -ln[L] -7.25, K 5, n 7 that gives -14.5 + 10 + 60/1 = 55.5, mostly correction term.
TEST(ModelScore, MatchesTheTextbookForms) {
    struct Case {
        double negLnL;
        int K;
        int n;
        double cHat;
    } cases[] = {{100, 3, 40, 1},       {100, 3, 40, 2.5}, {12.5, 0, 2, 1}, {-7.25, 5, 7, 1},
                 {345.6, 14, 800, 1.8}, {0, 1, 3, 1},      {50, 2, 4, 3}};
    for (const Case& c : cases) {
        const std::optional<double> s = qv::modelScore(c.negLnL, c.K, c.n, c.cHat);
        ASSERT_TRUE(s) << c.K << " " << c.n;
        // The tolerance grows with the score, and the 1 added to it keeps it usable for scores
        // near 0, where a purely relative bound would shrink to nothing.
        EXPECT_NEAR(*s, textbookQAICc(c.negLnL, c.K, c.n, c.cHat), 1E-12 * (1 + std::fabs(*s)));
        if (c.cHat == 1) {
            EXPECT_NEAR(*s, textbookAICc(c.negLnL, c.K, c.n), 1E-12 * (1 + std::fabs(*s)));
        }
    }
    // Hand-computed: -ln[L] 100, K 3, n 40: 200 + 6 + 24/36.
    EXPECT_DOUBLE_EQ(*qv::modelScore(100, 3, 40, 1), 206 + 2.0 / 3);
    // The same with C-hat 2.5: 80 + 6 + 24/36.
    EXPECT_DOUBLE_EQ(*qv::modelScore(100, 3, 40, 2.5), 86 + 2.0 / 3);
}

// The correction divides by n - K - 1, so n must be at least K + 2. With K 3 the samples 4 and 2
// are refused and 5 is the first accepted; a negative divisor must not yield a score either.
TEST(ModelScore, SampleNotAboveKPlusOneHasNone) {
    EXPECT_FALSE(qv::modelScore(100, 3, 4, 1));  // n = K + 1: no divisor
    EXPECT_FALSE(qv::modelScore(100, 3, 2, 1));  // n below K + 1
    EXPECT_FALSE(qv::modelScore(100, 0, 0, 1));  // no sample size at all
    EXPECT_FALSE(qv::modelScore(100, 0, 1, 2));
    EXPECT_TRUE(qv::modelScore(100, 3, 5, 1));
}

// A table of models with these scores (AICc, or QAICc in `form`'s mode), entered in order.
RankForm tableOf(const std::vector<double>& scores, double cHat = 1) {
    RankForm form;
    form.CHat = cHat;
    form.NModels = static_cast<std::int16_t>(scores.size());
    // The table needs its rows before model(1, j) may refer to them. Rows count from 1 and row 0
    // stays unused, hence the j - 1 when reading the scores.
    qv::resizeTable(form, form.NModels);
    for (int j = 1; j <= form.NModels; ++j) {
        RankedModel& m = form.model(1, j);
        m.ModelNo = static_cast<std::int16_t>(j);
        // -ln[L] and K are mere fillers that do not fit the scores. Ranking has to go by the
        // stored score alone, so a ranking that recomputed it would fail these tests.
        m.NegLnL = 10.0 * j;
        m.ModelK = static_cast<std::int16_t>(j);
        qv::score(m, cHat != 1) = scores[static_cast<std::size_t>(j - 1)];
        m.ModelAlgFile = "m" + std::to_string(j) + ".alg";
    }
    return form;
}

// One expected row of the ranked table, best model first. modelNo is the number the model got on
// entry, not its rank.
struct Ranked {
    int modelNo;
    double delta, weight;
};

void expectRanking(const RankForm& form, const std::vector<Ranked>& expected) {
    const bool q = qv::qaiccMode(form);
    // A wrong count ends this helper here, before expected is indexed past its end. The calling
    // test itself runs on after a failed ASSERT in a helper.
    ASSERT_EQ(form.NModels, static_cast<int>(expected.size()));
    for (int r = 1; r <= form.NModels; ++r) {
        const RankedModel& m = form.model(2, r);
        const Ranked& e = expected[static_cast<std::size_t>(r - 1)];
        EXPECT_EQ(m.ModelNo, e.modelNo) << "rank " << r;
        // Both values are optional and unset until the table is ranked, so they are checked before
        // being dereferenced below.
        ASSERT_TRUE(qv::delta(m, q) && qv::weight(m, q));
        EXPECT_NEAR(*qv::delta(m, q), e.delta, 1E-12);
        // Some callers give weights typed to six decimals, so half a unit of the sixth decimal is
        // the closest bound that fits them.
        EXPECT_NEAR(*qv::weight(m, q), e.weight, 5E-7);
        // Slot 1 holds the ranked order again, its deltas and weights undefined.
        EXPECT_EQ(form.model(1, r).ModelNo, e.modelNo);
        EXPECT_FALSE(qv::delta(form.model(1, r), q));
        EXPECT_FALSE(qv::weight(form.model(1, r), q));
    }
    EXPECT_TRUE(form.Ranked);
}

TEST(Ranking, ThreeModelsWithTheirDeltasAndWeights) {
    // exp(-d/2) for d = 0, 2, 10: 1, 0.367879, 0.006738; sum 1.374617.
    for (double cHat : {1.0, 2.5}) {
        // Entered as models 1, 2, 3 with scores 102, 100, 110, they rank as 2, 1, 3. The weight of
        // model 1 is exp(-1) / 1.374617 = 0.267623.
        RankForm form = tableOf({102, 100, 110}, cHat);
        qv::rankModels(form);
        expectRanking(form, {{2, 0, 0.727475}, {1, 2, 0.267623}, {3, 10, 0.004902}});
        // Each mode keeps its sum of exp(-d/2) in a field of its own, so the field to check
        // depends on C-hat.
        const double s = cHat == 1 ? form.SumExpAIC : form.SumExpQAIC;
        EXPECT_NEAR(s, 1 + std::exp(-1.0) + std::exp(-5.0), 1E-12);
        // The row label pairs the rank with the model's entry number.
        EXPECT_EQ(qv::rowCells(form, 2, 1, 1)[0], "   1)    2");
        EXPECT_EQ(qv::rowCells(form, 2, 1, 1)[4], "0.00");
        EXPECT_EQ(qv::rowCells(form, 2, 3, 3)[4], "10.00");
        EXPECT_EQ(qv::rowCells(form, 2, 2, 2)[5], "0.267623");
    }
}

TEST(Ranking, TiesKeepTableOrderAndLowScoresRankLikeAnyOther) {
    // Equal scores must not swap: the model entered first keeps the better rank, and both get
    // delta 0 and half the weight.
    RankForm ties = tableOf({100, 100});
    qv::rankModels(ties);
    expectRanking(ties, {{1, 0, 0.5}, {2, 0, 0.5}});

    // A negative score and one of 0 are ranked, nothing is lost.
    RankForm low = tableOf({5, -3, 0, 5});
    qv::rankModels(low);
    // The lowest score is -3, so the scores 5, -3, 0, 5 have deltas 8, 0, 3, 8 and the terms
    // exp(-4), 1, exp(-1.5), exp(-4).
    const double e3 = std::exp(-1.5), e4 = std::exp(-4.0), sum = 1 + e3 + 2 * e4;
    expectRanking(low, {{2, 0, 1 / sum}, {3, 3, e3 / sum}, {1, 8, e4 / sum}, {4, 8, e4 / sum}});

    // Ranking twice gives the same result.
    qv::rankModels(low);
    expectRanking(low, {{2, 0, 1 / sum}, {3, 3, e3 / sum}, {1, 8, e4 / sum}, {4, 8, e4 / sum}});
}

TEST(Ranking, HugeDeltasGiveZeroWeightNotOverflow) {
    // The worse model's term is about exp(-5E299), which underflows to 0. The sum is then exactly
    // 1, and the best model takes the whole weight.
    RankForm form = tableOf({1E300, 1});
    qv::rankModels(form);
    expectRanking(form, {{2, 0, 1}, {1, 1E300 - 1, 0}});
}

TEST(RowCells, LabelsAndUndefinedCells) {
    // Eleven models give numbers of two digits, so the padding of both parts of the label can be
    // checked.
    RankForm form = tableOf({123.456, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    form.model(1, 11).ModelNo = 11;
    const auto first = qv::rowCells(form, 1, 1, 1);
    EXPECT_EQ(first[0], "   1)    1");
    EXPECT_EQ(first[1], "1.0000E+01");
    EXPECT_EQ(first[2], "1");
    EXPECT_EQ(first[3], "1.2346E+02");
    EXPECT_EQ(first[4], "undefined");
    EXPECT_EQ(first[5], "undefined");
    EXPECT_EQ(first[6], "m1.alg");
    EXPECT_EQ(qv::rowCells(form, 1, 11, 11)[0], " 11)  11");
    // The last two arguments differ here: row 9 is read, while 10 is the number printed before the
    // bracket. The 9 after it comes from the model's own entry number.
    EXPECT_EQ(qv::rowCells(form, 1, 9, 10)[0], " 10)    9");
    EXPECT_EQ(qv::headerText(form, 0), "Random");
    EXPECT_EQ(qv::headerText(form, 3), "AICc");
    // Any C-hat other than 1, however close, puts the table in QAICc mode, and the headings of
    // columns 3 to 5 change with it.
    form.CHat = 1.0001;
    EXPECT_EQ(qv::headerText(form, 3), "QAICc");
    EXPECT_EQ(qv::headerText(form, 4), "dQAICc");
    EXPECT_EQ(qv::headerText(form, 5), "QAIC Wt");
}

TEST(DeleteModel, FromARankedTableOfThree) {
    RankForm form = tableOf({102, 100, 110});
    qv::rankModels(form);
    qv::deleteModel(form, 2);  // rank 2: model 1
    ASSERT_EQ(form.NModels, 2);
    EXPECT_FALSE(form.Ranked);
    // What is left moves back to slot 1 in ranked order: the ranking was 2, 1, 3, so removing rank
    // 2 leaves models 2 and 3.
    EXPECT_EQ(form.model(1, 1).ModelNo, 2);
    EXPECT_EQ(form.model(1, 2).ModelNo, 3);
    EXPECT_EQ(qv::rowCells(form, 1, 2, 2)[4], "undefined");
    EXPECT_EQ(qv::rowCells(form, 1, 2, 2)[5], "undefined");
    // Both slots shrink together and keep the unused row 0, so their size is the number of models
    // plus one.
    EXPECT_EQ(form.slot[1].size(), 3u);
    EXPECT_EQ(form.slot[2].size(), 3u);

    // Row 1 is deleted twice because the remaining row moves up after the first deletion.
    qv::deleteModel(form, 1);
    qv::deleteModel(form, 1);
    EXPECT_EQ(form.NModels, 0);
    EXPECT_EQ(form.slot[1].size(), 1u);
}

TEST(Rescore, SwitchesModesFromNegLnLAndK) {
    RankForm form;
    form.NModels = 2;
    qv::resizeTable(form, 2);
    form.model(1, 1) = RankedModel{};
    form.model(1, 1).NegLnL = 100;
    form.model(1, 1).ModelK = 3;
    form.model(1, 1).ModelN = 40;
    form.model(1, 2).NegLnL = 50;
    form.model(1, 2).ModelK = 0;
    form.model(1, 2).ModelN = 1000;
    form.CHat = 2;
    // Scores are rebuilt from -ln[L], K and n of each row. Row 1 gives 200/2 + 6 + 24/36 = 106.67
    // here and 206.67 once C-hat is 1 again.
    qv::rescoreTable(form);
    EXPECT_DOUBLE_EQ(form.model(1, 1).ScoreQAICc, textbookQAICc(100, 3, 40, 2));
    EXPECT_DOUBLE_EQ(form.model(1, 2).ScoreQAICc, 50);  // K = 0, C-hat 2: QAICc = -ln[L]
    form.CHat = 1;
    qv::rescoreTable(form);
    EXPECT_DOUBLE_EQ(form.model(1, 1).ScoreAICc, textbookAICc(100, 3, 40));
    EXPECT_FALSE(form.Ranked);
}

TEST(ReadCHat, AnswersAndTheirValues) {
    struct Case {
        const char* answer;
        std::optional<double> value;
    } cases[] = {
        {"", 1.0},
        {"2,5", 2.0},
        {" 3.25", 3.25},
        {"1.0001", 1.0001},
        {"1", 1.0},
        {"2.5E0", 2.5},
        {"0.5", std::nullopt},
        {"abc", std::nullopt},
        {"-3", std::nullopt},
        {"1E400", std::nullopt},
        {"0", std::nullopt},
        {"2 .5", 2.5},
    };
    // An empty answer means 1. Reading stops at a comma, so "2,5" gives 2, but passes over a
    // blank, so "2 .5" gives 2.5. Answers below 1, without a number or beyond the range of a
    // double give no value.
    for (const Case& c : cases) EXPECT_EQ(qv::readCHat(c.answer), c.value) << c.answer;
}

TEST(CovFileName, LastExtensionGivesWayOrCovIsAppended) {
    EXPECT_EQ(qv::covFileNameFor("model1.alg"), "model1.cov");
    EXPECT_EQ(qv::covFileNameFor("fleet.v2.alg"), "fleet.v2.cov");
    EXPECT_EQ(qv::covFileNameFor("model.params"), "model.cov");  // not "mode.cov"
    EXPECT_EQ(qv::covFileNameFor("model.a"), "model.cov");
    EXPECT_EQ(qv::covFileNameFor("model"), "model.cov");  // not an unrelated ".cov"
    EXPECT_EQ(qv::covFileNameFor("ab"), "ab.cov");
}

}  // namespace
