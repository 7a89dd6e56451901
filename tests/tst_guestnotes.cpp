// Guest notes: the store on a test database, the notes window and its editor
// answered through the seams, and the notes report printed on the test queue.
#include "common/guestnotestore.h"
#include "common/runstate.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "masterdata/guestnoteeditor.h"
#include "masterdata/masterdatawindows.h"
#include "reports/reportswindows.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/printedpages.h"
#include "support/testdb.h"
#include "ui/datagrid.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two guests; the first has three notes (ids 1, 2, 3), the second one.
void InsertNotes()
{
    // Guest 4 gets no notes at all, which the report's "without notes" row relies on.
    ExecSql(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, telefon, irsz, varos, cim) VALUES "
                       "(2, '10000002', 'Kiss Anna', '06-30-111-2233', '1138', 'Budapest', 'Váci út 41.'),"
                       "(3, '10000003', 'Nagy Béla', '', '', '', ''),"
                       "(4, '10000004', 'Jegyzet Nélküli', '06-1-555-0000', '', '', '');"));
    // Notes 1 to 3 belong to guest 2 on three successive days, and note 4 to guest 3; the dates
    // let the report check newest-first order.
    ExecSql(QStringLiteral("INSERT INTO ugyfel_megjegyzes (ugyfel_megjegyzes, ugyfel, rovid, datum, "
                           "felhasznalo, megjegyzes) VALUES "
                           "(1, 2, 'Elveszett szemüveg', '2024-03-01', 'anna', 'A 12-es szekrényben van.'),"
                           "(2, 2, 'Hosszabbítás', '2024-03-02', 'béla', 'Éves bérletet kérdezett.'),"
                           "(3, 2, 'Szemüveg átadva', '2024-03-03', 'anna', 'Kiss Anna átvette.'),"
                           "(4, 3, 'Szemüveg', '2024-03-04', 'anna', 'Másik vendég.');"));
}

QStringList Keys(QDialog* d)
{
    // The note keys in the order the window's grid lists them, so a sort shows up as a changed
    // order.
    return Column(d, QStringLiteral("ugyfel_megjegyzes"));
}

QString PrintedText(const QString& job)
{
    const QStringList pdfs = WaitForPdfs(job);
    // Anything other than exactly one PDF yields an empty text, which then fails every content
    // check.
    if (pdfs.size() != 1)
        return QString();
    const QString text = PdfText(pdfs.first());
    // Clearing the queue after reading keeps this job's output from counting for the next row.
    RemoveQueuedPdfs(job);
    return text;
}

} // namespace

class TestGuestNotes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;

private slots:
    void init()
    {
        // Runs before every test function and data row, so each one starts with a fresh run record
        // in the folder this object keeps for its lifetime.
        OVIX_REQUIRE_DB();
        FreshRunRecord(m_dataDir.path());
    }

    // A new note is dated today and signed by the user; editing it keeps its
    // day and author. Several lines with backslashes come back unchanged, in
    // the short description too.
    void storeWritesAndKeeps()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertNotes();
        // Key -1 asks for a new, empty note of guest 3 that carries the guest's name.
        GuestNote note = ReadGuestNote(-1, 3);
        QCOMPARE(note.guestName, QStringLiteral("Nagy Béla"));
        // Quote doubling alone would let the last backslash escape the
        // closing quote.
        note.title = QStringLiteral("'idézet' C:\\mappa\\");
        note.text = QStringLiteral("első sor\\n\r\nmásodik \\ sor\n\\");
        const int key = SaveGuestNote(note, QStringLiteral("béla"));
        // Four notes exist already, so the new key must lie above them.
        QVERIFY(key > 4);
        // datum = CURDATE() evaluates to 1 when true, so a note dated today and signed by béla
        // reads back as "1béla".
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(datum = CURDATE(), felhasznalo) FROM ugyfel_megjegyzes "
                                       "WHERE ugyfel_megjegyzes = %1;")
                            .arg(key),
                        QString()),
                 QStringLiteral("1béla"));
        GuestNote stored = ReadGuestNote(key, 3);
        QCOMPARE(stored.title, note.title);
        QCOMPARE(stored.text, note.text);

        // Moving the date into the past makes keeping the day visible; a note saved today would
        // look the same either way.
        ExecSql(
            QStringLiteral("UPDATE ugyfel_megjegyzes SET datum = '2024-01-02' WHERE ugyfel_megjegyzes = %1;")
                .arg(key));
        stored.text = QStringLiteral("javítva");
        // Saving an existing note returns its own key, not a new one.
        QCOMPARE(SaveGuestNote(stored, QStringLiteral("anna")), key);
        // The earlier day and the author béla stay, although anna saved the edit; only the text
        // changes.
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(datum, ' ', felhasznalo, ' ', megjegyzes) FROM "
                                       "ugyfel_megjegyzes WHERE ugyfel_megjegyzes = %1;")
                            .arg(key),
                        QString()),
                 QStringLiteral("2024-01-02 béla javítva"));
    }

    void storeRefusesTextTheDatabaseCannotHold()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertNotes();
        GuestNote note = ReadGuestNote(-1, 3);
        // The title holds õ, text of the kind the test name says the database cannot hold, so the
        // save must throw.
        note.title = QStringLiteral("Tõnu");
        QVERIFY_THROWS_EXCEPTION(OvixError, SaveGuestNote(note, QStringLiteral("anna")));
        // The count stays at the four inserted notes, so nothing was written before the refusal.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel_megjegyzes;"), -1), 4);
    }

    // The window opens oldest first; "Sorszám" sorts newest first, another
    // column ascending. Two words found in different fields narrow the list
    // to the notes that hold both; an empty box lists them all again.
    void windowSortsAndSearches()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertNotes();
        DialogScript script;
        // Handlers are keyed by the dialog's object name and do their checks while that dialog is
        // open.
        script.on(QStringLiteral("Tfrm_Ugyfel_megjegyzes"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Megjegyzések"));
            QVERIFY(Child<QLabel>(d, "Caption")->text().startsWith(QStringLiteral("Kiss Anna")));
            QCOMPARE(Keys(d), (QStringList{"1", "2", "3"}));
            QCOMPARE(Child<QPlainTextEdit>(d, "NoteTextBox")->toPlainText(),
                     QStringLiteral("A 12-es szekrényben van."));
            QVERIFY(Child<QLabel>(d, "RecordedLabel")->text().endsWith(QStringLiteral("anna")));

            auto* header = Child<DataGrid>(d, "DBGrid1")->horizontalHeader();
            // Section 0 is Sorszám, which sorts newest first.
            emit header->sectionClicked(0);
            QCOMPARE(Keys(d), (QStringList{"3", "2", "1"}));
            // Section 2 sorts by short description ascending: Elveszett szemüveg, Hosszabbítás,
            // Szemüveg átadva.
            emit header->sectionClicked(2);
            QCOMPARE(Keys(d), (QStringList{"1", "2", "3"})); // Elveszett, Hosszabbítás, Szemüveg

            // "szemüveg" in the short description, "anna" in the name of
            // every note of the guest and in one text.
            auto* search = Child<QLineEdit>(d, "Edit1");
            // "szemüveg" matches notes 1 and 3, and "átvette" only the text of note 3, so both
            // words together leave just note 3.
            TypeInto(search, QStringLiteral("szemüveg átvette"));
            QCOMPARE(Keys(d), QStringList{"3"});
            search->clear();
            // "szekrény" appears only in the text of note 1, and the comma separates the words
            // just as a blank would.
            TypeInto(search, QStringLiteral("szekrény, anna"));
            QCOMPARE(Keys(d), QStringList{"1"});
            search->clear();
            QCOMPARE(Keys(d), (QStringList{"1", "2", "3"}));
        });
        ShowGuestNotes(nullptr, 2);
        // No dialog other than the notes window was opened.
        QCOMPARE(script.shown(), QStringList{QStringLiteral("Tfrm_Ugyfel_megjegyzes")});
    }

    // "Új" writes through the editor and stands on the new note; "Töröl"
    // asks first.
    void newAndDeleteFromTheWindow()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertNotes();
        ScriptedMessageBoxes boxes;
        // The single queued yes answers the deletion question that comes later in the script.
        boxes.pushAnswer(true);
        DialogScript script;
        script.on(QStringLiteral("Tfrm_Ugyfel_megjegyzes_Szerkeszt"), [](QDialog* d) {
            QCOMPARE(Child<QLabel>(d, "GuestNameLabel")->text(), QStringLiteral("Nagy Béla"));
            // The editor limits the short description to 50 characters.
            QCOMPARE(Child<QLineEdit>(d, "rovid")->maxLength(), 50);
            Type(d, "rovid", QStringLiteral("Új jegyzet"));
            Child<QPlainTextEdit>(d, "megjegyzes")->setPlainText(QStringLiteral("két\nsor"));
            Child<QAction>(d, "aElfogad")->trigger();
        });
        script.on(QStringLiteral("Tfrm_Ugyfel_megjegyzes"), [](QDialog* d) {
            QCOMPARE(Keys(d), QStringList{"4"});
            // aUj opens the editor, whose handler above types and accepts. Afterwards the window
            // lists two notes and stands on the new one, whose text it shows.
            Child<QAction>(d, "aUj")->trigger();
            QCOMPARE(Keys(d).size(), 2);
            QCOMPARE(Child<QPlainTextEdit>(d, "NoteTextBox")->toPlainText(), QStringLiteral("két\nsor"));
            // Deleting acts on the current row, the new note, once the confirmation box is
            // answered.
            Child<QAction>(d, "aTorol")->trigger();
            QCOMPARE(Keys(d), QStringList{"4"});
        });
        ShowGuestNotes(nullptr, 3);
        QCOMPARE(boxes.recorded().size(), 1);
        QCOMPARE(boxes.recorded().first().text, QStringLiteral("Valóban töröljem a sort?"));
        // Only note 4's short description remains for guest 3, so the new note is gone and the
        // original one stayed.
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(rovid) FROM ugyfel_megjegyzes WHERE ugyfel = 3;"),
                        QString()),
                 QStringLiteral("Szemüveg"));
    }

    // "Bezár" writes nothing; text the database cannot hold keeps the
    // editor open with the refusal shown.
    void editorCloseAndRefusal()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertNotes();
        ScriptedMessageBoxes boxes;
        DialogScript script;
        // once() answers only the next opening, so the second editor call below gets its own
        // handler.
        script.once(QStringLiteral("Tfrm_Ugyfel_megjegyzes_Szerkeszt"), [](QDialog* d) {
            Type(d, "rovid", QStringLiteral("Másik"));
            Child<QAction>(d, "aBezar")->trigger();
        });
        // -1 means the editor closed without saving anything.
        QCOMPARE(EditGuestNote(nullptr, 4, 3), -1);
        script.once(QStringLiteral("Tfrm_Ugyfel_megjegyzes_Szerkeszt"), [](QDialog* d) {
            // The € sign is refused like the title in the store test, so accepting must keep the
            // dialog open.
            Child<QPlainTextEdit>(d, "megjegyzes")->setPlainText(QStringLiteral("ár: 5 €"));
            Child<QAction>(d, "aElfogad")->trigger();
            QVERIFY(d->result() != QDialog::Accepted);
        });
        QCOMPARE(EditGuestNote(nullptr, 4, 3), -1);
        QCOMPARE(boxes.recorded().size(), 1);
        // The refusal names the field by its label in Hungarian quotes.
        QVERIFY(boxes.recorded().first().text.contains(QStringLiteral("„Megjegyzés szövege”")));
        // Short description and text still read "Szemüveg" and "Másik vendég.": neither the
        // "Másik" typed before Bezár nor the refused text was stored.
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(rovid, megjegyzes) FROM ugyfel_megjegyzes "
                                       "WHERE ugyfel_megjegyzes = 4;"),
                        QString()),
                 QStringLiteral("SzemüvegMásik vendég."));
    }

    // The report asks its target with the first installed printer proposed;
    // a guest without notes prints only the header and the summary.
    void report_data()
    {
        QTest::addColumn<int>("guest");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        // A guest without notes prints none of his own data, not even name or phone.
        QTest::newRow("without notes")
            << 4 << QStringList{}
            << QStringList{QStringLiteral("Jegyzet Nélküli"), QStringLiteral("06-1-555-0000"),
                           QStringLiteral("Szemüveg")};
        // 2024.03.03 is note 3's date in the year.month.day form the report prints. "Másik
        // vendég." belongs to guest 3 and must not appear.
        QTest::newRow("notes newest first") << 2 << QStringList{QStringLiteral("Kiss Anna"),
                                                                QStringLiteral("06-30-111-2233"),
                                                                QStringLiteral("1138 Budapest Váci út 41."),
                                                                QStringLiteral("2024.03.03"),
                                                                QStringLiteral("Szemüveg átadva"),
                                                                QStringLiteral("Éves bérletet kérdezett.")}
                                            << QStringList{QStringLiteral("Másik vendég.")};
    }
    void report()
    {
        OVIX_REQUIRE_PRINTER();
        QFETCH(int, guest);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        TestDatabase tdb;
        tdb.connectMain();
        InsertNotes();
        // Neither the configured printer nor the preview setting counts.
        Beall().PrinterName = QStringLiteral("Nincs ilyen");
        Beall().Preview = false;
        DialogScript script;
        script.on(QStringLiteral("Tfrm_NyomtatasTipus"), [](QDialog* d) {
            auto* box = Child<QComboBox>(d, "PrinterBox");
            QVERIFY(!box->isEditable());
            // Index 0 is the first installed printer, proposed whatever the setting says.
            QCOMPARE(box->currentIndex(), 0);
            Child<QRadioButton>(d, "PrintItem")->setChecked(true);
            // After the proposal is checked, the test printer is chosen so the output reaches the
            // queue that PrintedText reads.
            box->setCurrentText(TestPrinter());
            Click(d, "OKButton");
        });
        const QString job = QStringLiteral("qrUgyfel_Megjegyzes");
        // Leftover PDFs of this job are removed first, so PrintedText finds only this print.
        RemoveQueuedPdfs(job);
        PrintGuestNotes(nullptr, guest);
        const QString text = PrintedText(job);
        // Every printout carries the title, the program name, the page number and the report's
        // name besides the row's own lines.
        for (const QString& e :
             QStringList{QStringLiteral("Megjegyzések"), QStringLiteral("Ovix"), QStringLiteral("oldal: 1"),
                         QStringLiteral("qrUgyfel_Megjegyzes")} +
                 expected)
            QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" not in:\n") + text));
        for (const QString& a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" in:\n") + text));
        // Newest first: note 3 of 2024-03-03 must come before note 2 of 2024-03-02.
        if (guest == 2)
            QVERIFY(text.indexOf(QStringLiteral("Szemüveg átadva")) <
                    text.indexOf(QStringLiteral("Hosszabbítás")));
    }

    // "Mégsem" in the target dialog prints nothing.
    void reportCancelled()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertNotes();
        // No handler is registered for the target dialog; the only check is that nothing but that
        // dialog was shown.
        DialogScript script;
        PrintGuestNotes(nullptr, 2);
        QCOMPARE(script.shown(), QStringList{QStringLiteral("Tfrm_NyomtatasTipus")});
    }
};

QTEST_MAIN(TestGuestNotes)
#include "tst_guestnotes.moc"
