#include "core/download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

namespace {
// Writes the whole of `data` to `path` through a temporary file, so a failure
// leaves an existing file as it was.
bool WriteWholeFile(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

bool IsSuccessStatus(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Non-HTTP addresses (file:, ftp:) carry no status.
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
}

// Qt's HTTP reply can report a body cut short by the server closing the
// connection as complete, when the close arrives after the data; the declared
// length tells. A compressed body's declared length is not the length read.
bool IsWhole(const QNetworkReply& reply, qsizetype received)
{
    const QVariant declared = reply.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = reply.rawHeader("Content-Encoding");
    const bool encoded = !encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0;
    return !declared.isValid() || encoded || declared.toLongLong() == received;
}

bool IsDownloadable(const QUrl& address)
{
    return address.isValid() && !address.isRelative();
}

// Sends the request; the reply is aborted when it has not finished in time.
QNetworkReply* Get(QNetworkAccessManager& manager, const QUrl& address, int timeoutMs)
{
    QNetworkRequest request(address);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(timeoutMs);
    return reply;
}

// Writes a finished reply's body to the file when the transfer succeeded.
bool Keep(QNetworkReply& reply, const QString& localFile)
{
    if (reply.error() != QNetworkReply::NoError || !IsSuccessStatus(reply))
        return false;
    const QByteArray body = reply.readAll();
    return IsWhole(reply, body.size()) && WriteWholeFile(localFile, body);
}
} // namespace

bool DownloadFile(const QString& url, const QString& localFile, int timeoutMs)
{
    const QUrl address(url);
    if (!IsDownloadable(address))
        return false;
    QNetworkAccessManager manager;
    QNetworkReply* reply = Get(manager, address, timeoutMs);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = Keep(*reply, localFile);
    delete reply;
    return ok;
}

void StartDownload(const QString& url, const QString& localFile, int timeoutMs, QObject* context,
                   std::function<void(bool)> done)
{
    const QUrl address(url);
    if (!IsDownloadable(address)) {
        QTimer::singleShot(0, context, [done = std::move(done)] { done(false); });
        return;
    }
    // Owned by the context, so the transfer goes with it.
    auto* manager = new QNetworkAccessManager(context);
    QNetworkReply* reply = Get(*manager, address, timeoutMs);
    QObject::connect(reply, &QNetworkReply::finished, context,
                     [manager, reply, localFile, done = std::move(done)] {
                         const bool ok = Keep(*reply, localFile);
                         manager->deleteLater();
                         done(ok);
                     });
}
