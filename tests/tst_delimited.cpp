/*
 * Tests the delimited-text writer through four entry points. DelimitedText returns a string,
 * WriteDelimited writes to any QIODevice, DelimitedRecordLine formats one record, and
 * SaveDelimitedFile writes to a path. Products supplies the two-field, one-row table that several
 * tests share. The cases cover header and qualifier options, escaping and the handling of memo,
 * blob and NULL values, stopping early on a callback, and errors. Failed writes throw OvixError,
 * and a failed save leaves the earlier file untouched.
 */
#include "core/codec.h"
#include "core/errors.h"
#include "support/failingwrites.h"
#include "support/memorytable.h"
#include "writers/delimitedtext.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

MemoryTable Products()
{
    MemoryTable table({Field(QStringLiteral("Termék")), Field(QStringLiteral("Ár"), FieldKind::Integer)},
                      {{QStringLiteral("Bérlet"), 100}});
    // The second field's caption differs from its name, so the tab row shows which one the header
    // line uses.
    table.fieldList()[1].caption = QStringLiteral("Egységár");
    return table;
}

QByteArray Write(const TableSource& source, const DelimitedOptions& options)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteDelimited(source, buffer, options);
    return buffer.data();
}

} // namespace

class TestDelimited : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts show that every line ends in CRLF and that the header line carries a
    // trailing delimiter while record lines do not. A qualifier wraps numbers too. With the header
    // turned off, the first line is still written, just empty. An empty field list gives one empty
    // header line and one empty record line.
    void lines_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("qualifier");
        QTest::addColumn<bool>("fieldNames");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QString>("expected");

        const QList<int> both{0, 1};
        QTest::newRow("semicolon") << ";"
                                   << "" << true << true << both << "Termék;Ár;\r\nBérlet;100\r\n";
        QTest::newRow("apostrophe") << ";"
                                    << "'" << true << true << both << "'Termék';'Ár';\r\n'Bérlet';'100'\r\n";
        QTest::newRow("double quote")
            << ";"
            << "\"" << true << true << both << "\"Termék\";\"Ár\";\r\n\"Bérlet\";\"100\"\r\n";
        QTest::newRow("captions, tab")
            << "\t"
            << "" << false << true << both << "Termék\tEgységár\t\r\nBérlet\t100\r\n";
        QTest::newRow("no header: empty first line") << "|"
                                                     << "" << true << false << both << "\r\nBérlet|100\r\n";
        QTest::newRow("second field only") << ","
                                           << "" << true << true << QList<int>{1} << "Ár,\r\n100\r\n";
        QTest::newRow("no field ticked") << ";"
                                         << "'" << true << true << QList<int>{} << "\r\n\r\n";
    }

    void lines()
    {
        QFETCH(QString, delimiter);
        QFETCH(QString, qualifier);
        QFETCH(bool, fieldNames);
        QFETCH(bool, header);
        QFETCH(QList<int>, fields);
        QFETCH(QString, expected);
        const MemoryTable table = Products();
        DelimitedOptions options;
        // Only the first character is used as the delimiter, so each row's delimiter string must
        // not be empty.
        options.delimiter = delimiter.at(0);
        options.qualifier = qualifier;
        options.fieldNames = fieldNames;
        options.header = header;
        options.fields = fields;
        // The device receives the CP1250 encoding of the same text DelimitedText returns.
        QCOMPARE(Write(table, options), ToCp1250(expected));
        QCOMPARE(DelimitedText(table, options), expected);
    }

    void valuesEscapedAndMemos_data()
    {
        QTest::addColumn<bool>("multiline");
        QTest::addColumn<QString>("expected");
        // In the text field, CRLF becomes backslash-n and a backslash is doubled. A memo is
        // written only when multiline is set, with its semicolon turned into a comma; otherwise it
        // is written as BLOB. A blob is always BLOB, a date is yyyy.MM.dd, and a float uses a
        // decimal comma.
        QTest::newRow("long texts written") << true << "a\\nb\\\\c;x,y;BLOB;2024.03.05;1,5";
        QTest::newRow("long texts as BLOB") << false << "a\\nb\\\\c;BLOB;BLOB;2024.03.05;1,5";
    }

    void valuesEscapedAndMemos()
    {
        QFETCH(bool, multiline);
        QFETCH(QString, expected);
        MemoryTable table({Field(QStringLiteral("t")), Field(QStringLiteral("m"), FieldKind::Memo),
                           Field(QStringLiteral("b"), FieldKind::Blob),
                           Field(QStringLiteral("d"), FieldKind::Date),
                           Field(QStringLiteral("f"), FieldKind::Float)},
                          {{QStringLiteral("a\r\nb\\c"), QStringLiteral("x;y"), QByteArray("\x01\x02"),
                            QDate(2024, 3, 5), 1.5}});
        DelimitedOptions options;
        options.fields = {0, 1, 2, 3, 4};
        options.multiline = multiline;
        QCOMPARE(DelimitedRecordLine(table, 0, options), expected);
        // A plain text keeps the delimiter; a NULL is empty.
        table.addRow({QStringLiteral("p;q"), QVariant(), QVariant(), QVariant(), QVariant()});
        // A NULL memo is empty when written and BLOB otherwise, and a NULL blob is still BLOB. A
        // NULL date or float is empty.
        QCOMPARE(DelimitedRecordLine(table, 1, options),
                 multiline ? QStringLiteral("p;q;;BLOB;;") : QStringLiteral("p;q;BLOB;BLOB;;"));
    }

    void stopsBeforeTheNextRecord()
    {
        MemoryTable table({Field(QStringLiteral("n"), FieldKind::Integer)});
        for (int r = 0; r < 1000; ++r)
            table.addRow({r});
        DelimitedOptions options;
        options.fields = {0};
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // The callback gets each row index before that row is written; returning false stops at
        // row 10. The result counts the rows written, and the header line "n;" comes before them.
        QCOMPARE(WriteDelimited(table, buffer, options, [](int row) { return row < 10; }), 10);
        QByteArray expected("n;\r\n");
        for (int r = 0; r < 10; ++r)
            expected += QByteArray::number(r) + "\r\n";
        QCOMPARE(buffer.data(), expected);
    }

    // A short export still sits in the write buffer when the file is closed:
    // a full disk at that last flush fails it just the same.
    void failedWriteKeepsEarlierFile_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("limit");
        // 5000 rows overrun 4096 bytes part way through. 3 rows stay under any mid-write flush, so
        // only the final flush at 30 bytes can fail.
        QTest::newRow("while writing") << 5000 << 4096;
        QTest::newRow("at the last flush") << 3 << 30;
    }

    void failedWriteKeepsEarlierFile()
    {
        QFETCH(int, rows);
        QFETCH(int, limit);
        MemoryTable table({Field(QStringLiteral("név"))});
        for (int r = 0; r < rows; ++r)
            table.addRow({QStringLiteral("Árvíztűrő tükörfúrógép %1").arg(r)});
        DelimitedOptions options;
        options.fields = {0};

        // A device that fails after 20 bytes makes WriteDelimited throw rather than return a row
        // count.
        FailAfterBytes device(20);
        QVERIFY_THROWS_EXCEPTION(OvixError, WriteDelimited(table, device, options));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lista.csv"));
        // This earlier content must survive a failed save byte for byte.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("korabbi");
        earlier.close();
        const QString report = RunWithFileSizeLimit(limit, [&] {
            try {
                SaveDelimitedFile(path, table, options);
                return QString();
            } catch (const OvixError& e) {
                return e.message();
            }
        });
        // The message gives the path, then a reason on the next line, then the system's text in
        // parentheses.
        QCOMPARE(report, QStringLiteral("A fájl nem írható: %1\nA fájl túl nagy, vagy betelt a lemez. "
                                        "(File too large)")
                             .arg(path));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("korabbi"));

        // Without the size limit, the same save succeeds, returns the row count and replaces the
        // earlier content with the CP1250-encoded header and rows.
        QCOMPARE(SaveDelimitedFile(path, table, options), rows);
        earlier.close();
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QVERIFY(
            earlier.readAll().startsWith(ToCp1250(QStringLiteral("név;\r\nÁrvíztűrő tükörfúrógép 0\r\n"))));
    }

    // A place no file can take is refused in Hungarian, the reason first
    // and the system's own words after it.
    void whereNoFileCanGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder")
            << QStringLiteral("nincs/lista.csv") << QStringLiteral("A mappája nem létezik. (");
        QTest::newRow("under a file")
            << QStringLiteral("fajl/lista.csv") << QStringLiteral("Az útvonal egyik része nem mappa. (");
        // An empty reason means only the opening sentence and the closing parenthesis are checked
        // for a folder name.
        QTest::newRow("a folder by that name") << QStringLiteral("mappa") << QString();
    }
    void whereNoFileCanGo()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // "mappa" becomes a folder and "fajl" an empty regular file, while "nincs" is never
        // created.
        QDir(dir.path()).mkdir(QStringLiteral("mappa"));
        QFile file(dir.filePath(QStringLiteral("fajl")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QString message;
        try {
            SaveDelimitedFile(dir.filePath(name), Products(), DelimitedOptions());
        } catch (const OvixError& e) {
            message = e.message();
        }
        const QString sentence = QStringLiteral("A fájl nem írható: %1\n").arg(dir.filePath(name));
        // The message is printed when the check fails, so a mismatched system text shows in the
        // test log.
        QVERIFY2(message.startsWith(sentence + reason) && message.endsWith(QLatin1Char(')')),
                 qPrintable(message));
    }
};

// No widgets are needed, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestDelimited)
#include "tst_delimited.moc"
