/*
 * Turns database error codes into Hungarian sentences and builds SqlError messages from them. For
 * a code with a sentence, the message is the sentence with the server's text and code on the line
 * under it. Codes 0 and 1644 have no sentence, so their text is shown alone, just as it came.
 */
#include "core/errors.h"

#include <initializer_list>

namespace {

constexpr int kSignal = 1644;

bool In(int code, std::initializer_list<int> codes)
{
    for (const int c : codes)
        if (c == code)
            return true;
    return false;
}

QString Compose(const QString& sentence, const QString& serverText, int code)
{
    // No detail is added for a code without a sentence or for an empty server text. Example:
    // sentence S, text "Duplicate entry '5'", code 1062 gives S, a line break, then "Részletek:
    // Duplicate entry '5' (1062)".
    if (ServerErrorSentence(code).isEmpty() || serverText.isEmpty())
        return sentence;
    return QStringLiteral("%1\nRészletek: %2 (%3)").arg(sentence, serverText).arg(code);
}

} // namespace

QString ServerErrorSentence(int code)
{
    if (code == 0 || code == kSignal)
        return {};
    // The checks run in order and the first match wins. Any other code falls through to the
    // general sentence at the end, so only 0 and 1644 get empty text.
    if (In(code, {2001, 2002, 2003, 2004, 2005, 2012, 2026, 2047, 2048, 2049, 2059, 2061, 1129, 1130}))
        return QStringLiteral("Nem sikerült kapcsolódni az adatbázis-kiszolgálóhoz.");
    if (In(code, {1044, 1045, 1698, 1862}))
        return QStringLiteral("Az adatbázis-kiszolgáló nem engedte be a felhasználót.");
    if (code == 1049)
        return QStringLiteral("A kiszolgálón nincs meg az adatbázis.");
    if (In(code, {1040, 1203}))
        return QStringLiteral("Az adatbázis-kiszolgáló most nem fogad több kapcsolatot.");
    if (In(code, {1053, 1152, 1153, 1154, 1155, 1156, 1157, 1158, 1159, 1160, 1161, 1927, 2006, 2013, 2055}))
        return QStringLiteral("Megszakadt a kapcsolat az adatbázis-kiszolgálóval.");
    if (code == 1047)
        return QStringLiteral("Az adatbázis-kiszolgáló most nem fogad műveletet: kivált a fürtből, vagy még nem "
                              "csatlakozott vissza.");
    if (code == 1205)
        return QStringLiteral("Egy másik gép túl sokáig foglalta a művelethez szükséges adatokat.");
    if (code == 1213)
        return QStringLiteral("A művelet ütközött egy másik gép egyidejű módosításával.");
    if (In(code, {1317, 1969, 3024}))
        return QStringLiteral("Az adatbázis-kiszolgáló megszakította a műveletet.");
    if (In(code, {3, 1021, 1114}))
        return QStringLiteral("Az adatbázis-kiszolgáló nem tud írni: megtelt a lemeze.");
    if (In(code, {1290, 1792, 1836}))
        return QStringLiteral("Az adatbázis-kiszolgáló csak olvasható módban fut.");
    if (In(code, {1062, 1586}))
        return QStringLiteral("Ez az érték már szerepel az adatbázisban, másodszor nem tárolható.");
    if (In(code, {1264, 1265, 1292, 1366, 1406}))
        return QStringLiteral("Az adatbázis nem tudja tárolni a megadott értéket.");
    if (In(code, {1048, 1364}))
        return QStringLiteral("Hiányzik egy kötelező adat.");
    if (In(code, {1142, 1143, 1227, 1370}))
        return QStringLiteral("Az adatbázis-felhasználónak nincs joga ehhez a művelethez.");
    if (In(code, {1054, 1146, 1305, 1318}))
        return QStringLiteral("Az adatbázisban nincs meg a kért tábla, oszlop vagy eljárás.");
    if (code == 1064)
        return QStringLiteral("Az SQL utasítás hibás.");
    return QStringLiteral("Az adatbázis-kiszolgáló hibát jelzett.");
}

SqlError::SqlError(const QString& serverText, int serverCode)
    : SqlError(ServerErrorSentence(serverCode).isEmpty() ? serverText : ServerErrorSentence(serverCode),
               serverText, serverCode)
{
}

SqlError::SqlError(const QString& sentence, const QString& serverText, int serverCode)
    : OvixError(Compose(sentence, serverText, serverCode)), m_sentence(sentence), m_serverText(serverText),
      m_code(serverCode)
{
}

SqlError SqlError::withOutcome(const QString& outcome) const
{
    // Codes 0 and 1644 both count as refusals, so an error from Told with client code 0 is also
    // returned unchanged.
    if (isRefusal())
        return *this;
    // The outcome joins the sentence after a space. The server text and code are kept, so the
    // detail line is rebuilt under the longer sentence.
    return retold(m_sentence + QLatin1Char(' ') + outcome);
}

SqlError SqlError::retold(const QString& sentence) const
{
    return SqlError(sentence, m_serverText, m_code);
}

SqlError SqlError::Told(const QString& sentence, int clientCode)
{
    // The empty server text makes Compose return the sentence alone, even for a code that has a
    // sentence of its own.
    return SqlError(sentence, QString(), clientCode);
}
