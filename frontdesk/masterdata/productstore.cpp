#include "masterdata/productstore.h"

#include "core/querytext.h"
#include "core/sqlexec.h"

#include <QSqlQuery>
#include <QVariant>

QStringList ProductMasterListSql()
{
    return {QStringLiteral("SELECT * FROM vw_termek"), QStringLiteral("WHERE termek > 0"),
            QStringLiteral("ORDER BY termek_nev;")};
}

QString ProductListCondition(bool passesOnly, const QString& text)
{
    const QString base = passesOnly ? QStringLiteral("(ezberlet = 'I')") : QStringLiteral("(termek > 0)");
    // The collation compares without case; typed wildcards match literally.
    return base + LikeFilter(QStringLiteral("termek_nev;jegy_nev;berlettip_nev"), text, true);
}

void MarkProductDeleted(int key, QSqlDatabase db)
{
    ExecSql(QStringLiteral("UPDATE termek SET torolve = 'I' WHERE termek = %1;").arg(key), db);
}

QList<PassKind> PassKinds(QSqlDatabase db)
{
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT * FROM berlettip ORDER BY 1;"), db);
    QList<PassKind> kinds;
    while (q.next())
        kinds.append({q.value(0).toInt(), q.value(1).toString()});
    return kinds;
}
