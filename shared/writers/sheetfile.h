#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <initializer_list>

enum TCellType { ctBlank, ctInteger, ctDouble, ctLabel, ctBoolean };

enum TCellAttribute {
    caHidden,
    caLocked,
    caShaded,
    caBottomBorder,
    caTopBorder,
    caRightBorder,
    caLeftBorder,
    caFont1,
    caFont2,
    caFont3,
    caFont4,
    caLeft,
    caCenter,
    caRight,
    caFill
};

class TCellAttributes
{
public:
    TCellAttributes() = default;
    TCellAttributes(std::initializer_list<TCellAttribute> attributes)
    {
        for (TCellAttribute a : attributes)
            include(a);
    }
    bool has(TCellAttribute a) const { return m_bits & (1u << a); }
    void include(TCellAttribute a) { m_bits |= quint16(1u << a); }
    void exclude(TCellAttribute a) { m_bits &= quint16(~(1u << a)); }
    quint16 bits() const { return m_bits; }
    bool operator==(const TCellAttributes&) const = default;

private:
    quint16 m_bits = 0;
};

struct TxlFont
{
    QString name = QStringLiteral("Arial");
    int size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// One worksheet being written: the cell records of the workbook writer, in
// whatever file format. Rows and columns count from 0. A failing write
// throws OvixError with the reason.
class SheetFile
{
public:
    virtual ~SheetFile() = default;

    // The most rows the format can hold.
    virtual int maxRows() const = 0;
    // The records that open the sheet. Font 0 is the detail font, 1 the
    // title's, 2 the header's.
    virtual void startSheet(const TxlFont& detail, const TxlFont& title, const TxlFont& header) = 0;
    virtual void writeColWidth(int col, int width) = 0; // 1/256 of a character
    virtual void writeNote(int row, int col, const QString& text) = 0;
    virtual void writeBlank(int row, int col, TCellAttributes attributes) = 0;
    virtual void writeInteger(int row, int col, TCellAttributes attributes, qint64 value) = 0;
    virtual void writeNumber(int row, int col, TCellAttributes attributes, double value) = 0;
    virtual void writeLabel(int row, int col, TCellAttributes attributes, const QString& text) = 0;
    virtual void writeBoolean(int row, int col, TCellAttributes attributes, bool value) = 0;
    // A date, time or date-time value of a text column: as its text unless
    // the format knows dates.
    virtual void writeDate(int row, int col, TCellAttributes attributes, const QVariant& value);
    // Ends the worksheet; only a finished sheet is a complete file.
    virtual void finish() = 0;
};
