/*
 * Gives the system's folders, copies a file so that the target is replaced only by a whole copy,
 * and words a file-write failure in Hungarian from its errno code.
 */
#include "core/files.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

namespace {

QString Reason(int code)
{
    switch (code) {
    case ENOENT:
        return QStringLiteral("A mappája nem létezik.");
    case ENOTDIR:
        return QStringLiteral("Az útvonal egyik része nem mappa.");
    case EISDIR:
        return QStringLiteral("Ezen a néven mappa van.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Nincs jogosultság az írásához.");
    case EROFS:
        return QStringLiteral("A lemez csak olvasható.");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Betelt a lemez.");
    case EFBIG:
        return QStringLiteral("A fájl túl nagy, vagy betelt a lemez.");
    case EIO:
        return QStringLiteral("Lemezhiba történt.");
    default:
        return QStringLiteral("Az írás nem sikerült.");
    }
}

} // namespace

QString SpecialFolder(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

QString CommonAppDataFolder()
{
    return SpecialFolder(QStandardPaths::GenericConfigLocation);
}

QString DocumentsFolder()
{
    return SpecialFolder(QStandardPaths::DocumentsLocation);
}

bool CopyFileOver(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes into a temporary file and renames it over the target only on commit(), so
    // returning before that leaves the old target in place.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        // The file is read 64 KiB (1 << 16 bytes) at a time. An empty chunk before the end is a
        // read error and a short write is a write error; either one abandons the copy.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

QString FileWriteFailure(const QString& fileName, int code, const QString& detail)
{
    // Example: ("a.txt", ENOSPC, "No space left on device") gives "A fájl nem írható: a.txt", a
    // line break, then "Betelt a lemez. (No space left on device)".
    QString text = QStringLiteral("A fájl nem írható: %1\n%2").arg(fileName, Reason(code));
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    return text;
}
