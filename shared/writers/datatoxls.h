#pragma once

#include "writers/dataexport.h"
#include "writers/sheetfile.h"
#include "writers/tablesource.h"

#include <QList>
#include <QVariant>
#include <memory>

struct TExportField
{
    QString DataField;
    bool Save = true;
};

struct TxlColumn : TExportField
{
    QString Title;
    FieldAlignment Alignment = FieldAlignment::Left;
    int ColWidth = 0; // 1/256 of a character; 0 writes no width
    TCellType DataType = ctLabel;
};

using TxlColumns = QList<TxlColumn>;

struct TxlBand
{
    TxlFont Font;
    int RowHeight = 0; // kept, not written
};

struct TxlTitle : TxlBand
{
    QString Text;
};

struct TxlHeader : TxlBand
{
};

struct TxlDetail : TxlBand
{
};

enum class SheetFormat {
    Biff2, // the bare worksheet stream of the first spreadsheet versions
    Xlsx   // an Office Open XML workbook
};

// The cell kind a column of that field gets when filled automatically.
TCellType CellTypeOf(FieldKind kind);

// Writes the source's records into one worksheet: an optional title row, a
// header row of the saved columns' titles, then one row per record.
class TDataToXLS : public TDataExport
{
public:
    TDataToXLS();
    ~TDataToXLS() override;

    TxlColumns& Columns() { return m_columns; }
    TxlTitle& Title() { return m_title; }
    TxlHeader& Header() { return m_header; }
    TxlDetail& Detail() { return m_detail; }
    QString Comment;

    // The format of SaveToStream; SaveToFile takes it from the file name
    // (".xlsx" gives Xlsx, anything else Biff2).
    SheetFormat format = SheetFormat::Biff2;
    void SaveToFile(const QString& fileName) override;

    std::function<void(int ARow, int ACol, const TxlColumn& AColumn, QVariant& AValue, TCellType& AColumnType,
                       TCellAttributes& AAttributes)>
        OnGetDetailParams;

protected:
    void BeginExport() override;
    void EndExport() override;
    void WriteRecord(int row) override;
    void GetExportFields() override;
    void AbandonExport() override;
    void CheckSource() const override;

private:
    void writeCell(int col, const QVariant& value, TCellType type, TCellAttributes attributes);
    int rowsNeeded() const;

    TxlColumns m_columns;
    TxlTitle m_title;
    TxlHeader m_header;
    TxlDetail m_detail;
    bool m_columnsFilled = false;
    std::unique_ptr<SheetFile> m_sheet;
    QList<int> m_fieldIndexes; // per column, resolved once a run
    int m_row = 0;
};
