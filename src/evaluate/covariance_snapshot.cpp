/*
 * Copies the results of a covariance run out of the workspace and answers lookups by parameter
 * number from that copy.
 */
#include "evaluate/covariance_snapshot.h"

namespace qv {

// Searches from slot 1, as slot 0 is unused. With free parameters 2 and 5, parameter 5 gives 2 and
// parameter 3 gives 0.
int CovarianceSnapshot::freePosition(int parNumber) const {
    for (int k = 1; k <= NFreeCov; ++k)
        if (CovFreeIdx[static_cast<std::size_t>(k)] == parNumber) return k;
    return 0;
}

double CovarianceSnapshot::standardError(int parNumber, int grid) const {
    const int k = freePosition(parNumber);
    if (k == 0 || grid < 1 || grid > 3) return -1;
    return CovResults(0, k, grid);
}

std::shared_ptr<const CovarianceSnapshot> takeCovarianceSnapshot(const Workspace& ws) {
    const EvaluateState& e = ws.eval;
    auto s = std::make_shared<CovarianceSnapshot>();
    s->CovMode = e.CovMode;
    s->OptimisticSE = e.OptimisticSE;
    s->NPar = ws.par.NPar;
    s->NFreeCov = e.NFreeCov;
    // Keeps slot 0 and the used positions; the source must hold at least NFreeCov + 1 entries.
    s->CovFreeIdx.assign(e.CovFreeIdx.begin(), e.CovFreeIdx.begin() + e.NFreeCov + 1);
    s->CovParValue = e.CovParValue;
    s->CovStepSize = e.CovStepSize;
    s->LinkCode = ws.par.LinkCode;
    s->ParDesc = ws.par.ParDesc;
    s->GridFactor = e.GridFactor;
    s->GridObjMean = e.GridObjMean;
    s->GridObjSD = e.GridObjSD;
    s->ObjAtEstimate = e.ObjAtEstimate;
    s->InvLikeConst = e.InvLikeConst;
    s->CovResults = e.CovResults;
    return s;
}

}  // namespace qv
