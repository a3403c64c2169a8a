// The covariance report: the parameters, the grid summary, the standard errors, the
// probabilities that the estimates differ from 0 and from 1, the correlations, the
// covariances and the determinants of the three grids side by side, in fixed columns. The
// model averaging reads saved reports back by line and column:
//
//   (file line = report line + 2, after the save header)
//   1                 heading                 3 .. NPar + 2   " 000) " value(7-20) step(21-36)
//                                                            link(38-40) description(43-)
//   NPar + 17         "Par#   ...  Standard errors of the estimates"
//   NPar + 18 ...     one line per free parameter: number (1-3), standard errors of grids
//                     1, 2, 3 in columns 25-38, 43-56 and 61-74
#pragma once

#include <optional>
#include <string>

#include "evaluate/covariance_snapshot.h"
#include "platform/ports.h"
#include "shell/text_file.h"

namespace qv {

// The two-tailed probability of |t| under Student's t with 999 degrees of freedom, to four
// decimals; nothing for "<0.0001" (below 0.0001, t of 20 or more, or t not finite).
std::optional<double> T_Probability(double t);

// The report text of `run`, every line ended by CR LF. Yields to `events` after every line
// of the tables.
std::string covarianceReport(const CovarianceSnapshot& run, EventLoop& events);

// What building the report does to the windows.
class CovarianceReportView {
public:
    virtual ~CovarianceReportView() = default;
    virtual void setStopCaption(const std::string& caption) = 0;  // the progress window's button
    // Replaces the progress window's text with the report (opening the window if need be).
    virtual void setReportText(const std::string& text) = 0;
    // The chooser's "Display results on &screen" is enabled again and the chooser comes to
    // the front.
    virtual void reportCollated() = 0;
};

// Builds the report of `run` into the progress window.
void Collate_Covariance_Output(const CovarianceSnapshot& run, CovarianceReportView& view,
                               Platform& platform);

// Saves the report `text` (lines ended by LF, as the box holds them) through the save dialog
// of covariance files; the name is proposed from the clock, the third filter lists the files
// named like the algorithm data file `algFileTitle` (left out when the title cannot stand in
// a filter). The saved file always starts with exactly one "Originally saved with the file
// name: " line and its empty line: a header the text already begins with is replaced. On
// success `text` becomes what was saved; a failure is reported and leaves it unchanged.
SaveResult Save_CovReport(Dialogs& dialogs, const Clock& clock, const std::string& algFileTitle,
                          std::string& text);

}  // namespace qv
