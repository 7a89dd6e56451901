// Exit-dump writer on a 200 000-row table: rows per second and the memory the
// dump adds on top of the process, beside the server's own dump client.
#include "core/sqlexec.h"
#include "core/tabledump.h"
#include "support/testdb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kRows = 200000;

// Peak resident memory of this process so far, in KiB.
long PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void Print(const QString& what, qint64 ms, const QString& file)
{
    QTextStream(stdout) << what << ": " << ms << " ms, " << qRound64(kRows * 1000.0 / qMax<qint64>(ms, 1))
                        << " rows/s, " << QFileInfo(file).size() / 1024 << " KiB\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!TestServer::configured()) {
        QTextStream(stderr) << "bench_dump: start the server first (scripts/db-start.sh DIR; . DIR/env)\n";
        return 1;
    }
    TestDatabase tdb(TestDatabase::Content::Empty);
    QSqlDatabase db = tdb.connectMain();
    ExecSql(QStringLiteral("CREATE TABLE nagy (nagy INT PRIMARY KEY, nev VARCHAR(60), megj VARCHAR(255), "
                           "ar DOUBLE, datum DATETIME);"));
    ExecSql(QStringLiteral("INSERT INTO nagy SELECT seq, CONCAT('Vendég ', seq, ' Őz''Ö'), "
                           "REPEAT('szöveg \\\\ ', 1 + seq MOD 20), seq / 7, NOW() - INTERVAL seq MINUTE "
                           "FROM seq_1_to_%1;")
                .arg(kRows));

    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ovix.sql"));
    const long before = PeakResidentKiB();
    QElapsedTimer timer;
    timer.start();
    DumpTablesToFile(db, {}, ours);
    Print(QStringLiteral("DumpTablesToFile"), timer.elapsed(), ours);
    QTextStream(stdout) << "  peak memory added by the dump: " << PeakResidentKiB() - before << " KiB\n";

    const QString theirs = dir.filePath(QStringLiteral("client.sql"));
    const ConnectionParams p = TestServer::params();
    QProcess client;
    client.setStandardOutputFile(theirs);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), p.password);
    client.setProcessEnvironment(env);
    timer.restart();
    client.start(QStringLiteral("mariadb-dump"),
                 {QStringLiteral("--no-defaults"), QStringLiteral("--no-create-info"), QStringLiteral("-h"),
                  p.host, QStringLiteral("-P"), QString::number(p.port), QStringLiteral("-u"), p.user,
                  tdb.name(), QStringLiteral("nagy")});
    client.waitForFinished(-1);
    Print(QStringLiteral("mariadb-dump --no-create-info"), timer.elapsed(), theirs);
    return 0;
}
