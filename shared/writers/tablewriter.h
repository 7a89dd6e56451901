#pragma once

#include "writers/delimitedtext.h"
#include "writers/htmlpage.h"
#include "writers/tablesource.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;

// Called before each record with its row; false stops the export there. (The
// page counts its rows at its head and is written whole: it only tells the
// rows written, every tenth.)
using WriteProceed = std::function<bool(int row)>;

// What an export takes besides the rows. Each format reads what it knows:
// the fields every format (empty: all of them), the characters and header
// the delimited text, the titles and columns the page.
struct WriterOptions
{
    QList<int> fields; // by position, in field order
    DelimitedOptions delimited;
    HtmlPage page;
};

// One export format over a table source: it writes every record (until
// proceed says stop) into a device and returns the records written. A failing
// write throws OvixError.
class TableWriter
{
public:
    virtual ~TableWriter() = default;

    virtual int write(const TableSource& source, QIODevice& device,
                      const WriteProceed& proceed = {}) const = 0;
    // The same into a file that is replaced only by a complete one.
    virtual int save(const QString& fileName, const TableSource& source,
                     const WriteProceed& proceed = {}) const;
};

// A format of the list: a new one is a writer and one line there.
struct WriterFormat
{
    QString suffix;              // the file ending that names the format, lower case
    bool chosenByEnding = false; // a typed file name of that ending picks it
    std::function<std::unique_ptr<TableWriter>(const WriterOptions& options)> make;
};

// The formats: the workbook (.xlsx), the first spreadsheet format (.xls),
// the page (.htm) and the delimited text (.csv), which is also what any
// ending no format is chosen by gets.
const QList<WriterFormat>& WriterFormats();
// The format a typed file name asks for by its ending.
const WriterFormat& WriterFormatOf(const QString& fileName);
// The format of that ending, chosen by name (the page, the saved exports'
// delimited text).
const WriterFormat& WriterFormatFor(const QString& suffix);
