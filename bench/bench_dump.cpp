// The data-only dump writer beside the server's own dump client: a 200 000-row
// table, then the whole 1 000 000-movement venue in the maintenance tool's
// style. Prints time, rows per second and peak memory of each side.
// `bench_dump --keep DIR` leaves the dump files in DIR, so that the output of
// two builds can be compared byte for byte.
#include "benchfigure.h"
#include "benchvenue.h"
#include "core/sqlexec.h"
#include "core/tabledump.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRows = 200000;

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

// A line of /proc/self/status in KiB.
long StatusKiB(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts a new peak-memory measurement of this process.
void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Figures
{
    qint64 ms = 0;
    long peakKiB = 0;
    qint64 cpuMs = 0;
};

qint64 CpuMs(const rusage& usage)
{
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

qint64 OwnCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return CpuMs(usage);
}

qint64 RowsPerSecond(const Figures& f, qint64 rows)
{
    return qRound64(rows * 1000.0 / qMax<qint64>(f.ms, 1));
}

void Print(const QString& what, const Figures& f, qint64 rows, const QString& file)
{
    Out() << "  " << what << ": " << f.ms << " ms, " << RowsPerSecond(f, rows) << " rows/s, client CPU "
          << f.cpuMs << " ms, peak memory " << f.peakKiB << " KiB, file " << QFileInfo(file).size() / 1024
          << " KiB\n";
    Out().flush();
}

Figures Ours(QSqlDatabase db, const QString& file, const DumpStyle& style)
{
    ResetPeakMemory();
    const long before = StatusKiB("VmRSS:");
    const qint64 cpu = OwnCpuMs();
    QElapsedTimer timer;
    timer.start();
    DumpTablesToFile(db, {}, file, style);
    return {timer.elapsed(), StatusKiB("VmHWM:") - before, OwnCpuMs() - cpu};
}

// mariadb-dump --no-create-info into `file`; its peak memory from the
// resource use of that one child.
Figures Theirs(const QString& database, const QStringList& tables, const QString& file)
{
    const ConnectionParams p = TestServer::params();
    QList<QByteArray> args{"mariadb-dump",
                           "--no-defaults",
                           "--no-create-info",
                           "-h",
                           p.host.toUtf8(),
                           "-P",
                           QByteArray::number(p.port),
                           "-u",
                           p.user.toUtf8(),
                           database.toUtf8()};
    for (const QString& t : tables)
        args << t.toUtf8();
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(file).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    qputenv("MYSQL_PWD", p.password.toUtf8());
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    Figures f;
    if (posix_spawnp(&pid, "mariadb-dump", &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        f = {timer.elapsed(), usage.ru_maxrss, CpuMs(usage)};
    }
    posix_spawn_file_actions_destroy(&actions);
    return f;
}

void Ratio(const Figures& ours, const Figures& theirs)
{
    Out() << "  rows/s, ours against mariadb-dump: "
          << QString::number(double(theirs.ms) / qMax<qint64>(ours.ms, 1), 'f', 2) << "x\n";
    Out().flush();
}

// The figures of both sides for bench/run.sh, mariadb-dump as the peer.
void PrintFigures(const QString& subject, const Figures& ours, const Figures& theirs, qint64 rows)
{
    const auto line = [&](const char* what, qint64 a, qint64 b, const char* unit) {
        PrintFigure(qPrintable(subject + QLatin1String(", ") + QLatin1String(what)), QByteArray::number(a),
                    QByteArray::number(b), unit);
    };
    line("rows per second", RowsPerSecond(ours, rows), RowsPerSecond(theirs, rows), "rows/s");
    line("client CPU", ours.cpuMs, theirs.cpuMs, "ms");
    line("peak memory", ours.peakKiB, theirs.peakKiB, "KiB");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!TestServer::configured()) {
        QTextStream(stderr) << "bench_dump: start the server first (scripts/db-start.sh DIR; . DIR/env)\n";
        return 1;
    }
    const QStringList arguments = app.arguments();
    const int keep = arguments.indexOf(QStringLiteral("--keep"));
    QTemporaryDir temporary;
    const QDir dir(keep > 0 ? arguments.value(keep + 1) : temporary.path());

    {
        TestDatabase tdb(TestDatabase::Content::Empty);
        QSqlDatabase db = tdb.connectMain();
        ExecSql(QStringLiteral("CREATE TABLE nagy (nagy INT PRIMARY KEY, nev VARCHAR(60), megj VARCHAR(255), "
                               "ar DOUBLE, datum DATETIME);"));
        ExecSql(QStringLiteral("INSERT INTO nagy SELECT seq, CONCAT('Vendég ', seq, ' Őz''Ö'), "
                               "REPEAT('szöveg \\\\ ', 1 + seq MOD 20), seq / 7, "
                               "TIMESTAMP '2026-01-01 00:00:00' - INTERVAL seq MINUTE FROM seq_1_to_%1;")
                    .arg(kRows));
        Out() << "Table of " << kRows << " rows\n";
        const QString ours = dir.filePath(QStringLiteral("tabla_ovix.sql"));
        const Figures a = Ours(db, ours, DeskDumpStyle());
        Print(QStringLiteral("DumpTablesToFile"), a, kRows, ours);
        const QString theirs = dir.filePath(QStringLiteral("tabla_client.sql"));
        const Figures b = Theirs(tdb.name(), {QStringLiteral("nagy")}, theirs);
        Print(QStringLiteral("mariadb-dump --no-create-info"), b, kRows, theirs);
        Ratio(a, b);
        PrintFigures(QStringLiteral("dump of a %1-row table").arg(kRows), a, b, kRows);
        db = QSqlDatabase();
        CloseConnection(MainConnectionName());
    }
    {
        const BenchVenue venue;
        QSqlDatabase db = venue.connectMain();
        qint64 rows = 0;
        for (const QString& table : db.tables(QSql::Tables))
            rows += SqlInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), 0);
        const int movements = SqlInt(QStringLiteral("SELECT COUNT(*) FROM mozgas"), 0);
        Out() << "Venue of " << movements << " movements, " << rows << " rows in all tables\n";
        const QString ours = dir.filePath(QStringLiteral("helyszin_ovix.sql"));
        const Figures a = Ours(db, ours, MaintenanceDumpStyle());
        Print(QStringLiteral("maintenance dump (DumpTablesToFile)"), a, rows, ours);
        const QString theirs = dir.filePath(QStringLiteral("helyszin_client.sql"));
        const Figures b = Theirs(venue.name(), {}, theirs);
        Print(QStringLiteral("mariadb-dump --no-create-info"), b, rows, theirs);
        Ratio(a, b);
        PrintFigures(QStringLiteral("maintenance dump of the venue"), a, b, rows);
        db = QSqlDatabase();
        CloseConnection(MainConnectionName());
    }
    return 0;
}
