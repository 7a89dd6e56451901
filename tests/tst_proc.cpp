#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "support/testdb.h"

#include <QTest>

namespace {

// The server's message of a statement that must fail, empty when it worked.
QString Refusal(const QString& statement)
{
    try {
        ExecSql(statement);
    } catch (const SqlError& e) {
        return e.message();
    }
    return QString();
}

QString Str(const QString& query)
{
    return SqlStr(query, QStringLiteral("NULL"));
}
int Int(const QString& query)
{
    return SqlInt(query, -999);
}

// A guest with card 'K1' (key 2) and the ticket types 1 (30 days) and 2.
void AddGuestAndTickets()
{
    ExecSql(
        QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES (1, 'Úszás', 'I', 30), "
                       "(2, 'Szauna', 'N', 10);"));
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, 'K1', 'Kiss Ádám'), "
                           "(3, 'K2', 'Nagy Éva'), (4, 'K3', 'Tóth Ödön');"));
}

// Products: 1 per-occasion pass of 10 for type 1, 2 to 4 weekly, monthly,
// yearly passes of type 2, 5 a plain product.
void AddProducts()
{
    ExecSql(QStringLiteral(
        "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar) VALUES "
        "(1, 'Tíz úszás', 'I', 0, 1, 10, 12000), (2, 'Heti szauna', 'I', 1, 2, NULL, 5000), "
        "(3, 'Havi szauna', 'I', 2, 2, NULL, 15000), (4, 'Éves szauna', 'I', 3, 2, NULL, 99000), "
        "(5, 'Törölköző', 'N', -1, -1, NULL, 800);"));
}

int CountOf(const QString& table, const QString& where = QStringLiteral("1"))
{
    return Int(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2;").arg(table, where));
}

} // namespace

class TestProc : public QObject
{
    Q_OBJECT

private slots:
    void entryUnits_data()
    {
        QTest::addColumn<int>("expiresIn");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("leftAfter");
        QTest::addColumn<int>("taken");

        QTest::newRow("one unit") << 5 << 3 << 0 << "K1"
                                  << "1"
                                  << "" << 2 << 1;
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
        QTest::newRow("expires today") << 0 << 1 << 0 << "K1"
                                       << "1"
                                       << "" << 0 << 1;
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
        QTest::newRow("card compared exactly") << 5 << 3 << 0 << "k1"
                                               << "1"
                                               << "Ismeretlen kártya." << 3 << -1;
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
        ExecSql(QStringLiteral(
                    "INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, lejarat, db, berlettip) VALUES "
                    "(7, 2, 1, CURDATE() + INTERVAL %1 DAY, %2, %3);")
                    .arg(expiresIn)
                    .arg(left)
                    .arg(kind));
        QCOMPARE(Refusal(QStringLiteral("CALL sp_belep(1, %1, 'recepcio', %2);").arg(QuoteSql(card), units)),
                 refusal);
        QCOMPARE(Int(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel_jegy = 7;")), leftAfter);
        if (taken < 0) {
            QCOMPARE(CountOf(QStringLiteral("mozgas")), 0);
            QCOMPARE(Str(QStringLiteral("SELECT IFNULL(@ovix_mozgas, 'NULL');")), QStringLiteral("NULL"));
            return;
        }
        const int key = Int(QStringLiteral("SELECT @ovix_mozgas;"));
        QCOMPARE(Str(QStringLiteral(
                         "SELECT CONCAT_WS('|', prntip, ugyfel, jegy, db, datum = CURDATE(), felhasznalo) "
                         "FROM mozgas WHERE mozgas = %1;")
                         .arg(key)),
                 QStringLiteral("B|2|1|%1|1|recepcio").arg(taken));
        QCOMPARE(Str(QStringLiteral(
                         "SELECT CONCAT_WS('|', kartya, ugyfel_nev, jegy_nev, vanmeg) FROM vw_jegynyomtat "
                         "WHERE mozgas = %1;")
                         .arg(key)),
                 QStringLiteral("K1|Kiss Ádám|Úszás|%1").arg(leftAfter));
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
        ExecSql(QStringLiteral(
            "INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, lejarat, db) VALUES "
            "(1, 2, 1, CURDATE() + INTERVAL 9 DAY, 5), (2, 2, 1, CURDATE() + INTERVAL 2 DAY, 1), "
            "(3, 2, 2, CURDATE(), 4), (4, 3, 1, CURDATE(), 4);"));
        ExecSql(QStringLiteral("CALL sp_belep(1, 'K1', 'x', 1);"));
        ExecSql(QStringLiteral("CALL sp_belep(1, 'K1', 'x', 1);"));
        QCOMPARE(Str(QStringLiteral("SELECT GROUP_CONCAT(db ORDER BY ugyfel_jegy) FROM ugyfel_jegy;")),
                 QStringLiteral("4,0,4,4"));
        QCOMPARE(Str(QStringLiteral("SELECT GROUP_CONCAT(vanmeg ORDER BY mozgas) FROM vw_jegynyomtat;")),
                 QStringLiteral("5,4"));
    }

    void saleExpiryAndOccasions_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<int>("occasions");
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
        ExecSql(QStringLiteral("CALL sp_sortorol(@ovix_rendeles_sor);"));
        QCOMPARE(Str(QStringLiteral("SELECT CONCAT_WS('|', ar, konyvelve) FROM rendeles WHERE rendeles = %1;")
                         .arg(order)),
                 QStringLiteral("11600|N"));
        ExecSql(QStringLiteral("CALL sp_rendelkonyvel(%1);").arg(order));
        QCOMPARE(Str(QStringLiteral("SELECT konyvelve FROM rendeles WHERE rendeles = %1;").arg(order)),
                 QStringLiteral("I"));
        QCOMPARE(Int(QStringLiteral("SELECT mozgas FROM kassza WHERE kassza = @ovix_kassza;")),
                 Int(QStringLiteral("SELECT @ovix_mozgas;")));
        ExecSql(QStringLiteral("CALL sp_termek_elad(1, 2, 'x');"));
        QCOMPARE(Int(QStringLiteral("SELECT @ovix_rendeles;")), order);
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
        QCOMPARE(Str(QStringLiteral(
                     "SELECT CONCAT_WS('|', COUNT(*), MIN(termek_nev), MIN(sorar)) FROM vw_rendeles "
                     "WHERE rendeles = @ovix_rendeles;")),
                 QStringLiteral("1|Havi szauna|15000"));
        ExecSql(QStringLiteral("CALL sp_kasszaadmozgas(%1);").arg(movement));
        QCOMPARE(
            Str(QStringLiteral("SELECT CONCAT_WS('|', kasszatip, mozgas, osszeg) FROM kassza WHERE kassza = "
                               "@ovix_kassza;")),
            QStringLiteral("E|%1|15000").arg(movement));
        QCOMPARE(Refusal(QStringLiteral("CALL sp_kasszaadmozgas(%1);").arg(movement)),
                 QStringLiteral("A bizonylat már szerepel a kasszában."));
        // A second sale of the same pass the same day is a new sale.
        ExecSql(QStringLiteral("CALL sp_termek_elad(3, 2, 'x');"));
        QVERIFY(Int(QStringLiteral("SELECT @ovix_mozgas;")) != movement);
        QCOMPARE(CountOf(QStringLiteral("mozgas"), QStringLiteral("prntip = 'S'")), 2);
        QCOMPARE(CountOf(QStringLiteral("ugyfel_jegy")), 2);
        QCOMPARE(CountOf(QStringLiteral("kassza")), 1);
    }

    // "Mindenkinek egy bérlet": every guest of the guest view gets the pass
    // and one sale movement; the cash desk is not touched.
    void passForEveryone()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        AddGuestAndTickets();
        AddProducts();
        QSqlQuery everyone = OpenQuery(QStringLiteral("SELECT ugyfel FROM vw_ugyfel;"));
        QList<int> guests;
        while (everyone.next())
            guests << everyone.value(0).toInt();
        QCOMPARE(guests.size(), 3);
        for (int guest : guests)
            ExecSql(QStringLiteral("CALL sp_termek_elad(1, %1, 'x');").arg(guest));
        QCOMPARE(Str(QStringLiteral("SELECT GROUP_CONCAT(ugyfel ORDER BY ugyfel) FROM ugyfel_jegy;")),
                 QStringLiteral("2,3,4"));
        QCOMPARE(CountOf(QStringLiteral("mozgas"), QStringLiteral("prntip = 'S'")), 3);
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
        for (const char* table : {"mozgas", "kassza", "rendeles", "ugyfel_jegy"})
            QCOMPARE(CountOf(QLatin1String(table)), 0);
    }

    // The type's multiplier gives the sign of a manual entry.
    void manualCashEntry()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(QStringLiteral("CALL sp_kasszaad('B', 1500.5, -1, 'Váltópénz', 'x');"));
        ExecSql(QStringLiteral("CALL sp_kasszaad('K', 400.0, -1, '', 'x');"));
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
        ExecSql(QStringLiteral("CALL sp_belep(1, 'K1', 'x', 3);"));
        const int entry = Int(QStringLiteral("SELECT @ovix_mozgas;"));
        QCOMPARE(Int(QStringLiteral("SELECT db FROM ugyfel_jegy;")), 7);

        ExecSql(QStringLiteral("CALL sp_storno(%1, 'y');").arg(entry));
        const int back = Int(QStringLiteral("SELECT @ovix_mozgas;"));
        QCOMPARE(Int(QStringLiteral("SELECT db FROM ugyfel_jegy;")), 10);
        QCOMPARE(Str(QStringLiteral(
                         "SELECT CONCAT_WS('|', prntip, db, felhasznalo, eredeti) FROM mozgas WHERE mozgas = "
                         "%1;")
                         .arg(back)),
                 QStringLiteral("T|-3|y|%1").arg(entry));
        QCOMPARE(Str(QStringLiteral("SELECT CONCAT_WS('|', storno, tetel) FROM vw_mozgas WHERE mozgas = %1;")
                         .arg(entry)),
                 QStringLiteral("I|Úszás"));
        QCOMPARE(CountOf(QStringLiteral("vw_felhasznal")), 0);
        QCOMPARE(Refusal(QStringLiteral("CALL sp_storno(%1, 'y');").arg(entry)),
                 QStringLiteral("Bizonylat már sztornózva lett."));
        QCOMPARE(Refusal(QStringLiteral("CALL sp_storno(%1, 'y');").arg(back)),
                 QStringLiteral("Csak \"B\" vagy \"S\" bizonylat sztornózható."));

        ExecSql(QStringLiteral("CALL sp_storno(%1, 'y');").arg(sale));
        QCOMPARE(Int(QStringLiteral("SELECT db FROM ugyfel_jegy;")), 0);
        QCOMPARE(Str(QStringLiteral(
                     "SELECT GROUP_CONCAT(CONCAT_WS('|', kasszatip, osszeg, zaro) ORDER BY kassza) FROM "
                     "vw_kassza;")),
                 QStringLiteral("E|12000|12000,V|-12000|0"));
        QCOMPARE(Int(QStringLiteral("SELECT mozgas FROM kassza WHERE kassza = @ovix_kassza;")),
                 Int(QStringLiteral("SELECT @ovix_mozgas;")));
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
        ExecSql(QStringLiteral("INSERT INTO egyszeri (termek) VALUES (6);"));
        ExecSql(QStringLiteral(
            "UPDATE egyszeri SET ean = fn_ean8checksum (CONCAT('99', LPAD(egyszeri,5,'0'))) WHERE "
            "ean IS NULL;"));
        QCOMPARE(Str(QStringLiteral("SELECT ean FROM egyszeri;")), QStringLiteral("99000011"));
        const QString use = QStringLiteral(
            "UPDATE egyszeri SET felhasznalva = 'I', dat_felhasznalva = NOW() WHERE egyszeri = 1;");
        QCOMPARE(Refusal(use), QString());
        QCOMPARE(Refusal(use), QStringLiteral("A jegyet már felhasználták."));
        QCOMPARE(Int(QStringLiteral(
                     "SELECT COUNT(*) FROM egyszeri WHERE (ean = '99000011') AND (felhasznalva = 'N');")),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestProc)
#include "tst_proc.moc"
