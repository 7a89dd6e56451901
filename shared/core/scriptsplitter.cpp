/*
 * Prepares a script for the runners. Delimiter lines become empty lines, and each delimiter in the
 * other lines becomes kStatementSeparator. StatementBuffer then cuts the accumulated lines at the
 * separators, and UnstorableStatement refuses statements with characters outside Latin-2.
 */
#include "core/scriptsplitter.h"

#include "core/storabletext.h"
#include "core/textfields.h"

std::optional<QString> DelimiterOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    // The check is case-sensitive, so "DELIMITER $$" is not a delimiter line.
    if (!trimmed.startsWith(QLatin1String("delimiter")))
        return std::nullopt;
    // The trimmed line, so that an indented "delimiter $$" still gives $$.
    const QString word = NthField(QStringLiteral(" "), trimmed, 2);
    if (word.isEmpty())
        return std::nullopt;
    return word;
}

QStringList MarkStatementEnds(const QStringList& lines)
{
    QString delimiter = QStringLiteral(";");
    QStringList marked;
    marked.reserve(lines.size());
    for (const QString& line : lines) {
        // The line is emptied rather than dropped, so indexes into the result still match the
        // script's lines.
        if (line.trimmed().startsWith(QLatin1String("delimiter"))) {
            delimiter = DelimiterOf(line).value_or(delimiter);
            marked << QString();
            continue;
        }
        QString copy = line;
        // The replacement ignores letter case, so a word used as the delimiter matches in any
        // case.
        copy.replace(delimiter, QString(kStatementSeparator), Qt::CaseInsensitive);
        marked << copy;
    }
    return marked;
}

std::optional<QString> UnstorableStatement(const QString& statement, const QStringList& lines, int endIndex)
{
    const QString character = FirstCharOutsideLatin2(statement);
    if (character.isEmpty())
        return std::nullopt;
    // The end index is clamped to the last line, and the search walks upward.
    int line = qMin(endIndex, static_cast<int>(lines.size()) - 1);
    while (line > 0 && !lines[line].contains(character))
        --line;
    // Line numbers are counted from 1 here, as the editor numbers them.
    return QStringLiteral("A szkript %1. sorában a(z) %2 karaktert az adatbázis nem tudja tárolni, ezért az "
                          "utasítás nem futott le.")
        .arg(line + 1)
        .arg(DescribeChar(character));
}

QStringList StatementBuffer::addLine(const QString& line)
{
    if (line.trimmed().isEmpty())
        return {};
    if (!m_text.isEmpty())
        m_text += QLatin1Char('\n');
    m_text += line;
    // A line without a separator only adds to the pending text.
    if (!line.contains(kStatementSeparator))
        return {};
    QStringList pieces = m_text.split(kStatementSeparator);
    const QString rest = pieces.takeLast();
    // For example, "select 1¤ select 2¤ sel" gives two statements and keeps " sel" pending, while
    // a blank rest clears the buffer.
    m_text = rest.trimmed().isEmpty() ? QString() : rest;
    QStringList statements;
    for (const QString& piece : pieces) {
        const QString statement = piece.trimmed();
        if (!statement.isEmpty())
            statements << statement;
    }
    return statements;
}
