#pragma once

#include "core/connection.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// Field names with their values, in the order they are written.
using RowValues = QList<QPair<QString, QVariant>>;
// A row's values by field name.
using RowRead = QHash<QString, QVariant>;

// A text box of an editor: its name (its column's), its caption (refusals
// name the box by it) and the record's member that keeps the text.
template <typename Record> struct TextField
{
    QString box;
    QString caption;
    QString Record::*member;
};

// The caption of the named box; the name when none of the fields has it.
template <typename Record> QString CaptionOf(const QList<TextField<Record>>& fields, const QString& box)
{
    for (const TextField<Record>& field : fields) {
        if (field.box == box)
            return field.caption;
    }
    return box;
}

// One table row as an editor holds it: a new row (insert state) or a stored
// one read by its key (edit state). post() writes it with one INSERT or
// UPDATE built with the quoting helpers; a new row's key comes from
// LAST_INSERT_ID() on the same connection.
class EditRow
{
public:
    EditRow(QString table, QString keyField, QSqlDatabase db = MainConnection());

    void insert();
    // Reads the row; throws OvixError when it does not exist.
    void edit(int key);
    // Edit state on a row an editor read earlier, holding the values it read
    // then: post() writes only what differs from them, so another desk's
    // change to another field stays.
    void edit(int key, const RowRead& read);

    bool isNew() const { return m_key < 0; }
    // -1 while the row is new.
    int key() const { return m_key; }

    QVariant value(const QString& field) const { return m_values.value(field); }
    QString text(const QString& field) const { return m_values.value(field).toString(); }
    const RowRead& values() const { return m_values; }
    // A null QVariant writes NULL.
    void setValue(const QString& field, const QVariant& value);
    void setValues(const RowValues& values);
    // The caption the operator knows the field by, for refusals.
    void setLabel(const QString& field, const QString& label);

    // Writes what was set (new row) or what changed (stored row) and puts the
    // row into edit state on its key, which it returns. A text the database
    // cannot store unchanged is refused (OvixError naming the field and the
    // character) before anything is written. Throws SqlError.
    int post();

private:
    QString m_table;
    QString m_keyField;
    QSqlDatabase m_db;
    int m_key = -1;
    RowRead m_values;
    QHash<QString, QString> m_labels;
    QStringList m_changed;
};

// A value as an SQL literal: NULL, a number with a decimal point, a quoted
// 'yyyy-mm-dd' date, or a quoted text.
QString SqlLiteral(const QVariant& value);
