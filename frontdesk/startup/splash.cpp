/*
 * A frameless, always-on-top tool window shows the product picture on white, centred on the
 * primary screen. After a one-second single-shot wait, a 21 ms timer lowers its opacity until it
 * closes and, through WA_DeleteOnClose, deletes itself. ShowSplash creates one without a parent
 * and starts it.
 */
#include "startup/splash.h"

#include "common/programinfo.h"
#include "startup/startupwindows.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("Tfrm_Logo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(600, 314);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_wait.setObjectName(QStringLiteral("Timer1"));
    m_wait.setSingleShot(true);
    m_wait.setInterval(1000);
    m_fade.setObjectName(QStringLiteral("Timer2"));
    m_fade.setInterval(21);
    connect(&m_wait, &QTimer::timeout, this, [this] { m_fade.start(); });
    connect(&m_fade, &QTimer::timeout, this, &SplashWindow::fadeStep);
}

void SplashWindow::start()
{
    show();
    m_wait.start();
}

void SplashWindow::fadeStep()
{
    // Starting at 255 and going down by tens, 22 steps set the opacity from 245/255 to 35/255. The
    // 23rd step reaches 25, stops the timer and closes, about 0.48 s after the wait.
    m_level -= 10;
    if (m_level <= 33) {
        m_fade.stop();
        close();
        return;
    }
    setWindowOpacity(m_level / 255.0);
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    // Drawn at the top-left corner, not scaled to the fixed 600 by 314 size.
    QPainter(this).drawPixmap(0, 0, ProductPicture());
}

void ShowSplash()
{
    (new SplashWindow)->start();
}
