/*
 * The same proxy-and-delegate pair as CellRoles, limited to colours. RowColors asks its callback
 * only for Background, Foreground and SelectedTextColorRole and keeps the source model's value
 * when the answer is invalid. RowColorDelegate puts the grid's column colours under cells without
 * a background of their own.
 */
#include "cash/rowcolors.h"

#include "ui/datagrid.h"

#include <QColor>

RowColors::RowColors(Colors colors, QObject* parent)
    : QIdentityProxyModel(parent), m_colors(std::move(colors))
{
}

QVariant RowColors::data(const QModelIndex& index, int role) const
{
    // DisplayRole is never asked, so the cell text always comes from the source model.
    if (index.isValid() &&
        (role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == SelectedTextColorRole)) {
        const QVariant color = m_colors(index.row(), index.column(), role);
        if (color.isValid())
            return color;
    }
    return QIdentityProxyModel::data(index, role);
}

RowColorDelegate::RowColorDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void RowColorDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The column colour is used only when no background came from either layer.
    if (!index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = m_grid->columnColor(index.column());
    const QVariant selectedText = index.data(SelectedTextColorRole);
    if (selectedText.isValid())
        option->palette.setColor(QPalette::HighlightedText, selectedText.value<QColor>());
}
