#pragma once

#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

// The cells of the given columns whose text their column cuts, as
// "column row: text": the text as the grid's delegate writes it, measured in
// the grid's font with the item view's text margins on both sides.
inline QStringList CutCells(const QTableView* grid, const QList<int>& columns)
{
    const QFontMetrics metrics(grid->font());
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    QStringList cut;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        for (int column : columns) {
            const QModelIndex index = grid->model()->index(row, column);
            const auto* cells = qobject_cast<const QStyledItemDelegate*>(grid->itemDelegateForIndex(index));
            const QString text =
                cells ? cells->displayText(index.data(), grid->locale()) : index.data().toString();
            if (metrics.horizontalAdvance(text) + margins > grid->columnWidth(column))
                cut << QStringLiteral("%1 %2: %3").arg(column).arg(row).arg(text);
        }
    }
    return cut;
}
