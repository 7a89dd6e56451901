/*
 * Builds the export writers behind one TableWriter interface and keeps the list of formats that
 * picks among them. Each format's make function turns WriterOptions into a SheetWriter (both
 * worksheet kinds), a DelimitedWriter or an HtmlWriter. The base save runs the writer's write
 * inside SaveWholeFile, and HtmlWriter replaces save so that it creates the folder too.
 * WriterFormatOf chooses by a file name's ending and WriterFormatFor by suffix; both fall back to
 * the delimited text, the last entry.
 */
#include "writers/tablewriter.h"

#include "writers/datatoxls.h"
#include "writers/savefile.h"

#include <QFileInfo>

namespace {

// Both worksheet formats: the ticked fields as columns, bold titles.
class SheetWriter : public TableWriter
{
public:
    SheetWriter(SheetFormat format, const WriterOptions& options) : m_format(format), m_fields(options.fields)
    {
    }

    int write(const TableSource& source, QIODevice& device, const WriteProceed& proceed) const override
    {
        TDataToXLS sheet;
        sheet.format = m_format;
        sheet.Title().Font = TxlFont{QStringLiteral("Arial"), 10, true};
        sheet.Header().Font = TxlFont{QStringLiteral("Arial"), 10, true};
        sheet.setDataSet(&source);
        // The columns come from the fields in field order, so a column's
        // position is its field's position in the list.
        sheet.OnBeginExport = [this](TDataExport& run) {
            TxlColumns& columns = static_cast<TDataToXLS&>(run).Columns();
            for (int i = 0; i < columns.size(); ++i) {
                // An empty field list keeps every column; otherwise each column not listed is left
                // out of the sheet.
                if (!m_fields.isEmpty() && !m_fields.contains(i))
                    columns[i].Save = false;
            }
        };
        // Once told to stop, no later record is written.
        int row = 0;
        bool stopped = false;
        sheet.BeforeWriteRecord = [&](TDataExport&, bool& cancel) {
            // The || short-circuits, so proceed is not called again after its first false; row
            // counts every call, so proceed sees 0, 1, 2 in order.
            stopped = stopped || (proceed && !proceed(row));
            cancel = stopped;
            ++row;
        };
        sheet.SaveToStream(device);
        return sheet.recordsWritten();
    }

private:
    SheetFormat m_format;
    QList<int> m_fields;
};

class DelimitedWriter : public TableWriter
{
public:
    explicit DelimitedWriter(const WriterOptions& options) : m_options(options.delimited)
    {
        // A non-empty field list from WriterOptions replaces the one inside the delimited options.
        if (!options.fields.isEmpty())
            m_options.fields = options.fields;
    }

    int write(const TableSource& source, QIODevice& device, const WriteProceed& proceed) const override
    {
        return WriteDelimited(source, device, m_options, proceed);
    }

private:
    DelimitedOptions m_options;
};

// The page's cells are the source's values as texts, its columns the page's.
// A page counts its rows at its head, so it is written whole: proceed only
// follows it, every tenth row.
class HtmlWriter : public TableWriter
{
public:
    explicit HtmlWriter(const WriterOptions& options) : m_page(options.page) {}

    int write(const TableSource& source, QIODevice& device, const WriteProceed& proceed) const override
    {
        return WriteHtmlPage(device, m_page, source.rowCount(), cellText(source), progress(proceed));
    }

    // The page's folder is made when it is missing.
    int save(const QString& fileName, const TableSource& source, const WriteProceed& proceed) const override
    {
        return SaveHtmlPage(fileName, m_page, source.rowCount(), cellText(source), progress(proceed));
    }

private:
    static HtmlCellText cellText(const TableSource& source)
    {
        // Page column c reads source field c. The function holds the source by reference and is
        // used only during the call.
        return [&source](int row, int column) { return source.value(row, column).toString(); };
    }

    static HtmlProgress progress(const WriteProceed& proceed)
    {
        if (!proceed)
            return {};
        // proceed's answer is dropped: it gets the count passed by WriteHtmlPage and cannot stop
        // the page.
        return [proceed](int written) { proceed(written); };
    }

    HtmlPage m_page;
};

} // namespace

int TableWriter::save(const QString& fileName, const TableSource& source, const WriteProceed& proceed) const
{
    int written = 0;
    SaveWholeFile(fileName, [&](QIODevice& device) { written = write(source, device, proceed); });
    return written;
}

const QList<WriterFormat>& WriterFormats()
{
    // csv is the last entry, which is what WriterFormatFor falls back to.
    static const QList<WriterFormat> formats{
        {QStringLiteral("xlsx"), true,
         [](const WriterOptions& o) { return std::make_unique<SheetWriter>(SheetFormat::Xlsx, o); }},
        {QStringLiteral("xls"), true,
         [](const WriterOptions& o) { return std::make_unique<SheetWriter>(SheetFormat::Biff2, o); }},
        {QStringLiteral("htm"), false,
         [](const WriterOptions& o) { return std::make_unique<HtmlWriter>(o); }},
        {QStringLiteral("csv"), true,
         [](const WriterOptions& o) { return std::make_unique<DelimitedWriter>(o); }},
    };
    return formats;
}

const WriterFormat& WriterFormatOf(const QString& fileName)
{
    // For example, Report.XLSX gives xlsx and the workbook, and data.txt gives the delimited text.
    // page.htm also gives the delimited text, because the page is not chosen by ending.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const WriterFormat& format : WriterFormats()) {
        if (format.chosenByEnding && format.suffix == suffix)
            return format;
    }
    return WriterFormatFor(QStringLiteral("csv"));
}

const WriterFormat& WriterFormatFor(const QString& suffix)
{
    for (const WriterFormat& format : WriterFormats()) {
        // The match is exact and case-sensitive; an unknown suffix gets the last entry.
        if (format.suffix == suffix)
            return format;
    }
    return WriterFormats().last();
}
