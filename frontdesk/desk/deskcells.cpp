/*
 * Paints and sizes the cells of the desk's large grids. Each column is drawn in one of three ways,
 * checked in this order: an icon from a row callback, a two-line cell, or plain text in the
 * column's font, shrunk for fitting columns. sizeHint follows the same choice, so columns sized to
 * their contents match what paint draws. install reads the two-line columns once, so the set calls
 * must come before it.
 */
#include "desk/deskcells.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <algorithm>

QColor DeskSelectionColor()
{
    return QColor(0, 128, 192);
}

DeskCellDelegate::DeskCellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// A later call for the same column replaces the earlier entry; the other set calls behave the same
// way.
void DeskCellDelegate::setColumnFont(int column, const QFont& font)
{
    m_fonts.insert(column, font);
}

void DeskCellDelegate::setTwoLineColumn(int column, RowText secondLine, QPoint secondOffset,
                                        const QFont& font, const QFont& secondFont)
{
    m_twoLines.insert(column, {std::move(secondLine), secondOffset, font, secondFont});
}

void DeskCellDelegate::setIconColumn(int column, RowIcon icon)
{
    m_icons.insert(column, std::move(icon));
}

void DeskCellDelegate::setFittingColumn(int column)
{
    m_fitting.append(column);
}

QSize DeskCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    const QString text = index.data(Qt::DisplayRole).toString();
    int width = 0;
    // An icon column wins over any two-line or font setting of the same column.
    if (const auto icon = m_icons.constFind(column); icon != m_icons.constEnd()) {
        // 8 px of margin plus the pixmap's width, matching the (8, 2) offset in paint.
        width = 8 + (*icon)(index.row()).width();
    } else if (const auto two = m_twoLines.constFind(column); two != m_twoLines.constEnd()) {
        // What a font leaves open (the weight) comes from the grid, as when painted.
        const QFontMetrics first(two->font.resolve(option.font));
        const QFontMetrics second(two->secondFont.resolve(option.font));
        // An empty cell reports zero width, since paint leaves it blank.
        if (!text.isEmpty())
            width = std::max(2 + first.horizontalAdvance(text),
                             two->offset.x() + second.horizontalAdvance(two->secondLine(index.row())));
    } else {
        // The 4 px cover the 2 px margins on each side that paint leaves.
        width =
            4 + QFontMetrics(m_fonts.value(column, option.font).resolve(option.font)).horizontalAdvance(text);
    }
    // Only the width is computed here; the height is the base delegate's.
    return QSize(width + 2, QStyledItemDelegate::sizeHint(option, index).height());
}

void DeskCellDelegate::install(QTableView* grid)
{
    grid->setItemDelegate(this);
    // The grid's font alone may give rows lower than the second line needs.
    QHeaderView* rows = grid->verticalHeader();
    int height = rows->defaultSectionSize();
    for (const TwoLines& two : std::as_const(m_twoLines))
        height = std::max(height, two.offset.y() + QFontMetrics(two.secondFont).height() + 2);
    rows->setDefaultSectionSize(height);
}

void DeskCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QRect cell = option.rect;
    painter->save();
    // The base paint is never called, so this fill and the drawing below are all that a cell
    // shows.
    painter->fillRect(cell, selected ? DeskSelectionColor() : option.palette.color(QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const int column = index.column();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (const auto icon = m_icons.constFind(column); icon != m_icons.constEnd()) {
        painter->drawPixmap(cell.topLeft() + QPoint(8, 2), (*icon)(index.row()));
    } else if (const auto two = m_twoLines.constFind(column); two != m_twoLines.constEnd()) {
        if (!text.isEmpty()) {
            painter->setFont(two->font);
            // A baseline at top + 2 + ascent puts the top of the text 2 px below the cell's top.
            painter->drawText(cell.left() + 2, cell.top() + 2 + QFontMetrics(two->font).ascent(), text);
            painter->setFont(two->secondFont);
            const QPoint at = cell.topLeft() + two->offset;
            painter->drawText(at.x(), at.y() + QFontMetrics(two->secondFont).ascent(),
                              two->secondLine(index.row()));
        }
    } else {
        QFont font = m_fonts.value(column, option.font).resolve(option.font);
        if (m_fitting.contains(column)) {
            // The font shrinks one point at a time down to 8. A font set in pixels reports a
            // pointSize of -1 and is never shrunk.
            while (font.pointSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > cell.width() - 4)
                font.setPointSize(font.pointSize() - 1);
        }
        painter->setFont(font);
        const QVariant align = index.data(Qt::TextAlignmentRole);
        const auto flags =
            align.isValid() ? Qt::Alignment(align.toInt()) : (Qt::AlignLeft | Qt::AlignVCenter);
        // The same 2 px inset on each side that sizeHint counts.
        painter->drawText(cell.adjusted(2, 0, -2, 0), int(flags), text);
    }
    painter->restore();
}
