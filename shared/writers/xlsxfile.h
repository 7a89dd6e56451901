#pragma once

#include "writers/sheetfile.h"

#include <QHash>
#include <QTemporaryDir>

class QIODevice;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

constexpr int XlsxMaxRows = 1048576;

// An Office Open XML workbook of one worksheet, with the same cells as the
// BIFF2 sheet but Unicode texts and real dates. The library writes a file of
// its own; finish() copies it into the stream.
class XlsxFile : public SheetFile
{
public:
    explicit XlsxFile(QIODevice& stream);
    ~XlsxFile() override;
    XlsxFile(const XlsxFile&) = delete;
    XlsxFile& operator=(const XlsxFile&) = delete;

    int maxRows() const override { return XlsxMaxRows; }
    void startSheet(const TxlFont& detail, const TxlFont& title, const TxlFont& header) override;
    void writeColWidth(int col, int width) override;
    void writeNote(int row, int col, const QString& text) override;
    void writeBlank(int row, int col, TCellAttributes attributes) override;
    void writeInteger(int row, int col, TCellAttributes attributes, qint64 value) override;
    void writeNumber(int row, int col, TCellAttributes attributes, double value) override;
    void writeLabel(int row, int col, TCellAttributes attributes, const QString& text) override;
    void writeBoolean(int row, int col, TCellAttributes attributes, bool value) override;
    void writeDate(int row, int col, TCellAttributes attributes, const QVariant& value) override;
    void finish() override;

private:
    enum class DateKind { None, Date, Time, DateTime };
    lxw_format* format(TCellAttributes attributes, DateKind dateKind = DateKind::None);
    void check(int error) const;

    QIODevice& m_stream;
    QTemporaryDir m_folder;
    QString m_path;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    TxlFont m_fonts[3];
    QHash<int, lxw_format*> m_formats;
};
