#pragma once

#include "writers/tablesource.h"

#include <QList>
#include <QString>
#include <functional>

class QIODevice;

struct DelimitedOptions
{
    QChar delimiter = QLatin1Char(';');
    QString qualifier;          // empty, or one character around every name and value
    QList<int> fields;          // the fields to write, in field order
    bool fieldNames = false;    // the header names the fields, not their captions
    bool header = true;         // without it the first line is empty
    bool multiline = true;      // long texts written (on one line) instead of "BLOB"
    bool plainValues = false;   // values as they are: no escaping, line breaks kept
    bool closedRecords = false; // record lines keep their trailing delimiter, like the header
};

// Called before each record with its row; false stops the export there.
using DelimitedProceed = std::function<bool(int row)>;

// The header line keeps its trailing delimiter; a record line does not
// unless closedRecords asks for it.
QString DelimitedHeaderLine(const TableSource& source, const DelimitedOptions& options);
QString DelimitedRecordLine(const TableSource& source, int row, const DelimitedOptions& options);

// Writes the lines as Windows-1250 text, each ended by CR LF, and returns the
// number of records written. A failing write throws OvixError.
int WriteDelimited(const TableSource& source, QIODevice& device, const DelimitedOptions& options,
                   const DelimitedProceed& proceed = {});
// The same into a file that is replaced only when every line was written.
int SaveDelimitedFile(const QString& fileName, const TableSource& source, const DelimitedOptions& options,
                      const DelimitedProceed& proceed = {});
// The same lines as text (for the clipboard), each followed by CR LF.
QString DelimitedText(const TableSource& source, const DelimitedOptions& options,
                      const DelimitedProceed& proceed = {});
