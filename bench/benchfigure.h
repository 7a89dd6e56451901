#pragma once

#include <QByteArray>
#include <QList>
#include <algorithm>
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

// A figure of several tries: the median, then the least and the most.
inline void PrintSpread(const char* what, QList<double> values, const char* unit, int decimals)
{
    std::sort(values.begin(), values.end());
    const double median = values[values.size() / 2];
    std::printf("%s: median %.*f, min %.*f, max %.*f %s\n", what, decimals, median, decimals, values.first(),
                decimals, values.last(), unit);
    PrintFigure(what,
                Figure(median, decimals) + " (" + Figure(values.first(), decimals) + "-" +
                    Figure(values.last(), decimals) + ")",
                {}, (QByteArray(unit) + ", median (min-max)").constData());
}
