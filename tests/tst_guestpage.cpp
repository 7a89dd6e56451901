/*
 * Drives the guest page: its filtered and sorted guest list, and the pass list and note that
 * follow the current guest. It also covers deletion guarded by remaining occasions, rights checks,
 * toolbars and menus, proportional layout and photo fitting. Most tests insert a few guests and
 * build a Fixture that shows the page sorted by card. They then act through the search box, header
 * clicks, typed keys or page methods and check the listed rows, the current guest and the
 * recordPositionChanged text "count: position". ScriptedMessageBoxes records and answers questions
 * and errors in place of real boxes.
 */
#include "common/gueststore.h"
#include "common/photoview.h"
#include "common/runstate.h"
#include "core/sqlexec.h"
#include "desk/guestpage.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/datagrid.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// Guests by key: card, name, e-mail. Key -5 is below the key filter; key 1
// is the cash-sale guest (card 00000000), listed like any other guest.
void InsertGuests()
{
    // Only Nagy Béla's card holds 2222, and his e-mail holds "kov", so a "kov" search finds him by
    // mail alone. Kovalik Teszt has key -5 and appears only when text is searched.
    ExecSql(
        QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, telefon, emil, megjegyzes) VALUES "
                       "(2, '10000002', 'Albert Kolos', '1', 'albert@pelda.hu', 'Első megjegyzés'),"
                       "(3, '10000003', 'KOLLÁR Zita', '2', 'zita@pelda.hu', NULL),"
                       "(4, '10000004', 'Kovács Anna', '3', 'anna@pelda.hu', NULL),"
                       "(5, '22220005', 'Nagy Béla', '4', 'kovi@pelda.hu', NULL),"
                       "(6, '10000006', 'Őri Ödön', '5', 'odon@pelda.hu', NULL),"
                       "(-5, '10000000', 'Kovalik Teszt', '6', NULL, NULL);"));
}

void InsertPass(int guest, int occasions, const QString& expiry)
{
    // INSERT IGNORE creates pass type 1 on the first call and leaves it alone afterwards.
    ExecSql(QStringLiteral("INSERT IGNORE INTO jegy (jegy, jegy_nev) VALUES (1, 'Uszoda');"));
    // expiry is spliced in unquoted, so expressions such as CURDATE() - INTERVAL 1 DAY are
    // evaluated by the database.
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel, jegy, lejarat, db) VALUES (%1, 1, %2, %3);")
                .arg(guest)
                .arg(expiry)
                .arg(occasions));
}

QStringList ActionNames(const QWidget* widget)
{
    QStringList names;
    for (const QAction* action : widget->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    return names;
}

// A page inside a shown window, its guest list sorted by card as at start.
struct Fixture
{
    // Declared before page, so it is already constructed when page takes it, since members are
    // initialised in declaration order.
    QHash<QString, QAction*> actions;
    GuestPage page{actions};

    Fixture()
    {
        page.resize(1000, 700);
        QVERIFY(ShowActive(&page));
        // Sorting by card opens the list and sets the order the rows of the tests expect.
        page.sortGuestList(QStringLiteral("kartya"));
    }
    QLineEdit* search() const { return page.findChild<QLineEdit*>(QStringLiteral("Edit1")); }
};

} // namespace

class TestGuestPage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        // Every test starts from default settings, with the two rights that new and delete check
        // turned on.
        Beall() = TBeall();
        Beall().Torzsszerkeszt = true;
        Beall().Lehetuj = true;
    }

    void searchFiltersByNameCardAndMail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");

        const QStringList everyone{QStringLiteral("Készpénzes vásárló"), QStringLiteral("Albert Kolos"),
                                   QStringLiteral("KOLLÁR Zita"),        QStringLiteral("Kovács Anna"),
                                   QStringLiteral("Őri Ödön"),           QStringLiteral("Nagy Béla")};
        // Sorted by card: 00000000 for the cash-sale guest, then 10000002 to 10000006, and Nagy
        // Béla's 22220005 last. Key -5 stays out.
        QTest::newRow("empty: keys above 0") << QString() << everyone;
        QTest::newRow("blanks: keys above 0") << QStringLiteral("   ") << everyone;
        // Kovalik Teszt matches by name although his key is below 0, Kovács Anna by name, and Nagy
        // Béla only by his e-mail.
        QTest::newRow("name, card or e-mail, any key")
            << QStringLiteral("kov")
            << QStringList{QStringLiteral("Kovalik Teszt"), QStringLiteral("Kovács Anna"),
                           QStringLiteral("Nagy Béla")};
        QTest::newRow("card") << QStringLiteral("2222") << QStringList{QStringLiteral("Nagy Béla")};
        QTest::newRow("accented, any case")
            << QStringLiteral("őRI") << QStringList{QStringLiteral("Őri Ödön")};
        // ő and o are different letters here, so "ori" finds nothing.
        QTest::newRow("o is not ő") << QStringLiteral("ori") << QStringList();
        // % would match everything as a LIKE wildcard; taken literally it finds nothing.
        QTest::newRow("wildcard taken literally") << QStringLiteral("%") << QStringList();
        // A quote in the text must simply find nothing, without breaking the query.
        QTest::newRow("quote") << QStringLiteral("O'B") << QStringList();
    }

    void searchFiltersByNameCardAndMail()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Fixture f;

        // Setting "x" first makes the row's text a change even for the empty and blank rows, so
        // the search always runs.
        f.search()->setText(QStringLiteral("x"));
        f.search()->setText(text);
        QCOMPARE(Column(f.page.guestList(), QStringLiteral("ugyfel_nev")), names);
        QCOMPARE(f.page.guestGrid()->model()->rowCount(), int(names.size()));
    }

    void sortThenTypeLocatesIgnoringCase()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Fixture f;

        // Locating Nagy before sorting checks that the sort keeps the current guest.
        f.page.guestList().locate(QStringLiteral("ugyfel_nev"), QStringLiteral("Nagy"));
        f.page.sortGuestList(QStringLiteral("ugyfel_nev"));
        QCOMPARE(f.page.currentGuest(), 5);
        // The sort column, name, is highlighted, while the card column goes back to the base
        // colour.
        QCOMPARE(f.page.guestGrid()->columnColor(1), HighlightColor());
        QCOMPARE(f.page.guestGrid()->columnColor(0), f.page.guestGrid()->palette().color(QPalette::Base));

        // "ko" leaves Albert Kolos, KOLLÁR Zita, Kovács Anna, Kovalik Teszt and Nagy Béla. Sorted
        // by name, the first name beginning with "ko" in any case is KOLLÁR Zita, key 3.
        f.search()->setText(QStringLiteral("ko"));
        QCOMPARE(Column(f.page.guestList(), QStringLiteral("ugyfel_nev")).first(),
                 QStringLiteral("Albert Kolos"));
        QCOMPARE(f.page.currentGuest(), 3);
        QCOMPARE(f.page.guestGrid()->currentIndex().row(), f.page.guestList().currentRow());
    }

    // A list longer than one read: locating, the status panel and sorting
    // stay right far below the first rows. The guest found shows at once;
    // the count and the position follow it.
    void longListLocatesAndSortsBeyondTheFirstRows()
    {
        TestDatabase tdb;
        tdb.connectMain();
        // seq_2_to_900 yields keys 2 to 900. Keys up to 601 are named Aladár and the rest Zoltán,
        // and every guest gets an e-mail containing z.
        ExecSql(QStringLiteral(
            "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, emil) SELECT seq, LPAD(seq, 8, '0'), "
            "CONCAT(IF(seq <= 601, 'Aladár ', 'Zoltán '), LPAD(seq, 4, '0')), 'x@zzz.hu' "
            "FROM seq_2_to_900;"));
        Fixture f;
        QSignalSpy positions(&f.page, &GuestPage::recordPositionChanged);

        // The limit only stops a hung test.
        constexpr int kCountWaitMs = 60000;
        f.page.sortGuestList(QStringLiteral("ugyfel_nev"));
        // "z" matches every guest, the cash-sale guest's name too, so 900 remain. By name, 600
        // Aladár rows and Készpénzes vásárló come first, which makes Zoltán 0602 the 602nd row,
        // index 601.
        f.search()->setText(QStringLiteral("z"));
        QCOMPARE(f.page.currentGuest(), 602);
        QCOMPARE(
            f.page.guestGrid()->model()->index(f.page.guestGrid()->currentIndex().row(), 1).data().toString(),
            QStringLiteral("Zoltán 0602"));
        // The count arrives later than the located row, so the position text is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(positions.last().first().toString(), QStringLiteral("900: 602"),
                                  kCountWaitMs);
        QCOMPARE(f.page.guestGrid()->currentIndex().row(), 601);
        QCOMPARE(f.page.guestGrid()->model()->index(601, 1).data().toString(), QStringLiteral("Zoltán 0602"));

        // By card, the cash-sale guest's 00000000 comes first and keys 2 to 602 follow, so guest
        // 602 again stands at position 602.
        f.page.sortGuestList(QStringLiteral("kartya"));
        QCOMPARE(f.page.currentGuest(), 602);
        QTRY_COMPARE_WITH_TIMEOUT(positions.last().first().toString(), QStringLiteral("900: 602"),
                                  kCountWaitMs);
        QCOMPARE(f.page.guestGrid()->currentIndex().row(), 601);
    }

    void locateByNumberColumnStaysOnFirstRow()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Fixture f;

        // db holds numbers, so typed text is not located in it and the current row stays at 0,
        // while five guests match "ko".
        f.page.sortGuestList(QStringLiteral("db"));
        f.search()->setText(QStringLiteral("ko"));
        QCOMPARE(f.page.guestList().recordCount(), 5);
        QCOMPARE(f.page.guestList().currentRow(), 0);
    }

    void titleClicksSortTheGuestList_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("sortField");
        QTest::addColumn<QString>("orderField");

        QTest::newRow("guest grid: name")
            << QStringLiteral("DBGrid1") << 1 << QStringLiteral("ugyfel_nev") << QStringLiteral("ugyfel_nev");
        // The total is read in the order of its stored copy, which an index holds.
        QTest::newRow("guest grid: total")
            << QStringLiteral("DBGrid1") << 4 << QStringLiteral("db") << QStringLiteral("osszes_db");
        // The occasions title of the pass grid sorts the guest list by the same total as the guest
        // grid's total column.
        QTest::newRow("pass grid: occasions")
            << QStringLiteral("DBGrid2") << 2 << QStringLiteral("db") << QStringLiteral("osszes_db");
        // Ticket and expiry are not guest columns, so clicking them keeps the card sort the
        // fixture set, without a message.
        QTest::newRow("pass grid: ticket, not a guest column")
            << QStringLiteral("DBGrid2") << 0 << QStringLiteral("kartya") << QStringLiteral("kartya");
        QTest::newRow("pass grid: expiry, not a guest column")
            << QStringLiteral("DBGrid2") << 1 << QStringLiteral("kartya") << QStringLiteral("kartya");
    }

    void titleClicksSortTheGuestList()
    {
        QFETCH(QString, grid);
        QFETCH(int, section);
        QFETCH(QString, sortField);
        QFETCH(QString, orderField);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Fixture f;
        ScriptedMessageBoxes boxes;

        auto* header = f.page.findChild<DataGrid*>(grid)->horizontalHeader();
        // Clicks 5 pixels inside the section's left edge, halfway down the header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        QCOMPARE(f.page.sortField(), sortField);
        QVERIFY(f.page.guestList().sql().contains(QStringLiteral("ORDER BY %1;").arg(orderField)));
        QVERIFY(boxes.recorded().isEmpty());
    }

    void typedCharacterMovesToSearch_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("searchText");

        // Letters the search accepts move there lower-cased; a hyphen, a blank and a letter it
        // does not accept stay in the grid.
        QTest::newRow("capital Á") << QStringLiteral("DBGrid1") << QStringLiteral("Á") << QStringLiteral("á");
        QTest::newRow("ű") << QStringLiteral("DBGrid1") << QStringLiteral("ű") << QStringLiteral("ű");
        QTest::newRow("capital Ő in the pass grid")
            << QStringLiteral("DBGrid2") << QStringLiteral("Ő") << QStringLiteral("ő");
        QTest::newRow("letter") << QStringLiteral("DBGrid1") << QStringLiteral("K") << QStringLiteral("k");
        QTest::newRow("digit") << QStringLiteral("DBGrid2") << QStringLiteral("7") << QStringLiteral("7");
        QTest::newRow("hyphen stays") << QStringLiteral("DBGrid1") << QStringLiteral("-") << QString();
        QTest::newRow("blank stays") << QStringLiteral("DBGrid1") << QStringLiteral(" ") << QString();
        QTest::newRow("other letter stays") << QStringLiteral("DBGrid1") << QStringLiteral("ä") << QString();
    }

    void typedCharacterMovesToSearch()
    {
        QFETCH(QString, grid);
        QFETCH(QString, typed);
        QFETCH(QString, searchText);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Fixture f;

        auto* target = f.page.findChild<DataGrid*>(grid);
        target->setFocus();
        TypeInto(target, typed);
        QCOMPARE(f.search()->text(), searchText);
        // Ignored characters leave the focus on the grid; a moved one leaves the cursor after the
        // single character.
        QCOMPARE(QApplication::focusWidget(),
                 searchText.isEmpty() ? static_cast<QWidget*>(target) : f.search());
        if (!searchText.isEmpty())
            QCOMPARE(f.search()->cursorPosition(), 1);
    }

    void sameCharacterAgainSearchesAgain()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Fixture f;

        // The box already holds "k", so typing K below leaves the text unchanged; the guest
        // inserted next shows only if the search runs again anyway.
        f.search()->setText(QStringLiteral("k"));
        ExecSql(QStringLiteral(
            "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (7, '10000007', 'Kis Pál');"));
        f.page.guestGrid()->setFocus();
        TypeInto(f.page.guestGrid(), QStringLiteral("K"));
        QVERIFY(Column(f.page.guestList(), QStringLiteral("ugyfel_nev")).contains(QStringLiteral("Kis Pál")));
    }

    void arrowKeysInSearchMoveToGrid_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("up") << int(Qt::Key_Up);
        QTest::newRow("down") << int(Qt::Key_Down);
        QTest::newRow("page up") << int(Qt::Key_PageUp);
        QTest::newRow("page down") << int(Qt::Key_PageDown);
    }

    void arrowKeysInSearchMoveToGrid()
    {
        QFETCH(int, key);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Fixture f;

        f.search()->setFocus();
        // Each navigation key sends the focus to the grid, which stands on its first row.
        QTest::keyClick(f.search(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), f.page.guestGrid());
        QCOMPARE(f.page.guestList().currentRow(), 0);
    }

    void movingShowsPositionPassesAndNote()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        InsertPass(2, 5, QStringLiteral("CURDATE() - INTERVAL 1 DAY"));
        InsertPass(2, 3, QStringLiteral("CURDATE()"));
        InsertPass(2, 10, QStringLiteral("CURDATE() + INTERVAL 1 MONTH"));
        InsertPass(3, 4, QStringLiteral("CURDATE()"));
        QHash<QString, QAction*> actions;
        GuestPage page(actions);
        QSignalSpy positions(&page, &GuestPage::recordPositionChanged);

        page.sortGuestList(QStringLiteral("kartya"));
        // Six guests have keys above 0, and by card the cash-sale guest, key 1, is first.
        QCOMPARE(positions.last().at(0).toString(), QStringLiteral("6: 1"));
        QCOMPARE(page.currentGuest(), 1);
        page.guestGrid()->setCurrentIndex(page.guestGrid()->model()->index(1, 0));
        QCOMPARE(positions.last().at(0).toString(), QStringLiteral("6: 2"));
        QCOMPARE(page.currentGuest(), 2);
        // Guest 2's pass that expired yesterday is left out, and the passes expiring today and
        // next month remain.
        QCOMPARE(Column(page.passList(), QStringLiteral("db")), (QStringList{"3", "10"}));
        const QDate today =
            QDate::fromString(SqlStr(QStringLiteral("SELECT CURDATE();"), QString()), Qt::ISODate);
        // Expiry shows as year.month.day, and today is taken from the database so both sides agree
        // on the day.
        QCOMPARE(page.passGrid()->model()->index(0, 1).data().toString(),
                 today.toString(QStringLiteral("yyyy.MM.dd")));
        QCOMPARE(page.findChild<QPlainTextEdit*>(QStringLiteral("NoteBox"))->toPlainText(),
                 QStringLiteral("Első megjegyzés"));

        page.guestGrid()->setCurrentIndex(page.guestGrid()->model()->index(2, 0));
        QCOMPARE(positions.last().at(0).toString(), QStringLiteral("6: 3"));
        QCOMPARE(page.currentGuest(), 3);
        QCOMPARE(Column(page.passList(), QStringLiteral("db")), (QStringList{"4"}));
        QCOMPARE(page.findChild<QPlainTextEdit*>(QStringLiteral("NoteBox"))->toPlainText(), QString());
        // The Összes db column shows the 4 occasions of guest 3's single pass.
        QCOMPARE(page.guestGrid()->model()->index(2, 4).data().toString(), QStringLiteral("4"));

        page.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("nincs ilyen"));
        // With no match, both count and position read 0 and no pass is listed.
        QCOMPARE(positions.last().at(0).toString(), QStringLiteral("0: 0"));
        QCOMPARE(page.currentGuest(), 0);
        QCOMPARE(page.passList().recordCount(), 0);
    }

    void refreshKeepsGuestAndRereads()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        QHash<QString, QAction*> actions;
        GuestPage page(actions);
        page.sortGuestList(QStringLiteral("kartya"));
        // Row 3 by card is guest 4, after keys 1, 2 and 3.
        page.guestGrid()->setCurrentIndex(page.guestGrid()->model()->index(3, 0));
        InsertPass(4, 6, QStringLiteral("CURDATE()"));
        ExecSql(QStringLiteral("UPDATE ugyfel SET ugyfel_nev = 'Kovács Anna Mária' WHERE ugyfel = 4;"));

        // The pass and the new name were written past the page, so refresh must re-read both while
        // staying on guest 4.
        page.refresh();
        QCOMPARE(page.currentGuest(), 4);
        QCOMPARE(page.guestList().currentValue(QStringLiteral("ugyfel_nev")).toString(),
                 QStringLiteral("Kovács Anna Mária"));
        QCOMPARE(page.passList().recordCount(), 1);
    }

    void refreshOfNeverOpenedListsDoesNotFail()
    {
        TestDatabase tdb;
        tdb.connectMain();
        QHash<QString, QAction*> actions;
        GuestPage page(actions);
        ScriptedMessageBoxes boxes;

        // No sort was done, so neither list was ever opened; refresh must leave them closed and
        // report nothing.
        page.refresh();
        QVERIFY(!page.isGuestListOpen());
        QVERIFY(!page.passList().isOpen());
        QCOMPARE(page.currentGuest(), 0);
        QVERIFY(boxes.recorded().isEmpty());
    }

    void deleteIsGuardedByUsableOccasions_data()
    {
        QTest::addColumn<int>("occasions");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("deleted");

        // Deletion is blocked only while occasions remain on a pass valid today. An expiry of
        // yesterday or zero occasions leads to the deletion question.
        QTest::newRow("3 occasions expiring today") << 3 << QStringLiteral("CURDATE()") << true << false;
        QTest::newRow("expired yesterday")
            << 3 << QStringLiteral("CURDATE() - INTERVAL 1 DAY") << true << true;
        QTest::newRow("valid, 0 occasions")
            << 0 << QStringLiteral("CURDATE() + INTERVAL 1 DAY") << true << true;
        // Zero occasions reach the question, and answering no keeps the guest.
        QTest::newRow("answered no") << 0 << QStringLiteral("CURDATE()") << false << false;
    }

    void deleteIsGuardedByUsableOccasions()
    {
        QFETCH(int, occasions);
        QFETCH(QString, expiry);
        QFETCH(bool, answer);
        QFETCH(bool, deleted);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        InsertPass(4, occasions, expiry);
        Fixture f;
        f.search()->setText(QStringLiteral("Anna"));
        QCOMPARE(f.page.currentGuest(), 4);
        ScriptedMessageBoxes boxes;
        boxes.pushAnswer(answer);

        // Exactly one box is expected either way: the refusal or the question.
        f.page.deleteGuest();
        QCOMPARE(boxes.recorded().size(), 1);
        const MessageBoxRecord box = boxes.recorded().first();
        const bool blocked = occasions > 0 && expiry == QStringLiteral("CURDATE()");
        if (blocked) {
            QCOMPARE(box.kind, MessageBoxKind::Error);
            QCOMPARE(box.text, QStringLiteral("Ehhez a kártyához még van belépőjegy, nem törölhető."));
        } else {
            QCOMPARE(box.kind, MessageBoxKind::Question);
            QCOMPARE(box.text, QStringLiteral("Valóban töröljem a sort?"));
            QCOMPARE(box.caption, QStringLiteral("Megerősítés"));
        }
        // Deletion marks torolve with 'I' instead of removing the row.
        QCOMPARE(SqlStr(QStringLiteral("SELECT torolve FROM ugyfel WHERE ugyfel = 4;"), QString()),
                 deleted ? QStringLiteral("I") : QStringLiteral("N"));
        QCOMPARE(Column(f.page.guestList(), QStringLiteral("ugyfel")).contains(QStringLiteral("4")),
                 !deleted);
        if (deleted) {
            // After a deletion the search box is cleared and the five remaining guests with keys
            // above 0 are listed.
            QCOMPARE(f.search()->text(), QString());
            QCOMPARE(f.page.guestList().recordCount(), 5);
        }
    }

    void usableOccasionsRoundsEachPass()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        InsertPass(2, 2, QStringLiteral("CURDATE()"));
        InsertPass(2, 1, QStringLiteral("CURDATE() + INTERVAL 1 YEAR"));
        InsertPass(2, 9, QStringLiteral("CURDATE() - INTERVAL 1 YEAR"));
        // 2 occasions on today's pass plus 1 on next year's make 3, and the 9 on the pass that
        // expired a year ago do not count.
        QCOMPARE(UsableOccasions(2), 3);
        QCOMPARE(UsableOccasions(3), 0);
        // Key 0 has no passes and gives 0.
        QCOMPARE(UsableOccasions(0), 0);
    }

    void commandsCheckRights_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("new without lehetuj") << QStringLiteral("new");
        QTest::newRow("delete without torzsszerkeszt") << QStringLiteral("delete");
    }

    void commandsCheckRights()
    {
        QFETCH(QString, command);
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Fixture f;
        // The rights are withdrawn after the page is built, so the check happens when the command
        // runs.
        Beall().Lehetuj = false;
        Beall().Torzsszerkeszt = false;
        ScriptedMessageBoxes boxes;

        if (command == QLatin1String("new"))
            f.page.newGuest();
        else
            f.page.deleteGuest();
        QCOMPARE(boxes.recorded().size(), 1);
        QCOMPARE(boxes.recorded().first().kind, MessageBoxKind::Error);
        QCOMPARE(boxes.recorded().first().text, QStringLiteral("Nincs jogosultság a művelethez."));
        // No guest was marked as deleted.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel WHERE torolve = 'I';"), -1), 0);
    }

    void databaseErrorIsShownAndListKept()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertGuests();
        Fixture f;
        ScriptedMessageBoxes boxes;
        // Dropping the view makes the next list read fail.
        ExecSql(QStringLiteral("DROP VIEW vw_ugyfel;"));

        f.search()->setText(QStringLiteral("kov"));
        QCOMPARE(boxes.recorded().size(), 1);
        QCOMPARE(boxes.recorded().first().kind, MessageBoxKind::Error);
        QVERIFY(boxes.recorded().first().text.contains(QStringLiteral("vw_ugyfel")));
        // The grid keeps the six rows it showed before the failed search.
        QCOMPARE(f.page.guestGrid()->model()->rowCount(), 6);
    }

    void toolBarsAndMenusTakeTheGivenActions()
    {
        QHash<QString, QAction*> actions;
        QObject owner;
        // Every name gets its own action, carrying the object name the page looks up.
        for (const char* name :
             {"aFrissit", "aBetuNovel", "aBetuCsokkent", "aSugo", "aBezar", "aUj", "aTorol", "aNyomtat",
              "aExcelbe", "aHtml", "aVesz", "aForgNaplo", "aMegjegyzes", "aBerletTorol"}) {
            auto* action = new QAction(QString::fromLatin1(name), &owner);
            action->setObjectName(QString::fromLatin1(name));
            actions.insert(action->objectName(), action);
        }
        // The page builds its toolbars and menus from the hash by these names.
        GuestPage page(actions);

        auto names = [&](const QString& object) { return ActionNames(page.findChild<QWidget*>(object)); };
        QCOMPARE(names(QStringLiteral("SmallToolBar")),
                 (QStringList{"aFrissit", "-", "aBetuNovel", "aBetuCsokkent", "-", "aSugo", "-", "aBezar"}));
        QCOMPARE(names(QStringLiteral("LargeToolBar2")),
                 (QStringList{"aVesz", "-", "aForgNaplo", "aMegjegyzes"}));
        QCOMPARE(names(QStringLiteral("PrintMenu")), (QStringList{"aNyomtat", "-", "aExcelbe", "aHtml"}));
        QCOMPARE(names(QStringLiteral("GuestGridMenu")),
                 (QStringList{"aUj", "aTorol", "-", "aNyomtat", "-", "aExcelbe", "aHtml"}));
        QCOMPARE(names(QStringLiteral("PassGridMenu")), (QStringList{"aBerletTorol"}));
        QCOMPARE(page.guestGridMenu()->objectName(), QStringLiteral("GuestGridMenu"));
    }

    void proportionalSizes()
    {
        QHash<QString, QAction*> actions;
        GuestPage page(actions);
        page.resize(1401, 700); // wide enough for every title in its share
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QCOMPARE(page.findChild<QWidget*>(QStringLiteral("RightPane"))->width(), 462);
        DataGrid* grid = page.guestGrid();
        // The grid splits its width less 44 by the fractions below, each rounded to nearest. At a
        // grid width of 944, w is 900 and the columns get 135, 315, 135, 225 and 90.
        const double w = grid->width() - 44;
        const QList<double> fractions{0.15, 0.35, 0.15, 0.25, 0.1};
        for (int column = 0; column < fractions.size(); ++column)
            QCOMPARE(grid->columnWidth(column), int(std::nearbyint(fractions[column] * w)));
        const QStringList captions{"Kártyaszám", "Vendég", "Telefon", "E-mail", "Összes db"};
        for (int column = 0; column < captions.size(); ++column)
            QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), captions[column]);
    }

    void fitPhoto_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QRect>("shown");

        // 1000×800 in 400×300 is limited by height. Factor 0.375 gives 375×300, and (400 − 375) /
        // 2 = 12.5 gives x 12.
        QTest::newRow("wide panel") << QSize(1000, 800) << QSize(400, 300) << QRect(12, 0, 375, 300);
        // Width limits here: factor 0.325 gives 325×260, and (338 − 260) / 2 = 39 from the top.
        QTest::newRow("tall panel") << QSize(1000, 800) << QSize(325, 338) << QRect(0, 39, 325, 260);
        // Same size as above, but (417 − 260) / 2 = 78.5 places it at 78.
        QTest::newRow("editor panel") << QSize(1000, 800) << QSize(325, 417) << QRect(0, 78, 325, 260);
        // Smaller than the panel, so it is not enlarged, only centred at (400 − 100) / 2 = 150 and
        // (300 − 100) / 2 = 100.
        QTest::newRow("small: unscaled, centred")
            << QSize(100, 100) << QSize(400, 300) << QRect(150, 100, 100, 100);
        // Factor min(400 / 400, 300 / 100) = 1 keeps 400×100, centred vertically at 100.
        QTest::newRow("as wide as the panel: scaled")
            << QSize(400, 100) << QSize(400, 300) << QRect(0, 100, 400, 100);
        // Factor 300 / 400 = 0.75 makes the width 37.5, which becomes 38, and (400 − 38) / 2 =
        // 181.
        QTest::newRow("too tall: shrunk") << QSize(50, 400) << QSize(400, 300) << QRect(181, 0, 38, 300);
        // Factor 0.5 makes the width 2.5, which rounds to the even 2, at x (100 − 2) / 2 = 49.
        QTest::newRow("half rounds to even") << QSize(5, 1000) << QSize(100, 500) << QRect(49, 0, 2, 500);
        // 3.5 rounds to the even 4, at x (100 − 4) / 2 = 48.
        QTest::newRow("another half to even") << QSize(7, 1000) << QSize(100, 500) << QRect(48, 0, 4, 500);
    }

    void fitPhoto()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, panel);
        QFETCH(QRect, shown);
        QCOMPARE(FitPhoto(picture, panel), shown);
    }

    void photoShowsFileOrPlaceholder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("photo");

        QTest::newRow("photo") << QStringLiteral("jpeg") << true;
        QTest::newRow("missing file") << QString() << false;
        QTest::newRow("not a picture") << QStringLiteral("text") << false;
        QTest::newRow("missing folder") << QStringLiteral("nofolder") << false;
    }

    void photoShowsFileOrPlaceholder()
    {
        QFETCH(QString, file);
        QFETCH(bool, photo);
        QTemporaryDir dir;
        // Photos are looked up in the Pictures folder; the missing-folder row points it at a
        // subfolder that does not exist.
        Beall().Pictures =
            file == QLatin1String("nofolder") ? dir.filePath(QStringLiteral("nincs")) : dir.path();
        if (file == QLatin1String("jpeg")) {
            QImage image(1000, 800, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            // Guest 42's photo goes under the name 00042.jpg.
            QVERIFY(image.save(dir.filePath(QStringLiteral("00042.jpg")), "JPG"));
        } else if (file == QLatin1String("text")) {
            QFile text(dir.filePath(QStringLiteral("00042.jpg")));
            QVERIFY(text.open(QIODevice::WriteOnly));
            // A file under the photo's name that holds no image.
            text.write("nem kép");
        }
        QHash<QString, QAction*> actions;
        GuestPage page(actions);
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* view = page.findChild<PhotoView*>(QStringLiteral("PhotoPanel"));

        page.showGuestPhoto(42);
        QCOMPARE(view->hasPhoto(), photo);
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("PlaceholderImage"))->isVisible(), !photo);
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("PhotoImage"))->isVisible(), photo);
        // The shown photo is placed by FitPhoto within the view's current size.
        if (photo)
            QCOMPARE(view->photoRect(), FitPhoto(QSize(1000, 800), view->size()));
        // No file exists for guest 43, so the previous photo must not stay.
        page.showGuestPhoto(43);
        QVERIFY(!view->hasPhoto());
    }
};

QTEST_MAIN(TestGuestPage)
#include "tst_guestpage.moc"
