#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

// The pieces both script runners share: the delimiter lines, the separator
// that stands for a statement's end, and the buffer that gathers lines into
// statements. Each runner decides where its statements end and what an
// error does to the run.

// Stands in for every delimiter once a script is prepared.
inline constexpr QChar kStatementSeparator = QChar(0x00A4);

// The new delimiter when the trimmed line begins with "delimiter" (lower case
// only): its second blank-separated word. Nothing for any other line, and
// for a "delimiter" line without a word (the delimiter then stays).
std::optional<QString> DelimiterOf(const QString& line);

// The working copy of a script: delimiter lines become empty lines (and set
// the delimiter, ";" at the start), and in every other line each occurrence
// of the current delimiter, in any letter case, becomes the separator.
QStringList MarkStatementEnds(const QStringList& lines);

// The refusal of a statement holding text the database cannot store (it
// would arrive as "?"), naming the script line, as the editor numbers it,
// that holds the character: the nearest one up to `endIndex`, the line the
// statement ends on. Nothing for a statement the database can store.
std::optional<QString> UnstorableStatement(const QString& statement, const QStringList& lines, int endIndex);

// Gathers prepared lines; a line holding separators completes the statements
// before each of them. Text after the last separator of a line starts the
// next statement instead of being lost.
class StatementBuffer
{
public:
    // Blank lines are skipped. Returns the completed statements, trimmed,
    // empty ones left out.
    QStringList addLine(const QString& line);
    void clear() { m_text.clear(); }

private:
    QString m_text;
};
