/*
 * Checks a card prefix and stores a list of names as new guests, each with a generated card
 * number.
 */
#include "masterdata/guestimportstore.h"

#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/storabletext.h"
#include "core/textfields.h"

#include <QRegularExpression>

void CheckCardPrefix(const QString& prefix)
{
    // Two or more characters, all digits: "07" and "123" pass, while "7" and "1a" do not.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{2,}$"));
    if (!digits.match(prefix).hasMatch())
        throw OvixError(QStringLiteral("A vonalkód prefix legalább két számjegy legyen."));
}

int ImportGuestNames(const QString& prefix, const QStringList& lines, QSqlDatabase db)
{
    CheckCardPrefix(prefix);
    // Every name is checked before the first is stored, so a refused line
    // leaves no part of the list behind.
    for (int i = 0; i < lines.size(); ++i)
        RequireStorableText(lines[i], QStringLiteral("Név (a file %1. sora)").arg(i + 1));
    // Takes the highest number read from five characters starting at the third of each stored
    // card, or 0 when no row gives one. For example, a stored card 07000428 gives 42, so the next
    // card uses 43.
    int serial =
        SqlInt(QStringLiteral("SELECT MAX(CAST(SUBSTRING(kartya,3,5) AS SIGNED)) FROM ugyfel;"), 0, db);
    int count = 0;
    for (const QString& line : lines) {
        // Blank lines take no serial and are not counted.
        if (line.trimmed().isEmpty())
            continue;
        // Prefix 07 with serial 43 gives code 0700043, and the card is that code followed by its
        // check digit.
        const QString code = prefix + PadNumber(++serial, 5, QLatin1Char('0'));
        const QString card = code + Ean8CheckDigit(code);
        ExecSql(QStringLiteral("INSERT INTO ugyfel (kartya,ugyfel_nev) VALUES (") + QuoteSql(card) +
                    QStringLiteral(",") + QuoteSql(line) + QStringLiteral(");"),
                db);
        ++count;
    }
    return count;
}
