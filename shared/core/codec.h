#pragma once

#include <QByteArray>
#include <QString>

// Single-byte texts of the system: Windows-1250 for the configuration file and
// the exports, Latin-2 for SQL dumps. Characters the code page lacks become '?'.
QByteArray ToCp1250(const QString& text);
QString FromCp1250(const QByteArray& bytes);
QByteArray ToLatin2(const QString& text);
QString FromLatin2(const QByteArray& bytes);

// Reads a script or text file: UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1250 (files brought from Windows desks).
QString DecodeUtf8OrCp1250(const QByteArray& bytes);

// Reads an SQL script in the code page it was written in: UTF-8 when the
// bytes are valid UTF-8; otherwise Latin-2 when a SET NAMES or SET
// CHARACTER SET at its head declares latin2 (the dumps of this system do),
// else Windows-1250 (files from Windows desks). The two differ in letters
// such as Ś, ź, Ľ, ť.
QString DecodeScriptText(const QByteArray& bytes);
