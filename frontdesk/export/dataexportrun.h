#pragma once

#include "export/dataexportstore.h"
#include "writers/delimitedtext.h"

#include <QString>

class DataSet;

// A definition's export run, without widgets: its query, its lines into the
// local file or as clipboard text, and its FTP target.

// Every field with its name as header; the definition's delimiter (";" for
// an unknown code) and qualifier (none for an unknown code); every line,
// records included, ends with the delimiter; values go out unchanged, memo
// and blob fields as "BLOB".
DelimitedOptions DataExportOptions(const DataExportDefinition& definition, int fieldCount);

// The definition's query, opened. Throws SqlError.
void OpenDataExportQuery(DataSet& query, const DataExportDefinition& definition);

// The local file: a relative name is taken in the data folder. Throws
// OvixError when the definition names none.
QString DataExportFile(const DataExportDefinition& definition, const QString& dataDir);

// Replaces the file with the lines, Windows-1250, each ended by CR LF; an
// earlier file stays as it was unless every line was written. Throws OvixError.
void SaveDataExport(const DataSet& query, const DataExportDefinition& definition, const QString& fileName);
// The same lines as text, each followed by CR LF.
QString DataExportText(const DataSet& query, const DataExportDefinition& definition);
