/*
 * GUI tests drive the ticket-type and product master-data windows and their editors against a test
 * database. Each test connects a TestDatabase and seeds the jegy and termek tables. It then
 * registers DialogScript handlers, keyed by dialog object name, that act when the matching modal
 * dialog opens. The showing call (ShowTicketTypes, ShowProducts, EditProduct and the like) returns
 * once the handlers have closed the window. After that the test checks the stored rows, the order
 * of opened dialogs and the message-box texts that ScriptedMessageBoxes recorded. init prepares a
 * run record with master-data editing on, and actionsFollowTheRights changes the rights through
 * Beall() per row.
 */
#include "admin/usereditor.h"
#include "common/runstate.h"
#include "core/paths.h"
#include "core/sqlexec.h"
#include "masterdata/masterdatawindows.h"
#include "masterdata/producteditor.h"
#include "masterdata/tickettypeeditor.h"
#include "support/deskfixture.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/datagrid.h"
#include "ui/listwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Ticket type 3 and product 4 are deleted.
void InsertTicketTypesAndProducts()
{
    // Live lists must leave out the rows with torolve 'I': the ticket-type list expects only
    // Szauna and Uszoda. Product 1 is a plain item with -1 for berlettip and jegy and a NULL db.
    // Product 2 is a kind-0 pass of type 1 with 10 uses, and product 3 is a kind-2 pass of type 2
    // with no count.
    ExecSql(QStringLiteral("INSERT INTO jegy (jegy, jegy_nev, lejarat, torolve) VALUES "
                           "(1, 'Uszoda', 30, 'N'), (2, 'Szauna', 60, 'N'), (3, 'Régi', 10, 'I');"));
    ExecSql(QStringLiteral(
        "INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, torolve) VALUES "
        "(1, 'Törölköző', 'N', -1, -1, NULL, 1200, 'N'),"
        "(2, 'Uszoda 10 alkalom', 'I', 0, 1, 10, 14650, 'N'),"
        "(3, 'Havi szauna', 'I', 2, 2, NULL, 20000, 'N'),"
        "(4, 'Törölt termék', 'N', -1, -1, NULL, 5, 'I');"));
}

void Trigger(QDialog* d, const char* action)
{
    // Fires the named child action the way a tool-bar click or menu choice would.
    Child<QAction>(d, action)->trigger();
}

// The actions a user can see on the tool bar and in the pop-up menu.
QStringList VisibleActions(QDialog* d)
{
    QStringList names;
    for (const QAction* a : Child<QToolBar>(d, "ToolBar1")->actions()) {
        if (!a->isSeparator() && a->isVisible() && a->isEnabled())
            names << a->objectName();
    }
    QStringList popup;
    for (const QAction* a : Child<QMenu>(d, "PopupMenu1")->actions()) {
        if (!a->isSeparator() && a->isVisible() && a->isEnabled())
            popup << a->objectName();
    }
    // The tool bar and the pop-up menu must offer the same actions. When they differ, the result
    // is a marker followed by the menu's list, so the caller's comparison fails and shows the menu
    // side.
    if (popup != names)
        return QStringList{QStringLiteral("pop-up menu differs:")} + popup;
    return names;
}

QString ProductRow(int key)
{
    // Joins the columns with '|' in a fixed order, so one string comparison checks the whole row.
    // A NULL db shows as '-', and a missing row gives the empty fallback. CONCAT_WS skips NULL
    // arguments, so any other NULL column drops out and shortens the string.
    return SqlStr(
        QStringLiteral("SELECT CONCAT_WS('|', termek_nev, ezberlet, berlettip, jegy, IFNULL(db, '-'), "
                       "vankedv, egyszeri, ar, felhasznalo) FROM termek WHERE termek = %1;")
            .arg(key),
        QString());
}

} // namespace

// Each slot runs after init, and every test that needs rows seeds its own TestDatabase.
class TestTicketTypesProducts : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Requires a database before anything else. The run record is then created under the
        // temporary directory with master-data editing allowed.
        OVIX_REQUIRE_DB();
        QVERIFY(m_dir.isValid());
        FreshRunRecord(m_dir.path()).Torzsszerkeszt = true;
    }

    // The list of live ticket types: a new one is saved with its boxes and
    // shown, F2 edits, "Sor törlése" marks it deleted after a yes.
    void ticketTypeListAndEditor()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        // The single queued yes answers the delete question that aTorol raises.
        ScriptedMessageBoxes boxes;
        boxes.pushAnswer(true);
        DialogScript dialogs;
        // Handlers added with once are used in order, one per opening: the first serves aUj, the
        // second aSzerkeszt and the third the double click.
        dialogs.once(QStringLiteral("Tfrm_TorzsJegy_Szerkeszt"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Jegy szerkesztés"));
            QVERIFY(!Child<QCheckBox>(d, "vanegyseg")->isChecked());
            Type(d, "jegy_nev", QStringLiteral("Fitnesz"));
            Type(d, "lejarat", QStringLiteral("45"));
            // vanegyseg starts unchecked for a new type; once checked it is stored as 'I', as the
            // final query expects.
            Child<QCheckBox>(d, "vanegyseg")->setChecked(true);
            Snapshot(d, QStringLiteral("tickettypeeditor"));
            Click(d, "OKButton");
        });
        dialogs.once(QStringLiteral("Tfrm_TorzsJegy_Szerkeszt"), [](QDialog* d) {
            QCOMPARE(Child<QLineEdit>(d, "lejarat")->text(), QStringLiteral("45"));
            Type(d, "lejarat", QStringLiteral("90"));
            Click(d, "OKButton");
        });
        dialogs.once(QStringLiteral("Tfrm_TorzsJegy_Szerkeszt"), [](QDialog* d) {
            Type(d, "jegy_nev", QStringLiteral("Elvetve"));
            Click(d, "CancelButton");
        });
        dialogs.on(QStringLiteral("Tfrm_TorzsJegy"), [](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Jegyek"));
            QCOMPARE(Column(d, QStringLiteral("jegy_nev")),
                     (QStringList{QStringLiteral("Szauna"), QStringLiteral("Uszoda")}));
            Snapshot(d, QStringLiteral("tickettypes"));
            // After the save, the list stands on the new row, which is why the current name reads
            // Fitnesz.
            Trigger(d, "aUj");
            auto* list = qobject_cast<ListWindow*>(d);
            QCOMPARE(list->data().currentValue(QStringLiteral("jegy_nev")).toString(),
                     QStringLiteral("Fitnesz"));
            Trigger(d, "aSzerkeszt");
            // A double click opens the editor like aSzerkeszt. The third handler cancels, so the
            // name typed there is discarded.
            emit list->grid()->doubleClicked(list->grid()->currentIndex()); // edits: Mégsem
            // The rows are in name order (Fitnesz, Szauna, Uszoda), so the lifetimes read 90, 60,
            // 30; the 90 shows the second edit was saved.
            QCOMPARE(Column(d, QStringLiteral("lejarat")),
                     (QStringList{QStringLiteral("90"), QStringLiteral("60"), QStringLiteral("30")}));
            // Row 1 is Szauna. After the yes it leaves the live list, and jegy 2 stays in the
            // table with torolve 'I' instead of being removed.
            list->moveToRow(1);
            Trigger(d, "aTorol");
            QCOMPARE(Column(d, QStringLiteral("jegy_nev")),
                     (QStringList{QStringLiteral("Fitnesz"), QStringLiteral("Uszoda")}));
            Trigger(d, "aBezar");
        });
        // Opened as a plain list with no start key, the window returns -1 when closed.
        QCOMPARE(ShowTicketTypes(nullptr, -1, false), -1);
        // The saved row must keep the second edit's lifetime, the checked box as 'I' and torolve
        // 'N'.
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT_WS('|', lejarat, vanegyseg, felhasznalo, torolve) FROM jegy "
                                  "WHERE jegy_nev = 'Fitnesz';"),
                   QString()),
            QStringLiteral("90|I|anna|N"));
        QCOMPARE(SqlStr(QStringLiteral("SELECT torolve FROM jegy WHERE jegy = 2;"), QString()),
                 QStringLiteral("I"));
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("Valóban töröljem a sort?")});
    }

    // As a chooser: opens on the start row, a double click accepts it.
    void ticketTypeChooser()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_TorzsJegy"), [](QDialog* d) {
            auto* list = qobject_cast<ListWindow*>(d);
            // Start key 1 puts the cursor on Uszoda even though Szauna sorts first.
            QCOMPARE(list->currentKey(), 1);
            // Clicking into the search box selects its text for the next search.
            QVERIFY(ShowActive(list));
            list->searchBox()->setText(QStringLiteral("sz"));
            list->grid()->setFocus();
            // Focus is on the grid before the click, so it is the click that moves focus into the
            // box that has to select the text. QTRY_COMPARE waits until the selection shows.
            QTest::mouseClick(list->searchBox(), Qt::LeftButton);
            QTRY_COMPARE(list->searchBox()->selectedText(), QStringLiteral("sz"));
            // Row 0 is Szauna, key 2, and the double click accepts it, so the chooser returns 2.
            list->moveToRow(0);
            emit list->grid()->doubleClicked(list->grid()->currentIndex());
        });
        QCOMPARE(ShowTicketTypes(nullptr, 1, true), 2);
    }

    // The list keys work from the search box, where the focus starts, as
    // well as from the grid.
    void listKeys_data()
    {
        // Each key is tried twice, once from the search box and once from the grid. The expected
        // columns say which dialogs open and which boxes appear: Insert and F2 must open the
        // editor after the list, while Ctrl+Delete opens no window but asks the delete question.
        QTest::addColumn<bool>("fromGrid");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("boxes");
        const QString list = QStringLiteral("Tfrm_TorzsJegy");
        const QStringList editor{list, QStringLiteral("Tfrm_TorzsJegy_Szerkeszt")};
        const QStringList question{QStringLiteral("Valóban töröljem a sort?")};
        for (const bool fromGrid : {false, true}) {
            const char* where = fromGrid ? "grid" : "search box";
            QTest::addRow("Insert, %s", where)
                << fromGrid << int(Qt::Key_Insert) << int(Qt::NoModifier) << editor << QStringList();
            QTest::addRow("F2, %s", where)
                << fromGrid << int(Qt::Key_F2) << int(Qt::NoModifier) << editor << QStringList();
            QTest::addRow("Ctrl+Delete, %s", where)
                << fromGrid << int(Qt::Key_Delete) << int(Qt::ControlModifier) << QStringList{list}
                << question;
        }
    }

    void listKeys()
    {
        QFETCH(bool, fromGrid);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, boxes);
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        ScriptedMessageBoxes shown;
        // The queued no answers the question of the Ctrl+Delete rows; the other rows never ask it.
        shown.pushAnswer(false);
        DialogScript script;
        script.on(QStringLiteral("Tfrm_TorzsJegy"), [&](QDialog* d) {
            auto* list = qobject_cast<ListWindow*>(d);
            QVERIFY(ShowActive(list));
            QVERIFY(list->searchBox()->hasFocus());
            QWidget* target = list->searchBox();
            if (fromGrid) {
                list->grid()->setFocus();
                target = list->grid();
            }
            // Key and modifiers are kept as int in the table and cast back here. The Escape that
            // follows must close the list, as the next check requires.
            QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QTest::keyClick(target, Qt::Key_Escape);
            QVERIFY(!list->isVisible());
        });
        QCOMPARE(ShowTicketTypes(nullptr, -1, false), -1);
        // The dialogs must have opened in exactly the expected order, and the boxes must match the
        // question list.
        QCOMPARE(script.shown(), dialogs);
        QCOMPARE(Texts(shown), boxes);
    }

    void actionsFollowTheRights_data()
    {
        // In these rows, aElfogad appears only when the window opens as a chooser. The editing
        // actions appear when the user is an administrator or a master-data editor. The product
        // list adds aUjBerlet to the editing set, and aBezar comes last in every row.
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("selectable");
        QTest::addColumn<QStringList>("ticketTypes");
        QTest::addColumn<QStringList>("products");
        const QStringList editing{QStringLiteral("aUj"), QStringLiteral("aSzerkeszt"),
                                  QStringLiteral("aTorol")};
        const QStringList productEditing{QStringLiteral("aUj"), QStringLiteral("aUjBerlet"),
                                         QStringLiteral("aSzerkeszt"), QStringLiteral("aTorol")};
        const QString accept = QStringLiteral("aElfogad");
        const QString close = QStringLiteral("aBezar");
        QTest::newRow("no right, chooser")
            << false << false << true << QStringList{accept, close} << QStringList{accept, close};
        QTest::newRow("no right, master data")
            << false << false << false << QStringList{close} << QStringList{close};
        QTest::newRow("master data editor, chooser")
            << false << true << true << QStringList{accept} + editing + QStringList{close}
            << QStringList{accept} + productEditing + QStringList{close};
        QTest::newRow("administrator, master data")
            << true << false << false << editing + QStringList{close} << productEditing + QStringList{close};
    }

    void actionsFollowTheRights()
    {
        QFETCH(bool, admin);
        QFETCH(bool, editor);
        QFETCH(bool, selectable);
        QFETCH(QStringList, ticketTypes);
        QFETCH(QStringList, products);
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        // Overrides the rights set in init before either window opens.
        Beall().Rendszergazda = admin;
        Beall().Torzsszerkeszt = editor;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_TorzsJegy"),
                   [&](QDialog* d) { QCOMPARE(VisibleActions(d), ticketTypes); });
        dialogs.on(QStringLiteral("Tfrm_TorzsTermek"), [&](QDialog* d) {
            QCOMPARE(VisibleActions(d), products);
            // Only the chooser without rights is snapshotted.
            if (!admin && !editor && selectable)
                Snapshot(d, QStringLiteral("products_chooser_norights"));
        });
        // The return values are ignored; only the handlers' checks and the order of opened dialogs
        // count.
        ShowTicketTypes(nullptr, -1, selectable);
        ShowProducts(nullptr, -1, selectable, false);
        QCOMPARE(dialogs.shown(),
                 (QStringList{QStringLiteral("Tfrm_TorzsJegy"), QStringLiteral("Tfrm_TorzsTermek")}));
    }

    // The search box filters on the product's, the ticket type's and the
    // pass kind's name in any case; a passes-only list never shows a plain
    // product, whatever the filter.
    void productListFilter_data()
    {
        // 'norm' and 'SZAUNA' show that matching ignores case. The passes-only rows show that the
        // plain Törölköző is left out, even when the filter matches its own name.
        QTest::addColumn<bool>("passesOnly");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        const QString havi = QStringLiteral("Havi szauna");
        const QString torolkozo = QStringLiteral("Törölköző");
        const QString uszoda = QStringLiteral("Uszoda 10 alkalom");
        QTest::newRow("all") << false << QString() << QStringList{havi, torolkozo, uszoda};
        QTest::newRow("pass kind, lower case") << false << QStringLiteral("norm") << QStringList{uszoda};
        QTest::newRow("ticket type, upper case") << false << QStringLiteral("SZAUNA") << QStringList{havi};
        // 'r' hits Törölköző by its own name and Uszoda 10 alkalom through another of its three
        // names, but not Havi szauna.
        QTest::newRow("any of the three") << false << QStringLiteral("r") << QStringList{torolkozo, uszoda};
        QTest::newRow("passes only") << true << QString() << QStringList{havi, uszoda};
        QTest::newRow("passes only, filtered") << true << QStringLiteral("r") << QStringList{uszoda};
        QTest::newRow("passes only, plain product's name")
            << true << QStringLiteral("TÖRÖL") << QStringList();
        // An underscore, a LIKE wildcard for one character, must match only a literal underscore,
        // so no row shows.
        QTest::newRow("wildcard taken literally") << false << QStringLiteral("_") << QStringList();
    }

    void productListFilter()
    {
        QFETCH(bool, passesOnly);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_TorzsTermek"), [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Termékek, bérletek"));
            Child<QLineEdit>(d, "Edit1")->setText(text);
            QCOMPARE(Column(d, QStringLiteral("termek_nev")), names);
            Trigger(d, "aElfogad");
        });
        // aElfogad accepts the current row, which is the first one left after filtering. The
        // expected key is therefore -1 for an empty list, or else the key of the first listed
        // name.
        const int chosen = ShowProducts(nullptr, -1, true, passesOnly);
        QCOMPARE(chosen, names.isEmpty()
                             ? -1
                             : SqlInt(QStringLiteral("SELECT termek FROM termek WHERE termek_nev = %1;")
                                          .arg(QLatin1Char('\'') + names.first() + QLatin1Char('\'')),
                                      0));
    }

    // Pass rows pale green, money in the money format, the search text
    // located on the sort column after filtering.
    void productListRows()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_TorzsTermek"), [](QDialog* d) {
            auto* list = qobject_cast<ListWindow*>(d);
            QAbstractItemModel* model = list->grid()->model();
            // Rows are in name order. Row 0 is the pass Havi szauna and gets the pale green
            // background; row 1, the plain Törölköző, gets none.
            QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(193, 255, 224));
            QVERIFY(!model->index(1, 0).data(Qt::BackgroundRole).isValid());
            // Row 2 is the 10-use pass at 14650. Column 4 shows the price with a space as
            // thousands separator, and column 5 shows 1 465, which equals 14650 over its 10 uses.
            QCOMPARE(model->index(2, 4).data().toString(), QStringLiteral("14 650"));
            QCOMPARE(model->index(2, 5).data().toString(), QStringLiteral("1 465"));
            // Start key 2 places the cursor on that pass before any filter is set.
            QCOMPARE(list->currentKey(), 2);
            // With the filter 'u', the cursor must land on Uszoda 10 alkalom.
            Child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("u"));
            QCOMPARE(list->data().currentValue(QStringLiteral("termek_nev")).toString(),
                     QStringLiteral("Uszoda 10 alkalom"));
            Snapshot(d, QStringLiteral("products"));
        });
        ShowProducts(nullptr, 2, false, false);
    }

    // "OK" checks in turn: a pass needs a ticket type, then a kind, then
    // (per occasion) a count above 0; the boxes follow "Ez bérlet?" and the
    // kind. A monthly pass is stored without a count.
    void productEditorChecksInOrder()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        // Picks type 2, Szauna, in the ticket-type chooser that JegyValaszt opens.
        dialogs.on(QStringLiteral("Tfrm_TorzsJegy"), [](QDialog* d) {
            qobject_cast<ListWindow*>(d)->moveToKey(2);
            Trigger(d, "aElfogad");
        });
        dialogs.on(QStringLiteral("Tfrm_TorzsTermek_Szerkeszt"), [&](QDialog* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Termék, bérlet szerkesztés"));
            // The three flags are the enabled state of the ticket-type button, the count box and
            // the kind group, in that order.
            auto enabled = [d] {
                return QList<bool>{Child<QToolButton>(d, "JegyValaszt")->isEnabled(),
                                   Child<QLineEdit>(d, "db")->isEnabled(),
                                   Child<QGroupBox>(d, "berlettip")->isEnabled()};
            };
            // Clicks OK and expects exactly the given message while the dialog stays open (result
            // Rejected). Recorded boxes are cleared first, so earlier messages do not count.
            auto okStays = [d](const QString& message, ScriptedMessageBoxes& boxes) {
                boxes.clearRecorded();
                Click(d, "OKButton");
                QCOMPARE(Texts(boxes), QStringList{message});
                QCOMPARE(d->result(), int(QDialog::Rejected));
            };
            // A new product starts as a plain one, so all three controls stay disabled until
            // ezberlet is clicked.
            QCOMPARE(enabled(), (QList<bool>{false, false, false}));
            Type(d, "termek_nev", QStringLiteral("Havi uszoda"));
            // The price is typed with a space separator and stored as 9900.
            Type(d, "ar", QStringLiteral("9 900"));
            Click(d, "ezberlet");
            QCOMPARE(enabled(), (QList<bool>{true, true, true}));
            Snapshot(d, QStringLiteral("producteditor"));
            okStays(QStringLiteral("Bérlethez kötelező jegyet rendelni."), boxes);
            Click(d, "JegyValaszt");
            QCOMPARE(Child<QLineEdit>(d, "jegy_nev")->text(), QStringLiteral("Szauna"));
            okStays(QStringLiteral("Állítsd be a bérlet típusát."), boxes);
            Click(d, "berlettip_0");
            okStays(QStringLiteral("Normál bérlethez kötelező az alkalmak számát megadni."), boxes);
            for (const char* none : {"0", "0,4"}) { // 0,4 would be stored as 0 uses
                Type(d, "db", QLatin1String(none));
                okStays(QStringLiteral("Normál bérlethez kötelező az alkalmak számát megadni."), boxes);
            }
            Type(d, "db", QStringLiteral("10"));
            // Switching to the monthly kind disables the count box, and the 10 typed before is not
            // kept: the stored db is NULL, which ProductRow shows as '-'.
            Click(d, "berlettip_2"); // "Havi"
            QCOMPARE(enabled(), (QList<bool>{true, false, true}));
            boxes.clearRecorded();
            Click(d, "OKButton");
            QCOMPARE(Texts(boxes), QStringList());
        });
        // -1 for both arguments means a new row with no preset ticket type. The returned key must
        // lie above the seeded keys 1 to 4.
        const int key = EditProduct(nullptr, -1, -1);
        QVERIFY(key > 4);
        QCOMPARE(ProductRow(key), QStringLiteral("Havi uszoda|I|2|2|-|N|N|9900|anna"));
    }

    // What "OK" stores: plain products have no ticket type, kind or count;
    // only per-occasion passes keep a count; a deleted ticket type still
    // counts as chosen.
    void productEditorSaves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("ticketType");
        QTest::addColumn<QString>("uses"); // typed into "Alkalom" unless empty
        QTest::addColumn<bool>("togglePass");
        QTest::addColumn<QString>("price"); // typed into "Ár" unless empty
        QTest::addColumn<QString>("row");
        const QString price = QStringLiteral("1350");
        // New rows expect nine fields, while the edited rows below expect eight; CONCAT_WS leaves
        // out a NULL column there.
        QTest::newRow("new plain product")
            << -1 << -1 << QString() << false << price << QStringLiteral("Új|N|-1|-1|-|N|N|1350|anna");
        QTest::newRow("new pass of 10 uses") << -1 << 1 << QStringLiteral("10") << false << price
                                             << QStringLiteral("Új|I|0|1|10|N|N|1350|anna");
        // Ticket type 3 is deleted, yet it is accepted and stored as the pass's type.
        QTest::newRow("pass of a deleted ticket type")
            << -1 << 3 << QStringLiteral("5") << false << price << QStringLiteral("Új|I|0|3|5|N|N|1350|anna");
        // Product 2 is a pass; clicking ezberlet turns it plain, so its kind, ticket type and
        // count go back to -1, -1 and NULL. The 'I' set on it before the dialog is kept.
        QTest::newRow("pass turned into a product")
            << 2 << -1 << QString() << true << price << QStringLiteral("Új|N|-1|-1|-|I|N|1350");
        // Shown rounded as "1 201", kept as stored.
        QTest::newRow("price left as shown")
            << 1 << -1 << QString() << false << QString() << QStringLiteral("Új|N|-1|-1|-|I|N|1200.5");
        // The typed "1 250" replaces the stored 1200.5 and is saved as 1250.
        QTest::newRow("a new price typed") << 1 << -1 << QString() << false << QStringLiteral("1 250")
                                           << QStringLiteral("Új|N|-1|-1|-|I|N|1250");
    }

    void productEditorSaves()
    {
        QFETCH(int, key);
        QFETCH(int, ticketType);
        QFETCH(QString, uses);
        QFETCH(bool, togglePass);
        QFETCH(QString, price);
        QFETCH(QString, row);
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        // These updates run before the editor reads the rows, so the edited rows start from values
        // that differ from the seed.
        ExecSql(QStringLiteral("UPDATE termek SET vankedv = 'I' WHERE termek = 2;"));
        ExecSql(QStringLiteral("UPDATE termek SET ar = 1200.5 WHERE termek = 1;"));
        ScriptedMessageBoxes boxes;
        DialogScript dialogs;
        dialogs.on(QStringLiteral("Tfrm_TorzsTermek_Szerkeszt"), [&](QDialog* d) {
            Type(d, "termek_nev", QStringLiteral("Új"));
            if (!price.isEmpty())
                Type(d, "ar", price);
            if (!uses.isEmpty())
                Type(d, "db", uses);
            if (togglePass)
                Click(d, "ezberlet");
            Click(d, "OKButton");
        });
        // key and ticketType preset the row and its type, with -1 meaning new and none
        // respectively.
        const int saved = EditProduct(nullptr, key, ticketType);
        // No message box may appear, so every row must pass the checks on OK.
        QCOMPARE(Texts(boxes), QStringList());
        QVERIFY(saved > 0);
        QCOMPARE(ProductRow(saved), row);
    }

    // "Új bérlet" asks for the ticket type first and opens the editor on a
    // pass of that type; the list then stands on the new row.
    void newPassFromTheList()
    {
        TestDatabase tdb;
        tdb.connectMain();
        InsertTicketTypesAndProducts();
        DialogScript dialogs;
        // Answers the ticket-type choice that aUjBerlet asks for first, picking Uszoda, key 1.
        dialogs.on(QStringLiteral("Tfrm_TorzsJegy"), [](QDialog* d) {
            qobject_cast<ListWindow*>(d)->moveToKey(1);
            Trigger(d, "aElfogad");
        });
        // The editor must open already set as a pass of the chosen type.
        dialogs.on(QStringLiteral("Tfrm_TorzsTermek_Szerkeszt"), [](QDialog* d) {
            QVERIFY(Child<QCheckBox>(d, "ezberlet")->isChecked());
            QCOMPARE(Child<QLineEdit>(d, "jegy_nev")->text(), QStringLiteral("Uszoda"));
            Type(d, "termek_nev", QStringLiteral("Uszoda 20 alkalom"));
            Type(d, "db", QStringLiteral("20"));
            Click(d, "OKButton");
        });
        dialogs.on(QStringLiteral("Tfrm_TorzsTermek"), [](QDialog* d) {
            // aUjBerlet runs the chooser and the editor before it returns, so the list already
            // stands on the new row when it is checked.
            Trigger(d, "aUjBerlet");
            QCOMPARE(
                qobject_cast<ListWindow*>(d)->data().currentValue(QStringLiteral("termek_nev")).toString(),
                QStringLiteral("Uszoda 20 alkalom"));
            Trigger(d, "aElfogad");
        });
        // Opened as a chooser over passes only; aElfogad returns the new row's key.
        const int key = ShowProducts(nullptr, -1, true, true);
        // No price was typed, so ar is stored as 0. Kind 0 was set without any click, and the
        // count 20 is the one typed.
        QCOMPARE(ProductRow(key), QStringLiteral("Uszoda 20 alkalom|I|0|1|20|N|N|0|anna"));
    }

    // Every text box of the master-data and user editors takes no more
    // characters than its column holds, so over-long typing is cut in the
    // box and the row is saved instead of reaching the server too long.
    void editorBoxesHoldTheirColumnWidth_data()
    {
        // Each row names a window, its line edit, and the table and column that box saves into.
        // The guest rows use the same name for box and column.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        const QString guest = QStringLiteral("Tfrm_Szerkeszt");
        for (const char* field :
             {"ugyfel_nev", "kartya", "telefon", "emil", "irsz", "varos", "cim", "kapcsolat"})
            QTest::addRow("guest %s", field) << guest << QString::fromLatin1(field)
                                             << QStringLiteral("ugyfel") << QString::fromLatin1(field);
        QTest::newRow("ticket type name")
            << QStringLiteral("Tfrm_TorzsJegy_Szerkeszt") << QStringLiteral("jegy_nev")
            << QStringLiteral("jegy") << QStringLiteral("jegy_nev");
        QTest::newRow("product name")
            << QStringLiteral("Tfrm_TorzsTermek_Szerkeszt") << QStringLiteral("termek_nev")
            << QStringLiteral("termek") << QStringLiteral("termek_nev");
        const QString user = QStringLiteral("Tfrm_FelhasznaloSzerkeszt");
        QTest::newRow("user code") << user << QStringLiteral("eFelhasznalo") << QStringLiteral("felhasznalo")
                                   << QStringLiteral("felhasznalo");
        QTest::newRow("user name") << user << QStringLiteral("eFelhasznaloNev")
                                   << QStringLiteral("felhasznalo") << QStringLiteral("felhasznalo_nev");
        QTest::newRow("user password")
            << user << QStringLiteral("eJelszo") << QStringLiteral("felhasznalo") << QStringLiteral("jelszo");
    }

    void editorBoxesHoldTheirColumnWidth()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TestDatabase tdb;
        tdb.connectMain();
        // Reads the column's declared character width for the connected schema. The fallback 0
        // would fail the next check.
        const int width =
            SqlInt(QStringLiteral("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' "
                                  "AND COLUMN_NAME = '%2';")
                       .arg(table, column),
                   0);
        QVERIFY(width > 0);
        // width + 7 characters are typed, for example 57 for a 50-wide column, and exactly the
        // first 50 must stay in the box.
        const QString typed = QString(width + 7, QLatin1Char('7'));
        const bool user = window == QLatin1String("Tfrm_FelhasznaloSzerkeszt");
        ScriptedMessageBoxes shown;
        DialogScript dialogs;
        bool accepted = false;
        dialogs.on(window, [&](QDialog* d) {
            // The user editor needs a code and matching passwords before it saves, so both
            // password boxes get four characters first.
            if (user) {
                Type(d, "eFelhasznalo", QStringLiteral("kata"));
                for (const char* password : {"eJelszo", "eJelszo2"})
                    TypeInto(Child<QLineEdit>(d, password), typed.left(4));
            }
            auto* edit = Child<QLineEdit>(d, box.toLatin1().constData());
            edit->clear();
            TypeInto(edit, typed);
            QCOMPARE(edit->text(), typed.left(width));
            // When the password box itself is under test, the confirmation gets the same cut text
            // so the two still match.
            if (box == QLatin1String("eJelszo"))
                Type(d, "eJelszo2", typed.left(width));
            // The OK button's object name differs by window: bOK for users, OKButton1 for guests,
            // OKButton otherwise.
            Click(d, user ? "bOK" : window == QLatin1String("Tfrm_Szerkeszt") ? "OKButton1" : "OKButton");
            // The result is taken inside the handler, while the dialog is at hand.
            accepted = d->result() == QDialog::Accepted;
        });
        if (window == QLatin1String("Tfrm_Szerkeszt"))
            EditGuest(nullptr, -1);
        else if (window == QLatin1String("Tfrm_TorzsJegy_Szerkeszt"))
            EditTicketType(nullptr, -1);
        else if (window == QLatin1String("Tfrm_TorzsTermek_Szerkeszt"))
            EditProduct(nullptr, -1, -1);
        else {
            EditUser(nullptr, std::nullopt);
        }
        QCOMPARE(Texts(shown), QStringList());
        QVERIFY(accepted);
        // The longest value in the column equals the width only if the cut text was saved in full,
        // since the column holds nothing longer.
        QCOMPARE(SqlInt(QStringLiteral("SELECT MAX(CHAR_LENGTH(%1)) FROM %2;").arg(column, table), 0), width);
    }

private:
    // Holds the run record that init creates for each test; it lives as long as the test object.
    QTemporaryDir m_dir;
};

// The dialogs under test are widgets, so this main creates a full QApplication.
QTEST_MAIN(TestTicketTypesProducts)
#include "tst_tickettypes_products.moc"
