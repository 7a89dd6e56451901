/*
 * Names a dump file and writes it through the shared table dumper in the maintenance style.
 */
#include "maintenancedump.h"

QString ProposedDumpName(const QString& databaseBox, const QDate& today)
{
    // For example, "shop" becomes "shop", eight date digits, then ".sql".
    return databaseBox + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".sql");
}

void WriteMaintenanceDump(QSqlDatabase db, const QString& fileName, const DumpProgress& progress)
{
    DumpTablesToFile(db, progress, fileName, MaintenanceDumpStyle());
}
