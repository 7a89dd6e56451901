/*
 * Reads and writes window positions and sizes in the configuration file, one section per window,
 * and pulls a stored rectangle back into the visible work area.
 */
#include "core/formgeometry.h"

#include "core/errors.h"
#include "core/inifile.h"
#include "core/paths.h"

namespace {
void FitAxis(int& pos, int& size, int edge)
{
    // Example: edge 1920, pos 1500 and size 600 end at 2100, so pos becomes 1320. With size 2000,
    // pos becomes 0 and size becomes 1920. A window that already fits is left as it is.
    if (pos + size > edge) {
        if (size < edge) {
            pos = edge - size;
        } else {
            pos = 0;
            size = edge;
        }
    }
}
} // namespace

QRect FitIntoWorkArea(const QRect& bounds, const QRect& workArea)
{
    // These are the right and bottom edges as coordinates, not sizes. A left past the right edge
    // is reset to 0, not to the work area's own x.
    const int w = workArea.x() + workArea.width();
    const int h = workArea.y() + workArea.height();
    int left = bounds.x(), top = bounds.y(), width = bounds.width(), height = bounds.height();
    if (left > w)
        left = 0;
    if (top > h)
        top = 0;
    FitAxis(left, width, w);
    FitAxis(top, height, h);
    return QRect(left, top, width, height);
}

QPoint LoadFormPos(const QString& section)
{
    const IniFile ini = Ini();
    return QPoint(ini.readInt(section, QStringLiteral("Left"), 10),
                  ini.readInt(section, QStringLiteral("Top"), 10));
}

void SaveFormPos(const QString& section, int left, int top)
{
    try {
        const IniFile ini = Ini();
        ini.writeInt(section, QStringLiteral("Left"), left);
        ini.writeInt(section, QStringLiteral("Top"), top);
    } catch (const OvixError&) {
        // Losing a window position is not worth interrupting the operator.
    }
}

QRect LoadFormBounds(const QString& section, int currentWidth, int currentHeight)
{
    const IniFile ini = Ini();
    const QRect stored(ini.readInt(section, QStringLiteral("Left"), 10),
                       ini.readInt(section, QStringLiteral("Top"), 10),
                       ini.readInt(section, QStringLiteral("Width"), currentWidth),
                       ini.readInt(section, QStringLiteral("Height"), currentHeight));
    return FitIntoWorkArea(stored, WorkArea());
}

// Height comes before width in the parameters. Unlike SaveFormPos, a failed write throws here.
void SaveFormBounds(const QString& section, int left, int top, int height, int width)
{
    const IniFile ini = Ini();
    ini.writeInt(section, QStringLiteral("Left"), left);
    ini.writeInt(section, QStringLiteral("Top"), top);
    ini.writeInt(section, QStringLiteral("Width"), width);
    ini.writeInt(section, QStringLiteral("Height"), height);
}
