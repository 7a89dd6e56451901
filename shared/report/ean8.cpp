/*
 * Draws an EAN-8 barcode from zint's vector output, scaling zint's bars and human-readable digits
 * into the given box with QPainter. The code is first checked against Ean8CheckDigit, and only its
 * first seven digits go to zint.
 */
#include "report/ean8.h"

#include "core/textfields.h"
#include "report/printfont.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <zint.h>

bool DrawEan8(QPainter& painter, const QRectF& box, const QString& code)
{
    const QString digits = code.trimmed();
    const bool allDigits =
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The length and digit tests come first, so Ean8CheckDigit, which throws on bad input, only
    // ever sees eight digits.
    if (digits.size() != 8 || !allDigits || Ean8CheckDigit(digits) != digits.right(1))
        return false;
    // zint adds the check digit to the seven it encodes.
    const QByteArray data = digits.left(7).toLatin1();
    // The unique_ptr frees the symbol with ZBarcode_Delete on every return path.
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                          &ZBarcode_Delete);
    // BARCODE_EANX picks the EAN variant from the data's length, and seven digits make EAN-8.
    symbol->symbology = BARCODE_EANX;
    symbol->height = 40;
    symbol->show_hrt = 1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    // A failure in encoding or vector output, or no vector at all, returns false with nothing
    // drawn.
    if (ZBarcode_Encode(symbol.get(), bytes, data.size()) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return false;

    // The symbol with its quiet zones, which scanners need, fills the box.
    const zint_vector& vector = *symbol->vector;
    const QRectF drawn(0, 0, vector.width, vector.height);
    // The two axes scale separately, so the symbol stretches to the box's aspect rather than
    // keeping its own.
    const double sx = box.width() / drawn.width();
    const double sy = box.height() / drawn.height();
    const auto x = [&](double zx) { return box.left() + (zx - drawn.left()) * sx; };
    const auto y = [&](double zy) { return box.top() + (zy - drawn.top()) * sy; };
    // Pen, brush and font are restored afterwards, so the caller's painter settings are unchanged.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* r = vector.rectangles; r; r = r->next)
        painter.drawRect(QRectF(x(r->x), y(r->y), r->width * sx, r->height * sy));
    painter.setPen(Qt::black);
    for (const zint_vector_string* s = vector.strings; s; s = s->next) {
        QFont font = PrintFont({QStringLiteral("Arial")});
        // The digits' size follows the vertical scale only, with a floor of one pixel.
        font.setPixelSize(qMax(1, qRound(s->fsize * sy)));
        painter.setFont(font);
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(s->text), s->length);
        // The string's y is its baseline; x is its centre, start or end.
        const double width = painter.fontMetrics().horizontalAdvance(text);
        double left = x(s->x);
        // halign 0 centres the text on x, 2 makes it end at x, and any other value starts it at x.
        if (s->halign == 0)
            left -= width / 2;
        else if (s->halign == 2)
            left -= width;
        painter.drawText(QPointF(left, y(s->y)), text);
    }
    painter.restore();
    return true;
}
