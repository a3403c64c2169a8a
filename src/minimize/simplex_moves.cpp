// The geometry of the Simplex: the initial simplex, the ranking with its centroid, and the one
// Nelder-Mead move of every iteration. The arithmetic keeps its written order (C + C - W,
// -C + 2 R, 0.5 C + 0.5 W, 0.5 (X - B) + B) so that runs are reproducible to the last digit.
#include <cmath>

#include "minimize/simplex.h"

namespace qv {

namespace {

const std::string kReflection = "Reflection            ";
const std::string kExtension = "Extension             ";
const std::string kContraction = "Contraction           ";
const std::string kReflectionContraction = "Reflection-Contraction";
const std::string kReduction = "Reduction             ";
const std::string kReflectionReduction = "Reflection-Reduction  ";

// Fills ModelPar from ParValue, the free coordinates coord(1..NFree) at their places, from the
// last parameter down (FreeIdx(n) is never below n, so no trial value is overwritten).
template <class Coord>
double evaluate(SimplexRun& run, Coord coord) {
    Workspace& ws = run.ws;
    SimplexState& s = ws.minimize.simplex;
    const FreeParams& free = ws.free;
    for (int n = ws.par.NPar; n >= 1; --n) {
        s.ModelPar[n] = ws.par.ParValue[n];
        if (n <= free.NFree) s.ModelPar[free.FreeIdx[n]] = coord(n);
    }
    ws.minimize.NF += 1;
    return run.objective(s.ModelPar, ws.minimize.NF);
}

// Writes the point's coordinates into the worst vertex's column and its value beside them.
void Simplex_ReplaceWorst(SimplexState& s, int nFree, const std::vector<double>& point,
                          double value) {
    for (int i = 1; i <= nFree; ++i) s.Simplex(i, s.HighVertex) = point[i];
    s.VertexF[s.HighVertex] = value;
}

}  // namespace

bool Simplex_Better(double a, double b) {
    const double inf = HUGE_VAL;
    const double ka = std::isfinite(a) ? a : inf;
    const double kb = std::isfinite(b) ? b : inf;
    return ka < kb;
}

double Simplex_EvaluateColumn(SimplexRun& run, int k) {
    const SimplexState& s = run.ws.minimize.simplex;
    return evaluate(run, [&](int i) { return s.Simplex(i, k); });
}

double Simplex_EvaluatePoint(SimplexRun& run, const std::vector<double>& point) {
    return evaluate(run, [&](int i) { return point[i]; });
}

void Simplex_CopyFirstVertex(SimplexState& s, int nFree) {
    for (int k = 2; k <= nFree + 1; ++k)
        for (int i = 1; i <= nFree; ++i) s.Simplex(i, k) = s.Simplex(i, 1);
}

void Simplex_BuildInitial(SimplexRun& run) {
    SimplexState& s = run.ws.minimize.simplex;
    const FreeParams& free = run.ws.free;
    const int nFree = free.NFree;
    s.VertexF[1] = Simplex_EvaluateColumn(run, 1);
    Simplex_CopyFirstVertex(s, nFree);
    for (int k = 2; k <= nFree + 1; ++k) {
        s.Simplex(k - 1, k) = free.FreeStep[k - 1] + s.Simplex(k - 1, k);
        s.VertexF[k] = Simplex_EvaluateColumn(run, k);
    }
    Simplex_RankVertices(s, nFree);
}

void Simplex_RankVertices(SimplexState& s, int nFree) {
    s.LowVertex = 1;
    s.HighVertex = 1;
    for (int j = 2; j <= nFree + 1; ++j) {
        if (Simplex_Better(s.VertexF[j], s.VertexF[s.LowVertex])) {
            s.LowVertex = static_cast<std::int16_t>(j);
        } else if (Simplex_Better(s.VertexF[s.HighVertex], s.VertexF[j])) {
            s.HighVertex = static_cast<std::int16_t>(j);
        }
    }
    for (int i = 1; i <= nFree; ++i) {
        double sum = -s.Simplex(i, s.HighVertex);
        for (int k = 1; k <= nFree + 1; ++k) sum += s.Simplex(i, k);
        s.Simplex(i, s.CentroidCol) = sum / nFree;
    }
}

void Simplex_Move(SimplexRun& run) {
    SimplexState& s = run.ws.minimize.simplex;
    const int nFree = run.ws.free.NFree;
    const int c = s.CentroidCol;

    // Reflection of the worst vertex through the centroid of the others.
    for (int i = 1; i <= nFree; ++i)
        s.TrialPoint[i] = s.Simplex(i, c) + s.Simplex(i, c) - s.Simplex(i, s.HighVertex);
    s.TrialF = Simplex_EvaluatePoint(run, s.TrialPoint);
    s.NImproved = 0;
    for (int k = 1; k <= nFree + 1; ++k)
        if (Simplex_Better(s.TrialF, s.VertexF[k])) ++s.NImproved;
    s.ActionLabel = kReflection;

    if (s.NImproved == nFree + 1) {
        // Better than every vertex: try going twice as far.
        for (int i = 1; i <= nFree; ++i) s.ExtPoint[i] = -s.Simplex(i, c) + 2 * s.TrialPoint[i];
        const double extF = Simplex_EvaluatePoint(run, s.ExtPoint);
        if (Simplex_Better(extF, s.TrialF)) {
            Simplex_ReplaceWorst(s, nFree, s.ExtPoint, extF);
            s.ActionLabel = kExtension;
        } else {
            Simplex_ReplaceWorst(s, nFree, s.TrialPoint, s.TrialF);
        }
        return;
    }
    if (s.NImproved > 1) {
        Simplex_ReplaceWorst(s, nFree, s.TrialPoint, s.TrialF);
        return;
    }
    if (s.NImproved == 1) {
        Simplex_ReplaceWorst(s, nFree, s.TrialPoint, s.TrialF);
    } else {
        s.ActionLabel.clear();
    }

    // Contraction towards the centroid from the worst column as it now stands.
    for (int i = 1; i <= nFree; ++i)
        s.TrialPoint[i] = 0.5 * s.Simplex(i, c) + 0.5 * s.Simplex(i, s.HighVertex);
    s.TrialF = Simplex_EvaluatePoint(run, s.TrialPoint);
    const bool reflected = s.ActionLabel == kReflection;
    if (Simplex_Better(s.TrialF, s.VertexF[s.HighVertex])) {
        Simplex_ReplaceWorst(s, nFree, s.TrialPoint, s.TrialF);
        s.ActionLabel = reflected ? kReflectionContraction : kContraction;
        return;
    }

    // Reduction of every other vertex halfway towards the best one.
    s.ActionLabel = reflected ? kReflectionReduction : kReduction;
    const int b = s.LowVertex;
    for (int j = 1; j <= nFree + 1; ++j) {
        if (j == b) continue;
        for (int i = 1; i <= nFree; ++i)
            s.Simplex(i, j) = 0.5 * (s.Simplex(i, j) - s.Simplex(i, b)) + s.Simplex(i, b);
        s.VertexF[j] = Simplex_EvaluateColumn(run, j);
    }
}

}  // namespace qv
