// A converged simplex is not trusted at once: an axial search moves each free parameter of
// the best vertex a fraction of its step up and down, and a point better by more than the
// tolerance restarts the simplex around it.
#include <cmath>

#include "common/number_text.h"
#include "minimize/simplex.h"
#include "minimize/simplex_report.h"

namespace qv {

namespace {

void setStatus(SimplexRun& run, int panel, const std::string& text) {
    run.platform.status.setPanel(5, panel, text);
}

}  // namespace

void Simplex_AxialSearch(SimplexRun& run, double bestF, std::int16_t& parNumber,
                         std::int16_t& restart) {
    Workspace& ws = run.ws;
    SimplexState& s = ws.minimize.simplex;
    const FreeParams& free = ws.free;
    const double h = ws.alg.ReductionFraction;
    const double tol = ws.alg.Tolerance;
    const int b = s.LowVertex;

    setStatus(run, 3, "");
    restart = 0;
    double c = 0;
    if (tol > 0) c = tol;
    if (tol < 0) c = std::fabs(tol) * std::fabs(bestF);

    const std::string total = formatPattern(2.0 * free.NFree, "###0");
    int calls = 0;
    auto better = [&](double f) { return Simplex_Better(f, bestF - c); };
    for (int i = 1; i <= free.NFree && restart == 0; ++i) {
        const double step = free.FreeStep[i];
        // Kept to be put back exactly: moving back by the step can round the value away.
        const double start = s.Simplex(i, b);
        for (int side = 0; side < 2; ++side) {
            if (side == 0) {
                s.Simplex(i, b) = h * step + s.Simplex(i, b);
            } else {
                s.Simplex(i, b) = s.Simplex(i, b) - (h + h) * step;
            }
            ++calls;
            const double f = Simplex_EvaluateColumn(run, b);
            if (better(f)) {
                for (int k = 1; k <= free.NFree; ++k) s.TrialPoint[k] = s.Simplex(k, b);
                restart = -1;
                parNumber = free.FreeIdx[i];
                break;
            }
            setStatus(run, 2,
                      "Axial function call " + formatPattern(calls, "###0") + " of " + total);
        }
        if (restart == 0) s.Simplex(i, b) = start;
    }
    setStatus(run, 2, " ");
}

bool Simplex_VerifyConvergence(SimplexRun& run, std::int16_t& stop) {
    Workspace& ws = run.ws;
    SimplexState& s = ws.minimize.simplex;
    const FreeParams& free = ws.free;
    const int nFree = free.NFree;

    setStatus(run, 1, "Verifying convergence by performing an axial search");
    std::int16_t parNumber = 0;
    std::int16_t restart = 0;
    Simplex_AxialSearch(run, s.VertexF[s.LowVertex], parNumber, restart);
    setStatus(run, 1, "");

    if (restart == -1) {
        s.NRestarts += 1;
        if (s.NRestarts > 1) setStatus(run, 4, "Multiple restarts indicate a tuning problem!");
        setStatus(run, 3,
                  "Last failure of convergence verification caused by parameter # " +
                      generalNumber(parNumber));
        // Vertex 1 moves to the better point; the others keep their coordinates and only
        // step out along their own axis.
        for (int i = 1; i <= nFree; ++i) s.Simplex(i, 1) = s.TrialPoint[i];
        s.VertexF[1] = Simplex_EvaluateColumn(run, 1);
        const double h = ws.alg.ReductionFraction;
        for (int k = 2; k <= nFree + 1; ++k) {
            s.Simplex(k - 1, k) = h * free.FreeStep[k - 1] + s.Simplex(k - 1, k);
            s.VertexF[k] = Simplex_EvaluateColumn(run, k);
        }
        Simplex_RankVertices(s, nFree);
        return false;
    }

    if (ws.eval.MLProfileOn) {
        const EvaluateState& eval = ws.eval;
        ws.eval.ProfNegLnL[eval.ProfPoint] = s.VertexF[s.LowVertex];
        ws.eval.ProfX[eval.ProfPoint] = ws.par.ParValue[eval.ProfPar];
        stop = 1;
        return true;
    }

    run.view.setProgressText(Simplex_FinalPaneText(s, ws.minimize.NF, ws.par, free));
    if (ws.alg.FileFreq != 0) ws.log.write(Simplex_FinalLogText(s, ws.minimize.NF, free));
    run.platform.dialogs.msgBox("Minimum found using Simplex!", vbInformation + vbCritical,
                                "Simplex minimum");
    s.MinInterrupt = 0;
    for (int p = 1; p <= 4; ++p) setStatus(run, p, "");
    stop = 1;
    Simplex_StoreBestVertex(ws);
    return true;
}

}  // namespace qv
