/*
 * Exercises the cash desk: storing cash entries and cash types through the store functions on
 * named test connections, then the desk, entry, type chooser, type editor and period windows
 * driven by a DialogScript that answers each dialog by its object name. Each slot builds its own
 * TestDatabase, seeds rows with ExecSql or the sp_kasszaad procedure, opens a window and checks
 * the list data, the grid, the toolbar actions, the message boxes and the resulting table rows.
 * Handlers registered with once are consumed as the windows open in turn, so their order has to
 * match the order in which the code under test opens the dialogs.
 */
#include "cash/cashstore.h"
#include "cash/cashwindows.h"
#include "common/runstate.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "support/deskfixture.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/gridfit.h"
#include "support/testdb.h"
#include "ui/datagrid.h"
#include "ui/dialogframe.h"
#include "ui/listwindow.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// Background the grid gives to every column but the first of a payout row; payoutEntry compares
// against it.
const QColor kPaleRed(255, 221, 221);

void Trigger(QDialog* d, const char* action)
{
    Child<QAction>(d, action)->trigger();
}

// Toolbar actions a user can reach, in toolbar order: separators and hidden or disabled actions
// are left out, so a right that hides an action changes the list.
QStringList VisibleActions(QDialog* d)
{
    QStringList names;
    for (const QAction* a : Child<QToolBar>(d, "ToolBar1")->actions()) {
        if (!a->isSeparator() && a->isVisible() && a->isEnabled())
            names << a->objectName();
    }
    return names;
}

QString Caption(QDialog* d)
{
    return Child<QLabel>(d, "Caption")->text().trimmed();
}

// Dates in the form the captions and the entry dialog show, for example 2024.03.01, not the ISO
// form the SQL uses.
QString Day(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

// An entry of an earlier day, booked as the procedures book (the trigger
// keeps the balance).
void InsertEntry(const QDate& day, const QString& type, double amount)
{
    // The date goes in as ISO text and the amount is stored with the sign given, so a payout type
    // needs a negative amount here.
    ExecSql(QStringLiteral("INSERT INTO kassza (kasszatip, mozgas, datum, szoveg, osszeg, felhasznalo) "
                           "VALUES ('%1', -1, '%2', 'régi', %3, 'anna');")
                .arg(type, day.toString(Qt::ISODate))
                .arg(amount));
}

// Chooses the cash type of `code` in the chooser and accepts it.
DialogScript::Handler ChooseType(const QString& code)
{
    return [code](QDialog* d) {
        auto* list = qobject_cast<ListWindow*>(d);
        // Fails the test if the code is not in the list; accepting then takes the row locate left
        // current.
        QVERIFY(list->data().locate(QStringLiteral("kasszatip"), code) >= 0);
        Trigger(d, "aElfogad");
    };
}

} // namespace

class TestCashDesk : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        QVERIFY(m_dir.isValid());
        // Sets Kasszanez on a fresh run record in the slot's temporary directory before each test.
        FreshRunRecord(m_dir.path()).Kasszanez = true;
    }

    // The amount goes to sp_kasszaad as typed; the type's multiplier gives
    // the sign and the database the balances.
    void addCashItem_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("income");
        QTest::addColumn<double>("payout");
        QTest::newRow("income") << "B"
                                << "1500" << 1500.0 << 0.0;
        QTest::newRow("decimal comma") << "B"
                                       << "12,5" << 12.5 << 0.0;
        QTest::newRow("decimal point") << "B"
                                       << "12.5" << 12.5 << 0.0;
        // An empty field is read as 0, so an entry of 0 is booked rather than refused.
        QTest::newRow("empty is 0") << "B"
                                    << "" << 0.0 << 0.0;
        // K is typed as a positive 300, and its multiplier books it as a payout of -300.
        QTest::newRow("payout type") << "K"
                                     << "300" << 0.0 << -300.0;
    }

    void addCashItem()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(double, income);
        QFETCH(double, payout);
        TestDatabase tdb;
        QSqlDatabase db = tdb.connect(QStringLiteral("store"));
        // An opening entry of 1000 booked through sp_kasszaad, so the new item's nyito is 1000.
        InsertEntryOn(db, 1000);
        const int key = AddCashItem({type, QString(), Today(), typed, QStringLiteral("Posta")},
                                    QStringLiteral("anna"), db);
        QCOMPARE(key, SqlInt(QStringLiteral("SELECT MAX(kassza) FROM kassza;"), -1, db));
        // Worked example: the payout row expects "0|-300|1000|700|Posta|anna|1", with closing 1000
        // + 0 - 300; the last field is 1 when datum equals the database's current date.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT_WS('|', bevetel, kiadas, nyito, zaro, szoveg, felhasznalo, "
                                  "datum = CURDATE()) FROM vw_kassza WHERE kassza = %1;")
                       .arg(key),
                   QString(), db),
            QStringLiteral("%1|%2|1000|%3|Posta|anna|1").arg(income).arg(payout).arg(1000 + income + payout));
    }

    void cashAmountRefusesText()
    {
        QVERIFY_THROWS_EXCEPTION(OvixError, CashAmount(QStringLiteral("12a")));
        // Surrounding spaces are trimmed and a decimal comma is accepted, so " -7,25 " gives -7.25
        // while "12a" throws.
        QCOMPARE(CashAmount(QStringLiteral(" -7,25 ")), -7.25);
    }

    // A new type takes the first free code from the database, on this
    // connection even while another desk adds types; a used type stays, and
    // so do the sale and reversal types the procedures book under, even
    // on a new venue that has no entry of them yet.
    void cashTypeStore()
    {
        TestDatabase tdb;
        QSqlDatabase db = tdb.connect(QStringLiteral("store"));
        QSqlDatabase other = tdb.connect(QStringLiteral("other"));
        // An empty code asks for a new one; A is the first free code, and an empty multiplier is
        // stored as 1, as the check below shows.
        QCOMPARE(
            SaveCashType({QString(), QStringLiteral("Borravaló"), QVariant()}, QStringLiteral("anna"), db),
            QStringLiteral("A"));
        // B is already in use and the other connection has just taken A, so this save gets C.
        QCOMPARE(SaveCashType({QString(), QStringLiteral("Bérlet"), 2}, QStringLiteral("béla"), other),
                 QStringLiteral("C"));
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT_WS('|', kasszatip_nev, szorzo, felhasznalo) FROM kasszatip "
                                  "WHERE kasszatip = 'A';"),
                   QString(), db),
            QStringLiteral("Borravaló|1|anna"));
        // Saving with an existing code updates that type in place and returns the same code.
        QCOMPARE(SaveCashType({QStringLiteral("A"), QStringLiteral("Jatt"), -1}, QStringLiteral("anna"), db),
                 QStringLiteral("A"));
        QCOMPARE(ReadCashType(QStringLiteral("A"), db).multiplier.toInt(), -1);
        DeleteCashType(QStringLiteral("A"), db);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM kasszatip WHERE kasszatip = 'A';"), -1, db), 0);
        // One entry of type C makes the type used, so deleting it must throw and leave its name
        // readable.
        AddCashItem({QStringLiteral("C"), QString(), Today(), QStringLiteral("5"), QString()},
                    QStringLiteral("anna"), db);
        QVERIFY_THROWS_EXCEPTION(OvixError, DeleteCashType(QStringLiteral("C"), db));
        QCOMPARE(CashTypeName(QStringLiteral("C"), db), QStringLiteral("Bérlet"));
        // E and V are refused with the same message each, even though no entry uses them in this
        // database.
        for (const char* builtIn : {"E", "V"}) {
            try {
                DeleteCashType(QLatin1String(builtIn), db);
                QFAIL("a built-in cash type was deleted");
            } catch (const OvixError& e) {
                QCOMPARE(e.message(), QStringLiteral("A beépített kassza típus (eladás, sztornó) nem törölhető."));
            }
        }
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM kasszatip WHERE kasszatip IN ('E', 'V');"), -1, db), 2);
    }

    // A day without entries: an empty list under today twice.
    void emptyDay()
    {
        TestDatabase tdb;
        tdb.connectMain();
        // An entry of yesterday, outside the listed day, so the list for today must be empty.
        InsertEntry(Today().addDays(-1), QStringLiteral("B"), 500);
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_Kassza"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Kassza"));
            QCOMPARE(Caption(d), QStringLiteral("Kassza %1 - %1").arg(Day(Today())));
            QCOMPARE(qobject_cast<ListWindow*>(d)->data().recordCount(), 0);
            QCOMPARE(VisibleActions(d), (QStringList{"aUj", "aIdoszak", "aNyomtat", "aExcelbe", "aBezar"}));
            QStringList popup;
            for (const QAction* a : Child<QMenu>(d, "PopupMenu1")->actions())
                popup << a->objectName();
            // The popup menu holds the same commands as the toolbar except aIdoszak.
            QCOMPARE(popup, (QStringList{"aUj", "aNyomtat", "aExcelbe", "aBezar"}));
        });
        // Returns only after the handlers have run, so dialogs.shown() lists each window opened.
        ShowCashDesk(nullptr, Today(), Today());
        QCOMPARE(dialogs.shown(), QStringList{QStringLiteral("Tfrm_Kassza")});
    }

    // "Új tétel" of a payout type: the last row, pale red but for the
    // highlighted first column, its balances from the database. Cancelling
    // the chooser or the entry adds nothing; a text the database cannot hold
    // is refused while the dialog is open.
    void payoutEntry()
    {
        TestDatabase tdb;
        tdb.connectMain();
        // Today's opening balance of 1000, against which the payout's closing balance is computed.
        InsertEntry(Today(), QStringLiteral("B"), 1000);
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        // The chooser opens three times and the entry dialog twice; the once-handlers below answer
        // them in that order.
        dialogs.once(QStringLiteral("Tfrm_KasszaTip"), ChooseType(QStringLiteral("K")));
        dialogs.once(QStringLiteral("Tfrm_KasszaTetel"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Kassza tétel szerkesztés"));
            QVERIFY(ShowActive(d));
            QVERIFY2(d->width() >= CaptionWidth(d->windowTitle()), qPrintable(QString::number(d->width())));
            QCOMPARE(Child<QLineEdit>(d, "kasszatip_nev")->text(), QStringLiteral("Kifizetés"));
            QCOMPARE(Child<QLineEdit>(d, "datum")->text(), Day(Today()));
            QCOMPARE(Child<QLineEdit>(d, "datum")->focusPolicy(), Qt::NoFocus);
            // The amount is typed into bevetel even for a payout type; the K multiplier turns it
            // into kiadas.
            Type(d, "bevetel", QStringLiteral("250,5"));
            Type(d, "szoveg", QStringLiteral("Tisztítószer"));
            Snapshot(d, QStringLiteral("cashitem"));
            Click(d, "OKButton");
        });
        // The handler accepts nothing, so the chooser closes without a type and no entry dialog
        // follows.
        dialogs.once(QStringLiteral("Tfrm_KasszaTip"), [](QDialog*) {}); // cancelled
        dialogs.once(QStringLiteral("Tfrm_KasszaTip"), ChooseType(QStringLiteral("B")));
        dialogs.once(QStringLiteral("Tfrm_KasszaTetel"), [](QDialog* d) {
            Type(d, "bevetel", QStringLiteral("999"));
            Type(d, "szoveg", QStringLiteral("Tőke õ"));
            Click(d, "OKButton");
            // The database refuses the text, so OK leaves the dialog open with the text kept, and
            // only Cancel closes it.
            QCOMPARE(d->result(), int(QDialog::Rejected)); // still open
            QCOMPARE(Child<QLineEdit>(d, "szoveg")->text(), QStringLiteral("Tőke õ"));
            Click(d, "CancelButton");
        });
        dialogs.on(QStringLiteral("Tfrm_Kassza"), [](QDialog* d) {
            auto* list = qobject_cast<ListWindow*>(d);
            Trigger(d, "aUj");
            // Worked example: two rows, the 1000 entry and the new one, which becomes current at
            // row 1 with kiadas -250.5 and zaro 1000 - 250.5 = 749.5.
            QCOMPARE(list->data().recordCount(), 2);
            QCOMPARE(list->data().currentRow(), 1);
            QCOMPARE(list->data().currentValue(QStringLiteral("kasszatip_nev")).toString(),
                     QStringLiteral("Kifizetés"));
            QCOMPARE(list->data().currentValue(QStringLiteral("kiadas")).toDouble(), -250.5);
            QCOMPARE(list->data().currentValue(QStringLiteral("bevetel")).toDouble(), 0.0);
            QCOMPARE(list->data().currentValue(QStringLiteral("zaro")).toDouble(), 749.5);
            QAbstractItemModel* shown = list->grid()->model();
            // Column 4 shows the amount with a decimal comma and two decimals.
            QCOMPARE(shown->index(1, 4).data().toString(), QStringLiteral("-250,50"));
            for (int column = 1; column < shown->columnCount(); ++column)
                QCOMPARE(shown->index(1, column).data(Qt::BackgroundRole).value<QColor>(), kPaleRed);
            // Only the payout row is coloured, and its first column is left uncoloured.
            QVERIFY(!shown->index(1, 0).data(Qt::BackgroundRole).isValid());
            QVERIFY(!shown->index(0, 1).data(Qt::BackgroundRole).isValid());
            Snapshot(d, QStringLiteral("cashdesk"));
            // The first aUj meets the cancelled chooser and the second the refused text; neither
            // adds a row.
            Trigger(d, "aUj");
            Trigger(d, "aUj");
            QCOMPARE(list->data().recordCount(), 2);
        });
        ShowCashDesk(nullptr, Today(), Today());
        // Only the opening entry and the payout reach the table; the refused text leaves exactly
        // one message box, which quotes the character.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM kassza;"), -1), 2);
        QCOMPARE(Texts(boxes).size(), 1);
        QVERIFY2(Texts(boxes).constFirst().contains(QStringLiteral("õ")), qPrintable(Texts(boxes).join('|')));
    }

    // At font size 11 and the window's first size every entry number, date
    // and amount shows whole; the type and the text give up the room.
    void numbersAndDatesShowWhole()
    {
        TestDatabase tdb;
        tdb.connectMain();
        Beall().FontSize = 11;
        // Six- and seven-digit amounts, a negative one with decimals, and 30 rows so the list is
        // longer than the window.
        InsertEntry(Today(), QStringLiteral("B"), 129000);
        InsertEntry(Today(), QStringLiteral("K"), -3500.5);
        for (int i = 0; i < 30; ++i)
            InsertEntry(Today(), QStringLiteral("B"), 1234567.25);
        // One long text on every row, which the type and text columns have to give way to.
        ExecSql(QStringLiteral("UPDATE kassza SET szoveg = 'Uszoda 10 alkalmas bérlet (00000001)';"));
        DialogScript dialogs;
        QStringList cut;
        dialogs.on(QStringLiteral("Tfrm_Kassza"), [&](QDialog* d) {
            QVERIFY(ShowActive(d));
            auto* list = qobject_cast<ListWindow*>(d);
            QCOMPARE(list->grid()->font().pointSize(), 11);
            // Columns 0, 1, 3, 4 and 5 must show whole; an empty list means no cell in them is
            // cut.
            cut = CutCells(list->grid(), {0, 1, 3, 4, 5});
            Snapshot(d, QStringLiteral("cashdesk11"));
        });
        ShowCashDesk(nullptr, Today(), Today());
        QCOMPARE(cut, QStringList());
    }

    // "Időszak": "Múlt hónap" and OK lists and titles the previous month;
    // cancelling keeps both.
    void period_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Múlt hónap, OK") << true;
        QTest::newRow("Mégsem") << false;
    }

    void period()
    {
        QFETCH(bool, ok);
        // Worked example: if today is 2024-03-15, firstOfLast is 2024-02-01 and lastOfLast is
        // 2024-02-29.
        const QDate firstOfLast = QDate(Today().year(), Today().month(), 1).addMonths(-1);
        const QDate lastOfLast = firstOfLast.addMonths(1).addDays(-1);
        TestDatabase tdb;
        tdb.connectMain();
        // One entry on the day before the period, one on each of its ends and one today, so each
        // balance shows which rows are listed.
        InsertEntry(firstOfLast.addDays(-1), QStringLiteral("B"), 1);
        InsertEntry(firstOfLast, QStringLiteral("B"), 10);
        InsertEntry(lastOfLast, QStringLiteral("K"), -3);
        InsertEntry(Today(), QStringLiteral("B"), 100);
        DialogScript dialogs;
        dialogs.once(QStringLiteral("Tfrm_Idoszak"), [ok](QDialog* d) {
            Click(d, "Button4");
            if (ok)
                Click(d, "OKButton");
        });
        dialogs.on(QStringLiteral("Tfrm_Kassza"), [&](QDialog* d) {
            Trigger(d, "aIdoszak");
            const QDate first = ok ? firstOfLast : Today();
            const QDate last = ok ? lastOfLast : Today();
            QCOMPARE(Caption(d), QStringLiteral("Kassza %1 - %2").arg(Day(first), Day(last)));
            // With OK the listed closings are 1 + 10 = 11 and 11 - 3 = 8; on cancel, today's
            // single row closes at 1 + 10 - 3 + 100 = 108.
            QCOMPARE(Column(d, QStringLiteral("zaro")), ok ? (QStringList{"11", "8"}) : QStringList{"108"});
        });
        ShowCashDesk(nullptr, Today(), Today());
    }

    // A user who may not edit master data picks a type but sees no editing
    // action; one who may gets the database's code for a new type and the
    // database's refusal when no code is left.
    void cashTypesByRights()
    {
        TestDatabase tdb;
        tdb.connectMain();
        DialogScript dialogs;
        dialogs.once(QStringLiteral("Tfrm_KasszaTip"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Kassza típusok"));
            // Without Torzsszerkeszt only choosing and closing are offered.
            QCOMPARE(VisibleActions(d), (QStringList{"aElfogad", "aBezar"}));
            auto* list = qobject_cast<ListWindow*>(d);
            // The chooser opens on the code passed as the current one, here K.
            QCOMPARE(list->data().currentValue(QStringLiteral("kasszatip")).toString(), QStringLiteral("K"));
            // Enter in the search box hands over to the grid, Enter there accepts.
            QVERIFY(ShowActive(list));
            TypeInto(list->searchBox(), QStringLiteral("sz"));
            Snapshot(d, QStringLiteral("cashtypes"));
            QTest::keyClick(list->searchBox(), Qt::Key_Return);
            QTRY_VERIFY(list->grid()->hasFocus());
            // The first Enter moves focus only and does not close the dialog.
            QCOMPARE(d->result(), int(QDialog::Rejected));
            QTest::keyClick(list->grid(), Qt::Key_Return);
        });
        // The search for "sz" is expected to leave V current, and Enter in the grid returns it.
        QCOMPARE(ShowCashTypes(nullptr, QStringLiteral("K"), true), QStringLiteral("V"));

        Beall().Torzsszerkeszt = true;
        // With the B, E, K and V types the tests already use, this leaves 9 as the only letter or
        // digit code still free.
        ExecSql(QStringLiteral(
            "INSERT INTO kasszatip (kasszatip, kasszatip_nev) VALUES "
            "('A','a'),('C','c'),('D','d'),('F','f'),('G','g'),('H','h'),('I','i'),('J','j'),('L','l'),"
            "('M','m'),('N','n'),('O','o'),('P','p'),('Q','q'),('R','r'),('S','s'),('T','t'),"
            "('U','u'),('W','w'),('X','x'),('Y','y'),('Z','z'),('0','0'),('1','1'),('2','2'),"
            "('3','3'),('4','4'),('5','5'),('6','6'),('7','7'),('8','8');"));
        ScriptedMessageBoxes boxes;
        dialogs.once(QStringLiteral("Tfrm_KasszaTip_Szerkeszt"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Kassza típus"));
            QCOMPARE(Child<QLineEdit>(d, "szorzo")->text(), QStringLiteral("1"));
            Type(d, "kasszatip_nev", QStringLiteral("Borravaló"));
            Snapshot(d, QStringLiteral("cashtypeeditor"));
            Click(d, "OKButton");
        });
        // No code is left, so the database refuses the save, a message box is shown and the editor
        // stays open with the name kept.
        dialogs.once(QStringLiteral("Tfrm_KasszaTip_Szerkeszt"), [](QDialog* d) {
            Type(d, "kasszatip_nev", QStringLiteral("Egy túl sok"));
            Click(d, "OKButton");
            QCOMPARE(d->result(), int(QDialog::Rejected)); // still open
            QCOMPARE(Child<QLineEdit>(d, "kasszatip_nev")->text(), QStringLiteral("Egy túl sok"));
        });
        dialogs.once(QStringLiteral("Tfrm_KasszaTip"), [](QDialog* d) {
            QCOMPARE(VisibleActions(d), (QStringList{"aUj", "aSzerkeszt", "aTorol", "aBezar"}));
            auto* list = qobject_cast<ListWindow*>(d);
            Trigger(d, "aUj");
            // The first new type takes 9, the last free code, and is saved as Borravaló.
            QCOMPARE(list->data().currentValue(QStringLiteral("kasszatip")).toString(), QStringLiteral("9"));
            Trigger(d, "aUj");
            Trigger(d, "aBezar");
        });
        // Closing with aBezar chooses nothing, so an empty code comes back.
        QCOMPARE(ShowCashTypes(nullptr), QString());
        QCOMPARE(NameByCode(QStringLiteral("9"), QStringLiteral("kasszatip"), QString()),
                 QStringLiteral("Borravaló"));
        // The single message box joins its title and the database's refusal with CRLF.
        QCOMPARE(Texts(boxes),
                 QStringList{QStringLiteral(
                     "Hiányos, vagy hibás adatmegadás\r\nNincs több szabad kassza típus kód.")});
    }

    // The main window's commands open the windows of the cash desk.
    void openedFromTheDesk_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("Kassza") << "aKassza"
                                << "Tfrm_Kassza"
                                << QStringList{"aUj", "aIdoszak", "aNyomtat", "aExcelbe", "aBezar"};
        QTest::newRow("Kassza típusok")
            << "aKasszaTip"
            << "Tfrm_KasszaTip" << QStringList{"aUj", "aSzerkeszt", "aTorol", "aBezar"};
        QTest::newRow("Forgalom napló")
            << "aForgNaplo"
            << "Tfrm_MozgasNaplo" << QStringList{"aFrissit", "aCsakMai", "aStorno", "aNyomtat", "aBezar"};
    }

    void openedFromTheDesk()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        QFETCH(QStringList, actions);
        // A desk window with a setup callback that does nothing; the test expects the run to be an
        // administrator's, so every action of each window is visible.
        DeskWindow desk([](QSqlDatabase) {}, 0);
        QVERIFY(Beall().Rendszergazda);
        DialogScript dialogs;
        dialogs.on(window, [&](QDialog* d) { QCOMPARE(VisibleActions(d), actions); });
        desk.window->action(action)->trigger();
        QCOMPARE(dialogs.shown(), QStringList{window});
        // Opening any of the windows must not raise a message box.
        QCOMPARE(Texts(desk.boxes), QStringList());
    }

private:
    static void InsertEntryOn(QSqlDatabase db, double amount)
    {
        // Books through the procedure so that the database sets the balances, unlike the plain
        // INSERT of InsertEntry.
        ExecSql(QStringLiteral("CALL sp_kasszaad('B', %1, -1, 'nyitó', 'anna');").arg(amount), db);
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCashDesk)
#include "tst_cashdesk.moc"
