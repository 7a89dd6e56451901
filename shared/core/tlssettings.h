#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// How a connection protects itself with TLS. Off is how every entry worked
// before TLS could be asked for, and stays the default.
enum class TlsMode {
    Off,
    // Encrypted; the server's certificate is not checked.
    Required,
    // Encrypted; the server's certificate must chain to the CA file.
    VerifyCa,
};

struct TlsSettings
{
    TlsMode mode = TlsMode::Off;
    // The certificate authority the server's certificate must chain to (VerifyCa).
    QString caFile;
    // VerifyCa: the certificate must also name the host the entry connects to.
    bool verifyHost = false;
    // A client certificate and its key, for accounts created REQUIRE X509.
    QString certFile;
    QString keyFile;

    bool enabled() const { return mode != TlsMode::Off; }
    bool operator==(const TlsSettings&) const = default;
};

// Why the settings cannot be used or stored (a CA file missing where it is
// checked, a certificate without its key, a path the configuration file
// cannot keep), in Hungarian; nothing when they are fine.
std::optional<QString> TlsSettingsRefusal(const TlsSettings& tls);

// The settings' one-line form in the configuration file, after the
// identity of the entry they belong to: identity;mode;host check;CA;
// certificate;key. Paths cannot contain ";" (TlsSettingsRefusal).
QString TlsRecord(const QString& identity, const TlsSettings& tls);
struct TlsRecordFields
{
    QString identity;
    TlsSettings tls;
};
TlsRecordFields ParseTlsRecord(const QString& record);

// The lines of a client option file ([client] group) that make the external
// dump program use TLS as `tls` asks; empty when TLS is off.
QByteArray TlsOptionFileLines(const TlsSettings& tls);
// A value of a client option file: quoted, backslash and quote escaped.
QByteArray OptionFileValue(const QString& value);
