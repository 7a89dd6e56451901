#pragma once

#include <QString>
#include <QStringList>

// The lines of an SQL script file, in the code page it was written in
// (DecodeScriptText). CR LF, LF and a lone CR each end a line; the empty
// line after the last line end is not one. Throws OvixError when the file
// cannot be read.
QStringList ReadScriptFile(const QString& path);
