/*
 * Drives the guest windows end to end against a test database: the guest editor, the guest
 * chooser, the name-list import and the deleted-cards list. Open dialogs are handled by
 * DialogScript callbacks keyed on the dialog's class name, and message boxes and file dialogs are
 * answered from queued answers. Each test connects a TestDatabase, seeds rows with ExecSql,
 * registers its handlers and calls the entry function (EditGuest, ChooseGuestWithCard,
 * ImportGuestList or ShowDeletedCards). It then checks the returned key or caption, the texts
 * shown and the stored ugyfel rows. QtTest runs init before every test to rebuild the run record,
 * whose rights flags and picture folder the windows read.
 */
#include "common/photoview.h"
#include "common/runstate.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/sqlexec.h"
#include "masterdata/masterdatawindows.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/datagrid.h"
#include "ui/dialogseams.h"
#include "ui/listwindow.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Guest 2 is the one edited; 4 is soft-deleted. Key 1 is the cash-sale
// guest ("Készpénzes vásárló"), listed like any other guest.
void InsertGuests()
{
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, telefon, emil, torolve) VALUES "
                           "(2, '10000002', 'Albert Kolos', '+36 30 111 2222', 'albert@pelda.hu', 'N'),"
                           "(3, '10000003', 'Kovács Anna', '06 1 555 0303', 'anna@pelda.hu', 'N'),"
                           "(4, '10000004', 'Törölt Teréz', NULL, NULL, 'I'),"
                           "(5, '22220005', 'Nagy Béla', '99', 'KOVI@pelda.hu', 'N'),"
                           "(6, '10000006', 'Őri Ödön', NULL, 'odon@pelda.hu', 'N');"));
}

// Reads one column of one guest as text. IFNULL turns SQL NULL into '<null>', and '<no row>' is
// SqlStr's fallback for a missing guest, so a NULL column and a missing row compare differently.
// The field name is pasted into the SQL as written, so it must be a real ugyfel column.
QString GuestText(int key, const QString& field)
{
    return SqlStr(
        QStringLiteral("SELECT IFNULL(%1, '<null>') FROM ugyfel WHERE ugyfel = %2;").arg(field).arg(key),
        QStringLiteral("<no row>"));
}

// Counts ugyfel rows matching a raw WHERE clause. The -1 fallback can never be a real count, so a
// failed query fails any comparison with 0 or more.
int Count(const QString& where)
{
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel WHERE %1;").arg(where), -1);
}

// Text of a field on the list window's current row, used to see where the chooser or the
// deleted-cards list has put its cursor; d must be a ListWindow.
QString Current(QDialog* d, const QString& field)
{
    return qobject_cast<ListWindow*>(d)->data().currentValue(field).toString();
}

// Fires a window action looked up by object name, the way its button or shortcut would.
void Trigger(QDialog* d, const char* action)
{
    Child<QAction>(d, action)->trigger();
}

// Writes a solid-colour JPEG of the given size; the photo tests only look at the size and the
// file's existence, never at the pixels.
void SavePicture(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path, "JPG"));
}

} // namespace

// One test object serves every test. init only creates the Pics folder and deletes nothing in it,
// so a photo written by one test can still be there in a later one; each photo test writes the
// file it relies on.
class TestGuests : public QObject
{
    Q_OBJECT

private slots:
    // Both rights are switched on here, so a test that needs a missing right clears it after init,
    // as the restricted-editing and soft-delete tests do.
    void init()
    {
        OVIX_REQUIRE_DB();
        QVERIFY(m_dir.isValid());
        TBeall& beall = FreshRunRecord(m_dir.path());
        // Lehetmodosit false makes every line edit of the editor read-only; Torzsszerkeszt false
        // gives the no-right message on delete in the chooser.
        beall.Lehetmodosit = true;
        beall.Torzsszerkeszt = true;
        // Photo files are looked up as Pictures plus '/', the guest key padded to five digits, and
        // '.jpg'; for example, key 2 gives Pics/00002.jpg.
        beall.Pictures = m_dir.filePath(QStringLiteral("Pics"));
        QDir().mkpath(Beall().Pictures);
    }

    // OK with every box empty stores only the creator and a 0 discount;
    // Mégsem stores nothing.
    void newGuestWithEmptyBoxes()
    {
        // Each test opens and connects its own database before seeding rows or opening a window.
        TestDatabase tdb;
        tdb.connectMain();
        DialogScript dialogs;
        dialogs.once(QStringLiteral("Tfrm_Szerkeszt"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Vendég adatai"));
            QCOMPARE(Child<QLineEdit>(d, "kedvezmeny")->text(), QStringLiteral("0"));
            Snapshot(d, QStringLiteral("guesteditor"));
            Click(d, "OKButton1");
        });
        // Key -1 opens the editor for a new guest. When it is accepted, the new key comes back,
        // and it must be above 1 because key 1 is the cash-sale guest.
        const int key = EditGuest(nullptr, -1);
        QVERIFY(key > 1);
        // felhasznalo is filled although no box was touched, and kedvezmeny is 0 from the box's
        // default rather than NULL.
        QCOMPARE(GuestText(key, QStringLiteral("felhasznalo")), QStringLiteral("anna"));
        QCOMPARE(GuestText(key, QStringLiteral("kedvezmeny")), QStringLiteral("0"));
        // Every box left empty is stored as NULL, not as an empty string; '<null>' is what
        // GuestText turns NULL into.
        for (const char* field :
             {"ugyfel_nev", "telefon", "emil", "irsz", "varos", "cim", "megjegyzes", "kapcsolat"})
            QCOMPARE(GuestText(key, QLatin1String(field)), QStringLiteral("<null>"));
        // A newly saved guest is not marked deleted.
        QCOMPARE(GuestText(key, QStringLiteral("torolve")), QStringLiteral("N"));

        // On the second opening, the typed name is dropped on Mégsem: EditGuest returns -1, and
        // only the one guest saved above exists above key 1.
        dialogs.once(QStringLiteral("Tfrm_Szerkeszt"), [](QDialog* d) {
            Type(d, "ugyfel_nev", QStringLiteral("Meggondolta"));
            Click(d, "CancelButton2");
        });
        QCOMPARE(EditGuest(nullptr, -1), -1);
        QCOMPARE(Count(QStringLiteral("ugyfel > 1")), 1);
    }

    // Editing keeps what was not touched, writes the typed values (discount
    // with a decimal comma) and returns the key.
    void editGuestSavesTypedValues()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        // The stored 12.5 must appear as '12,5', and the typed '7,5' must be stored as 7.5, so the
        // discount box converts between the decimal comma and the point in both directions.
        ExecSql(QStringLiteral("UPDATE ugyfel SET kedvezmeny = 12.5 WHERE ugyfel = 2;"));
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [](QDialog* d) {
            QCOMPARE(Child<QLineEdit>(d, "ugyfel_nev")->text(), QStringLiteral("Albert Kolos"));
            QCOMPARE(Child<QLineEdit>(d, "kedvezmeny")->text(), QStringLiteral("12,5"));
            Type(d, "kedvezmeny", QStringLiteral("7,5"));
            Type(d, "cim", QStringLiteral("Fő utca 1."));
            // Line breaks in the note are stored as they are.
            Child<QPlainTextEdit>(d, "megjegyzes")->setPlainText(QStringLiteral("első sor\nmásodik sor"));
            Click(d, "OKButton1");
        });
        QCOMPARE(EditGuest(nullptr, 2), 2);
        QCOMPARE(GuestText(2, QStringLiteral("kedvezmeny")), QStringLiteral("7.5"));
        QCOMPARE(GuestText(2, QStringLiteral("cim")), QStringLiteral("Fő utca 1."));
        QCOMPARE(GuestText(2, QStringLiteral("megjegyzes")), QStringLiteral("első sor\nmásodik sor"));
        // The phone was never touched and still holds the seeded value, so saving writes untouched
        // fields back unchanged.
        QCOMPARE(GuestText(2, QStringLiteral("telefon")), QStringLiteral("+36 30 111 2222"));
    }

    // Leaving the card box with Enter checks the number among every guest,
    // deleted ones included; the guest's own number is no warning.
    void cardNumberWarning_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("boxes");
        // Every warning is this prefix with its CR LF, then 'name: card'; a guest with no name
        // gives just ': card'.
        const QString prefix = QStringLiteral("Ez a kártyaszám már használatban van: \r\n");
        // Guest 2 is the guest being edited, so its own card shows nothing.
        QTest::newRow("own") << QStringLiteral("10000002") << QStringList();
        QTest::newRow("another guest's")
            << QStringLiteral("10000003") << QStringList{prefix + QStringLiteral("Kovács Anna: 10000003")};
        QTest::newRow("a deleted guest's")
            << QStringLiteral("10000004") << QStringList{prefix + QStringLiteral("Törölt Teréz: 10000004")};
        // Row inserted below with a card and no name, so the warning has nothing before the colon.
        QTest::newRow("a generated card without a name")
            << QStringLiteral("20000014") << QStringList{prefix + QStringLiteral(": 20000014")};
        // An unused number, an empty box and a number with a quote in it all pass without any
        // message box.
        QTest::newRow("unused") << QStringLiteral("77777777") << QStringList();
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("quote") << QStringLiteral("1'2") << QStringList();
    }

    void cardNumberWarning()
    {
        QFETCH(QString, card);
        QFETCH(QStringList, boxes);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        // As the card generator leaves it: a number and no name.
        ExecSql(QStringLiteral("INSERT INTO ugyfel (kartya) VALUES ('20000014');"));
        ScriptedMessageBoxes shown;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [&](QDialog* d) {
            // Makes the editor the active window so that focus moves and key clicks reach the
            // boxes.
            QVERIFY(ShowActive(d));
            auto* box = Child<QLineEdit>(d, "kartya");
            // Focus goes in first, so Return leaves the card box, and leaving it is what runs the
            // check.
            box->setFocus();
            box->setText(card);
            QTest::keyClick(box, Qt::Key_Return);
            // A warning only: the focus has moved on all the same.
            QVERIFY(Child<QLineEdit>(d, "telefon")->hasFocus());
        });
        // The handler never clicks OK, so EditGuest returns -1 in every row; only the message
        // texts are compared.
        QCOMPARE(EditGuest(nullptr, 2), -1);
        QCOMPARE(Texts(shown), boxes);
    }

    // Card numbers are unique: saving a taken one (or a second empty one)
    // is refused in Hungarian and the editor stays open with the typed data.
    void takenCardIsRefusedOnSave_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("message");
        QTest::newRow("another guest's") << QStringLiteral("10000003")
                                         << QStringLiteral("Ez a kártyaszám már használatban van, nem "
                                                           "menthető: 10000003");
        QTest::newRow("second empty card")
            << QString() << QStringLiteral("Üres kártyaszámmal már van ügyfél, adjon meg kártyaszámot.");
    }

    void takenCardIsRefusedOnSave()
    {
        QFETCH(QString, card);
        QFETCH(QString, message);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        // A guest with an empty card already exists, so the 'second empty card' row collides on ''
        // while the other row collides with guest 3's card.
        ExecSql(QStringLiteral("INSERT INTO ugyfel (kartya, ugyfel_nev) VALUES ('', 'Kártya nélkül');"));
        ScriptedMessageBoxes shown;
        bool stayedOpen = false;
        DialogScript dialogs;
        dialogs.once(QStringLiteral("Tfrm_Szerkeszt"), [&](QDialog* d) {
            Type(d, "kartya", card);
            Type(d, "ugyfel_nev", QStringLiteral("Új Vendég"));
            Click(d, "OKButton1");
            // Checked right after OK: the editor must not be accepted, and the typed name must
            // still be in its box.
            stayedOpen = d->result() != QDialog::Accepted &&
                         Child<QLineEdit>(d, "ugyfel_nev")->text() == QStringLiteral("Új Vendég");
            // Cancelling then closes the editor, so EditGuest returns -1 and no row named 'Új
            // Vendég' is stored.
            Click(d, "CancelButton1");
        });
        QCOMPARE(EditGuest(nullptr, -1), -1);
        QVERIFY(stayedOpen);
        QCOMPARE(Texts(shown), QStringList{message});
        QCOMPARE(Count(QStringLiteral("ugyfel_nev = 'Új Vendég'")), 0);
    }

    void postalCodeFillsOnlyAnEmptyTown_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typedTown");
        QTest::addColumn<QString>("town");
        QTest::newRow("known code, empty town")
            << QStringLiteral("6720") << QString() << QStringLiteral("Szeged");
        QTest::newRow("town already typed")
            << QStringLiteral("6720") << QStringLiteral("Makó") << QStringLiteral("Makó");
        QTest::newRow("unknown code") << QStringLiteral("0000") << QString() << QString();
    }

    void postalCodeFillsOnlyAnEmptyTown()
    {
        QFETCH(QString, code);
        QFETCH(QString, typedTown);
        QFETCH(QString, town);
        TestDatabase tdb;
        tdb.connectMain();
        // Only 6720 is a known code, so '0000' finds nothing and the town stays empty.
        ExecSql(QStringLiteral("INSERT INTO irsz (irsz, varos) VALUES ('6720', 'Szeged');"));
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [&](QDialog* d) {
            QVERIFY(ShowActive(d));
            // The town is typed before the code, so the 'town already typed' row shows that Makó
            // is kept even though 6720 belongs to Szeged.
            Type(d, "varos", typedTown);
            auto* box = Child<QLineEdit>(d, "irsz");
            box->setFocus();
            box->setText(code);
            // Return leaves the postal-code box, which runs the lookup; the town is checked
            // straight after.
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(Child<QLineEdit>(d, "varos")->text(), town);
        });
        // Never accepted, so nothing is saved and -1 comes back.
        QCOMPARE(EditGuest(nullptr, -1), -1);
    }

    // Enter moves on, except in the note, where it starts a new line;
    // Ctrl+Enter outside the note saves; the focused box is sky blue.
    void editorKeys()
    {
        TestDatabase tdb;
        tdb.connectMain();
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [](QDialog* d) {
            QVERIFY(ShowActive(d));
            auto* name = Child<QLineEdit>(d, "ugyfel_nev");
            // The name box has the focus on opening, and the focused box's base colour is 166,
            // 202, 240; the check further down shows the colour goes once focus leaves.
            QVERIFY(name->hasFocus());
            QCOMPARE(name->palette().color(QPalette::Base), QColor(166, 202, 240));
            QTest::keyClicks(name, QStringLiteral("Kiss Anna"));
            // Return moves the focus on from the name to the card box without closing the editor.
            QTest::keyClick(name, Qt::Key_Return);
            QVERIFY(Child<QLineEdit>(d, "kartya")->hasFocus());
            QVERIFY(name->palette().color(QPalette::Base) != QColor(166, 202, 240));
            auto* note = Child<QPlainTextEdit>(d, "megjegyzes");
            note->setFocus();
            QTest::keyClicks(note, QStringLiteral("a"));
            // Here Return adds a line break instead of moving on, which gives the stored 'a\nb'.
            QTest::keyClick(note, Qt::Key_Return);
            QTest::keyClicks(note, QStringLiteral("b"));
            // Ctrl+Return inside the note does not save; the dialog is still visible.
            QTest::keyClick(note, Qt::Key_Return, Qt::ControlModifier);
            QVERIFY(d->isVisible());
            // Tab leaves the note instead of adding a tab character, so the note stays 'a\nb';
            // Ctrl+Return in kapcsolat then saves the guest.
            QTest::keyClick(note, Qt::Key_Tab);
            QVERIFY(Child<QLineEdit>(d, "kapcsolat")->hasFocus());
            QTest::keyClick(Child<QLineEdit>(d, "kapcsolat"), Qt::Key_Return, Qt::ControlModifier);
        });
        const int key = EditGuest(nullptr, -1);
        QVERIFY(key > 1);
        QCOMPARE(GuestText(key, QStringLiteral("ugyfel_nev")), QStringLiteral("Kiss Anna"));
        QCOMPARE(GuestText(key, QStringLiteral("megjegyzes")), QStringLiteral("a\nb"));
    }

    // Keys of the list pattern in the chooser: arrows and Enter hand the
    // focus from the box to the grid, a letter typed in the grid goes back
    // to the box (and filters), F2 edits, Esc closes.
    void chooserKeys()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        DialogScript dialogs;
        // F2 in the chooser opens the editor; this handler cancels it at once so the chooser
        // handler can go on.
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [](QDialog* d) { Click(d, "CancelButton1"); });
        dialogs.on(QStringLiteral("Tfrm_UgyfelValaszt"), [](QDialog* d) {
            QVERIFY(ShowActive(d));
            auto* search = Child<QLineEdit>(d, "Edit1");
            auto* grid = qobject_cast<ListWindow*>(d)->grid();
            search->setFocus();
            // Down in the search box hands the focus to the grid.
            QTest::keyClick(search, Qt::Key_Down);
            QVERIFY(grid->hasFocus());
            // The letter typed in the grid lands in the search box as 'k' and moves the focus
            // there.
            QTest::keyClick(grid, Qt::Key_K, Qt::ShiftModifier, 0);
            QVERIFY(search->hasFocus());
            QCOMPARE(search->text(), QStringLiteral("k"));
            // 'k' leaves four of the five live guests: only Őri Ödön has no k in the name, card or
            // e-mail, and no phone.
            QCOMPARE(Column(d, QStringLiteral("ugyfel_nev")).size(), 4);
            // Return in the search box hands the focus to the grid and does not close the chooser.
            QTest::keyClick(search, Qt::Key_Return);
            QVERIFY(grid->hasFocus());
            QVERIFY(d->isVisible());
            QTest::keyClick(grid, Qt::Key_F2);
            QTest::keyClick(grid, Qt::Key_Escape);
        });
        // Esc closes with no choice, so the key is -1. shown() lists the chooser and then the
        // editor opened from it by F2.
        QCOMPARE(ChooseGuestWithCard(nullptr, 2).key, -1);
        QCOMPARE(dialogs.shown(),
                 (QStringList{QStringLiteral("Tfrm_UgyfelValaszt"), QStringLiteral("Tfrm_Szerkeszt")}));
    }

    // Without the right to modify only the note (and the photo) can change.
    void restrictedEditingChangesOnlyTheNote()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        // Has more decimals than the box shows, so a save that wrote the displayed value back
        // would change the stored number.
        ExecSql(QStringLiteral("UPDATE ugyfel SET kedvezmeny = 12.3456789 WHERE ugyfel = 2;"));
        // Cleared after init has set it, so only this test runs with restricted rights.
        Beall().Lehetmodosit = false;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [](QDialog* d) {
            // Every line edit is read-only and takes no focus, so nothing can be typed or tabbed
            // into.
            for (auto* box : d->findChildren<QLineEdit*>()) {
                QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
                QCOMPARE(box->focusPolicy(), Qt::NoFocus);
            }
            auto* note = Child<QPlainTextEdit>(d, "megjegyzes");
            QVERIFY(!note->isReadOnly());
            note->setPlainText(QStringLiteral("csak ez"));
            Click(d, "OKButton1");
        });
        // OK still saves and returns the key, but only the note is different afterwards.
        QCOMPARE(EditGuest(nullptr, 2), 2);
        QCOMPARE(GuestText(2, QStringLiteral("megjegyzes")), QStringLiteral("csak ez"));
        QCOMPARE(GuestText(2, QStringLiteral("ugyfel_nev")), QStringLiteral("Albert Kolos"));
        // Shown to six digits, kept as stored.
        QCOMPARE(GuestText(2, QStringLiteral("kedvezmeny")), QStringLiteral("12.3456789"));
    }

    void photoFitsThePanel_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("shown");
        // 1000 x 800 in the 325 x 417 panel is limited by width: the scale is 325 / 1000 = 0.325,
        // giving 325 x 260. It is centred vertically at (417 - 260) / 2 = 78.5, shown at 78.
        QTest::newRow("1000 x 800 scaled by 0.325") << QSize(1000, 800) << QRect(0, 78, 325, 260);
        // A picture smaller than the panel is not enlarged, only centred: x = (325 - 100) / 2 =
        // 112.5 gives 112, and y = (417 - 100) / 2 = 158.5 gives 158.
        QTest::newRow("100 x 100 unscaled, centred") << QSize(100, 100) << QRect(112, 158, 100, 100);
    }

    void photoFitsThePanel()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, shown);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        // The editor finds guest 2's photo under this name as it opens.
        SavePicture(Beall().Pictures + QStringLiteral("/00002.jpg"), picture.width(), picture.height());
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [&](QDialog* d) {
            auto* view = Child<PhotoView>(d, "PhotoPanel");
            // The expected rectangles depend on this fixed panel size.
            QCOMPARE(view->size(), QSize(325, 417));
            QVERIFY(view->hasPhoto());
            QCOMPARE(view->photoRect(), shown);
            // Only the large picture is snapshotted, on the tab at index 1.
            if (picture.width() == 1000) {
                Child<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
                Snapshot(d, QStringLiteral("guesteditor_photo"));
            }
        });
        // The result is not checked; the handler never accepts.
        EditGuest(nullptr, 2);
    }

    // "Kép választás" saves a new guest first, so the photo is named by its
    // key and the guest stays even after Mégsem; only ".jpg" files are
    // copied. "Kép törlése" removes the file after a yes.
    void choosingAndRemovingThePhoto_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("copied");
        // Only the lower-case '.jpg' extension is copied; '.JPG' and '.jpeg' files are JPEGs too
        // but are not taken. The 'cancelled' row answers the file dialog with an empty path.
        QTest::newRow(".jpg") << QStringLiteral("arckep.jpg") << true;
        QTest::newRow(".JPG") << QStringLiteral("arckep.JPG") << false;
        QTest::newRow(".jpeg") << QStringLiteral("arckep.jpeg") << false;
        QTest::newRow("cancelled") << QString() << false;
    }

    void choosingAndRemovingThePhoto()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, copied);
        TestDatabase tdb;
        tdb.connectMain();
        QTemporaryDir source;
        // The cancelled row writes no source file and answers the file dialog with an empty
        // string.
        const QString file = fileName.isEmpty() ? QString() : source.filePath(fileName);
        if (!file.isEmpty())
            SavePicture(file, 40, 30);
        ScriptedFileDialogs files;
        // One file-dialog answer. For the message boxes, no is queued for the first delete
        // question and yes for the second.
        files.pushAnswer(file);
        ScriptedMessageBoxes boxes;
        boxes.pushAnswer(false);
        boxes.pushAnswer(true);
        int key = -1;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [&](QDialog* d) {
            Type(d, "ugyfel_nev", QStringLiteral("Fotós Fanni"));
            Click(d, "KepValasztButton");
            // Choosing a photo has already saved the new guest, so its key can be read from the
            // table while the editor is still open.
            key = SqlInt(QStringLiteral("SELECT ugyfel FROM ugyfel WHERE ugyfel_nev = 'Fotós Fanni';"), -1);
            auto* view = Child<PhotoView>(d, "PhotoPanel");
            // hasPhoto follows whether the file was copied, and answering no to the delete
            // question leaves it that way.
            QCOMPARE(view->hasPhoto(), copied);
            Click(d, "KepTorolButton"); // no
            QCOMPARE(view->hasPhoto(), copied);
            Click(d, "KepTorolButton"); // yes
            QVERIFY(!view->hasPhoto());
            // Cancelling after the photo steps makes EditGuest return -1, yet the guest saved by
            // the photo choice stays, as key > 1 below shows.
            Click(d, "CancelButton2");
        });
        QCOMPARE(EditGuest(nullptr, -1), -1);
        QVERIFY(key > 1);
        // The file dialog opened exactly once, with this caption.
        QCOMPARE(files.recorded().size(), 1);
        QCOMPARE(files.recorded().first().caption, QStringLiteral("Kép választása"));
        // The delete question is asked on both clicks, even in rows where no photo was copied.
        QCOMPARE(Texts(boxes), QStringList(2, QStringLiteral("Valóban töröljem a képet?")));
        QCOMPARE(boxes.recorded().first().caption, QStringLiteral("Megerősítés"));
        // After the yes, no file named by the key remains; for example, key 7 would be checked as
        // Pics/00007.jpg.
        QVERIFY(
            !QFile::exists(Beall().Pictures + QStringLiteral("/%1.jpg").arg(key, 5, 10, QLatin1Char('0'))));
    }

    void choosingAPhotoCopiesIt()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        QTemporaryDir source;
        // A 1000 x 800 source is chosen to replace guest 2's existing 100 x 100 photo.
        SavePicture(source.filePath(QStringLiteral("uj.jpg")), 1000, 800);
        SavePicture(Beall().Pictures + QStringLiteral("/00002.jpg"), 100, 100);
        ScriptedFileDialogs files;
        files.pushAnswer(source.filePath(QStringLiteral("uj.jpg")));
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [](QDialog* d) {
            Click(d, "KepValasztButton");
            // The panel shows the new picture at once, with the same scaled rectangle as in
            // photoFitsThePanel_data.
            QCOMPARE(Child<PhotoView>(d, "PhotoPanel")->photoRect(), QRect(0, 78, 325, 260));
            Click(d, "OKButton2");
        });
        QCOMPARE(EditGuest(nullptr, 2), 2);
        // The copy overwrote the old file, so the stored image now has the source's size.
        QCOMPARE(QImage(Beall().Pictures + QStringLiteral("/00002.jpg")).size(), QSize(1000, 800));
    }

    // Filter mode: every guest whose name, phone, card or e-mail contains the
    // text, in any case; an empty box lists everyone again.
    void chooserFilterMode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The live guests in the order the grid must show them, cash-sale guest included; the
        // deleted Törölt Teréz never appears.
        const QStringList everyone{QStringLiteral("Albert Kolos"), QStringLiteral("Készpénzes vásárló"),
                                   QStringLiteral("Kovács Anna"), QStringLiteral("Nagy Béla"),
                                   QStringLiteral("Őri Ödön")};
        QTest::newRow("empty") << QString() << everyone;
        QTest::newRow("name or e-mail, lower case")
            << QStringLiteral("ko")
            << QStringList{QStringLiteral("Albert Kolos"), QStringLiteral("Kovács Anna"),
                           QStringLiteral("Nagy Béla")};
        QTest::newRow("upper case") << QStringLiteral("KOV")
                                    << QStringList{QStringLiteral("Kovács Anna"),
                                                   QStringLiteral("Nagy Béla")};
        QTest::newRow("phone") << QStringLiteral("555") << QStringList{QStringLiteral("Kovács Anna")};
        // '2222' finds Albert Kolos through the phone '+36 30 111 2222' and Nagy Béla through the
        // card 22220005.
        QTest::newRow("card") << QStringLiteral("2222")
                              << QStringList{QStringLiteral("Albert Kolos"), QStringLiteral("Nagy Béla")};
        QTest::newRow("e-mail") << QStringLiteral("ODON@") << QStringList{QStringLiteral("Őri Ödön")};
        // Case is ignored for accented letters too: 'őRI' matches 'Őri'.
        QTest::newRow("accented, any case")
            << QStringLiteral("őRI") << QStringList{QStringLiteral("Őri Ödön")};
        // The '%' and quote rows match nothing, so the typed text is matched literally and does
        // not act as a pattern.
        QTest::newRow("wildcard taken literally") << QStringLiteral("%") << QStringList();
        QTest::newRow("quote") << QStringLiteral("O'B") << QStringList();
    }

    void chooserFilterMode()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_UgyfelValaszt"), [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Ügyfél választása"));
            // With no k1 written, SpeedButton2, the filter-mode button, is the one checked.
            QVERIFY(Child<QToolButton>(d, "SpeedButton2")->isChecked());
            // The chooser opens on the guest whose key is passed in: 3, Kovács Anna.
            QCOMPARE(Current(d, QStringLiteral("ugyfel_nev")), QStringLiteral("Kovács Anna"));
            auto* search = Child<QLineEdit>(d, "Edit1");
            // Setting 'x' first makes the next setText a real change even in the 'empty' row, so
            // the filter always runs.
            search->setText(QStringLiteral("x"));
            search->setText(text);
            QCOMPARE(Column(d, QStringLiteral("ugyfel_nev")), names);
            if (text.isEmpty())
                Snapshot(d, QStringLiteral("guestchooser"));
            // Accepts the current row, which after filtering is the first one listed.
            Trigger(d, "aElfogad");
        });
        // Accepted on the first listed guest, or 0 on an empty list.
        const ChosenGuest chosen = ChooseGuestWithCard(nullptr, 3);
        // Key 0 comes back only for an empty list; otherwise the caption starts with the first
        // name and ' ('.
        QCOMPARE(chosen.key == 0, names.isEmpty());
        if (!names.isEmpty())
            QVERIFY(chosen.caption.startsWith(names.first() + QStringLiteral(" (")));
    }

    // Search mode (kept in "k1") moves to the first row of the sort column
    // that begins with the text and filters nothing; the caption of the
    // chosen guest is "name (card)".
    void chooserSearchModeLocates()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        // k1 'I' starts the chooser in search mode, with SpeedButton1 checked.
        Ini().write(QStringLiteral("frm_UgyfelValaszt"), QStringLiteral("k1"), QStringLiteral("I"));
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_UgyfelValaszt"), [](QDialog* d) {
            QVERIFY(Child<QToolButton>(d, "SpeedButton1")->isChecked());
            auto* list = qobject_cast<ListWindow*>(d);
            QCOMPARE(list->grid()->fieldName(1), QStringLiteral("kartya"));
            // Clicking the header of column 1 sorts by kartya, the column the search text is then
            // matched against.
            emit list->grid()->horizontalHeader()->sectionClicked(1);
            QCOMPARE(list->sortField(), QStringLiteral("kartya"));
            // '2222' moves to the first card beginning with it, 22220005 for Nagy Béla, while all
            // five live guests stay listed.
            Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("2222"));
            QCOMPARE(Column(d, QStringLiteral("ugyfel_nev")).size(), 5);
            QCOMPARE(Current(d, QStringLiteral("ugyfel_nev")), QStringLiteral("Nagy Béla"));
            // A text that matches nothing leaves the cursor where it was.
            Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("nincs"));
            QCOMPARE(Current(d, QStringLiteral("ugyfel_nev")), QStringLiteral("Nagy Béla"));
            // A saved edit is listed at once, and the list stays on the guest.
            Trigger(d, "aSzerkeszt");
            // After the save, the search text is cleared and the same row shows the new name.
            QCOMPARE(Child<QLineEdit>(d, "Edit1")->text(), QString());
            QCOMPARE(Current(d, QStringLiteral("ugyfel_nev")), QStringLiteral("Nagy Bálint"));
            // The mode switch is written back to k1 as 'N', which is checked after the chooser
            // closes.
            Click(d, "SpeedButton2"); // filter mode from now on
            Trigger(d, "aElfogad");
        });
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [](QDialog* d) {
            Type(d, "ugyfel_nev", QStringLiteral("Nagy Bálint"));
            Click(d, "OKButton1");
        });
        const ChosenGuest chosen = ChooseGuestWithCard(nullptr, -1);
        QCOMPARE(chosen.key, 5);
        // The caption is 'name (card)', using the name saved in the editor.
        QCOMPARE(chosen.caption, QStringLiteral("Nagy Bálint (22220005)"));
        QCOMPARE(Ini().read(QStringLiteral("frm_UgyfelValaszt"), QStringLiteral("k1"), QString()),
                 QStringLiteral("N"));
    }

    // "Új ügyfél" returns the new guest at once, in either typing mode (the
    // list is reopened on every guest first); Bezár returns -1.
    void chooserNewGuestIsChosen_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("filter mode") << QStringLiteral("N");
        QTest::newRow("search mode") << QStringLiteral("I");
    }

    void chooserNewGuestIsChosen()
    {
        QFETCH(QString, mode);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Ini().write(QStringLiteral("frm_UgyfelValaszt"), QStringLiteral("k1"), mode);
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_UgyfelValaszt"), [](QDialog* d) {
            // The list is narrowed or moved before aUj, yet the new guest must be returned in
            // either mode.
            Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("Kov"));
            // Opens the editor for a new guest; once it is saved, the chooser returns that guest
            // with no further accept.
            Trigger(d, "aUj");
        });
        dialogs.on(QStringLiteral("Tfrm_Szerkeszt"), [](QDialog* d) {
            Type(d, "ugyfel_nev", QStringLiteral("Zöld Zoltán"));
            Type(d, "kartya", QStringLiteral("30000007"));
            Click(d, "OKButton1");
        });
        const ChosenGuest chosen = ChooseGuestWithCard(nullptr, -1);
        QCOMPARE(chosen.caption, QStringLiteral("Zöld Zoltán (30000007)"));
        QCOMPARE(GuestText(chosen.key, QStringLiteral("kartya")), QStringLiteral("30000007"));

        // aBezar closes the chooser with no choice, which gives key -1.
        dialogs.on(QStringLiteral("Tfrm_UgyfelValaszt"), [](QDialog* d) { Trigger(d, "aBezar"); });
        QCOMPARE(ChooseGuestWithCard(nullptr, 2).key, -1);
    }

    // Soft delete: the right first, then usable passes block, then the
    // question; expired passes and passes with no uses left do not block.
    void chooserSoftDelete_data()
    {
        QTest::addColumn<bool>("right");
        // SQL expressions for lejarat and db, pasted into the pass insert below.
        QTest::addColumn<QString>("pass"); // expiry and uses, or empty
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("torolve");
        const QString question = QStringLiteral("Valóban töröljem a sort?");
        // Without the right, the no-right message comes first, and no question is asked.
        QTest::newRow("no right") << false << QString()
                                  << QStringList{QStringLiteral("Nincs jogosultság a művelethez.")}
                                  << QStringLiteral("N");
        // A pass expiring today with 3 uses left still counts as usable and blocks the delete.
        QTest::newRow("usable pass") << true << QStringLiteral("CURDATE(), 3")
                                     << QStringList{QStringLiteral(
                                            "Ehhez a kártyához még van belépőjegy, nem törölhető.")}
                                     << QStringLiteral("N");
        // Expired yesterday, or still valid for 9 days but with 0 uses, does not block: the
        // question comes and the queued yes deletes.
        QTest::newRow("expired pass") << true << QStringLiteral("CURDATE() - INTERVAL 1 DAY, 3")
                                      << QStringList{question} << QStringLiteral("I");
        QTest::newRow("no uses left") << true << QStringLiteral("CURDATE() + INTERVAL 9 DAY, 0")
                                      << QStringList{question} << QStringLiteral("I");
    }

    void chooserSoftDelete()
    {
        QFETCH(bool, right);
        QFETCH(QString, pass);
        QFETCH(QStringList, boxes);
        QFETCH(QString, torolve);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        // The pass belongs to guest 3, the guest the chooser opens on and aTorol acts on.
        if (!pass.isEmpty()) {
            ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev) VALUES (1, 'Uszoda');"));
            ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES (3, 1, %1);")
                        .arg(pass));
        }
        Beall().Torzsszerkeszt = right;
        ScriptedMessageBoxes shown;
        // A single yes is queued; rows that stop before the question leave it unused.
        shown.pushAnswer(true);
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_UgyfelValaszt"), [&](QDialog* d) {
            Trigger(d, "aTorol");
            // A soft-deleted guest drops out of the list at once; in the blocked rows Kovács Anna
            // stays listed.
            QCOMPARE(Column(d, QStringLiteral("ugyfel_nev")).contains(QStringLiteral("Kovács Anna")),
                     torolve == QLatin1String("N"));
        });
        ChooseGuestWithCard(nullptr, 3);
        QCOMPARE(Texts(shown), boxes);
        // torolve becomes 'I' only when the delete went through.
        QCOMPARE(GuestText(3, QStringLiteral("torolve")), torolve);
    }

    // Prefix, next serial after the highest in use, EAN-8 check digit; blank
    // lines use no serial; a bad prefix stops before the first insert.
    void importGuestList_data()
    {
        QTest::addColumn<QString>("existingCard");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("boxes");
        // The existing card carries serial 41, and it counts though deleted, so the new guests get
        // serials 42 and 43. '20' and '00042' give 2000042; with EAN-8 weights 3,1,3,1,3,1,3 the
        // sum is 6+0+0+0+0+4+6 = 16, so the check digit is 4 and the card is 20000424. Serial 43
        // sums to 19, giving check digit 1 and card 20000431. The blank line between the names
        // uses no serial.
        QTest::newRow("after serial 41")
            << QStringLiteral("10000417") << QStringLiteral("20") << QByteArray("Kiss Anna\n\nNagy Béla\n")
            << QStringList{QStringLiteral("20000424"), QStringLiteral("20000431")}
            << QStringList{QStringLiteral("2 ügyfél betöltése kész.")};
        // An empty register starts at serial 1: 2000001 sums to 9, giving check digit 1 and card
        // 20000011, and 2000002 sums to 12, giving 8 and card 20000028. CR LF, a spaces-only line
        // and a last line with no newline are all handled, and the tab inside 'Nagy\tBéla' is
        // stored as typed.
        QTest::newRow("empty register, CR LF, blanks only")
            << QString() << QStringLiteral("20") << QByteArray("Kiss Anna\r\n   \r\nNagy\tBéla")
            << QStringList{QStringLiteral("20000011"), QStringLiteral("20000028")}
            << QStringList{QStringLiteral("2 ügyfél betöltése kész.")};
        // An empty prefix, a single digit or a non-digit all give this message, and no guest is
        // inserted.
        const QStringList bad{QStringLiteral("A vonalkód prefix legalább két számjegy legyen.")};
        QTest::newRow("empty prefix")
            << QString() << QString() << QByteArray("Kiss Anna\n") << QStringList() << bad;
        QTest::newRow("one digit") << QString() << QStringLiteral("2") << QByteArray("Kiss Anna\n")
                                   << QStringList() << bad;
        QTest::newRow("not digits") << QString() << QStringLiteral("2a") << QByteArray("Kiss Anna\n")
                                    << QStringList() << bad;
    }

    void importGuestList()
    {
        QFETCH(QString, existingCard);
        QFETCH(QString, prefix);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, boxes);
        TestDatabase tdb;
        tdb.connectMain();
        // The seeded card is soft-deleted, so it is left out of the stored list below but still
        // sets the serial.
        if (!existingCard.isEmpty())
            ExecSql(
                QStringLiteral("INSERT INTO ugyfel (kartya, ugyfel_nev, torolve) VALUES (%1, 'Régi', 'I');")
                    .arg(QLatin1Char('\'') + existingCard + QLatin1Char('\'')));
        QTemporaryDir dir;
        QFile names(dir.filePath(QStringLiteral("nevsor.txt")));
        QVERIFY(names.open(QIODevice::WriteOnly));
        names.write(file);
        names.close();
        ScriptedFileDialogs files;
        files.pushAnswer(names.fileName());
        ScriptedMessageBoxes shown;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_UgyfelBetolt"), [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Névsor import"));
            Type(d, "Edit1", prefix);
            // Starts the import with the typed prefix; the file path comes from the queued
            // file-dialog answer, and Button2 then closes the window.
            Click(d, "Button1");
            if (prefix == QLatin1String("20") && existingCard.isEmpty())
                Snapshot(d, QStringLiteral("guestimport"));
            Click(d, "Button2");
        });
        ImportGuestList(nullptr);
        QCOMPARE(Texts(shown), boxes);
        QStringList stored;
        QSqlQuery q = OpenQuery(QStringLiteral(
            "SELECT kartya, ugyfel_nev FROM ugyfel WHERE ugyfel > 1 AND torolve = 'N' ORDER BY 1;"));
        while (q.next())
            stored << q.value(0).toString();
        QCOMPARE(stored, cards);
        if (!cards.isEmpty()) {
            // The last card belongs to the second name, stored as it was in the file.
            QCOMPARE(SqlStr(QStringLiteral("SELECT ugyfel_nev FROM ugyfel WHERE kartya = %1;")
                                .arg(QLatin1Char('\'') + cards.last() + QLatin1Char('\'')),
                            QString()),
                     existingCard.isEmpty() ? QStringLiteral("Nagy\tBéla") : QStringLiteral("Nagy Béla"));
            // Filter and caption are checked only in rows where the import ran.
            QCOMPARE(files.recorded().first().filter,
                     QStringLiteral("Szöveges file-ok (*.txt *.csv *.tsv *.tab);;Minden file (*.*)"));
            QCOMPARE(files.recorded().first().caption, QStringLiteral("Import file választása"));
        }
    }

    // "Helyreállít" (also a double click) brings a card back, "Töröl"
    // removes it for good after a yes.
    void deletedCards()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        // Guests 5 and 6 join 4 as deleted, so the list starts with three cards in card order.
        ExecSql(QStringLiteral("UPDATE ugyfel SET torolve = 'I' WHERE ugyfel IN (5, 6);"));
        ScriptedMessageBoxes shown;
        shown.pushAnswer(false);
        shown.pushAnswer(true);
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_ToroltCikk"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Törölt kártyák"));
            QCOMPARE(Child<QTabWidget>(d, "PageControl1")->tabText(0), QStringLiteral("Ügyfelek"));
            QCOMPARE(Column(d, QStringLiteral("kartya")),
                     (QStringList{QStringLiteral("10000004"), QStringLiteral("10000006"),
                                  QStringLiteral("22220005")}));
            Snapshot(d, QStringLiteral("deletedcards"));
            // The search text moves to Nagy Béla's card without narrowing the list, as the two
            // remaining rows after the restore show.
            Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("2222"));
            QCOMPARE(Current(d, QStringLiteral("ugyfel_nev")), QStringLiteral("Nagy Béla"));
            // Restoring drops the row from this list and sets torolve back to 'N', which is
            // checked after the window closes.
            Trigger(d, "aHelyreallit");
            QCOMPARE(Column(d, QStringLiteral("kartya")),
                     (QStringList{QStringLiteral("10000004"), QStringLiteral("10000006")}));
            // Zero-based row 1 of the two remaining rows is 10000006, guest 6.
            qobject_cast<ListWindow*>(d)->moveToRow(1);
            // The first delete is answered no and the second yes, so guest 6 is removed from the
            // table for good, while guest 4 stays deleted.
            Trigger(d, "aTorol"); // no
            Trigger(d, "aTorol"); // yes
            QCOMPARE(Column(d, QStringLiteral("kartya")), QStringList{QStringLiteral("10000004")});
            Trigger(d, "aBezar");
        });
        ShowDeletedCards(nullptr);
        QCOMPARE(GuestText(5, QStringLiteral("torolve")), QStringLiteral("N"));
        QCOMPARE(Count(QStringLiteral("ugyfel = 6")), 0);
        QCOMPARE(GuestText(4, QStringLiteral("torolve")), QStringLiteral("I"));
        // Both delete clicks ask the same question.
        QCOMPARE(Texts(shown), QStringList(2, QStringLiteral("Valóban véglegesen töröljem?")));
    }

    // On an empty list "Helyreállít" and a double click change nothing.
    void deletedCardsEmpty()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        // No deleted guests, so the list starts empty and the restore has no row to act on.
        ExecSql(QStringLiteral("UPDATE ugyfel SET torolve = 'N';"));
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_ToroltCikk"), [](QDialog* d) {
            Trigger(d, "aHelyreallit");
            // The status line of the empty list reads '0: 0'.
            QCOMPARE(qobject_cast<ListWindow*>(d)->statusText(), QStringLiteral("0: 0"));
        });
        ShowDeletedCards(nullptr);
        // All six guests, key 1 and keys 2 to 6, are still live afterwards.
        QCOMPARE(Count(QStringLiteral("torolve = 'N'")), 6);
    }

private:
    // Holds the run record and the Pics folder for every test; QTemporaryDir removes it when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

// Creates the application object and runs every private slot as a test. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGuests)
#include "tst_guests.moc"
