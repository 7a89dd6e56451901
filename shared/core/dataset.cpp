/*
 * Holds a list's SQL lines and the model that shows its rows, together with the current record. A
 * plain list reads every row into a QSqlQueryModel; after setWindowed, a WindowedQueryModel reads
 * rows on demand and counts them in the background. Most members take one of two paths: they
 * delegate to m_windowed when it is set, and otherwise work on the fully read model. m_current
 * follows the windowed model's row changes through signal connections made in setWindowed. Opening
 * checks the connection first, and a plain open repairs the session after its statement.
 */
#include "core/dataset.h"

#include "core/clusternodes.h"
#include "core/codec.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/windowedquerymodel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Starts as a plain model that reads every row.
DataSet::DataSet(QSqlDatabase db) : m_db(std::move(db)), m_model(std::make_unique<QSqlQueryModel>()) {}

DataSet::~DataSet() = default;

void DataSet::setWindowed(const QString& keyField, const QStringList& uniqueFields)
{
    auto model = std::make_unique<WindowedQueryModel>(m_db, keyField, uniqueFields);
    // m_windowed points into m_model, so it stays valid for as long as this model is the one
    // owned.
    m_windowed = model.get();
    // The previous model is destroyed here, and the list counts as closed until it is reopened.
    m_model = std::move(model);
    m_open = false;
    m_current = -1;
    // The current record keeps its row as counted rows arrive around it.
    QObject::connect(m_windowed, &QAbstractItemModel::rowsInserted, m_windowed,
                     [this](const QModelIndex&, int first, int last) {
                         // Current row 10 with rows 0..4 inserted becomes 15; rows inserted after
                         // it leave it alone.
                         if (m_current >= first)
                             m_current += last - first + 1;
                     });
    QObject::connect(m_windowed, &QAbstractItemModel::rowsRemoved, m_windowed,
                     [this](const QModelIndex&, int first, int) {
                         // A removal at or above the current record moves it to the row before the
                         // removed block; removing from row 0 leaves no current record (-1).
                         if (m_current >= first)
                             m_current = first - 1;
                     });
    QObject::connect(m_windowed, &WindowedQueryModel::opened, m_windowed,
                     [this](int current, const QString& error) {
                         // A failed late read keeps the previous current record.
                         if (error.isEmpty())
                             m_current = current;
                     });
}

namespace {

void EnsureOpen(QSqlDatabase& db)
{
    // A closed connection is opened first; a failure throws with the server's text and its native
    // error code.
    if (!db.isOpen() && !db.open())
        throw SqlError(db.lastError().databaseText(), db.lastError().nativeErrorCode().toInt());
    // Runs after opening, so a connection that was open but has lost its server is made again
    // before the query.
    ReconnectIfLost(db);
}

} // namespace

void DataSet::open()
{
    EnsureOpen(m_db);
    if (m_windowed) {
        m_current = m_windowed->open(m_sql);
        m_open = true;
        return;
    }
    QSqlQuery query(m_db);
    bool ok = query.exec(m_sql.join(QLatin1Char('\n')));
    // A cluster node that left its cluster read nothing: another node reads.
    if (!ok && query.lastError().nativeErrorCode().toInt() == 1047 && SwitchNode(m_db)) {
        query = QSqlQuery(m_db);
        ok = query.exec(m_sql.join(QLatin1Char('\n')));
    }
    // Called before ok is checked, so the session is repaired even when the statement failed.
    RestoreSessionAfterReconnect(m_db);
    if (!ok)
        throw SqlError(query.lastError().databaseText(), query.lastError().nativeErrorCode().toInt());
    // A text of several statements (the free SQL window's) fails as a whole
    // when a later one fails.
    ReadLaterResults(m_db);
    show(std::move(query));
}

void DataSet::show(QSqlQuery&& query)
{
    // The model steps back through the rows.
    query.setForwardOnly(false);
    // fetchMore is repeated until the model holds every row, which is why a plain list has a known
    // count and position.
    m_model->setQuery(std::move(query));
    while (m_model->canFetchMore())
        m_model->fetchMore();
    m_open = true;
    // An empty result leaves no current record.
    m_current = m_model->rowCount() > 0 ? 0 : -1;
}

void DataSet::openAt(const QVariant& key)
{
    if (!m_windowed) {
        open();
        // When the key is not found, locateKey does not move, so the current record stays on the
        // first row set by open().
        locateKey(key);
        return;
    }
    EnsureOpen(m_db);
    m_current = m_windowed->openAt(m_sql, key);
    m_open = true;
}

void DataSet::refresh()
{
    // Waits for pending rows first, so the key is read from the record that is really current.
    settle();
    // Column 0 holds the key; with no current record the list is simply reopened.
    const QVariant key = m_current >= 0 ? value(m_current, 0) : QVariant();
    if (key.isValid())
        openAt(key);
    else
        open();
}

bool DataSet::openTyped(const QString& field, const QString& prefix)
{
    if (!m_windowed) {
        open();
        if (!field.isEmpty())
            locate(field, prefix);
        // A plain list is always complete here, so the result is true; with an empty field it
        // stays on the first record.
        return true;
    }
    EnsureOpen(m_db);
    const std::optional<int> current = m_windowed->openTyped(m_sql, field, prefix);
    m_open = true;
    // When rows are still coming (nullopt) the current record is left as it was until the opened
    // signal sets it.
    if (current)
        m_current = *current;
    return current.has_value();
}

bool DataSet::isCounted() const
{
    // A plain list has read every row, so it always counts as counted and its place is always
    // known.
    return !m_windowed || m_windowed->isCounted();
}

bool DataSet::isLoading() const
{
    return m_windowed && m_windowed->isLoading();
}

bool DataSet::isPlaceKnown() const
{
    return !m_windowed || m_windowed->isPlaceKnown();
}

void DataSet::settle() const
{
    if (m_windowed)
        m_windowed->settle();
}

void DataSet::countNow()
{
    // Does nothing on a closed list, which has no query to count.
    if (m_windowed && m_open)
        m_windowed->countNow();
}

void DataSet::whenOpened(QObject* context, std::function<void(const QString&)> f)
{
    // A plain list connects nothing, so `f` never runs for it.
    if (m_windowed)
        QObject::connect(m_windowed, &WindowedQueryModel::opened, context,
                         [f = std::move(f)](int, const QString& error) { f(error); });
}

void DataSet::whenCounted(QObject* context, std::function<void()> f)
{
    if (m_windowed)
        QObject::connect(m_windowed, &WindowedQueryModel::counted, context, std::move(f));
}

void DataSet::close()
{
    m_model->clear();
    m_open = false;
    m_current = -1;
}

int DataSet::recordCount() const
{
    // A closed list reports 0 even if the model still has a column layout.
    return m_open ? m_model->rowCount() : 0;
}

int DataSet::fieldCount() const
{
    return m_model->record().count();
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    const QSqlRecord rec = m_model->record();
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    return names;
}

int DataSet::fieldIndex(const QString& name) const
{
    return m_model->record().indexOf(name);
}

void DataSet::setCurrentRow(int row)
{
    // Rows out of range are ignored, so the current record never points past the rows held.
    if (row >= 0 && row < recordCount())
        m_current = row;
}

QVariant DataSet::value(int row, int column) const
{
    if (m_windowed)
        return m_windowed->value(row, column);
    return m_model->record(row).value(column);
}

QVariant DataSet::value(int row, const QString& field) const
{
    if (m_windowed)
        return m_windowed->value(row, fieldIndex(field));
    return m_model->record(row).value(field);
}

QVariant DataSet::currentValue(const QString& field) const
{
    return m_current >= 0 ? value(m_current, field) : QVariant();
}

int DataSet::locate(const QString& field, const QString& prefix)
{
    const int column = fieldIndex(field);
    if (column < 0)
        return -1;
    if (m_windowed) {
        // The windowed model looks up the prefix itself, since the rows it holds may not include
        // the match.
        const int row = m_windowed->firstRowBeginning(field, prefix);
        if (row >= 0)
            m_current = row;
        return row;
    }
    // A linear scan over every row; an empty prefix matches the first row.
    for (int r = 0; r < recordCount(); ++r) {
        if (value(r, column).toString().startsWith(prefix, Qt::CaseInsensitive)) {
            m_current = r;
            return r;
        }
    }
    return -1;
}

int DataSet::locateKey(const QVariant& key)
{
    if (!m_open)
        return -1;
    if (m_windowed) {
        const int row = m_windowed->rowOfKey(key);
        if (row >= 0)
            m_current = row;
        return row;
    }
    for (int r = 0; r < recordCount(); ++r) {
        // QVariant equality, so the key must compare equal to the first column's value.
        if (value(r, 0) == key) {
            m_current = r;
            return r;
        }
    }
    return -1;
}

QString RecordPosText(const DataSet& dataSet)
{
    // The ellipsis stands in for a count or a position that is not yet known.
    const QString unknown(QChar(0x2026));
    return (dataSet.isCounted() ? QString::number(dataSet.recordCount()) : unknown) + QStringLiteral(": ") +
           (dataSet.isPlaceKnown() ? QString::number(dataSet.currentRow() + 1) : unknown);
}

void DataSetToLines(const DataSet& dataSet, QList<QByteArray>& lines, bool withHeader, bool withRowNumbers,
                    bool toUtf8, QChar separator, const QString& excluded)
{
    // Wrapping both the list and each name in ";" stops partial matches: excluded "id;name"
    // becomes ";id;name;", which contains ";id;" but not ";userid;".
    const QString excludedList = QLatin1Char(';') + excluded + QLatin1Char(';');
    const QStringList names = dataSet.fieldNames();
    QList<int> columns;
    for (int i = 0; i < names.size(); ++i) {
        if (excluded.isEmpty() || !excludedList.contains(QLatin1Char(';') + names[i] + QLatin1Char(';')))
            columns << i;
    }
    const auto encode = [toUtf8](const QString& line) { return toUtf8 ? line.toUtf8() : ToCp1250(line); };
    if (withHeader) {
        QString line;
        for (int c : columns)
            line += names[c] + separator;
        lines << encode(line);
    }
    for (int r = 0; r < dataSet.recordCount(); ++r) {
        QString line;
        if (withRowNumbers)
            line += QString::number(r + 1) + separator;
        for (int c : columns) {
            QString v = SqlValueText(dataSet.value(r, c));
            // ";" is replaced whatever the separator is.
            v.replace(QLatin1Char(';'), QLatin1Char(','));
            line += v + separator;
        }
        lines << encode(line);
    }
}
