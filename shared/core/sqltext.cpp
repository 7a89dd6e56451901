/*
 * Builds SQL literals from Qt values: escaping and quoting texts, turning escaped line breaks back
 * into real ones, flattening text onto one line, and writing dates and floating-point numbers.
 */
#include "core/sqltext.h"

#include <QRegularExpression>

QString EscapeSql(const QString& value)
{
    QString s = value;
    // Backslashes go first; otherwise the backslashes added for CR and LF would be doubled too.
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return s;
}

QString QuoteSql(const QString& value)
{
    QString s = EscapeSql(value);
    // Quotes are doubled after escaping: it's becomes 'it''s'.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString UnescapeCrLf(const QString& value)
{
    QString s = value;
    // Only the four-character pair is turned back; a lone \r or \n stays as written.
    s.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    return s;
}

QString EscapeLine(const QString& value)
{
    QString s = value;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    // A CR LF pair thus becomes a single \n.
    s.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString DateToSql(bool usForm, const QDate& date)
{
    const QString text = date.toString(usForm ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("yyyy-MM-dd"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString FloatToSql(double number)
{
    // 'g' with 15 digits gives the shortest form up to 15 significant digits;
    // large or tiny values use an exponent, which SQL reads as well.
    return QString::number(number, 'g', 15);
}
