#include "core/windowedquerymodel.h"

#include "core/errors.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// A screen of rows and some to scroll; a window starts a little above the
// row asked for, so the rows just above it come along.
constexpr int kWindowRows = 160;
constexpr int kRowsAbove = 40;
// Reading row after row (an export) doubles the window up to this.
constexpr int kLargestWindow = 8192;

int LineStarting(const QStringList& lines, const QString& keyword)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().startsWith(keyword, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QString ClauseBody(const QString& line, int keywordLength)
{
    QString body = line.trimmed().mid(keywordLength).trimmed();
    if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    return body.trimmed();
}

// A value read back from the server, as a literal the server compares the
// way it sorted it.
QString Literal(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NULL") : QuoteSql(SqlValueText(value));
}

QList<QList<QVariant>> ReadRows(QSqlQuery& q)
{
    QList<QList<QVariant>> rows;
    const int columns = q.record().count();
    while (q.next()) {
        QList<QVariant> values;
        values.reserve(columns);
        for (int column = 0; column < columns; ++column)
            values << q.value(column);
        rows << values;
    }
    return rows;
}

} // namespace

WindowedQueryModel::WindowedQueryModel(QSqlDatabase db, const QString& keyField,
                                       const QStringList& uniqueFields)
    : m_db(std::move(db)), m_keyField(keyField), m_uniqueFields(uniqueFields)
{
}

void WindowedQueryModel::open(const QStringList& sql)
{
    const int whereLine = LineStarting(sql, QStringLiteral("WHERE"));
    const int orderLine = LineStarting(sql, QStringLiteral("ORDER BY"));
    if (whereLine < 0 || orderLine < 0)
        throw OvixError(QStringLiteral("A lista lekérdezéséből hiányzik a WHERE vagy az ORDER BY sor."));
    Clauses clauses;
    clauses.head = sql.mid(0, whereLine).join(QLatin1Char('\n'));
    clauses.from = clauses.head.mid(clauses.head.indexOf(
        QRegularExpression(QStringLiteral("\\bFROM\\b"), QRegularExpression::CaseInsensitiveOption)));
    clauses.condition = ClauseBody(sql[whereLine], 5);
    clauses.sortField = ClauseBody(sql[orderLine], 8);

    // A failed read leaves the rows on show and the clauses they came from.
    const QString where = QStringLiteral(" WHERE ") + clauses.condition;
    const int count = SqlInt(QStringLiteral("SELECT COUNT(*) %1%2;").arg(clauses.from, where), 0, m_db);
    QSqlQuery query(m_db);
    const bool ok = query.exec(QStringLiteral("%1%2 %3 LIMIT %4;")
                                   .arg(clauses.head, where, orderBy(clauses), QString::number(kWindowRows)));
    RestoreSessionAfterReconnect(m_db);
    if (!ok)
        throw SqlError(query.lastError().databaseText(), query.lastError().nativeErrorCode().toInt());
    m_clauses = clauses;
    m_count = count;
    m_first = 0;
    m_rows = ReadRows(query);
    // The model takes its fields from the query; its rows come from the
    // windows (data() is ours).
    setQuery(std::move(query));
}

void WindowedQueryModel::clear()
{
    m_count = 0;
    m_first = 0;
    m_rows.clear();
    QSqlQueryModel::clear();
}

int WindowedQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant WindowedQueryModel::data(const QModelIndex& item, int role) const
{
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // Painting cannot stop on a failed read; the next paint asks again.
    try {
        return value(item.row(), item.column());
    } catch (const OvixError&) {
        return QVariant();
    }
}

bool WindowedQueryModel::canFetchMore(const QModelIndex&) const
{
    return false;
}

void WindowedQueryModel::fetchMore(const QModelIndex&) {}

QVariant WindowedQueryModel::value(int row, int column) const
{
    if (row < 0 || row >= m_count)
        return QVariant();
    const int end = m_first + int(m_rows.size());
    if (row < m_first || row >= end) {
        if (row == end && !m_rows.isEmpty())
            readWindow(row, std::min(int(m_rows.size()) * 2, kLargestWindow));
        else
            readWindow(std::max(0, row - kRowsAbove), kWindowRows);
    }
    const int index = row - m_first;
    if (index < 0 || index >= m_rows.size())
        return QVariant();
    return m_rows[index].value(column);
}

int WindowedQueryModel::firstRowBeginning(const QString& field, const QString& prefix) const
{
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT %1, %2 %3%4 %5 LIMIT 1;")
                                .arg(m_keyField, m_clauses.sortField, m_clauses.from,
                                     where(BeginsWithCondition(field, prefix)), orderBy(m_clauses)),
                            m_db);
    if (!q.next())
        return -1;
    return rowsBefore(Literal(q.value(0)), Literal(q.value(1)));
}

int WindowedQueryModel::rowOfKey(const QVariant& key) const
{
    const QString keyLiteral = Literal(key);
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT %1 %2%3 LIMIT 1;")
                                .arg(m_clauses.sortField, m_clauses.from,
                                     where(QStringLiteral("(%1 = %2)").arg(m_keyField, keyLiteral))),
                            m_db);
    if (!q.next())
        return -1;
    return rowsBefore(keyLiteral, Literal(q.value(0)));
}

bool WindowedQueryModel::tiesGoByKey(const Clauses& clauses) const
{
    return clauses.sortField != m_keyField && !m_uniqueFields.contains(clauses.sortField);
}

QString WindowedQueryModel::orderBy(const Clauses& clauses) const
{
    if (!tiesGoByKey(clauses))
        return QStringLiteral("ORDER BY ") + clauses.sortField;
    return QStringLiteral("ORDER BY %1, %2").arg(clauses.sortField, m_keyField);
}

QString WindowedQueryModel::where(const QString& extra) const
{
    if (extra.isEmpty())
        return QStringLiteral(" WHERE ") + m_clauses.condition;
    return QStringLiteral(" WHERE (%1) AND %2").arg(m_clauses.condition, extra);
}

int WindowedQueryModel::rowsBefore(const QString& keyLiteral, const QString& sortLiteral) const
{
    // NULL sorts first; ties on the sort value go by the key.
    const QString& s = m_clauses.sortField;
    const QString sameSortValue = QStringLiteral("%1 IS NULL").arg(s);
    QString before;
    if (sortLiteral == QLatin1String("NULL"))
        before = QStringLiteral("(%1 AND %2 < %3)").arg(sameSortValue, m_keyField, keyLiteral);
    else if (tiesGoByKey(m_clauses))
        before = QStringLiteral("(%1 OR %2 < %3 OR (%2 = %3 AND %4 < %5))")
                     .arg(sameSortValue, s, sortLiteral, m_keyField, keyLiteral);
    else
        before = QStringLiteral("(%1 OR %2 < %3)").arg(sameSortValue, s, sortLiteral);
    return SqlInt(QStringLiteral("SELECT COUNT(*) %1%2;").arg(m_clauses.from, where(before)), 0, m_db);
}

void WindowedQueryModel::readWindow(int first, int rows) const
{
    QSqlQuery q = OpenQuery(
        QStringLiteral("%1%2 %3 LIMIT %4 OFFSET %5;")
            .arg(m_clauses.head, where(), orderBy(m_clauses), QString::number(rows), QString::number(first)),
        m_db);
    m_rows = ReadRows(q);
    m_first = first;
}
