/*
 * Runs eight desks against one database at the same moment, each a separate `mariadb` client
 * process on a connection of its own, and checks that every contested step succeeds only as often
 * as there is something to take. The test slot first builds the shared state on the main
 * connection: passes, two orders, a movement to reverse and two one-time tickets. Next it writes
 * each desk the script from `DeskScript`, started through `StartDesk`, and parses each process's
 * output into a `DeskRun`. The checks compare the refusals, the keys each desk read back and the
 * stored rows with the counts that setup allows.
 */
#include "core/sqlexec.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// Each desk is one client process, so this is also the number of processes started and waited for.
constexpr int kDesks = 8;
constexpr int kEntriesPerDesk = 5;
// With 8 desks trying 5 entries each, 40 attempts meet 20 occasions, so 20 entry attempts must be
// refused.
constexpr int kOccasions = 20; // fewer than the desks try to take

// What one desk printed: tag -> values in order, and its error lines.
struct DeskRun
{
    // Passed as the user argument to every procedure call, so stored rows can be traced back to
    // the desk.
    QString user;
    // Filled from the client's tab-separated output: the first field of a two-field line is the
    // tag, the second the value.
    QMultiMap<QString, QString> values;
    // Only the message part of each stderr line starting with ERROR, taken from after the first ":
    // ".
    QStringList errors;
};

// The statements of one desk. Every step prints the keys the desk read
// back on its own connection.
QByteArray DeskScript(const QString& user, double startAt, int order, int paid, int reversed)
{
    // Every desk sleeps until the same absolute time, so the contested statements start together
    // even though the processes were launched one after another; GREATEST keeps a late desk from
    // getting a negative sleep.
    QString s =
        QStringLiteral("DO SLEEP(GREATEST(0, %1 - UNIX_TIMESTAMP(NOW(6))));\n").arg(startAt, 0, 'f', 3);
    const QString u = QLatin1Char('\'') + user + QLatin1Char('\'');
    // The session variables read back after each call belong to this desk's connection, so a NULL
    // means this desk's call produced no movement.
    for (int i = 0; i < kEntriesPerDesk; ++i)
        s += QStringLiteral("CALL sp_belep(1, 'K1', %1, 1);\nSELECT 'entry', IFNULL(@ovix_mozgas, 'NULL');\n")
                 .arg(u);
    // All desks try to book the same order; the test expects exactly one to get a movement back.
    s += QStringLiteral("CALL sp_rendelkonyvel(%1);\nSELECT 'book', IFNULL(@ovix_mozgas, 'NULL');\n")
             .arg(order);
    // All desks pay the same order; with no SELECT after it, only its refusals show, in stderr.
    s += QStringLiteral("CALL sp_fizet(%1, %2);\n").arg(paid).arg(u);
    s += QStringLiteral("CALL sp_storno(%1, %2);\nSELECT 'storno', IFNULL(@ovix_mozgas, 'NULL');\n")
             .arg(reversed)
             .arg(u);
    // A plain UPDATE on the first one-time ticket; the test expects only one desk to see one
    // changed row.
    s += QStringLiteral(
        "UPDATE egyszeri SET felhasznalva = 'I', dat_felhasznalva = NOW() WHERE egyszeri = 1;\n"
        "SELECT 'ticket', ROW_COUNT();\n");
    // Admits on the second ticket, the one given this code in setup, so exactly one desk should
    // read back its key, 2.
    s += QStringLiteral(
             "CALL sp_egyszeri_belep('99000028', %1);\nSELECT 'admit', IFNULL(@ovix_egyszeri, 'NULL');\n")
             .arg(u);
    // Uncontested steps: every desk's sale and cash entry are expected to succeed and be
    // attributed to that desk.
    s += QStringLiteral("CALL sp_termek_elad(5, 3, %1);\nCALL sp_kasszaadmozgas(@ovix_mozgas);\n"
                        "SELECT 'sale', CONCAT(@ovix_mozgas, '/', @ovix_kassza);\n")
             .arg(u);
    s += QStringLiteral(
             "CALL sp_kasszaad('B', 10.0, -1, %1, %1);\nSELECT 'cash', IFNULL(@ovix_kassza, 'NULL');\n")
             .arg(u);
    return s.toUtf8();
}

// The caller owns the returned process and must write the script to its stdin and close the
// channel before the client runs it.
std::unique_ptr<QProcess> StartDesk(const QString& database)
{
    const ConnectionParams p = TestServer::params(database);
    auto proc = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password goes through the environment rather than the argument list.
    env.insert(QStringLiteral("MYSQL_PWD"), p.password);
    proc->setProcessEnvironment(env);
    // --force keeps the client executing after a refused statement, so later steps still run;
    // --batch with --skip-column-names makes each SELECT print just tab-separated values.
    proc->start(QStringLiteral("mariadb"),
                {QStringLiteral("--no-defaults"), QStringLiteral("--default-character-set=utf8mb4"),
                 QStringLiteral("--batch"), QStringLiteral("--skip-column-names"), QStringLiteral("--force"),
                 QStringLiteral("-h"), p.host, QStringLiteral("-P"), QString::number(p.port),
                 QStringLiteral("-u"), p.user, database});
    return proc;
}

// Joins one tag's values across all desks.
QStringList Values(const std::vector<DeskRun>& runs, const QString& tag)
{
    QStringList out;
    for (const DeskRun& run : runs)
        out += run.values.values(tag);
    return out;
}

int Count(const QStringList& values, const QString& value)
{
    return static_cast<int>(values.count(value));
}

} // namespace

class TestConcurrency : public QObject
{
    Q_OBJECT

private slots:
    // Three rows, so the whole scenario runs three times, each on a fresh TestDatabase.
    void eightDesksAtOnce_data()
    {
        QTest::addColumn<int>("round");
        for (int round = 1; round <= 3; ++round)
            QTest::addRow("round %d", round) << round;
    }

    void eightDesksAtOnce()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Úszás', 30);"));
        ExecSql(
            QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, 'K1', 'Kiss Ádám'), "
                           "(3, 'K2', 'Nagy Éva'), (4, 'K3', 'Tóth Ödön');"));
        ExecSql(QStringLiteral(
            "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar) VALUES "
            "(1, 'Tíz úszás', 'I', 0, 1, 10, 12000), (5, 'Törölköző', 'N', -1, -1, NULL, 800);"));
        // The occasions lie on two passes, so entries move from one to the next.
        ExecSql(
            QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES "
                           "(2, 1, CURDATE() + INTERVAL 3 DAY, 12), (2, 1, CURDATE() + INTERVAL 9 DAY, %1), "
                           "(4, 1, CURDATE(), 5);")
                .arg(kOccasions - 12));
        ExecSql(QStringLiteral("CALL sp_ujrendeles(3, 'x');"));
        const int order = SqlInt(QStringLiteral("SELECT @ovix_rendeles;"), -1);
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 1, 1, 12000.0, '', 'x');").arg(order));
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 5, 1, 800.0, '', 'x');").arg(order));
        // A movement on customer 4's pass that the desks later contend to reverse; the single
        // reversal must bring that pass back to 5.
        ExecSql(QStringLiteral("CALL sp_belep(1, 'K3', 'x', 1);"));
        const int reversed = SqlInt(QStringLiteral("SELECT @ovix_mozgas;"), -1);
        // Two one-time tickets: row 1 is contested by the direct UPDATE, row 2 gets a code for the
        // admission step.
        ExecSql(QStringLiteral("INSERT INTO egyszeri (termek) VALUES (5), (5);"));
        ExecSql(QStringLiteral("UPDATE egyszeri SET ean = '99000028' WHERE egyszeri = 2;"));
        ExecSql(QStringLiteral("CALL sp_ujrendeles(3, 'x');"));
        const int paid = SqlInt(QStringLiteral("SELECT @ovix_rendeles;"), -1);
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 1, 1, 12000.0, '', 'x');").arg(paid));
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 5, 1, 800.0, '', 'x');").arg(paid));

        // 1.5 seconds ahead leaves time to start all eight processes before the shared start time.
        const double startAt = QDateTime::currentMSecsSinceEpoch() / 1000.0 + 1.5;
        std::vector<std::unique_ptr<QProcess>> procs;
        std::vector<DeskRun> runs(kDesks);
        for (int i = 0; i < kDesks; ++i) {
            runs[i].user = QStringLiteral("desk%1").arg(i + 1);
            procs.push_back(StartDesk(tdb.name()));
            QVERIFY(procs.back()->waitForStarted());
            procs.back()->write(DeskScript(runs[i].user, startAt, order, paid, reversed));
            procs.back()->closeWriteChannel();
        }
        for (int i = 0; i < kDesks; ++i) {
            // Waiting up to 60 seconds per desk; a deadlock or lock wait would show here as a
            // time-out or in the error lines.
            QVERIFY(procs[i]->waitForFinished(60000));
            for (const QString& line :
                 QString::fromUtf8(procs[i]->readAllStandardOutput()).split(QLatin1Char('\n'))) {
                const QStringList f = line.split(QLatin1Char('\t'));
                if (f.size() == 2)
                    runs[i].values.insert(f[0], f[1]);
            }
            for (const QString& line :
                 QString::fromUtf8(procs[i]->readAllStandardError()).split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("ERROR")))
                    runs[i].errors << line.section(QStringLiteral(": "), 1);
        }

        // Every failure is one of the refusals: no deadlock, no lock time-out.
        QStringList errors;
        for (const DeskRun& run : runs)
            errors += run.errors;
        const QSet<QString> refusals{QStringLiteral("Nincs felhasználható egység."),
                                     QStringLiteral("A rendelés már le van könyvelve."),
                                     QStringLiteral("Bizonylat már sztornózva lett."),
                                     QStringLiteral("A jegyet már felhasználták.")};
        for (const QString& e : errors)
            QVERIFY2(refusals.contains(e), qPrintable(e));
        // 40 - 20 refused entries, plus each of four once-only steps (book, pay, reverse, admit)
        // refused on every desk but one: 20 + 4 * 7 = 48.
        QCOMPARE(errors.size(), kDesks * kEntriesPerDesk - kOccasions + 4 * (kDesks - 1));

        // Entries: exactly the occasions there were, none below 0, and each
        // desk's keys are its own movements.
        const QStringList entries = Values(runs, QStringLiteral("entry"));
        QCOMPARE(entries.size(), kDesks * kEntriesPerDesk);
        // Non-NULL entries are the occasions taken: exactly 20.
        QCOMPARE(entries.size() - Count(entries, QStringLiteral("NULL")), kOccasions);
        QCOMPARE(SqlInt(QStringLiteral("SELECT MIN(db) FROM ugyfel_jegy WHERE ugyfel = 2;"), -1), 0);
        QCOMPARE(SqlInt(QStringLiteral("SELECT SUM(db) FROM mozgas WHERE prntip = 'B' AND ugyfel = 2;"), -1),
                 kOccasions);
        QCOMPARE(
            SqlInt(QStringLiteral("SELECT MIN(vanmeg) FROM mozgas WHERE prntip = 'B' AND ugyfel = 2;"), -1),
            0);
        // Twenty distinct remaining counts mean no two entries saw the same pass state.
        QCOMPARE(SqlInt(QStringLiteral(
                            "SELECT COUNT(DISTINCT vanmeg) FROM mozgas WHERE prntip = 'B' AND ugyfel = 2;"),
                        -1),
                 kOccasions);

        // One booking, one reversal, one use of the ticket.
        QCOMPARE(Count(Values(runs, QStringLiteral("book")), QStringLiteral("NULL")), kDesks - 1);
        // The booked order has two lines, so exactly two movements and two cash entries.
        QCOMPARE(SqlInt(QStringLiteral(
                            "SELECT COUNT(*) FROM mozgas WHERE rendeles_sor IN (SELECT rendeles_sor FROM "
                            "rendeles_sor WHERE rendeles = %1);")
                            .arg(order),
                        -1),
                 2);
        QCOMPARE(
            SqlInt(QStringLiteral(
                       "SELECT COUNT(*) FROM kassza WHERE kasszatip = 'E' AND mozgas IN (SELECT m.mozgas "
                       "FROM mozgas m JOIN rendeles_sor rs ON rs.rendeles_sor = m.rendeles_sor WHERE "
                       "rs.rendeles = %1);")
                       .arg(order),
                   -1),
            2);
        QCOMPARE(Count(Values(runs, QStringLiteral("storno")), QStringLiteral("NULL")), kDesks - 1);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE eredeti = %1;").arg(reversed), -1),
                 1);
        // The reversal returns the one occasion taken in setup, putting customer 4's pass back to
        // 5.
        QCOMPARE(SqlInt(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel = 4;"), -1), 5);
        QCOMPARE(Count(Values(runs, QStringLiteral("ticket")), QStringLiteral("1")), 1);

        // One payment: a sale and a cash entry per line, one pass; one
        // admission on the second ticket.
        QCOMPARE(
            SqlStr(QStringLiteral(
                       "SELECT CONCAT_WS('|', COUNT(*), SUM((SELECT COUNT(*) FROM kassza k WHERE k.mozgas = "
                       "m.mozgas)), SUM((SELECT COUNT(*) FROM ugyfel_jegy uj WHERE uj.mozgas = m.mozgas))) "
                       "FROM mozgas m JOIN rendeles_sor rs ON rs.rendeles_sor = m.rendeles_sor WHERE "
                       "rs.rendeles = %1;")
                       .arg(paid),
                   QString()),
            QStringLiteral("2|2|1"));
        const QStringList admitted = Values(runs, QStringLiteral("admit"));
        QCOMPARE(admitted.size(), kDesks);
        // Only ticket row 2 can be admitted, so the single winning desk reads back 2.
        QCOMPARE(Count(admitted, QStringLiteral("2")), 1);
        QCOMPARE(Count(admitted, QStringLiteral("NULL")), kDesks - 1);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE prntip = 'A';"), -1), 1);

        // Keys read back belong to the desk that made them.
        QSet<QString> seen;
        for (const DeskRun& run : runs) {
            QStringList own = run.values.values(QStringLiteral("entry"));
            own.removeAll(QStringLiteral("NULL"));
            own += run.values.values(QStringLiteral("book"));
            own += run.values.values(QStringLiteral("storno"));
            own.removeAll(QStringLiteral("NULL"));
            // A key seen twice would mean two desks read back the same movement.
            for (const QString& key : own) {
                QVERIFY2(!seen.contains(key), qPrintable(key));
                seen.insert(key);
                const QString by = SqlStr(
                    QStringLiteral("SELECT felhasznalo FROM mozgas WHERE mozgas = %1;").arg(key), QString());
                // A booked movement carries the order's user.
                QVERIFY2(by == run.user || by == QLatin1String("x"), qPrintable(key + QLatin1Char(' ') + by));
            }
            // The sale value is "movement/cash entry"; the query rebuilds the same pair from the
            // stored rows and the desk's user.
            const QStringList sale = run.values.value(QStringLiteral("sale")).split(QLatin1Char('/'));
            QCOMPARE(sale.size(), 2);
            QCOMPARE(SqlStr(QStringLiteral(
                                "SELECT CONCAT(m.felhasznalo, '/', k.kassza) FROM mozgas m JOIN kassza k ON "
                                "k.mozgas = m.mozgas WHERE m.mozgas = %1;")
                                .arg(sale[0]),
                            QString()),
                     run.user + QLatin1Char('/') + sale[1]);
            const QString cash = run.values.value(QStringLiteral("cash"));
            QCOMPARE(SqlStr(QStringLiteral("SELECT felhasznalo FROM kassza WHERE kassza = %1;").arg(cash),
                            QString()),
                     run.user);
        }

        // The stored balances form one unbroken chain.
        QCOMPARE(SqlInt(QStringLiteral(
                            "SELECT COUNT(*) FROM vw_kassza k JOIN vw_kassza p ON p.kassza = (SELECT "
                            "MAX(kassza) FROM kassza WHERE kassza < k.kassza) WHERE k.nyito <> p.zaro;"),
                        -1),
                 0);
        // The last closing balance must equal the sum of all entries; the comparison yields 1 when
        // true.
        QCOMPARE(SqlStr(QStringLiteral(
                            "SELECT zaro = (SELECT SUM(osszeg) FROM kassza) FROM vw_kassza ORDER BY kassza "
                            "DESC LIMIT 1;"),
                        QString()),
                 QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestConcurrency)
#include "tst_concurrency.moc"
