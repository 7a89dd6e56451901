/*
 * Rewrites a list query kept as one clause per line, and builds LIKE search conditions for it. The
 * Set and Append functions find their line with MatchingLines, change it in place and return the
 * joined text. LikeFilter and LikeFilterWords split the field list with FieldNames, escape the
 * search text with EscapeLikeWildcards, turn it into one "%text%" pattern shared by every field
 * through AnyFieldLike, and finish with Wrap. BeginsWithCondition builds a pattern for a single
 * field.
 */
#include "core/querytext.h"

#include "core/sqltext.h"

namespace {
// The separator the edited lines are joined with in every result.
const QLatin1String kNewLine("\n");

// Index of the first (or, with firstOnly = false, every) line matching
// `keyword`; the line is trimmed first when asked.
QList<qsizetype> MatchingLines(const QStringList& lines, QLatin1String keyword, bool trim, bool firstOnly)
{
    QList<qsizetype> found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = trim ? lines.at(i).trimmed() : lines.at(i);
        // The upper-case form is compared, so callers pass the keyword in upper case and "where"
        // or "Where" still match.
        if (!line.toUpper().startsWith(keyword))
            continue;
        found.append(i);
        if (firstOnly)
            break;
    }
    return found;
}

QStringList FieldNames(const QString& fields)
{
    QStringList names;
    // Reading stops at the first empty name, so "a;b;;c" gives a and b, and an empty list gives no
    // names at all.
    for (const QString& name : fields.split(QLatin1Char(';'))) {
        // The sixteenth and later names are dropped.
        if (name.isEmpty() || names.size() == 15)
            break;
        names.append(name);
    }
    return names;
}

// The server's LIKE escape is the backslash; QuoteSql doubles it again for
// the string literal, so "\%" reaches the pattern as an escaped "%".
QString EscapeLikeWildcards(const QString& text)
{
    QString s = text;
    // Backslashes are doubled before the other two replacements, so the backslashes those add are
    // not doubled again: "5%_a\b" becomes "5\%\_a\\b".
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return s;
}

// "(f1 LIKE '%text%') OR (f2 LIKE '%text%') ..."
QString AnyFieldLike(const QStringList& names, const QString& text)
{
    // The pattern is quoted once and reused for every field.
    const QString pattern = QuoteSql(QLatin1Char('%') + EscapeLikeWildcards(text) + QLatin1Char('%'));
    QStringList parts;
    for (const QString& name : names)
        parts.append(QLatin1Char('(') + name + QLatin1String(" LIKE ") + pattern + QLatin1Char(')'));
    return parts.join(QLatin1String(" OR "));
}

QString Wrap(const QString& condition, bool withAnd)
{
    return (withAnd ? QLatin1String(" AND (") : QLatin1String("(")) + condition + QLatin1Char(')');
}
} // namespace

QString SetWhere(QStringList& lines, const QString& condition, bool firstOnly)
{
    // The whole line is replaced, together with any ";" it ended with.
    for (qsizetype i : MatchingLines(lines, QLatin1String("WHERE"), false, firstOnly))
        lines[i] = QLatin1String("WHERE ") + condition;
    return lines.join(kNewLine);
}

QString AppendWhere(QStringList& lines, const QString& condition)
{
    // The condition is appended as given, with no blank or AND added, so callers pass one made
    // with withAnd.
    for (qsizetype i : MatchingLines(lines, QLatin1String("WHERE"), true, true)) {
        QString& line = lines[i];
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
        // The first ";" is moved behind the condition: "WHERE a = 1;" with " AND (x)" becomes
        // "WHERE a = 1 AND (x);".
        if (semicolon < 0) {
            line += condition;
        } else {
            line.remove(semicolon, 1);
            line += condition + QLatin1Char(';');
        }
    }
    return lines.join(kNewLine);
}

QString SetFrom(QStringList& lines, const QString& source)
{
    for (qsizetype i : MatchingLines(lines, QLatin1String("FROM"), true, true))
        lines[i] = QLatin1String("FROM ") + source;
    return lines.join(kNewLine);
}

QString SetOrderBy(QStringList& lines, const QString& order)
{
    // The ";" is written here because the whole ORDER line is replaced.
    for (qsizetype i : MatchingLines(lines, QLatin1String("ORDER"), false, true))
        lines[i] = QLatin1String("ORDER BY ") + order + QLatin1Char(';');
    return lines.join(kNewLine);
}

QString BeginsWithCondition(const QString& field, const QString& text)
{
    // The "%" goes only after the escaped text, so it matches only at the start of the field.
    return QStringLiteral("(%1 LIKE %2)").arg(field, QuoteSql(EscapeLikeWildcards(text) + QLatin1Char('%')));
}

QString LikeFilter(const QString& fields, const QString& text, bool withAnd)
{
    const QStringList names = FieldNames(fields);
    // Empty text or no usable field gives an empty string, so nothing needs to be appended.
    if (text.isEmpty() || names.isEmpty())
        return QString();
    return Wrap(AnyFieldLike(names, text), withAnd);
}

QString LikeFilterWords(const QString& fields, const QString& text, bool withAnd)
{
    QString words = text;
    words.replace(QLatin1Char(','), QLatin1Char(' '));
    // A semicolon inside a word would otherwise end up inside the quoted pattern.
    words.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Trimmed, so that leading blanks cannot leave no word and an empty "()".
    words = words.trimmed();
    const QStringList names = FieldNames(fields);
    if (words.isEmpty() || names.isEmpty())
        return QString();
    QStringList groups;
    // The first four pieces of the split are taken before empty ones are skipped, so "a  b c d"
    // gives a, b and c: the double blank uses up one of the four.
    for (const QString& word : words.split(QLatin1Char(' ')).mid(0, 4)) {
        if (!word.isEmpty())
            groups.append(QLatin1Char('(') + AnyFieldLike(names, word) + QLatin1Char(')'));
    }
    // Every word must match some field, so the word groups are joined with AND.
    return Wrap(groups.join(QLatin1String(" AND ")), withAnd);
}
