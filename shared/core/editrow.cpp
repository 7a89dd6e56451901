/*
 * Holds one table row for an editor and writes it back. insert() or edit() sets the key and values
 * and empties the list of changed fields. setValue() records each field that really changes, in
 * the order of first change. post() checks those fields' texts, writes them with one INSERT or
 * UPDATE built from SqlLiteral literals, and then rereads the row.
 */
#include "core/editrow.h"

#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/storabletext.h"

#include <QSqlRecord>

EditRow::EditRow(QString table, QString keyField, QSqlDatabase db)
    : m_table(std::move(table)), m_keyField(std::move(keyField)), m_db(std::move(db))
{
}

void EditRow::insert()
{
    m_key = -1;
    m_values.clear();
    m_changed.clear();
}

void EditRow::edit(int key)
{
    QSqlQuery query = OpenQuery(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = %3;").arg(m_table, m_keyField, QString::number(key)),
        m_db);
    // The previous key and values are cleared only after the row is found, so a missing row leaves
    // the editor's current state as it was.
    if (!query.next())
        throw OvixError(QStringLiteral("A sor nem található: %1 = %2").arg(m_keyField).arg(key));
    m_values.clear();
    m_changed.clear();
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        m_values.insert(record.fieldName(i), record.value(i));
    m_key = key;
}

void EditRow::edit(int key, const RowRead& read)
{
    m_values = read;
    m_changed.clear();
    m_key = key;
}

void EditRow::setValue(const QString& field, const QVariant& value)
{
    const QVariant old = m_values.value(field);
    // Two nulls count as equal, and a null never equals a non-null. A field not yet held is
    // recorded even with a null value: setValue("x", QVariant()) on a new row writes x = NULL.
    const bool same = old.isNull() ? value.isNull() : !value.isNull() && old == value;
    if (m_values.contains(field) && same)
        return;
    m_values.insert(field, value);
    if (!m_changed.contains(field))
        m_changed.append(field);
}

void EditRow::setValues(const RowValues& values)
{
    for (const auto& [field, value] : values)
        setValue(field, value);
}

void EditRow::setLabel(const QString& field, const QString& label)
{
    m_labels.insert(field, label);
}

int EditRow::post()
{
    // Every changed text is checked before any SQL runs, so a refused character leaves the
    // database untouched. The refusal names the field by its label, or by its name when no label
    // was set.
    for (const QString& field : std::as_const(m_changed)) {
        const QVariant& value = m_values[field];
        if (value.typeId() == QMetaType::QString)
            RequireStorableText(value.toString(), m_labels.value(field, field));
    }
    if (isNew()) {
        QStringList values;
        for (const QString& field : m_changed)
            values.append(SqlLiteral(m_values.value(field)));
        ExecSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                    .arg(m_table, m_changed.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
                m_db);
        m_key = SqlInt(QStringLiteral("SELECT LAST_INSERT_ID();"), 0, m_db);
    } else if (!m_changed.isEmpty()) {
        QStringList sets;
        for (const QString& field : m_changed)
            sets.append(field + QStringLiteral(" = ") + SqlLiteral(m_values.value(field)));
        ExecSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4;")
                    .arg(m_table, sets.join(QStringLiteral(", ")), m_keyField, QString::number(m_key)),
                m_db);
    }
    // Rereading empties m_changed, so a second post() with no new setValue() calls writes nothing.
    // The values then hold what the server stored, column defaults included.
    edit(m_key);
    return m_key;
}

QString SqlLiteral(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToSql(value.toDouble());
    case QMetaType::QDate:
        return DateToSql(false, value.toDate());
    default:
        return QuoteSql(value.toString());
    }
}
