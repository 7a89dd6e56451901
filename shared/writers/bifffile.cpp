/*
 * Writes a BIFF2 worksheet as a flat sequence of records. Each record is a little-endian id word,
 * a length word and a body. The constructor writes BOF and the code page. startSheet writes the
 * three fonts and the dimensions. The cell writers each append one record, and finish() writes
 * EOF. Every cell body starts with the row and column words and the three attribute bytes from
 * BiffAttributeBytes.
 */
#include "writers/bifffile.h"

#include "core/codec.h"
#include "core/errors.h"

#include <QIODevice>
#include <QtEndian>

namespace {

enum : quint16 {
    kDimensions = 0x0000,
    kBlank = 0x0001,
    kInteger = 0x0002,
    kNumber = 0x0003,
    kLabel = 0x0004,
    kBoolErr = 0x0005,
    kBof = 0x0009,
    kEof = 0x000A,
    kNote = 0x001C,
    kColWidth = 0x0024,
    kFont = 0x0031,
    kCodePage = 0x0042,
};

void AppendWord(QByteArray& body, int value)
{
    char bytes[2];
    qToLittleEndian(quint16(value), bytes);
    body.append(bytes, 2);
}

QByteArray Cell(int row, int col, TCellAttributes attributes)
{
    QByteArray body;
    AppendWord(body, row);
    AppendWord(body, col);
    body += BiffAttributeBytes(attributes);
    return body;
}

// Texts go out as Windows-1250 bytes cut to 255, so their length fits the single length byte of
// LABEL and FONT.
QByteArray ShortText(const QString& text)
{
    return ToCp1250(text).left(255);
}

} // namespace

QByteArray BiffAttributeBytes(TCellAttributes a)
{
    // The first byte carries the hidden flag (0x80) and the locked flag (0x40).
    quint8 first = 0;
    if (a.has(caHidden))
        first |= 0x80;
    if (a.has(caLocked))
        first |= 0x40;

    quint8 second = 0;
    // The top two bits of the second byte hold a font index from 0 to 3. caFont1 wins over the
    // others and leaves 0. caFont2 alone gives 0x40, which is the second FONT record written by
    // startSheet, the title font.
    if (!a.has(caFont1)) {
        if (a.has(caFont2))
            second = 0x40;
        else if (a.has(caFont3))
            second = 0x80;
        else if (a.has(caFont4))
            second = 0xC0;
    }

    quint8 third = 0;
    if (a.has(caShaded))
        third |= 0x80;
    if (a.has(caBottomBorder))
        third |= 0x40;
    if (a.has(caTopBorder))
        third |= 0x20;
    if (a.has(caRightBorder))
        third |= 0x10;
    if (a.has(caLeftBorder))
        third |= 0x08;
    // The low bits take the alignment, and only the first of left, center and right counts.
    if (a.has(caLeft))
        third |= 1;
    else if (a.has(caCenter))
        third |= 2;
    else if (a.has(caRight))
        third |= 3;
    // Fill is added to the alignment value. caRight with caFill gives 3 + 4 = 7, and caFill alone
    // gives 4. The sum stays below the border bit 0x08.
    if (a.has(caFill))
        third += 4;

    QByteArray bytes;
    bytes.append(char(first)).append(char(second)).append(char(third));
    return bytes;
}

TBiffFile::TBiffFile(QIODevice& stream) : m_stream(stream)
{
    // Version 2, worksheet (16). Readers take text as ASCII unless the code
    // page is named right after the BOF.
    QByteArray bof;
    AppendWord(bof, 2);
    AppendWord(bof, 16);
    writeRecord(kBof, bof);
    QByteArray codePage;
    AppendWord(codePage, 1250);
    writeRecord(kCodePage, codePage);
}

void TBiffFile::startSheet(const TxlFont& detail, const TxlFont& title, const TxlFont& header)
{
    writeFont(detail);
    writeFont(title);
    writeFont(header);
    writeDimensions(0, 1025, 0, 4);
}

void TBiffFile::writeFont(const TxlFont& font)
{
    QByteArray body;
    // The size is written in twentieths of a point, so a 10-point font gives 200.
    AppendWord(body, font.size * 20);
    AppendWord(body, (font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) |
                         (font.strikeOut ? 8 : 0));
    const QByteArray name = ShortText(font.name);
    body.append(char(name.size())).append(name);
    writeRecord(kFont, body);
}

void TBiffFile::writeDimensions(int firstRow, int rowLimit, int firstCol, int colLimit)
{
    QByteArray body;
    AppendWord(body, firstRow);
    AppendWord(body, rowLimit);
    AppendWord(body, firstCol);
    AppendWord(body, colLimit);
    writeRecord(kDimensions, body);
}

void TBiffFile::writeColWidth(int col, int width)
{
    QByteArray body;
    // The first and last column of the range are the same column, so the width applies to that one
    // column.
    body.append(char(col)).append(char(col));
    AppendWord(body, width);
    writeRecord(kColWidth, body);
}

void TBiffFile::writeNote(int row, int col, const QString& text)
{
    QByteArray body;
    AppendWord(body, row);
    AppendWord(body, col);
    const QByteArray bytes = ShortText(text);
    // Unlike LABEL, the note's length goes out as a full word ahead of the text.
    AppendWord(body, int(bytes.size()));
    writeRecord(kNote, body + bytes);
}

void TBiffFile::writeBlank(int row, int col, TCellAttributes attributes)
{
    writeRecord(kBlank, Cell(row, col, attributes));
}

void TBiffFile::writeInteger(int row, int col, TCellAttributes attributes, qint64 value)
{
    // Values that do not fit an unsigned word go out as a NUMBER record: -1 and 70000 become -1.0
    // and 70000.0.
    if (value < 0 || value > 65535) {
        writeNumber(row, col, attributes, double(value));
        return;
    }
    QByteArray body = Cell(row, col, attributes);
    AppendWord(body, int(value));
    writeRecord(kInteger, body);
}

void TBiffFile::writeNumber(int row, int col, TCellAttributes attributes, double value)
{
    QByteArray body = Cell(row, col, attributes);
    char bytes[8];
    qToLittleEndian(value, bytes);
    body.append(bytes, 8);
    writeRecord(kNumber, body);
}

void TBiffFile::writeLabel(int row, int col, TCellAttributes attributes, const QString& text)
{
    const QByteArray bytes = ShortText(text);
    QByteArray body = Cell(row, col, attributes);
    body.append(char(bytes.size())).append(bytes);
    writeRecord(kLabel, body);
}

void TBiffFile::writeBoolean(int row, int col, TCellAttributes attributes, bool value)
{
    QByteArray body = Cell(row, col, attributes);
    // The value byte is followed by a zero byte.
    body.append(char(value ? 1 : 0)).append(char(0));
    writeRecord(kBoolErr, body);
}

void TBiffFile::finish()
{
    writeRecord(kEof, QByteArray());
}

void TBiffFile::writeRecord(quint16 id, const QByteArray& body)
{
    QByteArray record;
    AppendWord(record, id);
    AppendWord(record, int(body.size()));
    record += body;
    // A short write throws OvixError with the device's error text, so a failed record stops the
    // run.
    if (m_stream.write(record) != record.size())
        throw OvixError(m_stream.errorString());
}
