/*
 * Checks a MySQL-protocol server's TLS before any login is sent. The code connects a QSslSocket,
 * reads the greeting packet and checks that the greeting offers CLIENT_SSL. It then sends the
 * short TLS request and runs the handshake under a trust setting chosen from TlsSettings. It
 * returns the SHA-1 fingerprint of the server's certificate and aborts the connection. Every
 * failure is thrown as a SqlError with Hungarian text and a client error code, and NotSent() tells
 * the operator that no password left the machine.
 */
#include "core/servertls.h"

#include "core/errors.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <errmsg.h>
#include <mysql.h>

namespace {

// A greeting that claims a length of zero or more than this is taken as coming from something
// other than a database server.
constexpr qsizetype kLongestGreeting = 64 * 1024;
constexpr uchar kProtocolVersion = 10;
constexpr uchar kErrorPacket = 0xFF;
constexpr uchar kUtf8mb4 = 45;

QString Where(const QString& host, int port)
{
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

QString NotSent()
{
    return QStringLiteral(" A program a jelszót nem küldte el.");
}

[[noreturn]] void NotAServer(const QString& where)
{
    throw SqlError::Told(QStringLiteral("A(z) %1 címen nem adatbázis-kiszolgáló válaszolt.").arg(where) +
                             NotSent(),
                         CR_SERVER_HANDSHAKE_ERR);
}

void WaitFor(QSslSocket& socket, qint64 bytes, int timeoutMs, const QString& where)
{
    // The loop is needed because one readyRead may bring fewer bytes than required. Each wait gets
    // the full timeout again.
    while (socket.bytesAvailable() < bytes) {
        if (!socket.waitForReadyRead(timeoutMs))
            throw SqlError::Told(QStringLiteral("A kiszolgáló (%1) nem küldte el a bemutatkozását: %2")
                                     .arg(where, socket.errorString()),
                                 CR_SERVER_LOST);
    }
}

// One packet of the client/server protocol: three bytes of length, one of
// sequence, then the payload.
QByteArray ReadPacket(QSslSocket& socket, int timeoutMs, const QString& where)
{
    WaitFor(socket, 4, timeoutMs, where);
    const QByteArray header = socket.read(4);
    // The low three bytes give the length; the fourth byte, the sequence number, is masked off.
    const qsizetype length = qFromLittleEndian<quint32>(header.constData()) & 0xFFFFFF;
    if (length == 0 || length > kLongestGreeting)
        NotAServer(where);
    WaitFor(socket, length, timeoutMs, where);
    return socket.read(length);
}

// The capability flags of the server's greeting. A greeting that is an
// error (too many connections, a host not allowed) throws the server's text.
quint32 GreetingCapabilities(const QByteArray& greeting, const QString& where)
{
    const auto byte = [&](qsizetype at) { return static_cast<uchar>(greeting.at(at)); };
    // An error packet holds 0xFF, then a two-byte little-endian code, then an optional "#" and a
    // five-character SQL state, which mid(6) skips.
    if (byte(0) == kErrorPacket && greeting.size() >= 3) {
        QString message = QString::fromUtf8(greeting.mid(3));
        if (message.startsWith(QLatin1Char('#')))
            message = message.mid(6);
        throw SqlError(message, byte(1) | (byte(2) << 8));
    }
    // Protocol version, the server's version text, thread id, the first
    // part of the scramble and a filler byte precede the flags.
    const qsizetype versionEnd = greeting.indexOf('\0', 1);
    // Example: if the version text ends at index 7, the flags start at 7 + 1 + 4 + 8 + 1 = 21.
    const qsizetype flagsAt = versionEnd + 1 + 4 + 8 + 1;
    // Reading byte 0 is sound because ReadPacket never returns an empty packet.
    if (byte(0) != kProtocolVersion || versionEnd < 0 || greeting.size() < flagsAt + 2)
        NotAServer(where);
    // Only the lower two bytes of the capabilities are read, and these hold CLIENT_SSL.
    return byte(flagsAt) | (byte(flagsAt + 1) << 8);
}

// The short request a client sends instead of its login when it wants TLS:
// flags, largest packet, character set and 23 bytes of nothing.
QByteArray TlsRequest()
{
    QByteArray packet(4 + 32, '\0');
    // The header gives a payload length of 32 and sequence number 1, answering the greeting.
    qToLittleEndian<quint32>(32 | (1u << 24), packet.data());
    qToLittleEndian<quint32>(CLIENT_PROTOCOL_41 | CLIENT_SECURE_CONNECTION | CLIENT_SSL, packet.data() + 4);
    qToLittleEndian<quint32>(16 * 1024 * 1024, packet.data() + 8);
    // The 23 bytes after the character set stay zero from the constructor.
    packet[12] = static_cast<char>(kUtf8mb4);
    return packet;
}

// Every issuer-related error maps to the same text, which CertificateRefused lists only once.
QString Reason(const QSslError& error, const TlsSettings& tls, const QString& host)
{
    switch (error.error()) {
    case QSslError::HostNameMismatch:
        return QStringLiteral("nem erre a kiszolgálónévre szól: %1").arg(host);
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::CertificateSignatureFailed:
        return QStringLiteral("nem a megadott hitelesítésszolgáltató (CA: %1) állította ki").arg(tls.caFile);
    case QSslError::CertificateExpired:
        return QStringLiteral("lejárt");
    case QSslError::CertificateNotYetValid:
        return QStringLiteral("még nem érvényes");
    case QSslError::CertificateRevoked:
        return QStringLiteral("visszavonták");
    default:
        return error.errorString();
    }
}

[[noreturn]] void CertificateRefused(const QList<QSslError>& errors, const TlsSettings& tls,
                                     const QString& host, const QString& where)
{
    QStringList reasons;
    for (const QSslError& e : errors) {
        // A host-name mismatch is left out of the reasons when the host is not checked.
        if (e.error() == QSslError::HostNameMismatch && !tls.verifyHost)
            continue;
        const QString reason = Reason(e, tls, host);
        if (!reasons.contains(reason))
            reasons << reason;
    }
    throw SqlError::Told(QStringLiteral("A kiszolgáló (%1) tanúsítványa nem fogadható el: %2.")
                                 .arg(where, reasons.join(QStringLiteral("; "))) +
                             NotSent(),
                         CR_SSL_CONNECTION_ERROR);
}

QSslConfiguration CheckConfiguration(const TlsSettings& tls)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Any mode other than VerifyCa accepts any certificate. The connection is still encrypted and
    // the fingerprint is still returned.
    if (tls.mode != TlsMode::VerifyCa) {
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        return config;
    }
    // PEM is tried first, then DER.
    QList<QSslCertificate> authorities = QSslCertificate::fromPath(tls.caFile, QSsl::Pem);
    if (authorities.isEmpty())
        authorities = QSslCertificate::fromPath(tls.caFile, QSsl::Der);
    if (authorities.isEmpty())
        throw SqlError::Told(
            QStringLiteral("A hitelesítésszolgáltató tanúsítványfájlja (CA) nem olvasható, vagy nincs "
                           "benne tanúsítvány: %1.")
                    .arg(tls.caFile) +
                NotSent(),
            CR_SSL_CONNECTION_ERROR);
    // Only the venue's CA is trusted, not the system's list.
    config.setCaCertificates(authorities);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return config;
}

} // namespace

QString CheckServerTls(const QString& host, int port, const TlsSettings& tls, int timeoutMs)
{
    const QString where = Where(host, port);
    if (!QSslSocket::supportsSsl())
        throw SqlError::Told(
            QStringLiteral("A titkosított (TLS) kapcsolathoz szükséges OpenSSL könyvtár nem érhető el."),
            CR_SSL_CONNECTION_ERROR);
    QSslSocket socket;
    socket.setSslConfiguration(CheckConfiguration(tls));
    socket.connectToHost(host, static_cast<quint16>(port));
    if (!socket.waitForConnected(timeoutMs))
        throw SqlError::Told(
            QStringLiteral("A kiszolgáló nem érhető el (%1): %2").arg(where, socket.errorString()),
            CR_CONN_HOST_ERROR);

    // The greeting is read in plain text, before encryption starts.
    if (!(GreetingCapabilities(ReadPacket(socket, timeoutMs, where), where) & CLIENT_SSL))
        throw SqlError::Told(
            QStringLiteral("A kiszolgáló (%1) nem kínál titkosított (TLS) kapcsolatot, pedig ez a "
                           "kapcsolat megköveteli.")
                    .arg(where) +
                NotSent(),
            CR_SSL_CONNECTION_ERROR);

    QList<QSslError> errors;
    // The slot runs during waitForEncrypted. Errors are ignored only when every one of them is a
    // host-name mismatch and host checking is off; otherwise the handshake fails and the saved
    // errors give the reasons.
    QObject::connect(&socket, &QSslSocket::sslErrors, &socket, [&](const QList<QSslError>& reported) {
        errors = reported;
        const bool onlyName = std::all_of(reported.cbegin(), reported.cend(), [](const QSslError& e) {
            return e.error() == QSslError::HostNameMismatch;
        });
        if (onlyName && !tls.verifyHost)
            socket.ignoreSslErrors();
    });
    socket.write(TlsRequest());
    socket.waitForBytesWritten(timeoutMs);
    // TLS starts right after the request, as the protocol expects, with no reply from the server
    // in between.
    socket.startClientEncryption();
    if (!socket.waitForEncrypted(timeoutMs)) {
        // Certificate errors take priority over the socket's general error text.
        if (!errors.isEmpty())
            CertificateRefused(errors, tls, host, where);
        throw SqlError::Told(QStringLiteral("A titkosított (TLS) kapcsolat nem jött létre (%1): %2")
                                     .arg(where, socket.errorString()) +
                                 NotSent(),
                             CR_SSL_CONNECTION_ERROR);
    }
    const QString fingerprint =
        QString::fromLatin1(socket.peerCertificate().digest(QCryptographicHash::Sha1).toHex(':').toUpper());
    // The connection is dropped at once, so no login packet is ever sent.
    socket.abort();
    return fingerprint;
}
