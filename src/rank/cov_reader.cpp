#include "rank/cov_reader.h"

#include "common/number_text.h"

namespace qv {

namespace {

const std::string kSavedHeader = "Originally saved with the file name: ";
const std::string kTitle = "Parameter values, step sizes, link codes, and definitions for ";
const std::string kSEHeading = "Standard errors of the estimates";

bool startsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// Columns first..first + count - 1 (from 1) as a number; nothing when they hold no whole
// number (a field cut short, or text).
bool field(const std::string& line, std::size_t first, std::size_t count, double& value) {
    if (line.size() < first - 1 + count) return false;
    return parseNumber(std::string_view(line).substr(first - 1, count), value);
}

CovReadBack refused(std::string problem) {
    CovReadBack r;
    r.problem = std::move(problem);
    return r;
}

}  // namespace

CovReadBack readCovReport(const std::vector<std::string>& lines, int NPar, int K) {
    std::size_t i = 0;
    while (i + 1 < lines.size() && startsWith(lines[i], kSavedHeader) && lines[i + 1].empty())
        i += 2;
    if (i >= lines.size() || !startsWith(lines[i], kTitle))
        return refused("it does not begin as a covariance report does");
    i += 2;  // the title and the empty line after it

    CovReadBack r;
    r.estimate.assign(static_cast<std::size_t>(NPar) + 1, 0.0);
    for (int p = 1; p <= NPar; ++p, ++i) {
        if (i >= lines.size()) return refused("it ends inside the parameter lines");
        const std::string& line = lines[i];
        double number = 0;
        if (line.size() < 6 || line[0] != ' ' || line[4] != ')' || !field(line, 2, 3, number) ||
            number != p)
            return refused("parameter line " + generalNumber(p) + " is missing");
        if (!field(line, 7, 14, r.estimate[static_cast<std::size_t>(p)]))
            return refused("the value of parameter " + generalNumber(p) + " cannot be read");
    }
    if (i >= lines.size() || !lines[i].empty())
        return refused("it holds more parameters than the model's " + generalNumber(NPar));

    while (i < lines.size() &&
           !(startsWith(lines[i], "Par#") && lines[i].find(kSEHeading) != std::string::npos))
        ++i;
    if (i >= lines.size()) return refused("it has no standard errors of the estimates");
    ++i;

    for (int g = 1; g <= 3; ++g) r.se[static_cast<std::size_t>(g)].assign(r.estimate.size(), 0.0);
    std::vector<bool> seen(r.estimate.size(), false);
    int count = 0;
    for (;; ++i) {
        if (i >= lines.size()) return refused("it ends inside the standard errors");
        const std::string& line = lines[i];
        if (line.empty()) break;
        double e = 0;
        if (!field(line, 1, 3, e) || e != static_cast<int>(e))
            return refused("a standard-error line has no parameter number");
        if (e < 1 || e > NPar)
            return refused("it gives standard errors for parameter " + generalNumber(e) +
                           ", which the model (" + generalNumber(NPar) +
                           " parameters) does not have");
        const std::size_t p = static_cast<std::size_t>(e);
        if (seen[p])
            return refused("it gives standard errors for parameter " + generalNumber(e) + " twice");
        seen[p] = true;
        const std::size_t first[4] = {0, 25, 43, 61};
        for (std::size_t g = 1; g <= 3; ++g) {
            double v = 0;
            if (!field(line, first[g], 14, v))
                return refused("a standard error of parameter " + generalNumber(e) +
                               " cannot be read");
            r.se[g][p] = v;
            if (v == -1) r.missing[g] = true;
        }
        ++count;
    }
    if (count != K)
        return refused("it gives standard errors for " + generalNumber(count) +
                       " parameters, but the model estimates " + generalNumber(K));
    r.ok = true;
    return r;
}

}  // namespace qv
