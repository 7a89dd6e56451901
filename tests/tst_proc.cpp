/*
 * Tests the database's stored procedures as the desk calls them: entries that use pass units,
 * sales and orders, payments, cash entries, reversals, one-time tickets, and booking keys that
 * make a repeated call answer its first run. Each test builds its own TestDatabase, connects it as
 * the main connection, seeds it through AddGuestAndTickets and AddProducts, then calls procedures
 * with ExecSql. The procedures hand back keys in session variables such as @ovix_mozgas,
 * @ovix_rendeles and @ovix_kassza, so these are read on the connection that made the call. Results
 * are compared as strings built by CONCAT_WS or GROUP_CONCAT, and refusals by the server's
 * message, which Refusal catches. Tests that need a second desk open another connection, a thread
 * or a separate mariadb client process.
 */
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "support/testdb.h"

#include <QProcess>
#include <QSqlRecord>
#include <QTest>
#include <thread>

namespace {

// The server's message of a statement that must fail, empty when it worked.
QString Refusal(const QString& statement, QSqlDatabase db = MainConnection())
{
    // ExecSql reports a failure by throwing SqlError; its message is the text the procedures
    // raise, so the tests compare it word for word.
    try {
        ExecSql(statement, db);
    } catch (const SqlError& e) {
        return e.message();
    }
    return QString();
}

// SqlStr's fallback is the text NULL, so a query without a value reads as NULL rather than as an
// empty string.
QString Str(const QString& query)
{
    return SqlStr(query, QStringLiteral("NULL"));
}
// The fallback -999 is a value that no count or key here can reach, so a query without a value
// fails its comparison instead of passing as 0.
int Int(const QString& query)
{
    return SqlInt(query, -999);
}

// A guest with card 'K1' (key 2) and the ticket types 1 (30 days) and 2.
void AddGuestAndTickets()
{
    // Type 1 has units (vanegyseg 'I') and a lejarat of 30, which the per-occasion sale turns into
    // an expiry 30 days ahead; type 2 has no units.
    ExecSql(
        QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES (1, 'Úszás', 'I', 30), "
                       "(2, 'Szauna', 'N', 10);"));
    // Guest 1 is not added here; the tests treat it as the cash-sale guest, which may not get a
    // pass.
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, 'K1', 'Kiss Ádám'), "
                           "(3, 'K2', 'Nagy Éva'), (4, 'K3', 'Tóth Ödön');"));
}

// Products: 1 per-occasion pass of 10 for type 1, 2 to 4 weekly, monthly,
// yearly passes of type 2, 5 a plain product, 6 a one-time ticket.
void AddProducts()
{
    // berlettip 0 to 3 marks per occasion, weekly, monthly and yearly, and -1 with jegy -1 marks
    // products that grant no pass; db 10 is the number of occasions product 1 gives. Only product
    // 6 has egyszeri 'I', and paying for it issues one-time tickets.
    ExecSql(QStringLiteral(
        "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, egyszeri) VALUES "
        "(1, 'Tíz úszás', 'I', 0, 1, 10, 12000, 'N'), (2, 'Heti szauna', 'I', 1, 2, NULL, 5000, 'N'), "
        "(3, 'Havi szauna', 'I', 2, 2, NULL, 15000, 'N'), (4, 'Éves szauna', 'I', 3, 2, NULL, 99000, 'N'), "
        "(5, 'Törölköző', 'N', -1, -1, NULL, 800, 'N'), (6, 'Napijegy', 'N', -1, -1, NULL, 2500, 'I');"));
}

// A new order of the guest with one line per product; its key.
int OrderOf(int guest, const QList<int>& products, QSqlDatabase db = MainConnection())
{
    // Each line is quantity 1 at 100.0, so a paid line made by this helper books 100, as
    // paymentFollowsTheDatabaseLines shows with product 5.
    ExecSql(QStringLiteral("CALL sp_ujrendeles(%1, 'x');").arg(guest), db);
    // Read on the same connection as the call, since @ovix_rendeles is a session variable; -1
    // marks an order that was not made.
    const int order = SqlInt(QStringLiteral("SELECT @ovix_rendeles;"), -1, db);
    for (int product : products)
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, %2, 1, 100.0, '', 'x');").arg(order).arg(product), db);
    return order;
}

// The key of the order's line of the product.
int LineOf(int order, int product)
{
    // MIN picks the first line when the product appears more than once; no line gives -999.
    return Int(
        QStringLiteral("SELECT MIN(rendeles_sor) FROM rendeles_sor WHERE rendeles = %1 AND termek = %2;")
            .arg(order)
            .arg(product));
}

// How many rows the payment and sale tables hold, as "mozgas|kassza|ugyfel_jegy|egyszeri".
QString Recorded()
{
    // Each part counts a whole table, so tests compare the string before and after a call to prove
    // it recorded nothing.
    return Str(
        QStringLiteral("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM mozgas), (SELECT COUNT(*) FROM kassza), "
                       "(SELECT COUNT(*) FROM ugyfel_jegy), (SELECT COUNT(*) FROM egyszeri));"));
}

// The tickets of an order's sale, as the desk reads them after sp_fizet.
QString TicketsOf(int order)
{
    // Joined by ticket key, so "99000011,99000028" lists the first ticket, then the second; an
    // order with no tickets gives an empty string, not NULL.
    return Str(
        QStringLiteral("SELECT IFNULL(GROUP_CONCAT(e.ean ORDER BY e.egyszeri), '') FROM egyszeri e "
                       "JOIN mozgas m ON m.mozgas = e.mozgas JOIN rendeles_sor rs ON rs.rendeles_sor = "
                       "m.rendeles_sor WHERE rs.rendeles = %1;")
            .arg(order));
}

// "sales|cash entries|passes|sales without exactly one cash entry|passes
// whose sale names another pass": a sale has one cash entry and the pass it
// granted points back to it.
QString SalesCashAndPasses()
{
    // The <=> comparison is NULL-safe, so a pass whose movement names no pass also counts in the
    // last field; both last fields are 0 when every link holds.
    return Str(QStringLiteral(
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM mozgas WHERE prntip = 'S'), (SELECT COUNT(*) FROM "
        "kassza), "
        "(SELECT COUNT(*) FROM ugyfel_jegy), (SELECT COUNT(*) FROM mozgas m WHERE m.prntip = 'S' AND "
        "(SELECT COUNT(*) FROM kassza k WHERE k.mozgas = m.mozgas) <> 1), (SELECT COUNT(*) FROM ugyfel_jegy "
        "uj "
        "JOIN mozgas m ON m.mozgas = uj.mozgas WHERE NOT (m.ugyfel_jegy <=> uj.ugyfel_jegy)));"));
}

// The table and the condition are pasted into the text; the default condition 1 counts every row.
int CountOf(const QString& table, const QString& where = QStringLiteral("1"))
{
    return Int(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2;").arg(table, where));
}

// The answer row of a booking procedure, its values joined by "|".
QString Answer(const QString& call, QSqlDatabase db = MainConnection())
{
    // Only the first row is read, and a call that answers no row gives an empty string.
    QSqlQuery q = OpenQuery(call, db);
    QStringList values;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            values << SqlValueText(q.value(i));
    return values.join(QLatin1Char('|'));
}

// Everything a booking can change: movements by type, reversed movements,
// cash entries and the balance, passes and their occasions, tickets used,
// orders booked, keys kept.
QString Booked()
{
    // Traced for the admission row: one B movement, none reversed, no cash entry, balance 0, one
    // pass with 5 - 2 = 3 occasions left, no ticket used, no order booked and one key kept give
    // "B1|0|0|0|1|3|0|0|1".
    return Str(QStringLiteral(
        "SELECT CONCAT_WS('|', (SELECT IFNULL(GROUP_CONCAT(CONCAT(prntip, n) ORDER BY prntip), '') FROM (SELECT "
        "prntip, COUNT(*) n FROM mozgas GROUP BY prntip) t), (SELECT COUNT(*) FROM mozgas WHERE storno = 'I'), "
        "(SELECT COUNT(*) FROM kassza), (SELECT egyenleg FROM kassza_egyenleg), (SELECT COUNT(*) FROM "
        "ugyfel_jegy), (SELECT IFNULL(SUM(db), 0) FROM ugyfel_jegy), (SELECT COUNT(*) FROM egyszeri WHERE "
        "felhasznalva = 'I'), (SELECT COUNT(*) FROM rendeles WHERE konyvelve = 'I'), (SELECT COUNT(*) FROM "
        "muveletkulcs));"));
}

} // namespace

class TestProc : public QObject
{
    Q_OBJECT

private slots:
    void bookingKeyAnswersTheFirstRun_data()
    {
        QTest::addColumn<QString>("setup"); // @r: an open order of guest 2, a pass and a one-time ticket
        QTest::addColumn<QString>("call");  // @k: the key
        QTest::addColumn<QString>("firstAnswer");
        // Booked() after the first run, which neither the second run nor the refused call may
        // change.
        QTest::addColumn<QString>("booked");

        // The admission takes 2 of the pass's 5 occasions.
        QTest::newRow("admission") << "INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES (2, 1, "
                                      "CURDATE() + INTERVAL 5 DAY, 5)"
                                   << "CALL sp_gyorsbelep_kulcs(@k, 1, 'K1', 'x', 2);"
                                   << "2||1|1|1||" << "B1|0|0|0|1|3|0|0|1";
        // The setup pays @r, products 1 and 6 at 100 each: two sale movements and cash entries
        // with balance 200, a pass of 10 occasions and ticket 99000011, which the keyed call then
        // admits as one A movement with one ticket used.
        QTest::newRow("one-time ticket") << "CALL sp_fizet(@r, 'x')"
                                         << "CALL sp_gyorsbelep_kulcs(@k, 1, '99000011', 'x', 1);"
                                         << "0||0||3|1|" << "A1,S2|0|2|200|1|10|1|1|1";
        // The keyed call pays @r itself and reaches the same state as the previous row's setup,
        // without the admission.
        QTest::newRow("payment") << ""
                                 << "CALL sp_fizet_kulcs(@k, @r, 'x');"
                                 << "1" << "S2|0|2|200|1|10|0|1|1";
        // Product 1 sold to guest 2 with one cash entry of 12000 and one booked order.
        QTest::newRow("pass sale") << ""
                                   << "CALL sp_termek_vesz(@k, 1, 2, 'x');"
                                   << "2|1|1|1" << "S1|0|1|12000|1|10|0|1|1";
        // A K entry of 400 books -400 and makes no movement, so the movement part of Booked() is
        // empty.
        QTest::newRow("cash entry") << ""
                                    << "CALL sp_kasszaad_kulcs(@k, 'K', 400.0, 'tisztítószer', 'x');"
                                    << "1" << "|0|1|-400|0|0|0|0|1";
        // The sale is made without a key and its movement kept in @m; the keyed reversal adds a T
        // movement and a reversing cash entry that brings the balance back to 0, and takes the
        // pass's 10 occasions.
        QTest::newRow("reversal") << "CALL sp_termek_vesz(NULL, 1, 2, 'x');SET @m = @ovix_mozgas"
                                  << "CALL sp_storno_kulcs(@k, @m, 'x');"
                                  << "2" << "S1,T1|1|2|0|1|0|0|1|1";
    }

    // A booking run again with the key of a run that committed books nothing
    // and answers what the first run made; a key of another operation is
    // refused.
    void bookingKeyAnswersTheFirstRun()
    {
        QFETCH(QString, setup);
        QFETCH(QString, call);
        QFETCH(QString, firstAnswer);
        QFETCH(QString, booked);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        // @r is an open order of guest 2 for products 1 and 6, made before the setup so the setup
        // can use it.
        ExecSql(QStringLiteral("SET @r = %1;").arg(OrderOf(2, {1, 6})));
        // The setup may hold several statements; each runs on its own with its semicolon put back.
        for (const QString& statement : setup.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ExecSql(statement + QLatin1Char(';'));
        // A fixed key, so both runs below use the same one.
        ExecSql(QStringLiteral("SET @k = 'a4f0c2de-0000-4000-8000-000000000001';"));
        QCOMPARE(Answer(call), firstAnswer);
        QCOMPARE(Booked(), booked);
        // The second run with the same key must answer the same row and book nothing more.
        QCOMPARE(Answer(call), firstAnswer);
        QCOMPARE(Booked(), booked);
        // The other operation is chosen to differ from the one under test, so the key always
        // belongs to another operation.
        const QString otherOperation = call.contains(QLatin1String("sp_kasszaad_kulcs"))
                                           ? QStringLiteral("CALL sp_storno_kulcs(@k, 1, 'x');")
                                           : QStringLiteral("CALL sp_kasszaad_kulcs(@k, 'B', 1.0, '', 'x');");
        // The refusal must leave everything as the first run booked it.
        QCOMPARE(Refusal(otherOperation), QStringLiteral("A műveleti kulcs egy másik művelethez tartozik."));
        QCOMPARE(Booked(), booked);
    }

    // "Mindenkinek egy bérlet" a part at a time, inside the desk's
    // transaction: each part answers its last guest and how many it gave.
    void passForEveryoneByParts()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        QStringList parts;
        // Each part takes at most 2 guests after the guest key given: after 0 it gives guests 2
        // and 3 and answers 3|2, after 3 it gives guest 4 and answers 4|1, and after 4 it gives
        // none while still naming 4 as the last guest.
        for (int after : {0, 3, 4})
            parts << Answer(QStringLiteral("CALL sp_mindenki_berlet_resz(1, 'x', %1, 2);").arg(after));
        QCOMPARE(parts, (QStringList{QStringLiteral("3|2"), QStringLiteral("4|1"), QStringLiteral("4|0")}));
        QCOMPARE(Str(QStringLiteral("SELECT GROUP_CONCAT(ugyfel ORDER BY ugyfel) FROM ugyfel_jegy;")),
                 QStringLiteral("2,3,4"));
        // None of these passes books a cash entry.
        QCOMPARE(CountOf(QStringLiteral("kassza")), 0);
    }

    // Two runs of one key at once: the second waits for the first to commit
    // and answers its result.
    void bookingKeyWaitsForItsFirstRun()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        const QString key = QStringLiteral("'a4f0c2de-0000-4000-8000-000000000002'");
        // The first run is played step by step in an open transaction: reserve the key, record the
        // cash entry, store the key's result, and hold back the commit.
        ExecSql(QStringLiteral("START TRANSACTION;"));
        ExecSql(QStringLiteral("CALL sp_kulcs_foglal(%1, 'kasszaad', @elso);").arg(key));
        ExecSql(QStringLiteral("CALL sp_kasszaad_rogzit('B', 100.0, -1, 'első', 'a');"));
        ExecSql(QStringLiteral("CALL sp_kulcs_eredmeny(%1);").arg(key));
        // The key of the cash entry the first run made, which the waiting run must answer.
        const int first = Int(QStringLiteral("SELECT @ovix_kassza;"));
        QString second;
        // The second run opens and closes its own connection inside the thread; second is read
        // only after join, which orders the thread's write before that read.
        std::thread other([&] {
            QSqlDatabase db = OpenConnection(TestServer::params(tdb.name()), QStringLiteral("other"));
            second = Answer(QStringLiteral("CALL sp_kasszaad_kulcs(%1, 'B', 100.0, 'második', 'b');").arg(key), db);
            CloseConnection(QStringLiteral("other"));
        });
        // The server refreshes its list of transactions only when it has not
        // been read for a tenth of a second.
        int waiting = 0;
        // Polls every 250 ms for up to 120 tries, about 30 seconds, until a transaction of this
        // database waits for a lock, which shows the second run is blocked on the key.
        for (int tries = 0; waiting == 0 && tries < 120; ++tries) {
            QTest::qWait(250);
            waiting = Int(QStringLiteral("SELECT COUNT(*) FROM information_schema.innodb_trx t JOIN "
                                         "information_schema.PROCESSLIST p ON p.ID = t.trx_mysql_thread_id "
                                         "WHERE t.trx_state = 'LOCK WAIT' AND p.DB = DATABASE();"));
        }
        QVERIFY(waiting > 0);
        // Committing releases the key, so the waiting run finds the stored result.
        ExecSql(QStringLiteral("COMMIT;"));
        other.join();
        QCOMPARE(second, QString::number(first));
        // Only the first run's entry exists.
        QCOMPARE(Str(QStringLiteral("SELECT GROUP_CONCAT(szoveg) FROM kassza;")), QStringLiteral("első"));
    }

    // A sale and its cash entry take the sale's day, also when the cash
    // entry is booked after midnight.
    void cashEntryTakesTheSaleDay()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        // Setting timestamp fixes the session's clock, so the sale falls one second before
        // midnight and the cash entry two seconds after it.
        ExecSql(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2024-03-31 23:59:59');"));
        ExecSql(QStringLiteral("CALL sp_termek_elad(5, 2, 'x');"));
        ExecSql(QStringLiteral("SET timestamp = UNIX_TIMESTAMP('2024-04-01 00:00:02');"));
        ExecSql(QStringLiteral("CALL sp_kasszaadmozgas(@ovix_mozgas);"));
        // Back to the real clock for anything run later on this connection.
        ExecSql(QStringLiteral("SET timestamp = DEFAULT;"));
        // Order, movement and cash entry all carry the sale's day, 31 March, not 1 April.
        QCOMPARE(Str(QStringLiteral("SELECT CONCAT_WS('|', r.datum, m.datum, k.datum) FROM kassza k JOIN mozgas m "
                                    "ON m.mozgas = k.mozgas JOIN rendeles_sor rs ON rs.rendeles_sor = "
                                    "m.rendeles_sor JOIN rendeles r ON r.rendeles = rs.rendeles;")),
                 QStringLiteral("2024-03-31|2024-03-31|2024-03-31"));
    }

    void entryUnits_data()
    {
        QTest::addColumn<int>("expiresIn");
        QTest::addColumn<int>("left");
        // The pass's berlettip: 0 for per occasion, 2 for monthly, as the row names show.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("card");
        // The units argument as SQL text, so NULL arrives as an SQL NULL.
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("leftAfter");
        // The units the entry's movement records; -1 means the call is refused and no movement is
        // written.
        QTest::addColumn<int>("taken");

        QTest::newRow("one unit") << 5 << 3 << 0 << "K1"
                                  << "1"
                                  << "" << 2 << 1;
        // 0 units, like NULL below, are taken as one unit, leaving 3 - 1 = 2.
        QTest::newRow("empty unit box counts one") << 5 << 3 << 0 << "K1"
                                                   << "0"
                                                   << "" << 2 << 1;
        QTest::newRow("NULL counts one") << 5 << 3 << 0 << "K1"
                                         << "NULL"
                                         << "" << 2 << 1;
        QTest::newRow("several units") << 5 << 3 << 0 << "K1"
                                       << "2"
                                       << "" << 1 << 2;
        QTest::newRow("the last units") << 5 << 2 << 0 << "K1"
                                        << "2"
                                        << "" << 0 << 2;
        // A pass that expires today still admits.
        QTest::newRow("expires today") << 0 << 1 << 0 << "K1"
                                       << "1"
                                       << "" << 0 << 1;
        // Two units asked with one left is refused, and the one stays.
        QTest::newRow("more than left") << 5 << 1 << 0 << "K1"
                                        << "2"
                                        << "Nincs elég felhasználható egység." << 1 << -1;
        QTest::newRow("negative units") << 5 << 3 << 0 << "K1"
                                        << "-1"
                                        << "Hibás egységszám." << 3 << -1;
        QTest::newRow("expired yesterday") << -1 << 3 << 0 << "K1"
                                           << "1"
                                           << "Nincs felhasználható egység." << 3 << -1;
        QTest::newRow("used up") << 5 << 0 << 0 << "K1"
                                 << "1"
                                 << "Nincs felhasználható egység." << 0 << -1;
        // Lower-case k1 does not match the card K1.
        QTest::newRow("card compared exactly") << 5 << 3 << 0 << "k1"
                                               << "1"
                                               << "Ismeretlen kártya." << 3 << -1;
        // A monthly pass admits without losing units: 3 asked, 1 stays, 0 recorded.
        QTest::newRow("monthly pass is not reduced") << 20 << 1 << 2 << "K1"
                                                     << "3"
                                                     << "" << 1 << 0;
        QTest::newRow("expired monthly pass") << -1 << 1 << 2 << "K1"
                                              << "1"
                                              << "Nincs felhasználható egység." << 1 << -1;
    }

    // Units never go below 0, the movement records what was taken and the
    // ticket shows what is left.
    void entryUnits()
    {
        QFETCH(int, expiresIn);
        QFETCH(int, left);
        QFETCH(int, kind);
        QFETCH(QString, card);
        QFETCH(QString, units);
        QFETCH(QString, refusal);
        QFETCH(int, leftAfter);
        QFETCH(int, taken);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        // Pass 7 of guest 2 for ticket type 1 with the row's expiry, units and pass kind.
        ExecSql(QStringLiteral(
                    "INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, lejarat, db, berlettip) VALUES "
                    "(7, 2, 1, CURDATE() + INTERVAL %1 DAY, %2, %3);")
                    .arg(expiresIn)
                    .arg(left)
                    .arg(kind));
        // QuoteSql quotes the card, while the units text goes in as it is.
        QCOMPARE(Refusal(QStringLiteral("CALL sp_belep(1, %1, 'recepcio', %2);").arg(QuoteSql(card), units)),
                 refusal);
        // The pass's units are checked after a refusal and after an entry alike.
        QCOMPARE(Int(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel_jegy = 7;")), leftAfter);
        if (taken < 0) {
            QCOMPARE(CountOf(QStringLiteral("mozgas")), 0);
            // A refused entry leaves no movement key in the session.
            QCOMPARE(Str(QStringLiteral("SELECT IFNULL(@ovix_mozgas, 'NULL');")), QStringLiteral("NULL"));
            return;
        }
        const int key = Int(QStringLiteral("SELECT @ovix_mozgas;"));
        // The entry movement: type B, guest 2, ticket type 1, the units taken, today's date and
        // the user passed in.
        QCOMPARE(Str(QStringLiteral(
                         "SELECT CONCAT_WS('|', prntip, ugyfel, jegy, db, datum = CURDATE(), felhasznalo) "
                         "FROM mozgas WHERE mozgas = %1;")
                         .arg(key)),
                 QStringLiteral("B|2|1|%1|1|recepcio").arg(taken));
        // vanmeg on the ticket view shows the units left after the entry.
        QCOMPARE(Str(QStringLiteral(
                         "SELECT CONCAT_WS('|', kartya, ugyfel_nev, jegy_nev, vanmeg) FROM vw_jegynyomtat "
                         "WHERE mozgas = %1;")
                         .arg(key)),
                 QStringLiteral("K1|Kiss Ádám|Úszás|%1").arg(leftAfter));
        // Each accepted entry appears once in vw_felhasznal, the monthly pass's too.
        QCOMPARE(Int(QStringLiteral("SELECT COUNT(*) FROM vw_felhasznal WHERE ugyfel = 2 AND jegy = 1;")), 1);
    }

    // The pass that expires first is used first, other types and guests are
    // left alone, and vanmeg counts every pass of the type.
    void entryUsesTheFirstExpiringPass()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        // Guest 2 holds pass 1 (expires in 9 days, 5 units) and pass 2 (2 days, 1 unit) of type 1
        // and pass 3 of type 2; pass 4 belongs to guest 3.
        ExecSql(QStringLiteral(
            "INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, lejarat, db) VALUES "
            "(1, 2, 1, CURDATE() + INTERVAL 9 DAY, 5), (2, 2, 1, CURDATE() + INTERVAL 2 DAY, 1), "
            "(3, 2, 2, CURDATE(), 4), (4, 3, 1, CURDATE(), 4);"));
        ExecSql(QStringLiteral("CALL sp_belep(1, 'K1', 'x', 1);"));
        ExecSql(QStringLiteral("CALL sp_belep(1, 'K1', 'x', 1);"));
        // The first entry empties pass 2, which expires first, and the second takes pass 1 from 5
        // to 4; passes 3 and 4 keep their 4.
        QCOMPARE(Str(QStringLiteral("SELECT GROUP_CONCAT(db ORDER BY ugyfel_jegy) FROM ugyfel_jegy;")),
                 QStringLiteral("4,0,4,4"));
        // vanmeg sums the guest's passes of the type after each entry: 5 + 0 = 5, then 4 + 0 = 4.
        QCOMPARE(Str(QStringLiteral("SELECT GROUP_CONCAT(vanmeg ORDER BY mozgas) FROM vw_jegynyomtat;")),
                 QStringLiteral("5,4"));
    }

    void saleExpiryAndOccasions_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<int>("occasions");
        // The per-occasion pass takes its expiry from the type's lejarat of 30 and its occasions
        // from the product's db of 10; the period passes run to the day before the same date a
        // week, month or year on, with one occasion.
        QTest::newRow("per occasion") << 1 << "CURDATE() + INTERVAL 30 DAY" << 10;
        QTest::newRow("weekly") << 2 << "CURDATE() + INTERVAL 6 DAY" << 1;
        QTest::newRow("monthly") << 3 << "CURDATE() + INTERVAL 1 MONTH - INTERVAL 1 DAY" << 1;
        QTest::newRow("yearly") << 4 << "CURDATE() + INTERVAL 1 YEAR - INTERVAL 1 DAY" << 1;
    }

    void saleExpiryAndOccasions()
    {
        QFETCH(int, product);
        QFETCH(QString, expiry);
        QFETCH(int, occasions);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        ExecSql(QStringLiteral("CALL sp_termek_elad(%1, 2, 'x');").arg(product));
        // The comparison with the expected expiry yields 1, and the pass must name the sale
        // movement left in @ovix_mozgas.
        QCOMPARE(
            Str(QStringLiteral("SELECT CONCAT_WS('|', ugyfel, lejarat = %1, db, mozgas = @ovix_mozgas) FROM "
                               "ugyfel_jegy WHERE ugyfel_jegy = @ovix_ugyfel_jegy;")
                    .arg(expiry)),
            QStringLiteral("2|1|%1|1").arg(occasions));
    }

    // Booked order, then the passes of its lines: one movement and one cash
    // entry per line, the pass linked to its line's movement.
    void saleThroughAnOrder()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        ExecSql(QStringLiteral("CALL sp_ujrendeles(2, 'x');"));
        const int order = Int(QStringLiteral("SELECT @ovix_rendeles;"));
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 1, 1, 10800.0, '', 'x');").arg(order));
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 5, 1, 800.0, '', 'x');").arg(order));
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 5, 1, 800.0, '', 'x');").arg(order));
        // @ovix_rendeles_sor holds the last line added, so this removes the second product 5 line.
        ExecSql(QStringLiteral("CALL sp_sortorol(@ovix_rendeles_sor);"));
        // 10800 + 800 = 11600 for the two lines left, not yet booked.
        QCOMPARE(Str(QStringLiteral("SELECT CONCAT_WS('|', ar, konyvelve) FROM rendeles WHERE rendeles = %1;")
                         .arg(order)),
                 QStringLiteral("11600|N"));
        ExecSql(QStringLiteral("CALL sp_rendelkonyvel(%1);").arg(order));
        QCOMPARE(Str(QStringLiteral("SELECT konyvelve FROM rendeles WHERE rendeles = %1;").arg(order)),
                 QStringLiteral("I"));
        // After booking, @ovix_kassza and @ovix_mozgas name the same sale.
        QCOMPARE(Int(QStringLiteral("SELECT mozgas FROM kassza WHERE kassza = @ovix_kassza;")),
                 Int(QStringLiteral("SELECT @ovix_mozgas;")));
        // Selling product 1 to guest 2 again finds the booked order's line and grants its pass
        // instead of making a new sale; the order key stays the same.
        ExecSql(QStringLiteral("CALL sp_termek_elad(1, 2, 'x');"));
        QCOMPARE(Int(QStringLiteral("SELECT @ovix_rendeles;")), order);
        // One movement per line left, each with its price.
        QCOMPARE(
            Str(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', prntip, termek, ar) ORDER BY mozgas) FROM "
                               "mozgas;")),
            QStringLiteral("S|1|10800,S|5|800"));
        QCOMPARE(
            Str(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', kasszatip, osszeg) ORDER BY kassza) FROM "
                               "kassza;")),
            QStringLiteral("E|10800,E|800"));
        QCOMPARE(Str(QStringLiteral(
                     "SELECT CONCAT_WS('|', COUNT(*), MIN(m.termek)) FROM ugyfel_jegy uj JOIN mozgas m "
                     "ON m.mozgas = uj.mozgas;")),
                 QStringLiteral("1|1"));
        // A booked order refuses a second booking and any new line, and nothing more is recorded.
        QCOMPARE(Refusal(QStringLiteral("CALL sp_rendelkonyvel(%1);").arg(order)),
                 QStringLiteral("A rendelés már le van könyvelve."));
        QCOMPARE(Refusal(QStringLiteral("CALL sp_ujsor(%1, 5, 1, 800.0, '', 'x');").arg(order)),
                 QStringLiteral("A rendelés már le van könyvelve."));
        QCOMPARE(CountOf(QStringLiteral("mozgas")), 2);
        QCOMPARE(CountOf(QStringLiteral("kassza")), 2);
    }

    // "Termék vesz": the call leaves a receipt-ready order and the sale
    // movement, whose cash entry is then booked once.
    void singleSale()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        ExecSql(QStringLiteral("CALL sp_termek_elad(3, 2, 'x');"));
        const int movement = Int(QStringLiteral("SELECT @ovix_mozgas;"));
        // The sale leaves an order with one line of the monthly pass at 15000.
        QCOMPARE(Str(QStringLiteral(
                     "SELECT CONCAT_WS('|', COUNT(*), MIN(termek_nev), MIN(sorar)) FROM vw_rendeles "
                     "WHERE rendeles = @ovix_rendeles;")),
                 QStringLiteral("1|Havi szauna|15000"));
        ExecSql(QStringLiteral("CALL sp_kasszaadmozgas(%1);").arg(movement));
        QCOMPARE(
            Str(QStringLiteral("SELECT CONCAT_WS('|', kasszatip, mozgas, osszeg) FROM kassza WHERE kassza = "
                               "@ovix_kassza;")),
            QStringLiteral("E|%1|15000").arg(movement));
        // A movement already in the cash desk is refused.
        QCOMPARE(Refusal(QStringLiteral("CALL sp_kasszaadmozgas(%1);").arg(movement)),
                 QStringLiteral("A bizonylat már szerepel a kasszában."));
        // A second sale of the same pass the same day is a new sale.
        ExecSql(QStringLiteral("CALL sp_termek_elad(3, 2, 'x');"));
        QVERIFY(Int(QStringLiteral("SELECT @ovix_mozgas;")) != movement);
        QCOMPARE(CountOf(QStringLiteral("mozgas"), QStringLiteral("prntip = 'S'")), 2);
        QCOMPARE(CountOf(QStringLiteral("ugyfel_jegy")), 2);
        // The second sale's cash entry has not been booked, so the desk still holds one.
        QCOMPARE(CountOf(QStringLiteral("kassza")), 1);
    }

    // "Mindenkinek egy bérlet": every guest of the guest view but the
    // cash-sale guest gets the pass and one sale movement; the cash desk is
    // not touched.
    void passForEveryone()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        // Guests of the view apart from the cash-sale guest set in beallit; with the seed these
        // are 2, 3 and 4.
        QSqlQuery everyone = OpenQuery(QStringLiteral(
            "SELECT ugyfel FROM vw_ugyfel WHERE ugyfel NOT IN (SELECT kasszaugyfel FROM beallit WHERE "
            "kasszaugyfel IS NOT NULL);"));
        QList<int> guests;
        while (everyone.next())
            guests << everyone.value(0).toInt();
        QCOMPARE(guests.size(), 3);
        for (int guest : guests)
            ExecSql(QStringLiteral("CALL sp_termek_elad(1, %1, 'x');").arg(guest));
        QCOMPARE(Str(QStringLiteral("SELECT GROUP_CONCAT(ugyfel ORDER BY ugyfel) FROM ugyfel_jegy;")),
                 QStringLiteral("2,3,4"));
        QCOMPARE(CountOf(QStringLiteral("mozgas"), QStringLiteral("prntip = 'S'")), 3);
        // sp_termek_elad on its own books no cash entry.
        QCOMPARE(CountOf(QStringLiteral("kassza")), 0);
    }

    void saleRefusals_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("pass to the cash-sale guest") << "CALL sp_termek_elad(1, 1, 'x');"
                                                     << "Készpénzes vásárló nem kaphat bérletet.";
        QTest::newRow("unknown guest") << "CALL sp_termek_elad(1, 99, 'x');"
                                       << "Nincs ilyen vendég.";
        QTest::newRow("unknown product") << "CALL sp_termek_elad(99, 2, 'x');"
                                         << "Nincs ilyen termék.";
        QTest::newRow("unknown order") << "CALL sp_rendelkonyvel(99);"
                                       << "Nincs ilyen rendelés.";
        QTest::newRow("unknown movement to cash") << "CALL sp_kasszaadmozgas(99);"
                                                  << "Nincs ilyen bizonylat.";
        QTest::newRow("unknown cash type") << "CALL sp_kasszaad('Q', 100.0, -1, '', 'x');"
                                           << "Ismeretlen kassza típus.";
    }

    void saleRefusals()
    {
        QFETCH(QString, call);
        QFETCH(QString, refusal);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        QCOMPARE(Refusal(call), refusal);
        // Each refused call leaves all four tables empty.
        for (const char* table : {"mozgas", "kassza", "rendeles", "ugyfel_jegy"})
            QCOMPARE(CountOf(QLatin1String(table)), 0);
    }

    // The type's multiplier gives the sign of a manual entry.
    void manualCashEntry()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        // The -1 argument shows up as the entry's mozgas, and the blank text of the second entry
        // as an empty field.
        ExecSql(QStringLiteral("CALL sp_kasszaad('B', 1500.5, -1, 'Váltópénz', 'x');"));
        ExecSql(QStringLiteral("CALL sp_kasszaad('K', 400.0, -1, '', 'x');"));
        // K entries are stored negative, and zaro is the running balance: 1500.5, then 1500.5 -
        // 400 = 1100.5.
        QCOMPARE(Str(QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT_WS('|', kasszatip, mozgas, datum = CURDATE(), szoveg, "
                     "osszeg, zaro) ORDER BY kassza) FROM vw_kassza;")),
                 QStringLiteral("B|-1|1|Váltópénz|1500.5|1500.5,K|-1|1||-400|1100.5"));
        QCOMPARE(Int(QStringLiteral("SELECT @ovix_kassza;")),
                 Int(QStringLiteral("SELECT MAX(kassza) FROM kassza;")));
    }

    // An entry gives its units back; a sale loses its passes and gets a
    // reversing cash entry; nothing is reversed twice.
    void reversal()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        ExecSql(QStringLiteral("CALL sp_termek_elad(1, 2, 'x');"));
        const int sale = Int(QStringLiteral("SELECT @ovix_mozgas;"));
        ExecSql(QStringLiteral("CALL sp_kasszaadmozgas(%1);").arg(sale));
        // The entry takes 3 of the pass's 10 units, leaving 7.
        ExecSql(QStringLiteral("CALL sp_belep(1, 'K1', 'x', 3);"));
        const int entry = Int(QStringLiteral("SELECT @ovix_mozgas;"));
        QCOMPARE(Int(QStringLiteral("SELECT db FROM ugyfel_jegy;")), 7);

        // Reversing the entry gives the 3 back and writes a T movement of -3 that names the entry
        // in eredeti.
        ExecSql(QStringLiteral("CALL sp_storno(%1, 'y');").arg(entry));
        const int back = Int(QStringLiteral("SELECT @ovix_mozgas;"));
        QCOMPARE(Int(QStringLiteral("SELECT db FROM ugyfel_jegy;")), 10);
        QCOMPARE(Str(QStringLiteral(
                         "SELECT CONCAT_WS('|', prntip, db, felhasznalo, eredeti) FROM mozgas WHERE mozgas = "
                         "%1;")
                         .arg(back)),
                 QStringLiteral("T|-3|y|%1").arg(entry));
        // The reversed entry is marked storno 'I' on the movement view and drops out of
        // vw_felhasznal.
        QCOMPARE(Str(QStringLiteral("SELECT CONCAT_WS('|', storno, tetel) FROM vw_mozgas WHERE mozgas = %1;")
                         .arg(entry)),
                 QStringLiteral("I|Úszás"));
        QCOMPARE(CountOf(QStringLiteral("vw_felhasznal")), 0);
        // A movement is reversed once, and a T movement cannot itself be reversed.
        QCOMPARE(Refusal(QStringLiteral("CALL sp_storno(%1, 'y');").arg(entry)),
                 QStringLiteral("Bizonylat már sztornózva lett."));
        QCOMPARE(Refusal(QStringLiteral("CALL sp_storno(%1, 'y');").arg(back)),
                 QStringLiteral("Csak \"B\" vagy \"S\" bizonylat sztornózható."));

        // Reversing the sale empties the pass and adds a V cash entry of -12000, bringing the
        // balance to 0.
        ExecSql(QStringLiteral("CALL sp_storno(%1, 'y');").arg(sale));
        QCOMPARE(Int(QStringLiteral("SELECT db FROM ugyfel_jegy;")), 0);
        QCOMPARE(Str(QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT_WS('|', kasszatip, osszeg, zaro) ORDER BY kassza) FROM "
                     "vw_kassza;")),
                 QStringLiteral("E|12000|12000,V|-12000|0"));
        QCOMPARE(Int(QStringLiteral("SELECT mozgas FROM kassza WHERE kassza = @ovix_kassza;")),
                 Int(QStringLiteral("SELECT @ovix_mozgas;")));
        // The emptied pass no longer admits, and an unknown movement is refused.
        QCOMPARE(Refusal(QStringLiteral("CALL sp_belep(1, 'K1', 'x', 1);")),
                 QStringLiteral("Nincs felhasználható egység."));
        QCOMPARE(Refusal(QStringLiteral("CALL sp_storno(999, 'y');")),
                 QStringLiteral("Nincs ilyen bizonylat."));
    }

    // A one-time ticket admits once, as the desk marks it.
    void oneTimeTicket()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        // The ticket is issued the way the desk does it: a row first, then its code from the key.
        ExecSql(QStringLiteral("INSERT INTO egyszeri (termek) VALUES (6);"));
        // For key 1 the seven digits are 99 followed by 00001, and fn_ean8checksum returns the
        // full code compared below.
        ExecSql(QStringLiteral(
            "UPDATE egyszeri SET ean = fn_ean8checksum (CONCAT('99', LPAD(egyszeri,5,'0'))) WHERE "
            "ean IS NULL;"));
        QCOMPARE(Str(QStringLiteral("SELECT ean FROM egyszeri;")), QStringLiteral("99000011"));
        const QString use = QStringLiteral(
            "UPDATE egyszeri SET felhasznalva = 'I', dat_felhasznalva = NOW() WHERE egyszeri = 1;");
        // The first marking succeeds; the database refuses a second one with the already-used
        // message.
        QCOMPARE(Refusal(use), QString());
        QCOMPARE(Refusal(use), QStringLiteral("A jegyet már felhasználták."));
        // No unused ticket with the code remains.
        QCOMPARE(Int(QStringLiteral(
                     "SELECT COUNT(*) FROM egyszeri WHERE (ean = '99000011') AND (felhasznalva = 'N');")),
                 0);
    }

    // Another desk adds a pass line and removes another before this desk
    // pays: the payment books, grants and issues from the lines the database
    // holds, a line of two one-time tickets issuing two.
    void paymentFollowsTheDatabaseLines()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        // A second connection acting as another desk.
        QSqlDatabase other = tdb.connect(QStringLiteral("other"));
        AddGuestAndTickets();
        AddProducts();
        // An order of guest 2 with products 1 and 5 at 100 each, then a line of two one-time
        // tickets at 2500.
        const int order = OrderOf(2, {1, 5});
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 6, 2, 2500.0, '', 'x');").arg(order));
        // The other desk adds a monthly pass line and removes the product 1 line before this desk
        // pays.
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 3, 1, 15000.0, '', 'y');").arg(order), other);
        ExecSql(QStringLiteral("CALL sp_sortorol(%1);").arg(LineOf(order, 1)), other);

        ExecSql(QStringLiteral("CALL sp_fizet(%1, 'penztar');").arg(order));
        QCOMPARE(Int(QStringLiteral("SELECT @ovix_rendeles;")), order);
        // The booked total follows the lines the database holds: 100 + 2 × 2500 + 15000 = 20100.
        QCOMPARE(Str(QStringLiteral("SELECT CONCAT_WS('|', konyvelve, ar) FROM rendeles WHERE rendeles = %1;")
                         .arg(order)),
                 QStringLiteral("I|20100"));
        // One movement and one cash entry per line, in line order, all under the paying user.
        QCOMPARE(Str(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', m.termek, m.db, m.ar, m.felhasznalo, "
                                    "k.osszeg) ORDER BY m.mozgas) FROM mozgas m JOIN kassza k ON k.mozgas = "
                                    "m.mozgas;")),
                 QStringLiteral("5|1|100|penztar|100,6|2|5000|penztar|5000,3|1|15000|penztar|15000"));
        // Only the other desk's monthly pass is granted; the removed per-occasion line grants
        // nothing.
        QCOMPARE(
            Str(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', uj.ugyfel, uj.jegy, m.termek) ORDER BY "
                               "uj.ugyfel_jegy) FROM ugyfel_jegy uj JOIN mozgas m ON m.mozgas = uj.mozgas;")),
            QStringLiteral("2|2|3"));
        // The line of two tickets issues two, with keys 1 and 2.
        QCOMPARE(TicketsOf(order), QStringLiteral("99000011,99000028"));
        QCOMPARE(Refusal(QStringLiteral("CALL sp_fizet(%1, 'penztar');").arg(order)),
                 QStringLiteral("A rendelés már le van könyvelve."));
        // 3 movements, 3 cash entries, 1 pass and 2 tickets, still the same after the refused
        // second payment.
        QCOMPARE(Recorded(), QStringLiteral("3|3|1|2"));
    }

    void paymentRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("refusal");
        // The setup runs as one statement; @r is an order of guest 2 for products 5, 6 and 1.
        QTest::newRow("booked") << "CALL sp_rendelkonyvel(@r);"
                                << "CALL sp_fizet(@r, 'x');"
                                << "A rendelés már le van könyvelve.";
        QTest::newRow("discarded") << "UPDATE rendeles SET torolve = 'I' WHERE rendeles = @r;"
                                   << "CALL sp_fizet(@r, 'x');"
                                   << "A rendelés törölve van.";
        // sp_rendelkonyvel refuses a discarded order as well.
        QTest::newRow("discarded, booked the old way")
            << "UPDATE rendeles SET torolve = 'I' WHERE rendeles = @r;"
            << "CALL sp_rendelkonyvel(@r);"
            << "A rendelés törölve van.";
        // Adding or removing a line is refused on a discarded order.
        QTest::newRow("line added to a discarded order")
            << "UPDATE rendeles SET torolve = 'I' WHERE rendeles = @r;"
            << "CALL sp_ujsor(@r, 5, 1, 800.0, '', 'x');"
            << "A rendelés törölve van.";
        QTest::newRow("line removed from a discarded order")
            << "UPDATE rendeles SET torolve = 'I' WHERE rendeles = @r;"
            << "CALL sp_sortorol((SELECT MIN(rendeles_sor) FROM rendeles_sor WHERE rendeles = @r));"
            << "A rendelés törölve van.";
        QTest::newRow("unknown order") << "SET @r = 99;"
                                       << "CALL sp_fizet(@r, 'x');"
                                       << "Nincs ilyen rendelés.";
        // The refusal comes after the booking and its cash entries.
        QTest::newRow("pass for the cash-sale guest") << "UPDATE rendeles SET ugyfel = 1 WHERE rendeles = @r;"
                                                      << "CALL sp_fizet(@r, 'x');"
                                                      << "Készpénzes vásárló nem kaphat bérletet.";
    }

    // A refused payment records nothing and leaves the order as it was.
    void paymentRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, call);
        QFETCH(QString, refusal);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        ExecSql(QStringLiteral("SET @r = %1;").arg(OrderOf(2, {5, 6, 1})));
        ExecSql(setup);
        // Table counts and the order's state are taken after the setup, so only the refused call
        // is measured.
        const QString before = Recorded();
        // MIN turns the single row into one value, and IFNULL gives - when the order does not
        // exist, as in the unknown order row.
        const QString order = Str(QStringLiteral("SELECT IFNULL(MIN(CONCAT_WS('|', konyvelve, torolve, ar)), "
                                                 "'-') FROM rendeles WHERE rendeles = @r;"));
        QCOMPARE(Refusal(call), refusal);
        QCOMPARE(Recorded(), before);
        QCOMPARE(Str(QStringLiteral("SELECT IFNULL(MIN(CONCAT_WS('|', konyvelve, torolve, ar)), '-') FROM "
                                    "rendeles WHERE rendeles "
                                    "= @r;")),
                 order);
    }

    // A payment that failed half-way can be paid again, and is booked once.
    void paymentAgainAfterAnError()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        // Guest 1 is the cash-sale guest, so the product 1 line makes the payment fail.
        const int order = OrderOf(1, {5, 1, 6});
        QCOMPARE(Refusal(QStringLiteral("CALL sp_fizet(%1, 'x');").arg(order)),
                 QStringLiteral("Készpénzes vásárló nem kaphat bérletet."));
        QCOMPARE(Recorded(), QStringLiteral("0|0|0|0"));
        // Without the pass line the payment goes through: products 5 and 6 give 2 movements, 2
        // cash entries, no pass and one ticket.
        ExecSql(QStringLiteral("CALL sp_sortorol(%1);").arg(LineOf(order, 1)));
        ExecSql(QStringLiteral("CALL sp_fizet(%1, 'x');").arg(order));
        QCOMPARE(Refusal(QStringLiteral("CALL sp_fizet(%1, 'x');").arg(order)),
                 QStringLiteral("A rendelés már le van könyvelve."));
        QCOMPARE(Recorded(), QStringLiteral("2|2|0|1"));
        QCOMPARE(TicketsOf(order), QStringLiteral("99000011"));
    }

    // The desk's connection dies in the middle of a payment (after the
    // booking, the cash entries and the pass, waiting to issue the ticket):
    // nothing of it stays, and the order is then paid once.
    void paymentKilledHalfWay()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        QSqlDatabase blocker = tdb.connect(QStringLiteral("blocker"));
        AddGuestAndTickets();
        AddProducts();
        const int order = OrderOf(2, {1, 6});
        // Holding every gap of the ticket table stops the payment at its
        // first ticket.
        ExecSql(QStringLiteral("START TRANSACTION;"), blocker);
        OpenQuery(QStringLiteral("SELECT * FROM egyszeri FOR UPDATE;"), blocker);

        const ConnectionParams p = TestServer::params(tdb.name());
        QProcess desk;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The password reaches the client through MYSQL_PWD rather than on its command line.
        env.insert(QStringLiteral("MYSQL_PWD"), p.password);
        desk.setProcessEnvironment(env);
        // The payment runs in a separate mariadb client process so its connection can be killed
        // from here; --no-defaults keeps option files out of the connection settings.
        desk.start(QStringLiteral("mariadb"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("-h"), p.host, QStringLiteral("-P"),
                    QString::number(p.port), QStringLiteral("-u"), p.user, tdb.name(), QStringLiteral("-e"),
                    QStringLiteral("CALL sp_fizet(%1, 'x');").arg(order)});
        QVERIFY(desk.waitForStarted());
        // Of this test's database only: tests running beside it wait too.
        const QString waiting =
            QStringLiteral("SELECT IFNULL(MIN(t.trx_mysql_thread_id), 0) FROM information_schema.innodb_trx t "
                           "JOIN information_schema.PROCESSLIST p ON p.ID = t.trx_mysql_thread_id WHERE "
                           "t.trx_state = 'LOCK WAIT' AND t.trx_rows_modified > 0 AND p.DB = %1;")
                .arg(QuoteSql(tdb.name()));
        // The server refreshes its list of transactions only when it has
        // not been read for a tenth of a second.
        int thread = 0;
        // Up to 120 tries 250 ms apart; trx_rows_modified > 0 picks a transaction that has already
        // written, that is, the payment waiting at its first ticket.
        for (int tries = 0; thread == 0 && tries < 120; ++tries) {
            QTest::qWait(250);
            thread = Int(waiting);
        }
        // On failure the client's error output is shown.
        QVERIFY2(thread > 0, qPrintable(QString::fromUtf8(desk.readAllStandardError())));
        // Killing the thread ends the payment's connection, so the server rolls its transaction
        // back.
        ExecSql(QStringLiteral("KILL %1;").arg(thread));
        QVERIFY(desk.waitForFinished(20000));
        // The client must report that its call failed.
        QVERIFY(desk.exitCode() != 0);
        // Waits until the killed thread is gone before the blocker lets go and the tables are
        // read.
        QTRY_COMPARE_WITH_TIMEOUT(
            Int(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1;")
                    .arg(thread)),
            0, 20000);
        // The blocker is released only after the kill, so the payment can never finish.
        ExecSql(QStringLiteral("ROLLBACK;"), blocker);

        // Nothing of the payment remains and the order is unbooked; paying again records 2
        // movements, 2 cash entries, 1 pass and 1 ticket.
        QCOMPARE(Recorded(), QStringLiteral("0|0|0|0"));
        QCOMPARE(Str(QStringLiteral("SELECT konyvelve FROM rendeles WHERE rendeles = %1;").arg(order)),
                 QStringLiteral("N"));
        ExecSql(QStringLiteral("CALL sp_fizet(%1, 'x');").arg(order));
        QCOMPARE(Recorded(), QStringLiteral("2|2|1|1"));
    }

    // A pass sold by "Termék vesz" is a sale of its own even when an earlier
    // sale's pass was deleted, or another desk booked an order with the same
    // pass for the same guest and has not granted it yet.
    void passSaleLinksItsOwnMovement_data()
    {
        QTest::addColumn<bool>("deletedPass");
        QTest::newRow("earlier pass deleted") << true;
        QTest::newRow("another desk between booking and grant") << false;
    }

    void passSaleLinksItsOwnMovement()
    {
        QFETCH(bool, deletedPass);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        // The sales run on their own connection, so their session variables do not mix with the
        // main connection's.
        QSqlDatabase desk = tdb.connect(QStringLiteral("desk"));
        AddGuestAndTickets();
        AddProducts();
        // A desk sale of product 1 to guest 2 with its cash entry; returns the sale's movement
        // key.
        const auto buy = [&desk] {
            ExecSql(QStringLiteral("CALL sp_termek_elad(1, 2, 'vesz');"), desk);
            ExecSql(QStringLiteral("CALL sp_kasszaadmozgas(@ovix_mozgas);"), desk);
            return SqlInt(QStringLiteral("SELECT @ovix_mozgas;"), -1, desk);
        };
        if (deletedPass) {
            const int first = buy();
            // With the first pass deleted, the second sale must still make its own movement and
            // pass: 2 sales, 2 cash entries, 1 pass, no broken links.
            ExecSql(QStringLiteral("DELETE FROM ugyfel_jegy;"));
            QVERIFY(buy() != first);
            QCOMPARE(SalesCashAndPasses(), QStringLiteral("2|2|1|0|0"));
            return;
        }
        const int order = OrderOf(2, {1});
        // The main connection books an order with the same pass for the same guest; @ovix_mozgas
        // then holds its sale movement, whose pass is not granted yet.
        ExecSql(QStringLiteral("CALL sp_rendelkonyvel(%1);").arg(order));
        const int booked = Int(QStringLiteral("SELECT @ovix_mozgas;"));
        // The desk's sale in between must not take that booked movement.
        QVERIFY(buy() != booked);
        // The main connection's own sale call grants the booked line's pass and answers its
        // movement and order.
        ExecSql(QStringLiteral("CALL sp_termek_elad(1, 2, 'x');"));
        QCOMPARE(Int(QStringLiteral("SELECT @ovix_mozgas;")), booked);
        QCOMPARE(Int(QStringLiteral("SELECT @ovix_rendeles;")), order);
        // 2 sales, 2 cash entries and 2 passes, each pass linked to its own sale.
        QCOMPARE(SalesCashAndPasses(), QStringLiteral("2|2|2|0|0"));
    }

    // A reversed sale takes back what it gave: its pass gets no units back
    // from a later entry reversal, and its one-time tickets no longer admit,
    // whichever way the desk issued them.
    void reversedSaleStaysReversed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("entry reversed after its pass's sale") << "pass";
        QTest::newRow("ticket of a payment") << "payment";
        QTest::newRow("ticket issued by the desk after booking") << "booking";
    }

    void reversedSaleStaysReversed()
    {
        QFETCH(QString, kind);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        if (kind == QLatin1String("pass")) {
            ExecSql(QStringLiteral("CALL sp_termek_elad(1, 2, 'x');"));
            const int sale = Int(QStringLiteral("SELECT @ovix_mozgas;"));
            ExecSql(QStringLiteral("CALL sp_belep(1, 'K1', 'x', 3);"));
            const int entry = Int(QStringLiteral("SELECT @ovix_mozgas;"));
            // The sale is reversed while the entry's 3 units are out; reversing the entry
            // afterwards must not give them back, so the pass stays at 0.
            ExecSql(QStringLiteral("CALL sp_storno(%1, 'y');").arg(sale));
            ExecSql(QStringLiteral("CALL sp_storno(%1, 'y');").arg(entry));
            QCOMPARE(Int(QStringLiteral("SELECT db FROM ugyfel_jegy;")), 0);
            QCOMPARE(Refusal(QStringLiteral("CALL sp_belep(1, 'K1', 'x', 1);")),
                     QStringLiteral("Nincs felhasználható egység."));
            return;
        }
        // An order of guest 2 with one line of one-time tickets.
        const int order = OrderOf(2, {6});
        if (kind == QLatin1String("payment")) {
            ExecSql(QStringLiteral("CALL sp_fizet(%1, 'x');").arg(order));
        } else {
            // On this path the ticket is issued by hand after the booking.
            ExecSql(QStringLiteral("CALL sp_rendelkonyvel(%1);").arg(order));
            ExecSql(QStringLiteral("INSERT INTO egyszeri (termek) VALUES (6);"));
            ExecSql(QStringLiteral("UPDATE egyszeri SET ean = fn_ean8checksum (CONCAT('99', "
                                   "LPAD(egyszeri,5,'0'))) WHERE ean IS NULL;"));
        }
        QCOMPARE(TicketsOf(order), QStringLiteral("99000011"));
        // Reverses the order's only sale movement.
        ExecSql(QStringLiteral("CALL sp_storno((SELECT mozgas FROM mozgas WHERE prntip = 'S'), 'y');"));
        QCOMPARE(Int(QStringLiteral(
                     "SELECT COUNT(*) FROM egyszeri WHERE (ean = '99000011') AND (felhasznalva = 'N');")),
                 0);
        // sp_egyszeri_belep turns the ticket away without an error: it leaves @ovix_egyszeri NULL
        // and writes no A movement.
        ExecSql(QStringLiteral("CALL sp_egyszeri_belep('99000011', 'x');"));
        QCOMPARE(Str(QStringLiteral("SELECT IFNULL(@ovix_egyszeri, 'NULL');")), QStringLiteral("NULL"));
        QCOMPARE(CountOf(QStringLiteral("mozgas"), QStringLiteral("prntip = 'A'")), 0);
    }

    // A one-time ticket admits once: marked used and its entry written
    // together, or neither.
    void oneTimeAdmission()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        // Guest 1 pays for two one-time ticket lines, issuing tickets 1 and 2.
        ExecSql(QStringLiteral("CALL sp_fizet(%1, 'x');").arg(OrderOf(1, {6, 6})));
        // The trigger makes every movement insert fail, so the admission fails at its entry.
        ExecSql(QStringLiteral("CREATE TRIGGER tr_teszt BEFORE INSERT ON mozgas FOR EACH ROW SIGNAL SQLSTATE "
                               "'45000' SET MESSAGE_TEXT = 'teszt';"));
        QCOMPARE(Refusal(QStringLiteral("CALL sp_egyszeri_belep('99000011', 'x');")),
                 QStringLiteral("teszt"));
        // Both tickets are still unused, so the marking did not outlast the failed entry.
        QCOMPARE(CountOf(QStringLiteral("egyszeri"), QStringLiteral("felhasznalva = 'N'")), 2);
        ExecSql(QStringLiteral("DROP TRIGGER tr_teszt;"));

        ExecSql(QStringLiteral("CALL sp_egyszeri_belep('99000011', 'kapu');"));
        QCOMPARE(Int(QStringLiteral("SELECT @ovix_egyszeri;")), 1);
        // The A movement records guest 1, product 6, one piece, price 0, today and the gate user.
        QCOMPARE(
            Str(QStringLiteral("SELECT CONCAT_WS('|', prntip, ugyfel, termek, db, ar, datum = CURDATE(), "
                               "felhasznalo) FROM mozgas WHERE mozgas = @ovix_mozgas;")),
            QStringLiteral("A|1|6|1|0|1|kapu"));
        QCOMPARE(Str(QStringLiteral("SELECT CONCAT_WS('|', felhasznalva, dat_felhasznalva IS NOT NULL) FROM "
                                    "egyszeri WHERE egyszeri = 1;")),
                 QStringLiteral("I|1"));
        // The used code again, a code neither ticket carries and an empty code: each is turned
        // away without an error and leaves @ovix_egyszeri NULL.
        for (const char* code : {"99000011", "99000012", ""}) {
            ExecSql(QStringLiteral("CALL sp_egyszeri_belep(%1, 'kapu');").arg(QuoteSql(QLatin1String(code))));
            QCOMPARE(Str(QStringLiteral("SELECT IFNULL(@ovix_egyszeri, 'NULL');")), QStringLiteral("NULL"));
        }
        // One admission in all; the second ticket is still unused.
        QCOMPARE(CountOf(QStringLiteral("mozgas"), QStringLiteral("prntip = 'A'")), 1);
        QCOMPARE(CountOf(QStringLiteral("egyszeri"), QStringLiteral("felhasznalva = 'N'")), 1);
    }
};

// No window is needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestProc)
#include "tst_proc.moc"
