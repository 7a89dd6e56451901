/*
 * Hides a code-page byte string by putting three random filler bytes in front, then each byte
 * raised by one and followed by another filler; UnscrambleText reads back every second byte from
 * the fourth.
 */
#include "core/scramble.h"

#include <QRandomGenerator>

namespace {
char RandomFiller()
{
    // Fillers take the values 33 to 87.
    return static_cast<char>(QRandomGenerator::global()->bounded(33, 88));
}
} // namespace

QByteArray ScrambleText(const QByteArray& cp1250Bytes)
{
    QByteArray result;
    result.reserve(3 + 2 * cp1250Bytes.size());
    for (int i = 0; i < 3; ++i)
        result += RandomFiller();
    for (char c : cp1250Bytes) {
        // Wraps around through unsigned char: 255 becomes 0, and UnscrambleText turns it back into
        // 255.
        result += static_cast<char>(static_cast<unsigned char>(c) + 1);
        result += RandomFiller();
    }
    return result;
}

QByteArray UnscrambleText(const QByteArray& scrambled)
{
    QByteArray result;
    // Positions 3, 5, 7 and so on hold the shifted bytes, and the fillers are skipped.
    for (qsizetype i = 3; i < scrambled.size(); i += 2)
        result += static_cast<char>(static_cast<unsigned char>(scrambled.at(i)) - 1);
    return result;
}
