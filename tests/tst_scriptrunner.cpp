/*
 * Tests how scripts are split into statements and run against a live database through RunScript,
 * with a Recorder standing in as the ScriptObserver. MarkStatementEnds turns each active delimiter
 * into kStatementSeparator, and StatementBuffer collects the marked lines into complete
 * statements. The run tests cover error reporting by 0-based line, the lowercase-only delimiter
 * command, USE, stopping, and how encodings are handled on input and on storage. Each test first
 * passes the OVIX_REQUIRE_DB check in init, and cleanup closes the shared named connection
 * afterwards.
 */
#include "core/codec.h"
#include "core/errors.h"
#include "core/scriptrunner.h"
#include "core/scriptsplitter.h"
#include "core/sqlexec.h"
#include "support/testdb.h"

#include <QTest>

namespace {
// Every test uses this one connection name, and cleanup closes it after each test.
const QString kConnection = QStringLiteral("scriptrunner");

// Records what a run reports, and keeps going after errors unless told to stop.
class Recorder : public ScriptObserver
{
public:
    // Starts at -1, so an unchanged value shows started was never called.
    void started(int lineCount) override { lines = lineCount; }
    void lineReached(int index) override { reached << index; }
    bool statementFailed(int index, const QString& message) override
    {
        errors << ScriptErrorText(index, message);
        // The returned value decides whether the run goes on after this failure.
        return goOn;
    }
    // done stays false when a run throws or is stopped by statementFailed returning false.
    void finished() override { done = true; }

    int lines = -1;
    QList<int> reached;
    QStringList errors;
    bool done = false;
    bool goOn = true;
};

QStringList Lines(const QString& text)
{
    // Splitting on '\n' keeps a trailing empty element when the text ends in a newline.
    return text.split(QLatin1Char('\n'));
}

QString Database(QSqlDatabase db)
{
    // Reports the schema the connection currently uses, or an empty string if the query gives no
    // value.
    return SqlStr(QStringLiteral("SELECT DATABASE()"), QString(), db);
}
} // namespace

class TestScriptRunner : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }
    void cleanup() { CloseConnection(kConnection); }

    void markStatementEnds_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("marked");
        const QString s(kStatementSeparator);
        // The ";" inside the literal is marked as well, so the splitter does not know about
        // quotes.
        QTest::newRow("semicolons") << QStringList{"SELECT 1;", "SELECT 'a;b';"}
                                    << QStringList{"SELECT 1" + s, "SELECT 'a" + s + "b'" + s};
        QTest::newRow("dollar delimiter")
            << QStringList{"delimiter $$", "BEGIN x; END $$", "delimiter ;", "SELECT 1;"}
            << QStringList{"", "BEGIN x; END " + s, "", "SELECT 1" + s};
        QTest::newRow("upper case DELIMITER is text")
            << QStringList{"DELIMITER $$", "END $$"} << QStringList{"DELIMITER $$", "END $$"};
        QTest::newRow("letters match in any case")
            << QStringList{"delimiter end", "BEGIN x; END", "SELECT 1;"}
            << QStringList{"", "BEGIN x; " + s, "SELECT 1;"};
        QTest::newRow("indented delimiter line")
            << QStringList{"  delimiter //", "x //"} << QStringList{"", "x " + s};
    }

    void markStatementEnds()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, marked);
        QCOMPARE(MarkStatementEnds(script), marked);
    }

    void bufferKeepsTextAfterLastSeparator()
    {
        const QString s(kStatementSeparator);
        StatementBuffer buffer;
        QCOMPARE(buffer.addLine("SELECT"), QStringList());
        QCOMPARE(buffer.addLine("   "), QStringList());
        // The whitespace-only line does not appear in the first statement, the empty piece between
        // two separators yields no statement, and " SELECT 2" comes back trimmed. The trailing
        // "SELECT" waits for later lines.
        QCOMPARE(buffer.addLine("1" + s + s + " SELECT 2" + s + "SELECT"),
                 (QStringList{"SELECT\n1", "SELECT 2"}));
        // The kept text is joined to the next line with "\n".
        QCOMPARE(buffer.addLine("3" + s), QStringList{"SELECT\n3"});
    }

    // A ";" inside a literal splits the statement: both halves fail and both
    // are listed, the run goes on; the error names the 0-based line.
    void literalSemicolonSplitsAndErrorsAreListed()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        db.connect(kConnection);
        Recorder rec;
        QStringList script = Lines(QStringLiteral("CREATE TABLE t (s VARCHAR(20));\n"
                                                  "INSERT INTO t VALUES ('a;b');\n"
                                                  "INSERT INTO t VALUES ('ok');"));
        // Pads the script to 11 lines, so the next line has 0-based index 11.
        while (script.size() < 11)
            script << QString();
        script << "INSERT INTO nincs VALUES (1);"; // editor line 12
        RunScript(script, kConnection, rec);
        QCOMPARE(rec.errors.size(), 3);
        // Both halves of the split insert come from index 1, so each failure is reported against
        // that line.
        QVERIFY(rec.errors[0].startsWith(QLatin1String("Hiba a 1 sorban: ")));
        QVERIFY(rec.errors[1].startsWith(QLatin1String("Hiba a 1 sorban: ")));
        QVERIFY2(rec.errors[2].startsWith(QLatin1String("Hiba a 11 sorban: ")) &&
                     rec.errors[2].contains(QLatin1String("nincs")),
                 qPrintable(rec.errors[2]));
        QVERIFY(rec.done);
        // Every line is reported through lineReached, blank padding lines included.
        QCOMPARE(rec.lines, 12);
        QCOMPARE(rec.reached.size(), 12);
        // Only 'ok' is stored, because both halves of the split insert fail.
        QCOMPARE(SqlStr("SELECT GROUP_CONCAT(s) FROM t", QString(), db.connect(kConnection)),
                 QStringLiteral("ok"));
    }

    void procedureKeepsInnerSemicolons()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        db.connect(kConnection);
        Recorder rec;
        RunScript(Lines(QStringLiteral("delimiter $$\n"
                                       "CREATE PROCEDURE ket()\n"
                                       "BEGIN\n"
                                       "  SELECT 1;\n"
                                       "  SELECT 2;\n"
                                       "end $$\n"
                                       "delimiter ;\n"
                                       "CREATE TABLE u (i INT);")),
                  kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        const QSqlDatabase c = db.connect(kConnection);
        QVERIFY(SqlStr("SELECT ROUTINE_DEFINITION FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = "
                       "DATABASE() AND ROUTINE_NAME = 'ket'",
                       QString(), c)
                    .contains(QLatin1String("SELECT 1;\n  SELECT 2;")));
        QCOMPARE(SqlInt("SELECT COUNT(*) FROM u", -1, c), 0);
    }

    void upperCaseDelimiterIsNotRecognised()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        db.connect(kConnection);
        Recorder rec;
        RunScript(Lines(QStringLiteral("DELIMITER $$\n"
                                       "CREATE PROCEDURE p() BEGIN SELECT 1; END $$\n"
                                       "DELIMITER ;")),
                  kConnection, rec);
        // Unmarked, the procedure text is cut at its inner ";" and fails.
        QVERIFY(!rec.errors.isEmpty());
        QCOMPARE(SqlInt("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE()",
                        -1, db.connect(kConnection)),
                 0);
    }

    // The last character of a USE line's name is always cut: with ";" it is
    // the separator, without it the name's last letter.
    void useSwitchesDatabase()
    {
        TestDatabase first(TestDatabase::Content::Empty);
        TestDatabase second(TestDatabase::Content::Empty);
        first.connect(kConnection);
        Recorder rec;
        RunScript({"USE " + second.name() + ";", "CREATE TABLE itt (i INT);"}, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        // Passing false fetches the existing connection without opening it again, so its session
        // and current schema are kept.
        const QSqlDatabase c = QSqlDatabase::database(kConnection, false);
        QCOMPARE(Database(c), second.name());
        QCOMPARE(SqlInt("SELECT COUNT(*) FROM itt", -1, c), 0);

        // Here the cut removes the added "x", so the name that remains is the real first database.
        RunScript({"USE " + first.name() + "x"}, kConnection, rec);
        QCOMPARE(Database(c), first.name());
    }

    void failedUseStopsTheRun()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        db.connect(kConnection);
        Recorder rec;
        QVERIFY_THROWS_EXCEPTION(
            SqlError, RunScript({"USE nincs_ilyen_adatbazis;", "CREATE TABLE v (i INT);"}, kConnection, rec));
        QCOMPARE(rec.reached, QList<int>{0});
        QVERIFY(!rec.done);
    }

    // Each run starts with an empty buffer: a statement left open at the end
    // of one run is neither run nor carried into the next.
    void unfinishedStatementIsDropped()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        db.connect(kConnection);
        Recorder rec;
        RunScript({"CREATE TABLE w (i INT);", "INSERT INTO w VALUES (1)"}, kConnection, rec);
        RunScript({"INSERT INTO w VALUES (2);"}, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        // The insert of 1 had no closing separator and is never run, so only 2 is stored.
        QCOMPARE(SqlStr("SELECT GROUP_CONCAT(i) FROM w", QString(), db.connect(kConnection)),
                 QStringLiteral("2"));
    }

    // Every result of every statement is read: a procedure that fails after
    // its first result set, and a text the server runs as several
    // statements, are listed like any failed statement.
    void everyResultIsRead_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("error");
        QTest::newRow("procedure failing after a result")
            << QStringList{"delimiter $$",
                           "CREATE PROCEDURE felig() BEGIN SELECT 1; INSERT INTO t VALUES (1);",
                           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Félbemaradt'; END $$", "delimiter ;",
                           "CALL felig();"}
            << "Hiba a 4 sorban: Félbemaradt";
        QTest::newRow("several statements in one text")
            << QStringList{"delimiter $$", "INSERT INTO t VALUES (2); INSERT INTO nincs VALUES (3) $$"}
            << "Hiba a 1 sorban: Az adatbázisban nincs meg a kért tábla, oszlop vagy eljárás.\n"
               "Részletek: Table '%1.nincs' doesn't exist (1146)";
    }

    void everyResultIsRead()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, error);
        TestDatabase db(TestDatabase::Content::Empty);
        // Each row runs with table t already present, so only the intended statement fails.
        ExecSql(QStringLiteral("CREATE TABLE t (i INT)"), db.connect(kConnection));
        Recorder rec;
        RunScript(script, kConnection, rec);
        QCOMPARE(rec.errors, QStringList{error.arg(db.name())});
        QVERIFY(rec.done);
    }

    // Text the database cannot hold is refused with its line named instead
    // of being stored as "?"; the run goes on.
    void textOutsideLatin2IsRefused()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        db.connect(kConnection);
        Recorder rec;
        RunScript({"CREATE TABLE t (s VARCHAR(20));", "INSERT INTO t VALUES", "('Győr'),", "('Tõnu €');",
                   "INSERT INTO t VALUES ('Pécs');"},
                  kConnection, rec);
        QCOMPARE(rec.errors, QStringList{"Hiba a 3 sorban: A szkript 4. sorában a(z) „õ” karaktert az "
                                         "adatbázis nem tudja tárolni, ezért az utasítás nem futott le."});
        // Nothing from the failed multi-line insert is stored, not even 'Győr'; the later insert
        // still runs.
        QCOMPARE(SqlStr("SELECT GROUP_CONCAT(s) FROM t", QString(), db.connect(kConnection)),
                 QStringLiteral("Pécs"));
    }

    // A script's own SET NAMES (the first line of a dump) does not switch
    // what the driver sends: accented text still arrives unchanged.
    void setNamesKeepsTheDriversCharacterSet_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("set names") << "SET NAMES latin2;";
        QTest::newRow("versioned comment") << "/*!40101 SET NAMES latin2 */;";
        QTest::newRow("character set") << "SET CHARACTER SET latin2;";
        QTest::newRow("client variable") << "SET character_set_client = latin2, @x = 1;";
    }

    void setNamesKeepsTheDriversCharacterSet()
    {
        QFETCH(QString, line);
        TestDatabase db(TestDatabase::Content::Empty);
        ExecSql(QStringLiteral("CREATE TABLE t (s VARCHAR(20))"), db.connect(kConnection));
        const QString text = QStringLiteral("Árvíztűrő Śź Ľť");
        Recorder rec;
        RunScript({line, "INSERT INTO t VALUES ('" + text + "');"}, kConnection, rec);
        QCOMPARE(rec.errors, QStringList());
        // Reads the bytes back as hex over a separate connection and compares them with the
        // Latin-2 encoding of the text.
        QCOMPARE(SqlStr("SELECT HEX(s) FROM t", QString(), db.connect(QStringLiteral("ellenor"))).toLatin1(),
                 ToLatin2(text).toHex().toUpper());
        // This extra connection is not closed by cleanup, so it is closed here.
        CloseConnection(QStringLiteral("ellenor"));
    }

    // A script file is read in the code page it was written in: UTF-8 when
    // valid, else the character set its SET NAMES line declares, else
    // Windows-1250.
    void scriptFilesAreReadInTheirCodePage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString body = QStringLiteral("INSERT INTO t VALUES ('Śź Ľť őű');");
        QTest::newRow("utf-8") << body.toUtf8();
        // The "\r\n" line ending after the versioned SET NAMES comment must not stop the
        // declaration from being found.
        QTest::newRow("our dump") << ToLatin2("/*!40101 SET NAMES latin2 */;\r\n" + body);
        QTest::newRow("quoted latin2")
            << ToLatin2("-- mentés\nSET NAMES 'latin2' COLLATE 'latin2_hungarian_ci';\n" + body);
        QTest::newRow("windows desk") << ToCp1250(body);
        QTest::newRow("declared cp1250") << ToCp1250("SET NAMES cp1250;\n" + body);
    }

    void scriptFilesAreReadInTheirCodePage()
    {
        QFETCH(QByteArray, bytes);
        // Only the ending is checked, because the leading lines differ from row to row.
        QVERIFY2(DecodeScriptText(bytes).endsWith(QStringLiteral("INSERT INTO t VALUES ('Śź Ľť őű');")),
                 qPrintable(DecodeScriptText(bytes)));
    }

    // A caller that stops at the first error (the free SQL window's way).
    void observerCanStopAtFirstError()
    {
        TestDatabase db(TestDatabase::Content::Empty);
        db.connect(kConnection);
        Recorder rec;
        rec.goOn = false;
        // The first statement sets a session variable, which shows what happens to the session
        // when the run is stopped.
        RunScript({"SET @ovix_visszatoltes = 1;", "SELECT * FROM nincs;", "CREATE TABLE z (i INT);"},
                  kConnection, rec);
        QCOMPARE(rec.errors.size(), 1);
        QVERIFY(!rec.done);
        // A dump stopped half-way leaves the insert triggers on.
        QCOMPARE(SqlInt("SELECT @ovix_visszatoltes IS NULL", -1, QSqlDatabase::database(kConnection, false)),
                 1);
        // The run stopped at the failing SELECT, so the CREATE TABLE after it never ran.
        QCOMPARE(SqlInt("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()", -1,
                        db.connect(kConnection)),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestScriptRunner)
#include "tst_scriptrunner.moc"
