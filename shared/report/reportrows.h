#pragma once

#include <QString>
#include <QVariant>

class DataSet;

// The rows a report is filled from.
class ReportRows
{
public:
    virtual ~ReportRows() = default;
    virtual int rowCount() const = 0;
    // A null value for a field the rows do not have.
    virtual QVariant value(int row, const QString& field) const = 0;
};

// The rows of an open data set.
class DataSetRows : public ReportRows
{
public:
    explicit DataSetRows(const DataSet& data) : m_data(data) {}
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

private:
    const DataSet& m_data;
};
