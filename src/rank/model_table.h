// The ranking window's model table and state: the competing models in two slots (1 the table
// order, 2 the order of the last ranking), their AICc or QAICc scores, deltas and Akaike
// weights, and the states of the window's controls that the handlers set.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

inline constexpr int kMaxModels = 99;

inline const char* const kNoCovFileFound = "No covariance file found";
inline const char* const kNoSuchFile = "No such file exists";
inline const char* const kNoPriors = "No Priors loaded";

// One model at one (slot, position) of the table. A delta or weight without a value reads
// "undefined".
struct RankedModel {
    std::int16_t ModelNo = 0;  // entry number: NModels when the model was added
    double NegLnL = 0;
    std::int16_t ModelK = 0;
    std::int32_t ModelN = 0;  // the sample size the scores were computed with
    double ScoreAICc = 0;
    std::optional<double> DeltaAICc, WeightAIC;
    double ScoreQAICc = 0;
    std::optional<double> DeltaQAICc, WeightQAIC;
    std::string ModelAlgFile;    // without its folder
    std::string ModelCovFile;    // without its folder, or kNoCovFileFound / kNoSuchFile
    std::string ModelPriorFile;  // without its folder, or kNoPriors
    std::string ModelNotes;
    std::string ModelAlgFolder;  // where the algorithm file was; bare covariance names live there
    std::string ModelCovPath;    // the covariance file as found; empty when there is none
};

// The controls whose focus the handlers move.
enum class RankControl { LoadAlg, AICc };

struct RankForm {
    std::int16_t NModels = 0;
    double CHat = 1;  // QAICc mode while not exactly 1 (never below 1)
    int AveragingDone = 0;
    double SumExpAIC = 0, SumExpQAIC = 0;
    double RankF = 0;
    // slot[s][p] for s = 0..2 and p = 0..NModels; slot 0 and position 0 stay empty.
    std::array<std::vector<RankedModel>, 3> slot{
        std::vector<RankedModel>(1), std::vector<RankedModel>(1), std::vector<RankedModel>(1)};
    bool Ranked = false;  // the grid's header cell: "Ranked", else "Random"

    // What the window shows of the handlers' work.
    std::string txtAverage;  // lines ended by CR LF
    bool lblAverageEnabled = false;
    bool cmdRankEnabled = false;
    bool cmdAverageEnabled = false;
    bool cmdSaveRankEnabled = false;
    RankControl focus = RankControl::AICc;

    RankedModel& model(int s, int p) {
        return slot[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)];
    }
    const RankedModel& model(int s, int p) const {
        return slot[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)];
    }
};

inline bool qaiccMode(const RankForm& form) {
    return form.CHat != 1;
}
// The score, delta and weight of the mode in force.
double& score(RankedModel& m, bool qaicc);
double score(const RankedModel& m, bool qaicc);
std::optional<double>& delta(RankedModel& m, bool qaicc);
std::optional<double>& weight(RankedModel& m, bool qaicc);
const std::optional<double>& delta(const RankedModel& m, bool qaicc);
const std::optional<double>& weight(const RankedModel& m, bool qaicc);

// AICc (cHat 1) or QAICc of a model: 2Kn/(n - K - 1) + 2(-ln[L]) / cHat, the divisor a whole
// number. Nothing when n is not above K + 1: the small-sample correction does not exist.
std::optional<double> modelScore(double negLnL, int K, std::int32_t n, double cHat);

// Every array sized to positions 0..n, keeping what stays inside.
void resizeTable(RankForm& form, int n);

// Empties the averaging output (text, flag and label).
void clearAveraging(RankForm& form);

// After an addition, a C-hat entry or a grid action: saving and averaging wait for the next
// ranking, and ranking needs two models.
void needRankingAgain(RankForm& form);

// The grid header's texts: column 0 "Random"/"Ranked", columns 3-5 by the mode.
std::string headerText(const RankForm& form, int column);

// The text of grid row r showing position p of slot s: the row label, -ln[L], K, the score,
// delta and weight of the mode in force, the three file names and the note.
std::array<std::string, 10> rowCells(const RankForm& form, int s, int p, int r);

// The standard colour of the grid's text and of its header cell "Random" or "Ranked": light
// red (12) in table order, green (2) after an AICc ranking, blue (1) after a QAICc ranking.
int tableColour(const RankForm& form);

// The colour of the C-hat box's text: green (2) while C-hat is 1, blue (1) otherwise.
int cHatColour(const RankForm& form);

// The slot the grid shows: 2 after a ranking, else 1.
inline int shownSlot(const RankForm& form) {
    return form.Ranked ? 2 : 1;
}

// Orders the models of slot 1 by ascending score of the mode in force (equal scores keep
// their table order) into slot 2 with their deltas and weights, copies the ranked order back
// into slot 1 with undefined deltas and weights, and marks the table ranked.
void rankModels(RankForm& form);

// Removes the model of grid row r (1..NModels), taking the rows from slot 2 when the table
// is ranked, else from slot 1; the table is unranked afterwards.
void deleteModel(RankForm& form, int r);

// Every score of slot 1 recomputed for the mode in force from -ln[L] and K; the deltas and
// weights of that mode undefined; the table unranked.
void rescoreTable(RankForm& form);

// Reads a C-hat answer: empty counts 1; otherwise the leading number, which is kept only when
// it is finite and at least 1 (nothing: ask again).
std::optional<double> readCHat(const std::string& answer);

// The covariance file name derived from a bare algorithm file name: its last extension (the
// point and what follows) gives way to ".cov"; a name without one gets ".cov" appended.
std::string covFileNameFor(const std::string& algFile);

// The part of a path after its last "\" or "/" (the whole text when it has neither), and
// the part up to and including that character ("" when none).
std::string bareName(const std::string& path);
std::string folderOf(const std::string& path);

}  // namespace qv
