#include "ui/dialogplacement.h"

#include "core/formgeometry.h"

#include <QWidget>

void ApplyFontSize(QWidget* window, int pointSize)
{
    QFont font = window->font();
    font.setPointSize(pointSize > 0 ? pointSize : 9);
    window->setFont(font);
}

void RestorePos(QWidget* window, const QString& section)
{
    window->move(LoadFormPos(section));
}

void StorePos(const QWidget* window, const QString& section)
{
    SaveFormPos(section, window->x(), window->y());
}

void RestoreSize(QWidget* window, const QString& section)
{
    window->resize(LoadFormBounds(section, window->width(), window->height()).size());
}

void RestoreBounds(QWidget* window, const QString& section)
{
    // Left and Top are stored from pos(), the frame's corner; setGeometry()
    // would place the client area there and the window would creep up by its
    // title bar at every opening.
    const QRect bounds = LoadFormBounds(section, window->width(), window->height());
    window->resize(bounds.size());
    window->move(bounds.topLeft());
}

void StoreBounds(const QWidget* window, const QString& section)
{
    SaveFormBounds(section, window->x(), window->y(), window->height(), window->width());
}
