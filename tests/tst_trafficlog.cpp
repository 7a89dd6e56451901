/*
 * Drives the traffic list window against a test database, covering which toolbar actions each
 * right shows, the today-only toggle and search, row colours, whole numbers at a larger font,
 * reversal and the print rule. Each slot builds its own TestDatabase, seeds it with
 * InsertMovements and registers a DialogScript handler keyed by the window's object name. It then
 * calls ShowTrafficLog; the handler's checks run while the window is shown, and checks after the
 * call look at what was shown or written. init prepares a run record in a temporary directory
 * before each slot and sets Nyomtathat on it.
 */
#include "cash/cashwindows.h"
#include "cash/cellroles.h"
#include "cash/trafficstore.h"
#include "common/runstate.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/gridfit.h"
#include "support/testdb.h"
#include "ui/datagrid.h"
#include "ui/listwindow.h"

#include <QAction>
#include <QColor>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// Object name DialogScript matches to hand the window to a handler; it is also the first entry of
// every expected list of shown dialogs.
const QString kLog = QStringLiteral("Tfrm_MozgasNaplo");
// Compared word for word against both a thrown SqlError message and a message box text, so the
// test pins the exact wording of the type refusal.
const QString kTypeRefusal = QStringLiteral("Csak \"B\" vagy \"S\" bizonylat sztornózható.");
// Expected both from a direct ReverseMovement call and from the window's message box when the
// movement is already reversed.
const QString kReversedRefusal = QStringLiteral("Bizonylat már sztornózva lett.");

// Today: 1 an entry ('B'), 2 a sale ('S'), 3 a one-time ticket ('A'), 5 a
// reversed sale; 4 an entry of yesterday.
void InsertMovements(QSqlDatabase db = MainConnection())
{
    // Movements 1 and 5 belong to guest 2, so searching for 'anna' finds exactly those two.
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES "
                           "(2, '11111116', 'Kiss Anna'), (3, '22222222', 'Nagy Béla');"),
            db);
    // Ticket 1 backs the 'B' movements, which carry a jegy and no termek.
    ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat) VALUES (1, 'Uszoda', 30);"), db);
    // Product 1 is what the text 'Törölköző' matches, in movements 2, 3 and 5.
    ExecSql(QStringLiteral("INSERT INTO termek (termek, termek_nev, ar) VALUES (1, 'Törölköző', 1200);"), db);
    // Keys are explicit so the tests can name movements by number. Movement 4 is dated the day
    // before, so only the toggle off lists it. Movement 5 has storno 'I', which the window shows
    // as reversed.
    ExecSql(QStringLiteral(
                "INSERT INTO mozgas (mozgas, prntip, ugyfel, termek, jegy, datum, db, ar, storno) VALUES "
                "(1, 'B', 2, NULL, 1, CURDATE(), 1, 0, 'N'),"
                "(2, 'S', 3, 1, NULL, CURDATE(), 1, 1200, 'N'),"
                "(3, 'A', 3, 1, NULL, CURDATE(), 1, 800, 'N'),"
                "(4, 'B', 3, NULL, 1, CURDATE() - INTERVAL 1 DAY, 1, 0, 'N'),"
                "(5, 'S', 2, 1, NULL, CURDATE(), 1, 1200, 'I');"),
            db);
}

// Finds the action among the dialog's children by object name and triggers it, as a toolbar click
// would.
void Trigger(QDialog* d, const char* action)
{
    Child<QAction>(d, action)->trigger();
}

// qobject_cast returns null for any dialog that is not a ListWindow.
ListWindow* List(QDialog* d)
{
    return qobject_cast<ListWindow*>(d);
}

// Keeps toolbar order and leaves out separators and hidden or disabled actions, so one comparison
// covers both ways an action can be withheld from a user.
QStringList VisibleActions(QDialog* d)
{
    QStringList names;
    for (const QAction* a : Child<QToolBar>(d, "ToolBar1")->actions()) {
        if (!a->isSeparator() && a->isVisible() && a->isEnabled())
            names << a->objectName();
    }
    return names;
}

// "background/text/selected text" of a shown cell, "-" for none.
QString Colors(QDialog* d, int row, int column)
{
    // The roles are read from the grid's model, the one the view paints from.
    const QModelIndex cell = List(d)->grid()->model()->index(row, column);
    QStringList parts;
    // The three roles give the three parts in order. For example, a reversed row's cell reads
    // '#ffdddd/#ff0000/#ff0000'.
    for (int role : {int(Qt::BackgroundRole), int(Qt::ForegroundRole), SelectedTextColorRole}) {
        const QVariant color = cell.data(role);
        // A role with no value becomes '-', so '-/-/-' means the cell keeps the view's default
        // colours.
        parts << (color.isValid() ? color.value<QColor>().name() : QStringLiteral("-"));
    }
    return parts.join(QLatin1Char('/'));
}

} // namespace

class TestTrafficLog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OVIX_REQUIRE_DB();
        QVERIFY(m_dir.isValid());
        // FreshRunRecord returns a reference, so this flag is set on the very record the code
        // under test reads.
        FreshRunRecord(m_dir.path()).Nyomtathat = true;
    }

    // The database reverses a movement once: a second desk's reversal of the
    // same movement is refused, and each desk reads the key of its own
    // reversing movement.
    void reverseOnce()
    {
        // Two named connections to one database act as two desks, each with its own session.
        TestDatabase tdb;
        QSqlDatabase desk1 = tdb.connect(QStringLiteral("desk1"));
        QSqlDatabase desk2 = tdb.connect(QStringLiteral("desk2"));
        InsertMovements(desk1);
        // ReverseMovement returns the key of the new reversing movement; later keys are compared
        // against it.
        const int reversal = ReverseMovement(1, QStringLiteral("anna"), desk1);
        try {
            // The second desk must get SqlError with the already-reversed message; reaching QFAIL
            // means the movement was reversed twice.
            ReverseMovement(1, QStringLiteral("béla"), desk2);
            QFAIL("reversed twice");
        } catch (const SqlError& e) {
            QCOMPARE(e.message(), kReversedRefusal);
        }
        // A reversal from the other desk takes the next key, reversal + 1, so both connections
        // draw keys from one sequence.
        QCOMPARE(ReverseMovement(2, QStringLiteral("béla"), desk2), reversal + 1);
        // Reversing rows have prntip 'T', with eredeti naming the reversed movement and
        // felhasznalo the user given. With reversal = 6, the expected string is
        // '6:1:anna,7:2:béla'.
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', mozgas, eredeti, felhasznalo) "
                                       "ORDER BY mozgas) FROM mozgas WHERE prntip = 'T';"),
                        QString(), desk1),
                 QStringLiteral("%1:1:anna,%2:2:béla").arg(reversal).arg(reversal + 1));
        try {
            // Movement 3 has type 'A', which is refused with the type message.
            ReverseMovement(3, QStringLiteral("anna"), desk1);
            QFAIL("reversed a one-time ticket");
        } catch (const SqlError& e) {
            QCOMPARE(e.message(), kTypeRefusal);
        }
    }

    // Only an administrator may leave today's list.
    void todayToggleByRights_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<QStringList>("actions");
        // The expected lists follow toolbar order, since VisibleActions keeps that order; only
        // aCsakMai differs between the rows.
        QTest::newRow("operator") << false << QStringList{"aFrissit", "aStorno", "aNyomtat", "aBezar"};
        QTest::newRow("administrator")
            << true << QStringList{"aFrissit", "aCsakMai", "aStorno", "aNyomtat", "aBezar"};
    }

    void todayToggleByRights()
    {
        QFETCH(bool, administrator);
        QFETCH(QStringList, actions);
        // Set before the window opens, because the action list is compared at its first show.
        Beall().Rendszergazda = administrator;
        TestDatabase tdb;
        tdb.connectMain();
        InsertMovements();
        DialogScript dialogs;
        dialogs.on(kLog, [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Forgalom böngésző"));
            QCOMPARE(VisibleActions(d), actions);
            // Today-only at first show, so movement 4 of yesterday is missing.
            QCOMPARE(Column(d, QStringLiteral("mozgas")), (QStringList{"1", "2", "3", "5"}));
        });
        // The handler runs during this call. shown() then confirms that the window was the one
        // dialog shown.
        ShowTrafficLog(nullptr);
        QCOMPARE(dialogs.shown(), QStringList{kLog});
    }

    // Off lists every movement, on today's again; the search narrows to the
    // rows whose number, guest or item holds the text and stands on the first
    // whose document number begins with it.
    void toggleAndSearch()
    {
        Beall().Rendszergazda = true;
        TestDatabase tdb;
        tdb.connectMain();
        InsertMovements();
        DialogScript dialogs;
        dialogs.on(kLog, [](QDialog* d) {
            ListWindow* list = List(d);
            // Toggling off also lists yesterday's movement 4.
            Trigger(d, "aCsakMai");
            QCOMPARE(Column(d, QStringLiteral("mozgas")), (QStringList{"1", "2", "3", "4", "5"}));
            // TypeInto enters the text key by key, while setText below replaces it at once; both
            // narrow the rows.
            TypeInto(list->searchBox(), QStringLiteral("anna"));
            QCOMPARE(Column(d, QStringLiteral("mozgas")), (QStringList{"1", "5"}));
            // The document number '00000004' narrows the list to movement 4 and puts the current
            // row on it, row 0.
            list->searchBox()->setText(QStringLiteral("00000004"));
            QCOMPARE(Column(d, QStringLiteral("mozgas")), QStringList{"4"});
            QCOMPARE(list->data().currentRow(), 0);
            list->searchBox()->setText(QStringLiteral("00000003"));
            QCOMPARE(Column(d, QStringLiteral("mozgas")), QStringList{"3"});
            // Movements 2, 3 and 5 have termek 1; movement 1 has none, so it drops out.
            list->searchBox()->setText(QStringLiteral("Törölköző"));
            QCOMPARE(Column(d, QStringLiteral("mozgas")), (QStringList{"2", "3", "5"}));
            // Back on today, all of today's movements show again, movement 1 included, while the
            // box keeps the item text.
            Trigger(d, "aCsakMai");
            QCOMPARE(Column(d, QStringLiteral("mozgas")), (QStringList{"1", "2", "3", "5"}));
            QCOMPARE(list->searchBox()->text(), QStringLiteral("Törölköző"));
        });
        ShowTrafficLog(nullptr);
    }

    // Reversed rows red (red text even when selected), entries green, sales
    // blue, the rest purple, but for the sort column; a title click moves
    // the highlight and sorts.
    void rowColors()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertMovements();
        DialogScript dialogs;
        dialogs.on(kLog, [](QDialog* d) {
            ListWindow* list = List(d);
            // Rows 0 to 3 are movements 1, 2, 3 and 5. Column 1 is outside the sort column, so its
            // cells carry the row colours.
            QCOMPARE(Colors(d, 0, 1), QStringLiteral("#c1ffe0/#008000/#ffffff"));
            QCOMPARE(Colors(d, 1, 1), QStringLiteral("#c4e0ff/#0000ff/#ffffff"));
            QCOMPARE(Colors(d, 2, 1), QStringLiteral("-/#800080/#ffffff"));
            QCOMPARE(Colors(d, 3, 1), QStringLiteral("#ffdddd/#ff0000/#ff0000"));
            // Column 0 is the sort column at first and has no colour in any role.
            QCOMPARE(Colors(d, 3, 0), QStringLiteral("-/-/-"));
            // Column 3 shows rogzitve to the minute, compared with the data set's own value
            // formatted the same way.
            const QModelIndex recorded = list->grid()->model()->index(0, 3);
            QCOMPARE(
                recorded.data().toString(),
                list->data().value(0, QStringLiteral("rogzitve")).toDateTime().toString("yyyy.MM.dd hh:mm"));
            // Given a set size before Snapshot so the image size does not depend on the window's
            // first size.
            list->resize(760, 300);
            Snapshot(d, QStringLiteral("trafficlog"));
            // Emitting sectionClicked acts as a header click: sorting moves to ugyfel_nev and the
            // uncoloured column moves to 1.
            emit list->grid()->horizontalHeader()->sectionClicked(1);
            QCOMPARE(list->sortField(), QStringLiteral("ugyfel_nev"));
            QCOMPARE(Column(d, QStringLiteral("ugyfel_nev")),
                     (QStringList{"Kiss Anna", "Kiss Anna", "Nagy Béla", "Nagy Béla"}));
            QVERIFY(Colors(d, 0, 0) != QStringLiteral("-/-/-"));
            QCOMPARE(Colors(d, 0, 1), QStringLiteral("-/-/-"));
        });
        ShowTrafficLog(nullptr);
    }

    // At font size 11 and the window's first size every document number,
    // time and amount shows whole; the guest and the item give up the room.
    void numbersAndTimesShowWhole()
    {
        TestDatabase tdb;
        tdb.connectMain();
        // Set before the window opens, since the grid's font size is checked at show.
        Beall().FontSize = 11;
        InsertMovements();
        // Seven integer digits and a fraction give the amount column its widest value in this
        // test.
        ExecSql(QStringLiteral("UPDATE mozgas SET ar = 1216427.5 WHERE mozgas = 2;"));
        // One long accented name for every guest, so the guest column has to give up room.
        ExecSql(QStringLiteral("UPDATE ugyfel SET ugyfel_nev = 'Árvíztűrő Tükörfúrógép Erzsébet Kinga';"));
        DialogScript dialogs;
        QStringList cut;
        dialogs.on(kLog, [&](QDialog* d) {
            QVERIFY(ShowActive(d));
            QCOMPARE(List(d)->grid()->font().pointSize(), 11);
            // CutCells returns the texts in columns 0, 3 and 4 that do not fit, so an empty list
            // means every one shows whole.
            cut = CutCells(List(d)->grid(), {0, 3, 4});
            Snapshot(d, QStringLiteral("trafficlog11"));
        });
        ShowTrafficLog(nullptr);
        // Compared after ShowTrafficLog returns, because a failing QCOMPARE inside the lambda only
        // returns from the lambda.
        QCOMPARE(cut, QStringList());
    }

    // "Sztornó" refuses other types and reversed rows, asks, and stands on
    // the reversing movement; a reversal another desk made meanwhile is
    // refused by the database and the list stays.
    void reversal_data()
    {
        QTest::addColumn<int>("movement");
        QTest::addColumn<bool>("otherDeskFirst");
        // boxes lists every message box text in order; reversals is how many rows end up with
        // eredeti equal to the movement.
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("reversals");
        const QString question = QStringLiteral("Valóban töröljem a sort?");
        QTest::newRow("one-time ticket") << 3 << false << QStringList{kTypeRefusal} << 0;
        QTest::newRow("reversed already") << 5 << false << QStringList{kReversedRefusal} << 0;
        QTest::newRow("entry") << 1 << false << QStringList{question} << 1;
        QTest::newRow("sale") << 2 << false << QStringList{question} << 1;
        // The other desk reverses after the window has read the row. The window still asks, and
        // the database then refuses, so the single reversal is the other desk's.
        QTest::newRow("reversed by another desk")
            << 1 << true << QStringList{question, kReversedRefusal} << 1;
    }

    void reversal()
    {
        QFETCH(int, movement);
        QFETCH(bool, otherDeskFirst);
        QFETCH(QStringList, boxes);
        QFETCH(int, reversals);
        TestDatabase tdb;
        tdb.connectMain();
        InsertMovements();
        ScriptedMessageBoxes shown;
        // One yes is queued for the question; rows refused before it never use the answer.
        shown.pushAnswer(true);
        DialogScript dialogs;
        dialogs.on(kLog, [&](QDialog* d) {
            ListWindow* list = List(d);
            // aStorno acts on the current row, which moveToKey puts on the movement.
            QVERIFY(list->moveToKey(movement));
            if (otherDeskFirst)
                ReverseMovement(movement, QStringLiteral("béla"), tdb.connect(QStringLiteral("desk2")));
            Trigger(d, "aStorno");
            // A successful reversal leaves the current row on the new 'T' movement, and moving
            // back shows the original now has storno 'I'.
            if (reversals == 1 && !otherDeskFirst) {
                QCOMPARE(list->data().currentValue(QStringLiteral("prntip")).toString(), QStringLiteral("T"));
                QVERIFY(list->moveToKey(movement));
                QCOMPARE(list->data().currentValue(QStringLiteral("storno")).toString(), QStringLiteral("I"));
            }
        });
        ShowTrafficLog(nullptr);
        QCOMPARE(Texts(shown), boxes);
        // Counts reversing rows that point at the movement, whichever desk wrote them.
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE eredeti = %1;").arg(movement), -1),
                 reversals);
    }

    // Up to 50 rows print as listed; 51 ask the period first.
    void printRule_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("dialogs");
        // Fifty rows go straight to the preview; at 51 the period dialog comes first.
        QTest::newRow("50") << 50 << QStringList{kLog, QStringLiteral("PrintPreview")};
        QTest::newRow("51") << 51 << QStringList{kLog, QStringLiteral("Tfrm_Idoszak")};
    }

    void printRule()
    {
        QFETCH(int, rows);
        QFETCH(QStringList, dialogs);
        TestDatabase tdb;
        tdb.connectMain();
        QStringList values;
        // Every row is a 'B' movement of guest 1 dated today, so all are on today's list and only
        // the row count decides the print path.
        for (int i = 0; i < rows; ++i)
            values << QStringLiteral("('B', 1, CURDATE())");
        ExecSql(
            QStringLiteral("INSERT INTO mozgas (prntip, ugyfel, datum) VALUES %1;").arg(values.join(',')));
        ScriptedMessageBoxes boxes;
        DialogScript script;
        // Only the list window has a handler. The dialog it opens is recorded by the script, and
        // its order in shown() is checked.
        script.on(kLog, [](QDialog* d) { Trigger(d, "aNyomtat"); });
        ShowTrafficLog(nullptr);
        QCOMPARE(script.shown(), dialogs);
        // Without a configured printer the list goes to the preview; a
        // cancelled period prints nothing.
        QCOMPARE(Texts(boxes), QStringList());
    }

private:
    // Holds the run record init writes; it lives as long as the test object, so every slot finds
    // it.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestTrafficLog)
#include "tst_trafficlog.moc"
