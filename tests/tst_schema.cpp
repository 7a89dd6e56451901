/*
 * Checks the two SQL script files and the schema they build. The script-text tests check the rules
 * both ways of running a script need and the constructs one of the two servers lacks. The server
 * tests check the tables, views and routines the programs name, the rows a new database holds, and
 * the figures and display strings the views and procedures return. ScriptLines reads a script from
 * the SQL folder, RunLikeTheRunner executes it statement by statement the way the maintenance tool
 * does, and Structure flattens a schema into sorted lines, so two databases built different ways
 * can be compared. Every server test starts with OVIX_REQUIRE_DB and builds its own TestDatabase
 * objects; scriptRules and scriptsRunOnMySqlToo read only the files.
 */
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "support/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>

namespace {

// Splits the file on newline only, so CR-LF endings would leave a carriage return on each line. A
// file that cannot be opened yields an empty list, which scriptRules and scriptsRunOnMySqlToo
// reject through their size checks.
QStringList ScriptLines(const QString& file)
{
    // The path is the OVIX_BIN_DIR string literal joined with the SQL folder at compile time.
    QFile f(QStringLiteral(OVIX_BIN_DIR "/SQL/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The bytes are decoded as UTF-8, so accented values in the scripts reach the server as the
    // same characters; runnerBuildsTheSameDatabase reads one of them back.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// The maintenance tool's way of running a script: delimiter lines switch the
// delimiter, every delimiter becomes a separator, and the collected lines run
// when a line holds one.
void RunLikeTheRunner(const QStringList& script, QSqlDatabase db)
{
    // Each occurrence of the active delimiter is swapped for this one character, which then marks
    // statement ends whatever the delimiter was.
    const QChar sep(0xA4);
    // Scripts start with the semicolon delimiter until a delimiter line changes it, and the value
    // carries over when two scripts are joined into one list.
    QString delimiter = QStringLiteral(";");
    // Collects the lines of a statement that has not reached its delimiter yet, each ended with a
    // newline, so a multi-line procedure body runs as one statement.
    QString buffer;
    for (QString line : script) {
        // A delimiter line is recognised after trimming. It only changes the delimiter and is
        // never sent to the server.
        if (line.trimmed().startsWith(QLatin1String("delimiter"))) {
            // Takes the word after the first space; scriptRules requires delimiter lines to have
            // exactly the form 'delimiter' plus one word.
            delimiter = line.split(QLatin1Char(' ')).value(1);
            continue;
        }
        // The replacement ignores case. With ';' active, a semicolon inside a quoted literal or a
        // comment would be replaced too, which is why scriptRules forbids both.
        line.replace(delimiter, QString(sep), Qt::CaseInsensitive);
        // Blank lines add nothing to the buffer.
        if (line.trimmed().isEmpty())
            continue;
        // The line goes into the buffer with its separator still in it, and the split below cuts
        // the buffer there.
        buffer += line + QLatin1Char('\n');
        // With no separator yet, the statement continues on the next line.
        if (!line.contains(sep))
            continue;
        // For example, with '$$' active a line 'END$$' closes the buffered procedure body. A line
        // holding two delimiters yields two statements, and the empty piece after the last
        // separator is skipped.
        for (const QString& statement : buffer.split(sep))
            if (!statement.trimmed().isEmpty())
                ExecSql(statement, db);
        // The buffer is emptied only after a line that held a separator, so the next statement
        // starts fresh. Any text after the last separator on that line has already run as its own
        // piece.
        buffer.clear();
    }
}

// Tables and columns, view texts and routine bodies of a database, with its
// own name taken out so that two databases compare equal.
QStringList Structure(const QString& schema, QSqlDatabase db)
{
    // Quoted once and put in place of %1 in each of the five catalogue queries.
    const QString s = QuoteSql(schema);
    // The five queries append their lines in a fixed order, and each query is sorted. Equal
    // schemas therefore give equal lists, and QCOMPARE can point at the first line that differs.
    QStringList out;
    for (const QString& sql :
         {QStringLiteral(
              "SELECT CONCAT_WS('|', table_name, ordinal_position, column_name, column_type, "
              "is_nullable, IFNULL(column_default, '-'), collation_name) FROM information_schema.columns "
              "WHERE table_schema = %1 ORDER BY table_name, ordinal_position"),
          QStringLiteral("SELECT CONCAT_WS('|', table_name, view_definition) FROM information_schema.views "
                         "WHERE table_schema = %1 ORDER BY table_name"),
          QStringLiteral(
              "SELECT CONCAT_WS('|', routine_name, routine_definition) FROM information_schema.routines "
              "WHERE routine_schema = %1 ORDER BY routine_name"),
          QStringLiteral(
              "SELECT CONCAT_WS('|', trigger_name, action_statement) FROM information_schema.triggers "
              "WHERE trigger_schema = %1 ORDER BY trigger_name"),
          QStringLiteral("SELECT CONCAT_WS('|', table_name, index_name, seq_in_index, column_name) FROM "
                         "information_schema.statistics WHERE table_schema = %1 ORDER BY 1")}) {
        // Each row comes back as one '|'-joined string. CONCAT_WS skips NULL arguments, so
        // column_default is first mapped to '-' to keep a NULL default from shifting the later
        // fields.
        QSqlQuery q = OpenQuery(sql.arg(s), db);
        // The command-line client drops comments inside routine bodies and
        // blanks before line ends, the runner keeps them.
        static const QRegularExpression comment(QStringLiteral("[ \\t]*--[^\\n]*"));
        // Blanks before a newline or before the end of the text are removed, and the captured
        // newline is put back.
        static const QRegularExpression trailing(QStringLiteral("[ \\t]+(\\n|$)"));
        // The database name is taken out first, then comments, then trailing blanks. For example,
        // a view text holding `db1`.`termek` becomes S.`termek`, and a body line 'SET x = 1; --
        // note' becomes 'SET x = 1;'.
        while (q.next())
            out << q.value(0)
                       .toString()
                       .replace(QLatin1Char('`') + schema + QLatin1Char('`'), QStringLiteral("S"))
                       .remove(comment)
                       .replace(trailing, QStringLiteral("\\1"));
    }
    return out;
}

} // namespace

// Each slot builds what it needs from scratch, and QTest runs each test once per row of its _data
// slot.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    // Both script files go through the text checks, and scriptsRunOnMySqlToo_data reuses these
    // same rows.
    void scriptRules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("tables") << QStringLiteral("Ovix.sql");
        QTest::newRow("procedures") << QStringLiteral("Ovix_proc.sql");
    }

    // The textual rules both the runner and the command-line client need.
    void scriptRules()
    {
        QFETCH(QString, file);
        // Fewer than 11 lines means the file was missing or cut short, since ScriptLines returns
        // an empty list when it cannot open the file.
        const QStringList lines = ScriptLines(file);
        QVERIFY2(lines.size() > 10, qPrintable(file));
        // Matches a single-quoted literal with no quote inside it. A doubled quote '' splits the
        // literal into two matches, and both are still checked.
        static const QRegularExpression literal(QStringLiteral("'[^']*'"));
        QString delimiter = QStringLiteral(";");
        // True while a statement has begun on some line and no line has yet ended it with the
        // delimiter.
        bool open = false;
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            const QString where = QStringLiteral("%1:%2: %3").arg(file).arg(i + 1).arg(line);
            // A USE line would switch database, so the scripts could not build into the separate
            // test databases the other slots create and compare.
            QVERIFY2(!line.startsWith(QLatin1String("USE "), Qt::CaseInsensitive), qPrintable(where));
            // A delimiter switch must be exactly 'delimiter', one space and one word, and must
            // come between statements, never inside one.
            if (line.trimmed().startsWith(QLatin1String("delimiter"), Qt::CaseInsensitive)) {
                QVERIFY2(QRegularExpression(QStringLiteral("^delimiter \\S+$")).match(line).hasMatch(),
                         qPrintable(where));
                QVERIFY2(!open, qPrintable(where));
                // For example, 'delimiter $$' makes '$$' the delimiter for the lines that follow.
                delimiter = line.section(QLatin1Char(' '), 1, 1);
                continue;
            }
            // For these checks, a '--' starts a comment even inside a literal. The comment part
            // may hold neither ';' nor the active delimiter, because the runner replaces
            // delimiters in the whole line, comments included.
            const int comment = line.indexOf(QLatin1String("--"));
            const QString code = comment < 0 ? line : line.left(comment);
            if (comment >= 0)
                QVERIFY2(!line.mid(comment).contains(QLatin1Char(';')) &&
                             !line.mid(comment).contains(delimiter, Qt::CaseInsensitive),
                         qPrintable(where));
            // A literal may not hold ';', which the runner would take for the end of a statement
            // while ';' is the delimiter.
            for (auto m = literal.globalMatch(code); m.hasNext();)
                QVERIFY2(!m.next().captured().contains(QLatin1Char(';')), qPrintable(where));
            // Block comments are refused outright; only '--' comments are covered by these rules
            // and by the stripping in Structure.
            QVERIFY2(!code.contains(QLatin1String("/*")), qPrintable(where));
            const QString trimmed = code.trimmed();
            // The delimiter may stand only at the very end of the code part. With ';', 'SELECT 1;'
            // has it at 8, which equals 9 - 1, so it passes. 'SELECT 1; SELECT 2;' finds the first
            // one at 8, not 18, so it fails.
            const int at = trimmed.indexOf(delimiter, 0, Qt::CaseInsensitive);
            if (at >= 0) {
                QVERIFY2(at == trimmed.size() - delimiter.size(), qPrintable(where));
                // A line ending in the delimiter closes the statement. A line that is only a
                // comment leaves the open flag as it was.
                open = false;
            } else if (!code.trimmed().isEmpty()) {
                open = true;
            }
        }
        // The last statement of the file must also be closed.
        QVERIFY2(!open, qPrintable(file + QStringLiteral(": statement without its delimiter at the end")));
        // Each file must end with ';' restored. runnerBuildsTheSameDatabase joins Ovix.sql and
        // Ovix_proc.sql into one run, and the delimiter carries over from one to the other.
        QCOMPARE(delimiter, QStringLiteral(";"));
    }

    // Forms one of the two servers lacks, and functions that a server with
    // binary logging refuses without their characteristics.
    void scriptsRunOnMySqlToo_data() { scriptRules_data(); }

    // Comments are cut from each line first, so the forbidden forms are sought only in code.
    // Joining the lines lets the \s+ in the patterns match across line breaks.
    void scriptsRunOnMySqlToo()
    {
        QFETCH(QString, file);
        QStringList code;
        for (const QString& line : ScriptLines(file))
            code << line.section(QStringLiteral("--"), 0, 0);
        const QString text = code.join(QLatin1Char('\n'));
        // An almost empty text would pass every absence check, so it is rejected first.
        QVERIFY(text.size() > 100);
        // None of these constructs may occur anywhere, matched regardless of case. On failure, the
        // message shows the matched text.
        for (const char* form :
             {"ADD\\s+(COLUMN|INDEX|KEY)\\s+IF\\s+NOT\\s+EXISTS",
              "DROP\\s+(COLUMN|INDEX|KEY)\\s+IF\\s+EXISTS", "\\bAS\\s+(DOUBLE|FLOAT|REAL|INTEGER|INT)\\b",
              "CREATE\\s+OR\\s+REPLACE\\s+(PROCEDURE|FUNCTION|TRIGGER|TABLE)",
              "CREATE\\s+(PROCEDURE|FUNCTION|TRIGGER|INDEX)\\s+IF\\s+NOT\\s+EXISTS", "\\bBINARY\\s+[a-z]"}) {
            const QRegularExpression re(QLatin1String(form), QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(!re.match(text).hasMatch(), qPrintable(re.match(text).captured()));
        }
        // Only the rest of the CREATE FUNCTION line is examined, so the characteristics must stand
        // on the same line as the head. This pattern is case-sensitive.
        static const QRegularExpression function(QStringLiteral("CREATE FUNCTION [^\\n]*"));
        for (auto m = function.globalMatch(text); m.hasNext();) {
            const QString head = m.next().captured();
            // A head such as 'CREATE FUNCTION f(x INT) RETURNS INT DETERMINISTIC NO SQL' passes
            // both this check and the next.
            QVERIFY2(head.contains(QLatin1String(" NO SQL")) ||
                         head.contains(QLatin1String(" READS SQL DATA")),
                     qPrintable(head));
            QVERIFY2(head.contains(QLatin1String(" DETERMINISTIC")), qPrintable(head));
        }
    }

    // Every table, column, view and routine the programs name.
    void everyNamedObjectExists()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        QSqlDatabase db = tdb.connectMain();
        const QList<QPair<QString, QString>> tables{
            {"ugyfel", "ugyfel kartya ugyfel_nev kapcsolat telefon emil irsz varos cim kedvezmeny megjegyzes "
                       "torolve felhasznalo rogzitve"},
            {"jegy", "jegy jegy_nev vanegyseg lejarat torolve felhasznalo rogzitve"},
            {"ugyfel_jegy", "ugyfel_jegy ugyfel jegy lejarat db mozgas"},
            {"termek", "termek termek_nev ezberlet berlettip jegy db ar vankedv egyszeri torolve felhasznalo "
                       "rogzitve"},
            {"berlettip", "berlettip berlettip_nev"},
            {"egyszeri", "egyszeri termek ean dat_kiadva felhasznalva dat_felhasznalva"},
            {"mozgas", "mozgas prntip ugyfel termek jegy db datum ar felhasznalo rogzitve"},
            {"prntip", "prntip prntip_nev szorzo kellkassza"},
            {"rendeles", "rendeles ugyfel datum ar felhasznalo rogzitve torolve konyvelve"},
            {"rendeles_sor", "rendeles_sor rendeles termek db egysar megjegyzes felhasznalo rogzitve"},
            {"kassza", "kassza kasszatip mozgas datum szoveg osszeg felhasznalo rogzitve"},
            {"kasszatip", "kasszatip kasszatip_nev szorzo felhasznalo rogzitve"},
            {"felhasznalo",
             "felhasznalo felhasznalo_nev jelszo rendszergazda torzsszerkeszt csakelad nyomtathat "
             "excelbe kasszanez lehetuj lehetmodosit"},
            {"beallit", "kasszaugyfel vanbelep vanmindenki nyomblokk verzioelfogadva hirelfogadva"},
            {"tulajdonos", "tulajdonos telefon mobil fax irsz varos cim adoszam bankszamlaszam"},
            {"verzio", "verzio"},
            {"uzenet", "uzenet csakegyszer olvasva dat_olvasva link szoveg rogzitve"},
            {"ugyfel_megjegyzes", "ugyfel_megjegyzes ugyfel rovid rogzitve datum felhasznalo megjegyzes"},
            {"csvexp",
             "csvexp csvexp_nev adatcentrum kategoria csopmezok summezok mezonevek mezocimkek keresmezok "
             "parameterek grafikonparam ezgrafikon szoveg_sql file_local file_ftp ftp_kell hatarolo "
             "szovegjelolo ftp_user ftp_jelszo host_ftp"},
            {"irsz", "irsz varos"}};
        // View columns are listed in their exact order, because the comparison below joins the
        // actual names and compares them as one string.
        const QList<QPair<QString, QString>> views{
            {"vw_ugyfel",
             "ugyfel ugyfel_nev kartya telefon emil torolve felhasznalo rogzitve db megjegyzes osszes_db"},
            {"vw_ugyfel_jegy", "ugyfel_jegy ugyfel jegy jegy_nev lejarat db"},
            {"vw_ugyfeljegy", "ugyfel kartya ugyfel_nev jegy_nev lejarat db"},
            {"vw_termek",
             "termek termek_nev ezberlet jegy db ar jegy_nev berlettip_nev perar sorstr vankedv"},
            {"vw_csaktermek",
             "termek termek_nev ezberlet jegy db ar jegy_nev berlettip_nev perar sorstr vankedv"},
            {"vw_rendeles_sor",
             "rendeles_sor rendeles termek db egysar megjegyzes felhasznalo rogzitve termek_nev "
             "ezberlet osszar sorstr egyszeri"},
            {"vw_rendeles",
             "rendeles rendeles_sor ugyfel rendelesazon termek_nev sorx sorarstr sorar tulajdonos"},
            {"vw_mozgas", "mozgas mozgasstr ugyfel_nev tetel datum ar storno prntip rogzitve"},
            {"vw_felhasznal", "mozgas ugyfel kartya ugyfel_nev jegy jegy_nev datum rogzitve"},
            {"vw_jegynyomtat", "mozgas kartya ugyfel_nev jegy_nev rogzitve vanmeg"},
            {"vw_egyszeri", "egyszeri termek ean dat_kiadva dat_felhasznalva felhasznalva termek_nev"},
            {"vw_kassza",
             "kassza kasszatip kasszatip_nev mozgas datum szoveg nyito osszeg zaro bevetel kiadas "
             "felhasznalo rogzitve"},
            {"vw_ugyfel_megjegyzes", "ugyfel_megjegyzes ugyfel rovid datum ugyfel_nev kartya telefon cimstr "
                                     "felhasznalo rogzitve megjegyzes"}};
        // Reads the column names of a table or view in the connected database, in ordinal order.
        // An unknown name gives an empty list.
        auto columns = [&](const QString& table) {
            QStringList names;
            QSqlQuery q = OpenQuery(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                                   "table_schema = DATABASE() AND table_name = '%1' ORDER BY "
                                                   "ordinal_position")
                                        .arg(table),
                                    db);
            while (q.next())
                names << q.value(0).toString();
            return names;
        };
        // Tables are checked by containment: extra columns pass, and a missing one fails with
        // table.column as the message.
        for (const auto& [table, list] : tables) {
            const QStringList have = columns(table);
            for (const QString& c : list.split(QLatin1Char(' ')))
                QVERIFY2(have.contains(c), qPrintable(table + QLatin1Char('.') + c));
        }
        // Views must match exactly, so an added, missing or moved column fails.
        for (const auto& [view, list] : views)
            QCOMPARE(columns(view).join(QLatin1Char(' ')), list);
        // Each named routine must appear exactly once among the database's routines.
        const QStringList routines{"sp_belep",         "sp_ujrendeles",  "sp_ujsor",          "sp_sortorol",
                                   "sp_rendelkonyvel", "sp_termek_elad", "sp_kasszaadmozgas", "sp_kasszaad",
                                   "sp_storno",        "sp_nyomkassza",  "fn_ean8checksum"};
        for (const QString& r : routines)
            QVERIFY2(SqlInt(QStringLiteral(
                                "SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = "
                                "DATABASE() AND routine_name = '%1';")
                                .arg(r),
                            0, db) == 1,
                     qPrintable(r));
        // Only the report's result column names and their order are checked here, not its rows.
        QSqlQuery q = OpenQuery(QStringLiteral("CALL sp_nyomkassza(CURDATE(), CURDATE());"), db);
        QStringList resultColumns;
        for (int i = 0; i < q.record().count(); ++i)
            resultColumns << q.record().fieldName(i);
        QCOMPARE(resultColumns.join(QLatin1Char(' ')),
                 QStringLiteral("kassza kasszatip mozgas datum szoveg nyito osszeg zaro felhasznalo rogzitve "
                                "kasszatip_nev bevetel kiadas"));
    }

    // Checks rows that a newly created database holds before any test inserts anything.
    void firstRows()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        QSqlDatabase db = tdb.connectMain();
        QCOMPARE(SqlStr(QStringLiteral("SELECT MAX(verzio) FROM verzio;"), QString(), db),
                 QStringLiteral("23.0.0.67"));
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(berlettip, '=', berlettip_nev ORDER BY berlettip "
                                       "SEPARATOR '|') FROM berlettip;"),
                        QString(), db),
                 QStringLiteral("0=Normál - Alkalmankénti|1=Heti|2=Havi|3=Éves"));
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT_WS('|', prntip_nev, szorzo, kellkassza) FROM prntip "
                                       "WHERE prntip = 'A';"),
                        QString(), db),
                 QStringLiteral("Egyszeri belépés|0|N"));
        // beallit must hold exactly one row, and the join count that follows requires its
        // kasszaugyfel to point at an existing guest.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM beallit;"), -1, db), 1);
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT_WS('|', vanbelep, vanmindenki, nyomblokk, hirelfogadva) "
                                  "FROM beallit;"),
                   QString(), db),
            QStringLiteral("N|N|I|-1"));
        QCOMPARE(SqlInt(QStringLiteral(
                            "SELECT COUNT(*) FROM beallit b JOIN ugyfel u ON u.ugyfel = b.kasszaugyfel;"),
                        0, db),
                 1);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM tulajdonos;"), 0, db), 1);
        // Each cash type code is joined to its multiplier: B, E and V count 1, and K counts -1.
        QCOMPARE(SqlStr(QStringLiteral(
                            "SELECT GROUP_CONCAT(kasszatip, szorzo ORDER BY kasszatip) FROM kasszatip;"),
                        QString(), db),
                 QStringLiteral("B1,E1,K-1,V1"));
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.schemata WHERE "
                                  "schema_name = DATABASE();"),
                   QString(), db),
            QStringLiteral("latin2"));
    }

    // The runner's way and the command-line client's way build the same.
    void runnerBuildsTheSameDatabase()
    {
        OVIX_REQUIRE_DB();
        // viaClient gets the default content, while viaRunner starts empty and is filled by
        // RunLikeTheRunner alone.
        TestDatabase viaClient;
        TestDatabase viaRunner(TestDatabase::Content::Empty);
        QSqlDatabase runner = viaRunner.connect(QStringLiteral("runner"));
        // Both scripts run as one joined list, which relies on Ovix.sql leaving ';' as the
        // delimiter.
        RunLikeTheRunner(
            ScriptLines(QStringLiteral("Ovix.sql")) + ScriptLines(QStringLiteral("Ovix_proc.sql")), runner);
        // The procedure script runs again at every upgrade.
        RunLikeTheRunner(ScriptLines(QStringLiteral("Ovix_proc.sql")), runner);
        QSqlDatabase client = viaClient.connect(QStringLiteral("client"));
        const QStringList a = Structure(viaClient.name(), client);
        const QStringList b = Structure(viaRunner.name(), runner);
        // Guards against two empty structures comparing equal.
        QVERIFY(a.size() > 200);
        QCOMPARE(b, a);
        // An accented value read back from the runner's database shows the UTF-8 text reached the
        // server unchanged.
        QCOMPARE(SqlStr(QStringLiteral("SELECT berlettip_nev FROM berlettip WHERE berlettip = 3;"), QString(),
                        runner),
                 QStringLiteral("Éves"));
    }

    // A database made before the procedures kept columns of their own gets
    // them, in the same places, when the procedure script runs at the
    // upgrade.
    void upgradeAddsTheProceduresColumns()
    {
        OVIX_REQUIRE_DB();
        // fresh gives the target structure. older is the same kind of database, stripped below of
        // the columns and indexes the procedure script owns.
        TestDatabase fresh;
        TestDatabase older;
        QSqlDatabase db = older.connect(QStringLiteral("older"));
        // Guest 3 gets a pass valid today with 4 left and one that expired yesterday with 6, so
        // the recount at the upgrade has something to count.
        for (const char* sql :
             {"INSERT INTO ugyfel (ugyfel, kartya) VALUES (2, 'K1'), (3, 'K2');",
              "INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES (3, 1, CURDATE(), 4), "
              "(3, 1, CURDATE() - INTERVAL 1 DAY, 6);",
              "ALTER TABLE mozgas DROP INDEX idx_rendeles_sor, DROP INDEX idx_eredeti, DROP COLUMN storno, "
              "DROP "
              "COLUMN eredeti, DROP COLUMN rendeles_sor, DROP COLUMN ugyfel_jegy, DROP COLUMN vanmeg;",
              "ALTER TABLE ugyfel_jegy DROP INDEX idx_valtozott, DROP COLUMN berlettip, DROP COLUMN "
              "valtozott;",
              "ALTER TABLE kassza DROP COLUMN egyenleg;",
              "ALTER TABLE egyszeri DROP INDEX idx_mozgas, DROP INDEX idx_valtozott, DROP COLUMN mozgas, "
              "DROP COLUMN valtozott;",
              "ALTER TABLE ugyfel DROP INDEX idx_valtozott, DROP COLUMN valtozott, DROP INDEX idx_osszes_db, "
              "DROP INDEX idx_osszes_db_ig, DROP COLUMN osszes_db, DROP COLUMN osszes_db_ig;"})
            ExecSql(QLatin1String(sql), db);
        // Only the procedure script runs, as at an upgrade. It must put every dropped column back
        // in its place, since Structure also compares ordinal positions.
        RunLikeTheRunner(ScriptLines(QStringLiteral("Ovix_proc.sql")), db);
        // In the check that follows, guest 3's total counts only the pass still valid: 4, with
        // osszes_db_ig equal to today, giving '3=4/1'. Guests 1 and 2 have no passes and give 0/0.
        QCOMPARE(Structure(older.name(), db),
                 Structure(fresh.name(), fresh.connect(QStringLiteral("fresh"))));
        // The guests' stored totals are counted by the upgrade.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT GROUP_CONCAT(ugyfel, '=', osszes_db, '/', osszes_db_ig = CURDATE() "
                                  "ORDER BY ugyfel) FROM ugyfel;"),
                   QString(), db),
            QStringLiteral("1=0/0,2=0/0,3=4/1"));
    }
    // Deleted guests are left out, the cash-sale guest (key 1) is listed, a
    // pass expiring today still counts, and a used-up pass stays in the
    // guest's pass list.
    void guestViewRows()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        QSqlDatabase db = tdb.connectMain();
        ExecSql(QStringLiteral(
            "INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Úszás', 30), (2, 'Szauna', 30);"));
        ExecSql(QStringLiteral(
            "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, torolve) VALUES (2, '11', 'Élő Anna', "
            "'N'), (3, '12', 'Törölt Béla', 'I'), (4, '13', 'Lejárt Ödön', 'N');"));
        // Guest 2 has 3 left on a pass ending today, 5 on one that ended yesterday and 0 on a
        // type-2 pass ending tomorrow. Guest 3 is deleted, and guest 4 holds only an expired pass.
        ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES "
                               "(2, 1, CURDATE(), 3), (2, 1, CURDATE() - INTERVAL 1 DAY, 5), "
                               "(2, 2, CURDATE() + INTERVAL 1 DAY, 0), (3, 1, CURDATE(), 4), "
                               "(4, 1, CURDATE() - INTERVAL 1 DAY, 7);"));
        // db sums only passes that have not expired. Guest 2 gets 3 + 0 = 3, guest 4 gets 0, guest
        // 3 is left out and guest 1 appears with 0.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT GROUP_CONCAT(ugyfel, '=', db ORDER BY ugyfel) FROM vw_ugyfel;"),
                   QString()),
            QStringLiteral("1=0,2=3,4=0"));
        // The type-2 pass with 0 left still shows among guest 2's passes.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT GROUP_CONCAT(jegy_nev, '=', db ORDER BY jegy) FROM vw_ugyfel_jegy "
                                  "WHERE ugyfel = 2 AND lejarat >= CURDATE();"),
                   QString()),
            QStringLiteral("Úszás=3,Szauna=0"));
        // Summing the rounded counts of guest 2's unexpired passes also gives 3.
        QCOMPARE(SqlInt(QStringLiteral("SELECT SUM(ROUND(db)) FROM vw_ugyfel_jegy WHERE (ugyfel = 2) AND "
                                       "(lejarat >= CURDATE());"),
                        -1),
                 3);
        // Guests 2 and 4 are listed, guest 4 although his only pass has expired; deleted guest 3
        // is left out.
        QCOMPARE(SqlStr(QStringLiteral(
                            "SELECT GROUP_CONCAT(DISTINCT ugyfel_nev ORDER BY ugyfel) FROM vw_ugyfeljegy;"),
                        QString()),
                 QStringLiteral("Élő Anna,Lejárt Ödön"));
    }

    // Display strings of the lists and receipts stay within their widths
    // even for the longest names and the largest amounts.
    void displayWidths_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");
        // Each row names a view, one of its display columns, and the most characters that column
        // may produce.
        QTest::newRow("vw_termek.sorstr") << "vw_termek"
                                          << "sorstr" << 65;
        QTest::newRow("vw_rendeles_sor.sorstr") << "vw_rendeles_sor"
                                                << "sorstr" << 33;
        QTest::newRow("vw_rendeles.rendelesazon") << "vw_rendeles"
                                                  << "rendelesazon" << 40;
        QTest::newRow("vw_rendeles.sorx") << "vw_rendeles"
                                          << "sorx" << 33;
        QTest::newRow("vw_rendeles.sorarstr") << "vw_rendeles"
                                              << "sorarstr" << 33;
        QTest::newRow("vw_mozgas.mozgasstr") << "vw_mozgas"
                                             << "mozgasstr" << 8;
        QTest::newRow("vw_ugyfel_megjegyzes.cimstr") << "vw_ugyfel_megjegyzes"
                                                     << "cimstr" << 255;
    }

    void displayWidths()
    {
        QFETCH(QString, view);
        QFETCH(QString, column);
        QFETCH(int, width);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        // 49 copies of one character followed by 'X', 50 characters in all, used below as the
        // longest name.
        const QString name50 = QString(49, QChar(0x0151)) + QLatin1Char('X');
        const QString q50 = QuoteSql(name50);
        // 2147483647 is the largest signed 32-bit value, used as the longest day count and, in the
        // next statement, the largest count.
        ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, %1, 2147483647);")
                    .arg(q50));
        // Row 1 is a counted pass priced 1e15, row 2 a type-3 pass with no count, and row 3 a
        // plain product priced 0.5, so both huge and fractional amounts get formatted.
        ExecSql(QStringLiteral(
                    "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar) VALUES "
                    "(1, %1, 'I', 0, 1, 2147483647, 1e15), (2, %1, 'I', 3, 1, NULL, 1e15), "
                    "(3, %1, 'N', -1, -1, NULL, 0.5);")
                    .arg(q50));
        ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, irsz, varos, cim) VALUES "
                               "(2, '123456789012345', %1, '1234567890', %1, %1);")
                    .arg(q50));
        ExecSql(QStringLiteral(
            "INSERT INTO rendeles (rendeles, ugyfel, datum) VALUES (99999999, 2, CURDATE());"));
        // A line with the most negative count and a large negative unit price tests signs and
        // digit grouping at full length.
        ExecSql(QStringLiteral("INSERT INTO rendeles_sor (rendeles, termek, db, egysar) VALUES "
                               "(99999999, 1, -2147483647, -123456789012.25), (99999999, 3, 1, 0.5);"));
        ExecSql(QStringLiteral("INSERT INTO mozgas (mozgas, prntip, ugyfel, datum) VALUES (99999999, 'S', 2, "
                               "CURDATE());"));
        ExecSql(QStringLiteral("INSERT INTO ugyfel_megjegyzes (ugyfel, rovid) VALUES (2, 'x');"));
        // The longest text the view yields for this column, counted in characters rather than
        // bytes.
        const int longest =
            SqlInt(QStringLiteral("SELECT MAX(CHAR_LENGTH(%1)) FROM %2;").arg(column, view), -1);
        // Both the text actually produced and the declared column length, checked next, must fit
        // within the width.
        QVERIFY2(longest > 0 && longest <= width, qPrintable(QString::number(longest)));
        QVERIFY(SqlInt(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns WHERE "
                                      "table_schema = DATABASE() AND table_name = %1 AND column_name = %2;")
                           .arg(QuoteSql(view), QuoteSql(column)),
                       -1) <= width);
    }

    void displayTexts()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Úszás', 30);"));
        ExecSql(QStringLiteral(
            "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar) VALUES "
            "(1, 'Tíz úszás', 'I', 0, 1, 10, 13500), (2, 'Havi', 'I', 2, 1, NULL, 9000), "
            "(3, 'Víz', 'N', -1, -1, NULL, 350);"));
        ExecSql(QStringLiteral(
            "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, irsz, varos, cim) VALUES "
            "(2, '11', 'Anna', '1138', 'Budapest', ' '), (3, '12', 'Béla', NULL, 'Pécs', 'Fő u. 1.');"));
        ExecSql(QStringLiteral("INSERT INTO ugyfel_megjegyzes (ugyfel, rovid) VALUES (2, 'a'), (3, 'b');"));
        // sp_ujrendeles leaves the new order's key in @ovix_rendeles, which is read on the same
        // connection right after the call.
        ExecSql(QStringLiteral("CALL sp_ujrendeles(2, 'x');"));
        const int order = SqlInt(QStringLiteral("SELECT @ovix_rendeles;"), -1);
        ExecSql(QStringLiteral("CALL sp_ujsor(%1, 1, 1, 1350.5, '', 'x');").arg(order));
        // perar divides a counted pass's price by its count: 13500 / 10 = 1350. The type-2 pass
        // keeps its 9000, and product 3, not a pass, has an empty sorstr.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', termek, perar, sorstr) ORDER BY termek "
                                  "SEPARATOR '/') FROM vw_termek;"),
                   QString()),
            QStringLiteral("1|1350|Úszás - 10 alkalom, 30 napig/2|9000|Úszás - Havi bérlet/3|350|"));
        // vw_csaktermek lists only the product that is not a pass, here product 3.
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(termek) FROM vw_csaktermek;"), QString()),
                 QStringLiteral("3"));
        // Amounts are written with a space between thousands and a comma before the decimals:
        // 1350.5 becomes '1 350,50 Ft', while osszar keeps the raw number.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT_WS('|', sorstr, osszar) FROM vw_rendeles_sor;"), QString()),
            QStringLiteral("1 x 1 350,50 Ft|1350.5"));
        // rendelesazon is compared inside SQL with the expected text: 'Rendelés: ', the order key
        // padded to 8 digits, and today's date. The first field is therefore 1 when they match.
        QCOMPARE(SqlStr(QStringLiteral(
                            "SELECT CONCAT_WS('|', rendelesazon = CONCAT('Rendelés: ', LPAD(%1, 8, '0'), "
                            "' (', DATE_FORMAT(CURDATE(), '%Y.%m.%d'), ')'), sorx, sorarstr, sorar, "
                            "tulajdonos) FROM vw_rendeles;")
                            .arg(order),
                        QString()),
                 QStringLiteral("1|1 x 1 350,50 Ft|1 350,50 Ft|1350.5|Fürdő üzemeltető"));
        // cimstr joins postal code, city and address with single spaces. Anna's blank address
        // gives '1138 Budapest', and Béla's NULL code gives 'Pécs Fő u. 1.'.
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(cimstr ORDER BY ugyfel SEPARATOR '/') FROM "
                                       "vw_ugyfel_megjegyzes;"),
                        QString()),
                 QStringLiteral("1138 Budapest/Pécs Fő u. 1."));
    }

    // Opening and closing balances, income and expense hold for any period,
    // and the cash report returns the same figures.
    void cashBalancesPerPeriod()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        // Movements: 1000 in two days ago, -300 and 50.5 yesterday, and 7 today.
        ExecSql(QStringLiteral(
            "INSERT INTO kassza (kasszatip, datum, szoveg, osszeg) VALUES "
            "('B', CURDATE() - INTERVAL 2 DAY, 'a', 1000), ('K', CURDATE() - INTERVAL 1 DAY, 'b', -300), "
            "('B', CURDATE() - INTERVAL 1 DAY, 'c', 50.5), ('B', CURDATE(), 'd', 7);"));
        const QString rows = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', nyito, osszeg, zaro, "
                                            "bevetel, kiadas) ORDER BY kassza SEPARATOR '/') "
                                            "FROM vw_kassza WHERE datum = CURDATE() - INTERVAL 1 DAY;");
        // Yesterday's rows in key order: opening 1000, then -300 as expense closes at 700; next,
        // opening 700, then 50.5 as income closes at 750.5. Each opening is the closing of the row
        // before.
        QCOMPARE(SqlStr(rows, QString()), QStringLiteral("1000|-300|700|0|-300/700|50.5|750.5|50.5|0"));
        QSqlQuery q = OpenQuery(QStringLiteral("CALL sp_nyomkassza(CURDATE() - INTERVAL 1 DAY, CURDATE());"));
        QStringList report;
        while (q.next())
            report << QStringLiteral("%1|%2|%3|%4")
                          .arg(q.value("nyito").toString(), q.value("zaro").toString(),
                               q.value("bevetel").toString(), q.value("kiadas").toString());
        // The report over yesterday and today adds today's row, 750.5 + 7 = 757.5 with income 7.
        // Its first two rows match the view.
        QCOMPARE(report.join(QLatin1Char('/')),
                 QStringLiteral("1000|700|0|-300/700|750.5|50.5|0/750.5|757.5|7|0"));
    }

    // The type editor posts no code: the database picks a free one.
    void cashTypeGetsACode()
    {
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        // This row leaves out the code and the next gives an empty one; both must still receive a
        // code from the database.
        ExecSql(QStringLiteral("INSERT INTO kasszatip (kasszatip_nev, szorzo) VALUES ('Borravaló', 1);"));
        ExecSql(QStringLiteral(
            "INSERT INTO kasszatip (kasszatip, kasszatip_nev, szorzo) VALUES ('', 'Bérleti díj', "
            "-1);"));
        // With B, E, K and V already present, the two new types take A and C, the lowest free
        // letters.
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(kasszatip ORDER BY kasszatip) FROM kasszatip;"),
                        QString()),
                 QStringLiteral("A,B,C,E,K,V"));
    }

    // fn_ean8checksum against codes read back from printed labels.
    void ean8Checksum_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Each row gives seven digits and the expected result: the input followed by one check
        // digit, or NULL when the input is not seven digits.
        QTest::newRow("card") << "3212201"
                              << "32122015";
        QTest::newRow("ticket") << "9900003"
                                << "99000035";
        QTest::newRow("zero check") << "0000000"
                                    << "00000000";
        QTest::newRow("too short") << "123456"
                                   << "NULL";
        QTest::newRow("letters") << "12a4567"
                                 << "NULL";
    }

    void ean8Checksum()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        OVIX_REQUIRE_DB();
        TestDatabase tdb;
        tdb.connectMain();
        // The input is quoted with QuoteSql, and a NULL result comes back as the text 'NULL', so
        // every row compares as a string.
        QCOMPARE(SqlStr(QStringLiteral("SELECT IFNULL(fn_ean8checksum(%1), 'NULL');").arg(QuoteSql(in)),
                        QString()),
                 out);
    }
};

// Nothing in these tests needs a window, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
