#include "sqlcomments.h"

namespace {

// MySQL takes "--" as a comment only when a blank or the line's end follows.
bool StartsLineComment(const QString& text, qsizetype at)
{
    if (text.at(at) == QLatin1Char('#'))
        return true;
    if (text.at(at) != QLatin1Char('-') || at + 1 >= text.size() || text.at(at + 1) != QLatin1Char('-'))
        return false;
    return at + 2 >= text.size() || text.at(at + 2).isSpace();
}

// The text with its comments removed; the line ends inside a block comment
// stay, so no two lines of code are joined.
QString WithoutComments(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    QChar quote;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (!quote.isNull()) {
            kept += c;
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && at + 1 < text.size())
                kept += text.at(++at);
            else if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            kept += c;
        } else if (StartsLineComment(text, at)) {
            while (at + 1 < text.size() && text.at(at + 1) != QLatin1Char('\n'))
                ++at;
        } else if (c == QLatin1Char('/') && text.mid(at, 2) == QLatin1String("/*") &&
                   text.mid(at, 3) != QLatin1String("/*!")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
            const qsizetype stop = end < 0 ? text.size() : end + 2;
            const qsizetype lineEnds = text.mid(at, stop - at).count(QLatin1Char('\n'));
            kept += QString(lineEnds, QLatin1Char('\n'));
            // Code on either side stays apart.
            if (lineEnds == 0 && !kept.isEmpty() && !kept.back().isSpace())
                kept += QLatin1Char(' ');
            at = stop - 1;
        } else {
            kept += c;
        }
    }
    return kept;
}

} // namespace

QStringList StripSqlComments(const QStringList& lines)
{
    const QStringList stripped = WithoutComments(lines.join(QLatin1Char('\n'))).split(QLatin1Char('\n'));
    QStringList result;
    for (qsizetype i = 0; i < stripped.size(); ++i) {
        const bool wasEmpty = lines.value(i).trimmed().isEmpty();
        QString line = stripped.at(i);
        if (!wasEmpty) {
            // The blanks before a removed comment go with it.
            while (line != lines.at(i) && !line.isEmpty() && line.back().isSpace())
                line.chop(1);
            if (line.trimmed().isEmpty())
                continue; // a comment line
            result << line;
        } else if (!result.isEmpty() && !result.last().isEmpty()) {
            result << QString();
        }
    }
    while (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}
