/*
 * Lays a finished covariance run out as fixed-column text, shows it and saves it. The text is
 * built from a snapshot, not from the live workspace, because the event loop is given control
 * between table lines. Results are looked up by free position but printed with parameter numbers,
 * and -1 passes through the calculations as the mark for no value. Saving works on a copy of the
 * text, which replaces the original once the save has succeeded.
 */
#include "evaluate/covariance_report.h"

#include <cmath>

#include "common/number_text.h"
#include "evaluate/likelihood_constant.h"
#include "model/gamma.h"
#include "shell/alg_file.h"
#include "shell/report_file.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kE = "0.0000000E+00";
constexpr const char* kD = "#####0.0000000";
constexpr const char* kP = "#0.0000";
constexpr const char* kSaveHeader = "Originally saved with the file name: ";

std::size_t at(long i) {
    return static_cast<std::size_t>(i);
}

// A text right-aligned in `width` blanks; a longer one is written in full, never cut.
std::string field(const std::string& text, int width) {
    if (static_cast<int>(text.size()) >= width) return text;
    return RJust(text, width);
}

// A number in the E format that fits its field: a text too long loses mantissa digits,
// never its sign or exponent.
std::string eField(double value, int width) {
    return field(scientificInWidth(value, width), width);
}

// A standard error, right-aligned in `width` columns, of which the model averaging reads the
// last 14: its text is kept within those, so that it reads back as the number shown.
std::string seField(double value, int width) {
    // Formats to 14 characters first and pads afterwards. After the 3-column number, widths of 35,
    // 18 and 18 end the texts at columns 38, 56 and 74; passing the full width to eField could let
    // a text grow to the left of the columns read back.
    return field(eField(value, 14), width);
}

std::string dField(double value, int width) {
    return field(formatPattern(value, kD), width);
}

std::string numberField(long value, int width) {
    return field(generalNumber(static_cast<double>(value)), width);
}

// A probability cell: the number in the P format, or "<0.0001".
std::string pField(std::optional<double> p, int width) {
    return field(p ? formatPattern(*p, kP) : std::string("<0.0001"), width);
}

// The defaults of -1 are what the report prints when a grid has no such figure.
struct GridSummary {
    double mean = -1, sd = -1, cv = -1;
};

// In analytical mode no grid of points exists, so the objective at the estimates stands in as the
// mean for each grid, and deviation and coefficient stay -1.
GridSummary gridSummary(const CovarianceSnapshot& s, int g) {
    GridSummary out;
    if (s.CovMode == "A") {
        // An objective that is not a number at the estimates gives no mean either.
        if (std::isfinite(s.ObjAtEstimate))
            out.mean = objectiveToNegLnL(s.ObjAtEstimate, s.InvLikeConst);
        return out;
    }
    const double mean = s.GridObjMean[at(g)];
    const double sd = s.GridObjSD[at(g)];
    // Tested before the conversion, which could turn the marker into an ordinary looking number.
    // Both must be -1, as one alone may be a real value.
    if (mean == -1 && sd == -1) return out;  // an abandoned grid
    out.sd = objectiveToNegLnL(sd, s.InvLikeConst);
    if (mean != 0) {
        out.mean = objectiveToNegLnL(mean, s.InvLikeConst);
        // Taken from the unconverted values; the enclosing test keeps a zero mean from becoming
        // the divisor.
        out.cv = std::fabs(sd / mean);
    }
    return out;
}

// Covariance over the product of both standard errors: 0.3 with errors 0.5 and 1.2 gives 0.5. On a
// grid without results all three are -1, so -1 / (-1 * -1) yields the marker again.
double correlation(const CovarianceSnapshot& s, int k, int m, int g) {
    const double product = s.CovResults(0, k, g) * s.CovResults(0, m, g);
    return product != 0 ? s.CovResults(k, m, g) / product : -1;
}

// Dividing by the product of the variances turns the covariance determinant into the correlation
// one. Variances 4 and 9 with covariance 3 give 27 / 36 = 0.75, which is 1 - 0.5 * 0.5.
double correlationDeterminant(const CovarianceSnapshot& s, int g) {
    const double variances = s.CovResults(1, 0, g);
    return variances != -1 && variances != 0 ? s.CovResults(0, 0, g) / variances : -1;
}

// The text without a leading save header line and the empty line after it.
std::string withoutSaveHeader(const std::string& text) {
    if (text.rfind(kSaveHeader, 0) != 0) return text;
    std::size_t end = text.find('\n');
    // A header without a line end is the whole text, so nothing remains.
    if (end == std::string::npos) return std::string();
    ++end;
    // Accepts either kind of line end and drops one empty line at most. If the header ended the
    // text, `end` equals its size, which compare still accepts.
    if (text.compare(end, 1, "\n") == 0) ++end;
    else if (text.compare(end, 2, "\r\n") == 0) end += 2;
    return text.substr(end);
}

}  // namespace

// Integrates the density from -20 up to t with Simpson's rule, then doubles the upper tail.
// Callers pass an absolute value. At t = 0 the area is 0.5 and the result 1.
std::optional<double> T_Probability(double t) {
    if (!(t < 20)) return std::nullopt;  // 20 and above, infinities and NaN
    const double nu = 999;
    const int panels = 4000;
    const double h = (t + 20) / panels;
    auto f = [nu](double x) { return std::exp(-(nu + 1) / 2 * std::log(1 + x * x / nu)); };
    double c = 0;
    for (int panel = 1; panel <= panels; ++panel) {  // from the panel that ends at t down
        const double x = t - panel * h;
        // One Simpson panel: both ends count once, the midpoint four times. The normalizing factor
        // is constant and is applied once after the loop.
        c += h / 6 * (f(x) + 4 * f(x + h / 2) + f(x + h));
    }
    const double pi = 4 * std::atan(1.0);
    c *= std::exp(LnGamma(500) - LnGamma(499.5) - std::log(std::sqrt(999 * pi)));
    // The area is rounded to four decimals before doubling, so results move in steps of 0.0002.
    // For t = 1.96 the area is about 0.97486, rounded 0.9749, which gives 2 * 0.0251 = 0.0502.
    const double r = std::floor(c * 10000 + 0.5) / 10000;
    // Formatting 1 - r and reading it back removes the binary noise of the subtraction, so a tail
    // of zero is exactly 0 and falls under the limit below.
    const double p = 2 * leadingNumber(formatPattern(1 - r, "0.0000"));
    if (p < 0.0001) return std::nullopt;
    return p;
}

std::string covarianceReport(const CovarianceSnapshot& s, EventLoop& events) {
    const bool numerical = s.CovMode == "N";
    const int nFree = s.NFreeCov;
    // Maps a free position to its parameter number. CovResults takes the former, CovParValue and
    // the printed labels the latter; mixing them up goes wrong as soon as a parameter is not free.
    auto idx = [&s](int k) { return static_cast<long>(s.CovFreeIdx[at(k)]); };
    std::string out;
    auto line = [&out](const std::string& text) {
        out += text;
        out += kCrLf;
    };

    line(numerical ? "Parameter values, step sizes, link codes, and definitions for numerically "
                     "calculated covariances:"
                   : "Parameter values, step sizes, link codes, and definitions for analytically "
                     "calculated covariances:");
    line("");
    for (int i = 1; i <= s.NPar; ++i) {
        line(formatPattern(i, " 000) ") + eField(s.CovParValue[at(i)], 14) +
             eField(s.CovStepSize[at(i)], 16) + " " + field(s.LinkCode[at(i)], 3) + "  " +
             s.ParDesc[at(i)]);
    }
    line("");
    line(numerical ? "Reliable numerical covariance results should be similar among three grids "
                     "with quite different grid factors"
                   : "Analytical covariance results are redundant for all grids; likelihood "
                     "function value summary is meaningless");
    line("");
    line("Covariance constant: " + generalNumber(likelihoodConstantShown(s.InvLikeConst)));
    line("");
    line("                               Grid #1           Grid #2           Grid #3");
    line("");
    line("Factors:              1) " + eField(s.GridFactor[1], 13) + "  2) " +
         eField(s.GridFactor[2], 13) + "  3) " + eField(s.GridFactor[3], 13));
    line("");
    line("Likelihood function value summary:");
    // Slot 0 is a filler so that grids keep their numbers 1 to 3 as index.
    const GridSummary summary[4] = {{}, gridSummary(s, 1), gridSummary(s, 2), gridSummary(s, 3)};
    std::string mean = "   Mean:            ", sd = "   Std Dev:         ",
                cv = "   Coef of Var:     ";
    for (int g = 1; g <= 3; ++g) {
        mean += eField(summary[g].mean, 18);
        sd += eField(summary[g].sd, 18);
        cv += dField(summary[g].cv, 18);
    }
    line(mean);
    line(sd);
    line(cv);
    line("");

    line("Par#                               Standard errors of the estimates");
    for (int k = 1; k <= nFree; ++k) {
        line(numberField(idx(k), 3) + seField(s.CovResults(0, k, 1), 35) +
             seField(s.CovResults(0, k, 2), 18) + seField(s.CovResults(0, k, 3), 18));
        events.yield();
    }
    line("");
    line("Par#               Probabilities that the estimates do not differ from 0, then 1");
    for (int k = 1; k <= nFree; ++k) {
        const double x = s.CovParValue[at(idx(k))];
        std::string row = numberField(idx(k), 3) + std::string(17, ' ');
        for (int g = 1; g <= 3; ++g) {
            const double se = s.CovResults(0, k, g);
            if (se != -1) {
                // The second test measures the distance from 1. The absolute value also covers a
                // negative standard error, which comes from a negative variance.
                row += pField(T_Probability(std::fabs(x / se)), 10) +
                       pField(T_Probability(std::fabs((x - 1) / se)), 8);
            } else {
                // Prints -1 in both cells, since dividing by the marker would produce a plausible
                // but meaningless probability.
                row += pField(-1.0, 10) + pField(-1.0, 8);
            }
        }
        line(row);
        events.yield();
    }
    if (s.OptimisticSE != 0) {
        line("");
        line("Note: The above SE estimates are optimistic (under-estimated) conditional "
             "estimates");
    } else {
        line("");
        line("Par#,Par#                                   Correlations");
        // Starts m after k, as the diagonal would be 1; with one free parameter the table has no
        // lines. The covariance table below includes the diagonal, where the variances stand.
        for (int k = 1; k < nFree; ++k) {
            for (int m = k + 1; m <= nFree; ++m) {
                line(numberField(idx(k), 3) + numberField(idx(m), 5) +
                     dField(correlation(s, k, m, 1), 30) + dField(correlation(s, k, m, 2), 18) +
                     dField(correlation(s, k, m, 3), 18));
                events.yield();
            }
            events.yield();
        }
        line("");
        line("Par#,Par#                                   Covariances");
        for (int k = 1; k <= nFree; ++k) {
            for (int m = k; m <= nFree; ++m) {
                line(numberField(idx(k), 3) + numberField(idx(m), 5) +
                     eField(s.CovResults(k, m, 1), 30) + eField(s.CovResults(k, m, 2), 18) +
                     eField(s.CovResults(k, m, 3), 18));
                events.yield();
            }
            events.yield();
        }
    }
    line("");
    line("                                            Determinants");
    std::string det = "Covariance Matrix:  ", corr = "Correlation Matrix: ";
    for (int g = 1; g <= 3; ++g) {
        det += eField(s.CovResults(0, 0, g), 18);
        corr += eField(correlationDeterminant(s, g), 18);
    }
    line(det);
    line(corr);
    return out;
}

// Events are handled while the report is built, so `run` has to stay alive until this returns. The
// text is set before reportCollated, so the window already holds the report when the chooser comes
// forward.
void Collate_Covariance_Output(const CovarianceSnapshot& run, CovarianceReportView& view,
                               Platform& platform) {
    view.setStopCaption(
        "To save these results [restore or minimize this form then] choose 'Save covariance "
        "results as...'");
    platform.status.setPanel(5, 1, "Please be patient while covariance output is collated...");
    const std::string report = covarianceReport(run, platform.events);
    view.setReportText(report);
    platform.status.setPanel(5, 1, "");
    view.reportCollated();
}

SaveResult Save_CovReport(Dialogs& dialogs, const Clock& clock, const std::string& algFileTitle,
                          std::string& text) {
    FileDialogRequest request;
    request.title = "Save covariance data in...";
    request.filter = "All files (*.*)|*.*|Covariance files (*.cov)|*.cov|";
    // Filter numbers count from 1: the .cov filter is preselected unless the algorithm's own
    // filter is appended as the third.
    request.filterIndex = 2;
    if (fitsFilterList(algFileTitle)) {
        request.filter +=
            "Named for algorithm file (" + algFileTitle + ".*)|" + algFileTitle + ".*|";
        request.filterIndex = 3;
    }
    request.fileName = defaultFileName(clock, ".cov");
    // Strips an old header first, so that saving a saved report again does not stack a second one
    // on top.
    std::string saved = withoutSaveHeader(text);
    const SaveResult result = Save_Report(dialogs, request, saved);
    if (result == SaveResult::Saved) text = saved;
    return result;
}

}  // namespace qv
