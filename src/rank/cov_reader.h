// Reading a saved covariance report (*.cov) back for the model averaging: the estimates of
// every parameter and the standard errors of the free ones on the three grids.
//
// The saved report: any number of header pairs ("Originally saved with the file name: " and
// the path, then an empty line), the title "Parameter values, step sizes, link codes, and
// definitions for ...", an empty line, one line per parameter " 001) " with the value in
// columns 7-20, ... the heading "Par#   ...   Standard errors of the estimates", then one
// line per free parameter: its number in columns 1-3 and the standard errors of grids 1-3
// in columns 25-38, 43-56 and 61-74, up to an empty line. A line of blanks is an empty line.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace qv {

struct CovReadBack {
    bool ok = false;
    std::string problem;           // what is wrong with the file, when not ok
    std::vector<double> estimate;  // 0..NPar
    // se[g][p] for grids g = 1..3 and parameters p = 0..NPar; 0 for a parameter without a
    // standard-error line.
    std::array<std::vector<double>, 4> se;
    std::array<bool, 4> missing{};  // a grid with a standard error of exactly -1
};

// Reads the report saved in `path` for a model of NPar parameters of which K are estimated:
// only the lines the layout has, and of each only its first columns, so a file chosen by
// mistake, however large, is refused at once. Refuses a file that cannot be read, whose
// parameter lines or standard errors are not where the layout has them, that ends early,
// numbers a parameter outside 1..NPar or twice, or holds other than K standard-error lines.
CovReadBack readCovReport(const std::string& path, int NPar, int K);

}  // namespace qv
