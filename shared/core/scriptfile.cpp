/*
 * Reads a script file whole, decodes it and splits it into lines.
 */
#include "core/scriptfile.h"

#include "core/codec.h"
#include "core/errors.h"

#include <QFile>
#include <QRegularExpression>

QStringList ReadScriptFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OvixError(QStringLiteral("A fájl nem nyitható meg: ") + path);
    // "\r\n" comes first among the alternatives so that a Windows line end counts as one break,
    // not two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = DecodeScriptText(file.readAll()).split(lineEnd);
    // Only one trailing empty line is dropped, so blank lines before the last line end stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
