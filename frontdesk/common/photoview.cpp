/*
 * Shows a guest photo or a drawn placeholder in a resizable panel. Two child labels share the
 * widget: the placeholder always covers the whole panel, and the image label is sized by FitPhoto
 * from the loaded image and the panel size. A null m_photo marks the placeholder state. Every
 * state change and every resize ends in layOut.
 */
#include "common/photoview.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

// A grey head and shoulders, drawn once.
QPixmap PlaceholderPicture()
{
    QPixmap pixmap(120, 150);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(190, 190, 190));
    painter.drawEllipse(QRectF(32, 14, 56, 62));
    QPainterPath shoulders;
    shoulders.moveTo(8, 150);
    shoulders.cubicTo(8, 96, 112, 96, 112, 150);
    painter.drawPath(shoulders);
    return pixmap;
}

int RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is round-half-to-even by default, so 2.5
    // becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

QRect FitPhoto(QSize picture, QSize panel)
{
    // An empty picture gets no place, and returning early also avoids dividing by a zero side.
    if (picture.isEmpty())
        return QRect();
    QSize shown = picture;
    // A picture that reaches either panel side is scaled, even one that fits exactly. For example,
    // 800x600 in a 400x400 panel gives factor min(0.5, 0.667) = 0.5, so it is shown at 400x300 at
    // (0,50).
    if (picture.width() >= panel.width() || picture.height() >= panel.height()) {
        const double factor =
            std::min(double(panel.width()) / picture.width(), double(panel.height()) / picture.height());
        shown = QSize(RoundHalfEven(picture.width() * factor), RoundHalfEven(picture.height() * factor));
    }
    // Centring uses integer division, so an odd leftover pixel goes to the right and below.
    return QRect((panel.width() - shown.width()) / 2, (panel.height() - shown.height()) / 2, shown.width(),
                 shown.height());
}

PhotoView::PhotoView(QWidget* parent)
    : QWidget(parent), m_placeholder(new QLabel(this)), m_image(new QLabel(this))
{
    m_placeholder->setObjectName(QStringLiteral("PlaceholderImage"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setPixmap(PlaceholderPicture());
    m_image->setObjectName(QStringLiteral("PhotoImage"));
    // With scaled contents, the label's geometry alone decides the drawn size.
    m_image->setScaledContents(true);
    showPlaceholder();
}

void PhotoView::showFile(const QString& path)
{
    // The reader, not QImage(path), so that a file that is no picture stays
    // quiet and simply shows the placeholder.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // A path that is no file is never read and leaves a null image.
    m_photo = QFileInfo(path).isFile() ? reader.read() : QImage();
    if (m_photo.isNull()) {
        showPlaceholder();
        return;
    }
    m_image->setPixmap(QPixmap::fromImage(m_photo));
    m_placeholder->hide();
    m_image->show();
    layOut();
}

void PhotoView::showPlaceholder()
{
    m_photo = QImage();
    m_image->clear();
    m_image->hide();
    m_placeholder->show();
    layOut();
}

QRect PhotoView::photoRect() const
{
    return hasPhoto() ? m_image->geometry() : QRect();
}

void PhotoView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void PhotoView::layOut()
{
    // The placeholder is resized even while hidden, so it is ready whenever it is shown.
    m_placeholder->setGeometry(rect());
    if (hasPhoto())
        m_image->setGeometry(FitPhoto(m_photo.size(), size()));
}
