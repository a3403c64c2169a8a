// The natural logarithm of the gamma function, shared by the likelihood engine, the
// simulator, the results summary and the covariance report.
#pragma once

namespace qv {

// ln Γ(x) for x > 0 by a six-term series, with the reflection formula below 1. Its absolute
// error is about 1E-10 (ln Γ(1) comes out as -3.4E-11, not 0); at x = 0 it gives about 37.78
// instead of failing.
double LnGamma(double x);

}  // namespace qv
