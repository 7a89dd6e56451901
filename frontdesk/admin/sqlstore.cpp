/*
 * Gives the free SQL window its database work: it classifies a text, reads the table named by a
 * table-mode script, runs scripts line by line and rewrites single cells of an opened table.
 * DescribeEditedTable reads a table's columns and primary key once. WriteTableCell then uses that
 * EditedTable, with a row's current values, to build one UPDATE that finds the row by its key.
 * WriteSqlFile saves the editor's lines.
 */
#include "admin/sqlstore.h"

#include "core/errors.h"
#include "core/scriptrunner.h"
#include "core/scriptsplitter.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/storabletext.h"
#include "core/tabledump.h"
#include "core/textfields.h"

#include <QSaveFile>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {
QString QuotedName(const QString& name)
{
    QString n = name;
    // Backticks inside the name are doubled before it is wrapped, so a`b becomes `a``b`.
    n.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

QString SqlValue(const QVariant& value)
{
    // A null value becomes the bare keyword NULL. Any other value is turned into the server's text
    // form and then quoted.
    return value.isNull() ? QStringLiteral("NULL") : QuoteSql(SqlValueText(value));
}

bool IsTextType(const QMetaType& type)
{
    // Strings and byte arrays count as text, and for these an empty cell is written as an empty
    // string, not NULL.
    return type.id() == QMetaType::QString || type.id() == QMetaType::QByteArray;
}
} // namespace

bool IsQueryText(const QString& sql)
{
    // Leading blanks and letter case do not matter, so "  show tables" is a query, while a text
    // beginning "EXPLAIN" runs as a script.
    const QString head = sql.trimmed().toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("SHOW"));
}

QString FirstStatementText(const QString& text)
{
    // For example, "SELECT 1; SELECT 2" gives "SELECT 1", and a text with no ";" comes back whole.
    return text.section(QLatin1Char(';'), 0, 0);
}

std::optional<QString> TableModeName(const QStringList& lines)
{
    if (lines.isEmpty() || lines.first().left(5).toLower() != QLatin1String("table"))
        return std::nullopt;
    // Only the first line is looked at; for example, "Table: vendeg" gives "vendeg".
    return NthField(QStringLiteral(":"), lines.first(), 2).trimmed();
}

QString OpenTableSql(const QString& table)
{
    return QStringLiteral("SELECT * FROM ") + QuotedName(table);
}

std::optional<QString> RunScriptUntilError(const QStringList& lines, QSqlDatabase db,
                                           const ScriptLineReached& lineReached, int* executed)
{
    QString delimiter = QStringLiteral(";");
    // The guard calls EndDumpLoading on every way out: the normal end, a return with a message, or
    // an exception that is not a SqlError.
    const auto loadingEnded = qScopeGuard([&] { EndDumpLoading(db); });
    StatementBuffer buffer;
    for (int index = 0; index < lines.size(); ++index) {
        // The callback also sees blank and delimiter lines, so a progress bar driven by it reaches
        // the last index.
        if (lineReached)
            lineReached(index);
        QString line = lines[index].trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("delimiter"))) {
            // When DelimiterOf reads no new delimiter, the current one is kept. For example, after
            // "delimiter //" a line "END //" closes a procedure whose body lines end in ";".
            delimiter = DelimiterOf(line).value_or(delimiter);
            continue;
        }
        // Only a delimiter at the line's end closes a statement, so a ";"
        // inside a literal or a procedure body stays where it is.
        if (line.endsWith(delimiter)) {
            line.chop(delimiter.size());
            // The delimiter is swapped for kStatementSeparator, where StatementBuffer splits.
            // addLine returns only the statements this line completes.
            line += kStatementSeparator;
        }
        for (const QString& statement : buffer.addLine(line)) {
            // The stored-text check comes before sending, so a refused statement never reaches the
            // server.
            if (std::optional<QString> refusal = UnstorableStatement(statement, lines, index))
                return refusal;
            try {
                RunScriptStatement(statement, db);
                if (executed)
                    ++*executed;
            } catch (const SqlError& e) {
                return e.message();
            }
        }
    }
    return std::nullopt;
}

EditedTable DescribeEditedTable(const QString& table, QSqlDatabase db)
{
    EditedTable edited;
    edited.name = table;
    // With LIMIT 0 no rows are fetched, but the record still carries every column's name and type.
    QSqlQuery columns = OpenQuery(OpenTableSql(table) + QStringLiteral(" LIMIT 0"), db);
    const QSqlRecord record = columns.record();
    for (int i = 0; i < record.count(); ++i) {
        edited.fields << record.fieldName(i);
        // fields and emptyIsNull are filled side by side, so index i in both lists describes the
        // same column.
        edited.emptyIsNull << !IsTextType(record.field(i).metaType());
    }
    QSqlQuery keys = OpenQuery(QStringLiteral("SHOW KEYS FROM ") + QuotedName(table) +
                                   QStringLiteral(" WHERE Key_name = 'PRIMARY'"),
                               db);
    while (keys.next())
        edited.keyFields << keys.value(QStringLiteral("Column_name")).toString();
    if (edited.keyFields.isEmpty())
        edited.keyFields = edited.fields;
    return edited;
}

void WriteTableCell(const EditedTable& table, const QList<QVariant>& row, int column, const QString& text,
                    QSqlDatabase db)
{
    // value() on emptyIsNull gives false for a column out of range, so such a cell is never
    // written as NULL.
    const bool isNull = text.isEmpty() && table.emptyIsNull.value(column);
    if (!isNull)
        RequireStorableText(text, table.fields.value(column));
    QStringList where;
    for (const QString& key : table.keyFields)
        where << QuotedName(key) + QStringLiteral(" <=> ") + SqlValue(row.value(table.fields.indexOf(key)));
    // LIMIT 1 changes at most one row, even when every column is the key and two rows are
    // identical.
    OpenQuery(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 LIMIT 1")
                  .arg(QuotedName(table.name), QuotedName(table.fields.value(column)),
                       isNull ? QStringLiteral("NULL") : QuoteSql(text), where.join(QStringLiteral(" AND "))),
              db);
}

void WriteSqlFile(const QString& path, const QStringList& lines)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so on any
    // failure the old file stays as it was.
    QSaveFile file(path);
    // The lines are joined with "\n", and one more "\n" ends the file.
    if (!file.open(QIODevice::WriteOnly) || file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n') < 0 ||
        !file.commit())
        throw OvixError(QStringLiteral("A fájl nem írható: ") + path);
}
