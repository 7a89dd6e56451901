#pragma once

#include <QString>
#include <functional>

class QIODevice;

// Writes a file through a temporary one that replaces the named file only
// when `write` returned and every byte reached the disk; otherwise an earlier
// file of that name stays as it was. Throws OvixError with the reason in
// Hungarian (FileWriteFailure).
void SaveWholeFile(const QString& fileName, const std::function<void(QIODevice&)>& write);
