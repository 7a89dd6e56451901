/*
 * Converts dialog units to pixels for a font: a horizontal unit is a quarter of the average width
 * of the 52 Latin letters, and a vertical unit is an eighth of the font height.
 */
#include "ui/dialogunits.h"

#include <QFontMetrics>

namespace {

const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// n * numerator / denominator, rounded half away from zero.
int MulDiv(int n, int numerator, int denominator)
{
    // The product is taken in 64 bits so it cannot overflow. Because division truncates toward
    // zero, adding or subtracting half rounds halves away from zero: 3/2 gives 2, and -3/2 gives
    // -2.
    const long long product = static_cast<long long>(n) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    m_averageCharWidth = MulDiv(metrics.horizontalAdvance(kLetters), 1, static_cast<int>(kLetters.size()));
    m_fontHeight = metrics.height();
}

int DialogUnits::x(int units) const
{
    // With an average width of 7, 10 units give (70 + 2) / 4 = 18 pixels.
    return MulDiv(units, m_averageCharWidth, 4);
}

int DialogUnits::y(int units) const
{
    return MulDiv(units, m_fontHeight, 8);
}
