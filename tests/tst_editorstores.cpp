/*
 * Drives the editor stores' Load and Save functions directly against a fresh test database in each
 * test, and checks the rows they leave with CONCAT_WS queries. Each test inserts its starting rows
 * with ExecSql, loads a record, and edits fields as an operator would. Some tests change the same
 * row by SQL between load and save, which stands for another desk. A data row whose expected
 * result contains '|' is a stored row; any other result is a refusal message, and the save must
 * return it while the row and the row counts stay as they were. The settings test passes a local
 * TBeall, so the desk part of the settings lands in that record.
 */
#include "admin/settingsstore.h"
#include "admin/userstore.h"
#include "common/guestrecord.h"
#include "common/runstate.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "export/dataexportstore.h"
#include "masterdata/productstore.h"
#include "masterdata/tickettypestore.h"
#include "support/testdb.h"

#include <QTest>

// What the one-row editors write, through their stores and without a widget:
// a new row with every field, a stored row with only what the operator
// changed (another desk's change to another field stays), and the refusals
// that leave the table as it was.
class TestEditorStores : public QObject
{
    Q_OBJECT

    static QString Row(const QString& sql) { return SqlStr(sql, QString()); }

    // The refusal of a save, empty when it saved.
    template <typename Save> static QString Refusal(Save save)
    {
        // Only OvixError counts as a refusal; any other exception leaves through the test
        // framework. A save that returns normally yields the empty string, which no expected
        // refusal equals.
        try {
            save();
        } catch (const OvixError& e) {
            return e.message();
        }
        return QString();
    }

    // Ticket type 3 is deleted; product 1 is plain, 2 a pass of 10 uses.
    static void InsertTicketTypesAndProducts()
    {
        // These run through ExecSql's default connection, so each test calls tdb.connectMain()
        // before inserting.
        ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat, torolve) VALUES "
                               "(1, 'Uszoda', 30, 'N'), (2, 'Szauna', 60, 'N'), (3, 'Régi', 10, 'I');"));
        // Product 1's price 1200.5 is the one the data tag shows rounded as 1 201. Product 2 is a
        // kind 0 pass of ticket type 1 with 10 uses and vankedv 'I'.
        ExecSql(QStringLiteral("INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, "
                               "vankedv, torolve) VALUES "
                               "(1, 'Törölköző', 'N', -1, -1, NULL, 1200.5, 'N', 'N'),"
                               "(2, 'Uszoda 10 alkalom', 'I', 0, 1, 10, 14650, 'I', 'N');"));
    }

    static QString ProductRow(int key)
    {
        // CONCAT_WS skips NULL arguments, so db goes through IFNULL to keep its place as '-'. A
        // NULL felhasznalo simply drops off the end, as in the rows of stored products 1 and 2.
        return Row(
            QStringLiteral("SELECT CONCAT_WS('|', termek_nev, ezberlet, berlettip, jegy, IFNULL(db, '-'), "
                           "vankedv, egyszeri, ar, felhasznalo) FROM termek WHERE termek = %1;")
                .arg(key));
    }

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        Beall().FormatFt.clear();
    }

    void ticketType()
    {
        TestDatabase tdb;
        tdb.connectMain();
        // Key -1 gives a blank record rather than a stored row.
        TicketTypeRecord fresh = LoadTicketType(-1);
        QCOMPARE(fresh.key, -1);
        fresh.name = QStringLiteral("Fitnesz");
        // The days are typed with spaces around them, and the row holds 45.
        fresh.days = QStringLiteral(" 45 ");
        fresh.units = true;
        fresh.user = QStringLiteral("anna");
        // The new type gets torolve 'N' without the record setting it.
        const int key = SaveTicketType(fresh);
        const QString row = QStringLiteral("SELECT CONCAT_WS('|', jegy_nev, IFNULL(lejarat, '-'), vanegyseg, "
                                           "felhasznalo, torolve) FROM jegy WHERE jegy = %1;")
                                .arg(key);
        QCOMPARE(Row(row), QStringLiteral("Fitnesz|45|I|anna|N"));

        const TicketTypeRecord loaded = LoadTicketType(key);
        QCOMPARE(loaded.name, QStringLiteral("Fitnesz"));
        QCOMPARE(loaded.days, QStringLiteral("45"));
        QVERIFY(loaded.units);
        // Another desk renames the type after it was loaded.
        ExecSql(QStringLiteral("UPDATE jegy SET jegy_nev = 'Fitnesz terem' WHERE jegy = %1;").arg(key));
        TicketTypeRecord edited = loaded;
        // Clearing the days writes NULL, shown as '-'. The name was not changed in this record, so
        // the other desk's rename stays.
        edited.days.clear();
        QCOMPARE(SaveTicketType(edited), key);
        QCOMPARE(Row(row), QStringLiteral("Fitnesz terem|-|I|anna|N"));
        // No row has key + 1, so loading it throws.
        QVERIFY_THROWS_EXCEPTION(OvixError, LoadTicketType(key + 1));
    }

    void ticketTypeRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");
        QTest::newRow("days not whole") << QStringLiteral("Szauna") << QStringLiteral("4,5")
                                        << QStringLiteral("A lejárat napjainak száma egész szám legyen.");
        // The refusal only has to contain the box label given as the message, here the label of
        // the name box.
        QTest::newRow("unstorable name")
            << QStringLiteral("Fõ") << QStringLiteral("30") << QStringLiteral("Jegy");
    }

    void ticketTypeRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, days);
        QFETCH(QString, message);
        TestDatabase tdb;
        tdb.connectMain();
        TicketTypeRecord value;
        value.name = name;
        value.days = days;
        // A new record and a record loaded from row 7 must both be refused the same way.
        for (const bool stored : {false, true}) {
            if (stored) {
                ExecSql(
                    QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (7, 'Uszoda', 30);"));
                // The stored case takes read from the loaded row, together with key 7.
                value.read = LoadTicketType(7).read;
                value.key = 7;
            }
            QVERIFY(Refusal([&] { SaveTicketType(value); }).contains(message));
            // GROUP_CONCAT gives nothing before row 7 exists and only the stored name after it, so
            // a refused save neither inserted nor renamed a row.
            QCOMPARE(Row(QStringLiteral("SELECT GROUP_CONCAT(jegy_nev) FROM jegy;")),
                     stored ? QStringLiteral("Uszoda") : QString());
        }
    }

    // A product as its editor hands it over: key and ticket type as opened,
    // then what was typed ("-" leaves a field as shown).
    void product_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("ticketType");
        QTest::addColumn<QString>("isPass"); // I, N or -
        QTest::addColumn<int>("kind");       // -2 leaves it
        QTest::addColumn<QString>("uses");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("result"); // the row, or the refusal
        // A '-' in a text column, and -2 in kind, leave the field as LoadProduct filled it.
        const QString keep = QStringLiteral("-");
        // "1 350", typed with a space between the thousands, is stored as 1350. The user field
        // comes from what product() sets on a new record.
        QTest::newRow("new plain product") << -1 << -1 << keep << -2 << keep << QStringLiteral("1 350")
                                           << QStringLiteral("Új|N|-1|-1|-|N|N|1350|anna");
        QTest::newRow("new pass of 10 uses")
            << -1 << 1 << keep << -2 << QStringLiteral("10") << QStringLiteral("1350")
            << QStringLiteral("Új|I|0|1|10|N|N|1350|anna");
        // Ticket type 3 is deleted but is still accepted. An untouched price on a new product
        // stores 0.
        QTest::newRow("pass of a deleted ticket type") << -1 << 3 << keep << -2 << QStringLiteral("5") << keep
                                                       << QStringLiteral("Új|I|0|3|5|N|N|0|anna");
        // Kind 2 stores db as NULL even though 10 uses were typed.
        QTest::newRow("monthly pass keeps no count") << -1 << 2 << keep << 2 << QStringLiteral("10") << keep
                                                     << QStringLiteral("Új|I|2|2|-|N|N|0|anna");
        // Unmarking product 2 as a pass sets berlettip and jegy to -1 and db to NULL, while
        // vankedv 'I' and the price stay. Its felhasznalo is NULL, so the row has no user field.
        QTest::newRow("pass turned into a product") << 2 << -1 << QStringLiteral("N") << -2 << keep << keep
                                                    << QStringLiteral("Új|N|-1|-1|-|I|N|14650");
        // When the price box is not typed in, the stored 1200.5 stays exact.
        QTest::newRow("price left as shown (1 201)")
            << 1 << -1 << keep << -2 << keep << keep << QStringLiteral("Új|N|-1|-1|-|N|N|1200.5");
        QTest::newRow("a new price typed") << 1 << -1 << keep << -2 << keep << QStringLiteral("1 250")
                                           << QStringLiteral("Új|N|-1|-1|-|N|N|1250");
        // Product 1 was opened with ticket type -1, so marking it a pass is refused.
        QTest::newRow("pass without ticket type")
            << 1 << -1 << QStringLiteral("I") << 0 << QStringLiteral("5") << keep
            << QStringLiteral("Bérlethez kötelező jegyet rendelni.");
        QTest::newRow("pass without kind") << -1 << 1 << keep << -1 << QStringLiteral("5") << keep
                                           << QStringLiteral("Állítsd be a bérlet típusát.");
        // An empty count, 0 and 0,4 each give the same refusal for a kind 0 pass.
        for (const char* none : {"", "0", "0,4"})
            QTest::newRow(
                qPrintable(QStringLiteral("per-occasion pass of '%1' uses").arg(QLatin1String(none))))
                << -1 << 1 << keep << 0 << QString::fromLatin1(none) << keep
                << QStringLiteral("Normál bérlethez kötelező az alkalmak számát megadni.");
        // A count that is not a number gets its own message, which quotes the text.
        QTest::newRow("uses not a number") << -1 << 1 << keep << 0 << QStringLiteral("tíz") << keep
                                           << QStringLiteral("Alkalom: nem szám: tíz");
        QTest::newRow("price not a number")
            << 1 << -1 << keep << -2 << keep << QStringLiteral("12a") << QStringLiteral("Ár: nem szám: 12a");
    }

    void product()
    {
        QFETCH(int, key);
        QFETCH(int, ticketType);
        QFETCH(QString, isPass);
        QFETCH(int, kind);
        QFETCH(QString, uses);
        QFETCH(QString, price);
        QFETCH(QString, result);
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        // The row as it was before the save; it is empty for key -1. It is used to check that a
        // refusal left the row alone.
        const QString before = ProductRow(key);
        // The ticket type argument is the one the editor was opened with; -1 keeps what the stored
        // product has.
        ProductRecord value = LoadProduct(key, ticketType);
        if (key == -1)
            value.user = QStringLiteral("anna");
        value.name = QStringLiteral("Új");
        if (isPass != QLatin1String("-"))
            value.isPass = isPass == QLatin1String("I");
        if (kind != -2)
            value.kind = kind;
        if (uses != QLatin1String("-"))
            value.uses = uses;
        if (price != QLatin1String("-"))
            value.price = price;
        // A result without '|' is a refusal message and is compared whole.
        if (!result.contains(QLatin1Char('|'))) {
            QCOMPARE(Refusal([&] { SaveProduct(value); }), result);
            QCOMPARE(ProductRow(key), before);
            // There are still only the two inserted products, so a refused new product was not
            // inserted.
            QCOMPARE(Row(QStringLiteral("SELECT COUNT(*) FROM termek;")), QStringLiteral("2"));
            return;
        }
        const int saved = SaveProduct(value);
        // A new product gets a key after the two inserted ones, and a stored one keeps its key.
        QVERIFY(key == -1 ? saved > 2 : saved == key);
        QCOMPARE(ProductRow(saved), result);
    }

    // A stored product: only what was changed is written, and a name the
    // database cannot store is refused naming the box.
    void productWritesWhatChanged()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        // Opened with ticket type -1, the stored pass brings its ticket type's name and its 10
        // uses.
        ProductRecord value = LoadProduct(2, -1);
        QCOMPARE(value.ticketTypeName, QStringLiteral("Uszoda"));
        QCOMPARE(value.uses, QStringLiteral("10"));
        // This rename stands for another desk. The save must keep it, because this record's name
        // was not changed.
        ExecSql(QStringLiteral("UPDATE termek SET termek_nev = 'Uszoda bérlet' WHERE termek = 2;"));
        value.discount = false;
        QCOMPARE(SaveProduct(value), 2);
        // Only vankedv changed, to 'N', and the other desk's name stays.
        QCOMPARE(ProductRow(2), QStringLiteral("Uszoda bérlet|I|0|1|10|N|N|14650"));
        // The same record now takes a name the database cannot store. The refusal names the name
        // box, and the row is as it was after the first save.
        value.name = QStringLiteral("Fõ");
        QVERIFY(Refusal([&] { SaveProduct(value); }).contains(QStringLiteral("Termék, vagy bérlet neve")));
        QCOMPARE(ProductRow(2), QStringLiteral("Uszoda bérlet|I|0|1|10|N|N|14650"));
    }

    // A definition: every box reaches its column; a stored one gets only what
    // changed, and a code no button stands for (-1) stays as stored.
    void dataExport()
    {
        TestDatabase tdb;
        tdb.connectMain();
        // A blank definition starts with delimiter 0.
        DataExportRecord value = LoadDataExport(-1);
        QCOMPARE(value.delimiter, 0);
        int n = 0;
        // Every text box gets its own value, t1, t2 and so on, in the order DataExportTexts lists
        // them. The expected row shows the fourteen values landing in csvexp_nev through host_ftp
        // in that order.
        for (const TextField<DataExportRecord>& text : DataExportTexts())
            value.*text.member = QStringLiteral("t%1").arg(++n);
        // ftp true becomes ftp_kell 'I', while adatcentrum and ezgrafikon stay 'N'. The delimiter
        // and qualifier codes 3 and 2 go in as numbers.
        value.ftp = true;
        value.delimiter = 3;
        value.qualifier = 2;
        // The SQL text holds a non-ASCII character that must come back unchanged.
        value.sql = QStringLiteral("SELECT 'á' AS a");
        const int key = SaveDataExport(value);
        const QString row =
            QStringLiteral(
                "SELECT CONCAT_WS('|', csvexp_nev, kategoria, mezonevek, mezocimkek, csopmezok, "
                "summezok, parameterek, grafikonparam, keresmezok, file_local, file_ftp, ftp_user, "
                "ftp_jelszo, host_ftp, adatcentrum, ezgrafikon, ftp_kell, hatarolo, szovegjelolo, "
                "szoveg_sql) FROM csvexp WHERE csvexp = %1;")
                .arg(key);
        QCOMPARE(Row(row),
                 QStringLiteral("t1|t2|t3|t4|t5|t6|t7|t8|t9|t10|t11|t12|t13|t14|N|N|I|3|2|SELECT 'á' AS a"));

        // Another desk changes the delimiter and the category before this record is loaded, so the
        // load sees 7.
        ExecSql(QStringLiteral("UPDATE csvexp SET hatarolo = 7, kategoria = 'Pénztár' WHERE csvexp = %1;")
                    .arg(key));
        DataExportRecord stored = LoadDataExport(key);
        QCOMPARE(stored.delimiter, 7);
        // After loading, another desk renames the definition.
        ExecSql(QStringLiteral("UPDATE csvexp SET csvexp_nev = 'Heti' WHERE csvexp = %1;").arg(key));
        stored.chart = true;
        // -1 matches no delimiter button, so hatarolo keeps 7. Only the chart flag changes, giving
        // ezgrafikon 'I', and the other desk's name and category stay.
        stored.delimiter = -1;
        QCOMPARE(SaveDataExport(stored), key);
        QCOMPARE(Row(row),
                 QStringLiteral(
                     "Heti|Pénztár|t3|t4|t5|t6|t7|t8|t9|t10|t11|t12|t13|t14|N|I|I|7|2|SELECT 'á' AS a"));

        // A server name with € is refused naming the Kiszolgáló box, and the row still holds t14
        // in host_ftp.
        stored.ftpServer = QStringLiteral("ftp.példa.hu€");
        QVERIFY(Refusal([&] { SaveDataExport(stored); }).contains(QStringLiteral("Kiszolgáló")));
        QVERIFY(Row(row).contains(QStringLiteral("|t14|")));
    }

    // A guest: the boxes reach their columns (empty ones NULL, an empty card
    // ''); a stored one gets only what changed; the refusals write nothing.
    void guest_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("discount"); // "-" leaves it as shown
        QTest::addColumn<QString>("result");   // the row, or the refusal
        const QString keep = QStringLiteral("-");
        // "12,5", with a decimal comma, is stored as 12.5. The new guest has no town, which shows
        // as '-'.
        QTest::newRow("new guest") << -1 << QStringLiteral("30000005") << QStringLiteral("12,5")
                                   << QStringLiteral("Új Vendég|30000005|-|12.5|anna");
        QTest::newRow("new guest, discount as shown")
            << -1 << QStringLiteral("30000005") << keep << QStringLiteral("Új Vendég|30000005|-|0|anna");
        QTest::newRow("new guest without card")
            << -1 << QString() << keep << QStringLiteral("Új Vendég||-|0|anna");
        // The stored 12.3456789 is shown with four decimals as 12,3457, but it is kept whole when
        // the box is not typed in.
        QTest::newRow("stored discount left as shown (12,3457)")
            << 101 << QStringLiteral("30000001") << keep
            << QStringLiteral("Új Vendég|30000001|Buda|12.3456789|kata");
        QTest::newRow("stored discount typed") << 101 << QStringLiteral("30000001") << QStringLiteral("5")
                                               << QStringLiteral("Új Vendég|30000001|Buda|5|kata");
        // The card of guest 102 refuses the save, and the message quotes the card.
        QTest::newRow("card of another guest")
            << 101 << QStringLiteral("30000002") << keep
            << QStringLiteral("Ez a kártyaszám már használatban van, nem menthető: 30000002");
        // This row carries no result. For this row, guest() gives guest 102 an empty card and
        // supplies the refusal itself.
        QTest::newRow("empty card taken") << -1 << QStringLiteral("") << keep << QString();
        // A discount that is not a number is refused, and the message quotes the text.
        QTest::newRow("discount no number") << 101 << QStringLiteral("30000001") << QStringLiteral("sok")
                                            << QStringLiteral("A kedvezmény nem szám: sok");
    }

    void guest()
    {
        QFETCH(int, key);
        QFETCH(QString, card);
        QFETCH(QString, discount);
        QFETCH(QString, result);
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(
            QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, varos, kedvezmeny, felhasznalo) "
                           "VALUES (101, '30000001', 'Kiss Anna', 'Buda', 12.3456789, 'kata'), "
                           "(102, '30000002', 'Nagy Béla', NULL, 0, 'kata');"));
        // Only for this row does guest 102 get an empty card, so a new guest with an empty card
        // meets an existing one.
        if (QTest::currentDataTag() == QLatin1String("empty card taken")) {
            ExecSql(QStringLiteral("UPDATE ugyfel SET kartya = '' WHERE ugyfel = 102;"));
            result = QStringLiteral("Üres kártyaszámmal már van ügyfél, adjon meg kártyaszámot.");
        }
        const auto row = [](int guest) {
            return Row(
                QStringLiteral("SELECT CONCAT_WS('|', ugyfel_nev, kartya, IFNULL(varos, '-'), kedvezmeny, "
                               "felhasznalo) FROM ugyfel WHERE ugyfel = %1;")
                    .arg(guest));
        };
        // The row and the count are taken before the save, so a refusal can be checked to have
        // changed neither.
        const QString before = row(key);
        const QString count = Row(QStringLiteral("SELECT COUNT(*) FROM ugyfel;"));
        // Loading 101 shows its discount with a decimal comma and four decimals.
        GuestRecord value = LoadGuest(key);
        if (key == -1) {
            value.user = QStringLiteral("anna");
        } else {
            QCOMPARE(value.discount, QStringLiteral("12,3457"));
            QCOMPARE(value.town, QStringLiteral("Buda"));
        }
        value.name = QStringLiteral("Új Vendég");
        value.card = card;
        if (discount != QLatin1String("-"))
            value.discount = discount;
        if (!result.contains(QLatin1Char('|'))) {
            QCOMPARE(Refusal([&] { SaveGuest(value); }), result);
            QCOMPARE(row(key), before);
            QCOMPARE(Row(QStringLiteral("SELECT COUNT(*) FROM ugyfel;")), count);
            return;
        }
        const int saved = SaveGuest(value);
        // A new guest gets a key after 102.
        QVERIFY(key == -1 ? saved > 102 : saved == key);
        QCOMPARE(row(saved), result);
    }

    // A user as the editor hands it over: a new one (sell-only 'N') or kata's
    // row (sell-only stays as stored), then the refusals that write nothing.
    void user_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password"); // "-" for none
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("result"); // the row, or the refusal
        // A new user stores sell-only 'N'. torzsszerkeszt is 'I' because user() sets that right on
        // every record.
        QTest::newRow("new user") << false << QStringLiteral("bea") << QStringLiteral("pw")
                                  << QStringLiteral("pw") << QStringLiteral("bea|Név|pw|I|N");
        // Changing the stored user's code updates its row: the count afterwards stays 1.
        QTest::newRow("stored user renamed") << true << QStringLiteral("katalin") << QStringLiteral("új")
                                             << QStringLiteral("új") << QStringLiteral("katalin|Név|új|I|I");
        QTest::newRow("no code") << false << QString() << QStringLiteral("pw") << QStringLiteral("pw")
                                 << QStringLiteral("Hiányos adat megadás");
        // The stored user with no password is refused with the same message as a missing code.
        QTest::newRow("no password") << true << QStringLiteral("kata") << QStringLiteral("-") << QString()
                                     << QStringLiteral("Hiányos adat megadás");
        QTest::newRow("confirmation differs")
            << false << QStringLiteral("bea") << QStringLiteral("pw") << QStringLiteral("wp")
            << QStringLiteral("Hibás jelszó megadás");
        // A password of € is refused naming the password box.
        QTest::newRow("unstorable password") << false << QStringLiteral("bea") << QStringLiteral("€")
                                             << QStringLiteral("€") << QStringLiteral("Jelszó");
        // A new user with the stored user's code fails on the database's duplicate key, and the
        // refusal carries MySQL's error number 1062.
        QTest::newRow("code of another user") << false << QStringLiteral("kata") << QStringLiteral("pw")
                                              << QStringLiteral("pw") << QStringLiteral("1062");
    }

    void user()
    {
        QFETCH(bool, stored);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, result);
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(
            QStringLiteral("INSERT INTO felhasznalo (felhasznalo, felhasznalo_nev, jelszo, torzsszerkeszt, "
                           "csakelad) VALUES ('kata', 'Kovács Kata', 'titok', 'N', 'I');"));
        // One string per user, ordered by code and separated by ';', so the before and after
        // values compare every row at once.
        const QString rows = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', felhasznalo, felhasznalo_nev, IFNULL(jelszo, '-'), "
            "torzsszerkeszt, csakelad) ORDER BY felhasznalo SEPARATOR ';') FROM felhasznalo;");
        const QString before = Row(rows);
        // A stored record arrives with its confirmation equal to the stored password; a new record
        // has none.
        UserRecord value = stored ? ReadUser(QStringLiteral("kata")) : NewUserRecord();
        QCOMPARE(value.confirmation, stored ? QStringLiteral("titok") : QString());
        value.code = code;
        value.name = QStringLiteral("Név");
        // "-" makes the password absent rather than empty.
        value.password = password == QLatin1String("-") ? std::nullopt : std::optional<QString>(password);
        value.confirmation = confirmation;
        value.set(Right::Torzsszerkeszt, true);
        if (!result.contains(QLatin1Char('|'))) {
            QVERIFY2(Refusal([&] { SaveUser(value); }).contains(result), qPrintable(result));
            QCOMPARE(Row(rows), before);
            return;
        }
        QCOMPARE(SaveUser(value), code);
        // The select list of rows is reused with a WHERE on the saved code, quoted with QuoteSql.
        QCOMPARE(Row(rows.left(rows.indexOf(QLatin1String(" FROM"))) +
                     QStringLiteral(" FROM felhasznalo WHERE felhasznalo = %1;").arg(QuoteSql(code))),
                 result);
        // One row remains for a renamed stored user; a new user makes two rows beside the stored
        // one.
        QCOMPARE(Row(QStringLiteral("SELECT COUNT(*) FROM felhasznalo;")),
                 stored ? QStringLiteral("1") : QStringLiteral("2"));
    }

    // The settings: the desk's into the run record, the venue's into the row;
    // a refusal names the box and takes nothing.
    void settings_data()
    {
        QTest::addColumn<QString>("savePath");
        QTest::addColumn<bool>("login");
        QTest::addColumn<QString>("result"); // the row, or the refused box
        // vanbelep 'N', nyomblokk 'I', vanmindenki 'N' and kasszaugyfel 101, the guest inserted in
        // settings().
        QTest::newRow("stored") << QStringLiteral("/srv/mentés") << false << QStringLiteral("N|I|N|101");
        QTest::newRow("folder the file cannot keep")
            << QStringLiteral("/srv/õ") << false << QStringLiteral("SavePathBox");
        QTest::newRow("login without an administrator")
            << QStringLiteral("/srv/mentés") << true << QStringLiteral("VanbelepBox");
    }

    void settings()
    {
        QFETCH(QString, savePath);
        QFETCH(bool, login);
        QFETCH(QString, result);
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(
            QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (101, '30000001', 'Kiss "
                           "Anna');"));
        const QString row = QStringLiteral("SELECT IFNULL(CONCAT_WS('|', vanbelep, nyomblokk, vanmindenki, "
                                           "kasszaugyfel), '-') FROM beallit;");
        const QString before = Row(row);
        // A local run record is used, so the desk part of the settings is checked there.
        TBeall beall;
        beall.SavePath = QStringLiteral("/régi");
        // The record is read from this run record, so its save path is the one set just above.
        SettingsRecord value = LoadSettingsRecord(beall);
        QCOMPARE(value.savePath, QStringLiteral("/régi"));
        value.savePath = savePath;
        value.venue.loginRequired = login;
        value.venue.printReceipts = true;
        value.venue.cashSaleGuest = 101;
        if (!result.contains(QLatin1Char('|'))) {
            // A refusal must be a FieldRefusal that names the box; a save that returns normally
            // fails the row.
            try {
                SaveSettingsRecord(value, beall);
                QFAIL("saved");
            } catch (const FieldRefusal& e) {
                QCOMPARE(e.field(), result);
            }
            // Neither the run record's path nor the venue row changed.
            QCOMPARE(beall.SavePath, QStringLiteral("/régi"));
            QCOMPARE(Row(row), before);
            return;
        }
        SaveSettingsRecord(value, beall);
        QCOMPARE(beall.SavePath, savePath);
        QCOMPARE(Row(row), result);
        // Reloading shows the cash sale guest as its name with the card in parentheses.
        QCOMPARE(LoadSettingsRecord(beall).cashSaleGuestCaption, QStringLiteral("Kiss Anna (30000001)"));
    }

    // Another desk's change to another field of the guest stays; text the
    // database cannot store is refused naming the box.
    void guestWritesWhatChanged()
    {
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, telefon) "
                               "VALUES (101, '30000001', 'Kiss Anna', '111');"));
        // Loaded before another desk changes the phone.
        GuestRecord value = LoadGuest(101);
        ExecSql(QStringLiteral("UPDATE ugyfel SET telefon = '222' WHERE ugyfel = 101;"));
        value.note = QStringLiteral("Törölköző a pultnál");
        // Only the note was changed, so the phone keeps the other desk's 222.
        QCOMPARE(SaveGuest(value), 101);
        QCOMPARE(
            Row(QStringLiteral("SELECT CONCAT_WS('|', telefon, megjegyzes) FROM ugyfel WHERE ugyfel = 101;")),
            QStringLiteral("222|Törölköző a pultnál"));
        // An address containing õ is refused naming the Cím box, and the address stays NULL.
        value.address = QStringLiteral("Fõ utca 1");
        QVERIFY(Refusal([&] { SaveGuest(value); }).contains(QStringLiteral("Cím")));
        QCOMPARE(Row(QStringLiteral("SELECT IFNULL(cim, '-') FROM ugyfel WHERE ugyfel = 101;")),
                 QStringLiteral("-"));
    }
};

// No GUI application is needed, because only stores are driven.
QTEST_GUILESS_MAIN(TestEditorStores)
#include "tst_editorstores.moc"
