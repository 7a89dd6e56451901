/*
 * Opens connections for testing and checks whether an entry can be stored. TryOpenConnection turns
 * an SqlError into its message, and TestConnection wraps it with a ConnectionCloser for the same
 * name. EntryAnswers parses a stored entry, attaches its TLS settings and tests it, showing any
 * failure.
 */
#include "ui/connectiontest.h"

#include "core/codec.h"
#include "core/errors.h"
#include "ui/errorguard.h"
#include "ui/messageboxes.h"

#include <algorithm>

std::optional<QString> TryOpenConnection(const ConnectionParams& params, const QString& connectionName)
{
    try {
        OpenConnection(params, connectionName);
        return std::nullopt;
    } catch (const SqlError& e) {
        return e.message();
    }
}

std::optional<QString> TestConnection(const ConnectionParams& params, const QString& connectionName)
{
    ConnectionCloser closer(connectionName);
    return TryOpenConnection(params, connectionName);
}

namespace {
std::optional<QString> EntryRefusal(const ConnectionEntry& entry)
{
    // Fields are checked in this order and the first refusal wins. The TLS settings are checked
    // only when every text field passes.
    for (const QString* field :
         {&entry.database, &entry.host, &entry.port, &entry.user, &entry.password, &entry.displayName}) {
        if (field->contains(QLatin1Char(';')))
            return QStringLiteral("A kapcsolat adatai nem tartalmazhatnak pontosvesszőt (;).");
        // The entry is stored scrambled on one Windows-1250 line: a control
        // character would break the line, a letter outside the code page
        // would come back changed.
        const bool control =
            std::any_of(field->cbegin(), field->cend(), [](QChar c) { return c.unicode() < 32; });
        if (control || FromCp1250(ToCp1250(*field)) != *field)
            return QStringLiteral("A kapcsolat adatai csak a közép-európai (Windows-1250) kódlap betűit "
                                  "tartalmazhatják, vezérlőkaraktert (pl. tabulátort) nem.");
    }
    return TlsSettingsRefusal(entry.tls);
}
} // namespace

bool RefuseUnstorableEntry(const ConnectionEntry& entry, QWidget* owner)
{
    const std::optional<QString> refusal = EntryRefusal(entry);
    if (refusal)
        ErrorBox(*refusal, owner);
    // True means refused, with the reason already shown.
    return refusal.has_value();
}

bool EntryAnswers(const QString& conStr, const TlsSettings& tls, QWidget* owner)
{
    // Stays false unless the lambda reaches its last line.
    bool answered = false;
    Guarded(owner, [&] {
        ConnectionEntry entry = ConnectionEntry::parse(conStr);
        entry.tls = tls;
        const std::optional<QString> error =
            TestConnection(entry.params(), QStringLiteral("frm_AdatbazisNyit_teszt"));
        if (error)
            ErrorBox(QStringLiteral("Hiba: ") + *error, owner);
        answered = !error;
    });
    return answered;
}
