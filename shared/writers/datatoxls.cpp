/*
 * Exports a TableSource into one worksheet, either BIFF2 or XLSX. SaveToFile picks the format from
 * the extension, and CheckSource refuses sources with too many rows. BeginExport fills the columns
 * from the source when none are set, opens the sheet writer, and writes the title, the note and
 * the header. WriteRecord then writes one row per record through writeCell. EndExport or
 * AbandonExport drops the writer and any columns filled automatically, so the next run reads the
 * fields afresh.
 */
#include "writers/datatoxls.h"

#include "core/errors.h"
#include "core/numberformat.h"
#include "writers/bifffile.h"
#include "writers/xlsxfile.h"

#include <QDate>

namespace {

TCellAttributes AlignmentAttributes(FieldAlignment alignment)
{
    // Left, and any value outside the enum, gives caLeft.
    switch (alignment) {
    case FieldAlignment::Right:
        return {caRight};
    case FieldAlignment::Center:
        return {caCenter};
    case FieldAlignment::Left:
        break;
    }
    return {caLeft};
}

bool IsDateValue(const QVariant& value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
}

QString ValueError(const QVariant& value, const QString& kind)
{
    return QStringLiteral("A(z) „%1” érték nem alakítható %2.").arg(FieldText(value), kind);
}

QString Grouped(int number)
{
    return FormatFloat(QStringLiteral("### ### ##0"), number);
}

} // namespace

TCellType CellTypeOf(FieldKind kind)
{
    // LargeInteger, date and text kinds all become labels. writeCell still writes date values as
    // dates.
    switch (kind) {
    case FieldKind::Integer:
        return ctInteger;
    case FieldKind::Boolean:
        return ctBoolean;
    case FieldKind::Float:
        return ctDouble;
    default:
        return ctLabel;
    }
}

// The title and header fonts are bold by default.
TDataToXLS::TDataToXLS()
{
    m_title.Font.bold = true;
    m_header.Font.bold = true;
}

TDataToXLS::~TDataToXLS() = default;

void TDataToXLS::SaveToFile(const QString& fileName)
{
    // The test ignores case, so "report.XLSX" gives Xlsx.
    format = fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? SheetFormat::Xlsx
                                                                            : SheetFormat::Biff2;
    TDataExport::SaveToFile(fileName);
}

int TDataToXLS::rowsNeeded() const
{
    // Counts the title row if there is one, the header row and one row per record. A title with
    // 65535 records needs 65537 rows and is refused under Biff2.
    return (m_title.Text.isEmpty() ? 0 : 1) + 1 + dataSet()->rowCount();
}

void TDataToXLS::CheckSource() const
{
    // The row number of a worksheet record is 16 bits wide: more rows would
    // overwrite the first ones.
    const int limit = format == SheetFormat::Xlsx ? XlsxMaxRows : 65536;
    if (rowsNeeded() > limit) {
        throw OvixError(QStringLiteral("A munkalapra legfeljebb %1 sor fér, ez az export %2 sort írna.%3")
                            .arg(Grouped(limit), Grouped(rowsNeeded()),
                                 format == SheetFormat::Biff2
                                     ? QStringLiteral(" Válasszon .xlsx kiterjesztésű filenevet!")
                                     : QString()));
    }
}

// Appends to m_columns. BeginExport calls this only when the list is empty.
void TDataToXLS::GetExportFields()
{
    for (const SourceField& field : dataSet()->fields()) {
        TxlColumn column;
        column.DataField = field.name;
        column.Save = field.visible;
        column.Title = field.caption;
        column.Alignment = field.alignment;
        column.DataType = CellTypeOf(field.kind);
        m_columns << column;
    }
}

void TDataToXLS::BeginExport()
{
    TDataExport::BeginExport();
    // The flag remembers that the columns came from the source, so that EndExport and
    // AbandonExport clear only those.
    m_columnsFilled = m_columns.isEmpty();
    if (m_columnsFilled)
        GetExportFields();
    // The event runs after the columns are filled, so a handler can adjust them before the header
    // is written.
    if (OnBeginExport)
        OnBeginExport(*this);

    if (format == SheetFormat::Xlsx)
        m_sheet = std::make_unique<XlsxFile>(*stream());
    else
        m_sheet = std::make_unique<TBiffFile>(*stream());
    m_row = 0;
    // The fonts are written as detail, title and header, which is why the title label uses caFont2
    // and the header labels use caFont3.
    m_sheet->startSheet(m_detail.Font, m_title.Font, m_header.Font);

    if (!m_title.Text.isEmpty()) {
        m_sheet->writeLabel(0, 0, {caFont2}, m_title.Text);
        m_row = 1;
    }
    // The note goes on cell (0,0): the title if there is one, otherwise the first header cell.
    if (!Comment.isEmpty())
        m_sheet->writeNote(0, 0, Comment);

    m_fieldIndexes.clear();
    int col = 0;
    for (const TxlColumn& column : std::as_const(m_columns)) {
        // An unsaved column keeps a -1 slot, so m_fieldIndexes stays parallel to m_columns.
        if (!column.Save) {
            m_fieldIndexes << -1;
            continue;
        }
        const int index = FieldIndex(*dataSet(), column.DataField);
        // A name missing from the source throws here, and the run is abandoned.
        if (index < 0)
            throw OvixError(QStringLiteral("Nincs ilyen mező: %1").arg(column.DataField));
        m_fieldIndexes << index;
        if (column.ColWidth > 0)
            m_sheet->writeColWidth(col, column.ColWidth);
        m_sheet->writeLabel(m_row, col, {caFont3}, column.Title);
        // col counts only saved columns, so the sheet has no gaps for skipped ones.
        ++col;
    }
    ++m_row;
}

void TDataToXLS::WriteRecord(int row)
{
    int col = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        const TxlColumn& column = m_columns[i];
        if (!column.Save)
            continue;
        // The index was resolved in BeginExport. row is the source row, and m_row is the sheet
        // row.
        QVariant value = dataSet()->value(row, m_fieldIndexes[i]);
        TCellType type = column.DataType;
        TCellAttributes attributes = AlignmentAttributes(column.Alignment);
        // The handler may change the value, the cell type and the attributes of this one cell
        // before it is written.
        if (OnGetDetailParams)
            OnGetDetailParams(m_row, col, column, value, type, attributes);
        writeCell(col, value, type, attributes);
        ++col;
    }
    ++m_row;
}

void TDataToXLS::writeCell(int col, const QVariant& value, TCellType type, TCellAttributes attributes)
{
    // A null value gives a blank cell, whatever the column's type.
    if (value.isNull()) {
        m_sheet->writeBlank(m_row, col, attributes);
        return;
    }
    // ok is preset for the branches that do not convert.
    bool ok = true;
    switch (type) {
    case ctBlank:
        m_sheet->writeBlank(m_row, col, attributes);
        return;
    // A value that does not convert, such as "12a", throws and abandons the run.
    case ctInteger: {
        const qint64 number = value.toLongLong(&ok);
        if (!ok)
            throw OvixError(ValueError(value, QStringLiteral("egész számmá")));
        m_sheet->writeInteger(m_row, col, attributes, number);
        return;
    }
    case ctDouble: {
        const double number = value.toDouble(&ok);
        if (!ok)
            throw OvixError(ValueError(value, QStringLiteral("számmá")));
        m_sheet->writeNumber(m_row, col, attributes, number);
        return;
    }
    case ctBoolean:
        m_sheet->writeBoolean(m_row, col, attributes, value.toBool());
        return;
    case ctLabel:
        break;
    }
    // A zero date is no day a sheet could count from: it goes as its text.
    if (IsDateValue(value) && !IsZeroDate(value))
        m_sheet->writeDate(m_row, col, attributes, value);
    else
        m_sheet->writeLabel(m_row, col, attributes, FieldText(value));
}

void TDataToXLS::EndExport()
{
    // finish() writes the closing record before the writer is destroyed.
    m_sheet->finish();
    m_sheet.reset();
    if (m_columnsFilled)
        m_columns.clear();
    m_columnsFilled = false;
    // The event runs after the sheet is closed and the auto-filled columns are dropped.
    if (OnEndExport)
        OnEndExport(*this);
    TDataExport::EndExport();
}

// Unlike EndExport, this path neither calls finish() nor fires OnEndExport.
void TDataToXLS::AbandonExport()
{
    // An unfinished sheet is dropped; the next run fills its columns afresh.
    m_sheet.reset();
    if (m_columnsFilled)
        m_columns.clear();
    m_columnsFilled = false;
    TDataExport::AbandonExport();
}
