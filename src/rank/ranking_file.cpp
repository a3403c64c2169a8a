/*
 * Turns the ranked table into the text of the results file, taking the rows from slot 2 and
 * choosing AICc or QAICc columns by the form's mode. It only builds the string; Save_Ranks writes
 * it.
 */
#include "rank/ranking_file.h"

#include "common/number_text.h"

namespace qv {

namespace {

std::string number(double v, const char* pattern, int width) {
    return RJust(formatPattern(v, pattern), width);
}

// The word is padded to the same width as a number, so the columns after it stay in line.
std::string numberOrUndefined(const std::optional<double>& v, const char* pattern, int width) {
    return v ? number(*v, pattern, width) : RJust("undefined", width);
}

}  // namespace

std::string rankingFileText(const RankForm& form) {
    const char* const crlf = "\r\n";
    const bool q = qaiccMode(form);
    std::string t = number(form.NModels, "####0", 6) + " < Number of models ranked";
    if (q) t += "; C-hat for QAICc calculation: " + formatPattern(form.CHat, "0.000");
    t += crlf;
    // Header and rows share their widths: 6 + 12 + 6 + 12 + 12 + 12 = 60 characters, then two file
    // names of 2 + 40 each. Change both together.
    t += q ? " Model     -nln[L] #Prms       QAICc      dQAICc     QAIC Wt"
           : " Model     -nln[L] #Prms        AICc       dAICc      AIC Wt";
    t += "                            Algorithm file                           Covariance file"
         "  Notes>";
    t += crlf;
    for (int b = 1; b <= form.NModels; ++b) {
        const RankedModel& m = form.model(2, b);
        t += number(b, "####0", 6) + number(m.NegLnL, "0.0000E+00", 12) +
             number(m.ModelK, "####0", 6) + number(score(m, q), "0.0000E+00", 12) +
             numberOrUndefined(delta(m, q), "0.0000E+00", 12) +
             numberOrUndefined(weight(m, q), "0.00000", 12) + "  " + RJust(m.ModelAlgFile, 40) +
             "  " + RJust(m.ModelCovFile, 40) + "  " + m.ModelNotes + crlf;
    }
    if (form.AveragingDone == -1) t += crlf + form.txtAverage + crlf;
    return t;
}

}  // namespace qv
