/*
 * Turns a stored export definition into an opened query and its delimited lines, written either to
 * the local file or returned as text. DataExportOptions fixes the one line layout both outputs
 * share. OpenDataExportQuery must run first, because SaveDataExport and DataExportText read the
 * query's field count and rows.
 */
#include "export/dataexportrun.h"

#include "core/dataset.h"
#include "core/errors.h"
#include "export/exportoptions.h"
#include "writers/datasetsource.h"
#include "writers/tablewriter.h"

#include <QDir>

DelimitedOptions DataExportOptions(const DataExportDefinition& definition, int fieldCount)
{
    DelimitedOptions options;
    options.delimiter = DelimiterOf(definition.delimiter);
    options.qualifier = QualifierOf(definition.qualifier);
    // Every field goes out in query order: a field count of 3 gives fields 0, 1 and 2, and a count
    // of 0 gives none.
    for (int f = 0; f < fieldCount; ++f)
        options.fields << f;
    // The definition stores no choice for these three switches, so every run uses the same fixed
    // layout.
    options.multiline = false;
    options.plainValues = true;
    options.closedRecords = true;
    return options;
}

void OpenDataExportQuery(DataSet& query, const DataExportDefinition& definition)
{
    query.setSql({definition.sql});
    query.open();
}

QString DataExportFile(const DataExportDefinition& definition, const QString& dataDir)
{
    // A name of blanks alone counts as none; the trim is only for this check, and the name itself
    // is used untrimmed.
    if (definition.localFile.trimmed().isEmpty())
        throw OvixError(QStringLiteral("Nincs megadva a lokális cél állomány."));
    // absoluteFilePath keeps an absolute name as it is and joins a relative one onto dataDir.
    return QDir(dataDir).absoluteFilePath(definition.localFile);
}

void SaveDataExport(const DataSet& query, const DataExportDefinition& definition, const QString& fileName)
{
    WriterOptions options;
    options.delimited = DataExportOptions(definition, query.fieldCount());
    // Delimited text whatever the file's ending.
    WriterFormatFor(QStringLiteral("csv")).make(options)->save(fileName, DataSetSource(query));
}

// This uses the same options as SaveDataExport, so the clipboard gets exactly the file's lines.
QString DataExportText(const DataSet& query, const DataExportDefinition& definition)
{
    const DataSetSource source(query);
    return DelimitedText(source, DataExportOptions(definition, query.fieldCount()));
}
