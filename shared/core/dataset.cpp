#include "core/dataset.h"

#include "core/clusternodes.h"
#include "core/codec.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/windowedquerymodel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

DataSet::DataSet(QSqlDatabase db) : m_db(std::move(db)), m_model(std::make_unique<QSqlQueryModel>()) {}

DataSet::~DataSet() = default;

void DataSet::setWindowed(const QString& keyField, const QStringList& uniqueFields)
{
    auto model = std::make_unique<WindowedQueryModel>(m_db, keyField, uniqueFields);
    m_windowed = model.get();
    m_model = std::move(model);
    m_open = false;
    m_current = -1;
}

void DataSet::open()
{
    if (!m_db.isOpen() && !m_db.open())
        throw SqlError(m_db.lastError().databaseText(), m_db.lastError().nativeErrorCode().toInt());
    ReconnectIfLost(m_db);
    if (m_windowed) {
        m_windowed->open(m_sql);
        m_open = true;
        m_current = m_windowed->rowCount() > 0 ? 0 : -1;
        return;
    }
    QSqlQuery query(m_db);
    bool ok = query.exec(m_sql.join(QLatin1Char('\n')));
    // A cluster node that left its cluster read nothing: another node reads.
    if (!ok && query.lastError().nativeErrorCode().toInt() == 1047 && SwitchNode(m_db)) {
        query = QSqlQuery(m_db);
        ok = query.exec(m_sql.join(QLatin1Char('\n')));
    }
    RestoreSessionAfterReconnect(m_db);
    if (!ok)
        throw SqlError(query.lastError().databaseText(), query.lastError().nativeErrorCode().toInt());
    // A text of several statements (the free SQL window's) fails as a whole
    // when a later one fails.
    ReadLaterResults(m_db);
    m_model->setQuery(std::move(query));
    while (m_model->canFetchMore())
        m_model->fetchMore();
    m_open = true;
    m_current = m_model->rowCount() > 0 ? 0 : -1;
}

void DataSet::refresh()
{
    const QVariant key = m_current >= 0 ? value(m_current, 0) : QVariant();
    open();
    if (key.isValid())
        locateKey(key);
}

void DataSet::close()
{
    m_model->clear();
    m_open = false;
    m_current = -1;
}

int DataSet::recordCount() const
{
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
        const int row = m_windowed->firstRowBeginning(field, prefix);
        if (row >= 0)
            m_current = row;
        return row;
    }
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
        if (value(r, 0) == key) {
            m_current = r;
            return r;
        }
    }
    return -1;
}

QString RecordPosText(const DataSet& dataSet)
{
    return QString::number(dataSet.recordCount()) + QStringLiteral(": ") +
           QString::number(dataSet.currentRow() + 1);
}

void DataSetToLines(const DataSet& dataSet, QList<QByteArray>& lines, bool withHeader, bool withRowNumbers,
                    bool toUtf8, QChar separator, const QString& excluded)
{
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
            v.replace(QLatin1Char(';'), QLatin1Char(','));
            line += v + separator;
        }
        lines << encode(line);
    }
}
