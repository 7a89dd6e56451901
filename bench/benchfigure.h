#pragma once

#include <QByteArray>
#include <cstdio>

// One figure as a tab-separated line beside a benchmark's own output, for
// bench/run.sh to gather into one table:
//   FIGURE <what> <ours> <peer's figure or -> <unit>
inline void PrintFigure(const char* what, const QByteArray& ours, const QByteArray& peer, const char* unit)
{
    std::printf("FIGURE\t%s\t%s\t%s\t%s\n", what, ours.constData(), peer.isEmpty() ? "-" : peer.constData(),
                unit);
    std::fflush(stdout);
}

inline QByteArray Figure(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals);
}
