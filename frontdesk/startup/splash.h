#pragma once

#include <QTimer>
#include <QWidget>

// The product picture shown over the desk at start; it fades out by itself
// and never blocks the main window.
class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // Shows the picture, starts fading after a second and deletes itself at the end.
    void start();
    // 0..255, as the fade counts.
    int opacityLevel() const { return m_level; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void fadeStep();

    QTimer m_wait;
    QTimer m_fade;
    int m_level = 255;
};
