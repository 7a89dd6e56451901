#include "core/dataset.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/windowedquerymodel.h"
#include "support/dialogscript.h"
#include "support/testdb.h"

#include <QTest>

namespace {

// More guests than a few windows hold, with names, phones and e-mails that
// tie, NULLs among them, and deleted guests the view leaves out.
void InsertManyGuests()
{
    ExecSql(QStringLiteral(
        "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, telefon, emil, torolve) "
        "SELECT seq, LPAD(seq * 7919 MOD 100003, 8, '0'), "
        "IF(seq MOD 13 = 0, NULL, CONCAT(ELT(1 + seq MOD 4, 'Kovács', 'kiss', 'Nagy', 'KOLLÁR'), ' ', "
        "seq MOD 37)), "
        "IF(seq MOD 5 = 0, NULL, CONCAT('06-', seq MOD 11)), CONCAT('v', seq MOD 29, '@pelda.hu'), "
        "IF(seq MOD 31 = 0, 'I', 'N') FROM seq_2_to_1500;"));
}

QStringList Lines(const QString& condition, const QString& order)
{
    return {QStringLiteral("SELECT * FROM vw_ugyfel"), QStringLiteral("WHERE ") + condition,
            QStringLiteral("ORDER BY %1;").arg(order)};
}

// The count comes from a thread of its own; the limit only stops a hung test.
constexpr int kCountWaitMs = 60000;

void WaitForCount(const DataSet& data)
{
    QTRY_VERIFY_WITH_TIMEOUT(data.isCounted() && data.isPlaceKnown(), kCountWaitMs);
}

// Typed reads wait for their rows nowhere but in the test that sets it.
struct TypingWait
{
    explicit TypingWait(int ms) { WindowedQueryModel::setTypingWait(ms); }
    ~TypingWait() { WindowedQueryModel::setTypingWait(-1); }
};

} // namespace

class TestWindowedList : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    // Read a window at a time, the list holds the rows of the whole read in
    // the same order (ties by key), and finds rows where the whole read does.
    void matchesTheWholeRead_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<QString>("prefix");

        QTest::newRow("card, everyone")
            << QStringLiteral("ugyfel>0") << QStringLiteral("kartya") << QStringLiteral("0005");
        QTest::newRow("name ties and NULLs, any case")
            << QStringLiteral("ugyfel>0") << QStringLiteral("ugyfel_nev") << QStringLiteral("ko");
        QTest::newRow("phone, searched") << QStringLiteral("((ugyfel_nev LIKE '%k%') OR (emil LIKE '%k%'))")
                                         << QStringLiteral("telefon") << QStringLiteral("06-1");
        QTest::newRow("total, text it cannot begin with")
            << QStringLiteral("ugyfel>0") << QStringLiteral("db") << QStringLiteral("ko");
        QTest::newRow("nothing matches")
            << QStringLiteral("ugyfel_nev = 'senki'") << QStringLiteral("kartya") << QStringLiteral("0");
    }

    void matchesTheWholeRead()
    {
        QFETCH(QString, condition);
        QFETCH(QString, sortField);
        QFETCH(QString, prefix);
        TestDatabase tdb;
        tdb.connectMain();
        InsertManyGuests();

        DataSet whole;
        whole.setSql(Lines(condition, sortField + QStringLiteral(", ugyfel")));
        whole.open();
        DataSet windowed;
        windowed.setWindowed(QStringLiteral("ugyfel"), {QStringLiteral("kartya")});
        windowed.setSql(Lines(condition, sortField));
        windowed.open();
        // The first rows are there before the count.
        QCOMPARE(windowed.currentRow(), whole.currentRow());
        if (whole.recordCount() > 0)
            QCOMPARE(windowed.currentValue(QStringLiteral("ugyfel")), whole.value(0, 0));
        WaitForCount(windowed);

        QCOMPARE(windowed.recordCount(), whole.recordCount());
        QCOMPARE(windowed.currentRow(), whole.currentRow());
        QCOMPARE(Column(windowed, QStringLiteral("ugyfel")), Column(whole, QStringLiteral("ugyfel")));
        QCOMPARE(windowed.model()->rowCount(), whole.recordCount());
        if (whole.recordCount() > 0) {
            const int last = whole.recordCount() - 1;
            QCOMPARE(windowed.model()->index(last, 1).data(), whole.value(last, 1));
        }

        // A row far down is read with the rows around it at once; its place
        // in the list follows with the count.
        const int found = whole.locate(sortField, prefix);
        QCOMPARE(windowed.locate(sortField, prefix) >= 0, found >= 0);
        if (found >= 0)
            QCOMPARE(windowed.currentValue(QStringLiteral("ugyfel")),
                     whole.currentValue(QStringLiteral("ugyfel")));
        WaitForCount(windowed);
        QCOMPARE(windowed.currentRow(), whole.currentRow());
        QCOMPARE(windowed.recordCount(), whole.recordCount());
        for (const int row : {0, whole.recordCount() / 2, whole.recordCount() - 1}) {
            if (row < 0 || row >= whole.recordCount())
                continue;
            const QVariant key = whole.value(row, 0);
            QVERIFY(windowed.locateKey(key) >= 0);
            QCOMPARE(windowed.currentValue(QStringLiteral("ugyfel")), key);
            WaitForCount(windowed);
            QCOMPARE(windowed.currentRow(), row);
            QCOMPARE(windowed.value(row, 0), key);
        }
        QCOMPARE(windowed.locateKey(31), -1);
    }

    // Refresh keeps the current guest; a failed read keeps the rows on show.
    void refreshStaysOnTheGuestAndFailuresKeepTheRows()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertManyGuests();
        DataSet windowed;
        windowed.setWindowed(QStringLiteral("ugyfel"), {QStringLiteral("kartya")});
        windowed.setSql(Lines(QStringLiteral("ugyfel>0"), QStringLiteral("ugyfel_nev")));
        windowed.open();
        QVERIFY(windowed.locateKey(700) > 0);
        WaitForCount(windowed);
        const int count = windowed.recordCount();

        ExecSql(QStringLiteral("UPDATE ugyfel SET torolve = 'I' WHERE ugyfel = 2;"));
        windowed.refresh();
        WaitForCount(windowed);
        QCOMPARE(windowed.recordCount(), count - 1);
        QCOMPARE(windowed.currentValue(QStringLiteral("ugyfel")).toInt(), 700);

        windowed.sql()[2] = QStringLiteral("ORDER BY nincs_ilyen;");
        QVERIFY_THROWS_EXCEPTION(SqlError, windowed.open());
        QCOMPARE(windowed.recordCount(), count - 1);
        QCOMPARE(windowed.value(count - 2, QStringLiteral("ugyfel")),
                 QVariant(SqlInt(QStringLiteral("SELECT ugyfel FROM vw_ugyfel ORDER BY ugyfel_nev DESC, "
                                                "ugyfel DESC LIMIT 1;"),
                                 0)));
    }

    // Typing never waits for the rows: a read still on its way is replaced
    // by the next keystroke's, and only the last text's rows come to show.
    // A command settles on them.
    void typingGoesOnWhileTheRowsFollow()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertManyGuests();
        const TypingWait noWait(0);
        DataSet windowed;
        windowed.setWindowed(QStringLiteral("ugyfel"), {QStringLiteral("kartya")});
        windowed.setSql(Lines(QStringLiteral("ugyfel>0"), QStringLiteral("ugyfel_nev")));
        windowed.open();
        WaitForCount(windowed);
        QStringList errors;
        int arrivals = 0;
        windowed.whenOpened(this, [&](const QString& error) {
            ++arrivals;
            if (!error.isEmpty())
                errors << error;
        });

        for (const QString& text : {QStringLiteral("k"), QStringLiteral("ki"), QStringLiteral("kis")}) {
            windowed.sql()[1] =
                QStringLiteral("WHERE ugyfel_nev LIKE %1").arg(QStringLiteral("'%%1%'").arg(text));
            windowed.openTyped(QStringLiteral("ugyfel_nev"), text);
        }
        windowed.settle();
        QVERIFY(errors.isEmpty());
        QVERIFY(arrivals <= 3);
        WaitForCount(windowed);
        const int kiss =
            SqlInt(QStringLiteral("SELECT COUNT(*) FROM vw_ugyfel WHERE ugyfel_nev LIKE '%kis%';"), 0);
        QCOMPARE(windowed.recordCount(), kiss);
        QCOMPARE(windowed.currentRow(), 0);
        QVERIFY(windowed.currentValue(QStringLiteral("ugyfel_nev"))
                    .toString()
                    .startsWith(QStringLiteral("kiss")));
        QCOMPARE(RecordPosText(windowed), QStringLiteral("%1: 1").arg(kiss));

        // A read the server refuses is told, and the rows on show stay.
        windowed.sql()[1] = QStringLiteral("WHERE nincs_ilyen = 1");
        bool refusedAtOnce = false;
        try {
            windowed.openTyped(QString(), QString());
        } catch (const SqlError&) {
            refusedAtOnce = true;
        }
        QTRY_VERIFY_WITH_TIMEOUT(refusedAtOnce || !errors.isEmpty(), kCountWaitMs);
        QCOMPARE(windowed.recordCount(), kiss);
    }
};

QTEST_GUILESS_MAIN(TestWindowedList)
#include "tst_windowedlist.moc"
