#pragma once

#include "writers/delimitedtext.h"

#include <QList>
#include <QString>

// What the export windows decide without widgets: the kind of file a name
// asks for, the names they propose and the characters the radio groups stand
// for.

enum class ExportFileKind {
    Worksheet, // ".xls" (the first spreadsheet format) or ".xlsx" (a workbook)
    Refused,   // ".xml": not written by this version
    Delimited  // any other ending
};

ExportFileKind ExportFileKindOf(const QString& fileName);

// The delimited export's first proposal, in the documents folder, or in the
// home folder when there is no documents folder.
QString ProposedExportFileName(const QString& documentsFolder, const QString& homeFolder);
// The save dialog's filters: the workbook first.
QString ExportFileFilter();

// The radio items in their order: ";", tab, ",", "|" and double quote,
// apostrophe, none.
QChar DelimiterOf(int item);
QString QualifierOf(int item);
// The clipboard always takes tab and no qualifier, whatever the radio groups say.
DelimitedOptions ClipboardOptions(DelimitedOptions options);

// The HTML page's proposal: the folder of the last export (else the data
// folder), one separator, the title as a safe file name and ".htm".
QString ProposedHtmlFileName(const QString& htmlDir, const QString& dataDir, const QString& title);
// The folder that the next HTML export proposes after this file.
QString FolderOfFile(const QString& fileName);
