/*
 * Serves fixed fields and rows to any reader of a TableSource without a database. Tests build one
 * from Field() entries and rows, may grow it through addRow() and fieldList(), and set open to
 * false to show a closed source.
 */
#pragma once

#include "writers/tablesource.h"

#include <QList>
#include <QVariantList>

// A table source held in memory: the fields and rows a test sets up.
class MemoryTable : public TableSource
{
public:
    MemoryTable() = default;
    explicit MemoryTable(QList<SourceField> fields, QList<QVariantList> rows = {})
        : m_fields(std::move(fields)), m_rows(std::move(rows))
    {
    }

    bool open = true;

    void addRow(const QVariantList& row) { m_rows << row; }
    QList<SourceField>& fieldList() { return m_fields; }

    bool isOpen() const override { return open; }
    QList<SourceField> fields() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    // A row shorter than the field list yields an invalid QVariant for the missing fields.
    QVariant value(int row, int field) const override { return m_rows.at(row).value(field); }

private:
    QList<SourceField> m_fields;
    QList<QVariantList> m_rows;
};

inline SourceField Field(const QString& name, FieldKind kind = FieldKind::Text,
                         FieldAlignment alignment = FieldAlignment::Left, bool visible = true)
{
    // The name fills both of the first two members.
    return SourceField{name, name, kind, alignment, visible};
}
