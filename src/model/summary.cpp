/*
 * Builds the results summary as one long text of labelled figures and comma-separated tables and
 * hands it to the summary window. Results_Summary evaluates the model once when some parameter is
 * not 0, then calls MODEL with code -1 while the window is registered in the model's summary
 * state. Write_Summary joins the parts in order, after asking for the number of chi-square
 * simulations. The parts read the model without changing it, and in each of them
 * EvaluatedSinceInit decides whether predicted figures are printed or a placeholder takes their
 * place.
 */
#include "model/summary.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "model/chi2_randomization.h"
#include "model/gamma.h"
#include "model/model.h"
#include "shell/fuse_groups.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

// What a figure shows when it has no value, and what the model's figures show before an
// evaluation on the current data.
constexpr const char* kUndefined = "undefined";
constexpr const char* kNeedsEvaluation = "needs an evaluation";

constexpr const char* kNotEvaluatedNote =
    "No evaluation of the model has been made on the current data: the objective, the "
    "estimates, the predicted tables and the chi-square need one, at parameter values that "
    "are not all 0 and incur no penalty.";
constexpr const char* kPredictedNeedsEvaluation =
    "The predicted tables need an evaluation of the model on the current data.";
constexpr const char* kChi2NeedsEvaluation =
    "The chi-square diagnostic needs an evaluation of the model on the current data.";

// Ln-gamma values from which the trip-length moments are no longer computed.
constexpr double kLnGammaLimit = 700;

std::string line(const std::string& text) {
    return text + kCrLf;
}

std::string integer(long n) {
    return generalNumber(static_cast<double>(n));
}

std::string num(double v, const char* pattern = "###0.0000") {
    return formatPattern(v, pattern);
}

// An empty optional is a statistic the data are too few for, and it prints as a word instead of a
// misleading 0.
std::string num(const std::optional<double>& v, const char* pattern = "###0.0000") {
    return v ? formatPattern(*v, pattern) : std::string(kUndefined);
}

// R(p, n): a number under a pattern, right-justified in n characters.
std::string R(double v, const char* pattern, int width) {
    return RJust(formatPattern(v, pattern), width);
}

// A label padded to `width`, then the value at once.
std::string labelLine(const std::string& label, const std::string& value, int width = 67) {
    // The value is appended as it is, so a label longer than the width pushes its value to the
    // right instead of being cut.
    return line(PadRight(width, label) + value);
}

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (those of the form 10xxxxxx).
// The sign in "Sigma²" takes two bytes but one column; counting bytes would pad that label one
// blank short.
std::size_t charCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Mean and SD of a Weibull trip length whose survival after t hours is exp(-rate t^shape).
void weibullMoments(double rate, double shape, double& mean, double& sd) {
    // Two special results come back in place of moments: 0 and 0 for a rate of 0, and -1 and -1
    // when the moments cannot be computed. The -1 values are set before the checks, so each early
    // return below leaves them standing.
    mean = 0;
    sd = 0;
    if (rate == 0) return;
    mean = -1;
    sd = -1;
    // The negated comparison also turns away a shape that is not a number, which a plain test for
    // 0.1 or less would let through.
    if (rate < 0 || !(shape > 0.1)) return;
    const double g1 = LnGamma(1 + 1 / shape);
    const double g2 = LnGamma(1 + 2 / shape);
    if (!(g1 < kLnGammaLimit && g2 < kLnGammaLimit)) return;
    // The mean is rate^(-1/shape) times Gamma(1 + 1/shape). Rate 0.25 and shape 2 give 2 x 0.8862
    // = 1.772 hours, and an SD of sqrt((1 - 0.7854) x 4) = 0.927. The max below keeps a difference
    // that rounding made slightly negative out of the square root.
    const double m = std::pow(rate, -1 / shape) * std::exp(g1);
    const double s = std::sqrt(std::max(0.0, std::exp(g2) - std::exp(g1) * std::exp(g1)) *
                               std::pow(rate, -2 / shape));
    // A tiny rate can overflow the power, so both results are checked before either is handed out;
    // the caller never gets one valid moment beside an invalid one.
    if (!std::isfinite(m) || !std::isfinite(s)) return;
    mean = m;
    sd = s;
}

// The hour label of the summaries' rows: the hour right-justified in 6, the last hour class
// written " H&>".
std::string hourLabel(long u, long H) {
    // For H = 9 the hours 1..8 print as plain numbers and the last class as "   9&>", again 6
    // characters wide, so the columns after it stay aligned.
    if (u < H) return R(static_cast<double>(u), "####0", 6);
    return RJust(" " + integer(H) + "&>", 6);
}

// "Hour  >," and the hours 1..H, the last one followed by "&>".
std::string hourHeader(long H) {
    std::string t = "Hour  >,";
    for (long h = 1; h < H; ++h) t += R(static_cast<double>(h), "###0", 7) + ",";
    return line(t + R(static_cast<double>(H), "###0", 7) + "&>");
}

// Rows of a trip-end table for the catches C down to 0, a cell per hour 1..H.
template <class Cell>
std::string tripTableRows(long H, long C, Cell cell) {
    // The largest catch is printed first, so the table reads like a graph with catch rising
    // upwards. The callback gets the hour before the catch, and the last cell of a row has no
    // comma.
    std::string t;
    for (long k = C; k >= 0; --k) {
        std::string row = R(static_cast<double>(k), "##0", 7) + ",";
        for (long h = 1; h <= H; ++h) row += cell(h, k) + (h < H ? "," : "");
        t += line(row);
    }
    return t;
}

std::string joined(const std::vector<std::string>& cells) {
    std::string t;
    for (std::size_t i = 0; i < cells.size(); ++i) t += (i ? "," : "") + cells[i];
    return line(t);
}

// A predicted figure in its field, or "undefined" before any evaluation on the current data.
struct Predicted {
    // The field keeps its width in both cases, so tables line up with or without predictions. The
    // value is computed by the caller before this test is made, which is why callers guard their
    // reads of the prediction tables with the same flag.
    bool evaluated;
    std::string operator()(double v, const char* pattern, int width) const {
        return evaluated ? R(v, pattern, width) : RJust(kUndefined, width);
    }
};

}  // namespace

// Both types go through the same formula, with Psi and Phi for ASI boats and Alpha and Beta for
// ASD boats. Zeta does not enter, so the ASD figures hold for Zeta = 0, as the printed line says.
TripLengths Trip_Lengths(const ModelVariables& v) {
    TripLengths t;
    weibullMoments(v.Psi, v.Phi, t.MeanTripASI, t.SDTripASI);
    weibullMoments(v.Alpha, v.Beta, t.MeanTripASD, t.SDTripASD);
    return t;
}

DataStatistics Data_Statistics(const TripData& d) {
    DataStatistics s;
    const long N = d.SimNBoats;
    const long H = d.SimMaxHoursPlus1;
    // Without boats the statistics are returned as constructed, which also keeps n from being a
    // divisor of 0 below.
    if (N == 0) return s;
    const double n = static_cast<double>(N);

    double cph = 0, hours = 0, hours2 = 0;
    std::vector<double> nh(static_cast<std::size_t>(H) + 1), Sh(nh.size()), Qh(nh.size());
    for (long i = 1; i <= N; ++i) {
        const long h = d.Hours[i];
        const double c = d.Catch[i];
        if (h > 0) cph += c / h;
        // A trip recorded in hour h ended somewhere between h - 1 and h and is counted as h - 0.5
        // hours long. Trips recorded in hours 1 and 3 count as 0.5 and 2.5, a mean of 1.5.
        hours += h - 0.5;
        hours2 += (h - 0.5) * (h - 0.5);
        // Number of trips, sum of catches and sum of squared catches per hour class, used by the
        // statistics stratified by hour. The recorded hour is the index, so it must lie in 0..H.
        nh[h] += 1;
        Sh[h] += c;
        Qh[h] += c * c;
    }
    s.BoatMeanCpH = cph / n;
    s.MeanHoursPerBoat = hours / n;
    // The spread needs at least two boats. With one, the variance, standard error and SD are not
    // assigned, while the two means above are.
    if (N > 1) {
        double dev = 0;
        for (long i = 1; i <= N; ++i) {
            const long h = d.Hours[i];
            if (h > 0) {
                const double e = static_cast<double>(d.Catch[i]) / h - *s.BoatMeanCpH;
                dev += e * e;
            }
        }
        s.BoatVarCpH = dev / (n - 1);
        s.BoatMeanCpHSE = std::sqrt(*s.BoatVarCpH / n);
        const double m = *s.MeanHoursPerBoat;
        // This is the sum of squares less n times the squared mean, over n - 1. For 0.5 and 2.5
        // hours it is (6.5 - 4.5) / 1 = 2, an SD of 1.414. Rounding can take the difference just
        // below 0 when the trips are equally long, hence the max.
        s.SDHoursPerBoat = std::sqrt(std::max(0.0, (hours2 - m * m * n) / (n - 1)));
    }

    double mean = 0, var = 0;
    for (long h = 1; h <= H; ++h) {
        // Each hour's mean catch is divided by the hours and weighted by that hour's share of the
        // boats. Two trips of hour 2 with catches 2 and 4 give 3 x 2 / (2 x 2) = 1.5, the same as
        // the mean of their rates 1 and 2.
        const double m = nh[h] > 0 ? Sh[h] / nh[h] : 0;
        mean += m * nh[h] / (n * h);
        // Adds the sample variance of the catches within the hour, weighted by the share of boats
        // and divided by h. The same two trips give (20 - 18) x 1 / (1 x 2) = 1. An hour with a
        // single trip has no variance and adds nothing.
        if (nh[h] > 1) var += (Qh[h] - m * m * nh[h]) * (nh[h] / n) / ((nh[h] - 1) * h);
    }
    s.HourMeanCpH = mean;
    s.HourVarCpH = var;
    s.HourMeanCpHSE = std::sqrt(std::max(0.0, var / n));
    return s;
}

// A parameter counts as free when its step size is not 0. Parameters are numbered from 1, so
// StepSize must hold at least NPar + 1 elements; element 0 is not looked at.
int Free_Parameter_Count(const std::vector<double>& StepSize, std::int16_t NPar) {
    int K = 0;
    for (int i = 1; i <= NPar; ++i) K += StepSize[i] != 0;
    return K;
}

std::int16_t Ask_NChiSims(Dialogs& dialogs) {
    // The question is repeated without a message until the reply converts to a 16-bit integer of 0
    // or more, so the caller needs no check of its own. 0 is accepted.
    for (;;) {
        const std::string reply = dialogs.inputBox(
            "Please enter the number of simulations to be used for the chi² calculation:",
            "More simulations improve chi-square estimate", "", -1, -1);
        const std::optional<std::int16_t> n = toInt16(leadingNumber(reply));
        if (n && *n >= 0) return *n;
    }
}

// Width is measured in characters through charCount. Text that already fills the width comes back
// whole and with no blank added, so a separator has to be part of the text.
std::string PadRight(int width, const std::string& text) {
    const long pad = width - static_cast<long>(charCount(text));
    return pad > 0 ? text + std::string(static_cast<std::size_t>(pad), ' ') : text;
}

std::string Values_Line(int width, const std::string& label, std::initializer_list<double> values) {
    std::string t = PadRight(width, label);
    bool first = true;
    for (double v : values) {
        if (!first) t += ", ";
        t += generalNumber(v);
        first = false;
    }
    return t + kCrLf;
}

// The last cell of a row is not padded but gets the line end instead. Index and last count from 0.
std::string Format_Cell(int width, const std::string& text, int index, int last) {
    if (index >= last) return line(text);
    return PadRight(width, text);
}

// Cells shorter than 10 characters are padded to 10 and longer ones stand as they are. No
// separators are added here: the heading texts bring their own commas and leading blanks, which
// set the column widths.
std::string Format_Row(const std::vector<std::string>& texts) {
    const int last = static_cast<int>(texts.size()) - 1;
    std::string t;
    for (int a = 0; a <= last; ++a) t += Format_Cell(10, texts[a], a, last);
    return t;
}

// Figures that come from the data alone are printed in any case; those that come from the model
// depend on ev. K, the number of free parameters, is passed in because the step sizes are not part
// of the model state.
std::string Summary_FirstPart(const ModelState& m, int K) {
    const ModelSettings& st = m.settings;
    const TripData& d = m.data;
    const ModelVariables& v = m.vars;
    const bool ev = m.EvaluatedSinceInit;
    const long N = d.SimNBoats;
    const long H = d.SimMaxHoursPlus1;
    const int n = st.NDureris;
    const DataStatistics ds = Data_Statistics(d);
    std::string t;

    if (st.DataKind == "S") {
        t += line(
            "Results summary for records lacking data on the number of licensed dureris "
            "and the number of angling lines:");
        t += line(
            "(With sufficient data, the proportion of boat-trips having 1, 2 or 3 "
            "licensed dureris can be estimated)");
    } else {
        t += line(
            "Results summary for records that include data on the number of licensed "
            "dureris and the number of angling lines:");
    }
    t += kCrLf;
    t += line(
        "Zeta > 0 indicates the mean length of a daily boat-trip decreases with angling "
        "success");
    t += line(
        "Zeta < 0 indicates the mean length of a daily boat-trip increases with angling "
        "success");
    t += kCrLf;
    t += line("ASI: Angling Success Independent");
    t += line("ASD: Angling Success Dependent");
    t += line("DBL: Daily Bag Limit");
    t += line("CpH: Catch per Hour");
    t += kCrLf;

    t += labelLine("The input data file name is:", st.DataFileName, 35);
    t += labelLine("The algorithm file name is:", m.summary.AlgFileName, 35);
    t += kCrLf;
    t += labelLine("The chosen maximum number of hours for a daily boat-trip is:", integer(H - 1));
    t += labelLine("The number of dureris in the angling party is:", integer(n));
    if (st.DataKind != "S") t += labelLine("The number of lines angled is:", integer(st.NLines));
    t += labelLine("The DBLs for parties of 1, 2 and 3 licensed dureris are:",
                   integer(st.DBL) + ", " + integer(2L * st.DBL) + ", and " + integer(3L * st.DBL));
    t += labelLine("The -binomial CpH is calculated up to a catch of:", integer(st.MaxCatch));
    t += kCrLf;
    t += labelLine("Twice the multinomial -ln[likelihood] is:",
                   ev ? num(v.BestF) : kNeedsEvaluation);
    t += kCrLf;
    t += labelLine("The number of free parameters is:", integer(K));
    std::string aicc = kNeedsEvaluation;
    // The small-sample correction has a meaning only with more observations than K + 1.
    if (ev) aicc = N <= K + 1 ? kUndefined : num(v.BestF + 2.0 * K * N / (N - K - 1));
    t += labelLine("The Akaike Information Criterion (AICc) is:", aicc);
    t += kCrLf;
    // The mean catch rate of the fleet is the parties' rates weighted by their shares. The loop
    // condition includes ev, so before an evaluation nothing is read from the estimates.
    double modelMean = 0;
    for (int s = 1; s <= n && ev; ++s) modelMean += v.ModelPartyProp[s] * v.Mu[s];
    t += labelLine("The mean CpH from this analysis is:", ev ? num(modelMean) : kNeedsEvaluation);
    t += labelLine("The stratified by boat sample mean CpH is:",
                   num(ds.BoatMeanCpH) + ", SE:" + num(ds.BoatMeanCpHSE));
    t += labelLine("The stratified by hour sample mean CpH is:",
                   num(ds.HourMeanCpH) + ", SE:" + num(ds.HourMeanCpHSE));
    t += labelLine("The stratified by hour sample variance in CpH is:", num(ds.HourVarCpH));
    t += kCrLf;
    t += labelLine("The mean number of hours per boat is:",
                   num(ds.MeanHoursPerBoat) + ", SD:" + num(ds.SDHoursPerBoat));
    t += kCrLf;

    // Everything below prints estimates or predicted tables, so the part ends here without an
    // evaluation. The boat total is printed on this path too, because its usual place further down
    // is not reached.
    if (!ev) {
        t += line(kNotEvaluatedNote);
        t += kCrLf;
        t += labelLine("The total number of boats is:", R(static_cast<double>(N), "#####0", 6));
        return t;
    }

    auto party = [](const char* before, int s, const char* after) {
        return before + integer(s) + after;
    };
    // In form "M" the loops over Mu and Sigma² run once, for the full party n; in the other form
    // they list each party. The blank line is written inside the loop in the first case and after
    // it in the second, so both layouts end with one.
    const int first = st.ModelForm == "M" ? n : 1;
    for (int s = first; s <= n; ++s) {
        t += labelLine(party("The -binomial CpH (Mu) for a party of ", s, " is:"), num(v.Mu[s]));
        if (st.ModelForm == "M") t += kCrLf;
    }
    if (st.ModelForm != "M") t += kCrLf;
    for (int s = first; s <= n; ++s) {
        t += labelLine(party("The -binomial variance in CpH (Sigma²) for a party of ", s, " is:"),
                       num(v.Sigma2[s]));
        if (st.ModelForm == "M") t += kCrLf;
    }
    if (st.ModelForm != "M") t += kCrLf;

    // The negative binomial is a Poisson count whose rate follows a gamma distribution, so its
    // variance splits in two: the Poisson part equals the mean and the gamma part is the rest. Mu
    // 0.5 and Sigma² 1.2 give 0.5 and 0.7.
    for (int s = 1; s <= n; ++s) {
        t += labelLine(party("The Poisson variance contribution for a party of ", s, " is:"),
                       num(v.Mu[s]));
    }
    t += kCrLf;
    for (int s = 1; s <= n; ++s) {
        t += labelLine(party("The gamma variance contribution for a party of ", s, " is:"),
                       num(v.Sigma2[s] - v.Mu[s]));
    }
    t += kCrLf;
    // Only parties smaller than n can be misclassified, so there are n - 1 proportions: one line
    // for n = 2, two for n = 3 and none for n = 1.
    if (st.ModelForm == "M" && n == 2) {
        t += labelLine("The proportion misclassified from a party of 1 > 2 is:",
                       num(v.MisC[1], "0.0000"));
    }
    if (st.ModelForm == "M" && n == 3) {
        t += labelLine("The proportion misclassified from a party of 1 > 3 is:",
                       num(v.MisC[1], "0.0000"));
        t += labelLine("The proportion misclassified from a party of 2 > 3 is:",
                       num(v.MisC[2], "0.0000"));
    }
    t += kCrLf;

    t += labelLine("The Weibull distribution value for Psi (ASI) is:", num(v.Psi));
    t += labelLine("The Weibull distribution value for Phi (ASI) is:", num(v.Phi));
    t += kCrLf;
    t += labelLine("The Weibull distribution value for Alpha (ASD) is:", num(v.Alpha));
    t += labelLine("The Weibull distribution value for Beta (ASD) is:", num(v.Beta));
    t += kCrLf;
    // Label width 64 and a field of 9 end in the same column as a value like 0.1234 printed after
    // width 67, so the decimals line up while there is still room for a sign and more digits.
    t += labelLine(
        "The value for Zeta (trip length coefficient, ASD) is:", R(v.ModelZeta, "##0.0000", 9), 64);
    t += labelLine("The value for Rho (Dureri skill coefficient) is:", num(v.ModelRho, "#0.0000"));
    t += kCrLf;

    t += labelLine("The proportion of ASD boats is:", num(v.ASDProp, "0.0000"));
    t += kCrLf;
    for (int s = 1; s <= n; ++s) {
        t += labelLine(party("The proportion of boats with a party of ", s, " is:"),
                       num(v.ModelPartyProp[s], "0.0000"));
    }
    t += kCrLf;
    t += labelLine("The total number of boats is:", R(static_cast<double>(N), "#####0", 6));
    t += kCrLf;
    for (int s = 1; s <= n; ++s) {
        t += labelLine(party("The number of boats with a party of ", s, " quitting is:"),
                       R(N * v.ModelPartyProp[s], "####0.00", 6));
    }
    t += kCrLf;

    const TripLengths tl = Trip_Lengths(v);
    t += labelLine("The predicted mean length (hours) of a boat-trip (ASI):",
                   num(tl.MeanTripASI, "#0.0000") + ", SD: " + num(tl.SDTripASI, "#0.0000"));
    t += labelLine("The predicted mean length (hours) of a boat-trip (ASD):",
                   num(tl.MeanTripASD, "#0.0000") + ", SD: " + num(tl.SDTripASD, "#0.0000") +
                       " (when Zeta=0)");
    t += kCrLf;
    for (int s = 1; s <= n; ++s) {
        // The cumulative tables at hour H cover the whole day for each party size. They take the
        // party's share as a factor to become fleet numbers, just as the quitting tables do in
        // Summary_FitTables.
        const double quit =
            (m.tables.CumQuitDBLASI(s, H) + m.tables.CumQuitDBLASD(s, H)) * v.ModelPartyProp[s];
        t += labelLine(
            party("The number of boats quitting due to the DBL in a party of ", s, " is:"),
            R(quit, "####0.00", 6));
    }
    return t;
}

std::string Summary_TripTables(const ModelState& m) {
    const TripData& d = m.data;
    const long H = d.SimMaxHoursPlus1;
    const long C = m.settings.MaxCatch;

    // The observed table is counted from the trips themselves, so that it stands even before
    // any evaluation has built the model's own copy.
    Array2<long> obs(H, C);
    // Each trip adds one to the cell of its hour and catch, so the hours must lie in 0..H and the
    // catches in 0..MaxCatch. The printed columns start at hour 1, so a trip recorded in hour 0
    // would not show.
    for (long i = 1; i <= d.SimNBoats; ++i) ++obs(d.Hours[i], d.Catch[i]);

    std::string t = kCrLf;
    t += line("Observed number of boat-trips ending during the previous hour by catch:");
    t += kCrLf;
    t += hourHeader(H);
    t += kCrLf;
    t += tripTableRows(
        H, C, [&](long h, long k) { return R(static_cast<double>(obs(h, k)), "###0", 7); });
    t += line("Catch ^,");
    t += kCrLf;

    t += line("Predicted number of boat-trips ending during the previous hour by catch:");
    t += kCrLf;
    // The heading stays and one line of explanation replaces the table, so the predicted table is
    // not touched before it has been computed.
    if (!m.EvaluatedSinceInit) return t + line(kPredictedNeedsEvaluation);
    t += hourHeader(H);
    t += kCrLf;
    const Array2<double>& pred = m.tables.PredTable;
    t += tripTableRows(H, C, [&](long h, long k) { return R(pred(h, k), "###0.00", 7); });
    t += line("Catch ^,");
    return t;
}

// The block is used only after an evaluation; otherwise it is ignored and the caller may pass an
// empty text.
std::string Summary_Chi2Part(const ModelState& m, const std::string& block) {
    std::string t = kCrLf;
    t += line("Chi-square randomization diagnostic of model fit:");
    t += kCrLf;
    return t + (m.EvaluatedSinceInit ? block : line(kChi2NeedsEvaluation));
}

std::string Summary_FitTables(const ModelState& m) {
    const TripData& d = m.data;
    const EngineTables& tb = m.tables;
    const ModelVariables& v = m.vars;
    const bool ev = m.EvaluatedSinceInit;
    const Predicted pred{ev};
    const long H = d.SimMaxHoursPlus1;
    const long C = m.settings.MaxCatch;
    const int n = m.settings.NDureris;
    const std::string undefined13 = RJust(kUndefined, 13), undefined14 = RJust(kUndefined, 14),
                      undefined16 = RJust(kUndefined, 16);

    std::vector<double> PredByCatch(static_cast<std::size_t>(C) + 1);
    std::vector<double> PredByCatchASI(PredByCatch.size()), PredByCatchASD(PredByCatch.size());
    // Summing the predicted tables over the hours gives the boats per catch. Without an evaluation
    // the loop does not run and the zeros stay, which lets the catch table below read these
    // vectors without a test.
    for (long k = 0; k <= C && ev; ++k) {
        for (long h = 1; h <= H; ++h) {
            PredByCatch[k] += tb.PredTable(h, k);
            PredByCatchASI[k] += tb.PredTableASI(h, k);
            PredByCatchASD[k] += tb.PredTableASD(h, k);
        }
    }

    std::string t = kCrLf;
    t += line("Summary of model fit over time: ");
    t += kCrLf;
    t += Format_Row({"      ,", "  Observed,", "    Predicted,", "      Observed,",
                     "     Predicted,", "             ,", "    Predicted,", "    Predicted"});
    t += Format_Row({"      ,", "#_of_Boats,", "   #_of_Boats,", "    #_of_Boats,",
                     "    #_of_Boats,", "   Cumulative,", "  #_ASI_Boats,", "  #_ASD_Boats"});
    t += Format_Row({"  Hour,", "  Quitting,", "     Quitting,", " Still_Fishing,",
                     " Still_Fishing,", "   Difference,", "     Quitting,", "     Quitting"});
    t += kCrLf;
    for (long u = 0; u <= H; ++u) {
        const std::string obsQuit = R(d.ObsHourCount[u], "####0", 13);
        const std::string obsStill = R(d.ObsStill[u], "####0", 14);
        // Row 0 is the start of the day: the observed numbers are shown, but no prediction is
        // read, even after an evaluation.
        if (u == 0) {
            t += joined({hourLabel(u, H), obsQuit, undefined13, obsStill, undefined14, undefined13,
                         undefined13, undefined13});
            continue;
        }
        double asi = 0, asd = 0;
        // The quitting tables are kept per party size; weighting them by the parties' shares and
        // adding them up gives the ASI and ASD numbers of the whole fleet.
        for (int s = 1; s <= n && ev; ++s) {
            asi += v.ModelPartyProp[s] * tb.QuitAllASI(s, u);
            asd += v.ModelPartyProp[s] * tb.QuitAllASD(s, u);
        }
        const double still = ev ? tb.PredStill[u] : 0;
        t += joined({hourLabel(u, H), obsQuit, pred(ev ? tb.PredQuit[u] : 0, "####0.00", 13),
                     obsStill, pred(still, "####0.00", 14),
                     pred(d.ObsStill[u] - still, "####0.00", 13), pred(asi, "####0.00", 13),
                     pred(asd, "####0.00", 13)});
    }
    t += kCrLf;

    t += line("Summary of model fit over catch:");
    t += kCrLf;
    t += Format_Row({"      ,", "  Observed,", "    Predicted,", "              ,",
                     "              ,", "             ,", "    Predicted,", "    Predicted"});
    t += Format_Row({"      ,", "#_of_Boats,", "   #_of_Boats,", "    Cumulative,",
                     "    Cumulative,", "   Cumulative,", "  #_ASI_Boats,", "  #_ASD_Boats"});
    t += Format_Row({" Catch,", "  Quitting,", "     Quitting,", "      Observed,",
                     "     Predicted,", "   Difference,", "     Quitting,", "     Quitting"});
    t += kCrLf;
    // O and P are running totals of observed and predicted boats, from which the cumulative
    // columns and their difference (observed less predicted) come. The fleet's catch is the sum of
    // catch times boats: 3 boats with 4 fish and 2 with 12 add 12 + 24 = 36.
    double ObsFleetCatch = 0, PredFleetCatch = 0, O = 0, P = 0;
    for (long k = 0; k <= C; ++k) {
        const double count = d.CatchCount[k];
        ObsFleetCatch += static_cast<double>(k) * count;
        PredFleetCatch += static_cast<double>(k) * PredByCatch[k];
        O += count;
        P += PredByCatch[k];
        t += joined({R(static_cast<double>(k), "####0", 6), R(count, "####0", 13),
                     pred(PredByCatch[k], "####0.00", 13), R(O, "####0", 14),
                     pred(P, "####0.00", 14), pred(O - P, "####0.00", 13),
                     pred(PredByCatchASI[k], "####0.00", 13),
                     pred(PredByCatchASD[k], "####0.00", 13)});
    }
    t += kCrLf;

    t += line("Miscellaneous hourly summary statistics:");
    t += kCrLf;
    t += Format_Row({"      ,", "  Observed,", "   Observed_Mean,", "  Observed_SD_of,",
                     "       Predicted,", "       Predicted"});
    t += Format_Row({"      ,", "#_of_Boats,", " Catch_for_Boats,", " Catch_for_Boats,",
                     " Catch_for_Boats,", " Catch_for_Boats"});
    t += Format_Row({"  Hour,", "  Quitting,", "        Quitting,", "        Quitting,",
                     "    Not_Quitting,", "        Quitting"});
    t += kCrLf;
    for (long i = 0; i <= H; ++i) {
        const std::string label = hourLabel(i, H);
        const std::string quit = R(d.ObsHourCount[i], "####0", 13);
        // The first and last rows print "undefined" for the observed mean and spread whatever the
        // data hold. In the last one only the mean for boats quitting is predicted, since no later
        // hour follows for boats still fishing.
        if (i == 0) {
            t += joined({label, quit, undefined16, undefined16, undefined16, undefined16});
        } else if (i == H) {
            t += joined({label, quit, undefined16, undefined16, undefined16,
                         pred(ev ? tb.PredMeanCatchQuit[H] : 0, "####0.000", 16)});
        } else {
            t += joined({label, quit, R(d.ObsMeanCatch[i], "####0.000", 16),
                         R(d.ObsSECatch[i], "####0.000", 16),
                         pred(ev ? tb.PredMeanCatchStill[i] : 0, "####0.000", 16),
                         pred(ev ? tb.PredMeanCatchQuit[i] : 0, "####0.000", 16)});
        }
    }
    t += kCrLf;

    t += labelLine("The observed total catch by this fleet is:", num(ObsFleetCatch, "#####0.00"),
                   75);
    t += labelLine("The predicted total catch by this fleet for these parameters and DBLs is:",
                   ev ? num(PredFleetCatch, "#####0.00") : kNeedsEvaluation, 75);
    t += kCrLf;
    t += line("Re-run this model with the same parameter estimates, but with different DBLs, ");
    t += line(
        "to evaluate the effectiveness of those DBLs in constraining total catch by the "
        "fleet.");
    return t;
}

void Write_Summary(ModelState& m, Platform& platform, const std::vector<double>& StepSize,
                   std::int16_t NPar) {
    const int K = Free_Parameter_Count(StepSize, NPar);
    const bool ev = m.EvaluatedSinceInit;
    // Asked before the window is shown and the old text cleared. Without an evaluation there is no
    // chi-square to compute, so the user is not asked and 0 stands in.
    const std::int16_t NChiSims = ev ? Ask_NChiSims(platform.dialogs) : 0;
    SummaryView* view = m.summary.view;
    if (view) view->showSummary();
    m.OutText.clear();
    platform.status.setPanel(5, 1, "One moment please...");
    platform.events.yield();

    // The text is set in two stages: the first part and the trip tables reach the window before
    // the randomization starts, and the complete text replaces them afterwards. Without a window
    // the whole text is still built in OutText.
    m.OutText = Summary_FirstPart(m, K) + Summary_TripTables(m);
    if (view) view->setSummaryText(m.OutText, true);
    const std::string block = ev ? Chi2_Randomization(m, NChiSims, platform).text : "";
    m.OutText += Summary_Chi2Part(m, block) + Summary_FitTables(m);
    if (view) view->setSummaryText(m.OutText, false);
    platform.status.setPanel(5, 1, "");
}

void Results_Summary(Workspace& ws, Platform& platform, SummaryView& view) {
    ComputationGuard running(ws);
    ParamSet& par = ws.par;
    ModelCallVars& c = ws.model.call;
    // Fuses are applied to the parameter values before each call, so the evaluation and the
    // summary work from the same fused values. The remaining arguments are those kept from the
    // model's last call.
    auto callModel = [&](std::int32_t code) {
        Apply_Fuses(par.ParValue, par, ws.fuse, ws.eval);
        MODEL(ws.model, platform,
              ModelCall{c.ModelF, par.ParValue, par.StepSize, par.ParDesc, par.LinkCode, par.NPar,
                        code, c.NObs, c.ModelGrad, c.ModelHess, c.NSample});
    };
    bool allZero = true;
    for (int i = 1; i <= par.NPar; ++i) allZero = allZero && par.ParValue[i] == 0;
    // The codes may have changed since the groups were last built (a load of algorithm data
    // builds none).
    Build_FuseGroups(par, ws.fuse);
    // With all parameters at 0 the evaluation is skipped, and whether predicted figures appear
    // then depends on an earlier one. The test comes before the first call because callModel may
    // change the values through the fuses.
    if (!allZero) {
        platform.status.setPanel(5, 1, "One moment please while one function call is executed...");
        callModel(1);
        platform.status.setPanel(5, 1, "");
    }
    ws.model.summary.AlgFileName = ws.alg.AlgFileName;
    // The window is registered only for the duration of the call with code -1 and removed right
    // after it, so the model keeps no pointer to a view that belongs to the caller.
    ws.model.summary.view = &view;
    callModel(-1);
    ws.model.summary.view = nullptr;
}

}  // namespace qv
