#include "venue_generator.h"

#include "core/sqlexec.h"

#include <QString>

void GenerateVenue(QSqlDatabase db, const VenueSize& size)
{
    const QString guests = QString::number(size.guests);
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
    // the check digit, as the card generator makes them.
    ExecSql(QStringLiteral(
                "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, telefon, emil, megjegyzes) "
                "SELECT seq + 1, fn_ean8checksum(CONCAT(20 + seq DIV 100000, LPAD(seq MOD 100000, 5, '0'))), "
                "CONCAT(ELT(1 + seq MOD 10, 'Kovács', 'Nagy', 'Tóth', 'Szabó', 'Horváth', 'Kiss', "
                "'Varga', 'Molnár', 'Németh', 'Farkas'), ' ', ELT(1 + (seq DIV 10) MOD 10, 'Anna', 'Éva', "
                "'Ödön', 'Zsófia', 'Gyula', 'Ilona', 'Árpád', 'Béla', 'Erzsébet', 'László'), ' ', seq), "
                "CONCAT('06-30-', LPAD(seq, 7, '0')), CONCAT('vendeg', seq, '@example.hu'), "
                "IF(seq MOD 50 = 0, 'Törzsvendég', NULL) FROM seq_1_to_%1;")
                .arg(guests),
            db);
    ExecSql(QStringLiteral("UPDATE ugyfel SET torolve = 'I' WHERE ugyfel MOD 97 = 0;"), db);
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db, berlettip) "
                           "SELECT 2 + seq MOD %1, 1 + seq MOD 3, CURDATE() + INTERVAL CAST(seq MOD 400 AS "
                           "SIGNED) - 200 DAY, "
                           "seq MOD 11, 0 FROM seq_1_to_%2;")
                .arg(size.guests)
                .arg(size.passes),
            db);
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
    ExecSql(QStringLiteral("ANALYZE TABLE ugyfel, ugyfel_jegy, mozgas, kassza;"), db);
}
