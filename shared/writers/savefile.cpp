#include "writers/savefile.h"

#include "core/errors.h"
#include "core/files.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

// After a short write Qt gives no reason; the system's last error tells it.
QString Failure(const QString& fileName, const QSaveFile& file, int code)
{
    const bool diskFull = code == EFBIG || code == ENOSPC || code == EDQUOT || code == EIO;
    return FileWriteFailure(fileName, code,
                            diskFull ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString());
}

} // namespace

void SaveWholeFile(const QString& fileName, const std::function<void(QIODevice&)>& write)
{
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw OvixError(Failure(fileName, file, errno));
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
