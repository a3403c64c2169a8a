// The statistics an X-Y plot writes into its caption lblCorr: the linear correlation of its
// points with its s°, and either the scatter of the Y values (a plot of points) or the
// distribution of the X values weighted by the Y values (a plot of drop lines, where the Y
// values are frequencies over the X values).
#pragma once

#include <optional>
#include <string>

namespace qv {

// The running sums of one line pass or point pass.
struct XYSums {
    double n = 0, Sx = 0, Sx2 = 0, Sy = 0, Sy2 = 0, Sxy = 0, Sx2y = 0;
    void add(double x, double y) {
        n += 1;
        Sx += x;
        Sx2 += x * x;
        Sy += y;
        Sy2 += y * y;
        Sxy += x * y;
        Sx2y += x * x * y;
    }
};

// "r  = " r, a line break, "s° = " s°, where s° = sqrt(1 - r²) / (n - 2); r is 0 where
// either variable does not vary, s° 0 where r² reaches 1. For n > 2.
std::string Correlation_Caption(const XYSums& sums);

// The correlation caption, then "Scatter of Y:" with the mean, SD and variance of the Y
// values. For n > 2.
std::string Scatter_Caption(const XYSums& sums);

// "Distribution of X:" with the mean, SD and variance of the X values weighted by the Y
// values, after the correlation caption when `withCorrelation` (the mean then with four
// decimals, else four or five). Nothing when the weights sum to 0 or the variance is not
// positive.
std::optional<std::string> Distribution_Caption(const XYSums& sums, bool withCorrelation);

// What the point pass writes into lblCorr after its points, if anything: the scatter caption
// for points, a distribution caption for drop lines.
std::optional<std::string> PointPass_Caption(const XYSums& sums, bool points, bool dropLines);

}  // namespace qv
