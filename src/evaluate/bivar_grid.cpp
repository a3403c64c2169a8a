/*
 * Carries the joint density grid through three stages: sized before the point loop, filled cell by
 * cell with log-weights, then put in ascending order and exponentiated. BivarPeak changes meaning
 * with the cells: a log-weight until Finish_BivarGrid, a density after it. When a new grid is
 * sized, NX and NY go to 0 first and are set again only at the end of finishing, so covers() and
 * the text writer see finished grids only.
 */
#include "evaluate/bivar_grid.h"

#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "common/number_text.h"
#include "shell/alg_file.h"

namespace qv {

bool Size_BivarGrid(BivarGrid& grid, int n, int g, int integrated) {
    if (integrated == 0) return true;
    grid.ParX = grid.ParY = grid.NX = grid.NY = 0;
    grid.RelativeToPeak = false;
    const int rows = integrated == 1 ? n : 1;
    const int columns = integrated == 1 ? g : 1;
    try {
        grid.BivarDensity.redim(rows, columns);
        redim(grid.BivarX, rows);
        redim(grid.BivarY, columns);
    } catch (const std::bad_alloc&) {
        // Some of the three arrays may already have their full size here, so all are cut to the
        // minimum to give the memory back before the caller hears of the failure.
        grid.BivarDensity.redim(1, 1);
        redim(grid.BivarX, 1);
        redim(grid.BivarY, 1);
        return false;
    }
    // In log-weights while the loop records: no cell yet, nothing recorded.
    grid.BivarPeak = -std::numeric_limits<double>::infinity();
    return true;
}

void Record_BivarCell(BivarGrid& grid, int i, int j, double x, double y, double a) {
    grid.BivarDensity(i, j) = a;
    grid.BivarX[i] = x;
    grid.BivarY[j] = y;
    // A strict comparison, so of several equal cells the first one recorded keeps the peak's
    // coordinates.
    if (a > grid.BivarPeak) {
        grid.BivarPeak = a;
        grid.BivarPeakX = x;
        grid.BivarPeakY = y;
    }
}

void Finish_BivarGrid(BivarGrid& grid, int n, int g, bool rowsReversed, bool columnsReversed,
                      int parX, int parY) {
    Array2<double>& d = grid.BivarDensity;
    if (rowsReversed) {
        // Half the rows are enough, as each swap places two: with n = 5, rows 1 and 5 then 2 and 4
        // change places and row 3 stays.
        for (int i = 1; i <= n / 2; ++i) {
            std::swap(grid.BivarX[i], grid.BivarX[n + 1 - i]);
            for (int j = 1; j <= g; ++j) std::swap(d(i, j), d(n + 1 - i, j));
        }
    }
    if (columnsReversed) {
        for (int j = 1; j <= g / 2; ++j) {
            std::swap(grid.BivarY[j], grid.BivarY[g + 1 - j]);
            for (int i = 1; i <= n; ++i) std::swap(d(i, j), d(i, g + 1 - j));
        }
    }
    const double peakLog = grid.BivarPeak;
    // exp() overflows a double above about 709.78. With a peak of 800 the shift is 800: the peak
    // cell becomes 1 and a cell at 790 becomes exp(-10), about 4.5E-5. An ordinary peak gets shift
    // 0 and keeps absolute weights.
    grid.RelativeToPeak = std::isfinite(peakLog) && !std::isfinite(std::exp(peakLog));
    const double shift = grid.RelativeToPeak ? peakLog : 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= g; ++j) d(i, j) = std::exp(d(i, j) - shift);
    grid.BivarPeak = grid.RelativeToPeak ? 1 : std::exp(peakLog);
    grid.ParX = static_cast<std::int16_t>(parX);
    grid.ParY = static_cast<std::int16_t>(parY);
    grid.NX = static_cast<std::int16_t>(n);
    grid.NY = static_cast<std::int16_t>(g);
}

std::string gridFileText(const BivarGrid& grid) {
    std::string text = "Bivariate plot data for parameters " + generalNumber(grid.ParX) + " and " +
                       generalNumber(grid.ParY) + " \r\n";
    text += "        X_Coord,        Y_Coord,  Prob_Density\r\n";
    // With NX at 0 the text is the two heading lines alone.
    for (int i = 1; i <= grid.NX; ++i) {
        const std::string x = formatPattern(grid.BivarX[i], "    0.0000E+000");
        for (int j = 1; j <= grid.NY; ++j) {
            text += x;
            text += formatPattern(grid.BivarY[j], "     0.0000E+000");
            text += formatPattern(grid.BivarDensity(i, j), "    0.0000E+000");
            text += "\r\n";
        }
    }
    return text;
}

SaveResult Save_Grid(const BivarGrid& grid, Platform& platform) {
    FileDialogRequest request;
    request.title = "Save grid values in...";
    request.filter = "All files (*.*)|*.*|Grid files (*.grd)|*.grd";
    request.filterIndex = 2;
    request.overwritePrompt = true;
    request.fileName = defaultFileName(platform.clock, ".grd");
    const std::optional<std::string> chosen = platform.dialogs.saveFile(request);
    if (!chosen) return SaveResult::Cancelled;
    std::string error;
    if (!writeFileAtomically(*chosen, gridFileText(grid), &error)) {
        platform.dialogs.msgBox("The grid could not be saved in\r\n" + *chosen + "\r\n\r\n" + error,
                                vbOKOnly + vbExclamation, "Grid not saved");
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

}  // namespace qv
