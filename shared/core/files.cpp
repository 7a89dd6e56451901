#include "core/files.h"

#include <QFile>
#include <QSaveFile>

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
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}
