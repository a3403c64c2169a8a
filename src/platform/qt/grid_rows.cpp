#include "platform/qt/grid_rows.h"

#include <QSignalBlocker>
#include <algorithm>

namespace qv {

void setGridRows(QTableWidget* grid, int rows) {
    if (grid->rowCount() < rows) grid->setRowCount(rows);
    for (int r = 0; r < grid->rowCount(); ++r) {
        grid->setRowHidden(r, r >= rows);
        // A hidden row holds nothing, so that nothing it held is read out as if it were there.
        if (r >= rows)
            for (int c = 0; c < grid->columnCount(); ++c) delete grid->takeItem(r, c);
    }
    if (rows == 0 || grid->columnCount() == 0) return;
    const int current = grid->currentRow();
    if (current >= 0 && current < rows && grid->currentColumn() >= 0) return;
    const QSignalBlocker quiet(grid);
    grid->selectionModel()->setCurrentIndex(
        grid->model()->index(std::clamp(current, 0, rows - 1), std::max(grid->currentColumn(), 0)),
        QItemSelectionModel::NoUpdate);
}

}  // namespace qv
