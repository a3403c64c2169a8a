// What the Simplex minimizer shows in its window and writes to the minimization log, as pure
// texts, plus the pieces the other minimizer's reports share with it. Window texts end their
// lines with "\n", log texts with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "evaluate/evaluate_state.h"
#include "minimize/simplex_state.h"
#include "shell/param_set.h"

namespace qv {

// --- Shared by the minimizers' reports ---------------------------------------------------

// One parameter line (common/number_text.h) per free parameter k = 1..NFree for a point of
// free coordinates point[1..NFree], each followed by `eol`.
std::string parameterLines(const ParamSet& par, const FreeParams& free,
                           const std::vector<double>& point, std::string_view eol);

// The log's block of the point: items "    000) " + value in 14, four to a line, the rest on
// one further line, closed by a line break (an empty line when NFree is a multiple of 4).
std::string fourItemBlock(const FreeParams& free, const std::vector<double>& point);

// The tolerance criterion of the progress texts, label included: " Abs TC> " |f - ref| with a
// tolerance of 0 or more, else " Rel TC> " |(f - ref) / ref|, "undefined" when ref is 0.
std::string toleranceCriterion(double tolerance, double f, double ref);

// --- The Simplex's own texts -----------------------------------------------------------

// Coordinates 1..NFree of vertex (column) k, as a point 0..NFree.
std::vector<double> Simplex_Vertex(const SimplexState& s, int k, int nFree);

// The upper pane and the log's initial record: vertex 1, its value and the extremes.
std::string Simplex_InitialPaneText(const SimplexState& s, const ParamSet& par,
                                    const FreeParams& free);
std::string Simplex_InitialLogText(const SimplexState& s, const FreeParams& free);

// The counts and the moves a progress text reports besides the simplex itself.
struct SimplexProgress {
    std::int32_t NF = 0;
    double Fmin = 0, Fmax = 0;
    double Tolerance = 0;
    bool showMoves = false;  // the frequency is 1: the improved count and the action label
};

// The lower pane's progress text and the log's progress record, for the best vertex.
std::string Simplex_ProgressPaneText(const SimplexState& s, const SimplexProgress& p,
                                     const ParamSet& par, const FreeParams& free);
std::string Simplex_ProgressLogText(const SimplexState& s, const SimplexProgress& p,
                                    const FreeParams& free);

// The final report in the lower pane and the final record of the log, for the best vertex.
std::string Simplex_FinalPaneText(const SimplexState& s, std::int32_t NF, const ParamSet& par,
                                  const FreeParams& free);
std::string Simplex_FinalLogText(const SimplexState& s, std::int32_t NF, const FreeParams& free);

// Status panel 1 while a maximum-likelihood profile re-minimizes a point.
std::string Simplex_ProfileStatusText(const EvaluateState& eval, const ParamSet& par);

}  // namespace qv
