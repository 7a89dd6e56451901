#include "export/dataexportstore.h"

#include "core/errors.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

QStringList DataExportListSql()
{
    return {QStringLiteral("SELECT * FROM csvexp"), QStringLiteral("WHERE 1=1"),
            QStringLiteral("ORDER BY csvexp_nev;")};
}

QString DataExportCondition(const QString& searchText)
{
    // Leading blanks would leave an empty word group the server refuses.
    return QStringLiteral("(1=1)") +
           LikeFilterWords(QStringLiteral("csvexp_nev;kategoria;csopmezok;summezok"), searchText.trimmed(),
                           true);
}

QString DataExportCategorySql()
{
    return QStringLiteral("SELECT DISTINCT kategoria FROM csvexp ORDER BY 1;");
}

void DeleteDataExport(int key, QSqlDatabase db)
{
    ExecSql(QStringLiteral("DELETE FROM csvexp WHERE csvexp = %1;").arg(key), db);
}

QStringList QueryFieldNames(const QString& sql, QSqlDatabase db)
{
    const QSqlRecord record = OpenQuery(sql, db).record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

QString AppendFieldName(const QString& boxText, const QString& name)
{
    return boxText.isEmpty() ? name : boxText + QLatin1Char(',') + name;
}

DataExportDefinition ReadDataExport(int key, QSqlDatabase db)
{
    QSqlQuery row =
        OpenQuery(QStringLiteral("SELECT csvexp_nev, szoveg_sql, hatarolo, szovegjelolo, file_local, "
                                 "ftp_kell, host_ftp, ftp_user, ftp_jelszo, file_ftp "
                                 "FROM csvexp WHERE csvexp = %1;")
                      .arg(key),
                  db);
    if (!row.next())
        throw OvixError(QStringLiteral("Nincs ilyen export: %1").arg(key));
    DataExportDefinition d;
    d.name = row.value(0).toString();
    d.sql = row.value(1).toString();
    d.delimiter = row.value(2).toInt();
    d.qualifier = row.value(3).toInt();
    d.localFile = row.value(4).toString();
    d.ftp = row.value(5).toString() == QLatin1String("I");
    d.ftpServer = row.value(6).toString();
    d.ftpUser = row.value(7).toString();
    d.ftpPassword = row.value(8).toString();
    d.ftpFolder = row.value(9).toString();
    return d;
}
