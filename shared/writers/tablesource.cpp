/*
 * Helpers the writers share for reading a table source: finding a field by name, telling a zero
 * date from NULL, and turning any value into the text the exports write.
 */
#include "writers/tablesource.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

int FieldIndex(const TableSource& source, const QString& name)
{
    const QList<SourceField> fields = source.fields();
    // The first field whose name matches, ignoring case, wins.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IsZeroDate(const QVariant& value)
{
    // A null value is NULL, never a zero date; only QDate and QDateTime values are checked.
    if (value.isNull())
        return false;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return false;
    }
}

QString FieldText(const QVariant& value)
{
    if (value.isNull())
        return QString(QLatin1String(""));
    if (IsZeroDate(value))
        return value.metaType().id() == QMetaType::QDate ? QStringLiteral("0000.00.00")
                                                         : QStringLiteral("0000.00.00 00:00:00");
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        // Up to 15 significant digits, with the point swapped for a comma: 1234.5 gives 1234,5,
        // and 1e20 gives 1e+20.
        return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // The driver hands TINYINT as a character type; it is a number.
        return QString::number(value.toInt());
    default:
        return value.toString();
    }
}
