#include "startup/backupstore.h"

#include "core/clock.h"
#include "core/servertls.h"
#include "core/sqlexec.h"
#include "startup/startupwindows.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>
#include <minizip/zip.h>
#include <unistd.h>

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

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// minizip opens its file by name; here it gets a duplicate of the handle of
// the archive's temporary file instead, which was created exclusively under
// a unique name, so nothing planted under a fixed name is followed.
voidpf OpenOwnHandle(voidpf opaque, const void*, int)
{
    const int copy = dup(*static_cast<const int*>(opaque));
    if (copy < 0)
        return nullptr;
    FILE* file = fdopen(copy, "wb");
    if (!file)
        close(copy);
    return file;
}

// Zip entry names are UTF-8 and say so (general purpose bit 11), so that
// readers show accented names right.
constexpr uLong kUtf8Names = 1u << 11;

void PackIntoZip(const QString& zipName, const QString& sqlName)
{
    QFile source(sqlName);
    if (!source.open(QIODevice::ReadOnly))
        throw ArchiveError(source.errorString());
    // Built beside the archive and put in its place only when complete.
    QSaveFile archive(zipName);
    if (!archive.open(QIODevice::WriteOnly) || !archive.setPermissions(kOwnerOnly))
        throw ArchiveError(QStringLiteral("A tömörített fájl nem hozható létre: ") + zipName);
    int handle = archive.handle();
    zlib_filefunc64_def io;
    fill_fopen64_filefunc(&io);
    io.zopen64_file = OpenOwnHandle;
    io.opaque = &handle;
    zipFile zip = zipOpen2_64(QFile::encodeName(zipName).constData(), APPEND_STATUS_CREATE, nullptr, &io);
    if (!zip)
        throw ArchiveError(QStringLiteral("A tömörített fájl nem hozható létre: ") + zipName);
    zip_fileinfo info{};
    const QDateTime modified = QFileInfo(sqlName).lastModified();
    info.tmz_date = {
        static_cast<uInt>(modified.time().second()),    static_cast<uInt>(modified.time().minute()),
        static_cast<uInt>(modified.time().hour()),      static_cast<uInt>(modified.date().day()),
        static_cast<uInt>(modified.date().month() - 1), static_cast<uInt>(modified.date().year())};
    int error =
        zipOpenNewFileInZip4_64(zip, QFileInfo(sqlName).fileName().toUtf8().constData(), &info, nullptr, 0,
                                nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_COMPRESSION, 0, -MAX_WBITS,
                                DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0, kUtf8Names, 1);
    while (error == ZIP_OK && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        error = chunk.isEmpty()
                    ? ZIP_ERRNO
                    : zipWriteInFileInZip(zip, chunk.constData(), static_cast<unsigned>(chunk.size()));
    }
    if (error == ZIP_OK)
        error = zipCloseFileInZip(zip);
    const int closed = zipClose(zip, nullptr);
    if (error != ZIP_OK || closed != ZIP_OK)
        throw ArchiveError(QStringLiteral("A fájl nem tömöríthető: %1 (%2)")
                               .arg(sqlName)
                               .arg(error != ZIP_OK ? error : closed));
    if (!archive.commit())
        throw ArchiveError(QStringLiteral("A tömörített fájl nem írható: ") + zipName);
}
} // namespace

QString ExitDumpPath(const QString& savePath, const QDate& today)
{
    return QDir(savePath).filePath(QStringLiteral("rozorav-") + today.toString(QStringLiteral("yyyy-MM-dd")) +
                                   QStringLiteral(".sql"));
}

bool TakeExitDump(const TBeall& beall, QSqlDatabase main, const DumpProgress& progress)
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
        DumpTablesToFile(db, progress, ExitDumpPath(beall.SavePath, Today()));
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

    // The dump program refuses a server without TLS only when it checks the
    // host name too: the desk's own check refuses one first.
    if (params.tls.enabled())
        CheckServerTls(params.host, params.port, params.tls);

    // QTemporaryFile creates the file readable and writable by its owner only.
    QTemporaryFile options(QDir::temp().filePath(QStringLiteral("ovix-mentes-XXXXXX.cnf")));
    const QByteArray optionLines =
        "[client]\npassword=" + OptionFileValue(params.password) + "\n" + TlsOptionFileLines(params.tls);
    if (!options.open() || options.write(optionLines) < 0 || !options.flush())
        throw OvixError(QStringLiteral("A mentés beállítófájlja nem írható: ") + options.fileName());

    // The dump program writes into a file created exclusively under a unique
    // name beside the target, owner-only, which takes the target's place in
    // one step when the program succeeded.
    QTemporaryFile part(fileName + QStringLiteral(".XXXXXX"));
    if (!part.open())
        throw OvixError(QStringLiteral("A mentési fájl nem hozható létre: ") + fileName);
    QProcess dump;
    dump.setProgram(program);
    // The option file must come first. Routines and triggers make the dump
    // rebuild a working venue (the views call functions); one snapshot keeps
    // the tables consistent while the desks go on selling. MySQL's mysqldump
    // takes the same options.
    dump.setArguments({QStringLiteral("--defaults-extra-file=") + options.fileName(), QStringLiteral("-c"),
                       QStringLiteral("-C"), QStringLiteral("--force"), QStringLiteral("--routines"),
                       QStringLiteral("--triggers"), QStringLiteral("--single-transaction"),
                       QStringLiteral("--databases"), params.database,
                       QStringLiteral("--port=%1").arg(params.port), QStringLiteral("--host=") + params.host,
                       QStringLiteral("--user=") + params.user,
                       QStringLiteral("--result-file=") + part.fileName()});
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
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0)
        throw OvixError(QStringLiteral("A teljes mentés nem sikerült:\n") +
                        (message.isEmpty() ? dump.errorString() : message));
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(fileName).constData()) != 0)
        throw OvixError(QStringLiteral("A mentési fájl nem írható: ") + fileName);
    part.setAutoRemove(false);
}
