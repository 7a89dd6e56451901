/*
 * Tests the data-export feature end to end. It covers definitions stored in table csvexp, the
 * functions that turn a definition's query into delimited text and a Windows-1250 file, the list
 * window that searches and runs definitions to a file, the clipboard or FTP, and the editor window
 * that creates and changes them. Each slot inserts three definitions into a fresh TestDatabase and
 * opens the list through ShowDataExports. DialogScript handlers press actions while
 * ScriptedMessageBoxes records every message and answers confirmations from a queue. Rights come
 * from shared Beall() flags, which init sets to administrator.
 */
#include "core/codec.h"
#include "core/dataset.h"
#include "core/errors.h"
#include "core/paths.h"
#include "core/sqlexec.h"
#include "desk/mainwindow.h"
#include "export/dataexportrun.h"
#include "export/dataexportstore.h"
#include "export/exportwindows.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/ftpserver.h"
#include "support/testdb.h"
#include "ui/datagrid.h"
#include "ui/listwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <Qsci/qsciscintilla.h>
#include <memory>

namespace {

const QString kList = QStringLiteral("Tfrm_TorzsCsvExp");
const QString kEditor = QStringLiteral("Tfrm_TorzsCsvExp_Szerkeszt");
// The error text expected when a user without the right tries an editing action.
const QString kNoRight = QStringLiteral("Nincs jogosultság a művelethez.");

// Three definitions in name order: the second and the third offer FTP.
void InsertDefinitions()
{
    // Row 1 uses codes 1 and 2, a tab delimiter with no qualifier in lines_data's mapping, and is
    // the only row with an FTP host and login. Rows 1 and 3 have ftp_kell 'I'. Categories and
    // texts are what the search tests match against.
    ExecSql(QStringLiteral(
        "INSERT INTO csvexp (csvexp, csvexp_nev, kategoria, csopmezok, summezok, szoveg_sql, file_local, "
        "ftp_kell, hatarolo, szovegjelolo, host_ftp, ftp_user, ftp_jelszo, file_ftp) VALUES "
        "(1, 'Heti uszoda', 'Pénztár', 'het', 'osszeg', 'SELECT 1 AS a, ''x'' AS b', 'heti.csv', 'I', 1, 2, "
        "'127.0.0.1', 'ovix', 'Nagyon-Titkos-9', 'ki'),"
        "(2, 'Napi forgalom', 'Pénztár', 'datum', 'osszeg', 'SELECT 2 AS a', 'napi.csv', 'N', 0, 0, '', '', "
        "'', ''),"
        "(3, 'Uszoda vendégek', 'Vendég', 'irsz', 'db', 'SELECT 3 AS a', 'vendeg.csv', 'I', 0, 0, '', '', "
        "'', '');"));
}

void Trigger(QDialog* d, const char* action)
{
    Child<QAction>(d, action)->trigger();
}

bool Offered(QDialog* d, const char* action)
{
    const QAction* a = Child<QAction>(d, action);
    // Hidden or disabled both count as not offered.
    return a->isVisible() && a->isEnabled();
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields a marker that compares unequal to any expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY returns only from this helper, so the calling test continues after a failed open.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void SetFtpServer(int key, const QString& server, const QString& password)
{
    // The key selects the row by its csvexp value; only the host and the password change.
    ExecSql(QStringLiteral("UPDATE csvexp SET host_ftp = '%1', ftp_jelszo = '%2' WHERE csvexp = %3;")
                .arg(server, password)
                .arg(key));
}

// A field name dragged from the field list and dropped on a box.
void DropFieldName(QListWidget* fields, int row, QWidget* box)
{
    // The same mime data the list produces when a drag starts. unique_ptr frees it after both
    // events.
    std::unique_ptr<QMimeData> mime(fields->model()->mimeData({fields->model()->index(row, 0)}));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    // A real drag delivers the drop only after the box accepts the enter, so both must be
    // accepted.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

class TestDataExports : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        QVERIFY(m_dir.isValid());
        // m_dir is one folder for the whole object, and every slot starts as a system
        // administrator.
        FreshRunRecord(m_dir.path()).Rendszergazda = true;
    }

    // The lines of a run: the definition's delimiter and qualifier codes,
    // every line ending with the delimiter, values as they are, long texts
    // as "BLOB"; the file holds the same lines in Windows-1250.
    void lines_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("delimiter");
        QTest::addColumn<int>("qualifier");
        QTest::addColumn<QString>("text");
        const QString ax = QStringLiteral("SELECT 1 AS a, 'x' AS b");
        // Delimiter codes: 0 ';', 1 tab, 2 ',', 3 '|', anything else ';'. Qualifier codes: 0 '"',
        // 1 '\'', 2 none, anything else none. The header line comes first, and every field, the
        // last one included, is followed by the delimiter, then CRLF.
        QTest::newRow("tab, no qualifier") << ax << 1 << 2 << "a\tb\t\r\n1\tx\t\r\n";
        QTest::newRow("semicolon, double quote") << ax << 0 << 0 << "\"a\";\"b\";\r\n\"1\";\"x\";\r\n";
        QTest::newRow("comma, apostrophe") << ax << 2 << 1 << "'a','b',\r\n'1','x',\r\n";
        QTest::newRow("pipe") << ax << 3 << 2 << "a|b|\r\n1|x|\r\n";
        QTest::newRow("unknown codes: semicolon, no qualifier") << ax << 9 << 7 << "a;b;\r\n1;x;\r\n";
        QTest::newRow("delimiter and line break unchanged")
            << "SELECT 'p;q' AS a, 'r\\ns\\\\t' AS b" << 0 << 2 << "a;b;\r\np;q;r\ns\\t;\r\n";
        QTest::newRow("memo in every record")
            << "SELECT csvexp, szoveg_sql FROM csvexp ORDER BY csvexp" << 0 << 2
            << "csvexp;szoveg_sql;\r\n1;BLOB;\r\n2;BLOB;\r\n3;BLOB;\r\n";
        QTest::newRow("accented names and values")
            << "SELECT 'Kovács Ágnes' AS `név`" << 0 << 2 << "név;\r\nKovács Ágnes;\r\n";
    }

    void lines()
    {
        QFETCH(QString, sql);
        QFETCH(int, delimiter);
        QFETCH(int, qualifier);
        QFETCH(QString, text);
        TestDatabase tdb;
        tdb.connectMain();
        InsertDefinitions();
        DataExportDefinition definition;
        definition.sql = sql;
        definition.delimiter = delimiter;
        definition.qualifier = qualifier;
        DataSet query;
        // Runs the definition's SQL into query; the text and the file below are both produced from
        // this one open query.
        OpenDataExportQuery(query, definition);

        QCOMPARE(DataExportText(query, definition), text);
        const QString file = m_dir.filePath(QStringLiteral("lines.csv"));
        SaveDataExport(query, definition, file);
        // The file holds the same text converted to Windows-1250.
        QCOMPARE(ReadAll(file), ToCp1250(text));
    }

    void localFile()
    {
        DataExportDefinition definition;
        definition.localFile = QStringLiteral("ki/napi.csv");
        // A relative path is joined onto the base folder, an absolute one is kept, and a blank one
        // throws OvixError.
        QCOMPARE(DataExportFile(definition, QStringLiteral("/adat")), QStringLiteral("/adat/ki/napi.csv"));
        definition.localFile = QStringLiteral("/tmp/napi.csv");
        QCOMPARE(DataExportFile(definition, QStringLiteral("/adat")), QStringLiteral("/tmp/napi.csv"));
        definition.localFile = QStringLiteral("  ");
        QVERIFY_THROWS_EXCEPTION(OvixError, DataExportFile(definition, QStringLiteral("/adat")));
    }

    // The search words must each occur in one of name, category, grouping
    // and totals; a title click sorts; "FTP export" follows the current row;
    // the password is not among the columns.
    void listSearchSortAndFtpAction()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertDefinitions();
        DialogScript dialogs;
        dialogs.on(kList, [](QDialog* d) {
            auto* list = qobject_cast<ListWindow*>(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Adatexport"));
            // Four columns are shown; the FTP password is not one of them.
            QCOMPARE(list->grid()->model()->columnCount(), 4);
            QCOMPARE(list->grid()->model()->headerData(3, Qt::Horizontal).toString(),
                     QStringLiteral("Összegzés"));
            Snapshot(d, QStringLiteral("dataexports"));
            QCOMPARE(Column(d, QStringLiteral("csvexp_nev")),
                     (QStringList{QStringLiteral("Heti uszoda"), QStringLiteral("Napi forgalom"),
                                  QStringLiteral("Uszoda vendégek")}));
            QVERIFY(Offered(d, "aFTP"));
            // moveToRow and selectRow both change the current row, and aFTP follows that row's
            // ftp_kell.
            list->moveToRow(1);
            QVERIFY(!Offered(d, "aFTP"));
            list->grid()->selectRow(2);
            QVERIFY(Offered(d, "aFTP"));

            // Every word must match one of the fields. Only "Heti uszoda" has "uszoda" and
            // "Pénztár".
            list->searchBox()->setText(QStringLiteral("uszoda pénztár"));
            QCOMPARE(Column(d, QStringLiteral("csvexp_nev")), QStringList{QStringLiteral("Heti uszoda")});
            // Spaces and the comma do not form search words, so this is the single word "uszoda",
            // matching two rows.
            list->searchBox()->setText(QStringLiteral("  uszoda,"));
            QCOMPARE(Column(d, QStringLiteral("csvexp_nev")).size(), 2);
            list->searchBox()->setText(QStringLiteral("zzz"));
            // With no rows left there is no current row to send.
            QCOMPARE(list->data().recordCount(), 0);
            QVERIFY(!Offered(d, "aFTP"));
            list->searchBox()->clear();
            QCOMPARE(list->data().recordCount(), 3);

            // Emitted as a click on the second title. It sorts by kategoria ascending, and the
            // status text starts with the row count.
            emit list->grid()->horizontalHeader()->sectionClicked(1);
            QCOMPARE(list->sortField(), QStringLiteral("kategoria"));
            QCOMPARE(Column(d, QStringLiteral("kategoria")).last(), QStringLiteral("Vendég"));
            QVERIFY(list->statusText().startsWith(QLatin1String("3: ")));
            // Closing the list makes ShowDataExports return.
            Trigger(d, "aBezar");
        });
        ShowDataExports(nullptr);
        QCOMPARE(dialogs.shown(), QStringList{kList});
    }

    // Editing is shown to master-data editors but done only by a system
    // administrator.
    void rights_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("masterData");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("administrator")
            << true << false << true << QStringList{kList, kEditor, kEditor, kEditor} << QStringList();
        QTest::newRow("master data only")
            << false << true << true << QStringList{kList} << QStringList(4, kNoRight);
        // Actions not offered cannot be triggered at all.
        QTest::newRow("neither") << false << false << false << QStringList{kList} << QStringList();
    }

    void rights()
    {
        QFETCH(bool, admin);
        QFETCH(bool, masterData);
        QFETCH(bool, offered);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, errors);
        TestDatabase tdb;
        tdb.connectMain();
        InsertDefinitions();
        Beall().Rendszergazda = admin;
        Beall().Torzsszerkeszt = masterData;
        ScriptedMessageBoxes boxes;
        // The only queued answer is no, so the administrator's delete question keeps the row.
        boxes.pushAnswer(false);
        DialogScript script;
        script.on(kList, [offered](QDialog* d) {
            for (const char* action : {"aUj", "aSzerkeszt", "aTorol"})
                QCOMPARE(Offered(d, action), offered);
            for (const char* action : {"aExport", "aVagolap", "aBezar"})
                QVERIFY(Offered(d, action));
            for (const char* action : {"aUj", "aSzerkeszt", "aTorol"})
                Trigger(d, action);
            // A double click edits only when editing is offered.
            auto* list = qobject_cast<ListWindow*>(d);
            emit list->grid()->doubleClicked(list->grid()->currentIndex());
        });
        ShowDataExports(nullptr);
        QCOMPARE(script.shown(), dialogs);
        QStringList shown;
        // Only errors are collected; the delete confirmation is not one.
        for (const MessageBoxRecord& r : boxes.recorded()) {
            if (r.kind == MessageBoxKind::Error)
                shown << r.text;
        }
        QCOMPARE(shown, errors);
        // No row is deleted under any set of rights.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM csvexp;"), 0), 3);
    }

    // "Export" writes the file in the data folder; "Vágólapra" puts the same
    // lines on the clipboard and leaves the file alone; with no row chosen
    // nothing runs.
    void exportToFileAndClipboard()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertDefinitions();
        // Row 1's local file, resolved against the data folder.
        const QString file = QDir(DataDir()).filePath(QStringLiteral("heti.csv"));
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        dialogs.on(kList, [&](QDialog* d) {
            Trigger(d, "aExport");
            // Tab with no qualifier, from row 1's codes.
            QCOMPARE(ReadAll(file), QByteArray("a\tb\t\r\n1\tx\t\r\n"));
            // Overwritten so the clipboard run can be seen to leave the file alone.
            WriteAll(file, "régi");
            QGuiApplication::clipboard()->clear();
            Trigger(d, "aVagolap");
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\tb\t\r\n1\tx\t\r\n"));
            QCOMPARE(ReadAll(file), QByteArray("régi"));
            // No rows remain, so each of the four actions below reports that no row is chosen.
            qobject_cast<ListWindow*>(d)->searchBox()->setText(QStringLiteral("zzz"));
            QVERIFY(!Offered(d, "aFTP"));
            for (const char* action : {"aExport", "aVagolap", "aSzerkeszt", "aTorol"})
                Trigger(d, action);
        });
        ShowDataExports(nullptr);
        QCOMPARE(Texts(boxes),
                 (QStringList{QStringLiteral("Export kész."), QStringLiteral("Export vágólapra kész.")} +
                  QStringList(4, QStringLiteral("Nincs sor kiválasztva."))));
    }

    // "FTP export" writes the file and sends it; a refusal shows the
    // server's reply and no success; a file that cannot be written is told
    // and nothing is sent.
    void ftpExport()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertDefinitions();
        TestFtpServer server;
        QVERIFY(server.port() > 0);
        QVERIFY(QDir(server.home()).mkdir(QStringLiteral("ki")));
        // The host field carries the port after a colon.
        const QString server127 = QStringLiteral("127.0.0.1:%1").arg(server.port());
        const QString sent = QDir(server.home()).filePath(QStringLiteral("ki/heti.csv"));
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        dialogs.on(kList, [&](QDialog* d) {
            // The first send succeeds with this password; the other one is refused with a 530
            // reply.
            SetFtpServer(1, server127, QStringLiteral("titok"));
            Trigger(d, "aFTP");
            QCOMPARE(ReadAll(sent), QByteArray("a\tb\t\r\n1\tx\t\r\n"));
            // Removed so the last check sees whether the file was sent again.
            QFile::remove(sent);

            SetFtpServer(1, server127, QStringLiteral("Nagyon-Titkos-9"));
            Trigger(d, "aFTP");
            // The login fails, yet the local file is still written before the send is tried.
            QVERIFY(QFile::exists(QDir(DataDir()).filePath(QStringLiteral("heti.csv"))));

            SetFtpServer(1, server127, QStringLiteral("titok"));
            // A path inside folders that do not exist cannot be written, so the error names the
            // file and nothing is sent.
            ExecSql(
                QStringLiteral("UPDATE csvexp SET file_local = 'nincs/ilyen/heti.csv' WHERE csvexp = 1;"));
            Trigger(d, "aFTP");
            QCOMPARE(ReadAll(sent), QByteArray("<missing>"));
        });
        ShowDataExports(nullptr);
        const QStringList texts = Texts(boxes);
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts[0], QStringLiteral("Export kész."));
        // The refusal quotes the server's 530 reply but never the password.
        QVERIFY2(texts[1].startsWith(QStringLiteral("Az FTP kiszolgáló nem fogadta el a bejelentkezést")) &&
                     texts[1].contains(QStringLiteral("A kiszolgáló válasza: 530")) &&
                     !texts[1].contains(QLatin1String("Nagyon-Titkos-9")),
                 qPrintable(texts[1]));
        QVERIFY2(texts[2].startsWith(QStringLiteral("Hiba: ")) &&
                     texts[2].contains(QLatin1String("heti.csv")),
                 qPrintable(texts[2]));
        QCOMPARE(boxes.recorded()[2].kind, MessageBoxKind::Error);
    }

    // A new definition starts with its defaults; the field list comes from
    // the server; a field name dropped on a box joins its names; "Elfogad"
    // stores every box.
    void editorNewDefinition()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertDefinitions();
        DialogScript dialogs;
        // once handles only the first editor opening, the one from aUj.
        dialogs.once(kEditor, [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("CSV Export beállítások"));
            QVERIFY(!Child<QCheckBox>(d, "ftp_kell")->isChecked());
            QVERIFY(Child<QRadioButton>(d, "rbPontosvesszo")->isChecked());
            QVERIFY(Child<QRadioButton>(d, "rbIdezojel")->isChecked());
            QCOMPARE(Child<QLineEdit>(d, "ftp_jelszo")->echoMode(), QLineEdit::Password);
            auto* category = Child<QComboBox>(d, "kategoria");
            // The category box offers the existing categories, here two.
            QCOMPARE(category->count(), 2);
            QCOMPARE(category->itemText(1), QStringLiteral("Vendég"));

            TypeInto(Child<QLineEdit>(d, "csvexp_nev"), QStringLiteral("új export"));
            // Typing capitalises the first letter of the name.
            QCOMPARE(Child<QLineEdit>(d, "csvexp_nev")->text(), QStringLiteral("Új export"));
            category->setCurrentText(QStringLiteral("Bérlet"));
            Child<QsciScintilla>(d, "szoveg_sql")->setText(QStringLiteral("SELECT 1 AS a, 2 AS b"));
            // aFrissit runs the SQL and fills lbMezok with its column names.
            Trigger(d, "aFrissit");
            auto* fields = Child<QListWidget>(d, "lbMezok");
            QCOMPARE(fields->count(), 2);
            auto* totals = Child<QLineEdit>(d, "summezok");
            DropFieldName(fields, 0, totals);
            QCOMPARE(totals->text(), QStringLiteral("a"));
            DropFieldName(fields, 1, totals);
            // A second drop appends the name after a comma.
            QCOMPARE(totals->text(), QStringLiteral("a,b"));
            Type(d, "file_local", QStringLiteral("uj.csv"));
            Type(d, "ftp_jelszo", QStringLiteral("jelszó"));
            Child<QRadioButton>(d, "rbTabulator")->setChecked(true);
            // A tab delimiter with no qualifier, stored below as codes 1 and 2.
            Child<QRadioButton>(d, "rbSemmi")->setChecked(true);
            Child<QCheckBox>(d, "ftp_kell")->setChecked(true);
            Snapshot(d, QStringLiteral("dataexporteditor"));
            Click(d, "OKButton");
        });
        dialogs.on(kList, [](QDialog* d) {
            Trigger(d, "aUj");
            auto* list = qobject_cast<ListWindow*>(d);
            QCOMPARE(list->data().currentValue(QStringLiteral("csvexp_nev")).toString(),
                     QStringLiteral("Új export"));
            // After aUj the new definition is the current row, and its checked FTP box offers
            // aFTP.
            QVERIFY(Offered(d, "aFTP"));
        });
        ShowDataExports(nullptr);
        // adatcentrum and ezgrafikon were never touched and are stored as N.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT_WS('|', kategoria, summezok, szoveg_sql, file_local, "
                                  "ftp_jelszo, ftp_kell, hatarolo, szovegjelolo, adatcentrum, ezgrafikon) "
                                  "FROM csvexp WHERE csvexp_nev = 'Új export';"),
                   QString()),
            QStringLiteral("Bérlet|a,b|SELECT 1 AS a, 2 AS b|uj.csv|jelszó|I|1|2|N|N"));
    }

    // An existing definition opens with its values; a query the server
    // refuses is told and the editor stays open; "Mégsem" stores nothing;
    // "Sor törlése" asks first.
    void editorExistingDefinitionAndDelete()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertDefinitions();
        ScriptedMessageBoxes boxes;
        boxes.pushAnswer(true);
        DialogScript dialogs;
        // aSzerkeszt opens on the current row, definition 1.
        dialogs.once(kEditor, [](QDialog* d) {
            QCOMPARE(Child<QLineEdit>(d, "csvexp_nev")->text(), QStringLiteral("Heti uszoda"));
            QVERIFY(Child<QRadioButton>(d, "rbTabulator")->isChecked());
            QVERIFY(Child<QRadioButton>(d, "rbSemmi")->isChecked());
            QVERIFY(Child<QCheckBox>(d, "ftp_kell")->isChecked());
            QCOMPARE(Child<QListWidget>(d, "lbMezok")->count(), 2);
            Child<QsciScintilla>(d, "szoveg_sql")->setText(QStringLiteral("SELECT nincs FROM sehol"));
            Trigger(d, "aFrissit");
            // The server refuses the query, so the field list keeps its previous two names.
            QCOMPARE(Child<QListWidget>(d, "lbMezok")->count(), 2);
            Type(d, "csvexp_nev", QStringLiteral("Elvetve"));
            // Esc cancels also from the SQL editor.
            QVERIFY(ShowActive(d));
            Child<QTabWidget>(d, "PageControl1")->setCurrentIndex(2);
            auto* sql = Child<QsciScintilla>(d, "szoveg_sql");
            sql->setFocus();
            QTest::keyClick(sql, Qt::Key_Escape);
            // Escape from the SQL editor closes the dialog, and the renamed name is not stored.
            QVERIFY(!d->isVisible());
        });
        dialogs.on(kList, [](QDialog* d) {
            Trigger(d, "aSzerkeszt");
            // The queued yes confirms, and "Heti uszoda" is deleted.
            Trigger(d, "aTorol");
        });
        ShowDataExports(nullptr);
        const QStringList texts = Texts(boxes);
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[0].startsWith(QStringLiteral("Hibás SQL: ")) &&
                     texts[0].contains(QLatin1String("sehol")),
                 qPrintable(texts[0]));
        QCOMPARE(texts[1], QStringLiteral("Valóban töröljem a sort?"));
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(csvexp_nev ORDER BY csvexp_nev SEPARATOR '|') "
                                       "FROM csvexp;"),
                        QString()),
                 QStringLiteral("Napi forgalom|Uszoda vendégek"));
    }

    // The desk's "Adat export funkció" opens the list for a user who may print.
    void openedFromTheDesk()
    {
        TestDatabase tdb;
        DeskFixture desk(tdb.name());
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        MainWindow w;
        // Set after MainWindow is built and before the action runs.
        Beall().Nyomtathat = true;
        w.show();
        w.action(QStringLiteral("aCSV"))->trigger();
        QCOMPARE(dialogs.shown(), QStringList{kList});
        // Opening the list shows no message.
        QCOMPARE(Texts(boxes), QStringList());
    }

private:
    // Created with the test object and shared by all its slots.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestDataExports)
#include "tst_dataexports.moc"
