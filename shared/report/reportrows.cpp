/*
 * Serves report rows from a data set, giving null for any field the set lacks.
 */
#include "report/reportrows.h"

#include "core/dataset.h"

int DataSetRows::rowCount() const
{
    return m_data.recordCount();
}

QVariant DataSetRows::value(int row, const QString& field) const
{
    if (m_data.fieldIndex(field) < 0)
        return {};
    return m_data.value(row, field);
}
