#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QTest>

#include "support/testprinter.h"

// Reading printed pages back with poppler's tools and the PDF queue of the
// private print server (scripts/printer-start.sh).

// The text of a PDF as pdftotext lays it out.
inline QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first page of a PDF as a PNG file of 10 pixels per millimetre beside
// it (its path), or as a picture.
inline QString PdfPictureFile(const QString& pdf)
{
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, prefix});
    return prefix + QStringLiteral(".png");
}

inline QImage PdfPicture(const QString& pdf)
{
    return QImage(PdfPictureFile(pdf));
}

// The bounding box, in millimetres, of the dark pixels inside a region given
// in millimetres; empty when there are none.
inline QRectF DarkBox(const QImage& page, const QRectF& regionMm)
{
    const QRect region = QRect(qRound(regionMm.left() * 10), qRound(regionMm.top() * 10),
                               qRound(regionMm.width() * 10), qRound(regionMm.height() * 10))
                             .intersected(page.rect());
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (qGray(page.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    return QRectF(left / 10.0, top / 10.0, (right + 1 - left) / 10.0, (bottom + 1 - top) / 10.0);
}

// The PDFs of the queue whose job names begin with the prefix; the queue
// puts them in ~/PDF, named after the job (sometimes with a tail).
inline QStringList QueuedPdfs(const QString& prefix)
{
    QDir dir(QDir::homePath() + QStringLiteral("/PDF"));
    QStringList paths;
    for (const QString& name : dir.entryList({prefix + QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

// Removes them with the pictures made of them.
inline void RemoveQueuedPdfs(const QString& prefix)
{
    QDir dir(QDir::homePath() + QStringLiteral("/PDF"));
    for (const QString& name : dir.entryList({prefix + QStringLiteral("*")}, QDir::Files))
        QFile::remove(dir.filePath(name));
}

// Waits until `count` complete PDFs of the prefix arrived; their paths.
inline QStringList WaitForPdfs(const QString& prefix, int count = 1)
{
    // Those that arrived are handed back even when the wait ran out.
    (void)QTest::qWaitFor(
        [&] {
            const QStringList paths = QueuedPdfs(prefix);
            if (paths.size() < count)
                return false;
            for (const QString& path : paths) {
                if (PdfText(path).isEmpty())
                    return false;
            }
            return true;
        },
        60000);
    return QueuedPdfs(prefix);
}

// The number of jobs the queue has taken so far.
inline int QueuedJobCount()
{
    QProcess p;
    p.start(QStringLiteral("lpstat"),
            {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), TestPrinter()});
    p.waitForFinished(30000);
    return int(p.readAllStandardOutput().count('\n'));
}
