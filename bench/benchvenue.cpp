/*
 * Gives a benchmark its venue database. When OVIX_BENCH_VENUE is set, it only names that existing
 * database, opens connections to it and remembers their names so the destructor closes them.
 * Otherwise it owns a TestDatabase, fills it with GenerateVenue at construction, and leaves that
 * database's connections to it.
 */
#include "benchvenue.h"

#include "core/connection.h"
#include "venue_generator.h"

#include <QElapsedTimer>
#include <cstdio>

BenchVenue::BenchVenue() : m_shared(qEnvironmentVariable("OVIX_BENCH_VENUE"))
{
    if (!m_shared.isEmpty()) {
        std::printf("venue: database %s\n", qPrintable(m_shared));
        return;
    }
    m_own.emplace();
    QElapsedTimer t;
    t.start();
    GenerateVenue(m_own->connect(QStringLiteral("generator")));
    std::printf("venue generated in %.0f ms\n", t.nsecsElapsed() / 1e6);
}

BenchVenue::~BenchVenue()
{
    for (const QString& c : m_connections)
        CloseConnection(c);
}

QString BenchVenue::name() const
{
    return m_own ? m_own->name() : m_shared;
}

QSqlDatabase BenchVenue::connect(const QString& connectionName) const
{
    if (m_own)
        return m_own->connect(connectionName);
    if (!m_connections.contains(connectionName))
        m_connections << connectionName;
    return OpenConnection(TestServer::params(m_shared), connectionName);
}

QSqlDatabase BenchVenue::connectMain() const
{
    return connect(MainConnectionName());
}
