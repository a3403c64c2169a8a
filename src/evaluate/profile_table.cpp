/*
 * Turns a finished profile and its summary statistics into one block of text, appended line by
 * line, without changing the profile. The curves must already have been derived by Profile_Stats,
 * and the statistics come from the arguments, not from the record.
 */
#include "evaluate/profile_table.h"

#include "common/number_text.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

// The pattern is 14 characters long, so a width of 15 leaves room for a minus sign.
std::string field(double value) {
    return RJust(formatPattern(value, kProfileTableFormat), 15);
}

}  // namespace

std::string Profile_Table(const Profile& prof, double EstEV, double ProfMode, double EstDiff,
                          double EstSE, ProfileTableKind kind) {
    // Chooses both the header and the contents of columns 4 and 5, which must change together.
    const bool regions = kind != ProfileTableKind::Prior;
    std::string OutText;
    switch (kind) {
        case ProfileTableKind::MaxLike:
            OutText = "Maximum-likelihood confidence distribution data";
            break;
        case ProfileTableKind::Posterior: OutText = "Bayesian posterior distribution data"; break;
        case ProfileTableKind::Prior: OutText = "Bayesian prior distribution data"; break;
    }
    OutText += kCrLf;
    OutText += kCrLf;
    OutText += regions ? "  Point       Value         -ln[L]           PDF        CI on mode     "
                         "CI on mean     Normal PDF"
                       : "  Point       Value         -ln[L]           PDF        Cumulative     "
                         "Attenuated     Normal PDF";
    OutText += kCrLf;
    for (int i = 1; i <= prof.NProfPoints; ++i) {
        OutText += RJust(formatPattern(i, "##0"), 5) + "    ";
        OutText += field(prof.ProfX[i]) + field(prof.ProfNegLnL[i]) + field(prof.ProfPDF[i]);
        // ProfCum is sized by Profile_Stats and not by Size_Profile, so a prior table needs the
        // statistics run first. A cumulative value of 0.9 is followed by 0.1.
        if (regions)
            OutText += field(prof.ProfCIMode[i]) + field(prof.ProfCIMean[i]);
        else
            OutText += field(prof.ProfCum[i]) + field(1 - prof.ProfCum[i]);
        OutText += field(prof.ProfNormPDF[i]) + kCrLf;
    }
    OutText += kCrLf;
    OutText += "Max Likelihood: " + field(ProfMode) + kCrLf;
    OutText += "Expected Value: " + field(EstEV) + kCrLf;
    OutText += "Estimated Diff: " + field(EstDiff) + kCrLf;
    // A difference of 0.5 on a mean of 2 gives 25. The three blanks after "undefined" match those
    // ending the number pattern, so the right edges line up.
    const std::optional<double> percent = percentDiff(EstDiff, EstEV, EstSE);
    OutText +=
        "Percent Diff:   " + (percent ? field(*percent) : RJust(std::string("undefined   "), 15)) +
        kCrLf;
    OutText += "Estimated SE:   " + field(EstSE) + kCrLf;
    return OutText;
}

}  // namespace qv
