#include "masterdata/tickettypestore.h"

#include "core/sqlexec.h"

QStringList TicketTypeListSql()
{
    return {QStringLiteral("SELECT * FROM jegy"), QStringLiteral("WHERE torolve = 'N'"),
            QStringLiteral("ORDER BY jegy_nev;")};
}

void MarkTicketTypeDeleted(int key, QSqlDatabase db)
{
    ExecSql(QStringLiteral("UPDATE jegy SET torolve = 'I' WHERE jegy = %1;").arg(key), db);
}
