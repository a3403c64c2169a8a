/*
 * Computes the gradient and Hessian over the free parameters by one of two routes. The numerical
 * route runs in two steps: the first evaluates the objective at shifted points, leaving the values
 * in HessFValues and the gradient in FreeGrad, and the second combines those values into FreeHess.
 * Both steps need the same F0, d and FreeValue, since the offsets are worked out again and not
 * stored. The analytical route copies the model's own derivatives from parameter numbering into
 * free-position numbering.
 */
#include "minimize/marquardt_derivatives.h"

#include <algorithm>

#include "common/number_text.h"
#include "shell/fuse_groups.h"

namespace qv {

// The sign of value carries into the offset: value -4 with d 0.01 gives -0.04. At value 0 a
// relative step would vanish and the difference quotients would divide by zero.
double Marquardt_Offset(double value, double d) {
    return value != 0 ? d * value : d;
}

void Marquardt_HessianCalls(MarquardtContext& cx, double F0, double d) {
    Workspace& ws = cx.ws;
    MarquardtState& m = ws.minimize.marquardt;
    const FreeParams& free = ws.free;
    const int n = free.NFree;
    std::vector<double>& HessPar = ws.eval.HessPar;
    HessPar = ws.par.ParValue;
    // There are n(n+1)/2 pairs with two points each, so 3 free parameters take 12 calls.
    const std::string total = formatPattern(n * (n + 1), "###0");
    int c = 0;
    for (int j = 1; j <= n; ++j) {
        for (int k = j; k <= n; ++k) {
            for (int point = 1; point <= 2; ++point) {  // 1 plus, 2 minus
                const double dd = point == 1 ? d : -d;
                const double hj = Marquardt_Offset(free.FreeValue[j], dd);
                // Every free entry is reset, which undoes the previous point's shifts; fixed
                // parameters keep their ParValue.
                for (int g = 1; g <= n; ++g) HessPar[free.FreeIdx[g]] = free.FreeValue[g];
                HessPar[free.FreeIdx[j]] += hj;
                if (k != j) HessPar[free.FreeIdx[k]] += Marquardt_Offset(free.FreeValue[k], dd);
                ++ws.minimize.NF;
                if (!ws.eval.MLProfileOn) {
                    ++c;
                    cx.platform.status.setPanel(
                        5, 1, "Hessian function call " + formatPattern(c, "###0") + " of " + total);
                    cx.platform.events.yield();
                }
                m.ObjAtEstimate = cx.objective.evaluate(HessPar, ws.minimize.NF);
                if (k == j && point == 2) {
                    const double Fplus = m.HessFValues(j, j, 1);
                    const double Fminus = m.ObjAtEstimate;
                    // At the minus point hj is the negative offset, so the leading minus makes
                    // this (Fplus - Fminus) / (2 x plus offset).
                    m.FreeGrad[j] = -((F0 - Fminus) + (Fplus - F0)) / (2 * hj);
                }
                m.HessFValues(j, k, point) = m.ObjAtEstimate;
            }
        }
    }
}

void Marquardt_NumericalHessian(MarquardtContext& cx, double F0, double d) {
    MarquardtState& m = cx.ws.minimize.marquardt;
    const FreeParams& free = cx.ws.free;
    Array2<double>& H = m.matrix.FreeHess;
    const Array3<double>& F = m.HessFValues;
    for (int i = 1; i <= free.NFree; ++i) {
        const double hi = Marquardt_Offset(free.FreeValue[i], d);
        for (int j = i; j <= free.NFree; ++j) {
            if (i == j) {
                H(i, i) = (F(i, i, 1) + F(i, i, 2) - 2 * F0) / (hi * hi);
            } else {
                const double hj = Marquardt_Offset(free.FreeValue[j], d);
                // For the function x*y at (2, 3) with d 0.1, hi is 0.2 and hj 0.3: (7.26 + 4.86 -
                // 12 - 12 + 12) / 0.12 = 1, the exact mixed derivative.
                H(i, j) = (F(i, j, 1) + F(i, j, 2) - F(i, i, 1) - F(i, i, 2) - F(j, j, 1) -
                           F(j, j, 2) + 2 * F0) /
                          (2 * hi * hj);
            }
            H(j, i) = H(i, j);
        }
        cx.platform.events.yield();
    }
}

void Marquardt_AnalyticalDerivatives(MarquardtContext& cx) {
    Workspace& ws = cx.ws;
    MarquardtState& m = ws.minimize.marquardt;
    const FreeParams& free = ws.free;
    ModelCallVars& call = ws.model.call;
    // The receivers start at zero at every request, so that a model that gives no
    // derivatives is told apart at every pass, not only at the first.
    call.ModelHess.fill(0);
    std::fill(call.ModelGrad.begin(), call.ModelGrad.end(), 0.0);
    Apply_Fuses(ws.par.ParValue, ws.par, ws.fuse, ws.eval);
    cx.objective.derivatives(ws.par.ParValue);
    cx.platform.events.yield();
    m.DerivsProvided = 0;
    for (int i = 1; i <= free.NFree; ++i)
        for (int j = i; j <= free.NFree; ++j)
            if (call.ModelHess(free.FreeIdx[i], free.FreeIdx[j]) != 0) m.DerivsProvided = 1;
    // FreeGrad and FreeHess keep their former contents here, so the caller must look at
    // DerivsProvided before using them.
    if (m.DerivsProvided == 0) return;
    for (int i = 1; i <= free.NFree; ++i) {
        for (int j = 1; j <= free.NFree; ++j)
            m.matrix.FreeHess(i, j) = call.ModelHess(free.FreeIdx[i], free.FreeIdx[j]);
        m.FreeGrad[i] = call.ModelGrad[free.FreeIdx[i]];
    }
}

}  // namespace qv
