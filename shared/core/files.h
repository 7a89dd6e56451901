#pragma once

#include <QStandardPaths>
#include <QString>

// Folders and file copies.

// The folder's path, or empty text when the system cannot tell it.
QString SpecialFolder(QStandardPaths::StandardLocation location);
// The parent of the program's data folder ($XDG_CONFIG_HOME).
QString CommonAppDataFolder();
QString DocumentsFolder();

// Copies the file over the target. The target is replaced only by a complete
// copy; false when the source cannot be read or the target not written.
bool CopyFileOver(const QString& source, const QString& target);

// Why a file could not be written, in Hungarian, with the system's own words
// (`detail`) after it: "A fájl nem írható: PATH" and, on the next line, the
// reason the error number `code` (errno) gives, then the detail in brackets.
QString FileWriteFailure(const QString& fileName, int code, const QString& detail);
