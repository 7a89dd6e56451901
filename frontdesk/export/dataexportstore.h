#pragma once

#include "core/connection.h"
#include "core/editrow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The saved data-export definitions (csvexp) and what the export run reads
// of them.

// The list "Adatexport": every definition ordered by name.
QStringList DataExportListSql();
// The list's WHERE condition: every word of the search text occurs in the
// name, the category, the grouping or the totals.
QString DataExportCondition(const QString& searchText);
// The categories already used, for the editor's category box.
QString DataExportCategorySql();
void DeleteDataExport(int key, QSqlDatabase db = MainConnection());

// The field names the server reports for a query, in order. Throws SqlError.
QStringList QueryFieldNames(const QString& sql, QSqlDatabase db = MainConnection());
// A field box after a field name was dropped on it: the name alone when the
// box was empty, else appended after a ",".
QString AppendFieldName(const QString& boxText, const QString& name);

struct DataExportDefinition
{
    QString name;
    QString sql;       // szoveg_sql
    int delimiter = 0; // hatarolo: 0 ";", 1 tab, 2 ",", 3 "|"
    int qualifier = 0; // szovegjelolo: 0 double quote, 1 apostrophe, 2 none
    QString localFile; // file_local, relative to the data folder unless absolute
    bool ftp = false;  // ftp_kell
    QString ftpServer; // host_ftp, "host" or "host:port"
    QString ftpUser;
    QString ftpPassword;
    QString ftpFolder; // file_ftp; empty: the login folder
};

// Throws OvixError when no definition has the key.
DataExportDefinition ReadDataExport(int key, QSqlDatabase db = MainConnection());

// One definition as its editor "CSV Export beállítások" shows it.
struct DataExportRecord
{
    int key = -1; // csvexp; -1 while new
    QString name; // csvexp_nev
    QString category;
    QString fieldNames;      // mezonevek
    QString fieldHeadings;   // mezocimkek
    QString grouping;        // csopmezok
    QString totals;          // summezok
    QString parameters;      // parameterek
    QString chartParameters; // grafikonparam
    QString searchFields;    // keresmezok
    QString localFile;       // file_local
    QString ftpFolder;       // file_ftp
    QString ftpUser;
    QString ftpPassword;
    QString ftpServer; // host_ftp
    bool dataCentre = false;
    bool chart = false;
    bool ftp = false;
    int delimiter = 0; // hatarolo; -1 leaves the stored code
    int qualifier = 0; // szovegjelolo; -1 leaves the stored code
    QString sql;       // szoveg_sql
    RowRead read;      // the stored row as loaded, what a save compares with
};

// The editor's text boxes, named after their columns.
const QList<TextField<DataExportRecord>>& DataExportTexts();

// The stored definition (OvixError when it does not exist), or a new one
// (key -1).
DataExportRecord LoadDataExport(int key, QSqlDatabase db = MainConnection());
// Writes a new definition, or what was changed of a stored one since it was
// loaded, and returns its key; text the database cannot store is refused
// (OvixError naming the box) before anything is written.
int SaveDataExport(const DataExportRecord& value, QSqlDatabase db = MainConnection());
