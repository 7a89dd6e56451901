/*
 * Refreshes the journal from the server on a thread of its own. JournalKeeper starts the thread,
 * moves a JournalRefresher onto it and forwards its refreshed signal; start then runs there and
 * arms a single-shot timer whose every firing is one round. A round opens the journal and, when
 * not already open, the server connection, refreshes, reports, and rearms the timer: long after
 * success, short after failure.
 */
#include "admission/journalkeeper.h"

#include "admission/journal.h"
#include "admission/journalrefresh.h"
#include "core/errors.h"

#include <QMetaObject>
#include <QTimer>

namespace {
constexpr int kFirstRoundMs = 2000;
// A server that does not answer holds a round only this long.
constexpr int kConnectSeconds = 3;
} // namespace

JournalRefresher::JournalRefresher(const ConnectionParams& server, const QString& journalPath,
                                   const QString& deskName)
    : m_server(server), m_journalPath(journalPath), m_deskName(deskName)
{
    m_server.connectSeconds = kConnectSeconds;
    // The object's address makes the connection names unique to this refresher; the server
    // connection adds "-server" to the same name.
    m_names = QStringLiteral("journal-%1").arg(quintptr(this));
}

JournalRefresher::~JournalRefresher()
{
    CloseConnection(m_names + QStringLiteral("-server"));
    {
        // Scoped so this handle is gone before removeDatabase, which Qt expects of a connection's
        // last handle.
        QSqlDatabase journal = QSqlDatabase::database(m_names, false);
        journal.close();
    }
    QSqlDatabase::removeDatabase(m_names);
}

void JournalRefresher::start()
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &JournalRefresher::round);
    m_timer->start(kFirstRoundMs);
}

void JournalRefresher::round()
{
    bool answered = false;
    QString problem;
    try {
        QSqlDatabase journal = OpenJournal(m_journalPath, m_names);
        QSqlDatabase server = QSqlDatabase::database(m_names + QStringLiteral("-server"), false);
        if (!server.isOpen())
            server = OpenConnection(m_server, m_names + QStringLiteral("-server"));
        RefreshJournal(server, journal, m_deskName);
        answered = true;
    } catch (const OvixError& e) {
        problem = e.message();
        // Made again next round, on whichever server answers then.
        CloseConnection(m_names + QStringLiteral("-server"));
    }
    emit refreshed(answered, problem);
    // After a good round the next comes in 30 s, after a failed one in 3 s.
    m_timer->start(answered ? JournalKeeper::kRefreshMs : JournalKeeper::kProbeMs);
}

JournalKeeper::JournalKeeper(const ConnectionParams& server, const QString& journalPath,
                             const QString& deskName, QObject* parent)
    : QObject(parent), m_refresher(new JournalRefresher(server, journalPath, deskName))
{
    m_thread.setObjectName(QStringLiteral("JournalKeeper"));
    m_refresher->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_refresher, &QObject::deleteLater);
    connect(m_refresher, &JournalRefresher::refreshed, this, &JournalKeeper::refreshed);
    m_thread.start();
    QMetaObject::invokeMethod(m_refresher, &JournalRefresher::start);
}

JournalKeeper::~JournalKeeper()
{
    m_thread.quit();
    m_thread.wait();
}

void JournalKeeper::refreshNow()
{
    // Queued onto the refresher's thread; the round rearms the timer, so the next timed round
    // counts from this one.
    QMetaObject::invokeMethod(m_refresher, &JournalRefresher::round);
}
