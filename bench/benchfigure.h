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

// The median, min and max of several tries.
struct Spread
{
    double median = 0;
    double min = 0;
    double max = 0;
};

inline Spread SpreadOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? Spread{} : Spread{values[values.size() / 2], values.first(), values.last()};
}

// "median (min-max)" for the table.
inline QByteArray SpreadFigure(const Spread& s, int decimals)
{
    return Figure(s.median, decimals) + " (" + Figure(s.min, decimals) + "-" + Figure(s.max, decimals) + ")";
}

// The tries' spread as a line of the benchmark's output and a figure.
inline void PrintSpread(const char* what, const QList<double>& values, const char* unit, int decimals)
{
    const Spread s = SpreadOf(values);
    std::printf("%s: median %.*f, min %.*f, max %.*f %s\n", what, decimals, s.median, decimals, s.min,
                decimals, s.max, unit);
    PrintFigure(what, SpreadFigure(s, decimals), {}, (QByteArray(unit) + ", median (min-max)").constData());
}
