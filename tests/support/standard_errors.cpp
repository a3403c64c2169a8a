/*
 * Estimates how precisely a fit pins down its free parameters. The objective is probed at small
 * shifts around the estimate, giving a matrix of halved second derivatives. Inverting that matrix
 * yields covariances, and the square roots of its diagonal are the results, in the order of
 * `free`.
 */
#include "support/standard_errors.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace qv::test {
namespace {

using Matrix = std::vector<std::vector<double>>;

// The inverse of a small symmetric matrix by Gauss-Jordan elimination with partial pivoting.
Matrix inverse(Matrix a) {
    const std::size_t n = a.size();
    Matrix inv(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) inv[i][i] = 1;
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        }
        // Both matrices take the same row operations, so once `a` is reduced to the identity,
        // `inv` holds the inverse.
        std::swap(a[col], a[pivot]);
        std::swap(inv[col], inv[pivot]);
        const double d = a[col][col];
        for (std::size_t j = 0; j < n; ++j) {
            a[col][j] /= d;
            inv[col][j] /= d;
        }
        for (std::size_t r = 0; r < n; ++r) {
            if (r == col) continue;
            // Copied first, because the loop overwrites a[r][col] when j reaches col.
            const double f = a[r][col];
            for (std::size_t j = 0; j < n; ++j) {
                a[r][j] -= f * a[col][j];
                inv[r][j] -= f * inv[col][j];
            }
        }
    }
    return inv;
}

}  // namespace

std::vector<double> standardErrors(const std::function<double(std::vector<double>)>& objective,
                                   const std::vector<double>& at, const std::vector<int>& free) {
    const std::size_t n = free.size();
    std::vector<double> step(n);
    // Steps scale with the value, so a free parameter must not be 0 in `at`: its zero step would
    // be a divisor below.
    for (std::size_t i = 0; i < n; ++i) step[i] = 1E-3 * std::fabs(at[free[i]]);
    const double f0 = objective(at);
    Matrix half(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            auto f = [&](double di, double dj) {
                std::vector<double> v = at;
                v[free[i]] += di * step[i];
                v[free[j]] += dj * step[j];
                return objective(v);
            };
            // For (x - 10)² / 4 at 10 the step is 0.01, both shifts give 0.000025 and d2 is 0.5;
            // the half, 0.25, inverts to variance 4, error 2.
            const double d2 =
                i == j ? (f(1, 0) - 2 * f0 + f(-1, 0)) / (step[i] * step[i])
                       : (f(1, 1) - f(1, -1) - f(-1, 1) + f(-1, -1)) / (4 * step[i] * step[j]);
            half[i][j] = half[j][i] = d2 / 2;
        }
    }
    const Matrix cov = inverse(half);
    std::vector<double> se(n);
    for (std::size_t i = 0; i < n; ++i) se[i] = std::sqrt(cov[i][i]);
    return se;
}

}  // namespace qv::test
