#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;

// Where a picture is drawn in a panel: a picture narrower and lower than the
// panel keeps its size, centred; any other is scaled by the smaller of the two
// ratios (sizes rounded half to even) and centred.
QRect FitPhoto(QSize picture, QSize panel);

// A photo panel: the photo fitted by FitPhoto, or a placeholder picture
// filling the panel when there is no photo or the file is not a picture.
class PhotoView : public QWidget
{
    Q_OBJECT

public:
    explicit PhotoView(QWidget* parent = nullptr);

    // Shows the picture file; a missing or unreadable file shows the
    // placeholder.
    void showFile(const QString& path);
    void showPlaceholder();

    bool hasPhoto() const { return !m_photo.isNull(); }
    // Where the photo is drawn now (empty while the placeholder shows).
    QRect photoRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QLabel* m_placeholder;
    QLabel* m_image;
    QImage m_photo;
};
