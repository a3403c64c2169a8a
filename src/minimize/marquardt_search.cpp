/*
 * Scans the neighbours of MarqPar along each parameter with a nonzero step size and, after the
 * scan, moves to the best one that passes the tolerance test. Trials are built in a scratch
 * vector, so the centre stays fixed while neighbours are compared. The move, the new F0 and the
 * fuse groups follow in that order.
 */
#include "minimize/marquardt_search.h"

#include <cmath>
#include <cstdlib>

#include "common/number_text.h"
#include "shell/fuse_groups.h"

namespace qv {

namespace {

// Whether Fp improves on F0 by more than the tolerance T (absolute for T > 0, relative for
// T < 0); T = 0 never counts. At F0 = 0 the relative change of a lower value is unbounded.
bool improves(double Fp, double F0, double T) {
    // Written as a negation so that a NaN value of Fp is rejected too.
    if (!(Fp < F0)) return false;
    if (T > 0) return std::fabs(F0 - Fp) > T;
    // The F0 == 0 test comes first and keeps the division from running. With T = -0.01 and F0 =
    // 100, Fp = 98.5 counts (0.015) and 99.5 does not (0.005).
    if (T < 0) return F0 == 0 || std::fabs((F0 - Fp) / F0) > std::fabs(T);
    return false;
}

}  // namespace

void Marquardt_AxialSearch(MarquardtContext& cx, double& F0, int& improved) {
    Workspace& ws = cx.ws;
    std::vector<double>& MarqPar = ws.minimize.marquardt.MarqPar;
    StatusBars& status = cx.platform.status;
    const double h = ws.alg.ReductionFraction;
    const std::string total = formatPattern(2 * ws.free.NFree, "###0");
    status.setPanel(5, 4, "");
    double Fmin = F0;
    int best = 0;
    int c = 0;
    improved = 0;
    std::vector<double> ModelPar;
    for (int a = 1; a <= ws.par.NPar; ++a) {
        if (ws.par.StepSize[a] == 0) continue;
        for (int direction : {+1, -1}) {
            // Copied afresh for each trial because the evaluation may change the vector it is
            // given.
            ModelPar = ws.par.ParValue;
            ModelPar[a] = MarqPar[a] + direction * h * ws.par.StepSize[a];
            ++c;
            const double Fp = cx.objective.evaluate(ModelPar, 1);
            status.setPanel(5, 3,
                            "Axial function call " + formatPattern(c, "###0") + " of " + total);
            // The tolerance is measured from F0, not from Fmin. With F0 = 100 and T = 1, values 98
            // and then 97.5 both pass, and the second becomes best though it gains only 0.5 on the
            // first.
            if (improves(Fp, F0, ws.alg.Tolerance)) {
                if (Fp < Fmin) {
                    Fmin = Fp;
                    // The sign carries the direction: -3 stands for parameter 3 moved down.
                    best = direction * a;
                }
                improved = -1;
                status.setPanel(5, 4,
                                "Last failure of convergence verification caused by parameter # " +
                                    generalNumber(std::abs(best)));
            }
            cx.platform.events.yield();
        }
    }
    status.setPanel(5, 3, "");
    if (improved == -1) {
        const int a = std::abs(best);
        MarqPar[a] += (best > 0 ? 1 : -1) * h * ws.par.StepSize[a];
        ws.par.ParValue[a] = MarqPar[a];
        F0 = Fmin;
    }
    Apply_Fuses(MarqPar, ws.par, ws.fuse, ws.eval);
}

}  // namespace qv
