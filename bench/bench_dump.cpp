// The data-only dump writer beside the server's own dump client: a 200 000-row
// table, then the whole generated venue in the maintenance tool's
// style, several tries each. Prints time, rows per second, client CPU and
// peak memory of each side.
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
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRows = 200000;
constexpr int kTries = 5;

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
    qint64 serverCpuMs = 0;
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

// The CPU time the local test server has used so far (all its threads), -1
// when its process cannot be read: both sides wait mostly for the server's
// one thread that reads the rows, so this is where their cost differs.
qint64 ServerCpuMs()
{
    static const qint64 pid = [] {
        QFile file(SqlStr(QStringLiteral("SELECT @@pid_file;"), QString()));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    }();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    // utime and stime, the 14th and 15th fields, after the name in brackets.
    const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

Figures Ours(QSqlDatabase db, const QString& file, const DumpStyle& style)
{
    ResetPeakMemory();
    const long before = StatusKiB("VmRSS:");
    const qint64 cpu = OwnCpuMs();
    const qint64 server = ServerCpuMs();
    QElapsedTimer timer;
    timer.start();
    DumpTablesToFile(db, {}, file, style);
    return {timer.elapsed(), StatusKiB("VmHWM:") - before, OwnCpuMs() - cpu, ServerCpuMs() - server};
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
    const qint64 server = ServerCpuMs();
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    Figures f;
    if (posix_spawnp(&pid, "mariadb-dump", &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        f = {timer.elapsed(), usage.ru_maxrss, CpuMs(usage), ServerCpuMs() - server};
    }
    posix_spawn_file_actions_destroy(&actions);
    return f;
}

// Both sides dumped the same rows `tries` times, in turns, the side that
// goes first changing each time, after one untimed dump that brings the rows
// into the server's memory. Prints each try, and the figures with the
// median, min and max for bench/run.sh.
void Compare(const QString& subject, qint64 rows, const std::function<Figures()>& ours,
             const std::function<Figures()>& theirs)
{
    theirs();
    QList<double> oursRate, theirsRate, ratio, oursCpu, theirsCpu, oursServer, theirsServer, oursPeak,
        theirsPeak;
    for (int i = 0; i < kTries; ++i) {
        Figures a, b;
        if (i % 2 == 0) {
            a = ours();
            b = theirs();
        } else {
            b = theirs();
            a = ours();
        }
        Out() << "  try " << i + 1 << ": ours " << a.ms << " ms (client CPU " << a.cpuMs << " ms, server CPU "
              << a.serverCpuMs << " ms, peak " << a.peakKiB << " KiB), mariadb-dump " << b.ms
              << " ms (client CPU " << b.cpuMs << " ms, server CPU " << b.serverCpuMs << " ms, peak "
              << b.peakKiB << " KiB)\n";
        Out().flush();
        oursRate << RowsPerSecond(a, rows);
        theirsRate << RowsPerSecond(b, rows);
        ratio << double(b.ms) / qMax<qint64>(a.ms, 1);
        oursCpu << a.cpuMs;
        theirsCpu << b.cpuMs;
        oursServer << a.serverCpuMs;
        theirsServer << b.serverCpuMs;
        oursPeak << a.peakKiB;
        theirsPeak << b.peakKiB;
    }
    const auto line = [&](const char* what, const QList<double>& a, const QList<double>& b,
                          const char* unit) {
        PrintFigure(qPrintable(subject + QLatin1String(", ") + QLatin1String(what)),
                    SpreadFigure(SpreadOf(a), 0), Figure(SpreadOf(b).median, 0), unit);
    };
    line("rows per second", oursRate, theirsRate, "rows/s, median (min-max)");
    PrintSpread(qPrintable(subject + QLatin1String(", ours against mariadb-dump")), ratio, "x", 2);
    line("client CPU", oursCpu, theirsCpu, "ms, median (min-max)");
    line("server CPU", oursServer, theirsServer, "ms, median (min-max)");
    line("peak memory", oursPeak, theirsPeak, "KiB, median (min-max)");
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
        const QString theirs = dir.filePath(QStringLiteral("tabla_client.sql"));
        Compare(
            QStringLiteral("dump of a %1-row table").arg(kRows), kRows,
            [&] { return Ours(db, ours, DeskDumpStyle()); },
            [&] { return Theirs(tdb.name(), {QStringLiteral("nagy")}, theirs); });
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
        const QString theirs = dir.filePath(QStringLiteral("helyszin_client.sql"));
        Compare(
            QStringLiteral("maintenance dump of the venue"), rows,
            [&] { return Ours(db, ours, MaintenanceDumpStyle()); },
            [&] { return Theirs(venue.name(), {}, theirs); });
        db = QSqlDatabase();
        CloseConnection(MainConnectionName());
    }
    return 0;
}
