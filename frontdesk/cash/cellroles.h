#pragma once

#include <QIdentityProxyModel>
#include <QStyledItemDelegate>
#include <functional>

class DataGrid;

// Role under which a cell tells the text colour it keeps while selected.
constexpr int SelectedTextColorRole = Qt::UserRole + 200;

// A window's own answers for the cells of its grid's model: `answer` gives
// a cell's text (Qt::DisplayRole), its colours (Qt::BackgroundRole,
// Qt::ForegroundRole, SelectedTextColorRole), or an invalid value to keep
// what the model below says.
class CellRoles : public QIdentityProxyModel
{
public:
    using Answer = std::function<QVariant(int row, int column, int role)>;

    CellRoles(Answer answer, QObject* parent);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    Answer m_answer;
};

// The grid's column colours under cells without a background of their own,
// and the text colour of SelectedTextColorRole on a selected row.
class CellRolesDelegate : public QStyledItemDelegate
{
public:
    explicit CellRolesDelegate(DataGrid* grid);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    DataGrid* m_grid;
};
