/*
 * Drives the guest list's export windows end to end through a DeskWindow seeded with guests: the
 * delimited and worksheet export window opened by the "aExcelbe" action and the HTML page window
 * opened by "aHtml". The window tests queue a DialogScript callback that fills in the window when
 * it is shown, trigger the action, and then compare the written file, recorded message boxes, file
 * dialogs, opened URLs or mail requests with expected values. Text files are read back through
 * FromCp1250 and split on CR LF, worksheets through a python3 reader, and HTML pages through
 * HtmlCells. FileSizeLimit lowers the process file size limit so that a write fails partway.
 */
#include "common/runstate.h"
#include "core/codec.h"
#include "core/paths.h"
#include "core/sqlexec.h"
#include "desk/guestpage.h"
#include "export/exportoptions.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/htmlcells.h"
#include "ui/datagrid.h"
#include "writers/htmlpage.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <signal.h>
#include <sys/resource.h>

namespace {

// Two guests whose names carry the letters a Windows-1250 file must keep.
void TwoGuests(QSqlDatabase db)
{
    // Adds guests 2 and 3 beside the cash-sale guest with card 00000000 that the tests expect
    // first; Kovács Béla has a NULL e-mail, which the expected rows show as an empty cell.
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, telefon, emil) VALUES "
                           "(2, '10000002', 'Árvíztűrő Éva', '06-1', 'eva@pelda.hu'),"
                           "(3, '10000003', 'Kovács Béla', '06-2', NULL);"),
            db);
}

void TenThousandGuests(QSqlDatabase db)
{
    // seq runs from 1 to 10000, so ids are 2 to 10001 and cards are padded to eight digits, e.g.
    // seq 1 gives id 2 and card "00000002"; with the cash-sale guest this makes the 10001 records
    // that stopAfterTenRecords expects.
    ExecSql(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) "
                       "SELECT seq + 1, LPAD(seq + 1, 8, '0'), CONCAT('Vendég ', seq) FROM seq_1_to_10000;"),
        db);
}

QStringList FileLines(const QString& path)
{
    QFile file(path);
    // A missing file yields the single line "(no file)", so a QCOMPARE shows a readable mismatch
    // instead of an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no file)")};
    // "a\r\nb\r\n" splits into "a", "b" and an empty string; an empty file splits into one empty
    // string, which the next step removes, giving no lines.
    QStringList lines = FromCp1250(file.readAll()).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast(); // every line ends with CR LF, the last one too
    return lines;
}

// The first sheet's rows as a spreadsheet reader sees them, cells joined by ";".
QStringList SheetRows(const QString& path)
{
    // Prints one JSON array of strings, one per row, with cells joined by ";"; None and empty
    // cells become '', and floats go through %g so 0.0 becomes "0". A path ending in lowercase
    // ".xlsx" goes to openpyxl's active sheet, and any other, such as "Vendegek.XLS", goes to
    // xlrd's first sheet.
    static const char* script = R"(
import sys, json
p = sys.argv[1]
def text(v):
    if v is None or v == '': return ''
    if isinstance(v, float): return '%g' % v
    return str(v)
if p.endswith('.xlsx'):
    import openpyxl
    rows = [[c.value for c in r] for r in openpyxl.load_workbook(p).active.iter_rows()]
else:
    import xlrd
    sh = xlrd.open_workbook(p).sheet_by_index(0)
    rows = [[sh.cell_value(r, c) for c in range(sh.ncols)] for r in range(sh.nrows)]
print(json.dumps([';'.join(text(v) for v in r) for r in rows]))
)";
    QProcess python;
    // The script is passed with -c and the workbook path becomes sys.argv[1].
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // Waits up to 60 seconds; a failing script only logs its stderr, and output that is not a JSON
    // array leaves the list empty, so the caller's comparison fails.
    python.waitForFinished(60000);
    if (python.exitCode() != 0)
        qWarning() << python.readAllStandardError();
    QStringList rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        rows << row.toString();
    return rows;
}

// A value that is not an array gives an empty list, and elements that are not strings become empty
// strings.
QStringList Strings(const QJsonValue& array)
{
    QStringList strings;
    for (const QJsonValue& v : array.toArray())
        strings << v.toString();
    return strings;
}

// Ticks exactly the named fields of the export window's field list.
void TickFields(QDialog* d, const QStringList& names)
{
    // The click on bEgyikSem is relied on to clear every tick first, so only the names ticked
    // below stay ticked.
    Click(d, "bEgyikSem");
    auto* list = Child<QListWidget>(d, "clbMezok");
    for (int i = 0; i < list->count(); ++i) {
        // Items match on their visible text; names with no matching item are ignored.
        if (names.contains(list->item(i)->text()))
            list->item(i)->setCheckState(Qt::Checked);
    }
}

// Sets the button's state directly; for a radio button this also unchecks the others in its
// exclusive group, and checked false is used to clear a check box such as cbFejlecNemKell.
void Check(QDialog* d, const char* name, bool checked = true)
{
    Child<QAbstractButton>(d, name)->setChecked(checked);
}

// Files beyond `bytes` cannot grow while it lives: a full disk, for this process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Saves both the soft and hard limits so the destructor can put them back.
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = signal(SIGXFSZ, SIG_IGN); // a write beyond it then fails with EFBIG
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // the soft limit again.
        rlimit limit{bytes, m_previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the old SIGXFSZ disposition, so no write can exceed the lowered
    // limit while the default disposition is back.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    sighandler_t m_handler;
};

// Keeps only the error-kind records, in recorded order; failedExport compares this with all texts
// to prove the only box shown was an error.
QStringList ErrorTexts(const ScriptedMessageBoxes& boxes)
{
    QStringList texts;
    for (const MessageBoxRecord& r : boxes.recorded()) {
        if (r.kind == MessageBoxKind::Error)
            texts << r.text;
    }
    return texts;
}

} // namespace

class TestExportWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts under OVIX_REQUIRE_DB.
    void init() { OVIX_REQUIRE_DB(); }

    void proposedNames_data()
    {
        QTest::addColumn<QString>("htmlDir");
        QTest::addColumn<QString>("proposed");
        // An empty folder falls back to the data folder passed in ("/data"); the caption's
        // accented letter appears as an underscore in the expected name.
        QTest::newRow("first export: the data folder") << QString() << QStringLiteral("/data/vend_gek.htm");
        QTest::newRow("the last export's folder")
            << QStringLiteral("/srv/lapok") << QStringLiteral("/srv/lapok/vend_gek.htm");
        // A trailing separator is not doubled: "/srv/lapok/" gives "/srv/lapok/vend_gek.htm".
        QTest::newRow("one separator only")
            << QStringLiteral("/srv/lapok/") << QStringLiteral("/srv/lapok/vend_gek.htm");
    }

    void proposedNames()
    {
        QFETCH(QString, htmlDir);
        QFETCH(QString, proposed);
        QCOMPARE(ProposedHtmlFileName(htmlDir, QStringLiteral("/data"), QStringLiteral("Vendégek")),
                 proposed);
    }

    // The delimited export proposes a folder that exists.
    void proposedDelimitedName_data()
    {
        QTest::addColumn<bool>("documentsExist");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder yet") << false;
    }
    void proposedDelimitedName()
    {
        QFETCH(bool, documentsExist);
        // The temporary folder stands in for a home folder, so the created subfolder disappears
        // with it.
        QTemporaryDir home;
        const QString documents = home.filePath(QStringLiteral("Dokumentumok"));
        if (documentsExist)
            QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Dokumentumok")));
        // With no documents subfolder the proposal falls back to the home path; either way the
        // name is File001.csv.
        QCOMPARE(ProposedExportFileName(documents, home.path()),
                 (documentsExist ? documents : home.path()) + QStringLiteral("/File001.csv"));
    }

    void fileKinds()
    {
        // Matching ignores case and the folder part and looks only at the last suffix, so
        // "a.xls.bak" and a name with no suffix are delimited.
        for (const char* name : {"a.xls", "a.XLSX", "b/a.Xls"})
            QCOMPARE(ExportFileKindOf(QString::fromLatin1(name)), ExportFileKind::Worksheet);
        for (const char* name : {"a.xml", "a.Xml"})
            QCOMPARE(ExportFileKindOf(QString::fromLatin1(name)), ExportFileKind::Refused);
        for (const char* name : {"a.csv", "a.txt", "a", "a.xls.bak"})
            QCOMPARE(ExportFileKindOf(QString::fromLatin1(name)), ExportFileKind::Delimited);
    }

    // The window's choices reach the file: fields, header, delimiter,
    // qualifier and the kind the file name asks for. The guest list starts
    // with the cash-sale guest (card 00000000).
    void guestListExport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("qualifier");
        QTest::addColumn<bool>("noHeader");
        QTest::addColumn<QStringList>("expected"); // file lines, or sheet rows

        // The output keeps the field list's order (ugyfel_nev before kartya) whatever order the
        // names are ticked in; the header line ends with a delimiter, while data lines do not.
        QTest::newRow("csv, two fields, semicolon")
            << QStringLiteral("vendegek.csv") << QStringList{"kartya", "ugyfel_nev"}
            << QStringLiteral("rbPontosvesszo") << QStringLiteral("rbSemmi") << false
            << QStringList{"ugyfel_nev;kartya;", "Készpénzes vásárló;00000000", "Árvíztűrő Éva;10000002",
                           "Kovács Béla;10000003"};
        // With no header the file still starts with an empty line; the qualifier wraps every
        // value, including an empty e-mail, which becomes ''.
        QTest::newRow("txt, tab, apostrophe, no header")
            << QStringLiteral("vendegek.txt") << QStringList{"ugyfel_nev", "emil"}
            << QStringLiteral("rbTabulator") << QStringLiteral("rbAposztrof") << true
            << QStringList{"", "'Készpénzes vásárló'\t''", "'Árvíztűrő Éva'\t'eva@pelda.hu'",
                           "'Kovács Béla'\t''"};
        // An unknown suffix such as .dat writes a delimited file; the header is qualified too,
        // again with a trailing delimiter.
        QTest::newRow("pipe, double quote, in field order")
            << QStringLiteral("vendegek.dat") << QStringList{"emil", "kartya"} << QStringLiteral("rbCso")
            << QStringLiteral("rbIdezojel") << false
            << QStringList{"\"kartya\"|\"emil\"|", "\"00000000\"|\"\"", "\"10000002\"|\"eva@pelda.hu\"",
                           "\"10000003\"|\"\""};
        QTest::newRow("comma") << QStringLiteral("vendegek.csv") << QStringList{"kartya", "telefon"}
                               << QStringLiteral("rbVesszo") << QStringLiteral("rbSemmi") << false
                               << QStringList{"kartya,telefon,", "00000000,", "10000002,06-1",
                                              "10000003,06-2"};
        // A workbook keeps its header row even with noHeader set, and ignores the delimiter and
        // qualifier choices; the db column reads back as 0.
        QTest::newRow("workbook") << QStringLiteral("vendegek.xlsx")
                                  << QStringList{"kartya", "ugyfel_nev", "db"}
                                  << QStringLiteral("rbTabulator") << QStringLiteral("rbIdezojel") << true
                                  << QStringList{"ugyfel_nev;kartya;db", "Készpénzes vásárló;00000000;0",
                                                 "Árvíztűrő Éva;10000002;0", "Kovács Béla;10000003;0"};
        // An uppercase .XLS name still counts as a worksheet and is read through the xlrd branch
        // of SheetRows.
        QTest::newRow("first spreadsheet format")
            << QStringLiteral("Vendegek.XLS") << QStringList{"ugyfel_nev"} << QStringLiteral("rbPontosvesszo")
            << QStringLiteral("rbSemmi") << false
            << QStringList{"ugyfel_nev", "Készpénzes vásárló", "Árvíztűrő Éva", "Kovács Béla"};
    }

    void guestListExport()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, fields);
        QFETCH(QString, delimiter);
        QFETCH(QString, qualifier);
        QFETCH(bool, noHeader);
        QFETCH(QStringList, expected);
        DeskWindow w(TwoGuests, 0);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        DialogScript dialogs;
        ScriptedOpenUrl opened;
        // One true answer is queued for the single open request that ticking cbMegnyitas causes.
        opened.pushAnswer(true);
        QString proposed;
        // The proposed name is read before the path is typed over it, so it records what the
        // window offered.
        dialogs.once(QStringLiteral("Tfrm_Hatarolt"), [&](QDialog* d) {
            proposed = Child<QLineEdit>(d, "eFilenev")->text();
            TickFields(d, fields);
            Check(d, qPrintable(delimiter));
            Check(d, qPrintable(qualifier));
            Check(d, "cbFejlecNemKell", noHeader);
            Check(d, "cbMegnyitas");
            Type(d, "eFilenev", path);
            Click(d, "bExport");
        });
        // The checks below rely on trigger returning only after the scripted window has finished.
        w.window->action(QStringLiteral("aExcelbe"))->trigger();

        QCOMPARE(dialogs.shown(), QStringList{QStringLiteral("Tfrm_Hatarolt")});
        // An untouched window proposes File001.csv, the default name from ProposedExportFileName.
        QVERIFY2(proposed.endsWith(QLatin1String("/File001.csv")), qPrintable(proposed));
        const bool sheet = ExportFileKindOf(file) == ExportFileKind::Worksheet;
        QCOMPARE(sheet ? SheetRows(path) : FileLines(path), expected);
        // Only delimited exports report completion in a box, with the path followed by " file
        // kész."; worksheet exports show none.
        QCOMPARE(Texts(w.boxes), sheet ? QStringList() : QStringList{path + QStringLiteral(" file kész.")});
        QCOMPARE(opened.recorded(), QStringList{path});
    }

    // An empty file box asks for the name (the workbook offered first); a
    // cancelled dialog does nothing, and the browse button fills the box.
    void saveDialog()
    {
        DeskWindow w(TwoGuests, 0);
        QTemporaryDir dir;
        const QString chosen = dir.filePath(QStringLiteral("valasztott.txt"));
        DialogScript dialogs;
        ScriptedFileDialogs files;
        // The three answers are used in order: an empty one cancels the first export, the chosen
        // path answers the second, and the last empty one cancels the browse.
        files.pushAnswer(QString());
        files.pushAnswer(chosen);
        files.pushAnswer(QString());
        QString proposed;
        QString afterBrowse;
        dialogs.once(QStringLiteral("Tfrm_Hatarolt"), [&](QDialog* d) {
            proposed = Child<QLineEdit>(d, "eFilenev")->text();
            Type(d, "eFilenev", QString());
            Click(d, "bExport"); // cancelled
            QVERIFY(Child<QLineEdit>(d, "eFilenev")->text().isEmpty());
            Click(d, "bExport");
            // The box now holds the chosen path from the second export, and the cancelled browse
            // leaves it there.
            Click(d, "bTallozas"); // cancelled: the name stays
            afterBrowse = Child<QLineEdit>(d, "eFilenev")->text();
        });
        w.window->action(QStringLiteral("aExcelbe"))->trigger();

        QCOMPARE(files.recorded().size(), 3);
        for (const FileDialogRequest& r : files.recorded()) {
            QCOMPARE(r.kind, FileDialogKind::Save);
            QVERIFY2(
                r.filter.startsWith(QStringLiteral("Excel munkafüzet (*.xlsx);;Excel munkalap (*.xls);;")),
                qPrintable(r.filter));
            // Every request defaults to the csv suffix even though the filter lists the two
            // workbook types first.
            QCOMPARE(r.defaultSuffix, QStringLiteral("csv"));
        }
        // The first request starts from the name the window proposed, and the third from what the
        // box held then.
        QCOMPARE(files.recorded()[0].path, proposed);
        QCOMPARE(files.recorded()[2].path, chosen);
        QCOMPARE(afterBrowse, chosen);
        QCOMPARE(Texts(w.boxes), QStringList{chosen + QStringLiteral(" file kész.")});
        // The default settings write a header line plus the three guests, giving four lines.
        QCOMPARE(FileLines(chosen).size(), 4);
    }

    // The clipboard takes tab and no qualifier whatever the radio groups say.
    void clipboardCopy()
    {
        DeskWindow w(TwoGuests, 0);
        DialogScript dialogs;
        dialogs.once(QStringLiteral("Tfrm_Hatarolt"), [&](QDialog* d) {
            TickFields(d, {QStringLiteral("kartya"), QStringLiteral("ugyfel_nev")});
            Check(d, "rbVesszo");
            Check(d, "rbIdezojel");
            Click(d, "bVagolapra");
        });
        w.window->action(QStringLiteral("aExcelbe"))->trigger();
        // Fields are joined with tabs, the header keeps a trailing tab, and every row ends with CR
        // LF, including the last, with no qualifier despite rbIdezojel.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("ugyfel_nev\tkartya\t\r\nKészpénzes vásárló\t00000000\r\nÁrvíztűrő "
                                "Éva\t10000002\r\nKovács Béla\t10000003\r\n"));
        QCOMPARE(Texts(w.boxes), QStringList{QStringLiteral("Adatok vágólapra másolása kész.")});
    }

    // The progress bar follows the records; "Megállít" after the tenth
    // record of ten thousand (and the cash-sale guest) still writes what was
    // gathered.
    void stopAfterTenRecords()
    {
        DeskWindow w(TenThousandGuests, 0);
        QCOMPARE(w.window->guestPage()->guestList().recordCount(), 10001);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sok.csv"));
        DialogScript dialogs;
        int maximum = 0;
        bool stopEnabledWhileRunning = false;
        dialogs.once(QStringLiteral("Tfrm_Hatarolt"), [&](QDialog* d) {
            auto* stop = Child<QPushButton>(d, "bMegallit");
            auto* progress = Child<QProgressBar>(d, "ProgressBar1");
            // The stop button is disabled until an export runs.
            QVERIFY(!stop->isEnabled());
            // stop and progress are captured by value, the results by reference; d as context
            // disconnects the slot when the window goes away.
            connect(progress, &QProgressBar::valueChanged, d, [&, stop, progress](int value) {
                maximum = progress->maximum();
                // The operator's click arrives with the window's next events.
                if (value == 10) {
                    stopEnabledWhileRunning = stop->isEnabled();
                    // The click is queued rather than made directly, so it is handled only when
                    // the export loop next processes events, the way a real click arrives mid-run.
                    QMetaObject::invokeMethod(stop, &QPushButton::click, Qt::QueuedConnection);
                }
            });
            TickFields(d, {QStringLiteral("kartya")});
            Type(d, "eFilenev", path);
            Click(d, "bExport");
            // After the export finishes, the stop button is disabled again and the progress bar is
            // back at 0.
            QVERIFY(!stop->isEnabled());
            QCOMPARE(progress->value(), 0);
            Snapshot(d, QStringLiteral("hatarolt"));
        });
        w.window->action(QStringLiteral("aExcelbe"))->trigger();

        // The bar's maximum equals the record count, 10000 seeded guests plus the cash-sale guest.
        QCOMPARE(maximum, 10001);
        QVERIFY(stopEnabledWhileRunning);
        const QStringList lines = FileLines(path);
        // Accepts 11 or 12 lines, because how many records are written before the queued click is
        // handled depends on when the export processes events.
        QVERIFY2(lines.size() >= 11 && lines.size() <= 12, qPrintable(QString::number(lines.size())));
        // The default delimiter is a semicolon, and the header ends with it; the first record is
        // the cash-sale card, unqualified.
        QCOMPARE(lines.first(), QStringLiteral("kartya;"));
        QCOMPARE(lines[1], QStringLiteral("00000000"));
        QCOMPARE(Texts(w.boxes), QStringList{path + QStringLiteral(" file kész.")});
    }

    // A write that fails says "Hiba: " with the reason, keeps an earlier file
    // and opens nothing; the window stays open.
    void failedExport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("earlierFile");
        QTest::addColumn<int>("sizeLimit"); // bytes a file may grow to; 0: no limit
        QTest::addColumn<QString>("error");

        // The folder "nincs" is never created, so the file cannot be opened for writing.
        QTest::newRow("text into a missing folder") << QStringLiteral("nincs/vendegek.csv") << false << 0
                                                    << QStringLiteral("Hiba: A fájl nem írható: ");
        QTest::newRow("workbook into a missing folder") << QStringLiteral("nincs/vendegek.xlsx") << false << 0
                                                        << QStringLiteral("Hiba: A fájl nem írható: ");
        // The earlier file is 18 bytes and the limit is 30, so writing can start but cannot
        // finish; the earlier content must still survive.
        QTest::newRow("text, disk full midway")
            << QStringLiteral("vendegek.csv") << true << 30 << QStringLiteral("Hiba: ");
        QTest::newRow("workbook, disk full midway")
            << QStringLiteral("vendegek.xlsx") << true << 300 << QStringLiteral("Hiba: ");
        // The Xml suffix is refused before anything is written, so the earlier file stays as it
        // was.
        QTest::newRow("xml refused") << QStringLiteral("vendegek.Xml") << true << 0
                                     << QStringLiteral("Ebben a verzióban ez nem támogatott.");
    }

    void failedExport()
    {
        QFETCH(QString, file);
        QFETCH(bool, earlierFile);
        QFETCH(int, sizeLimit);
        QFETCH(QString, error);
        DeskWindow w(TwoGuests, 0);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        // Written in place of the export so the test can prove a failed export leaves it
        // unchanged.
        const QByteArray earlier = "korabbi tartalom\r\n";
        if (earlierFile) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(earlier);
        }
        DialogScript dialogs;
        ScriptedOpenUrl opened;
        bool stillOpen = false;
        dialogs.once(QStringLiteral("Tfrm_Hatarolt"), [&](QDialog* d) {
            Check(d, "cbMegnyitas");
            Type(d, "eFilenev", path);
            {
                // The limit lives only inside this block, so it covers just the export click and
                // is lifted before the checks and before the temporary folder is removed.
                std::unique_ptr<FileSizeLimit> full;
                if (sizeLimit > 0)
                    full = std::make_unique<FileSizeLimit>(rlim_t(sizeLimit));
                Click(d, "bExport");
            }
            // The window counts as still open when its result is not Accepted.
            stillOpen = d->result() != QDialog::Accepted;
            QVERIFY(Child<QPushButton>(d, "bExport")->isEnabled());
            // After the failure the export button is enabled again and the stop button disabled,
            // as before the run.
            QVERIFY(!Child<QPushButton>(d, "bMegallit")->isEnabled());
        });
        w.window->action(QStringLiteral("aExcelbe"))->trigger();

        const QStringList texts = Texts(w.boxes);
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(error), qPrintable(texts[0]));
        QCOMPARE(ErrorTexts(w.boxes), texts);
        // Messages starting with "Hiba: " must carry more than five characters of reason after the
        // prefix.
        if (error.startsWith(QLatin1String("Hiba: ")))
            QVERIFY2(texts[0].size() > error.size() + 5, qPrintable(texts[0])); // the reason follows
        QVERIFY(stillOpen);
        QVERIFY(opened.recorded().isEmpty());
        QFile result(path);
        if (earlierFile) {
            QVERIFY(result.open(QIODevice::ReadOnly));
            QCOMPARE(result.readAll(), earlier);
        } else {
            QVERIFY(!result.exists());
        }
        // Counting the folder's files proves no partial or temporary file was left beside the
        // earlier one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), earlierFile ? 1 : 0);
    }

    // The page shows the grid's columns with their captions, widths and
    // texts; the second export proposes the first one's folder, and a new
    // folder is created.
    void htmlExportOfTheGuestGrid()
    {
        DeskWindow w(TwoGuests, 0);
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("lapok/vendegek.htm"));
        const QString second = dir.filePath(QStringLiteral("uj/melyebb/masodik.htm"));
        DialogScript dialogs;
        ScriptedOpenUrl opened;
        opened.pushAnswer(true);
        opened.pushAnswer(true);
        QStringList proposed;
        // One callback is queued per trigger and they are used in order; file is captured by value
        // because it is the loop variable.
        for (const QString& file : {first, second}) {
            dialogs.once(QStringLiteral("Tfrm_Grid2Html"), [&proposed, file](QDialog* d) {
                proposed << Child<QLineEdit>(d, "eFilenev")->text();
                QVERIFY(Child<QCheckBox>(d, "cbMegnyitas")->isChecked());
                Type(d, "eFilenev", file);
                Snapshot(d, QStringLiteral("grid2html"));
                Click(d, "bOK");
            });
        }
        // With no remembered folder yet, the first proposal comes from DataDir.
        QVERIFY(Beall().HtmlDir.isEmpty());
        w.window->action(QStringLiteral("aHtml"))->trigger();
        // A successful export remembers the folder of the written page.
        QCOMPARE(Beall().HtmlDir, dir.filePath(QStringLiteral("lapok")));
        w.window->action(QStringLiteral("aHtml"))->trigger();

        // The second proposal uses the remembered folder with the name built from the caption, not
        // the name typed the first time.
        QCOMPARE(proposed, (QStringList{DataDir() + QStringLiteral("/vend_gek.htm"),
                                        dir.filePath(QStringLiteral("lapok/vend_gek.htm"))}));
        QCOMPARE(Beall().HtmlDir, dir.filePath(QStringLiteral("uj/melyebb")));
        QCOMPARE(opened.recorded(), (QStringList{first, second}));
        // The second page's nested folders "uj/melyebb" did not exist before and are created by
        // the export.
        QVERIFY(QFile::exists(second));

        const DataGrid* grid = w.window->guestPage()->guestGrid();
        QStringList widths;
        // Each column's width becomes a percentage of the grid's width through WidthPercent; only
        // the first five page widths are compared with these.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            widths << QString::number(WidthPercent(grid->columnWidth(c), grid->width())) + QLatin1Char('%');
        const QJsonObject page = HtmlCells(first);
        QCOMPARE(page[QStringLiteral("title")].toString(), QStringLiteral("Vendégek"));
        const QJsonArray rows = page[QStringLiteral("rows")].toArray();
        // One header row plus the three guests.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(Strings(rows[0]), (QStringList{"Kártyaszám", "Vendég", "Telefon", "E-mail", "Összes db"}));
        QCOMPARE(Strings(rows[1]), (QStringList{"00000000", "Készpénzes vásárló", "", "", "0"}));
        QCOMPARE(Strings(rows[2]), (QStringList{"10000002", "Árvíztűrő Éva", "06-1", "eva@pelda.hu", "0"}));
        QCOMPARE(Strings(rows[3]), (QStringList{"10000003", "Kovács Béla", "06-2", "", "0"}));
        QCOMPARE(Strings(page[QStringLiteral("widths")]).mid(0, 5), widths);
        QFile raw(first);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QString html = FromCp1250(raw.readAll());
        // The amount column is right-aligned, its title as well.
        QVERIFY(html.contains(QStringLiteral("<strong><p align=\"right\">Összes db</strong>")));
        // Four right-aligned paragraphs: the amount column's title and its three cells.
        QCOMPARE(html.count(QStringLiteral("<p align=\"right\">")), 4);
        // The row count line counts guests only, not the header.
        QVERIFY(html.contains(QStringLiteral("Összesen 3 sor.")));
        const QString applicationTitle = w.window->windowTitle();
        QVERIFY(!applicationTitle.isEmpty());
        // The page carries the window title in a small Courier New font.
        QVERIFY(html.contains(QStringLiteral("<font face=\"Courier New\" size=\"1\">") + applicationTitle));
    }

    // "E-Mail" writes the page and hands it over without opening it; the
    // window stays open, and a cancelled window remembers no folder.
    void htmlMail()
    {
        DeskWindow w(TwoGuests, 0);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("level.htm"));
        DialogScript dialogs;
        ScriptedOpenUrl opened;
        ScriptedMail mail;
        // The answers are used in order by the two clicks: -1 leads to the missing-mail-program
        // box, and 0 shows nothing further.
        mail.pushAnswer(-1);
        mail.pushAnswer(0);
        bool open = true;
        bool stillOpen = false;
        dialogs.once(QStringLiteral("Tfrm_Grid2Html"), [&](QDialog* d) {
            Type(d, "eFilenev", file);
            Click(d, "bEMail"); // no mail program
            Click(d, "bEMail");
            // Mailing is expected to leave the open check box unticked.
            open = Child<QCheckBox>(d, "cbMegnyitas")->isChecked();
            stillOpen = d->result() != QDialog::Accepted;
        });
        w.window->action(QStringLiteral("aHtml"))->trigger();

        // Both clicks reach the mail request, but only the first produces a message box.
        QCOMPARE(mail.recorded().size(), 2);
        QCOMPARE(Texts(w.boxes),
                 QStringList{"A levél nem készíthető el, mert ezen a gépen nincs beállított levelezőprogram. "
                             "Telepítsen egyet (például a thunderbird csomagot) és az xdg-utils csomagot, "
                             "majd állítsa be alapértelmezett levelezőnek."});
        QCOMPARE(mail.recorded()[0].subject, QStringLiteral("Html küldés"));
        QCOMPARE(mail.recorded()[0].body, QStringLiteral("Html küldés"));
        QCOMPARE(mail.recorded()[0].attachments, QStringList{file});
        QVERIFY(QFile::exists(file));
        QVERIFY(!open);
        QVERIFY(stillOpen);
        QVERIFY(opened.recorded().isEmpty());
        // bOK is never clicked, so no folder is remembered even though the page was written.
        QVERIFY(Beall().HtmlDir.isEmpty());
    }

    // A page that cannot be written goes to the error display; the window
    // stays open and the folder is not remembered.
    void htmlWriteFailure()
    {
        DeskWindow w(TwoGuests, 0);
        QTemporaryDir dir;
        // A plain file named "fajl" stands where the page's folder should go, so "fajl/lap.htm"
        // cannot be written.
        QFile blocker(dir.filePath(QStringLiteral("fajl")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DialogScript dialogs;
        ScriptedOpenUrl opened;
        bool stillOpen = false;
        dialogs.once(QStringLiteral("Tfrm_Grid2Html"), [&](QDialog* d) {
            Type(d, "eFilenev", dir.filePath(QStringLiteral("fajl/lap.htm")));
            Click(d, "bOK");
            stillOpen = d->result() != QDialog::Accepted;
        });
        w.window->action(QStringLiteral("aHtml"))->trigger();
        // Exactly one error box is expected, and no page is opened.
        QCOMPARE(ErrorTexts(w.boxes).size(), 1);
        QVERIFY(stillOpen);
        QVERIFY(opened.recorded().isEmpty());
        QVERIFY(Beall().HtmlDir.isEmpty());
    }
};

// QTEST_MAIN provides main and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestExportWindows)
#include "tst_exportwindows.moc"
