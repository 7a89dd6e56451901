/*
 * Names the quick-entry stored procedure and its four arguments, the two strings quoted as SQL
 * text.
 */
#include "common/scancall.h"

#include "core/sqltext.h"

QString ScanProcedure()
{
    return QStringLiteral("sp_gyorsbelep_kulcs");
}

QStringList ScanArguments(int ticketType, const QString& card, const QString& user, int units)
{
    return {QString::number(ticketType), QuoteSql(card), QuoteSql(user), QString::number(units)};
}
