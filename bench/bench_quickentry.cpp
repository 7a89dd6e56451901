// Scan-to-ready of the quick-entry page on the 100 000-guest venue: from the
// Enter of a card reader in the card box until the box is empty again and
// today's entries show the new entry. Measured on loopback and through a
// proxy that delays every packet by 15 ms each way (a 30 ms round trip), with
// the number of round trips per scan.
#include "benchfigure.h"
#include "benchvenue.h"
#include "core/sqlexec.h"
#include "desk/deskdocuments.h"
#include "desk/mainwindow.h"
#include "desk/quickentrypage.h"
#include "support/deskfixture.h"
#include "support/loopbackproxy.h"
#include "ui/dialogseams.h"
#include "ui/messageboxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <memory>

namespace {

double Ms(qint64 ns)
{
    return ns / 1e6;
}

// One direction of a proxied connection: what arrives is written on after
// the delay, in order.
class DelayedPipe : public QObject
{
public:
    DelayedPipe(QTcpSocket* from, QTcpSocket* to, int delayMs, std::function<void()> onData)
        : QObject(from), m_to(to), m_delay(delayMs), m_onData(std::move(onData))
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, [this] { flush(); });
        connect(from, &QTcpSocket::readyRead, this, [this, from] {
            m_onData();
            m_queue.push_back({m_clock.elapsed() + m_delay, from->readAll()});
            if (!m_timer.isActive())
                m_timer.start(m_delay);
        });
    }

private:
    void flush()
    {
        const qint64 now = m_clock.elapsed();
        while (!m_queue.empty() && m_queue.front().first <= now) {
            if (m_to)
                m_to->write(m_queue.front().second);
            m_queue.pop_front();
        }
        if (!m_queue.empty())
            m_timer.start(int(m_queue.front().first - now));
    }

    QPointer<QTcpSocket> m_to;
    int m_delay;
    std::function<void()> m_onData;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::deque<std::pair<qint64, QByteArray>> m_queue;
};

// A proxy that delays both directions. A round trip is counted each time
// the client speaks after the server has answered.
class LatencyProxy
{
public:
    LatencyProxy(quint16 upstreamPort, int delayMs)
        : m_delay(delayMs),
          m_proxy(upstreamPort, [this](QTcpSocket* client, QTcpSocket* upstream) { join(client, upstream); })
    {
    }

    quint16 startAndListen() { return m_proxy.startAndListen(); }
    long roundTrips() const { return m_roundTrips.load(); }

private:
    void join(QTcpSocket* client, QTcpSocket* upstream)
    {
        // Both ends of a desk's link send at once (the server and the client
        // library set TCP_NODELAY): the proxy only delays.
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        QObject::connect(upstream, &QTcpSocket::connected, upstream,
                         [upstream] { upstream->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        auto clientSpoke = std::make_shared<bool>(false);
        new DelayedPipe(client, upstream, m_delay, [this, clientSpoke] {
            if (!*clientSpoke)
                ++m_roundTrips;
            *clientSpoke = true;
        });
        new DelayedPipe(upstream, client, m_delay, [clientSpoke] { *clientSpoke = false; });
    }

    int m_delay;
    std::atomic<long> m_roundTrips{0};
    LoopbackProxy m_proxy;
};

long Questions()
{
    // The status read is a question of its own.
    return SqlInt(QStringLiteral("SELECT VARIABLE_VALUE - 1 FROM information_schema.SESSION_STATUS "
                                 "WHERE VARIABLE_NAME = 'QUESTIONS';"),
                  0);
}

// Cards of guests that hold a usable pass of the first ticket type by name,
// each with occasions enough for one entry.
QStringList CardsWithPasses(QSqlDatabase db, int count)
{
    QStringList cards;
    QSqlQuery q =
        OpenQuery(QStringLiteral(
                      "SELECT u.kartya FROM ugyfel u JOIN ugyfel_jegy uj ON uj.ugyfel = u.ugyfel "
                      "WHERE uj.jegy = (SELECT jegy FROM jegy WHERE torolve = 'N' ORDER BY jegy_nev LIMIT 1) "
                      "AND uj.lejarat >= CURDATE() AND uj.db > 0 GROUP BY u.kartya ORDER BY MIN(u.ugyfel) "
                      "LIMIT %1;")
                      .arg(count),
                  db);
    while (q.next())
        cards << q.value(0).toString();
    return cards;
}

void Measure(const char* label, const QStringList& cards, const LatencyProxy* proxy)
{
    MainWindow window;
    window.resize(1024, 740);
    window.show();
    window.findChild<QTabBar*>(QStringLiteral("TabControl1"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* page = window.findChild<QuickEntryPage*>(QStringLiteral("p01"));
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("CardBox"));
    QList<qint64> times;
    long questions = 0;
    long trips = 0;
    int failures = 0;
    QElapsedTimer t;
    for (const QString& card : cards) {
        box->setText(card);
        const long q0 = Questions();
        const long r0 = proxy ? proxy->roundTrips() : 0;
        t.start();
        QTest::keyClick(box, Qt::Key_Return);
        const qint64 ns = t.nsecsElapsed();
        const long r1 = proxy ? proxy->roundTrips() : 0;
        questions += Questions() - q0 - 1;
        trips += r1 - r0;
        if (!box->text().isEmpty() || page->todaysEntries().recordCount() == 0 ||
            page->todaysEntries().value(0, QStringLiteral("rogzitve")).isNull())
            ++failures;
        times << ns;
    }
    std::sort(times.begin(), times.end());
    const int n = int(times.size());
    std::printf("%-28s %3d scans: median %7.1f ms, min %7.1f, max %7.1f; statements per scan %.1f", label, n,
                Ms(times[n / 2]), Ms(times.first()), Ms(times.last()), double(questions) / n);
    if (proxy)
        std::printf(", round trips per scan %.1f", double(trips) / n);
    std::printf("%s\n", failures ? qPrintable(QStringLiteral(" (%1 scans not admitted)").arg(failures)) : "");
    PrintFigure(qPrintable(QStringLiteral("scan to ready, %1, median").arg(QLatin1String(label))),
                Figure(Ms(times[n / 2]), 1), {}, "ms");
    PrintFigure(qPrintable(QStringLiteral("statements per scan, %1").arg(QLatin1String(label))),
                Figure(double(questions) / n, 1), {}, "statements");
    if (proxy)
        PrintFigure(qPrintable(QStringLiteral("round trips per scan, %1").arg(QLatin1String(label))),
                    Figure(double(trips) / n, 1), {}, "round trips");
    if (failures)
        PrintFigure(qPrintable(QStringLiteral("scans not admitted, %1").arg(QLatin1String(label))),
                    QByteArray::number(failures), {}, "scans");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!TestServer::configured()) {
        std::fprintf(stderr,
                     "bench_quickentry: start the server first (scripts/db-start.sh DIR; . DIR/env)\n");
        return 1;
    }
    const BenchVenue venue;
    const QStringList cards = CardsWithPasses(venue.connect(QStringLiteral("generator")), 60);
    RecordedSounds sounds;
    ScriptedMessageBoxes boxes;
    // Entry tickets are recorded, not previewed: the printer is no part of
    // the scan.
    RecordedDeskDocuments documents;

    const QByteArray serverPort = qgetenv("OVIX_TEST_DB_PORT");
    {
        DeskFixture desk(venue.name());
        Measure("loopback", cards.mid(0, 30), nullptr);
    }
    {
        LatencyProxy proxy(quint16(serverPort.toUInt()), 15);
        qputenv("OVIX_TEST_DB_PORT", QByteArray::number(proxy.startAndListen()));
        DeskFixture desk(venue.name());
        qputenv("OVIX_TEST_DB_PORT", serverPort);
        Measure("proxy, 15 ms each way", cards.mid(30, 30), &proxy);
    }
    for (const MessageBoxRecord& box : boxes.recorded())
        std::printf("message box: %s\n", qPrintable(box.text));
    return 0;
}
