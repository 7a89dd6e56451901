#pragma once

#include "support/testdb.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The venue a benchmark measures on: the database named by OVIX_BENCH_VENUE
// when set (bench/run.sh generates one for all its benchmarks), otherwise a
// throw-away database generated here and dropped at the end.
class BenchVenue
{
public:
    BenchVenue();
    ~BenchVenue();
    BenchVenue(const BenchVenue&) = delete;
    BenchVenue& operator=(const BenchVenue&) = delete;

    QString name() const;
    QSqlDatabase connect(const QString& connectionName) const;
    QSqlDatabase connectMain() const;
    // False when the venue came ready from OVIX_BENCH_VENUE.
    bool generatedHere() const { return m_own.has_value(); }

private:
    std::optional<TestDatabase> m_own;
    QString m_shared;
    mutable QStringList m_connections;
};
