#include "export/ftpupload.h"

#include "core/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {

const QString kPartSuffix = QStringLiteral(".part");

void InitCurlOnce()
{
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!done)
        throw OvixError(QStringLiteral("Az FTP kliens nem indítható."));
}

// Curl's string lists, freed with their owner.
struct SlistDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

Slist Commands(const QStringList& commands)
{
    curl_slist* list = nullptr;
    for (const QString& command : commands)
        list = curl_slist_append(list, command.toUtf8().constData());
    return Slist(list);
}

struct CurlDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// A name that goes into an FTP command line must not end it early.
void RefuseControlCharacters(const QString& text, const QString& what)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20)
            throw OvixError(QStringLiteral("%1 nem küldhető FTP-n: vezérlő karaktert tartalmaz.").arg(what));
    }
}

// The folder as the path of an address: a folder starting with "/" is taken
// from the server's root, any other from the login folder.
QString FolderPath(const QString& folder)
{
    QString path;
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (folder.startsWith(QLatin1Char('/')))
        path = QStringLiteral("/%2F");
    for (const QString& part : parts)
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(part));
    return path;
}

// The folder as a prefix of the names in the commands sent before a change
// of folder.
QString CommandPrefix(const QString& folder)
{
    QString prefix = folder;
    while (prefix.size() > 1 && prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    return prefix.isEmpty() || prefix == QLatin1String("/") ? prefix : prefix + QLatin1Char('/');
}

size_t ReadChunk(char* buffer, size_t size, size_t count, void* file)
{
    const qint64 read = static_cast<QFile*>(file)->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

// Every line the server sends; the last one tells why it refused, when it
// is a refusal at all.
size_t KeepReply(char* buffer, size_t size, size_t count, void* reply)
{
    const QString line = QString::fromUtf8(buffer, qsizetype(size * count)).trimmed();
    if (!line.isEmpty())
        *static_cast<QString*>(reply) = line;
    return size * count;
}

// One session with the server: log in, change into the folder of `url` and,
// when a file is given, store it there; the commands run before (`quote`,
// from the login folder) or after the transfer (`postquote`).
class FtpSession
{
public:
    explicit FtpSession(const FtpTarget& target) : m_target(target), m_curl(curl_easy_init())
    {
        if (!m_curl)
            throw OvixError(QStringLiteral("Az FTP kliens nem indítható."));
        m_error[0] = '\0';
    }

    CURLcode run(const QString& path, QFile* file, const QStringList& quote, const QStringList& postquote)
    {
        CURL* c = m_curl.get();
        const QByteArray url = (QStringLiteral("ftp://") + m_target.host + QLatin1Char(':') +
                                QString::number(m_target.port) + path)
                                   .toUtf8();
        const QByteArray user = m_target.user.toUtf8();
        const QByteArray password = m_target.password.toUtf8();
        const Slist before = Commands(quote);
        const Slist after = Commands(postquote);
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_error);
        curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        // Passive mode: the desk behind a firewall opens every connection.
        curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
        const long seconds = m_target.timeoutSeconds;
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, seconds);
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconds);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &KeepReply);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &m_reply);
        curl_easy_setopt(c, CURLOPT_QUOTE, before.get());
        curl_easy_setopt(c, CURLOPT_POSTQUOTE, after.get());
        if (file) {
            curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(c, CURLOPT_READFUNCTION, &ReadChunk);
            curl_easy_setopt(c, CURLOPT_READDATA, file);
            curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file->size()));
        } else {
            curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        }
        return curl_easy_perform(c);
    }

    // The server's last reply when it refused (4xx, 5xx): a positive one,
    // such as the "125" that opens a transfer, did not cause the failure.
    QString refusal() const
    {
        const QChar first = m_reply.isEmpty() ? QChar() : m_reply.front();
        return first == QLatin1Char('4') || first == QLatin1Char('5') ? m_reply : QString();
    }
    // The client library's own words on the failure, in English.
    QString detail(CURLcode code) const
    {
        const QString text = QString::fromLocal8Bit(m_error).trimmed();
        return text.isEmpty() ? QString::fromLatin1(curl_easy_strerror(code)) : text;
    }

private:
    const FtpTarget& m_target;
    std::unique_ptr<CURL, CurlDeleter> m_curl;
    char m_error[CURL_ERROR_SIZE];
    QString m_reply;
};

QString Reason(CURLcode code, const FtpTarget& target, const QString& name)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Az FTP kiszolgáló nem található: %1").arg(target.host);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Nem sikerült kapcsolódni az FTP kiszolgálóhoz: %1:%2")
            .arg(target.host)
            .arg(target.port);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Az FTP kiszolgáló nem fogadta el a bejelentkezést (felhasználó: %1).")
            .arg(target.user);
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Az FTP kiszolgálón nem érhető el a mappa: %1").arg(target.folder);
    case CURLE_UPLOAD_FAILED:
    case CURLE_PARTIAL_FILE:
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("Az FTP kiszolgáló nem fogadta az állományt: %1").arg(name);
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("Az FTP kiszolgáló nem nevezte át a feltöltött állományt: %1 → %2")
            .arg(name + kPartSuffix, name);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Az FTP kiszolgáló nem válaszolt %1 másodpercen belül.")
            .arg(target.timeoutSeconds);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Az FTP feltöltés megszakadt: %1. Megszakadt a kapcsolat az FTP kiszolgálóval.")
            .arg(name);
    default:
        return QStringLiteral("Az FTP feltöltés nem sikerült: %1").arg(name);
    }
}

// The reason in Hungarian, then what caused it: the server's refusal when
// it refused, otherwise the client library's own words.
[[noreturn]] void Fail(CURLcode code, const FtpSession& session, const FtpTarget& target, const QString& name)
{
    QString message = Reason(code, target, name);
    const QString refusal = session.refusal();
    if (!refusal.isEmpty())
        message += QStringLiteral("\nA kiszolgáló válasza: ") + refusal;
    else
        message += QStringLiteral("\nAz FTP kliens hibaüzenete: ") + session.detail(code);
    throw OvixError(message);
}

} // namespace

FtpTarget FtpTargetOf(const QString& server, const QString& user, const QString& password,
                      const QString& folder)
{
    FtpTarget target;
    target.host = server.trimmed();
    target.user = user;
    target.password = password;
    target.folder = folder.trimmed();
    const int colon = target.host.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const int port = colon > 0 ? target.host.mid(colon + 1).toInt(&ok) : 0;
    if (ok && port > 0 && port < 65536) {
        target.port = port;
        target.host.truncate(colon);
    }
    return target;
}

void FtpUpload(const FtpTarget& target, const QString& localFile)
{
    const QString name = QFileInfo(localFile).fileName();
    RefuseControlCharacters(name, QStringLiteral("Az állomány neve"));
    RefuseControlCharacters(target.folder, QStringLiteral("Az FTP mappa neve"));
    RefuseControlCharacters(target.user + target.password, QStringLiteral("Az FTP felhasználó vagy jelszó"));
    if (target.host.isEmpty())
        throw OvixError(QStringLiteral("Nincs megadva az FTP kiszolgáló."));
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        throw OvixError(QStringLiteral("A feltöltendő állomány nem olvasható: %1\nA rendszer hibaüzenete: %2")
                            .arg(localFile, file.errorString()));
    InitCurlOnce();

    const QString part = name + kPartSuffix;
    const QString folderPath = FolderPath(target.folder);
    FtpSession upload(target);
    const CURLcode code =
        upload.run(folderPath + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(part)), &file,
                   {}, {QStringLiteral("RNFR ") + part, QStringLiteral("RNTO ") + name});
    if (code == CURLE_OK)
        return;
    if (code != CURLE_QUOTE_ERROR)
        Fail(code, upload, target, name);
    // Some servers rename onto no existing file: the old one goes first.
    const QString prefix = CommandPrefix(target.folder);
    FtpSession rename(target);
    const CURLcode renamed =
        rename.run(QStringLiteral("/"), nullptr,
                   {QStringLiteral("*DELE ") + prefix + name, QStringLiteral("RNFR ") + prefix + part,
                    QStringLiteral("RNTO ") + prefix + name},
                   {});
    if (renamed != CURLE_OK)
        Fail(renamed, rename, target, name);
}
