/*
 * Assembles the Simplex's texts from small line builders that only read their arguments and return
 * strings; showing or logging them is the caller's work. A pane text and its log counterpart share
 * these builders but list the point differently, one described line per parameter in the pane and
 * the compact fourItemBlock in the log. The progress and final texts take the point from column
 * LowVertex, so the ranking must be current when they are built. The initial texts list vertex 1,
 * the starting point.
 */
#include "minimize/simplex_report.h"

#include <cmath>

#include "common/number_text.h"

namespace qv {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string count(long n) {
    return generalNumber(static_cast<double>(n));
}

std::string noteLine(const SimplexState& s, std::int32_t NF) {
    return "Note: " + count(s.NIterations) + " iterations, " + count(NF) + " function calls, and " +
           count(s.NRestarts) + " restarts";
}

// NImproved counts the vertices beaten by the reflected point, even when another move was accepted
// in the end. After Simplex_Move a count of 0 goes with a plain contraction or reduction, and 1
// with one of the combined reflection labels.
std::string movesLine(const SimplexState& s) {
    return "Number of function values (parameter vectors) improved: " +
           formatPattern(s.NImproved, "#0") + "; Action accepted: " + s.ActionLabel;
}

// Fmax is passed as the value and Fmin as the reference, so a relative criterion is the spread
// over the best value: Fmin 2 and Fmax 2.5 give 0.5 / 2 = 0.25.
std::string currentLine(const SimplexProgress& p) {
    return "Current: Min> " + formatPattern(p.Fmin, "####0.#####     ") + " Max> " +
           formatPattern(p.Fmax, "####0.#####     ") +
           toleranceCriterion(p.Tolerance, p.Fmax, p.Fmin);
}

std::string initialLine(const SimplexState& s) {
    return "Initial Simplex: Starting function value> " +
           formatPattern(s.VertexF[1], "####0.#####") + " Max> " +
           formatPattern(s.VertexF[s.HighVertex], "####0.#####") + " Min> " +
           formatPattern(s.VertexF[s.LowVertex], "####0.#####");
}

std::string minimumLine(const SimplexState& s, const FreeParams& free) {
    return "Minimum of " + formatPattern(s.VertexF[s.LowVertex], "####0.#####") +
           " found at these " + count(free.NFree) + " adjusted parameter values:";
}

std::string requiredLine(const SimplexState& s, std::int32_t NF) {
    return "This result required " + count(s.NIterations) + " iterations, " + count(NF) +
           " function calls, and " + count(s.NRestarts) + " restarts";
}

std::vector<double> best(const SimplexState& s, const FreeParams& free) {
    return Simplex_Vertex(s, s.LowVertex, free.NFree);
}

}  // namespace

std::string parameterLines(const ParamSet& par, const FreeParams& free,
                           const std::vector<double>& point, std::string_view eol) {
    std::string out;
    for (int k = 1; k <= free.NFree; ++k) {
        // k indexes the free coordinates in `point`, n the full parameter vector. If FreeIdx[2] is
        // 5, point[2] is printed with the description of parameter 5.
        const int n = free.FreeIdx[k];
        out += parameterLine(n, point[k], par.LinkCode[n], par.ParDesc[n]);
        out += eol;
    }
    return out;
}

std::string fourItemBlock(const FreeParams& free, const std::vector<double>& point) {
    std::string out;
    for (int k = 1; k <= free.NFree; ++k) {
        out += formatPattern(free.FreeIdx[k], "    000) ");
        out += RJust(scientificInWidth(point[k], 14), 14);
        if (k % 4 == 0) out += kCrLf;
    }
    out += kCrLf;
    return out;
}

std::string toleranceCriterion(double tolerance, double f, double ref) {
    if (tolerance >= 0) return " Abs TC> " + formatPattern(std::fabs(f - ref), "0.0000E+00");
    if (ref == 0) return " Rel TC> undefined";
    return " Rel TC> " + formatPattern(std::fabs((f - ref) / ref), "0.0000E+00");
}

std::vector<double> Simplex_Vertex(const SimplexState& s, int k, int nFree) {
    // The extra element keeps the indexes 1-based like the simplex rows; element 0 stays 0.
    std::vector<double> point(static_cast<std::size_t>(nFree) + 1);
    for (int i = 1; i <= nFree; ++i) point[i] = s.Simplex(i, k);
    return point;
}

std::string Simplex_InitialPaneText(const SimplexState& s, const ParamSet& par,
                                    const FreeParams& free) {
    return "\n" + initialLine(s) + "\n\nInitial parameter values:\n\n" +
           parameterLines(par, free, Simplex_Vertex(s, 1, free.NFree), "\n");
}

std::string Simplex_InitialLogText(const SimplexState& s, const FreeParams& free) {
    return "\r\n\r\nInitial parameter values:\r\n\r\n" +
           fourItemBlock(free, Simplex_Vertex(s, 1, free.NFree)) + "\r\n" + initialLine(s) + "\r\n";
}

// The iteration and restart counts come from `s`, NF and the extremes from `p`, so both must
// describe the same moment.
std::string Simplex_ProgressPaneText(const SimplexState& s, const SimplexProgress& p,
                                     const ParamSet& par, const FreeParams& free) {
    std::string out = "\n" + noteLine(s, p.NF) + "\n\n" + currentLine(p) + "\n\n";
    if (p.showMoves) out += movesLine(s) + "\n\n";
    out +=
        "Current minimum found at these " + count(free.NFree) + " adjusted parameter values:\n\n";
    out += parameterLines(par, free, best(s, free), "\n");
    out += "\n";
    return out;
}

std::string Simplex_ProgressLogText(const SimplexState& s, const SimplexProgress& p,
                                    const FreeParams& free) {
    std::string out = "\r\n" + noteLine(s, p.NF) + "\r\n";
    if (p.showMoves) out += movesLine(s) + "\r\n";
    out += "\r\nCurrent minimum found at these " + count(free.NFree) +
           " adjusted parameter values: \r\n\r\n";
    out += fourItemBlock(free, best(s, free));
    out += "\r\n" + currentLine(p) + "\r\n\r\n";
    return out;
}

// Simplex_VerifyConvergence calls this after its axial search, so NF includes the evaluations
// spent on the verification.
std::string Simplex_FinalPaneText(const SimplexState& s, std::int32_t NF, const ParamSet& par,
                                  const FreeParams& free) {
    return "\n" + minimumLine(s, free) + "\n\n" + parameterLines(par, free, best(s, free), "\n") +
           "\n" + requiredLine(s, NF) + "\n";
}

std::string Simplex_FinalLogText(const SimplexState& s, std::int32_t NF, const FreeParams& free) {
    return "\r\n\r\n" + minimumLine(s, free) + "\r\n\r\n" + fourItemBlock(free, best(s, free)) +
           "\r\n" + requiredLine(s, NF) + "\r\n\r\n";
}

std::string Simplex_ProfileStatusText(const EvaluateState& eval, const ParamSet& par) {
    return "Calculating profile point " + formatPattern(eval.ProfPoint, "##0") + " of " +
           formatPattern(eval.NProfPoints, "##0") + "," + " Value of parameter # " +
           count(eval.ProfPar) + " which is being profiled is: " +
           formatPattern(par.ParValue[eval.ProfPar], "0.00000E+00");
}

}  // namespace qv
