#include "venue_generator.h"

#include "core/sqlexec.h"
#include "core/sqltext.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace {

const QStringList kBulkTables{QStringLiteral("ugyfel"), QStringLiteral("ugyfel_jegy"),
                              QStringLiteral("mozgas"), QStringLiteral("kassza")};

// A table's secondary indexes: the clauses that drop them and that add
// them again.
struct Indexes
{
    QStringList drop;
    QStringList add;
};

Indexes SecondaryIndexes(QSqlDatabase db, const QString& table)
{
    QSqlQuery q = OpenQuery(
        QStringLiteral(
            "SELECT INDEX_NAME, NON_UNIQUE, GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`', "
            "IFNULL(CONCAT('(', SUB_PART, ')'), '')) ORDER BY SEQ_IN_INDEX) "
            "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = %1 "
            "AND INDEX_NAME <> 'PRIMARY' GROUP BY INDEX_NAME, NON_UNIQUE;")
            .arg(QuoteSql(table)),
        db);
    Indexes indexes;
    while (q.next()) {
        const QString name = q.value(0).toString();
        indexes.drop << QStringLiteral("DROP INDEX `%1`").arg(name);
        indexes.add << QStringLiteral("ADD %1INDEX `%2` (%3)")
                           .arg(q.value(1).toInt() == 0 ? QStringLiteral("UNIQUE ") : QString(), name,
                                q.value(2).toString());
    }
    return indexes;
}

void AlterTable(QSqlDatabase db, const QString& table, const QStringList& clauses)
{
    if (!clauses.isEmpty())
        ExecSql(QStringLiteral("ALTER TABLE %1 %2;").arg(table, clauses.join(QStringLiteral(", "))), db);
}

} // namespace

void GenerateVenue(QSqlDatabase db, const VenueSize& size,
                   const std::function<void(const char*, qint64)>& step)
{
    QElapsedTimer timer;
    timer.start();
    const auto done = [&](const char* what) {
        if (step)
            step(what, timer.restart());
    };
    const QString guests = QString::number(size.guests);
    // Filling a table and then sorting each index once is many times faster
    // than keeping every index in step row by row.
    QList<Indexes> indexes;
    for (const QString& table : kBulkTables) {
        indexes << SecondaryIndexes(db, table);
        AlterTable(db, table, indexes.last().drop);
    }
    done("indexes put aside");
    ExecSql(QStringLiteral(
                "INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES (1, 'Uszoda belépő', 'N', "
                "60), (2, 'Szauna', 'I', 30), (3, 'Konditerem', 'N', 90);"),
            db);
    ExecSql(
        QStringLiteral("INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, egyszeri) "
                       "VALUES (1, 'Uszoda 10 alkalmas bérlet', 'I', 0, 1, 10, 18000, 'N'), "
                       "(2, 'Szauna havi bérlet', 'I', 2, 2, NULL, 9500, 'N'), "
                       "(3, 'Egyszeri belépőjegy', 'N', -1, -1, NULL, 2200, 'I'), "
                       "(4, 'Ásványvíz', 'N', -1, -1, NULL, 450, 'N');"),
        db);
    // Cards: a two-digit prefix per 100 000 guests, a running number and
    // the EAN-8 check digit, as the card generator makes them (worked out
    // here: the stored function costs more than the insert itself). Every
    // 97th guest is deleted.
    ExecSql(QStringLiteral(
                "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, telefon, emil, megjegyzes, torolve) "
                "SELECT seq + 1, CONCAT(k, (10 - (3 * (SUBSTR(k, 1, 1) + SUBSTR(k, 3, 1) + SUBSTR(k, 5, 1) + "
                "SUBSTR(k, 7, 1)) + SUBSTR(k, 2, 1) + SUBSTR(k, 4, 1) + SUBSTR(k, 6, 1)) MOD 10) MOD 10), "
                "CONCAT(ELT(1 + seq MOD 10, 'Kovács', 'Nagy', 'Tóth', 'Szabó', 'Horváth', 'Kiss', "
                "'Varga', 'Molnár', 'Németh', 'Farkas'), ' ', ELT(1 + (seq DIV 10) MOD 10, 'Anna', 'Éva', "
                "'Ödön', 'Zsófia', 'Gyula', 'Ilona', 'Árpád', 'Béla', 'Erzsébet', 'László'), ' ', seq), "
                "CONCAT('06-30-', LPAD(seq, 7, '0')), CONCAT('vendeg', seq, '@example.hu'), "
                "IF(seq MOD 50 = 0, 'Törzsvendég', NULL), IF((seq + 1) MOD 97 = 0, 'I', 'N') "
                "FROM (SELECT seq, CONCAT(20 + seq DIV 100000, LPAD(seq MOD 100000, 5, '0')) AS k "
                "FROM seq_1_to_%1) s;")
                .arg(guests),
            db);
    done("guests");
    // Loaded as a dump is, without the triggers that keep each guest's
    // total: the totals are counted in one statement once the indexes stand.
    ExecSql(QStringLiteral("SET @ovix_visszatoltes = 1;"), db);
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db, berlettip) "
                           "SELECT 2 + seq MOD %1, 1 + seq MOD 3, CURDATE() + INTERVAL CAST(seq MOD 400 AS "
                           "SIGNED) - 200 DAY, "
                           "seq MOD 11, 0 FROM seq_1_to_%2;")
                .arg(size.guests)
                .arg(size.passes),
            db);
    ExecSql(QStringLiteral("SET @ovix_visszatoltes = NULL;"), db);
    done("passes");
    // A year of movements, the newest keys on the latest days.
    ExecSql(QStringLiteral(
                "INSERT INTO mozgas (prntip, ugyfel, termek, jegy, datum, db, ar, felhasznalo) "
                "SELECT IF(seq MOD 5 = 0, 'S', 'B'), 2 + seq MOD %1, IF(seq MOD 5 = 0, 1 + seq MOD 4, NULL), "
                "IF(seq MOD 5 = 0, NULL, 1 + seq MOD 3), "
                "CURDATE() - INTERVAL 364 - (seq - 1) * 365 DIV %2 DAY, 1, IF(seq MOD 5 = 0, 450, 0), "
                "'bench' FROM seq_1_to_%2;")
                .arg(size.guests)
                .arg(size.movements),
            db);
    done("movements");
    // Cash entries carry their balance, so the trigger leaves them alone.
    ExecSql(QStringLiteral(
                "INSERT INTO kassza (kasszatip, mozgas, datum, szoveg, osszeg, felhasznalo, egyenleg) "
                "SELECT kasszatip, -1, datum, szoveg, osszeg, 'bench', SUM(osszeg) OVER (ORDER BY seq) FROM "
                "(SELECT seq, IF(seq MOD 10 = 0, 'K', 'E') AS kasszatip, "
                "CURDATE() - INTERVAL 364 - (seq - 1) * 365 DIV %1 DAY AS datum, "
                "IF(seq MOD 10 = 0, 'Kifizetés', 'Eladás') AS szoveg, "
                "IF(seq MOD 10 = 0, -2000, 450 + seq MOD 7 * 100) AS osszeg FROM seq_1_to_%1) s;")
                .arg(size.cashEntries),
            db);
    ExecSql(
        QStringLiteral("UPDATE kassza_egyenleg SET egyenleg = (SELECT IFNULL(SUM(osszeg), 0) FROM kassza);"),
        db);
    done("cash entries");
    // The guests' indexes (the first table) come after their totals are
    // counted, as in the upgrade: counted under them, the changed entries
    // would wait for the server's purge and slow every sort by the total.
    for (int i = 1; i < kBulkTables.size(); ++i)
        AlterTable(db, kBulkTables[i], indexes[i].add);
    ExecSql(QStringLiteral("CALL sp_osszes_db_frissit();"), db);
    done("guest totals");
    AlterTable(db, kBulkTables[0], indexes[0].add);
    done("indexes built");
    ExecSql(QStringLiteral("ANALYZE TABLE ugyfel, ugyfel_jegy, mozgas, kassza;"), db);
    done("statistics");
}
