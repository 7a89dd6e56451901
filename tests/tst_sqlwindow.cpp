/*
 * Drives the admin SQL window through its real dialog. OpenSqlWindow is called, DialogScript runs
 * a callback when the Tfrm_SQL dialog shows, and the callback sets editor text, triggers named
 * actions and reads the grid, status label and clipboard. ScriptedMessageBoxes collects every
 * message box text, so each test can check the exact sequence afterwards; ScriptedFileDialogs
 * supplies file paths. init gives each test a run record with Rendszergazda set, a new database
 * and proba holding (1,'a') and (2,'b;c'); cleanup releases the database.
 */
#include "admin/adminwindows.h"
#include "core/codec.h"
#include "core/sqlexec.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <Qsci/qsciscintilla.h>

namespace {
QAction* Action(QWidget* window, const char* name)
{
    return Child<QAction>(window, name);
}

// ids as text in key order, used to see which inserts and deletes took effect.
QStringList Ids()
{
    QStringList ids;
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT id FROM proba ORDER BY id"));
    while (q.next())
        ids << q.value(0).toString();
    return ids;
}

// Horizontal header text of a grid column, i.e. the result column's name or alias.
QString Header(QTableView* grid, int column)
{
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}
} // namespace

class TestSqlWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        // The run record lives in m_dir, which openAndSave also treats as the data folder.
        FreshRunRecord(m_dir.path()).Rendszergazda = true;
        m_db = std::make_unique<TestDatabase>();
        m_db->connectMain();
        ExecSql(QStringLiteral("CREATE TABLE proba (id INT PRIMARY KEY, nev VARCHAR(20))"));
        // Row 2 holds a semicolon so that copying and statement splitting both meet one.
        ExecSql(QStringLiteral("INSERT INTO proba VALUES (1, 'a'), (2, 'b;c')"));
    }
    void cleanup() { m_db.reset(); }

    void onlyForTheAdministrator()
    {
        // With the flag cleared, the window must refuse with one message box and open no dialog.
        Beall().Rendszergazda = false;
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        OpenSqlWindow(nullptr);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(Texts(boxes), QStringList{"Nincs jogosultság a művelethez."});
    }

    // Queries open the grid, scripts run statement by statement, a selection
    // runs alone, "Eredmény" opens the first statement, a failing query keeps
    // what the grid showed.
    void queriesScriptsAndResults()
    {
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_SQL"), [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("SQL lekérdezés"));
            auto* editor = Child<QsciScintilla>(d, "SynEdit1");
            auto* grid = Child<QTableView>(d, "DBGrid1");
            auto* pages = Child<QTabWidget>(d, "PageControl1");
            // The editor page shows first, and export and copy stay disabled until a result
            // exists.
            QCOMPARE(pages->currentIndex(), 0);
            QVERIFY(!Action(d, "aExport")->isEnabled());
            QVERIFY(!Action(d, "aMasol")->isEnabled());

            editor->setText(QStringLiteral("select * from proba order by id"));
            Action(d, "aFuttat")->trigger();
            QCOMPARE(pages->currentIndex(), 1);
            QCOMPARE(grid->model()->rowCount(), 2);
            // Column widths are capped at 100 pixels.
            QCOMPARE(grid->columnWidth(1), 100);
            QVERIFY(Action(d, "aExport")->isEnabled());
            // The status reads row count, then current row: '2: 1' here and '2: 2' after the copy.
            QCOMPARE(Child<QLabel>(d, "StatusPanel0")->text(), QStringLiteral("2: 1"));

            Snapshot(d, QStringLiteral("sqlwindow"));
            Action(d, "aMasol")->trigger();
            // Copied text has a header line first, a tab after every cell and CRLF after each row;
            // the semicolon in 'b;c' comes out as a comma.
            QCOMPARE(QGuiApplication::clipboard()->text(),
                     QStringLiteral("id\tnev\t\r\n1\ta\t\r\n2\tb,c\t\r\n"));
            QCOMPARE(Child<QLabel>(d, "StatusPanel0")->text(), QStringLiteral("2: 2"));

            editor->setText(
                QStringLiteral("INSERT INTO proba VALUES (3, 'x');\nINSERT INTO proba VALUES (4, 'y');\n"
                               "INSERT INTO proba VALUES (5, 'z')"));
            // Three inserts, the last without a semicolon: ids 3 and 4 go in and 5 is never sent,
            // as the final Ids check shows.
            Action(d, "aFuttat")->trigger();
            QVERIFY(!Child<QProgressBar>(d, "ProgressBar1")->isVisible());
            editor->setText(
                QStringLiteral("DELETE FROM proba WHERE id = 3;\nDELETE FROM proba WHERE id = 4;"));
            editor->setSelection(1, 0, 1, editor->text(1).size());
            Action(d, "aFuttat")->trigger();

            editor->setText(
                QStringLiteral("SELECT nev AS elso FROM proba;\nSELECT id AS masodik FROM proba;"));
            // Opens only the first SELECT, so the header is its alias.
            Action(d, "aEredmeny")->trigger();
            QCOMPARE(Header(grid, 0), QStringLiteral("elso"));

            editor->setText(QStringLiteral("SELECT * FROM nincsilyen"));
            // A failing query must leave the previous grid, so the header is unchanged.
            Action(d, "aFuttat")->trigger();
            QCOMPARE(Header(grid, 0), QStringLiteral("elso"));

            editor->setText(
                QStringLiteral("INSERT INTO proba VALUES (6, 'v');\nINSERT INTO nincsilyen VALUES (1);\n"
                               "INSERT INTO proba VALUES (7, 'w');"));
            // Id 6 goes in, the missing table stops the script, and 7 never runs.
            Action(d, "aFuttat")->trigger();
        });
        OpenSqlWindow(nullptr);
        QCOMPARE(dialogs.shown(), QStringList{"Tfrm_SQL"});
        const QStringList texts = Texts(boxes);
        // Two successes (the insert script and the selected delete), then the failing query's
        // message, then the failing script's message, each in its own form.
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts[0], QStringLiteral("SQL futtatás kész."));
        QCOMPARE(texts[1], QStringLiteral("SQL futtatás kész."));
        QVERIFY2(texts[2].startsWith(QStringLiteral("SQL hiba:\n")) && texts[2].contains("nincsilyen"),
                 qPrintable(texts[2]));
        QVERIFY2(texts[3].startsWith(QStringLiteral("Hiba: ")) && texts[3].contains("nincsilyen"),
                 qPrintable(texts[3]));
        // 1 and 2 come from init, 3 is kept by the partial delete, and 6 comes from the stopped
        // script.
        QCOMPARE(Ids(), (QStringList{"1", "2", "3", "6"}));
    }

    // Typed over a selection, the editor runs what it shows, not what was
    // selected before; a run that sent nothing says so.
    void runsWhatTheEditorShows()
    {
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_SQL"), [&](QDialog* d) {
            // The window must be active so key clicks reach the editor.
            QVERIFY(ShowActive(d));
            auto* editor = Child<QsciScintilla>(d, "SynEdit1");
            editor->setFocus();
            const QStringList typed{"UPDATE proba SET nev = 'regi' WHERE id = 1;",
                                    "UPDATE proba SET nev = 'uj' WHERE id = 1;", "select * from nincsilyen",
                                    "UPDATE proba SET nev = 'nem' WHERE id = 1", ""};
            for (const QString& text : typed) {
                // Ctrl+A selects the previous text so typing replaces it; for the empty entry
                // Delete clears it, leaving nothing to run. F5 then runs the editor text.
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                if (text.isEmpty())
                    QTest::keyClick(editor, Qt::Key_Delete);
                QTest::keyClicks(editor, text);
                QTest::keyClick(editor, Qt::Key_F5);
            }
        });
        OpenSqlWindow(nullptr);
        const QStringList texts = Texts(boxes);
        // One message per run; texts[3] is for the update with no semicolon, texts[4] for the
        // empty editor, and texts[0] is not compared.
        QCOMPARE(texts.size(), 5);
        QCOMPARE(texts[1], QStringLiteral("SQL futtatás kész."));
        QVERIFY2(texts[2].startsWith(QStringLiteral("SQL hiba:\n")), qPrintable(texts[2]));
        QCOMPARE(texts[3], QStringLiteral("Nem futott le semmi: egyik utasítás sem zárul a sor végén "
                                          "határolóval (alapesetben „;”)."));
        QCOMPARE(texts[4], QStringLiteral("Nem futott le semmi: nincs mit futtatni."));
        // The second update wins and the unterminated last one never ran, so id 1 reads 'uj'.
        QCOMPARE(SqlStr(QStringLiteral("SELECT nev FROM proba WHERE id = 1"), QString()),
                 QStringLiteral("uj"));
    }

    // The result grid writes values as the desk's grids do.
    void resultCellsAsTheDeskWritesThem()
    {
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        QStringList shown;
        dialogs.on(QStringLiteral("Tfrm_SQL"), [&](QDialog* d) {
            // A single row mixing datetime, date, time, decimal, double, integer, NULL and text.
            Child<QsciScintilla>(d, "SynEdit1")
                ->setText(
                    QStringLiteral("SELECT CAST('2026-12-13 05:59:53' AS DATETIME), DATE('2026-12-13'), "
                                   "TIME('05:06:07'), 12.5, 1E0 * 1234567.25, 129000, NULL, 'szöveg'"));
            Action(d, "aFuttat")->trigger();
            auto* grid = Child<QTableView>(d, "DBGrid1");
            // Each cell is rendered through the grid's delegate with the grid's locale, giving the
            // text a user sees.
            auto* cells = qobject_cast<QStyledItemDelegate*>(grid->itemDelegate());
            QVERIFY(cells);
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                shown << cells->displayText(grid->model()->index(0, column).data(), grid->locale());
        });
        OpenSqlWindow(nullptr);
        // No message box, so the query succeeded.
        QCOMPARE(Texts(boxes), QStringList());
        // Expected: dates with dots, a decimal comma, no thousands grouping, and NULL shown empty.
        QCOMPARE(shown, (QStringList{"2026.12.13 05:59:53", "2026.12.13", "05:06:07", "12,5", "1234567,25",
                                     "129000", "", "szöveg"}));
    }

    // "table: beallit" opens the settings row for editing; a changed cell
    // goes straight into the table; "Export" takes the table.
    void tableModeWritesBack()
    {
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        const QString value = QStringLiteral("O'B \\ ; ő");
        dialogs.on(QStringLiteral("Tfrm_SQL"), [&](QDialog* d) {
            auto* editor = Child<QsciScintilla>(d, "SynEdit1");
            auto* grid = Child<QTableView>(d, "DBGrid1");
            editor->setText(QStringLiteral("table: beallit"));
            Action(d, "aFuttat")->trigger();
            int column = -1;
            // Finds the column by its header while checking that every column is at most 100
            // pixels wide.
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (Header(grid, c) == QLatin1String("verzioelfogadva"))
                    column = c;
                QVERIFY(grid->columnWidth(c) <= 100);
            }
            QVERIFY(column >= 0);
            const QModelIndex cell = grid->model()->index(0, column);
            QVERIFY(grid->model()->flags(cell) & Qt::ItemIsEditable);
            // The cell must be editable, and setData must write to the table; QTRY_COMPARE waits
            // until the model shows the new value.
            QVERIFY(grid->model()->setData(cell, value));
            QTRY_COMPARE(grid->model()->index(0, column).data().toString(), value);
            Action(d, "aExport")->trigger();
        });
        OpenSqlWindow(nullptr);
        // Export opens Tfrm_Hatarolt after the SQL window, with no message box.
        QCOMPARE(dialogs.shown(), (QStringList{"Tfrm_SQL", "Tfrm_Hatarolt"}));
        QCOMPARE(Texts(boxes), QStringList());
        // The value, with its quote, backslash, semicolon and ő, is stored verbatim.
        QCOMPARE(SqlStr(QStringLiteral("SELECT verzioelfogadva FROM beallit"), QString()), value);
    }

    // Files come from and go to the "SQL" folder of the data folder; an old
    // Windows-1250 file reads right.
    void openAndSave()
    {
        // The SQL subfolder of the data folder m_dir.
        QDir(m_dir.path()).mkpath(QStringLiteral("SQL"));
        const QString old = m_dir.filePath(QStringLiteral("SQL/regi.sql"));
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Windows-1250 with CRLF; once loaded, the editor must show the accents and no CR.
        file.write(ToCp1250(QStringLiteral("SELECT 'tükörfúrógép';\r\n")));
        file.close();
        const QString saved = m_dir.filePath(QStringLiteral("SQL/uj.sql"));
        ScriptedFileDialogs files;
        // The answers are used in order, the first by open and the second by save.
        files.pushAnswer(old);
        files.pushAnswer(saved);
        DialogScript dialogs;
        QString loaded;
        dialogs.on(QStringLiteral("Tfrm_SQL"), [&](QDialog* d) {
            Action(d, "aMegnyit")->trigger();
            loaded = Child<QsciScintilla>(d, "SynEdit1")->text();
            Action(d, "aMent")->trigger();
        });
        OpenSqlWindow(nullptr);
        QCOMPARE(loaded, QStringLiteral("SELECT 'tükörfúrógép';"));
        QCOMPARE(files.recorded().size(), 2);
        QCOMPARE(files.recorded()[0].caption, QStringLiteral("SQL megnyitás"));
        // Open starts in the SQL folder, and save starts at the file just opened.
        QCOMPARE(files.recorded()[0].path, m_dir.filePath(QStringLiteral("SQL")));
        QCOMPARE(files.recorded()[1].caption, QStringLiteral("SQL mentése"));
        QCOMPARE(files.recorded()[1].path, old);
        QFile written(saved);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Saved as UTF-8 with a plain LF line end.
        QCOMPARE(QString::fromUtf8(written.readAll()), QStringLiteral("SELECT 'tükörfúrógép';\n"));
    }

    // A query text that holds further statements reports the error of a
    // later one instead of showing the first result as if all went well.
    void queryTextWithFurtherStatements()
    {
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_SQL"), [&](QDialog* d) {
            Child<QsciScintilla>(d, "SynEdit1")
                ->setText(QStringLiteral("SELECT * FROM proba; INSERT INTO nincsilyen VALUES (1)"));
            Action(d, "aFuttat")->trigger();
        });
        OpenSqlWindow(nullptr);
        const QStringList texts = Texts(boxes);
        // Exactly one message, the INSERT's error, even though the text starts with a query.
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(QStringLiteral("SQL hiba:\n")) && texts[0].contains("nincsilyen"),
                 qPrintable(texts[0]));
    }

private:
    // Temporary folder holding the run record for every test of the object.
    QTemporaryDir m_dir;
    // Recreated by init and released in cleanup, so each test gets its own database.
    std::unique_ptr<TestDatabase> m_db;
};

// QTEST_MAIN rather than the GUI-less form, because the tests open dialogs, use the clipboard and
// send key clicks.
QTEST_MAIN(TestSqlWindow)
#include "tst_sqlwindow.moc"
