#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QTableView>

// Header data role (horizontal) under which an in-memory model tells the field
// name a column is bound to. Query models give theirs from the record.
constexpr int FieldNameRole = Qt::UserRole + 100;

enum class WidthRounding { Truncate, HalfEven };

// The read-only, whole-row grid of every list window. Each column has its own
// background colour; a column without one shows the window colour.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    QColor columnColor(int column) const;
    void setColumnColor(int column, const QColor& color);
    void resetColumnColors();

    // The field the column shows, or empty text when the model does not say.
    QString fieldName(int column) const;

    // The row of the current index, -1 without one.
    int currentRowIndex() const;
    // Makes the first cell of `row` current when the model has that row.
    void setCurrentRow(int row);

    // Column widths as fractions of (width - margin), applied now and on
    // every resize, when the rows change and when the font does. Columns
    // beyond the list keep their width. No column is narrower than its
    // title, and one whose text must be read whole (numbers, dates and
    // times, and the columns named whole, such as codes) not narrower than
    // the rows seen so far need; the others give up what that takes, in
    // proportion to their room above that floor.
    void setColumnFractions(const QList<double>& fractions, WidthRounding rounding, int margin);
    void setWholeColumns(const QList<int>& columns);
    // How many rows from the top a whole column measures besides those on
    // screen: 1000 unless set; a list read a window at a time from the
    // server measures the rows on screen only (0).
    void setRowsMeasured(int rows);
    // Whether the column is kept whole, and the width its text needs.
    bool keepsWhole(int column) const;
    int wholeWidth(int column) const;

    void setModel(QAbstractItemModel* model) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColumnFractions();
    void rowsChanged();
    // The rows on screen (the first ones before the grid is shown).
    std::pair<int, int> rowsInView() const;
    int textWidth(int column, int first, int last) const;

    QHash<int, QColor> m_columnColors;
    QList<double> m_fractions;
    WidthRounding m_rounding = WidthRounding::Truncate;
    int m_margin = 0;
    QList<int> m_wholeColumns;
    int m_rowsMeasured = 1000;
    // The widest need seen since the rows or the font changed, per column;
    // scrolling only widens, so columns do not jump back and forth.
    mutable QHash<int, int> m_needs;
    QList<QMetaObject::Connection> m_modelConnections;
};

// Light yellow: the sort column of every list.
QColor HighlightColor();

// Every column gets the window colour, then the given one HighlightColor.
void HighlightColumn(DataGrid* grid, int column);
// Every column bound to exactly that field name (case-sensitive) gets
// HighlightColor, all others the window colour.
void HighlightFieldColumn(DataGrid* grid, const QString& fieldName);

void SetColumnFractions(DataGrid* grid, const QList<double>& fractions,
                        WidthRounding rounding = WidthRounding::Truncate, int margin = 44);
