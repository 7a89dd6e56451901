#pragma once

#include "writers/tablesource.h"

class DataSet;

// A list's data set as the writers see it: every field visible under its own
// name, numbers right-aligned, long texts as memo fields.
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
