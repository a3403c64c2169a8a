#include "rank/cov_reader.h"

#include "common/number_text.h"
#include "shell/text_file.h"

namespace qv {

namespace {

const std::string kSavedHeader = "Originally saved with the file name: ";
const std::string kTitle = "Parameter values, step sizes, link codes, and definitions for ";
const std::string kSEHeading = "Standard errors of the estimates";

// Of each line the reader holds the columns its texts and fields lie in (the title is the
// longest text it looks at; the last field ends in column 74).
constexpr std::size_t kReadColumns = 128;

// From the empty line after the parameter lines to the heading of the standard errors.
constexpr int kLinesToHeading = 15;

bool startsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// A line that holds only blanks is an empty line.
bool isEmpty(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos;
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

CovReadBack readCovReport(const std::string& path, int NPar, int K) {
    TextLineReader in;
    std::string error;
    if (!in.open(path, &error)) return refused("it cannot be read (" + error + ")");
    std::string line;
    auto next = [&in, &line] { return in.next(line, kReadColumns); };
    // The file ends where its layout has a line: `problem`, unless reading it failed.
    auto ended = [&in](const std::string& problem) {
        return refused(in.failed() ? "it cannot be read (the file could not be read)" : problem);
    };
    const std::string notAReport = "it does not begin as a covariance report does";

    if (!next()) return ended(notAReport);
    while (startsWith(line, kSavedHeader)) {
        if (!next()) return ended(notAReport);
        if (!isEmpty(line)) return refused(notAReport);
        if (!next()) return ended(notAReport);
    }
    if (!startsWith(line, kTitle)) return refused(notAReport);
    if (!next()) return ended("it ends inside the parameter lines");  // the empty line

    CovReadBack r;
    r.estimate.assign(static_cast<std::size_t>(NPar) + 1, 0.0);
    for (int p = 1; p <= NPar; ++p) {
        if (!next()) return ended("it ends inside the parameter lines");
        double number = 0;
        if (line.size() < 6 || line[0] != ' ' || line[4] != ')' || !field(line, 2, 3, number) ||
            number != p)
            return refused("parameter line " + generalNumber(p) + " is missing");
        if (!field(line, 7, 14, r.estimate[static_cast<std::size_t>(p)]))
            return refused("the value of parameter " + generalNumber(p) + " cannot be read");
    }
    const std::string noErrors = "it has no standard errors of the estimates";
    if (!next()) return ended(noErrors);
    if (!isEmpty(line))
        return refused("it holds more parameters than the model's " + generalNumber(NPar));
    for (int n = 2; n <= kLinesToHeading; ++n) {
        if (!next()) return ended(noErrors);
    }
    if (!startsWith(line, "Par#") || line.find(kSEHeading) == std::string::npos)
        return refused(noErrors + " where a covariance report has them");

    for (int g = 1; g <= 3; ++g) r.se[static_cast<std::size_t>(g)].assign(r.estimate.size(), 0.0);
    std::vector<bool> seen(r.estimate.size(), false);
    int count = 0;
    // Each line names another parameter of the model, so at most NPar lines are read here.
    for (;;) {
        if (!next()) return ended("it ends inside the standard errors");
        if (isEmpty(line)) break;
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
