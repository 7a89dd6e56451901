#pragma once

#include "writers/sheetfile.h"

#include <QByteArray>

class QIODevice;

// The three attribute bytes every BIFF2 cell record carries.
QByteArray BiffAttributeBytes(TCellAttributes attributes);

// A bare BIFF2 worksheet stream: BOF and the code page on creation, then one
// record per call, EOF on finish(). Texts are Windows-1250 bytes cut to 255.
class TBiffFile : public SheetFile
{
public:
    explicit TBiffFile(QIODevice& stream);

    int maxRows() const override { return 65536; }
    void startSheet(const TxlFont& detail, const TxlFont& title, const TxlFont& header) override;
    void writeFont(const TxlFont& font);
    void writeDimensions(int firstRow, int rowLimit, int firstCol, int colLimit);
    void writeColWidth(int col, int width) override;
    void writeNote(int row, int col, const QString& text) override;
    void writeBlank(int row, int col, TCellAttributes attributes) override;
    // INTEGER holds 0 to 65535; other whole numbers go into a NUMBER record.
    void writeInteger(int row, int col, TCellAttributes attributes, qint64 value) override;
    void writeNumber(int row, int col, TCellAttributes attributes, double value) override;
    void writeLabel(int row, int col, TCellAttributes attributes, const QString& text) override;
    void writeBoolean(int row, int col, TCellAttributes attributes, bool value) override;
    void finish() override;

private:
    void writeRecord(quint16 id, const QByteArray& body);

    QIODevice& m_stream;
};
