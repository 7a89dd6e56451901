#include "common/gueststore.h"
#include "core/listquery.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "desk/passstore.h"
#include "support/testdb.h"

#include <QDate>
#include <QSqlDatabase>
#include <QTest>

namespace {

// Guests 2, 3 and 4 (cards K1, K2, K3) beside the cash-sale guest 1; pass 1
// of guest 3 holds 5 occasions for ten days, pass 2 of guest 4 holds 2 for
// twenty. Product 1 sells ten occasions of ticket type 1.
void InsertGuestsAndPasses()
{
    for (const char* statement :
         {"INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES (1, 'Úszás', 'I', 30);",
          "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar) VALUES "
          "(1, 'Tíz alkalom', 'I', 0, 1, 10, 9500);",
          "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, 'K1', 'Kiss Ádám'), (3, 'K2', 'Nagy "
          "Éva'), "
          "(4, 'K3', 'Tóth Ödön');",
          "INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, lejarat, db) VALUES "
          "(1, 3, 1, CURDATE() + INTERVAL 10 DAY, 5), (2, 4, 1, CURDATE() + INTERVAL 20 DAY, 2);"})
        ExecSql(QString::fromUtf8(statement));
}

// "key=total" of every guest, by key: the stored total or the view's.
QString StoredTotals()
{
    return SqlStr(QStringLiteral("SELECT GROUP_CONCAT(ugyfel, '=', osszes_db ORDER BY ugyfel) FROM ugyfel;"),
                  QString());
}
QString CountedTotals()
{
    return SqlStr(QStringLiteral("SELECT GROUP_CONCAT(ugyfel, '=', db ORDER BY ugyfel) FROM vw_ugyfel;"),
                  QString());
}

// "key=total" of the first rows of the guest list sorted by "Összes db", as
// the desk reads them (the total shown beside each key).
QString ListSortedByTotal()
{
    QStringList lines = GuestListSql();
    SetOrderBy(lines, GuestOrderField(QStringLiteral("db")));
    const ListQuery query = ListQuery::FromLines(lines, GuestKeyField(), GuestUniqueFields());
    const OpenedRows opened = ReadOpeningRows(MainConnection(), query, {}, 10, 0);
    QStringList shown;
    for (const ListRow& row : opened.rows)
        shown << QStringLiteral("%1=%2").arg(row.value(0).toInt()).arg(row.value(opened.sortColumn).toInt());
    return shown.join(QLatin1Char(','));
}

} // namespace

class TestGuestTotals : public QObject
{
    Q_OBJECT

private slots:
    // Every way a pass changes keeps the guest's stored total equal to the
    // view's count, and the list sorted by it shows the guests in its order.
    void storedTotalFollowsThePasses_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("sorted");

        QTest::newRow("guest with no passes") << ""
                                              << "1=0,2=0,3=5,4=2"
                                              << "1=0,2=0,4=2,3=5";
        QTest::newRow("sale of a pass") << "sale"
                                        << "1=0,2=10,3=5,4=2"
                                        << "1=0,4=2,3=5,2=10";
        QTest::newRow("a scan uses a unit") << "scan"
                                            << "1=0,2=0,3=4,4=2"
                                            << "1=0,2=0,4=2,3=4";
        QTest::newRow("expiry changed to yesterday") << "expired"
                                                     << "1=0,2=0,3=0,4=2"
                                                     << "1=0,2=0,3=0,4=2";
        QTest::newRow("expiry moved on") << "extended"
                                         << "1=0,2=0,3=5,4=2"
                                         << "1=0,2=0,4=2,3=5";
        QTest::newRow("pass deleted") << "deleted"
                                      << "1=0,2=0,3=0,4=2"
                                      << "1=0,2=0,3=0,4=2";
        QTest::newRow("pass moved to another guest") << "moved"
                                                     << "1=0,2=5,3=0,4=2"
                                                     << "1=0,3=0,4=2,2=5";
        QTest::newRow("pass expired at midnight") << "midnight"
                                                  << "1=0,2=0,3=0,4=2"
                                                  << "1=0,2=0,3=0,4=2";
        QTest::newRow("statement that reads the guests") << "reads guests"
                                                         << "1=0,2=0,3=5,4=9"
                                                         << "1=0,2=0,3=5,4=9";
        QTest::newRow("new guest, not counted yet") << "new guest"
                                                    << "1=0,2=0,3=5,4=2,5=3"
                                                    << "1=0,2=0,4=2,5=3,3=5";
    }

    void storedTotalFollowsThePasses()
    {
        QFETCH(QString, change);
        QFETCH(QString, totals);
        QFETCH(QString, sorted);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuestsAndPasses();

        if (change == QLatin1String("sale")) {
            SellPass(1, 2, QStringLiteral("teszt"));
        } else if (change == QLatin1String("scan")) {
            ExecSql(QStringLiteral("CALL sp_belep(1, 'K2', 'teszt', 1);"));
        } else if (change == QLatin1String("expired")) {
            SetPassExpiry(1, QDate::currentDate().addDays(-1));
        } else if (change == QLatin1String("extended")) {
            SetPassExpiry(1, QDate::currentDate().addDays(40));
        } else if (change == QLatin1String("deleted")) {
            DeletePassRow(1);
        } else if (change == QLatin1String("moved")) {
            ExecSql(QStringLiteral("UPDATE ugyfel_jegy SET ugyfel = 2 WHERE ugyfel_jegy = 1;"));
        } else if (change == QLatin1String("midnight")) {
            // What midnight does: the pass is out of date, nothing changed it.
            ExecSql(QStringLiteral("SET @ovix_visszatoltes = 1;"));
            ExecSql(QStringLiteral(
                "UPDATE ugyfel_jegy SET lejarat = CURDATE() - INTERVAL 1 DAY WHERE ugyfel_jegy = 1;"));
            ExecSql(QStringLiteral("SET @ovix_visszatoltes = NULL;"));
            ExecSql(QStringLiteral(
                "UPDATE ugyfel SET osszes_db_ig = CURDATE() - INTERVAL 1 DAY WHERE ugyfel = 3;"));
            QCOMPARE(StoredTotals(), QStringLiteral("1=0,2=0,3=5,4=2"));
        } else if (change == QLatin1String("reads guests")) {
            ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) SELECT ugyfel, 1, "
                                   "CURDATE() + INTERVAL 5 DAY, 7 FROM ugyfel WHERE kartya = 'K3';"));
        } else if (change == QLatin1String("new guest")) {
            ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya) VALUES (5, 'K4');"));
            ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES "
                                   "(5, 1, CURDATE(), 3), (5, 1, CURDATE() - INTERVAL 1 DAY, 8);"));
        }

        QCOMPARE(CountedTotals(), totals);
        RefreshGuestTotals();
        QCOMPARE(StoredTotals(), totals);
        QCOMPARE(ListSortedByTotal(), sorted);
        // Nothing is left to count on the next call.
        QCOMPARE(
            SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel WHERE osszes_db_ig IS NULL OR osszes_db_ig < "
                                  "CURDATE();"),
                   -1),
            0);
    }

    // A total to count again whose guest another session holds (a long
    // booking): the call gives up after the desk's lock waits, and the list
    // still opens in the stored order, showing the counted values.
    void heldGuestDoesNotKeepTheListShut()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuestsAndPasses();
        RefreshGuestTotals();
        ExecSql(QStringLiteral("UPDATE ugyfel SET osszes_db_ig = NULL WHERE ugyfel = 3;"));
        QSqlDatabase other = tdb.connect(QStringLiteral("other"));
        ExecSql(QStringLiteral("START TRANSACTION;"), other);
        ExecSql(QStringLiteral("SELECT ugyfel FROM ugyfel WHERE ugyfel = 3 FOR UPDATE;"), other);

        QVERIFY(!RefreshGuestTotals());
        QCOMPARE(ListSortedByTotal(), QStringLiteral("1=0,2=0,4=2,3=5"));

        ExecSql(QStringLiteral("ROLLBACK;"), other);
        QVERIFY(RefreshGuestTotals());
    }
};

QTEST_MAIN(TestGuestTotals)
#include "tst_guesttotals.moc"
