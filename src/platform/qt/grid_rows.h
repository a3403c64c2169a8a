// The rows of a grid as a screen reader reads them.
#pragma once

#include <QTableWidget>

namespace qv {

// Gives `grid` `rows` rows to show. A screen reader reads a table's cells by the count it
// last read, and Qt does not tell it when rows go, so the grid never drops a row: the rows
// beyond `rows` are hidden, and come back when the grid grows again. While the grid has
// cells one of them is current, for Qt asks a focused table for its current cell; putting it
// there does not count as the user's move (the grid's signals are held).
void setGridRows(QTableWidget* grid, int rows);

}  // namespace qv
