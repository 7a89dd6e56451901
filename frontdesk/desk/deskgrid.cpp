/*
 * Builds a desk page's grid over a data set. A column model maps the named fields onto the data
 * set's query model, and a GridRowSync keeps the grid's current row with the record. The other
 * members either forward to these two helpers or add a context menu and desk-painted cells.
 */
#include "desk/deskgrid.h"

#include "core/dataset.h"
#include "desk/actionlayout.h"
#include "desk/deskcells.h"
#include "ui/gridrowsync.h"

#include <QHeaderView>
#include <QMenu>

DeskGrid::DeskGrid(const QString& name, const QList<FieldColumn>& columns, DataSet& data, QWidget* parent)
    : DataGrid(parent), m_columns(new FieldColumnsModel(columns, this))
{
    setObjectName(name);
    m_columns->setQueryModel(data.model());
    setModel(m_columns);
    verticalHeader()->hide();
    setWordWrap(false);
    m_sync = new GridRowSync(this, data);
}

void DeskGrid::setNumberFormat(const QString& field, const QString& format)
{
    m_columns->setNumberFormat(field, format);
}

void DeskGrid::onRowMoved(std::function<void()> moved)
{
    m_sync->setMoved(std::move(moved));
}

void DeskGrid::showCurrentRow()
{
    m_sync->showCurrentRow();
}

QMenu* DeskGrid::addMenu(const QString& name, const QHash<QString, QAction*>& actions,
                         const QStringList& names)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    AddNamedActions(menu, actions, names);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the receiver, so the connection ends with the menu. The signal gives its
    // position in viewport coordinates, so it is mapped from the viewport.
    connect(this, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& pos) { menu->popup(viewport()->mapToGlobal(pos)); });
    return menu;
}

void DeskGrid::paintCells(const QFont& font, const std::function<void(DeskCellDelegate&)>& configure)
{
    horizontalHeader()->hide();
    setFont(font);
    auto* cells = new DeskCellDelegate(this);
    // configure runs before install, so the row height counts every second line it sets.
    configure(*cells);
    cells->install(this);
}
