/*
 * Converts text between Unicode and two single-byte code pages through codecs looked up once and
 * cached in function statics. Both readers first try strict UTF-8 decoding. Bytes that fail it
 * fall back to Windows-1250, or, for scripts, to Latin-2 when the head declares latin2.
 */
#include "core/codec.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextCodec>
#include <optional>

namespace {
QTextCodec* Codec(const char* name)
{
    QTextCodec* codec = QTextCodec::codecForName(name);
    Q_ASSERT(codec);
    return codec;
}
QTextCodec* Cp1250()
{
    // Looked up on first use only; later calls reuse the same codec.
    static QTextCodec* c = Codec("windows-1250");
    return c;
}
QTextCodec* Latin2()
{
    static QTextCodec* c = Codec("ISO-8859-2");
    return c;
}

std::optional<QString> ValidUtf8(const QByteArray& bytes)
{
    // Stateless, so an incomplete sequence at the end counts as an error instead of being held for
    // a later call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// Latin-2 when the script's head declares it (SET NAMES latin2), else the
// Windows desks' code page.
QTextCodec* DeclaredCodec(const QByteArray& bytes)
{
    static const QRegularExpression declaration(
        QStringLiteral("\\bSET\\s+(?:NAMES|CHARACTER\\s+SET|CHARSET)\\s+['\"`]?([A-Za-z0-9_]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the head: a dump names its character set before its first row.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(4096)));
    // Any other declared name, or none, falls back to Windows-1250; a non-UTF-8 file saying SET
    // NAMES utf8 still reads as Windows-1250.
    return match.captured(1).compare(QLatin1String("latin2"), Qt::CaseInsensitive) == 0 ? Latin2() : Cp1250();
}
} // namespace

QByteArray ToCp1250(const QString& text)
{
    return Cp1250()->fromUnicode(text);
}
QString FromCp1250(const QByteArray& bytes)
{
    return Cp1250()->toUnicode(bytes);
}
QByteArray ToLatin2(const QString& text)
{
    return Latin2()->fromUnicode(text);
}
QString FromLatin2(const QByteArray& bytes)
{
    return Latin2()->toUnicode(bytes);
}

QString DecodeUtf8OrCp1250(const QByteArray& bytes)
{
    if (std::optional<QString> text = ValidUtf8(bytes))
        return *text;
    return FromCp1250(bytes);
}

QString DecodeScriptText(const QByteArray& bytes)
{
    if (std::optional<QString> text = ValidUtf8(bytes))
        return *text;
    return DeclaredCodec(bytes)->toUnicode(bytes);
}
