#pragma once

#include "ui/datagrid.h"
#include "ui/fieldcolumnsmodel.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

class DataSet;
class DeskCellDelegate;
class GridRowSync;
class QAction;
class QMenu;

// A grid of a desk page over one of the page's data sets: the named fields
// under their captions, read-only with whole-row selection, no row titles,
// and its current row kept together with the data set's current record.
class DeskGrid : public DataGrid
{
    Q_OBJECT

public:
    DeskGrid(const QString& name, const QList<FieldColumn>& columns, DataSet& data, QWidget* parent);

    void setNumberFormat(const QString& field, const QString& format);
    // Runs after the operator moved to another row; the data set stands on
    // it already.
    void onRowMoved(std::function<void()> moved);
    // Selects the data set's current record, or nothing when it has none.
    void showCurrentRow();
    // A pop-up menu of the named actions ("-" a separator).
    QMenu* addMenu(const QString& name, const QHash<QString, QAction*>& actions, const QStringList& names);
    // The large grids of the quick-entry and sale pages: no title row, the
    // font given, every cell painted by the desk (see DeskCellDelegate);
    // `configure` sets the columns' fonts, second lines and icons.
    void paintCells(const QFont& font, const std::function<void(DeskCellDelegate&)>& configure);

private:
    FieldColumnsModel* m_columns;
    GridRowSync* m_sync;
};
