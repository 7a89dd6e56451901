/*
 * Links a grid's selection model and a data set's current row in both directions. A guard flag
 * stops a selection the window makes itself from being taken as the operator's move.
 */
#include "ui/gridrowsync.h"

#include "core/dataset.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <utility>

GridRowSync::GridRowSync(QAbstractItemView* grid, DataSet& data, std::function<void()> moved)
    : QObject(grid), m_grid(grid), m_data(data), m_moved(std::move(moved))
{
    attach();
}

void GridRowSync::attach()
{
    // attach() may run again after the grid gets a new model, so the old connections are dropped
    // first rather than doubled.
    disconnect(m_connection);
    disconnect(m_rowsArrived);
    if (!m_grid->selectionModel())
        return;
    m_connection = connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                           [this](const QModelIndex& current) { onRowChanged(current.row()); });
    // Rows counted in above the current one push it down: it stays in sight.
    m_rowsArrived = connect(m_grid->model(), &QAbstractItemModel::rowsInserted, this,
                            [this](const QModelIndex&, int first) {
                                const QModelIndex current = m_grid->currentIndex();
                                if (current.isValid() && first <= current.row())
                                    m_grid->scrollTo(current);
                            });
}

void GridRowSync::showCurrentRow()
{
    // The flag is saved and restored rather than cleared, so a nested call does not end the outer
    // call's guard.
    const bool wasShowing = std::exchange(m_showing, true);
    const int row = m_data.currentRow();
    if (row >= 0)
        m_grid->setCurrentIndex(m_grid->model()->index(row, 0));
    else if (m_grid->selectionModel())
        m_grid->selectionModel()->clear();
    m_showing = wasShowing;
}

void GridRowSync::onRowChanged(int row)
{
    // Nothing happens while the window itself sets the row, for an empty selection, or when the
    // row is already current, so moved runs only on a real move.
    if (m_showing || row < 0 || row == m_data.currentRow())
        return;
    m_data.setCurrentRow(row);
    if (m_moved)
        m_moved();
}
