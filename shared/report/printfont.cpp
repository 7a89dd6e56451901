/*
 * Maps a report's Windows font family to one with matching widths and builds the QFont with the
 * layout's size, weight and slant. The family is matched ignoring case. Tahoma goes through
 * TahomaFamily, which registers the fonts-wine files once per process.
 */
#include "report/printfont.h"

#include <QFontDatabase>
#include <QHash>

namespace {

// fonts-wine keeps its fonts out of fontconfig's folders.
const char* const kTahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

// Tahoma, or the nearest in width when its files are missing.
QString TahomaFamily()
{
    // Runs on the first call only. Both files are registered, the family name is taken from the
    // first one that loads, and Liberation Sans stands in when neither loads.
    static const QString family = [] {
        QString loaded;
        for (const char* file : kTahomaFiles) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && loaded.isEmpty())
                loaded = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return loaded.isEmpty() ? QStringLiteral("Liberation Sans") : loaded;
    }();
    return family;
}

QString MetricFamily(const QString& family)
{
    static const QHash<QString, QString> liberation = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    const QString key = family.toLower();
    if (key == QLatin1String("tahoma"))
        return TahomaFamily();
    // A family that is not in the table is returned as given.
    return liberation.value(key, family);
}

} // namespace

QFont PrintFont(const ReportFont& f)
{
    QFont font(MetricFamily(f.family));
    font.setPointSizeF(f.points);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}
