/*
 * Presents a DataSet's query result to the writers as a TableSource. RecordFields maps each field
 * of a QSqlRecord to a SourceField by its Qt meta type. DataSetSource forwards open state, row
 * count and values to the data set, and rebuilds the field list from the model's record on each
 * call.
 */
#include "writers/datasetsource.h"

#include "core/dataset.h"

#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

// The MySQL protocol's type codes of the TEXT and BLOB families.
bool IsLongColumn(int nativeType)
{
    return nativeType >= 249 && nativeType <= 252;
}

FieldKind KindOf(const QSqlField& field)
{
    // Every char type counts as an integer. 64-bit types get their own kind.
    switch (field.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return FieldKind::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldKind::LargeInteger;
    case QMetaType::Bool:
        return FieldKind::Boolean;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::QDate:
        return FieldKind::Date;
    case QMetaType::QTime:
        return FieldKind::Time;
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    default:
        // Any other type is sorted by the driver's native type code. A string column with a code
        // from 249 to 252 becomes Memo, and the rest become Text.
        return IsLongColumn(field.typeID()) ? FieldKind::Memo : FieldKind::Text;
    }
}

bool IsNumber(FieldKind kind)
{
    return kind == FieldKind::Integer || kind == FieldKind::LargeInteger || kind == FieldKind::Float;
}

} // namespace

QList<SourceField> RecordFields(const QSqlRecord& record)
{
    QList<SourceField> fields;
    for (int i = 0; i < record.count(); ++i) {
        SourceField f;
        f.name = record.fieldName(i);
        // The caption starts out as the field name.
        f.caption = f.name;
        f.kind = KindOf(record.field(i));
        f.alignment = IsNumber(f.kind) ? FieldAlignment::Right : FieldAlignment::Left;
        fields << f;
    }
    return fields;
}

// Only a reference is kept, so the data set must outlive this source.
DataSetSource::DataSetSource(const DataSet& dataSet) : m_dataSet(dataSet) {}

bool DataSetSource::isOpen() const
{
    return m_dataSet.isOpen();
}

QList<SourceField> DataSetSource::fields() const
{
    return RecordFields(m_dataSet.model()->record());
}

int DataSetSource::rowCount() const
{
    return m_dataSet.recordCount();
}

QVariant DataSetSource::value(int row, int field) const
{
    return m_dataSet.value(row, field);
}
