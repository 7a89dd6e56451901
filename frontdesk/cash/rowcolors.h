#pragma once

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>
#include <functional>

class DataGrid;

// Role under which a cell tells the text colour it keeps while selected.
constexpr int SelectedTextColorRole = Qt::UserRole + 200;

// Colours by row over a grid's model: `colors` answers Qt::BackgroundRole,
// Qt::ForegroundRole and SelectedTextColorRole for a cell, or an invalid
// value to keep the grid's own.
class RowColors : public QIdentityProxyModel
{
public:
    using Colors = std::function<QVariant(int row, int column, int role)>;

    RowColors(Colors colors, QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    Colors m_colors;
};

// The grid's column colours under cells without a background of their own,
// and the text colour of SelectedTextColorRole on a selected row.
class RowColorDelegate : public QStyledItemDelegate
{
public:
    explicit RowColorDelegate(DataGrid* grid);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    DataGrid* m_grid;
};
