/*
 * Checks TLS connection settings, stores them as one semicolon-separated record line and reads
 * that line back, and turns them into lines of a client option file. TlsSettingsRefusal guards
 * what TlsRecord writes: a path with a semicolon, a control character or a letter outside
 * Windows-1250 is refused. As a result a stored record splits back into the same six fields, and
 * its paths survive the Cp1250 round trip.
 */
#include "core/tlssettings.h"

#include "core/codec.h"
#include "core/textfields.h"

#include <QStringList>
#include <algorithm>

namespace {

bool Keepable(const QString& path)
{
    // A path is kept only when it has no character below 32, no ';', and comes back unchanged
    // after conversion to Cp1250 and back.
    const bool control = std::any_of(path.cbegin(), path.cend(), [](QChar c) { return c.unicode() < 32; });
    return !control && !path.contains(QLatin1Char(';')) && FromCp1250(ToCp1250(path)) == path;
}

} // namespace

std::optional<QString> TlsSettingsRefusal(const TlsSettings& tls)
{
    if (!tls.enabled())
        return std::nullopt;
    if (tls.mode == TlsMode::VerifyCa && tls.caFile.trimmed().isEmpty())
        return QStringLiteral(
            "A kiszolgáló tanúsítványának ellenőrzéséhez meg kell adni a hitelesítésszolgáltató "
            "(CA) tanúsítványfájlját.");
    // A certificate given without its key, or a key without its certificate, is refused. Both
    // empty or both given pass. Whitespace-only counts as empty.
    if (tls.certFile.trimmed().isEmpty() != tls.keyFile.trimmed().isEmpty())
        return QStringLiteral("Az ügyféltanúsítványhoz a kulcsfájlt is meg kell adni, és viszont.");
    // All three paths are checked even when empty or unused by the mode, since every one of them
    // is written into the record.
    for (const QString* path : {&tls.caFile, &tls.certFile, &tls.keyFile}) {
        if (!Keepable(*path))
            return QStringLiteral("A tanúsítványfájlok útvonala nem tartalmazhat pontosvesszőt (;) és "
                                  "vezérlőkaraktert, betűi pedig csak a közép-európai (Windows-1250) "
                                  "kódlapból valók lehetnek.");
    }
    return std::nullopt;
}

QString TlsRecord(const QString& identity, const TlsSettings& tls)
{
    return QStringList{identity,
                       QString::number(static_cast<int>(tls.mode)),
                       tls.verifyHost ? QStringLiteral("1") : QStringLiteral("0"),
                       tls.caFile,
                       tls.certFile,
                       tls.keyFile}
        .join(QLatin1Char(';'));
}

TlsRecordFields ParseTlsRecord(const QString& record)
{
    const QString d = QStringLiteral(";");
    TlsRecordFields fields;
    fields.identity = NthField(d, record, 1);
    // A mode this program does not know (a later program's) gets the
    // strictest one it knows rather than none.
    const int mode = NthField(d, record, 2).toInt();
    if (mode == static_cast<int>(TlsMode::Required))
        fields.tls.mode = TlsMode::Required;
    else if (mode != static_cast<int>(TlsMode::Off))
        fields.tls.mode = TlsMode::VerifyCa;
    // NthField gives an empty string for fields past the record's end, so a shorter record leaves
    // those paths empty and the host check off.
    fields.tls.verifyHost = NthField(d, record, 3).toInt() != 0;
    fields.tls.caFile = NthField(d, record, 4);
    fields.tls.certFile = NthField(d, record, 5);
    fields.tls.keyFile = NthField(d, record, 6);
    return fields;
}

QByteArray OptionFileValue(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    // Backslashes are doubled before quotes are escaped; in the other order the backslash added
    // before each quote would be doubled as well. Example: C:\a"b becomes "C:\\a\"b".
    bytes.replace('\\', "\\\\");
    bytes.replace('"', "\\\"");
    return '"' + bytes + '"';
}

QByteArray TlsOptionFileLines(const TlsSettings& tls)
{
    if (!tls.enabled())
        return QByteArray();
    // "localhost" would mean the local socket; the checks were made over TCP.
    QByteArray lines = "ssl\nprotocol=TCP\n";
    // The CA line and host verification are written only for VerifyCa; Required gets just the ssl
    // and protocol lines.
    if (tls.mode == TlsMode::VerifyCa) {
        lines += "ssl-ca=" + OptionFileValue(tls.caFile) + '\n';
        if (tls.verifyHost)
            lines += "ssl-verify-server-cert\n";
    }
    // ssl-key is written whenever ssl-cert is, relying on TlsSettingsRefusal to have required the
    // two together.
    if (!tls.certFile.isEmpty())
        lines +=
            "ssl-cert=" + OptionFileValue(tls.certFile) + "\nssl-key=" + OptionFileValue(tls.keyFile) + '\n';
    return lines;
}
