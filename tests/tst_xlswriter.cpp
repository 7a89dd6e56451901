/*
 * Checks the table exporter against byte-for-byte expectations and against real spreadsheet
 * readers. Small helpers build the expected binary records as a two-byte id, a two-byte length and
 * a body, and WriteSheet runs the exporter on an in-memory table into a buffer. The data-driven
 * tests cover cell kinds, hidden or dropped columns, attribute bytes, refusals and write failures.
 * The database tests export query results to .xls, .xlsx and delimited text, then read the files
 * back through Python's xlrd or openpyxl via ReadCells. The closing tests choose a writer from the
 * file ending and stop it after the first row.
 */
#include "core/codec.h"
#include "core/dataset.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "support/failingwrites.h"
#include "support/memorytable.h"
#include "support/testdb.h"
#include "writers/bifffile.h"
#include "writers/datasetsource.h"
#include "writers/datatoxls.h"
#include "writers/delimitedtext.h"
#include "writers/tablewriter.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Encodes the low 16 bits of value little-endian, so Word(200) gives the bytes C8 00 and
// Word(65536) would wrap to 00 00.
QByteArray Word(int value)
{
    char bytes[2];
    qToLittleEndian(quint16(value), bytes);
    return QByteArray(bytes, 2);
}

// Wraps a body in a record header of id and body length, so an empty body such as kEof comes out
// as exactly four bytes.
QByteArray Record(int id, const QByteArray& body)
{
    return Word(id) + Word(int(body.size())) + body;
}

// The body is a 200 size word, a bold flag word, a one-byte name length of 5 and the five name
// characters.
QByteArray Font(bool bold)
{
    return Record(0x31, Word(200) + Word(bold ? 1 : 0) + char(5) + "Arial");
}

// BOF (worksheet), code page 1250, the detail, title and header fonts, DIMENSIONS.
QByteArray Prefix()
{
    // Every sheet the tests write begins with these bytes, whatever the table's size or column
    // count.
    return Record(0x09, Word(2) + Word(16)) + Record(0x42, Word(1250)) + Font(false) + Font(true) +
           Font(true) + Record(0x00, Word(0) + Word(1025) + Word(0) + Word(4));
}

const QByteArray kEof = Record(0x0A, {});

// Row and column come first, then the three attribute bytes that every cell record in these tests
// carries.
QByteArray Cell(int row, int col, const QByteArray& attributes)
{
    return Word(row) + Word(col) + attributes;
}

// Built with an explicit length of 3, because the embedded zero bytes would otherwise end the
// string literal early.
const QByteArray kHeaderAttr("\x00\x80\x00", 3);
const QByteArray kLeft("\x00\x00\x01", 3);
const QByteArray kRight("\x00\x00\x03", 3);

// Text is converted to the 1250 code page before its length is taken, so the length byte counts
// encoded bytes rather than QChars.
QByteArray Label(int row, int col, const QByteArray& attributes, const QString& text)
{
    const QByteArray bytes = ToCp1250(text);
    return Record(0x04, Cell(row, col, attributes) + char(bytes.size()) + bytes);
}

// The header always goes on row 0, one label per title, using the header attribute bytes.
QByteArray Header(const QStringList& titles)
{
    QByteArray bytes;
    for (int c = 0; c < titles.size(); ++c)
        bytes += Label(0, c, kHeaderAttr, titles[c]);
    return bytes;
}

// The 8-byte little-endian double is what the exporter writes for integers that do not fit in a
// word.
QByteArray Number(int row, int col, const QByteArray& attributes, double value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    return Record(0x03, Cell(row, col, attributes) + QByteArray(bytes, 8));
}

// Binds the source before saving, so each call exports whatever the table holds at that moment.
QByteArray WriteSheet(const TableSource& source, TDataToXLS& xls)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    xls.setDataSet(&source);
    xls.SaveToStream(buffer);
    return buffer.data();
}

// Every cell of the first sheet as "kind:value" rows, read by a real reader.
QList<QStringList> ReadCells(const QString& path)
{
    // Type codes 0 and 6 both map to blank, and %g prints 1001 as "1001" and 12.5 as "12.5" so
    // that both readers give the same strings.
    static const char* xlrdScript = R"(
import sys, json, xlrd
sh = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
kinds = {0: 'blank', 6: 'blank', 1: 'text', 2: 'number', 4: 'bool'}
print(json.dumps([[kinds[sh.cell_type(r, c)] + ':' + (sh.cell_value(r, c) if sh.cell_type(r, c) == 1 else
      ('%g' % sh.cell_value(r, c) if sh.cell_type(r, c) in (2, 4) else '')) for c in range(sh.ncols)]
      for r in range(sh.nrows)]))
)";
    // Booleans are checked before numbers because a Python bool is also an int and would otherwise
    // print as a number.
    static const char* openpyxlScript = R"(
import sys, json, datetime, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
def cell(v):
    if v is None: return 'blank:'
    if isinstance(v, bool): return 'bool:%d' % v
    if isinstance(v, (int, float)): return 'number:%g' % v
    if isinstance(v, datetime.datetime): return 'date:' + v.isoformat()
    return 'text:' + v
print(json.dumps([[cell(c.value) for c in row] for row in ws.iter_rows()]))
)";
    QProcess python;
    const bool xlsx = path.endsWith(QLatin1String(".xlsx"));
    // The script is passed inline with -c, and the workbook path becomes sys.argv[1].
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(xlsx ? openpyxlScript : xlrdScript), path});
    // The wait is capped at a minute; if the script fails or prints nothing valid, the JSON parse
    // yields an empty list and the caller's comparison fails.
    python.waitForFinished(60000);
    const QByteArray out = python.readAllStandardOutput();
    // The reader's stderr is only logged, so the failure surfaces through the row comparison.
    if (python.exitCode() != 0)
        qWarning() << python.readAllStandardError();
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(out).array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

} // namespace

// Each slot runs a fresh TDataToXLS, so column lists and event handlers from one test never reach
// another.
class TestXlsWriter : public QObject
{
    Q_OBJECT

private slots:
    // Each row lists the source fields, the row values, whether a begin-export handler drops
    // column 1, and the bytes expected between the prefix and the end record.
    void cells_data()
    {
        QTest::addColumn<QList<SourceField>>("fields");
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<bool>("dropSecond");
        QTest::addColumn<QByteArray>("expected");

        // A non-ASCII title checks that header labels pass through the 1250 conversion too.
        const QString nev = QStringLiteral("Név");
        QTest::newRow("one text field")
            << QList<SourceField>{Field(nev)}
            << QList<QVariantList>{{QStringLiteral("A")}, {QStringLiteral("B")}} << false
            << Header({nev}) + Label(1, 0, kLeft, QStringLiteral("A")) +
                   Label(2, 0, kLeft, QStringLiteral("B"));
        // A null value becomes a record with no value part, but it keeps the left or right
        // attributes of its column.
        QTest::newRow("null is blank with the column's alignment")
            << QList<SourceField>{Field(nev),
                                  Field(QStringLiteral("db"), FieldKind::Integer, FieldAlignment::Right)}
            << QList<QVariantList>{{QVariant(), QVariant()}} << false
            << Header({nev, QStringLiteral("db")}) + Record(0x01, Cell(1, 0, kLeft)) +
                   Record(0x01, Cell(1, 1, kRight));
        // 300 characters are cut to 255, so the single length byte of the label still holds the
        // count.
        const QString longText = QString(300, QLatin1Char('x'));
        QTest::newRow("text cut at 255") << QList<SourceField>{Field(nev)} << QList<QVariantList>{{longText}}
                                         << false << Header({nev}) + Label(1, 0, kLeft, longText.left(255));
        QTest::newRow("booleans") << QList<SourceField>{Field(QStringLiteral("jel"), FieldKind::Boolean)}
                                  << QList<QVariantList>{{true}, {false}} << false
                                  << Header({QStringLiteral("jel")}) +
                                         Record(0x05, Cell(1, 0, kLeft) + QByteArray("\x01\x00", 2)) +
                                         Record(0x05, Cell(2, 0, kLeft) + QByteArray("\x00\x00", 2));
        // A QDate becomes "yyyy.MM.dd" text, and a QDateTime adds the time after a space.
        QTest::newRow("date as text")
            << QList<SourceField>{Field(QStringLiteral("nap"), FieldKind::Date)}
            << QList<QVariantList>{{QDate(2024, 3, 5)}, {QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))}}
            << false
            << Header({QStringLiteral("nap")}) + Label(1, 0, kLeft, QStringLiteral("2024.03.05")) +
                   Label(2, 0, kLeft, QStringLiteral("2024.03.05 07:08:09"));
        // The column of field b is not saved, so c moves into column 1 rather than leaving a gap.
        QTest::newRow("hidden field closes up")
            << QList<SourceField>{Field(QStringLiteral("a")),
                                  Field(QStringLiteral("b"), FieldKind::Text, FieldAlignment::Left, false),
                                  Field(QStringLiteral("c"))}
            << QList<QVariantList>{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}} << false
            << Header({QStringLiteral("a"), QStringLiteral("c")}) + Label(1, 0, kLeft, QStringLiteral("1")) +
                   Label(1, 1, kLeft, QStringLiteral("3"));
        // The same closing-up happens when a begin-export handler clears Save on a column that was
        // generated from the fields.
        QTest::newRow("begin handler drops the second column")
            << QList<SourceField>{Field(QStringLiteral("a")), Field(QStringLiteral("b")),
                                  Field(QStringLiteral("c"))}
            << QList<QVariantList>{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}} << true
            << Header({QStringLiteral("a"), QStringLiteral("c")}) + Label(1, 0, kLeft, QStringLiteral("1")) +
                   Label(1, 1, kLeft, QStringLiteral("3"));
        // 65535 still fits the word record, while 65536 and any negative value such as -5 fall
        // back to the 8-byte number record.
        QTest::newRow("integers beyond a word are numbers")
            << QList<SourceField>{Field(QStringLiteral("n"), FieldKind::Integer, FieldAlignment::Right)}
            << QList<QVariantList>{{65535}, {65536}, {-5}} << false
            << Header({QStringLiteral("n")}) + Record(0x02, Cell(1, 0, kRight) + Word(65535)) +
                   Number(2, 0, kRight, 65536) + Number(3, 0, kRight, -5);
        // A float is written as a number, but a LargeInteger such as 12345678901 is written as
        // right-aligned text.
        QTest::newRow("floats, large integers as text")
            << QList<SourceField>{Field(QStringLiteral("f"), FieldKind::Float, FieldAlignment::Right),
                                  Field(QStringLiteral("l"), FieldKind::LargeInteger, FieldAlignment::Right)}
            << QList<QVariantList>{{1350.5, qlonglong(12345678901)}} << false
            << Header({QStringLiteral("f"), QStringLiteral("l")}) + Number(1, 0, kRight, 1350.5) +
                   Label(1, 1, kRight, QStringLiteral("12345678901"));
    }

    void cells()
    {
        QFETCH(QList<SourceField>, fields);
        QFETCH(QList<QVariantList>, rows);
        QFETCH(bool, dropSecond);
        QFETCH(QByteArray, expected);
        MemoryTable table(fields, rows);
        TDataToXLS xls;
        // The handler runs after the columns have been generated from the fields, which is why
        // index 1 exists at that point.
        if (dropSecond)
            xls.OnBeginExport = [&xls](TDataExport&) { xls.Columns()[1].Save = false; };
        // Comparing the whole stream also proves that nothing is written after the end record.
        QCOMPARE(WriteSheet(table, xls), Prefix() + expected + kEof);
        // Columns generated from the fields are cleared after the run, so a later export against
        // different fields starts fresh.
        QVERIFY(xls.Columns().isEmpty()); // the next run fills them afresh
    }

    void dimensionsStayFixed()
    {
        // Ten columns and two rows must leave the prefix unchanged, so the dimensions record does
        // not follow the data's size.
        QList<SourceField> fields;
        QVariantList row;
        for (int c = 0; c < 10; ++c) {
            fields << Field(QStringLiteral("f%1").arg(c));
            row << c;
        }
        MemoryTable table(fields, {row, row});
        TDataToXLS xls;
        QVERIFY(WriteSheet(table, xls).startsWith(Prefix()));
    }

    void titleCommentAndWidths()
    {
        MemoryTable table({Field(QStringLiteral("a"))}, {{QStringLiteral("x")}});
        TDataToXLS xls;
        xls.Title().Text = QStringLiteral("Vendégek");
        xls.Comment = QStringLiteral("Megjegyzés");
        // Supplying a column replaces the generated ones, which gives it a caption, a width and a
        // centred alignment.
        xls.Columns() << TxlColumn{
            {QStringLiteral("a"), true}, QStringLiteral("Cím"), FieldAlignment::Center, 2560, ctLabel};
        const QByteArray note = ToCp1250(xls.Comment);
        // A title pushes everything down one row: the title on row 0, the comment and width
        // records, the header on row 1 and the data on row 2.
        QCOMPARE(WriteSheet(table, xls),
                 Prefix() + Label(0, 0, QByteArray("\x00\x40\x00", 3), xls.Title().Text) +
                     Record(0x1C, Word(0) + Word(0) + Word(int(note.size())) + note) +
                     Record(0x24, QByteArray("\x00\x00", 2) + Word(2560)) +
                     Label(1, 0, kHeaderAttr, QStringLiteral("Cím")) +
                     Label(2, 0, QByteArray("\x00\x00\x02", 3), QStringLiteral("x")) + kEof);
        // Columns the caller supplied survive the export, unlike generated ones.
        QCOMPARE(xls.Columns().size(), 1); // the caller's columns stay
    }

    void eventsSkipAndChangeCells()
    {
        MemoryTable table({Field(QStringLiteral("a"))},
                          {{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}});
        TDataToXLS xls;
        int before = 0, after = 0;
        // cancel is true only when the counter reaches 2, so the second row is skipped and never
        // counted by AfterWriteRecord.
        xls.BeforeWriteRecord = [&](TDataExport&, bool& cancel) { cancel = ++before == 2; };
        xls.AfterWriteRecord = [&](TDataExport&) { ++after; };
        // The handler turns the text "1" into 10 and "3" into 30, writes them as word integers,
        // and replaces every attribute.
        xls.OnGetDetailParams = [](int row, int col, const TxlColumn&, QVariant& value, TCellType& type,
                                   TCellAttributes& attributes) {
            value = value.toInt() * 10;
            type = ctInteger;
            attributes = {caRight, caShaded, caLocked, caFont4};
        };
        const QByteArray attr("\x40\xC0\x83", 3);
        // The skipped row leaves no gap, so the third source row lands on sheet row 2.
        QCOMPARE(WriteSheet(table, xls), Prefix() + Header({QStringLiteral("a")}) +
                                             Record(0x02, Cell(1, 0, attr) + Word(10)) +
                                             Record(0x02, Cell(2, 0, attr) + Word(30)) + kEof);
        // BeforeWriteRecord runs for all three rows, while AfterWriteRecord and recordsWritten
        // count only the two rows written.
        QCOMPARE(before, 3);
        QCOMPARE(after, 2);
        QCOMPARE(xls.recordsWritten(), 2);
    }

    // Each row turns a list of attributes into a set and compares the result with the three bytes
    // the writer emits; rows with two fonts or two alignments fix which of them takes precedence.
    void attributeBytes_data()
    {
        QTest::addColumn<QList<int>>("attributes");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("none") << QList<int>{} << QByteArray("\x00\x00\x00", 3);
        QTest::newRow("hidden locked") << QList<int>{caHidden, caLocked} << QByteArray("\xC0\x00\x00", 3);
        QTest::newRow("font1 wins") << QList<int>{caFont1, caFont3} << QByteArray("\x00\x00\x00", 3);
        QTest::newRow("first font") << QList<int>{caFont4, caFont3} << QByteArray("\x00\x80\x00", 3);
        QTest::newRow("borders, first alignment, fill")
            << QList<int>{caBottomBorder, caTopBorder, caRightBorder, caLeftBorder, caRight, caCenter, caFill}
            << QByteArray("\x00\x00\x7E", 3);
    }

    void attributeBytes()
    {
        QFETCH(QList<int>, attributes);
        QFETCH(QByteArray, bytes);
        TCellAttributes set;
        for (int a : attributes)
            set.include(TCellAttribute(a));
        QCOMPARE(BiffAttributeBytes(set), bytes);
    }

    // kind 0 binds no data set, kind 1 binds a closed table and kind 2 binds a table with no rows.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no data set") << 0 << "Cannot perform this operation without a dataset";
        QTest::newRow("closed") << 1 << "Cannot perform this operation on a closed dataset";
        QTest::newRow("empty") << 2 << "Cannot perform this operation on an empty dataset";
    }

    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        MemoryTable table({Field(QStringLiteral("a"))}, {{1}});
        if (kind == 1)
            table.open = false;
        if (kind == 2)
            table = MemoryTable({Field(QStringLiteral("a"))});
        TDataToXLS xls;
        xls.setDataSet(kind == 0 ? nullptr : &table);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        try {
            xls.SaveToStream(buffer);
            QFAIL("no error");
        } catch (const OvixError& e) {
            QCOMPARE(e.message(), message);
        }
        // Each refusal happens before any byte is written and leaves the exporter out of its
        // exporting state.
        QVERIFY(buffer.data().isEmpty());
        QVERIFY(!xls.exporting());
    }

    // With the header row, 65535 data rows fill the sheet's 65536 rows exactly.
    void tooManyRowsRefused()
    {
        MemoryTable table({Field(QStringLiteral("a"), FieldKind::Integer)});
        for (int r = 0; r < 65535; ++r)
            table.addRow({r});
        TDataToXLS xls;
        // The last data row goes on sheet row 65535 and holds the value 65534, and an Integer
        // field with default alignment gets the left attributes.
        const QByteArray full = WriteSheet(table, xls); // header and 65 535 records fill the sheet
        QVERIFY(full.endsWith(Record(0x02, Cell(65535, 0, kLeft) + Word(65534)) + kEof));

        // One more row would need 65537 sheet rows, so the export must refuse before writing
        // anything.
        table.addRow({65535});
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        try {
            xls.SaveToStream(buffer);
            QFAIL("no error");
        } catch (const OvixError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("A munkalapra legfeljebb 65 536 sor fér, ez az export 65 537 sort "
                                    "írna. Válasszon .xlsx kiterjesztésű filenevet!"));
        }
        QVERIFY(buffer.data().isEmpty());
    }

    // An ctInteger column fed "abc" must throw, and the exporter must leave its exporting state
    // even after a failure.
    void badValueAndMissingFieldFail()
    {
        MemoryTable table({Field(QStringLiteral("a"))}, {{QStringLiteral("abc")}});
        TDataToXLS xls;
        xls.Columns() << TxlColumn{
            {QStringLiteral("a"), true}, QStringLiteral("a"), FieldAlignment::Left, 0, ctInteger};
        QVERIFY_THROWS_EXCEPTION(OvixError, WriteSheet(table, xls));
        QVERIFY(!xls.exporting());
        // A column naming a field the source lacks fails with a message that names that field.
        xls.Columns()[0].DataField = QStringLiteral("nincs");
        xls.Columns()[0].DataType = ctLabel;
        try {
            WriteSheet(table, xls);
            QFAIL("no error");
        } catch (const OvixError& e) {
            QCOMPARE(e.message(), QStringLiteral("Nincs ilyen mező: nincs"));
        }
    }

    void failedWriteKeepsEarlierFile_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("xls") << ".xls";
        QTest::newRow("xlsx") << ".xlsx";
    }

    void failedWriteKeepsEarlierFile()
    {
        QFETCH(QString, suffix);
        MemoryTable table({Field(QStringLiteral("a"))});
        // 5000 rows make the output far larger than both the 1000-byte device limit and the
        // 4096-byte file size limit, so both writes are sure to fail partway through.
        for (int r = 0; r < 5000; ++r)
            table.addRow({QStringLiteral("sor %1 Árvíztűrő tükörfúrógép").arg(r)});
        TDataToXLS xls;
        xls.setDataSet(&table);

        // A device that fails after 1000 bytes must surface the system error text and reset the
        // exporting state.
        FailAfterBytes device(1000);
        try {
            xls.SaveToStream(device);
            QFAIL("no error");
        } catch (const OvixError& e) {
            QCOMPARE(e.message(), QStringLiteral("No space left on device"));
        }
        QVERIFY(!xls.exporting());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista") + suffix);
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        // The seven known bytes let the test detect whether a failed save touched the existing
        // file.
        earlier.write("korabbi");
        earlier.close();
        // The size limit makes the file writes themselves fail, and the lambda turns the error
        // into a string so that it can be checked outside.
        const QString report = RunWithFileSizeLimit(4096, [&] {
            try {
                xls.SaveToFile(path);
                return QString();
            } catch (const OvixError& e) {
                return e.message();
            }
        });
        QVERIFY2(report.contains(QLatin1String("File too large")), qPrintable(report));
        // Only the .xls path prefixes the system error with a message naming the path.
        if (suffix == QLatin1String(".xls"))
            QVERIFY2(report.startsWith(QStringLiteral("A fájl nem írható: ") + path), qPrintable(report));
        // The earlier file keeps its bytes, and the directory listing proves that no partial or
        // side file was left behind.
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("korabbi"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lista") + suffix});
    }

    void guestListReadByRealReaders()
    {
        OVIX_REQUIRE_DB();
        TestDatabase database;
        QSqlDatabase db = database.connect(QStringLiteral("xls"));
        // The id 70000 exceeds a word, and the NULL comment checks blank cells across both
        // formats.
        ExecSql(
            QStringLiteral(
                "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, kedvezmeny, rogzitve, megjegyzes) VALUES "
                "(1001, '32122015', 'Árvíztűrő Tükörfúrógép', 12.5, '2024-03-05 07:08:09', NULL),"
                "(70000, '99000035', 'Őze Ödön', 0, '2023-12-31 23:59:58', 'törzsvendég');"),
            db);
        DataSet guests(db);
        guests.setSql({QStringLiteral("SELECT ugyfel, kartya, ugyfel_nev, kedvezmeny, rogzitve, megjegyzes"),
                       QStringLiteral("FROM ugyfel WHERE ugyfel IN (1001, 70000)"),
                       QStringLiteral("ORDER BY ugyfel;")});
        guests.open();
        DataSetSource source(guests);
        TDataToXLS xls;
        xls.setDataSet(&source);
        QTemporaryDir dir;

        // Column names stay as text headers in both formats.
        const QStringList header{"text:ugyfel",     "text:kartya",   "text:ugyfel_nev",
                                 "text:kedvezmeny", "text:rogzitve", "text:megjegyzes"};
        const QString xlsPath = dir.filePath(QStringLiteral("vendegek.xls"));
        xls.SaveToFile(xlsPath);
        // In .xls the card number stays text, the timestamp is written as dotted text, and NULL
        // reads back as blank.
        QCOMPARE(ReadCells(xlsPath),
                 (QList<QStringList>{header,
                                     {"number:1001", "text:32122015", "text:Árvíztűrő Tükörfúrógép",
                                      "number:12.5", "text:2024.03.05 07:08:09", "blank:"},
                                     {"number:70000", "text:99000035", "text:Őze Ödön", "number:0",
                                      "text:2023.12.31 23:59:58", "text:törzsvendég"}}));

        const QString xlsxPath = dir.filePath(QStringLiteral("vendegek.xlsx"));
        xls.SaveToFile(xlsxPath);
        // The same source in .xlsx gives real date cells, which openpyxl returns as datetimes.
        QCOMPARE(ReadCells(xlsxPath),
                 (QList<QStringList>{header,
                                     {"number:1001", "text:32122015", "text:Árvíztűrő Tükörfúrógép",
                                      "number:12.5", "date:2024-03-05T07:08:09", "blank:"},
                                     {"number:70000", "text:99000035", "text:Őze Ödön", "number:0",
                                      "date:2023-12-31T23:59:58", "text:törzsvendég"}}));
    }

    // Zero dates of an older database export as their text in every format,
    // neither as a day nor as empty; NULL stays empty.
    void zeroDatesInEveryFormat()
    {
        // The macro handles runs where no test database is available before anything else runs.
        OVIX_REQUIRE_DB();
        TestDatabase database;
        QSqlDatabase db = database.connect(QStringLiteral("zero"));
        ExecSql(QStringLiteral("CREATE TABLE regi (n INT, d DATE, dt DATETIME);"), db);
        ExecSql(QStringLiteral("INSERT INTO regi VALUES (1, '0000-00-00', '0000-00-00 00:00:00'),"
                               "(2, '2024-03-05', '2024-03-05 07:08:09'), (3, NULL, NULL);"),
                db);
        DataSet rows(db);
        rows.setSql({QStringLiteral("SELECT n, d, dt FROM regi ORDER BY n;")});
        rows.open();
        DataSetSource source(rows);
        QTemporaryDir dir;
        TDataToXLS xls;
        xls.setDataSet(&source);

        const QString xlsPath = dir.filePath(QStringLiteral("regi.xls"));
        xls.SaveToFile(xlsPath);
        QCOMPARE(ReadCells(xlsPath),
                 (QList<QStringList>{{"text:n", "text:d", "text:dt"},
                                     {"number:1", "text:0000.00.00", "text:0000.00.00 00:00:00"},
                                     {"number:2", "text:2024.03.05", "text:2024.03.05 07:08:09"},
                                     {"number:3", "blank:", "blank:"}}));

        // Only the valid dates become date cells in .xlsx; the zero dates stay as their text.
        const QString xlsxPath = dir.filePath(QStringLiteral("regi.xlsx"));
        xls.SaveToFile(xlsxPath);
        QCOMPARE(ReadCells(xlsxPath),
                 (QList<QStringList>{{"text:n", "text:d", "text:dt"},
                                     {"number:1", "text:0000.00.00", "text:0000.00.00 00:00:00"},
                                     {"number:2", "date:2024-03-05T00:00:00", "date:2024-03-05T07:08:09"},
                                     {"number:3", "blank:", "blank:"}}));

        const QString csvPath = dir.filePath(QStringLiteral("regi.csv"));
        DelimitedOptions options;
        // Indexes pick the source fields to write, in order.
        options.fields = {0, 1, 2};
        SaveDelimitedFile(csvPath, source, options);
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Rows end in CRLF and fields are separated by semicolons; the header line also ends with
        // a semicolon, and NULL gives an empty field.
        QCOMPARE(csv.readAll(), QByteArray("n;d;dt;\r\n1;0000.00.00;0000.00.00 00:00:00\r\n"
                                           "2;2024.03.05;2024.03.05 07:08:09\r\n3;;\r\n"));
    }

    // The formats an export window picks by the typed ending, each writing
    // the chosen fields and stopping when told, read back by real readers.
    void formatsOfTheList_data()
    {
        // The format is chosen from the file ending without regard to case, and any ending other
        // than .xls or .xlsx falls back to delimited text.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("format");
        QTest::newRow("workbook") << QStringLiteral("lista.xlsx") << QStringLiteral("xlsx");
        QTest::newRow("worksheet") << QStringLiteral("LISTA.XLS") << QStringLiteral("xls");
        QTest::newRow("delimited") << QStringLiteral("lista.csv") << QStringLiteral("csv");
        QTest::newRow("any other ending") << QStringLiteral("lista.txt") << QStringLiteral("csv");
        QTest::newRow("a page only by name") << QStringLiteral("lista.htm") << QStringLiteral("csv");
    }

    void formatsOfTheList()
    {
        QFETCH(QString, file);
        QFETCH(QString, format);
        // The result is taken by reference, so each format comes from a fixed set rather than
        // being built per call.
        const WriterFormat& chosen = WriterFormatOf(file);
        QCOMPARE(chosen.suffix, format);
        const MemoryTable source({Field(QStringLiteral("n"), FieldKind::Integer, FieldAlignment::Right),
                                  Field(QStringLiteral("nev")), Field(QStringLiteral("megj"))},
                                 {{1, QStringLiteral("Anna"), QStringLiteral("x")},
                                  {2, QStringLiteral("Béla"), QStringLiteral("y")}});
        WriterOptions options;
        // Only the first two fields are written, so megj must appear in no output.
        options.fields = {0, 1};
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        // The stop predicate is asked with the row index and allows only row 0, so save reports
        // exactly one row written.
        QCOMPARE(chosen.make(options)->save(path, source, [](int row) { return row < 1; }), 1);
        if (format == QLatin1String("csv")) {
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), QByteArray("n;nev;\r\n1;Anna\r\n"));
        } else {
            QCOMPARE(ReadCells(path),
                     (QList<QStringList>{{"text:n", "text:nev"}, {"number:1", "text:Anna"}}));
        }
    }
};

// Runs the tests without a GUI application object, since no widget is created.
QTEST_GUILESS_MAIN(TestXlsWriter)
#include "tst_xlswriter.moc"
