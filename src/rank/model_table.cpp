/*
 * Keeps a table of competing models and scores, orders, trims and labels it. A score function and
 * a set of mode selectors serve both AICc and QAICc, and the C-hat held in the form decides which
 * of the two sets of fields is used. Ranking reads slot 1, writes the ordered models with deltas
 * and weights to slot 2, then copies that order back. Deleting and rescoring leave the result in
 * slot 1 and clear the ranked flag, which turns the display back to that slot. The last functions
 * parse a C-hat answer and split or derive file names.
 */
#include "rank/model_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/number_text.h"

namespace qv {

namespace {

const char* const kFmtValue = "0.0000E+00";
const char* const kFmtWeight = "0.000000";
const char* const kFmtDelta = "####0.00";
const char* const kUndefined = "undefined";

std::string numberOrUndefined(const std::optional<double>& v, const char* pattern) {
    return v ? formatPattern(*v, pattern) : std::string(kUndefined);
}

}  // namespace

// The non-const overloads return references, so the ranking code assigns through them and one code
// path fills the fields of either mode.
double& score(RankedModel& m, bool qaicc) {
    return qaicc ? m.ScoreQAICc : m.ScoreAICc;
}
double score(const RankedModel& m, bool qaicc) {
    return qaicc ? m.ScoreQAICc : m.ScoreAICc;
}
std::optional<double>& delta(RankedModel& m, bool qaicc) {
    return qaicc ? m.DeltaQAICc : m.DeltaAICc;
}
std::optional<double>& weight(RankedModel& m, bool qaicc) {
    return qaicc ? m.WeightQAIC : m.WeightAIC;
}
const std::optional<double>& delta(const RankedModel& m, bool qaicc) {
    return qaicc ? m.DeltaQAICc : m.DeltaAICc;
}
const std::optional<double>& weight(const RankedModel& m, bool qaicc) {
    return qaicc ? m.WeightQAIC : m.WeightAIC;
}

std::optional<double> modelScore(double negLnL, int K, std::int32_t n, double cHat) {
    // Compared in 64 bits so that K + 1 cannot overflow; past this test the divisor is at least 1.
    if (static_cast<long long>(n) <= static_cast<long long>(K) + 1) return std::nullopt;
    const long long divisor = static_cast<long long>(n) - K - 1;
    // The cast to double comes before the multiplication by n, which keeps the product out of
    // integer range limits. With -ln[L] 10, K 3, n 20 and C-hat 1 this gives 6 * 20 / 16 + 20 =
    // 27.5.
    return (static_cast<double>(K + K) * n) / static_cast<double>(divisor) +
           (negLnL + negLnL) / cHat;
}

void resizeTable(RankForm& form, int n) {
    // One element more than n because positions count from 1; a negative n counts as 0, so
    // position 0 remains in each slot.
    for (std::size_t s = 0; s < form.slot.size(); ++s)
        form.slot[s].resize(static_cast<std::size_t>(std::max(n, 0)) + 1);
}

void clearAveraging(RankForm& form) {
    form.AveragingDone = 0;
    form.txtAverage.clear();
    form.lblAverageEnabled = false;
}

void needRankingAgain(RankForm& form) {
    form.cmdSaveRankEnabled = false;
    form.cmdAverageEnabled = false;
    form.cmdRankEnabled = form.NModels > 1;
    clearAveraging(form);
}

std::string headerText(const RankForm& form, int column) {
    const bool q = qaiccMode(form);
    switch (column) {
        case 0: return form.Ranked ? "Ranked" : "Random";
        case 1: return "-ln[L]";
        case 2: return "K";
        case 3: return q ? "QAICc" : "AICc";
        case 4: return q ? "dQAICc" : "dAICc";
        case 5: return q ? "QAIC Wt" : "AIC Wt";
        case 6: return "Algorithm file name";
        case 7: return "Covariance file name";
        case 8: return "Priors file name";
        default: return "Notes:";
    }
}

int tableColour(const RankForm& form) {
    if (!form.Ranked) return 12;
    return qaiccMode(form) ? 1 : 2;
}

int cHatColour(const RankForm& form) {
    return qaiccMode(form) ? 1 : 2;
}

std::array<std::string, 10> rowCells(const RankForm& form, int s, int p, int r) {
    const RankedModel& m = form.model(s, p);
    const bool q = qaiccMode(form);
    std::array<std::string, 10> cells;
    // A one-digit number gets two more blanks than a two-digit one: row 3 with entry number 12
    // reads "   3)  12".
    cells[0] = std::string(r <= 9 ? "   " : " ") + generalNumber(r) +
               (m.ModelNo <= 9 ? ")    " : ")  ") + generalNumber(m.ModelNo);
    cells[1] = formatPattern(m.NegLnL, kFmtValue);
    cells[2] = generalNumber(m.ModelK);
    cells[3] = formatPattern(score(m, q), kFmtValue);
    cells[4] = numberOrUndefined(delta(m, q), kFmtDelta);
    cells[5] = numberOrUndefined(weight(m, q), kFmtWeight);
    cells[6] = m.ModelAlgFile;
    cells[7] = m.ModelCovFile;
    cells[8] = m.ModelPriorFile;
    cells[9] = m.ModelNotes;
    return cells;
}

void rankModels(RankForm& form) {
    const bool q = qaiccMode(form);
    const int n = form.NModels;
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    // Positions are sorted, not models, so slot 1 stays intact until slot 2 has been filled from
    // it.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return score(form.model(1, a), q) < score(form.model(1, b), q);
    });
    for (int r = 1; r <= n; ++r)
        form.model(2, r) = form.model(1, order[static_cast<std::size_t>(r - 1)]);
    double& sum = q ? form.SumExpQAIC : form.SumExpAIC;
    if (n > 1) {
        const double best = score(form.model(2, 1), q);
        sum = 0;
        for (int j = 1; j <= n; ++j) {
            RankedModel& m = form.model(2, j);
            delta(m, q) = j == 1 ? 0.0 : score(m, q) - best;
            // The best model adds exactly 1, so the sum cannot be 0. Scores 100 and 102 give
            // deltas 0 and 2, terms 1 and 0.3679, and weights of about 0.731 and 0.269.
            sum += std::exp(-0.5 * *delta(m, q));
        }
        for (int j = 1; j <= n; ++j) {
            RankedModel& m = form.model(2, j);
            weight(m, q) = std::exp(-0.5 * *delta(m, q)) / sum;
        }
    }
    // Only the current mode's delta and weight are cleared in slot 1; those of the other mode
    // travel with the model.
    for (int j = 1; j <= n; ++j) {
        RankedModel& m = form.model(1, j);
        m = form.model(2, j);
        delta(m, q).reset();
        weight(m, q).reset();
    }
    form.Ranked = true;
}

void deleteModel(RankForm& form, int r) {
    const bool q = qaiccMode(form);
    const int s = shownSlot(form);
    // The rows are gathered first because slot 1 is overwritten below and may also be their
    // source. Entry numbers are kept: removing model 2 of three leaves 1 and 3.
    std::vector<RankedModel> kept;
    for (int j = 1; j <= form.NModels; ++j) {
        if (j != r) kept.push_back(form.model(s, j));
    }
    for (std::size_t j = 0; j < kept.size(); ++j) {
        RankedModel& m = form.model(1, static_cast<int>(j) + 1);
        m = kept[j];
        delta(m, q).reset();
        weight(m, q).reset();
    }
    --form.NModels;
    // Slot 2 still holds the former ranking, so the flag must drop for slot 1 to be shown.
    form.Ranked = false;
    resizeTable(form, form.NModels);
}

// C-hat must already have its new value, since it selects the score field to rewrite as well as
// entering the formula.
void rescoreTable(RankForm& form) {
    const bool q = qaiccMode(form);
    for (int j = 1; j <= form.NModels; ++j) {
        RankedModel& m = form.model(1, j);
        // Every model of the table was entered with a score, so its sample size allows one.
        if (auto v = modelScore(m.NegLnL, m.ModelK, m.ModelN, form.CHat)) score(m, q) = *v;
        delta(m, q).reset();
        weight(m, q).reset();
    }
    form.Ranked = false;
}

std::optional<double> readCHat(const std::string& answer) {
    if (answer.empty()) return 1.0;
    const double v = leadingNumber(answer, Blanks::Anywhere);
    if (!std::isfinite(v) || v < 1) return std::nullopt;
    return v;
}

std::string covFileNameFor(const std::string& algFile) {
    // Expects a name without folder, as a point in a folder name would be taken for the extension.
    // "a.b.dat" becomes "a.b.cov".
    const std::string::size_type dot = algFile.find_last_of('.');
    if (dot == std::string::npos) return algFile + ".cov";
    return algFile.substr(0, dot) + ".cov";
}

// Together with folderOf this splits a path without loss: "runs/a.dat" gives "a.dat" and "runs/".
// A path ending in a separator has an empty bare name.
std::string bareName(const std::string& path) {
    const std::string::size_type sep = path.find_last_of("\\/");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string folderOf(const std::string& path) {
    const std::string::size_type sep = path.find_last_of("\\/");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

}  // namespace qv
