#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QStyledItemDelegate>
#include <functional>

class QTableView;

// Cells of the desk's large grids: every cell filled blue when its row is
// selected and in the window colour otherwise; a column may have a font of
// its own, may show its text with a second line under it, or an icon.
class DeskCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using RowText = std::function<QString(int row)>;
    using RowIcon = std::function<QPixmap(int row)>;

    explicit DeskCellDelegate(QObject* parent = nullptr);

    void setColumnFont(int column, const QFont& font);
    // The cell's text at (+2, +2) in `font`, the row's second line at
    // `secondOffset` in `secondFont`; an empty cell stays blank.
    void setTwoLineColumn(int column, RowText secondLine, QPoint secondOffset, const QFont& font,
                          const QFont& secondFont);
    // The row's icon at (+8, +2) instead of the text.
    void setIconColumn(int column, RowIcon icon);
    // A text wider than its cell is written smaller, so it shows whole.
    void setFittingColumn(int column);
    // Paints the grid's cells, its rows high enough for every second line.
    void install(QTableView* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The width the cell's text, both lines or the icon take as painted.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct TwoLines
    {
        RowText secondLine;
        QPoint offset;
        QFont font;
        QFont secondFont;
    };

    QHash<int, QFont> m_fonts;
    QHash<int, TwoLines> m_twoLines;
    QHash<int, RowIcon> m_icons;
    QList<int> m_fitting;
};

// Blue ($C08000): the selected row of the desk's large grids.
QColor DeskSelectionColor();
