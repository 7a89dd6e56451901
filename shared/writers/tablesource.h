#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// What the export writers read: the fields of a result and its rows. The
// writers never move the caller's cursor, so its position is kept by itself.

enum class FieldKind { Integer, LargeInteger, Boolean, Float, Text, Memo, Blob, Date, Time, DateTime };
enum class FieldAlignment { Left, Right, Center };

struct SourceField
{
    QString name;
    QString caption; // the display label
    FieldKind kind = FieldKind::Text;
    FieldAlignment alignment = FieldAlignment::Left;
    bool visible = true;
};

class TableSource
{
public:
    virtual ~TableSource() = default;
    virtual bool isOpen() const = 0;
    virtual QList<SourceField> fields() const = 0;
    virtual int rowCount() const = 0;
    // NULL is a null QVariant.
    virtual QVariant value(int row, int field) const = 0;
};

// -1 when the source has no field of that name.
int FieldIndex(const TableSource& source, const QString& name);

// A zero date ("0000-00-00", with or without its time), which older
// databases hold: the driver hands it over as a date that is not valid, unlike
// NULL.
bool IsZeroDate(const QVariant& value);

// A value as the desk writes it into a text: dates yyyy.MM.dd, date-times
// with hh:mm:ss, numbers with a decimal comma and no grouping, NULL empty. A
// zero date is "0000.00.00" (with " 00:00:00"), so that it reads neither as a
// real date nor as empty.
QString FieldText(const QVariant& value);
