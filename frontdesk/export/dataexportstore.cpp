/*
 * Reads and writes csvexp rows. It provides the SQL for the list and its search, the category list
 * and deletion. It also loads the compact DataExportDefinition the run needs, and the full
 * DataExportRecord the editor loads and saves through EditRow. Load and save share the table
 * DataExportTexts, which ties each text box to one column and one record member. A save hands back
 * the values it loaded, so that only changes are written.
 */
#include "export/dataexportstore.h"

#include "core/editrow.h"
#include "core/errors.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

QStringList DataExportListSql()
{
    // WHERE 1=1 matches every row, so the unfiltered list shows all definitions.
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
    // The key is formatted as an integer, so it needs no quoting.
    ExecSql(QStringLiteral("DELETE FROM csvexp WHERE csvexp = %1;").arg(key), db);
}

QStringList QueryFieldNames(const QString& sql, QSqlDatabase db)
{
    // Only the query's field record is used; OpenQuery's SqlError passes to the caller.
    const QSqlRecord record = OpenQuery(sql, db).record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

QString AppendFieldName(const QString& boxText, const QString& name)
{
    // For example, "" and "nev" give "nev", while "nev" and "cim" give "nev,cim"; a name already
    // in the box is appended again.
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
    // A missing key gives OvixError rather than an empty definition.
    if (!row.next())
        throw OvixError(QStringLiteral("Nincs ilyen export: %1").arg(key));
    DataExportDefinition d;
    d.name = row.value(0).toString();
    d.sql = row.value(1).toString();
    // toInt turns a NULL code into 0, so an unset delimiter reads as ";" and an unset qualifier as
    // a double quote.
    d.delimiter = row.value(2).toInt();
    d.qualifier = row.value(3).toInt();
    d.localFile = row.value(4).toString();
    // Only exactly "I" switches the upload on; NULL or any other text leaves it off.
    d.ftp = row.value(5).toString() == QLatin1String("I");
    d.ftpServer = row.value(6).toString();
    d.ftpUser = row.value(7).toString();
    d.ftpPassword = row.value(8).toString();
    d.ftpFolder = row.value(9).toString();
    return d;
}

namespace {

const QString kTable = QStringLiteral("csvexp");

QString YesNo(bool value)
{
    return value ? QStringLiteral("I") : QStringLiteral("N");
}

int Code(const QVariant& value)
{
    // NULL becomes -1, unlike ReadDataExport's 0, so the editor can tell an unset code from code
    // 0.
    return value.isNull() ? -1 : value.toInt();
}

} // namespace

const QList<TextField<DataExportRecord>>& DataExportTexts()
{
    // Built once on first use; each entry holds the column, the caption and the DataExportRecord
    // member it fills.
    static const QList<TextField<DataExportRecord>> texts{
        {QStringLiteral("csvexp_nev"), QStringLiteral("Export neve"), &DataExportRecord::name},
        {QStringLiteral("kategoria"), QStringLiteral("Kategória"), &DataExportRecord::category},
        {QStringLiteral("mezonevek"), QStringLiteral("Mezőnevek"), &DataExportRecord::fieldNames},
        {QStringLiteral("mezocimkek"), QStringLiteral("Mező fejlécek"), &DataExportRecord::fieldHeadings},
        {QStringLiteral("csopmezok"), QStringLiteral("Csoportosítás"), &DataExportRecord::grouping},
        {QStringLiteral("summezok"), QStringLiteral("Összegzés"), &DataExportRecord::totals},
        {QStringLiteral("parameterek"), QStringLiteral("Paraméterek"), &DataExportRecord::parameters},
        {QStringLiteral("grafikonparam"), QStringLiteral("Grafikon paraméterek"),
         &DataExportRecord::chartParameters},
        {QStringLiteral("keresmezok"), QStringLiteral("Keresés az alábbi mezőkben"),
         &DataExportRecord::searchFields},
        {QStringLiteral("file_local"), QStringLiteral("Lokális cél állomány"), &DataExportRecord::localFile},
        {QStringLiteral("file_ftp"), QStringLiteral("FTP mappája (távoli mappa)"),
         &DataExportRecord::ftpFolder},
        {QStringLiteral("ftp_user"), QStringLiteral("FTP felhasználó"), &DataExportRecord::ftpUser},
        {QStringLiteral("ftp_jelszo"), QStringLiteral("FTP jelszó"), &DataExportRecord::ftpPassword},
        {QStringLiteral("host_ftp"), QStringLiteral("Kiszolgáló"), &DataExportRecord::ftpServer},
    };
    return texts;
}

DataExportRecord LoadDataExport(int key, QSqlDatabase db)
{
    EditRow row(kTable, kTable, db);
    if (key == -1) {
        // A new row is inserted with both codes preset to 0, so the editor starts on the first
        // delimiter and qualifier; the record keeps key -1.
        row.insert();
        row.setValue(QStringLiteral("hatarolo"), 0);
        row.setValue(QStringLiteral("szovegjelolo"), 0);
    } else {
        row.edit(key);
    }
    DataExportRecord value;
    value.key = key;
    for (const TextField<DataExportRecord>& text : DataExportTexts())
        value.*text.member = row.text(text.box);
    value.dataCentre = row.text(QStringLiteral("adatcentrum")) == QLatin1String("I");
    value.chart = row.text(QStringLiteral("ezgrafikon")) == QLatin1String("I");
    value.ftp = row.text(QStringLiteral("ftp_kell")) == QLatin1String("I");
    value.delimiter = Code(row.value(QStringLiteral("hatarolo")));
    value.qualifier = Code(row.value(QStringLiteral("szovegjelolo")));
    value.sql = row.text(QStringLiteral("szoveg_sql"));
    // Only a stored row keeps its loaded values; a new record's read stays empty and has nothing
    // to compare with.
    if (key != -1)
        value.read = row.values();
    return value;
}

int SaveDataExport(const DataExportRecord& value, QSqlDatabase db)
{
    EditRow row(kTable, kTable, db);
    if (value.key == -1) {
        row.insert();
        // New rows get code 0 first, and the values set below override it.
        row.setValues({{QStringLiteral("hatarolo"), 0}, {QStringLiteral("szovegjelolo"), 0}});
    } else {
        row.edit(value.key, value.read);
    }
    for (const TextField<DataExportRecord>& text : DataExportTexts()) {
        // The caption is given as the column's label, so a refused text can be reported by the
        // box's caption.
        row.setLabel(text.box, text.caption);
        row.setValue(text.box, value.*text.member);
    }
    row.setValues({{QStringLiteral("adatcentrum"), YesNo(value.dataCentre)},
                   {QStringLiteral("ezgrafikon"), YesNo(value.chart)},
                   {QStringLiteral("ftp_kell"), YesNo(value.ftp)}});
    // A stored code no button stands for stays as it is.
    if (value.delimiter != -1)
        row.setValue(QStringLiteral("hatarolo"), value.delimiter);
    if (value.qualifier != -1)
        row.setValue(QStringLiteral("szovegjelolo"), value.qualifier);
    row.setValue(QStringLiteral("szoveg_sql"), value.sql);
    // post returns the row's key, which for a new row is the one just assigned.
    return row.post();
}
