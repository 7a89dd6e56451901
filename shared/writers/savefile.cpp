#include "writers/savefile.h"

#include "core/errors.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

// What the operator reads: the file was not written and an earlier one is
// as it was; the system's reason as the detail.
QString Failure(const QString& fileName, const QString& reason)
{
    return QStringLiteral("A(z) %1 fájl nem írható, egy korábbi ilyen nevű fájl változatlan maradt.\nRészletek: %2")
        .arg(fileName, reason);
}

// After a short write Qt gives no reason; the system's last error tells it.
QString Failure(const QString& fileName, const QSaveFile& file, int code)
{
    const bool diskFull = code == EFBIG || code == ENOSPC || code == EDQUOT || code == EIO;
    return Failure(fileName, diskFull ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString());
}

} // namespace

void SaveWholeFile(const QString& fileName, const std::function<void(QIODevice&)>& write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw OvixError(Failure(fileName, file.errorString()));
    // An exception leaves without commit, which discards the temporary file.
    errno = 0;
    try {
        write(file);
    } catch (const OvixError&) {
        const int code = errno;
        if (file.error() != QFileDevice::NoError)
            throw OvixError(Failure(fileName, file, code));
        throw;
    }
    // The tail still in the write buffer reaches the disk here; commit would
    // lose an error of this last flush and keep a cut-off file.
    errno = 0;
    if (!file.flush())
        throw OvixError(Failure(fileName, file, errno));
    if (!file.commit())
        throw OvixError(Failure(fileName, file, errno));
}
