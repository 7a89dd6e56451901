// The desk's notices: database messages on the bottom panel of the real main
// window, and the news and version checks served by a local HTTP server of
// the test on 127.0.0.1.
#include "common/runstate.h"
#include "core/inifile.h"
#include "core/paths.h"
#include "core/sqlexec.h"
#include "desk/mainwindow.h"
#include "desk/noticestore.h"
#include "desk/quickentrypage.h"
#include "support/deskwindow.h"
#include "support/dialogscript.h"
#include "support/testdb.h"
#include "ui/dialogframe.h"
#include "ui/dialogseams.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Answers every GET with the same body, or, when silent, accepts the
// connection and never answers. Records the request lines.
class LocalHttpServer : public QObject
{
public:
    // Listens on a loopback port chosen by the system, and base() reports it. If the listen fails,
    // QVERIFY fails the test and returns before the connection handler is attached.
    explicit LocalHttpServer(bool silent = false) : m_silent(silent)
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several queued connections, so the loop takes
            // them until nextPendingConnection returns null.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++m_connections;
                // Counts every close of a socket, whichever side ends it. deleteLater is used
                // because the socket is still the sender of the signal being handled.
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    ++m_disconnects;
                    socket->deleteLater();
                });
                // A request may arrive in several pieces, so each readyRead hands the socket to
                // serve(), which collects the bytes per socket.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }

    // Uses the port actually bound, so every service key written by Restart points at this server.
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    void setBody(const QByteArray& body) { m_body = body; }
    const QStringList& requests() const { return m_requests; }
    int connections() const { return m_connections; }
    int disconnects() const { return m_disconnects; }

private:
    // Waits until the blank line that ends the headers has arrived, then records only the request
    // line. In silent mode it never writes, so the client keeps waiting until its own time-out.
    void serve(QTcpSocket* socket)
    {
        QByteArray& pending = m_pending[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return;
        // Keeps the text before the first CRLF, for example "GET /verziokovetes.php?prg=46
        // HTTP/1.1".
        m_requests << QString::fromLatin1(pending.left(pending.indexOf("\r\n")));
        if (m_silent)
            return;
        // Content-Length plus "Connection: close" lets the client read the whole body.
        // disconnectFromHost then closes only after the queued bytes are written.
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    bool m_silent;
    QByteArray m_body;
    QStringList m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
    int m_connections = 0;
    int m_disconnects = 0;
};

// A database fill that adds nothing, for tests that need only the empty tables.
void NoFill(QSqlDatabase) {}

// Starts the desk again on the same database (the next start of the
// program), with the services at the given address.
void Restart(DeskWindow& d, const QString& services = QString())
{
    // The old window is destroyed first, so the new MainWindow is built after the service settings
    // below are written.
    d.window.reset();
    // All three service keys get the same base. The default empty string is what the message tests
    // pass.
    for (const char* service : {"NewsService", "NewsPage", "VersionService"})
        Ini().write(QStringLiteral("Services"), QLatin1String(service), services);
    d.window = std::make_unique<MainWindow>();
    d.window->resize(1024, 740);
    QVERIFY(ShowActive(d.window.get()));
}

QFrame* Panel(DeskWindow& d)
{
    // Looks the panel up by object name inside the current window, so it must be called again
    // after Restart.
    return Child<QFrame>(d.window.get(), "NoticePanel");
}

void Fire(DeskWindow& d, const char* timer)
{
    // Restarting the named timer with interval 0 makes it fire on the next event-loop pass. The
    // check it starts runs on, so callers wait with QTRY macros.
    Child<QTimer>(d.window.get(), timer)->start(0);
}

QString VersionFile()
{
    // versionCheck waits for this file to exist, and the silent-service test checks that it was
    // never written.
    return DataDir() + QStringLiteral("/Verkov.txt");
}

QString NewsFile()
{
    return DataDir() + QStringLiteral("/hirkov.txt");
}

QDialog* NewsWindow()
{
    // Only a visible top-level named Tfrm_Hirek counts. The null result is how newsCheck tells
    // that the window has closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Tfrm_Hirek") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

// Two unread messages (the first with a link, the second shown at every
// start) and one read long ago.
void InsertMessages(QSqlDatabase db)
{
    // Key 3 is already read (olvasva 'I'), so it never shows. Of the unread ones, 5 comes before 8
    // by key order.
    ExecSql(QStringLiteral("INSERT INTO uzenet (uzenet, csakegyszer, olvasva, link, szoveg) VALUES "
                           "(3, 'N', 'I', '', 'Régi üzenet'),"
                           "(5, 'N', 'N', 'https://pelda.example/info', 'Első üzenet'),"
                           "(8, 'I', 'N', '', 'Második üzenet');"),
            db);
}

void InsertEntryVenue(QSqlDatabase db)
{
    // One customer on card 10000002 with a five-unit pass valid for 30 days. The silent-service
    // test expects the scan to take db from 5 to 4.
    ExecSql(QStringLiteral(
                "INSERT INTO jegy (jegy, jegy_nev, vanegyseg, lejarat) VALUES (1, 'Uszoda', 'N', 60);"),
            db);
    ExecSql(QStringLiteral(
                "INSERT INTO ugyfel (ugyfel, kartya, ugyfel_nev) VALUES (2, '10000002', 'Kiss Anna');"),
            db);
    ExecSql(QStringLiteral("INSERT INTO ugyfel_jegy (ugyfel_jegy, ugyfel, jegy, lejarat, db) VALUES "
                           "(21, 2, 1, CURDATE() + INTERVAL 30 DAY, 5);"),
            db);
}

} // namespace

class TestNotices : public QObject
{
    Q_OBJECT

private slots:
    void init() { OVIX_REQUIRE_DB(); }

    // The message with the smaller key shows first, along the bottom edge.
    // "Rendben" hides it and brings it back at the next start; "Rendben" /
    // "többet ne figyelmeztessen" lets the next one come. A message shown at
    // every start is light red without the second button, one without a link
    // shows none.
    void databaseMessages_data()
    {
        // The object name of the button to click, and the panel text expected after the next
        // start.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("nextStart");
        QTest::newRow("Rendben") << "RendbenButton"
                                 << "Első üzenet";
        QTest::newRow("többet ne") << "RendbenNeButton"
                                   << "Második üzenet";
    }
    void databaseMessages()
    {
        QFETCH(QString, button);
        QFETCH(QString, nextStart);
        DeskWindow d(InsertMessages, 0);
        // Collects the URLs the desk opens while it exists, so the link click is checked against
        // its record.
        ScriptedOpenUrl urls;
        QFrame* panel = Panel(d);
        QVERIFY(panel->isVisible());
        QCOMPARE(Child<QLabel>(panel, "NoticeText")->text(), QStringLiteral("Első üzenet"));
        // The panel spans the full width along the bottom edge and is 197 pixels high. In a
        // 1024×740 window that is QRect(0, 543, 1024, 197).
        QCOMPARE(panel->geometry(), QRect(0, d.window->height() - 197, d.window->width(), 197));
        QVERIFY(Child<QPushButton>(panel, "RendbenNeButton")->isVisible());
        // A pixel well inside the panel shows its background: blue here for an ordinary message,
        // light red later for one shown at every start.
        QCOMPARE(panel->grab().toImage().pixelColor(60, 10), QColor(0, 128, 192));
        auto* link = Child<QLabel>(panel, "NoticeLink");
        QVERIFY(link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(urls.recorded(), QStringList{QStringLiteral("https://pelda.example/info")});

        Child<QPushButton>(panel, qPrintable(button))->click();
        QVERIFY(!panel->isVisible());
        // The CONCAT joins olvasva with 1 when a read date is stored. "Rendben" stores the date
        // but leaves 'N' ("N1"), so message 5 shows again. The other button sets 'I' ("I1"), so
        // message 8 comes next.
        QCOMPARE(SqlStr(QStringLiteral(
                            "SELECT CONCAT(olvasva, dat_olvasva IS NOT NULL) FROM uzenet WHERE uzenet = 5;"),
                        QString()),
                 button == QLatin1String("RendbenButton") ? QStringLiteral("N1") : QStringLiteral("I1"));

        Restart(d);
        panel = Panel(d);
        QCOMPARE(Child<QLabel>(panel, "NoticeText")->text(), nextStart);
        // Only message 8, shown at every start and without a link, has its button, link and colour
        // checked.
        if (nextStart == QLatin1String("Második üzenet")) {
            QVERIFY(!Child<QPushButton>(panel, "RendbenNeButton")->isVisible());
            QVERIFY(!Child<QLabel>(panel, "NoticeLink")->isVisible());
            QCOMPARE(panel->grab().toImage().pixelColor(60, 10), QColor(255, 128, 128));
        }
    }

    void noMessageNoPanel()
    {
        // With an empty message table the panel stays hidden.
        DeskWindow d(NoFill, 0);
        QVERIFY(!Panel(d)->isVisible());
    }

    // Only the fourth part of the versions counts, against both the running
    // program's and the dismissed one.
    void versionComparison_data()
    {
        // The arguments are the offered version, the dismissed one (empty when none is stored) and
        // the running program's version, fixed here at 23.0.0.67.
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<bool>("offers");
        QTest::newRow("below the dismissed") << "23.0.0.69"
                                             << "23.0.0.70" << false;
        QTest::newRow("above the dismissed") << "23.0.0.71"
                                             << "23.0.0.70" << true;
        // Only the fourth parts are compared: 60 is below the dismissed 70, so a higher major
        // number offers nothing.
        QTest::newRow("new major, lower build") << "24.0.0.60"
                                                << "23.0.0.70" << false;
        // With nothing dismissed, only the running build counts: 68 above 67 offers, and 67 itself
        // does not.
        QTest::newRow("above the program") << "23.0.0.68"
                                           << "" << true;
        QTest::newRow("the program's own") << "23.0.0.67"
                                           << "" << false;
        // "24.1" has no fourth part, so nothing is offered.
        QTest::newRow("no fourth part") << "24.1"
                                        << "" << false;
    }
    void versionComparison()
    {
        QFETCH(QString, offered);
        QFETCH(QString, accepted);
        QFETCH(bool, offers);
        QCOMPARE(OffersNewVersion(offered, accepted, QStringLiteral("23.0.0.67")), offers);
    }

    void newsFiles_data()
    {
        // The news file is "id|title|text". An id column of 0 marks rows where ParseNews is
        // expected to return nothing.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("news") << QByteArray("12|Új fürdő|Nyitás hétfőn") << 12 << QStringLiteral("Új fürdő");
        QTest::newRow("id 0") << QByteArray("0|Semmi|") << 0 << QString();
        QTest::newRow("empty id") << QByteArray("|Semmi|") << 0 << QString();
        QTest::newRow("no bar") << QByteArray("<html>Not found</html>") << 0 << QString();
    }
    void newsFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, id);
        QFETCH(QString, title);
        const std::optional<NewsItem> news = ParseNews(file);
        // An id of 0, an empty id and text without a bar all give no news. For those rows the
        // title column goes unused.
        QCOMPARE(news.has_value(), id != 0);
        if (news) {
            QCOMPARE(news->id, id);
            QCOMPARE(news->title, title);
        }
    }

    // The version service of a local server: with 23.0.0.70 dismissed the
    // window comes only for a higher build; ticking its box stores the
    // offered version.
    void versionCheck_data()
    {
        // The service answer is "version|body". The body should become the window's text and the
        // version its caption.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("23.0.0.69") << QByteArray("23.0.0.69|Régebbi") << false;
        QTest::newRow("23.0.0.71") << QByteArray("23.0.0.71|Új verzió érhető el.") << true;
        QTest::newRow("24.0.0.60") << QByteArray("24.0.0.60|Más ág") << false;
    }
    void versionCheck()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, shown);
        LocalHttpServer server;
        server.setBody(answer);
        DeskWindow d(
            [](QSqlDatabase db) {
                ExecSql(QStringLiteral("UPDATE beallit SET verzioelfogadva = '23.0.0.70';"), db);
            },
            0);
        DialogScript script;
        QString caption;
        // Registered before Restart and Fire so that it handles the window as soon as it appears.
        // It ticks the box and clicks OK, which is what stores the offered version.
        script.on(QStringLiteral("Tfrm_Verzio"), [&](QDialog* d) {
            caption = d->windowTitle();
            QCOMPARE(Child<QLabel>(d, "BodyLabel")->text(), QStringLiteral("Új verzió érhető el."));
            Child<QCheckBox>(d, "SilenceBox")->setChecked(true);
            Click(d, "OKButton");
        });
        Restart(d, server.base());
        Fire(d, "TimerVerzio");
        // The version file appearing shows that the answer has been handled. Only after that are
        // the request, the dialog and the stored value checked.
        QTRY_VERIFY(QFile::exists(VersionFile()));
        // Exactly one request reaches the server for each check.
        QCOMPARE(server.requests(), QStringList{QStringLiteral("GET /verziokovetes.php?prg=46 HTTP/1.1")});
        QCOMPARE(script.shown().contains(QStringLiteral("Tfrm_Verzio")), shown);
        QCOMPARE(SqlStr(QStringLiteral("SELECT verzioelfogadva FROM beallit;"), QString()),
                 shown ? QStringLiteral("23.0.0.71") : QStringLiteral("23.0.0.70"));
        if (shown)
            QCOMPARE(caption, QStringLiteral("Verziókövetés: 23.0.0.71"));
    }

    // News 12 dismissed stores 12; news 9 dismissed later leaves 12. The
    // service is asked with the stored id. The window does not hold the desk
    // and comes back where and as large as it was left.
    void newsCheck()
    {
        LocalHttpServer server;
        DeskWindow d(NoFill, 0);
        ScriptedOpenUrl urls;
        Restart(d, server.base());
        // The first window is checked only for its default size, 540×317. A zero top-left means
        // its position is not checked.
        QRect bounds(0, 0, 540, 317);
        // Round one gets id 12 and is asked with -1, since nothing is stored yet. Round two gets
        // id 9 and is asked with the 12 stored in round one.
        for (const auto& [body, asked] : {std::pair{QByteArray("12|Új fürdő|Nyitás hétfőn"), -1},
                                          std::pair{QByteArray("9|Régi hír|Szöveg"), 12}}) {
            server.setBody(body);
            QFile::remove(NewsFile());
            Fire(d, "TimerHirek");
            QTRY_VERIFY(NewsWindow());
            QDialog* news = NewsWindow();
            QVERIFY(qobject_cast<DialogFrame*>(news));
            // The window is non-modal, so it does not hold the desk while it is open.
            QVERIFY(!news->isModal());
            QCOMPARE(news->size(), bounds.size());
            if (bounds.topLeft() != QPoint(0, 0))
                QCOMPARE(news->pos(), bounds.topLeft());
            QCOMPARE(news->font().pointSize(), Beall().FontSize);
            // Moves and resizes the window before it is dismissed, so the second round can check
            // that it comes back at (30, 40) with size 600×350.
            bounds = QRect(30, 40, 600, 350);
            news->resize(bounds.size());
            news->move(bounds.topLeft());
            QCOMPARE(server.requests().last(),
                     QStringLiteral("GET /hirfolyam.php?prg=46&hir=%1 HTTP/1.1").arg(asked));
            // The id is the text before the first bar: "12", then "9".
            const QString id = QString::fromLatin1(body.left(body.indexOf('|')));
            auto* link = Child<QLabel>(news, "LinkLabel");
            // The link uses the NewsPage base, which Restart set to this server, followed by
            // hirek.php?hir= and the news id.
            QCOMPARE(link->text(), server.base() + QStringLiteral("hirek.php?hir=") + id);
            QTest::mouseClick(link, Qt::LeftButton);
            QCOMPARE(urls.recorded().last(), link->text());
            Child<QCheckBox>(news, "SilenceBox")->setChecked(true);
            Click(news, "OKButton");
            QTRY_VERIFY(!NewsWindow());
            // Dismissing news 9 after news 12 leaves 12 stored, so the larger id is kept.
            QCOMPARE(SqlInt(QStringLiteral("SELECT hirelfogadva FROM beallit;"), 0), 12);
        }
    }

    // A service that takes the connection and never answers: the desk goes
    // on admitting while the checks wait, and they end silently at their
    // time-out.
    void silentServiceKeepsTheDeskResponsive()
    {
        LocalHttpServer server(true);
        DeskWindow d(InsertEntryVenue, 1);
        Restart(d, server.base());
        // Tab 1 holds the quick-entry page p01 that takes the card scan.
        d.window->findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(1);
        auto* page = d.window->findChild<QuickEntryPage*>(QStringLiteral("p01"));
        Child<QToolButton>(page, "aJegy1Button")->click();
        Fire(d, "TimerVerzio");
        Fire(d, "TimerHirek");
        // Two recorded requests show that both checks have connected and are now waiting on the
        // silent server.
        QTRY_COMPARE(server.requests().size(), 2);

        QElapsedTimer admitted;
        admitted.start();
        Scan(Child<QLineEdit>(page, "CardBox"), QStringLiteral("10000002"));
        // The scan books while both requests are still open, taking the pass from 5 to 4 units.
        QCOMPARE(SqlInt(QStringLiteral("SELECT db FROM ugyfel_jegy WHERE ugyfel_jegy = 21;"), -1), 4);
        QVERIFY2(admitted.elapsed() < 2000, qPrintable(QString::number(admitted.elapsed())));
        // Both checks are still waiting on their connections at this point.
        QCOMPARE(server.disconnects(), 0); // both still waiting

        // Each check closes its own connection at its time-out, so both disconnects are waited
        // for, up to 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(server.disconnects() == 2, 15000);
        // Gives any handlers queued after the disconnects time to run before the checks below.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(VersionFile()));
        QVERIFY(!QFile::exists(NewsFile()));
        QVERIFY(!NewsWindow());
        // The time-outs end without any message box being recorded.
        QVERIFY(d.boxes.recorded().isEmpty());
    }
};

QTEST_MAIN(TestNotices)
#include "tst_notices.moc"
