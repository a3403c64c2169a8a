// The bivariate density grid of the Bayesian evaluation with one integrated parameter: its
// allocation, the recording of each cell as the point loop weighs it, its ordering and
// finishing after the loop, the offer of its plot, and its *.grd file.
#pragma once

#include <string>

#include "evaluate/bayes_state.h"
#include "platform/ports.h"
#include "shell/text_file.h"

namespace qv {

// The grid sized to (0..n, 0..g), (0..n) and (0..g) with one integrated parameter, shrunk to
// (0..1) with two to six, left alone with none; no finished grid either way but the last.
// False when the memory could not be had.
bool Size_BivarGrid(BivarGrid& grid, int n, int g, int integrated);

// Cell (i, j) with its log-weight a = RefNegLnL - f and the two parameters' values.
void Record_BivarCell(BivarGrid& grid, int i, int j, double x, double y, double a);

// After the loop: rows reversed when the profile was turned round, columns reversed when the
// integrated parameter's step was negative, so that both axes ascend; the log-weights of
// the n x g cells turned into weights exp(a), or into densities relative to the peak when
// the peak's weight is beyond a double; the grid then covers parameters parX, parY.
void Finish_BivarGrid(BivarGrid& grid, int n, int g, bool rowsReversed, bool columnsReversed,
                      int parX, int parY);

// The *.grd file's text: the title line, the column names and one line per cell, profile
// point major, each line ended by CR LF.
std::string gridFileText(const BivarGrid& grid);

// The save dialog, then the file written atomically; a failed write is reported, a cancel
// is silent.
SaveResult Save_Grid(const BivarGrid& grid, Platform& platform);

}  // namespace qv
