// The table of a profile, point by point, with its summary statistics: the text of the
// maximum-likelihood and posterior result windows and of the prior distribution statistics.
// The three differ only in their title line and in what columns 4 and 5 hold.
#pragma once

#include <string>

#include "evaluate/profile.h"

namespace qv {

enum class ProfileTableKind {
    MaxLike,    // "Maximum-likelihood confidence distribution data", regions on mode and mean
    Posterior,  // "Bayesian posterior distribution data", regions on mode and mean
    Prior,      // "Bayesian prior distribution data", the cumulative and its complement
};

// The pattern of every number of the table.
inline constexpr const char* kProfileTableFormat = "0.0000E+000   ";

// The table's text, lines ended by CR LF: title, empty line, header, one line per point
// 1..N (the number in 5, four blanks, six 15-character fields), an empty line and the five
// summary lines. A Percent Diff that is undefined (percentDiff) reads "undefined".
std::string Profile_Table(const Profile& prof, double EstEV, double ProfMode, double EstDiff,
                          double EstSE, ProfileTableKind kind);

}  // namespace qv
