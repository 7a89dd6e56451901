/*
 * Collects fixed program facts: the version string, help, home page and mail links built from
 * constants, contact lines, a product picture painted in code, and the application title kept as a
 * property of the application object.
 */
#include "common/programinfo.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

namespace {
constexpr const char* kDocumentationServer = "https://docs.vemora.example";
constexpr const char* kHomePage = "https://www.vemora.example";
constexpr const char* kMailAddress = "info@vemora.example";
} // namespace

QString ProgramVersion()
{
    return QStringLiteral("23.0.0.67");
}

QString HelpUrl()
{
    return QString::fromLatin1(kDocumentationServer) + QStringLiteral("/prgdocs/index.php?prg=2");
}

QString HomePageUrl()
{
    return QString::fromLatin1(kHomePage);
}

QString MailUrl()
{
    QUrl url(QStringLiteral("mailto:") + QString::fromLatin1(kMailAddress));
    QUrlQuery query;
    // With QUrlQuery and FullyEncoded, the subject is percent-encoded, so its space becomes %20 in
    // the mailto link.
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Ovix.Net program"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QStringList ContactLines()
{
    return {QStringLiteral("Vemora Kft."), QStringLiteral("Web: ") + HomePageUrl(),
            QStringLiteral("E-mail: ") + QString::fromLatin1(kMailAddress)};
}

QPixmap ProductPicture()
{
    QPixmap picture(600, 314);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 314);
    sky.setColorAt(0, QColor(0x1e, 0x6f, 0xb8));
    sky.setColorAt(1, QColor(0x8f, 0xd3, 0xf4));
    // The gradient fill covers every pixel of the new pixmap before anything else is drawn.
    p.fillRect(picture.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 120), 6));
    // Rows of half-ellipse arcs, 80 px wide and 22 px apart, start at y=220. Each row begins left
    // of the picture and runs past its 600 px edge so it reaches both sides. The span 180*16 is
    // half a turn in Qt's sixteenths of a degree.
    for (int y = 220; y < 314; y += 22)
        for (int x = -40; x < 640; x += 80)
            p.drawArc(x, y, 80, 30, 0, 180 * 16);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"), 48, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 60, 600, 90), Qt::AlignCenter, QStringLiteral("Ovix.Net"));
    p.setFont(QFont(QStringLiteral("Arial"), 16));
    p.drawText(QRect(0, 150, 600, 40), Qt::AlignCenter, QStringLiteral("beléptető rendszer"));
    return picture;
}

void SetApplicationTitle(const QString& title)
{
    // Kept as a dynamic property of the application object, so qApp must exist before the first
    // call.
    qApp->setProperty("ovixTitle", title);
}

QString ApplicationTitle()
{
    // Before any title is set, the property is invalid and the result is an empty string.
    return qApp->property("ovixTitle").toString();
}
