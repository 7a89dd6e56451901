#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>

class DataSet;
class QAbstractItemView;

// Keeps a grid's current row and a data set's current record together. A row
// the operator moves to becomes the current record, then `moved` runs;
// showCurrentRow() puts the current record into the grid without running it.
// Owned by the grid.
class GridRowSync : public QObject
{
public:
    GridRowSync(QAbstractItemView* grid, DataSet& data, std::function<void()> moved = {});

    // Follows the grid's selection again once the grid has another model.
    void attach();
    void setMoved(std::function<void()> moved) { m_moved = std::move(moved); }
    // Selects the current record's row, or nothing when there is none.
    void showCurrentRow();

private:
    void onRowChanged(int row);

    QAbstractItemView* m_grid;
    DataSet& m_data;
    std::function<void()> m_moved;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_rowsArrived;
    bool m_showing = false;
};
