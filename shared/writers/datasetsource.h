#pragma once

#include "writers/tablesource.h"

class DataSet;
class QSqlRecord;

// The fields of a query's record as the writers see them: every field visible
// under its own name, numbers right-aligned, long texts as memo fields.
QList<SourceField> RecordFields(const QSqlRecord& record);

// A list's data set as the writers see it, its fields as RecordFields says.
class DataSetSource : public TableSource
{
public:
    explicit DataSetSource(const DataSet& dataSet);

    bool isOpen() const override;
    QList<SourceField> fields() const override;
    int rowCount() const override;
    QVariant value(int row, int field) const override;

private:
    const DataSet& m_dataSet;
};
