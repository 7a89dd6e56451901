/*
 * Tests DataGrid column colouring, field-name lookup, painting and column sizing through small
 * QStandardItemModel or query-backed models. FillModel binds each column to a field name through
 * FieldNameRole header data. ColumnColors reads the stored colours; PaintedColor and Near check
 * pixels actually drawn on the viewport. The highlight tests show that one highlight replaces the
 * previous one. The sizing tests show that SetColumnFractions splits the width left after a margin
 * and keeps applying the split on each resize, while whole columns and column titles keep a
 * minimum width.
 */
#include "core/sqlexec.h"
#include "support/testdb.h"
#include "ui/datagrid.h"

#include <QHeaderView>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTest>

// Registering WidthRounding as a metatype lets columnFractions_data use it as a QTest data column
// and lets columnFractions read it back with QFETCH.
Q_DECLARE_METATYPE(WidthRounding)

namespace {

// Three rows; columns bound to the given field names.
void FillModel(QStandardItemModel* model, const QStringList& fields)
{
    model->setColumnCount(int(fields.size()));
    // Cell text is "row/column", so row 2, column 1 holds "2/1".
    for (int row = 0; row < 3; ++row) {
        QList<QStandardItem*> items;
        for (int column = 0; column < fields.size(); ++column)
            items << new QStandardItem(QStringLiteral("%1/%2").arg(row).arg(column));
        model->appendRow(items);
    }
    // Names go into FieldNameRole, not the display role. A null QString, as in
    // highlightByFieldName's fourth column, gives a column that no field name matches, not even an
    // empty one.
    for (int column = 0; column < fields.size(); ++column)
        model->setHeaderData(column, Qt::Horizontal, fields.at(column), FieldNameRole);
}

// One colour per model column, in column order, so a single QCOMPARE checks every column at once.
QList<QColor> ColumnColors(const DataGrid& grid)
{
    QList<QColor> colors;
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        colors << grid.columnColor(column);
    return colors;
}

// The colour painted near the top-right corner of a cell, away from its text.
QColor PaintedColor(DataGrid& grid, int row, int column)
{
    // The viewport is grabbed rather than the whole grid because visualRect returns viewport
    // coordinates, so the cell rectangle indexes the image directly.
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    // The point sits 3 pixels inside the corner, clear of the grid line drawn along the cell's
    // edge.
    return image.pixelColor(cell.topRight() + QPoint(-3, 3));
}

// Alpha is ignored and each of red, green and blue may differ by up to 12. For example,
// (48,120,200) against (56,112,210) differs by 8, 8 and 10, so it passes.
bool Near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 12 && qAbs(a.green() - b.green()) <= 12 &&
           qAbs(a.blue() - b.blue()) <= 12;
}

} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT

private slots:
    void highlightMovesBetweenColumns()
    {
        QStandardItemModel model;
        FillModel(&model, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        DataGrid grid;
        grid.setModel(&model);
        // The Base palette colour is what an unhighlighted column reports.
        const QColor window = grid.palette().color(QPalette::Base);

        HighlightColumn(&grid, 0);
        QCOMPARE(ColumnColors(grid), (QList<QColor>{HighlightColor(), window, window}));
        // Highlighting column 2 returns column 0 to the Base colour, so only one column is
        // highlighted by index at a time.
        HighlightColumn(&grid, 2);
        QCOMPARE(ColumnColors(grid), (QList<QColor>{window, window, HighlightColor()}));
        QCOMPARE(HighlightColor(), QColor(255, 255, 185));
    }

    void highlightByFieldName_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<bool>>("highlighted");

        // Columns 0 and 2 share a field name, column 1 has another, and column 3 is unbound.
        const QStringList fields{QStringLiteral("ugyfel_nev"), QStringLiteral("kartya"),
                                 QStringLiteral("ugyfel_nev"), QString()};
        QTest::newRow("every column of the field")
            << fields << QStringLiteral("ugyfel_nev") << QList<bool>{true, false, true, false};
        QTest::newRow("case-sensitive")
            << fields << QStringLiteral("Kartya") << QList<bool>{false, false, false, false};
        QTest::newRow("unbound columns are not an empty field")
            << fields << QString() << QList<bool>{false, false, false, false};
    }

    void highlightByFieldName()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, field);
        QFETCH(QList<bool>, highlighted);

        QStandardItemModel model;
        FillModel(&model, fields);
        DataGrid grid;
        grid.setModel(&model);
        // Column 1 is highlighted first. Each row then also proves that HighlightFieldColumn
        // clears an earlier highlight, even when no column matches, as in the last two rows.
        HighlightColumn(&grid, 1);
        HighlightFieldColumn(&grid, field);
        for (int column = 0; column < fields.size(); ++column)
            QCOMPARE(grid.columnColor(column) == HighlightColor(), highlighted.at(column));
    }

    void queryModelGivesFieldNames()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        QSqlQueryModel model;
        // The aliases jegy_nev and Jegy_nev differ only in case. Only column 1 turns highlighted,
        // so names taken from the query's column aliases are matched case-sensitively.
        model.setQuery(OpenQuery(QStringLiteral("SELECT 1 AS jegy, 'x' AS jegy_nev, 2 AS Jegy_nev;"), db));
        DataGrid grid;
        grid.setModel(&model);
        QCOMPARE(grid.fieldName(1), QStringLiteral("jegy_nev"));
        HighlightFieldColumn(&grid, QStringLiteral("jegy_nev"));
        QCOMPARE(grid.columnColor(1), HighlightColor());
        QCOMPARE(grid.columnColor(2), grid.palette().color(QPalette::Base));
    }

    // What is painted, not only what is stored: the column colour, unless the
    // model colours a cell itself or the row is selected.
    void cellsArePaintedInTheirColumnColour()
    {
        // The red cell lies inside the column that will be highlighted, so the red painted at
        // (2,0) shows that a model-set background wins over the column colour.
        QStandardItemModel model;
        FillModel(&model, {QStringLiteral("a"), QStringLiteral("b")});
        model.item(2, 0)->setBackground(Qt::red);
        DataGrid grid;
        grid.setModel(&model);
        grid.resize(300, 200);
        HighlightColumn(&grid, 0);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Selection and current index are cleared after showing, so none of the first three
        // checked cells is painted in a selection colour.
        grid.clearSelection();
        grid.setCurrentIndex(QModelIndex());

        QCOMPARE(PaintedColor(grid, 0, 0), HighlightColor());
        QCOMPARE(PaintedColor(grid, 0, 1), grid.palette().color(QPalette::Base));
        QCOMPARE(PaintedColor(grid, 2, 0), QColor(Qt::red));

        // Both cells of the selected row, including the highlighted column 0, should show the
        // palette's Highlight colour instead of their column colour.
        grid.selectRow(1);
        // The style shades the selection of the current row a little.
        QVERIFY(Near(PaintedColor(grid, 1, 0), grid.palette().color(QPalette::Highlight)));
        QVERIFY(Near(PaintedColor(grid, 1, 1), grid.palette().color(QPalette::Highlight)));
        grid.viewport()->grab().save(QStringLiteral("/tmp/ovix_datagrid.png"));
    }

    // Each row gives the grid width, the fractions, the rounding, the margin subtracted before
    // splitting, and the expected widths. The "halves to even" row shows that fractions are
    // applied as given and not scaled to sum to one: 1.5 * 101 yields 152.
    void columnFractions_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<double>>("fractions");
        QTest::addColumn<WidthRounding>("rounding");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QList<int>>("widths");

        // 500 - 44 = 456: 0.35 * 456 = 159.6, 0.25 * 456 = 114, 0.4 * 456 = 182.4
        QTest::newRow("truncated") << 500 << QList<double>{0.35, 0.25, 0.4} << WidthRounding::Truncate << 44
                                   << QList<int>{159, 114, 182};
        QTest::newRow("rounded") << 500 << QList<double>{0.35, 0.25, 0.4} << WidthRounding::HalfEven << 44
                                 << QList<int>{160, 114, 182};
        // 145 - 44 = 101: 50.5 -> 50, 151.5 -> 152
        QTest::newRow("halves to even")
            << 145 << QList<double>{0.5, 1.5} << WidthRounding::HalfEven << 44 << QList<int>{50, 152};
        // No column gets narrower than its title (none given: the titles' widths).
        QTest::newRow("narrower than the margin")
            << 30 << QList<double>{0.5, 0.5} << WidthRounding::Truncate << 44 << QList<int>{};
    }

    void columnFractions()
    {
        QFETCH(int, width);
        QFETCH(QList<double>, fractions);
        QFETCH(WidthRounding, rounding);
        QFETCH(int, margin);
        QFETCH(QList<int>, widths);

        QStandardItemModel model;
        FillModel(&model,
                  {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
        DataGrid grid;
        grid.setModel(&model);
        // Column 3 has no fraction in any row, since each list has two or three entries. The last
        // check shows that columns beyond the fraction list keep their own width.
        grid.setColumnWidth(3, 77);
        grid.resize(800, 200);
        grid.show(); // a hidden widget gets its resize events only when shown
        SetColumnFractions(&grid, fractions, rounding, margin);
        grid.resize(width, 200); // applied again on every resize
        // An empty expected list means each fractioned column falls back to its header's size
        // hint.
        if (widths.isEmpty()) {
            for (int column = 0; column < fractions.size(); ++column)
                widths << grid.horizontalHeader()->sectionSizeHint(column);
        }
        for (int column = 0; column < widths.size(); ++column)
            QCOMPARE(grid.columnWidth(column), widths.at(column));
        QCOMPARE(grid.columnWidth(3), 77);
    }

    // Numbers, dates and the columns named whole show their text whole and
    // their titles; the long texts give up what that takes, in proportion.
    void wholeColumnsTakeWhatTheyNeed()
    {
        QStandardItemModel model(2, 4);
        // Column 0 has long text, column 1 a long code, column 2 amounts, and column 3 a short
        // text under a long title.
        model.setHorizontalHeaderLabels({"Szöveg", "Kód", "Összeg", "Megjegyzés hosszan"});
        for (int row = 0; row < 2; ++row) {
            model.setData(model.index(row, 0), QStringLiteral("Árvíztűrő tükörfúrógép"));
            model.setData(model.index(row, 1), QStringLiteral("2026-ABCDEFGH-%1").arg(row));
            model.setData(model.index(row, 2), 1234567.25 * (row + 1));
            model.setData(model.index(row, 3), QStringLiteral("rövid"));
        }
        DataGrid grid;
        QFont font = grid.font();
        font.setPointSize(11);
        grid.setFont(font);
        grid.setModel(&model);
        grid.resize(600, 200);
        grid.show();
        // Column 1 is named whole. Column 2 counts as whole because it holds numbers.
        grid.setWholeColumns({1});
        SetColumnFractions(&grid, {0.7, 0.1, 0.1, 0.1}, WidthRounding::Truncate, 44);
        // 556 pixels: 389, 55, 55, 55 by the fractions alone.
        const QAbstractItemView& view = grid;
        for (int column : {1, 2})
            QCOMPARE(grid.columnWidth(column), view.sizeHintForColumn(column));
        QCOMPARE(grid.columnWidth(3), grid.horizontalHeader()->sectionSizeHint(3));
        // The first column gives up what the others took: together as wide as before.
        QCOMPARE(grid.columnWidth(0), 554 - grid.columnWidth(1) - grid.columnWidth(2) - grid.columnWidth(3));

        // A wider amount later widens its column.
        model.setData(model.index(1, 2), 987654321.75);
        // No resize happens here: changing the model's data alone makes the grid re-fit column 2
        // to its new content.
        QCOMPARE(grid.columnWidth(2), view.sizeHintForColumn(2));
    }
};

// QTEST_MAIN builds a widget application, which these tests need to show the grid and grab its
// pixels.
QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
