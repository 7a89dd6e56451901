/*
 * Shows a read-only table in which only one whole row is selected at a time, paints each column's
 * background through a delegate and sizes the columns from fractions of the grid's width.
 * applyColumnFractions does the sizing. It runs when the fractions or the whole columns are set,
 * on resize and on vertical scrolling. It also runs through rowsChanged when the model resets,
 * changes layout, inserts rows or changes data, and when the font changes; rowsChanged first
 * empties the per-column cache m_needs. Each column gets a floor, and the columns above their
 * floor give back what raising the others took. The free functions colour the sort column in
 * HighlightColor.
 */
#include "ui/datagrid.h"

#include "core/numberformat.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <cmath>

namespace {

// Paints each cell's background in its column's colour unless the model
// gives the cell a background of its own.
class ColumnColorDelegate : public QStyledItemDelegate
{
public:
    explicit ColumnColorDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only a cell that has no BackgroundRole of its own takes the column colour; an uncoloured
        // column yields the palette's Base colour.
        if (!index.data(Qt::BackgroundRole).isValid())
            option->backgroundBrush = m_grid->columnColor(index.column());
    }

private:
    DataGrid* m_grid;
};

// Truncate drops the fraction; otherwise nearbyint applies the default rounding mode, which rounds
// halves to even: 0.5 * 75 = 37.5 gives 37 truncated and 38 rounded.
int ColumnWidth(double fraction, int available, WidthRounding rounding)
{
    const double width = fraction * available;
    return static_cast<int>(rounding == WidthRounding::Truncate ? std::trunc(width) : std::nearbyint(width));
}

// Decides from a value's type whether its column must be shown whole: whatever IsNumberValue
// accepts, plus dates, times and date-times.
bool IsWholeType(const QVariant& value)
{
    if (IsNumberValue(value))
        return true;
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// Rows measured at most before the grid is on screen.
constexpr int kRowsMeasuredUnseen = 50;

} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new ColumnColorDelegate(this));
    // Scrolling brings new rows into view, and wholeWidth may widen a column to fit them.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { applyColumnFractions(); });
}

QColor DataGrid::columnColor(int column) const
{
    return m_columnColors.value(column, palette().color(QPalette::Base));
}

void DataGrid::setColumnColor(int column, const QColor& color)
{
    m_columnColors.insert(column, color);
    // Repaints so the delegate picks up the changed colour.
    viewport()->update();
}

void DataGrid::resetColumnColors()
{
    m_columnColors.clear();
    viewport()->update();
}

QString DataGrid::fieldName(int column) const
{
    if (!model())
        return QString();
    // The FieldNameRole header data wins; a query model falls back to its record's field name, and
    // any other model gives empty text.
    const QVariant named = model()->headerData(column, Qt::Horizontal, FieldNameRole);
    if (named.isValid())
        return named.toString();
    if (const auto* query = qobject_cast<const QSqlQueryModel*>(model()))
        return query->record().fieldName(column);
    return QString();
}

int DataGrid::currentRowIndex() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    // With no model or an out-of-range row, the current index is left as it is.
    if (model() && row >= 0 && row < model()->rowCount())
        setCurrentIndex(model()->index(row, 0));
}

void DataGrid::setColumnFractions(const QList<double>& fractions, WidthRounding rounding, int margin)
{
    m_fractions = fractions;
    m_rounding = rounding;
    m_margin = margin;
    applyColumnFractions();
}

void DataGrid::setWholeColumns(const QList<int>& columns)
{
    m_wholeColumns = columns;
    applyColumnFractions();
}

void DataGrid::setRowsMeasured(int rows)
{
    m_rowsMeasured = rows;
    rowsChanged();
}

void DataGrid::setModel(QAbstractItemModel* model)
{
    // Drops the previous model's connections so its signals no longer reach this grid.
    for (const QMetaObject::Connection& connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    QTableView::setModel(model);
    if (model) {
        const auto changed = [this] { rowsChanged(); };
        m_modelConnections = {connect(model, &QAbstractItemModel::modelReset, this, changed),
                              connect(model, &QAbstractItemModel::layoutChanged, this, changed),
                              connect(model, &QAbstractItemModel::rowsInserted, this, changed),
                              connect(model, &QAbstractItemModel::dataChanged, this, changed)};
    }
    // Runs for a null model too, which empties the cache and sizes every column to its fraction.
    rowsChanged();
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnFractions();
}

void DataGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A new font changes every text width, so the widths measured so far are discarded.
    if (event->type() == QEvent::FontChange)
        rowsChanged();
}

void DataGrid::rowsChanged()
{
    m_needs.clear();
    applyColumnFractions();
}

std::pair<int, int> DataGrid::rowsInView() const
{
    const int rows = model() ? model()->rowCount() : 0;
    // The range {0, -1} makes the callers' row loops run zero times.
    if (rows == 0)
        return {0, -1};
    // A hidden grid has no rows on screen, so at most the first 50 are used: 200 rows give {0,
    // 49}.
    if (!isVisible())
        return {0, qMin(rows, kRowsMeasuredUnseen) - 1};
    // rowAt gives -1 where no row is; a viewport reaching past the last row therefore yields the
    // last row.
    const int first = qMax(0, rowAt(0));
    const int last = rowAt(viewport()->height() - 1);
    return {first, last < 0 ? rows - 1 : last};
}

bool DataGrid::keepsWhole(int column) const
{
    // A column not named whole is judged by its first non-null EditRole value among the rows in
    // view; all-null or empty views give false.
    if (m_wholeColumns.contains(column))
        return true;
    const auto [first, last] = rowsInView();
    for (int row = first; row <= last; ++row) {
        const QVariant value = model()->index(row, column).data(Qt::EditRole);
        if (!value.isNull())
            return IsWholeType(value);
    }
    return false;
}

int DataGrid::textWidth(int column, int first, int last) const
{
    int width = 0;
    for (int row = first; row <= last; ++row)
        width = qMax(width, sizeHintForIndex(model()->index(row, column)).width() + (showGrid() ? 1 : 0));
    return width;
}

int DataGrid::wholeWidth(int column) const
{
    // The first call for a column measures the title and the first m_rowsMeasured rows; with 0 the
    // range is empty and only the title counts. Later calls only widen the need until rowsChanged
    // clears it.
    if (!m_needs.contains(column)) {
        const int title = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sectionSizeHint(column);
        const int rows = qMin(model()->rowCount(), m_rowsMeasured);
        m_needs.insert(column, qMax(title, textWidth(column, 0, rows - 1)));
    }
    const auto [first, last] = rowsInView();
    int& need = m_needs[column];
    need = qMax(need, textWidth(column, first, last));
    return need;
}

void DataGrid::applyColumnFractions()
{
    if (m_fractions.isEmpty())
        return;
    // available may be negative, so each share is clamped to 0.
    const int available = width() - m_margin;
    // Fractions beyond the model's column count get floor 0 and keep their plain share.
    const int columns = model() ? qMin(int(m_fractions.size()), model()->columnCount()) : 0;
    // Each column's fraction, but never less than its title or, kept whole,
    // its text; what that takes comes from the columns above their floor.
    QList<int> widths;
    QList<int> floors;
    int taken = 0;
    int spare = 0;
    for (int column = 0; column < m_fractions.size(); ++column) {
        const int share = qMax(0, ColumnWidth(m_fractions.at(column), available, m_rounding));
        int floor = 0;
        if (column < columns)
            floor = keepsWhole(column) ? wholeWidth(column) : horizontalHeader()->sectionSizeHint(column);
        // taken sums what the floors add above the shares; spare sums the room above the floors.
        taken += qMax(0, floor - share);
        spare += qMax(0, share - floor);
        widths << qMax(share, floor);
        floors << floor;
    }
    // Each column above its floor gives up its part of taken, rounded up and capped at its room.
    // Shares 100, 100 and 20 with floors 30, 50 and 60 give taken 40 and spare 120. The first
    // column then gives up ceil(40*70/120) = 24 and becomes 76, the second gives up 17 and becomes
    // 83, and the third stays at 60.
    for (int column = 0; column < widths.size() && taken > 0 && spare > 0; ++column) {
        const int above = widths.at(column) - floors.at(column);
        widths[column] -= qMin(above, int(std::ceil(double(taken) * above / spare)));
    }
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, widths.at(column));
}

QColor HighlightColor()
{
    // A fixed colour that does not follow the palette.
    return QColor(255, 255, 185);
}

void HighlightColumn(DataGrid* grid, int column)
{
    // Resetting first leaves exactly one coloured column.
    grid->resetColumnColors();
    grid->setColumnColor(column, HighlightColor());
}

void HighlightFieldColumn(DataGrid* grid, const QString& fieldName)
{
    grid->resetColumnColors();
    // An empty name leaves every column in the window colour.
    if (fieldName.isEmpty())
        return;
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        // Several columns bound to the same field are all highlighted.
        if (grid->fieldName(column) == fieldName)
            grid->setColumnColor(column, HighlightColor());
    }
}

void SetColumnFractions(DataGrid* grid, const QList<double>& fractions, WidthRounding rounding, int margin)
{
    grid->setColumnFractions(fractions, rounding, margin);
}
