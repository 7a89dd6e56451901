/*
 * Reads the connected database's schema through information_schema and turns what it lacks into
 * upgrade SQL lines, reports venue rows the procedures cannot work with, and stamps the version
 * table. BuildUpgradeScript runs its checks in a fixed order, appends a statement group only when
 * a check's condition holds, and reports progress after every check. Every check only reads, so
 * each one sees the database as it was before the script. UpgradeFindings runs read-only queries
 * and collects messages. EnsureVersionRow relies on DatabaseVersion to decide whether a version
 * row is inserted.
 */
#include "upgradescript.h"

#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "creationscript.h"
#include "updconnection.h"

#include <QDir>
#include <QSqlQuery>

namespace {

// Collects the first column of every returned row, in the order the server returns them; an empty
// result gives an empty list.
QStringList Names(QSqlDatabase db, const QString& query)
{
    QStringList names;
    QSqlQuery q = OpenQuery(query, db);
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Only base tables of the connection's current database count, so a view with a table's name does
// not stop that table's CREATE TABLE.
QStringList Tables(QSqlDatabase db)
{
    return Names(db, QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                    "DATABASE() AND TABLE_TYPE = 'BASE TABLE'"));
}

// Empty for a table that does not exist.
QStringList Columns(QSqlDatabase db, const QString& table)
{
    // The table name is put into the query text rather than bound, so QuoteSql makes it an SQL
    // string literal first.
    return Names(db, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                    "DATABASE() AND TABLE_NAME = %1")
                         .arg(QuoteSql(table)));
}

// The two indents the groups use; they only shape the script's text.
const QString kTab = QStringLiteral("\t");
const QString kSpace = QStringLiteral(" ");

// A head line, indented lines, and closing lines without indentation.
QStringList Group(const QString& head, const QString& indent, const QStringList& body,
                  const QStringList& tail)
{
    // Example: head "ALTER TABLE t", indent " ", body {"ADD a,", "ADD b;"} and an empty tail give
    // "ALTER TABLE t", " ADD a,", " ADD b;".
    QStringList lines{head};
    for (const QString& line : body)
        lines << indent + line;
    return lines + tail;
}

} // namespace

QString DatabaseVersion(QSqlDatabase db)
{
    // There is no ORDER BY, so when the table holds several rows the server picks which one is
    // first.
    return SqlStr(QStringLiteral("SELECT verzio FROM verzio LIMIT 1"), QString(), db);
}

void BuildUpgradeScript(QSqlDatabase db, const QString& programDir, QStringList& lines,
                        const UpgradeProgress& progress)
{
    int done = 0;
    // done counts every check, whether its condition held or not, so the progress steps once per
    // check even when nothing is appended.
    auto check = [&](bool condition, const QStringList& group) {
        // A group that is appended is followed by one empty line, which separates the groups in
        // the script.
        if (condition)
            lines << group << QString();
        if (progress)
            progress(++done);
    };

    // The table list is read once and reused by the checks that follow, so a table the script
    // creates is still absent from it.
    QStringList t = Tables(db);
    check(!t.contains(QLatin1String("uzenet")),
          Group(QStringLiteral("CREATE TABLE uzenet ("), kTab,
                {"uzenet INT AUTO_INCREMENT,", "csakegyszer CHAR(1) DEFAULT 'I',",
                 "olvasva CHAR(1) DEFAULT 'N',", "dat_olvasva DATETIME,", "link VARCHAR(255),",
                 "szoveg TEXT,", "rogzitve TIMESTAMP DEFAULT CURRENT_TIMESTAMP,", "PRIMARY KEY (uzenet)"},
                {");"}));
    // Creating berlettip also adds termek.berlettip, so that column is added only together with
    // the table.
    check(!t.contains(QLatin1String("berlettip")),
          Group(QStringLiteral("CREATE TABLE berlettip ("), kSpace,
                {"berlettip INT,", "berlettip_nev VARCHAR(50),"},
                {"PRIMARY KEY (berlettip));", "INSERT INTO berlettip (berlettip,berlettip_nev)",
                 "VALUES (0,'Normál - Alkalmankénti'),(1,'Heti'),(2,'Havi'),(3,'Éves');", "",
                 // The pass kind belongs to the product: no table "berlet" ever existed.
                 "ALTER TABLE termek ADD berlettip INT DEFAULT 0 AFTER ezberlet;"}));
    check(!t.contains(QLatin1String("ugyfel_megjegyzes")),
          Group(QStringLiteral("CREATE TABLE ugyfel_megjegyzes ("), kSpace,
                {"ugyfel_megjegyzes INT AUTO_INCREMENT,", "ugyfel INT,", "megjegyzes VARCHAR(50),",
                 "rogzitve TIMESTAMP DEFAULT CURRENT_TIMESTAMP,", "PRIMARY KEY(ugyfel_megjegyzes),",
                 "INDEX idx_ugyfel (ugyfel)"},
                {");"}));
    // Each column check reads the table's columns when it runs; nothing has been executed yet, so
    // it reflects the database as it was.
    check(!Columns(db, QStringLiteral("jegy")).contains(QLatin1String("vanegyseg")),
          {QStringLiteral("ALTER TABLE jegy ADD vanegyseg CHAR(1) DEFAULT 'N' AFTER jegy_nev;")});
    // c holds beallit's columns for the next two checks; beallit is queried again later for
    // nyomblokk.
    QStringList c = Columns(db, QStringLiteral("beallit"));
    // verzioelfogadva decides the whole group: when it is present, hirelfogadva is not checked and
    // not added.
    check(!c.contains(QLatin1String("verzioelfogadva")),
          Group(QStringLiteral("ALTER TABLE beallit"), kSpace,
                {"ADD verzioelfogadva VARCHAR(25),", "ADD hirelfogadva INT DEFAULT -1;"}, {}));
    check(!c.contains(QLatin1String("vanmindenki")),
          {QStringLiteral("ALTER TABLE beallit ADD vanmindenki CHAR(1) DEFAULT 'N';")});
    check(!Columns(db, QStringLiteral("mozgas")).contains(QLatin1String("db")),
          {QStringLiteral("ALTER TABLE mozgas ADD db INT DEFAULT 1 AFTER datum;")});
    check(!Columns(db, QStringLiteral("ugyfel_jegy")).contains(QLatin1String("mozgas")),
          {QStringLiteral("ALTER TABLE ugyfel_jegy ADD mozgas INT;")});
    // A table scripted above has no columns yet, so its changes follow too.
    check(!Columns(db, QStringLiteral("ugyfel_megjegyzes")).contains(QLatin1String("felhasznalo")),
          Group(QStringLiteral("ALTER TABLE ugyfel_megjegyzes"), kSpace,
                {"CHANGE COLUMN megjegyzes rovid VARCHAR(75),", "ADD datum DATE,",
                 "ADD felhasznalo VARCHAR(15),", "ADD megjegyzes TEXT;"},
                {}));
    c = Columns(db, QStringLiteral("ugyfel"));
    // One column decides each group: irsz stands for all five new ugyfel columns, while kapcsolat
    // is checked on its own.
    check(!c.contains(QLatin1String("irsz")),
          Group(QStringLiteral("ALTER TABLE ugyfel"), kSpace,
                {"ADD irsz VARCHAR(10),", "ADD varos VARCHAR(50),", "ADD cim VARCHAR(50),",
                 "ADD kedvezmeny DOUBLE DEFAULT 0,", "ADD megjegyzes TEXT;"},
                {}));
    check(!c.contains(QLatin1String("kapcsolat")),
          Group(QStringLiteral("ALTER TABLE ugyfel"), kSpace, {"ADD kapcsolat VARCHAR(50) AFTER ugyfel_nev;"},
                {}));
    check(!Columns(db, QStringLiteral("termek")).contains(QLatin1String("vankedv")),
          Group(QStringLiteral("ALTER TABLE termek"), kSpace, {"ADD vankedv CHAR(1) DEFAULT 'I';"}, {}));
    c = Columns(db, QStringLiteral("felhasznalo"));
    check(!c.contains(QLatin1String("lehetuj")),
          Group(QStringLiteral("ALTER TABLE felhasznalo"), kSpace,
                {"ADD lehetuj CHAR(1) DEFAULT 'I',", "ADD lehetmodosit CHAR(1) DEFAULT 'I';"}, {}));
    check(!c.contains(QLatin1String("nyomtathat")),
          Group(QStringLiteral("ALTER TABLE felhasznalo"), kSpace,
                {"ADD nyomtathat CHAR(1) DEFAULT 'I',", "ADD excelbe CHAR(1) DEFAULT 'I',",
                 "ADD kasszanez CHAR(1) DEFAULT 'I';"},
                {}));
    check(!Columns(db, QStringLiteral("termek")).contains(QLatin1String("egyszeri")),
          Group(QStringLiteral("ALTER TABLE termek"), kSpace, {"ADD egyszeri CHAR(1) DEFAULT 'N';"}, {}));
    check(!Columns(db, QStringLiteral("beallit")).contains(QLatin1String("nyomblokk")),
          Group(QStringLiteral("ALTER TABLE beallit"), kSpace, {"ADD nyomblokk CHAR(1) DEFAULT 'I';"}, {}));
    t = Tables(db);
    // Creating egyszeri also inserts the prntip row 'A', so that row is written only together with
    // the table.
    check(!t.contains(QLatin1String("egyszeri")),
          Group(QStringLiteral("CREATE TABLE egyszeri ("), kSpace,
                {"egyszeri INT AUTO_INCREMENT,", "termek INT,", "ean VARCHAR(8),",
                 "dat_kiadva TIMESTAMP DEFAULT CURRENT_TIMESTAMP,", "felhasznalva CHAR(1) DEFAULT 'N',",
                 "dat_felhasznalva DATETIME,", "PRIMARY KEY (egyszeri)"},
                {");", "INSERT INTO prntip (prntip,prntip_nev,szorzo,kellkassza)",
                 "VALUES ('A','Egyszeri belépés',0,'N');"}));
    check(!t.contains(QLatin1String("csvexp")), Group(QStringLiteral("CREATE TABLE csvexp("), kTab,
                                                      {"csvexp INT AUTO_INCREMENT,",
                                                       "csvexp_nev VARCHAR(50),",
                                                       "adatcentrum CHAR(1) DEFAULT 'N',",
                                                       "kategoria VARCHAR(45),",
                                                       "csopmezok VARCHAR(100),",
                                                       "summezok VARCHAR(100),",
                                                       "mezonevek VARCHAR(100),",
                                                       "mezocimkek VARCHAR(100),",
                                                       "keresmezok VARCHAR(100),",
                                                       "parameterek VARCHAR(100),",
                                                       "grafikonparam VARCHAR(100),",
                                                       "ezgrafikon CHAR(1) DEFAULT 'N',",
                                                       "szoveg_sql TEXT,",
                                                       "file_local VARCHAR(100),",
                                                       "file_ftp VARCHAR(100),",
                                                       "ftp_kell CHAR(1),",
                                                       "hatarolo INT,",
                                                       "szovegjelolo INT,",
                                                       "ftp_user VARCHAR(50),",
                                                       "ftp_jelszo VARCHAR(50),",
                                                       "host_ftp VARCHAR(100),",
                                                       "PRIMARY KEY (csvexp)"},
                                                      {");"}));

    // The procedure script is appended whatever the checks found, so it is part of every generated
    // script; its path is taken under programDir.
    lines << ReadShippedScript(QDir(programDir).filePath(QStringLiteral("SQL/Ovix_proc.sql")));
    // The version line comes last, after the procedure script; the release version is written as a
    // quoted SQL string.
    lines << QStringLiteral("UPDATE verzio SET verzio=") + QuoteSql(ReleaseVersion()) + QLatin1Char(';');
}

QStringList UpgradeFindings(QSqlDatabase db)
{
    // Each query returns only rows that break a rule, and every such row becomes one message, so
    // an empty list means nothing was found.
    QStringList findings;
    // Runs one query and passes each of its rows, in the query's ORDER BY order, to the message
    // builder.
    auto each = [&](const QString& query, const std::function<QString(const QSqlQuery&)>& message) {
        QSqlQuery q = OpenQuery(query, db);
        while (q.next())
            findings << message(q);
    };
    // Sales and their reversals reach the cash desk at their own amount; the
    // reversal's amount is already negative.
    each(
        QStringLiteral("SELECT prntip, IFNULL(prntip_nev, ''), IFNULL(kellkassza, ''), IFNULL(szorzo, 0) "
                       "FROM prntip WHERE prntip IN ('S', 'T') AND NOT (kellkassza <=> 'I' AND szorzo <=> 1) "
                       "ORDER BY prntip"),
        [](const QSqlQuery& q) {
            // <=> is NULL-safe equality, so a NULL kellkassza or szorzo is reported too, shown
            // through IFNULL as '' or 0. Example: prntip 'S' with kellkassza 'N' and szorzo 1 is
            // listed.
            return QStringLiteral(
                       "Mozgás típus %1 (%2): kellkassza = %3, szorzo = %4. A program az eladást és "
                       "a sztornót kellkassza = 'I', szorzo = 1 értékkel könyveli a kasszába.")
                .arg(QuoteSql(q.value(0).toString()), q.value(1).toString(), QuoteSql(q.value(2).toString()),
                     q.value(3).toString());
        });
    // The cash entries of sales and reversals carry their signed amount.
    each(QStringLiteral("SELECT kasszatip, IFNULL(kasszatip_nev, ''), IFNULL(szorzo, 0) FROM kasszatip "
                        "WHERE kasszatip IN ('E', 'V') AND NOT (szorzo <=> 1) ORDER BY kasszatip"),
         [](const QSqlQuery& q) {
             // The same NULL-safe test applies to kasszatip: a NULL szorzo is reported and shown
             // as 0.
             return QStringLiteral(
                        "Kassza típus %1 (%2): szorzo = %3. A program ezzel a kóddal az eladások és "
                        "sztornók tételeit könyveli, szorzo = 1 értéket vár.")
                 .arg(QuoteSql(q.value(0).toString()), q.value(1).toString(), q.value(2).toString());
         });
    // Only non-NULL card numbers are grouped; a number held by guests 3 and 7 gives one message
    // listing "3, 7".
    each(QStringLiteral("SELECT kartya, GROUP_CONCAT(ugyfel ORDER BY ugyfel SEPARATOR ', ') FROM ugyfel "
                        "WHERE kartya IS NOT NULL GROUP BY kartya HAVING COUNT(*) > 1 ORDER BY kartya"),
         [](const QSqlQuery& q) {
             return QStringLiteral("Ismétlődő kártyaszám: %1 (ügyfél: %2). A kártyaszám egyedi indexe csak "
                                   "ezek rendezése után jön létre.")
                 .arg(q.value(0).toString(), q.value(1).toString());
         });
    return findings;
}

bool EnsureVersionRow(QSqlDatabase db)
{
    // Goes by DatabaseVersion, so a NULL or empty version in the first row counts as missing; the
    // existing row is never updated, and a new row is inserted next to it.
    if (!DatabaseVersion(db).isEmpty())
        return false;
    ExecSql(QStringLiteral("INSERT INTO verzio (verzio) VALUES (%1)").arg(QuoteSql(ReleaseVersion())), db);
    return true;
}
