/*
 * Checks that a text survives a round trip through a single-byte code page, using the encode and
 * decode pairs of codec.h. The Require functions throw a Hungarian OvixError for the first
 * character that does not survive, naming the field and the character as DescribeChar shows it:
 * Latin-2 for database columns, Windows-1250 for the configuration file.
 */
#include "core/storabletext.h"

#include "core/codec.h"
#include "core/errors.h"

#include <QList>

namespace {
template <typename Encode, typename Decode>
QString FirstCharOutside(const QString& text, Encode encode, Decode decode)
{
    // Cheap for the usual text that converts whole; only a failure is walked
    // character by character to name the culprit.
    if (decode(encode(text)) == text)
        return {};
    // toUcs4 makes a surrogate pair one character here, so a character outside the Basic
    // Multilingual Plane is tested and reported whole. When the whole text fails but no single
    // character does, empty text is returned and the text passes.
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (decode(encode(character)) != character)
            return character;
    }
    return {};
}
} // namespace

QString FirstCharOutsideLatin2(const QString& text)
{
    return FirstCharOutside(text, ToLatin2, FromLatin2);
}

QString FirstCharOutsideCp1250(const QString& text)
{
    return FirstCharOutside(text, ToCp1250, FromCp1250);
}

QString DescribeChar(const QString& character)
{
    const QList<uint> codes = character.toUcs4();
    const uint code = codes.isEmpty() ? 0 : codes.first();
    const QString quoted = QStringLiteral("„%1”").arg(character);
    // The code point is shown as at least four uppercase hex digits: 0x1F600 gives " (U+1F600)",
    // 0x7 gives " (U+0007)".
    if (code > 0xFFFF || !character.at(0).isPrint())
        return quoted + QStringLiteral(" (U+%1)").arg(code, 4, 16, QLatin1Char('0')).toUpper();
    return quoted;
}

void RequireStorableText(const QString& text, const QString& fieldLabel)
{
    const QString character = FirstCharOutsideLatin2(text);
    if (character.isEmpty())
        return;
    throw OvixError(QStringLiteral("A(z) „%1” mezőben a(z) %2 karaktert az adatbázis nem tudja tárolni. "
                                   "Kérem, javítsa!")
                        .arg(fieldLabel, DescribeChar(character)));
}

void RequireConfigurableText(const QString& text, const QString& fieldLabel)
{
    const QString character = FirstCharOutsideCp1250(text);
    if (character.isEmpty())
        return;
    throw OvixError(QStringLiteral("A(z) „%1” mezőben a(z) %2 karaktert a beállítási fájl nem tudja "
                                   "tárolni. Kérem, javítsa!")
                        .arg(fieldLabel, DescribeChar(character)));
}
