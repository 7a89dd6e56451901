/*
 * A proxy model and a delegate work together here. CellRoles passes Display, Background,
 * Foreground and SelectedTextColorRole requests to the window's callback and falls back to the
 * source model when the callback returns an invalid value. CellRolesDelegate then paints the
 * grid's column colour under cells with no background and uses the selected-text colour for
 * highlighted text.
 */
#include "cash/cellroles.h"

#include "ui/datagrid.h"

#include <QColor>

CellRoles::CellRoles(Answer answer, QObject* parent)
    : QIdentityProxyModel(parent), m_answer(std::move(answer))
{
}

QVariant CellRoles::data(const QModelIndex& index, int role) const
{
    // Invalid indexes and all other roles go straight to the source model without calling the
    // callback.
    if (index.isValid() && (role == Qt::DisplayRole || role == Qt::BackgroundRole ||
                            role == Qt::ForegroundRole || role == SelectedTextColorRole)) {
        const QVariant answer = m_answer(index.row(), index.column(), role);
        if (answer.isValid())
            return answer;
    }
    return QIdentityProxyModel::data(index, role);
}

CellRolesDelegate::CellRolesDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void CellRolesDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Only when neither the callback nor the model gave a background does the grid's column colour
    // fill in.
    if (!index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = m_grid->columnColor(index.column());
    const QVariant selectedText = index.data(SelectedTextColorRole);
    // Replaces the palette's highlighted-text colour for this cell only, so the cell keeps its own
    // text colour on a selected row.
    if (selectedText.isValid())
        option->palette.setColor(QPalette::HighlightedText, selectedText.value<QColor>());
}
