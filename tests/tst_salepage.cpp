// The sale page of the real main window on a test database: orders opened by
// a scanned card, lines picked through the search box, paid, held or
// discarded.
#include "core/errors.h"
#include "core/sqlexec.h"
#include "desk/deskdocuments.h"
#include "desk/mainwindow.h"
#include "desk/quickentrypage.h"
#include "desk/salepage.h"
#include "desk/salestore.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <optional>

namespace {

const QString kCashCard = QStringLiteral("00000000");

// Kiss Anna has 10 % discount, Nagy Béla none; one guest was saved without a
// card. Two one-time tickets exist already, so the next ones are 3 and 4.
void InsertVenue(QSqlDatabase db)
{
    ExecSql(QStringLiteral(
                "INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES (1, 'Uszoda', 'N', 60);"),
            db);
    ExecSql(QStringLiteral("INSERT INTO termek (termek, termek_nev, ezberlet, berlettip, jegy, db, ar, "
                           "vankedv, egyszeri) VALUES "
                           "(1, 'Uszoda 10 alkalmas bérlet', 'I', 0, 1, 10, 18000, 'I', 'N'),"
                           "(2, 'Úszósapka', 'N', -1, -1, NULL, 1500, 'I', 'N'),"
                           "(3, 'Törölköző', 'N', -1, -1, NULL, 1500, 'N', 'N'),"
                           "(4, 'Egyszeri belépőjegy', 'N', -1, -1, NULL, 2200, 'N', 'I'),"
                           "(5, 'O''Brien úszószemüveg', 'N', -1, -1, NULL, 3000, 'I', 'N'),"
                           "(6, 'Kupon 50%', 'N', -1, -1, NULL, 100, 'I', 'N');"),
            db);
    ExecSql(QStringLiteral("INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev, kedvezmeny) VALUES "
                           "(2, '10000002', 'Kiss Anna', 10), (3, '10000003', 'Nagy Béla', 0),"
                           "(4, '', 'Kártya Nélküli', 0);"),
            db);
    ExecSql(QStringLiteral("INSERT INTO egyszeri (egyszeri, termek, ean) VALUES (1, 4, '99000011'), "
                           "(2, 4, '99000028');"),
            db);
}

// A double click as the mouse gives it: the first click, then the second.
void DoubleClick(QTableView* grid, const QModelIndex& index)
{
    const QPoint at = grid->visualRect(index).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// The main window on the sale page, with documents and boxes recorded.
struct Desk : DeskWindow
{
    SalePage* page = nullptr;
    QLineEdit* card = nullptr;
    QLineEdit* search = nullptr;

    explicit Desk(const std::function<void(QSqlDatabase)>& fill = InsertVenue) : DeskWindow(fill, 2)
    {
        page = window->findChild<SalePage*>(QStringLiteral("p02"));
        card = Child<QLineEdit>(page, "SaleCardBox");
        search = Child<QLineEdit>(page, "SearchBox");
    }

    void scan(const QString& code) { Scan(card, code); }
    // Finds the product by the beginning of its name and adds it with Enter.
    void add(const QString& name)
    {
        TypeInto(search, name);
        QTest::keyClick(search, Qt::Key_Return);
    }
    void press(const char* action)
    {
        Child<QToolButton>(page, qPrintable(QLatin1String(action) + "Button"))->click();
    }
    QString total() const { return Child<QLabel>(page, "OrderTotal")->text(); }
    QStringList lines() const { return Column(page->orderLines(), QStringLiteral("termek_nev")); }
};

// The buttons of the page's column that stand, top to bottom.
QStringList ShownButtons(SalePage* page)
{
    QStringList shown;
    for (const char* name : {"aUj", "aHozza", "aVissza", "aKesz", "aKesz2", "aMegsem"}) {
        if (Child<QToolButton>(page, qPrintable(QLatin1String(name) + "Button"))->isVisibleTo(page))
            shown << QLatin1String(name);
    }
    return shown;
}

QString OrderState(int order)
{
    return SqlStr(
        QStringLiteral("SELECT CONCAT(torolve, konyvelve) FROM rendeles WHERE rendeles = %1;").arg(order),
        QString());
}

int OrderCount()
{
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM rendeles;"), -1);
}

} // namespace

class TestSalePage : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    void startsWithTheCashSaleCardSelected()
    {
        Desk d;
        QVERIFY(!d.page->isOrderOpen());
        QVERIFY(d.card->isEnabled());
        QCOMPARE(d.card->selectedText(), kCashCard);
        QVERIFY(!d.search->isVisible());
        QVERIFY(d.window->action(QStringLiteral("aUj"))->isVisible());
        for (const char* name : {"aHozza", "aVissza", "aKesz", "aKesz2", "aMegsem"})
            QVERIFY2(!d.window->action(QLatin1String(name))->isEnabled(), name);
    }

    // Only the buttons that can act stand in the column: "Új" with no open
    // order, the order's buttons while one is open, and "Kész, nem fizet"
    // only for a named guest; closing the order brings "Új" back alone.
    void buttonsFollowTheOrder_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("cash sale") << kCashCard << QStringList{"aHozza", "aVissza", "aKesz", "aMegsem"};
        QTest::newRow("named guest") << "10000002"
                                     << QStringList{"aHozza", "aVissza", "aKesz", "aKesz2", "aMegsem"};
    }
    void buttonsFollowTheOrder()
    {
        QFETCH(QString, card);
        QFETCH(QStringList, shown);
        Desk d;
        QCOMPARE(ShownButtons(d.page), QStringList{QStringLiteral("aUj")});
        d.scan(card);
        QVERIFY(d.page->isOrderOpen());
        QCOMPARE(ShownButtons(d.page), shown);
        d.press("aMegsem");
        QCOMPARE(ShownButtons(d.page), QStringList{QStringLiteral("aUj")});
    }

    // The guest's discount applies to products that allow it.
    void linePriceWithDiscount_data()
    {
        QTest::addColumn<QString>("guestCard");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("total");
        QTest::newRow("10 %, discountable") << "10000002"
                                            << "Úsz"
                                            << "2 1 1350"
                                            << "1 350";
        QTest::newRow("10 %, not discountable") << "10000002"
                                                << "Tör"
                                                << "3 1 1500"
                                                << "1 500";
        QTest::newRow("no discount") << "10000003"
                                     << "Úsz"
                                     << "2 1 1500"
                                     << "1 500";
    }
    void linePriceWithDiscount()
    {
        QFETCH(QString, guestCard);
        QFETCH(QString, product);
        QFETCH(QString, line);
        QFETCH(QString, total);
        Desk d;
        d.scan(guestCard);
        QVERIFY(d.page->isOrderOpen());
        QVERIFY(!d.card->isEnabled());
        QCOMPARE(d.window->focusWidget(), d.search);
        d.add(product);

        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(termek, ' ', db, ' ', egysar) FROM rendeles_sor;"),
                        QString()),
                 line);
        QCOMPARE(d.lines().size(), 1);
        QCOMPARE(d.total(), total);
        QCOMPARE(d.search->text(), QString());
        QCOMPARE(d.page->products().recordCount(), 6);
        QCOMPARE(d.window->focusWidget(), d.search);
    }

    void removingALineUpdatesTheTotal()
    {
        Desk d;
        d.scan(QStringLiteral("10000003"));
        d.add(QStringLiteral("Úsz"));
        d.add(QStringLiteral("Tör"));
        QCOMPARE(d.total(), QStringLiteral("3 000"));
        d.press("aVissza");
        QCOMPARE(d.lines(), QStringList{QStringLiteral("Úszósapka")});
        QCOMPARE(d.total(), QStringLiteral("1 500"));
        QCOMPARE(SqlInt(QStringLiteral("SELECT ar FROM rendeles;"), 0), 1500);
    }

    void cardsThatBelongToNobody_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown") << "12345678";
        // This page looks the card up exactly as typed.
        QTest::newRow("trailing blank") << "10000002 ";
        QTest::newRow("quote") << "1'2\\";
        QTest::newRow("empty box") << "";
    }
    void cardsThatBelongToNobody()
    {
        QFETCH(QString, code);
        Desk d;
        d.card->clear();
        d.scan(code);
        QCOMPARE(d.card->text(), QStringLiteral("Érvénytelen kártya."));
        QCOMPARE(d.card->selectedText(), QStringLiteral("Érvénytelen kártya."));
        QVERIFY(!d.page->isOrderOpen());
        QCOMPARE(OrderCount(), 0);
        QVERIFY(d.boxes.recorded().isEmpty());
    }

    // A named guest's order closed without payment waits for the next scan;
    // a discarded one does not.
    void heldOrderIsContinuedDiscardedIsNot()
    {
        Desk d;
        d.scan(QStringLiteral("10000002"));
        d.add(QStringLiteral("Úsz"));
        const int held = d.page->currentOrder();
        QVERIFY(d.window->action(QStringLiteral("aKesz2"))->isVisible());
        QCOMPARE(Child<QLabel>(d.page, "OrderGuestName")->text(), QStringLiteral("Kiss Anna"));
        d.press("aKesz2");
        QVERIFY(!d.page->isOrderOpen());
        QCOMPARE(d.card->selectedText(), kCashCard);
        QCOMPARE(OrderState(held), QStringLiteral("NN"));
        QVERIFY(d.docs.recorded().isEmpty());

        d.scan(QStringLiteral("10000002"));
        QCOMPARE(d.page->currentOrder(), held);
        QCOMPARE(d.lines(), QStringList{QStringLiteral("Úszósapka")});
        QCOMPARE(d.total(), QStringLiteral("1 350"));

        d.press("aMegsem");
        QVERIFY(!d.page->isOrderOpen());
        QCOMPARE(OrderState(held), QStringLiteral("IN"));
        d.scan(QStringLiteral("10000002"));
        QVERIFY(d.page->currentOrder() != held);
        QVERIFY(d.lines().isEmpty());
        QCOMPARE(OrderCount(), 2);
    }

    // The cash-sale guest gets a new order every time, may not hold one and
    // is offered no passes.
    void cashSaleGuestAlwaysGetsANewOrder()
    {
        Desk d;
        QTest::keyClick(d.card, Qt::Key_Return);
        const int first = d.page->currentOrder();
        QVERIFY(d.page->isOrderOpen());
        QVERIFY(!d.window->action(QStringLiteral("aKesz2"))->isVisible());
        QVERIFY(!Column(d.page->products(), QStringLiteral("termek_nev"))
                     .contains(QStringLiteral("Uszoda 10 alkalmas bérlet")));
        QCOMPARE(d.page->products().recordCount(), 5);
        d.press("aMegsem");
        QTest::keyClick(d.card, Qt::Key_Return);
        const int second = d.page->currentOrder();
        d.press("aMegsem");
        d.press("aUj");
        QVERIFY(d.page->isOrderOpen());
        const int third = d.page->currentOrder();
        QVERIFY(first < second && second < third);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM rendeles WHERE ugyfel = 1;"), 0), 3);
    }

    // Ctrl+Enter books the order, prints the receipt, grants the pass and
    // issues one ticket per one-time line, each with its EAN-8 code; the
    // tickets admit on the quick-entry page.
    void payingGrantsPassesAndIssuesTickets()
    {
        Desk d;
        d.scan(QStringLiteral("10000002"));
        d.add(QStringLiteral("Usz"));
        d.add(QStringLiteral("Egy"));
        d.add(QStringLiteral("Egy"));
        QCOMPARE(d.total(), QStringLiteral("20 600"));
        const int order = d.page->currentOrder();
        QTest::keyClick(d.search, Qt::Key_Return, Qt::ControlModifier);

        QVERIFY(!d.page->isOrderOpen());
        QCOMPARE(OrderState(order), QStringLiteral("NI"));
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT CONCAT(jegy, ' ', db, ' ', lejarat = CURDATE() + INTERVAL 60 DAY) "
                                  "FROM ugyfel_jegy WHERE ugyfel = 2;"),
                   QString()),
            QStringLiteral("1 10 1"));
        QCOMPARE(
            SqlStr(QStringLiteral("SELECT GROUP_CONCAT(egyszeri, ':', termek, ':', ean, ':', felhasznalva "
                                  "ORDER BY egyszeri) FROM egyszeri WHERE egyszeri > 2;"),
                   QString()),
            QStringLiteral("3:4:99000035:N,4:4:99000042:N"));
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE prntip = 'S';"), 0), 3);
        QList<std::pair<DeskDocumentKind, int>> printed;
        for (const DeskDocumentRequest& r : d.docs.recorded())
            printed.append({r.kind, r.key});
        QCOMPARE(printed, (QList<std::pair<DeskDocumentKind, int>>{{DeskDocumentKind::Receipt, order},
                                                                   {DeskDocumentKind::SingleUseTicket, 3},
                                                                   {DeskDocumentKind::SingleUseTicket, 4}}));

        d.window->findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(1);
        auto* entryCard = Child<QLineEdit>(d.window.get(), "CardBox");
        TypeInto(entryCard, QStringLiteral("99000042"));
        QTest::keyClick(entryCard, Qt::Key_Return);
        QCOMPARE(entryCard->text(), QStringLiteral("Beléphet"));
    }

    // Paying is one call on a connection, no page needed: the lines are read
    // back from the database, in their order.
    void payOrderWithoutAPage()
    {
        TestDatabase tdb;
        InsertVenue(tdb.connect(QStringLiteral("setup")));
        QSqlDatabase db = tdb.connect(QStringLiteral("desk"));
        const int order = NewOrder(2, QStringLiteral("anna"), db);
        for (const int product : {4, 1, 2, 4})
            AddOrderLine(order, product, 100, QStringLiteral("anna"), db);

        const PaidOrder paid = PayOrder(order, QStringLiteral("anna"), db);
        QCOMPARE(paid.order, order);
        QCOMPARE(paid.tickets, (QList<int>{3, 4}));
        QVERIFY(IsOrderBooked(order, db));
        QCOMPARE(SqlStr(QStringLiteral("SELECT CONCAT(ugyfel, ':', jegy, ':', db) FROM ugyfel_jegy;"),
                        QString(), db),
                 QStringLiteral("2:1:10"));
        QCOMPARE(SqlStr(QStringLiteral("SELECT GROUP_CONCAT(ean ORDER BY egyszeri) FROM egyszeri WHERE "
                                       "egyszeri > 2;"),
                        QString(), db),
                 QStringLiteral("99000035,99000042"));
        QVERIFY(!IsOrderBooked(NewOrder(3, QStringLiteral("anna"), db), db));
    }

    // A receipt that fails to print keeps no ticket from the printer: the
    // tickets print, then the failure is shown, and the page leaves the paid
    // order.
    void receiptFailingToPrintStillPrintsTheTickets()
    {
        Desk d;
        d.scan(QStringLiteral("10000002"));
        d.add(QStringLiteral("Egy"));
        d.add(QStringLiteral("Egy"));
        const int order = d.page->currentOrder();
        QList<std::pair<DeskDocumentKind, int>> printed;
        const SeamOverride<void(const DeskDocumentRequest&)> printer(
            DeskDocumentSeam(), [&](const DeskDocumentRequest& r) {
                printed.append({r.kind, r.key});
                if (r.kind == DeskDocumentKind::Receipt)
                    throw OvixError(QStringLiteral("A nyomtató nem válaszol."));
            });
        d.press("aKesz");

        QCOMPARE(printed, (QList<std::pair<DeskDocumentKind, int>>{{DeskDocumentKind::Receipt, order},
                                                                   {DeskDocumentKind::SingleUseTicket, 3},
                                                                   {DeskDocumentKind::SingleUseTicket, 4}}));
        QCOMPARE(Texts(d.boxes), QStringList{QStringLiteral("A fizetés megtörtént, a rendelés le van könyvelve. "
                                                            "Utána hiba történt:\nA nyomtató nem válaszol.")});
        QCOMPARE(OrderState(order), QStringLiteral("NI"));
        QVERIFY(!d.page->isOrderOpen());
    }

    // A payment that fails anywhere in the database (before booking, or
    // while granting a pass after it) leaves nothing paid: the order stays
    // open on the page for another try.
    void paymentFailingLeavesTheOrderOpen_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("payment refused") << QStringLiteral("sp_fizet_kulcs");
        QTest::newRow("pass not granted") << QStringLiteral("sp_berlet_ad");
    }
    void paymentFailingLeavesTheOrderOpen()
    {
        QFETCH(QString, missing);
        Desk d;
        d.scan(QStringLiteral("10000002"));
        d.add(QStringLiteral("Usz"));
        d.add(QStringLiteral("Tör"));
        const int order = d.page->currentOrder();
        ExecSql(QStringLiteral("DROP PROCEDURE %1;").arg(missing));
        d.press("aKesz");
        QCOMPARE(d.boxes.recorded().size(), 1);
        QCOMPARE(OrderState(order), QStringLiteral("NN"));
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE prntip = 'S';"), -1), 0);
        QVERIFY(d.page->isOrderOpen());
        QCOMPARE(d.lines().size(), 2);
        QVERIFY(d.docs.recorded().isEmpty());
    }

    // A receipt that fails to print shows its error and the page still
    // leaves the paid order: passes and tickets are written before anything
    // prints.
    void receiptFailingLeavesThePaidOrder()
    {
        Desk d;
        d.scan(QStringLiteral("10000002"));
        d.add(QStringLiteral("Usz"));
        d.add(QStringLiteral("Egy"));
        const int order = d.page->currentOrder();
        const SeamOverride<void(const DeskDocumentRequest&)> failingPrint(
            DeskDocumentSeam(),
            [](const DeskDocumentRequest&) { throw OvixError(QStringLiteral("A nyomtató nem válaszol.")); });
        d.press("aKesz");

        QCOMPARE(d.boxes.recorded().size(), 1);
        QCOMPARE(OrderState(order), QStringLiteral("NI"));
        QVERIFY(!d.page->isOrderOpen());
        QCOMPARE(d.card->selectedText(), kCashCard);
        for (const char* name : {"aHozza", "aVissza", "aKesz", "aMegsem"})
            QVERIFY2(!d.window->action(QLatin1String(name))->isEnabled(), name);
        QCOMPARE(SqlInt(QStringLiteral("SELECT COUNT(*) FROM ugyfel_jegy WHERE ugyfel = 2;"), -1), 1);
        QCOMPARE(
            SqlInt(QStringLiteral("SELECT COUNT(*) FROM egyszeri WHERE egyszeri > 2 AND ean IS NOT NULL;"),
                   -1),
            1);
    }

    // "Mégsem" on an order that another desk has booked meanwhile leaves
    // the paid order as it is.
    void discardKeepsAnOrderBookedElsewhere()
    {
        Desk d;
        d.scan(QStringLiteral("10000002"));
        d.add(QStringLiteral("Tör"));
        const int order = d.page->currentOrder();
        ExecSql(QStringLiteral("CALL sp_rendelkonyvel(%1);").arg(order));
        d.press("aMegsem");
        QVERIFY(!d.page->isOrderOpen());
        QCOMPARE(OrderState(order), QStringLiteral("NI"));
    }

    // The page's keys and double clicks as the operator uses them: Insert
    // starts a cash sale and F8 drops it; F6, Enter and a double click in
    // the product list add, F7 and a double click in the order lines take
    // back, Shift+Enter holds a named guest's order.
    void keysAndDoubleClicks()
    {
        Desk d;
        QTest::keyClick(d.card, Qt::Key_Insert);
        QVERIFY(d.page->isOrderOpen());
        const int cashOrder = d.page->currentOrder();
        QCOMPARE(SqlInt(QStringLiteral("SELECT ugyfel FROM rendeles WHERE rendeles = %1;").arg(cashOrder), 0),
                 1);
        QVERIFY(!d.window->action(QStringLiteral("aUj"))->isEnabled());
        QVERIFY(!d.window->action(QStringLiteral("aUj"))->isVisible());
        for (const char* name : {"aHozza", "aVissza", "aKesz", "aMegsem"}) {
            QVERIFY2(d.window->action(QLatin1String(name))->isEnabled(), name);
            QVERIFY2(d.window->action(QLatin1String(name))->isVisible(), name);
        }
        QVERIFY(d.search->isVisible());
        QTest::keyClick(d.search, Qt::Key_F8);
        QVERIFY(!d.page->isOrderOpen());
        QCOMPARE(OrderState(cashOrder), QStringLiteral("IN"));

        d.scan(QStringLiteral("10000003"));
        TypeInto(d.search, QStringLiteral("Tör"));
        QTest::keyClick(d.search, Qt::Key_F6);
        QCOMPARE(d.lines(), QStringList{QStringLiteral("Törölköző")});

        auto* products = Child<QTableView>(d.page, "ProductGrid");
        const auto productRow = [&](const QString& name) {
            return products->model()->index(
                int(Column(d.page->products(), QStringLiteral("termek_nev")).indexOf(name)), 1);
        };
        products->setFocus();
        products->setCurrentIndex(productRow(QStringLiteral("Úszósapka")));
        QTest::keyClick(products, Qt::Key_Return);
        const QModelIndex coupon = productRow(QStringLiteral("Kupon 50%"));
        DoubleClick(products, coupon);
        QCOMPARE(d.lines(), (QStringList{"Törölköző", "Úszósapka", "Kupon 50%"}));

        QTest::keyClick(d.search, Qt::Key_F7);
        auto* lineGrid = Child<QTableView>(d.page, "OrderLineGrid");
        DoubleClick(lineGrid, lineGrid->model()->index(0, 0));
        QCOMPARE(d.lines(), QStringList{QStringLiteral("Úszósapka")});

        const int held = d.page->currentOrder();
        QTest::keyClick(d.search, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(!d.page->isOrderOpen());
        QCOMPARE(OrderState(held), QStringLiteral("NN"));
        QCOMPARE(d.card->selectedText(), kCashCard);
    }

    // Szőke Árpád's order on the demo venue: the product side takes half of
    // the page whatever size the window had before, and the two-line cells
    // fit in their rows. The page is left in /tmp/ovix_sale.png to look at.
    void demoVenueOnScreen()
    {
        Desk d([](QSqlDatabase db) {
            QFile demo(QStringLiteral(OVIX_SOURCE_DIR "/scripts/demo-data.sql"));
            QVERIFY(demo.open(QIODevice::ReadOnly));
            QCOMPARE(TestServer::runClient(db.databaseName(), demo.readAll()), 0);
        });
        d.window->resize(1600, 900);
        QCoreApplication::processEvents();
        d.window->resize(1280, 800);
        QCoreApplication::processEvents();
        d.scan(SqlStr(QStringLiteral("SELECT kartya FROM ugyfel WHERE ugyfel = 3;"), QString()));
        d.add(QStringLiteral("Uszoda 10"));
        d.add(QStringLiteral("Ásv"));
        QCOMPARE(d.lines().size(), 2);
        auto* side = Child<QWidget>(d.page, "ProductSide");
        QCOMPARE(side->width(), d.page->width() / 2);
        QCOMPARE(side->geometry().right(), d.page->width() - 1);
        // The pass icon takes 48 pixels, the rest is shared out of the
        // grid's width less 92, as in the other desk grids.
        auto* products = Child<QTableView>(d.page, "ProductGrid");
        const double rest = products->width() - 92;
        QCOMPARE(products->columnWidth(0), 48);
        QCOMPARE(products->columnWidth(1), int(std::nearbyint(0.67 * rest)));
        QCOMPARE(products->columnWidth(2), int(std::nearbyint(0.33 * rest)));
        auto* grid = Child<QTableView>(d.page, "OrderLineGrid");
        const int secondLineBottom = 20 + QFontMetrics(QFont(QStringLiteral("Segoe UI"), 10)).height();
        QVERIFY2(grid->rowHeight(0) >= secondLineBottom, qPrintable(QString::number(grid->rowHeight(0))));
        QVERIFY(d.window->grab().save(QStringLiteral("/tmp/ovix_sale.png")));
    }

    void searchTakesTheTextLiterally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("quote") << "O'Brien" << QStringList{"O'Brien úszószemüveg"};
        QTest::newRow("percent") << "%" << QStringList{"Kupon 50%"};
        QTest::newRow("underscore") << "_" << QStringList();
        QTest::newRow("name or ticket type") << "bér" << QStringList{"Uszoda 10 alkalmas bérlet"};
    }
    void searchTakesTheTextLiterally()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Desk d;
        d.scan(QStringLiteral("10000003"));
        TypeInto(d.search, text);
        QCOMPARE(Column(d.page->products(), QStringLiteral("termek_nev")), names);
        QVERIFY(d.boxes.recorded().isEmpty());
        d.search->clear();
        QCOMPARE(d.page->products().recordCount(), 6);
    }
};

QTEST_MAIN(TestSalePage)
#include "tst_salepage.moc"
