#include "startup/backupstore.h"

#include "core/clock.h"
#include "core/sqlexec.h"
#include "startup/startupwindows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <minizip/zip.h>

namespace {
const QString kExitDumpConnection = QStringLiteral("ovix_kilepesi_mentes");
const QString kTableDumpConnection = QStringLiteral("frm_Adatbazis_mentes");

// A server that does not answer holds the end of the program for a few
// seconds at most.
constexpr auto kExitDumpOptions = "CLIENT_COMPRESS=1;MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=30;"
                                  "MYSQL_OPT_WRITE_TIMEOUT=30";

class ConnectionGuard
{
public:
    explicit ConnectionGuard(QString name) : m_name(std::move(name)) {}
    ~ConnectionGuard() { CloseConnection(m_name); }
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

private:
    QString m_name;
};

void PackIntoZip(const QString& zipName, const QString& sqlName)
{
    QFile source(sqlName);
    if (!source.open(QIODevice::ReadOnly))
        throw ArchiveError(source.errorString());
    // Built beside the archive and put in its place only when complete.
    const QString part = zipName + QStringLiteral(".part");
    zipFile zip = zipOpen64(QFile::encodeName(part).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw ArchiveError(QStringLiteral("A tömörített fájl nem hozható létre: ") + part);
    zip_fileinfo info{};
    const QDateTime modified = QFileInfo(sqlName).lastModified();
    info.tmz_date = {
        static_cast<uInt>(modified.time().second()),    static_cast<uInt>(modified.time().minute()),
        static_cast<uInt>(modified.time().hour()),      static_cast<uInt>(modified.date().day()),
        static_cast<uInt>(modified.date().month() - 1), static_cast<uInt>(modified.date().year())};
    int error = zipOpenNewFileInZip64(zip, QFileInfo(sqlName).fileName().toUtf8().constData(), &info, nullptr,
                                      0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_COMPRESSION, 1);
    while (error == ZIP_OK && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        error = chunk.isEmpty()
                    ? ZIP_ERRNO
                    : zipWriteInFileInZip(zip, chunk.constData(), static_cast<unsigned>(chunk.size()));
    }
    if (error == ZIP_OK)
        error = zipCloseFileInZip(zip);
    const int closed = zipClose(zip, nullptr);
    if (error != ZIP_OK || closed != ZIP_OK) {
        QFile::remove(part);
        throw ArchiveError(QStringLiteral("A fájl nem tömöríthető: %1 (%2)")
                               .arg(sqlName)
                               .arg(error != ZIP_OK ? error : closed));
    }
    QFile::remove(zipName);
    if (!QFile::rename(part, zipName)) {
        QFile::remove(part);
        throw ArchiveError(QStringLiteral("A tömörített fájl nem írható: ") + zipName);
    }
}

// Option file values are quoted; backslash and quote are escaped inside.
QByteArray OptionValue(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace('\\', "\\\\");
    bytes.replace('"', "\\\"");
    return '"' + bytes + '"';
}
} // namespace

QString ExitDumpPath(const QString& savePath, const QDate& today)
{
    return QDir(savePath).filePath(QStringLiteral("rozorav-") + today.toString(QStringLiteral("yyyy-MM-dd")) +
                                   QStringLiteral(".sql"));
}

bool TakeExitDump(const TBeall& beall, QSqlDatabase main)
{
    if (!beall.AutoSave || beall.SavePath.isEmpty() || !QFileInfo(beall.SavePath).isDir())
        return false;
    ConnectionGuard guard(kExitDumpConnection);
    try {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(main, kExitDumpConnection);
        db.setConnectOptions(QString::fromLatin1(kExitDumpOptions));
        if (!db.open())
            return false;
        // The driver's table list hides a failed read behind an empty list,
        // which would replace the day's dump with an empty one.
        if (!OpenQuery(QStringLiteral("SHOW FULL TABLES WHERE Table_type = 'BASE TABLE'"), db).next())
            return false;
        DumpTablesToFile(db, {}, ExitDumpPath(beall.SavePath, Today()));
        return true;
    } catch (...) {
        return false;
    }
}

QString ProposedBackupName(const QString& database, const QDateTime& now)
{
    return database + QLatin1Char('-') + now.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
}

void WriteTableDump(const ConnectionParams& params, const QString& chosenName, const DumpProgress& progress)
{
    const QFileInfo chosen(chosenName);
    const bool zipped = chosen.suffix().toLower() == QLatin1String("zip");
    const QString base = chosen.dir().filePath(chosen.completeBaseName());
    const QString sqlName = zipped ? base + QStringLiteral(".sql") : chosenName;
    {
        ConnectionGuard guard(kTableDumpConnection);
        DumpTablesToFile(OpenConnection(params, kTableDumpConnection), progress, sqlName);
    }
    if (!zipped)
        return;
    PackIntoZip(base + QStringLiteral(".zip"), sqlName);
    QFile::remove(sqlName);
}

QString DumpProgramPath(const QString& setting)
{
    if (!setting.trimmed().isEmpty())
        return setting.trimmed();
    for (const char* name : {"mariadb-dump", "mysqldump"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

void RunFullDump(const QString& program, const ConnectionParams& params, const QString& fileName,
                 const std::function<void()>& waiting)
{
    if (program.isEmpty())
        throw OvixError(QStringLiteral("Nincs megadva a mentőprogram (mariadb-dump vagy mysqldump), "
                                       "és a keresési úton sem található."));
    if (!QFileInfo(program).isExecutable())
        throw OvixError(QStringLiteral("A mentőprogram nem található vagy nem indítható:\n") + program);

    // QTemporaryFile creates the file readable and writable by its owner only.
    QTemporaryFile options(QDir::temp().filePath(QStringLiteral("ovix-mentes-XXXXXX.cnf")));
    if (!options.open() || options.write("[client]\npassword=" + OptionValue(params.password) + "\n") < 0 ||
        !options.flush())
        throw OvixError(QStringLiteral("A mentés beállítófájlja nem írható: ") + options.fileName());

    const QString part = fileName + QStringLiteral(".part");
    QProcess dump;
    dump.setProgram(program);
    // The option file must come first.
    dump.setArguments({QStringLiteral("--defaults-extra-file=") + options.fileName(), QStringLiteral("-c"),
                       QStringLiteral("-C"), QStringLiteral("--force"), QStringLiteral("--databases"),
                       params.database, QStringLiteral("--port=%1").arg(params.port),
                       QStringLiteral("--host=") + params.host, QStringLiteral("--user=") + params.user,
                       QStringLiteral("--result-file=") + part});
    dump.start(QIODevice::ReadOnly);
    if (!dump.waitForStarted())
        throw OvixError(QStringLiteral("A mentőprogram nem indítható:\n") + program + QLatin1Char('\n') +
                        dump.errorString());
    if (waiting)
        waiting();
    while (!dump.waitForFinished(100)) {
        if (dump.state() == QProcess::NotRunning)
            break;
        if (waiting)
            waiting();
    }
    const QString message = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(part);
        throw OvixError(QStringLiteral("A teljes mentés nem sikerült:\n") +
                        (message.isEmpty() ? dump.errorString() : message));
    }
    QFile::remove(fileName);
    if (!QFile::rename(part, fileName)) {
        QFile::remove(part);
        throw OvixError(QStringLiteral("A mentési fájl nem írható: ") + fileName);
    }
}
