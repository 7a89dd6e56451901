#include "desk/passoperations.h"

#include "common/rights.h"
#include "common/runstate.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/textfields.h"
#include "desk/deskdocuments.h"
#include "masterdata/masterdatawindows.h"
#include "reports/perioddialogs.h"
#include "ui/messageboxes.h"

#include <QApplication>
#include <QProgressBar>

namespace {

QString SaleCall(int product, int guest)
{
    return QStringLiteral("CALL sp_termek_elad(%1,%2,%3);")
        .arg(product)
        .arg(guest)
        .arg(QuoteSql(Beall().Felhasznalo));
}

} // namespace

bool BuyProductForGuest(QWidget* owner, int guestKey)
{
    const int product = ShowProducts(owner, -1, true, true);
    if (product == -1)
        return false;
    ExecSql(SaleCall(product, guestKey));
    // The sale's own order and movement, read on this connection: another
    // desk's sale at the same moment cannot take their place.
    const int order = SqlInt(QStringLiteral("SELECT @ovix_rendeles;"), 0);
    const int movement = SqlInt(QStringLiteral("SELECT @ovix_mozgas;"), 0);
    PrintReceipt(order);
    ExecSql(QStringLiteral("CALL sp_kasszaadmozgas(%1);").arg(movement));
    return true;
}

bool GivePassToEveryone(QWidget* owner, QProgressBar* progress)
{
    if (!RequireRight(Right::Rendszergazda, owner))
        return false;
    const int product = ShowProducts(owner, -1, true, false);
    if (product == -1)
        return false;
    if (!QuestionBox(QStringLiteral("A kiadás nem visszafordítható. Folytassam?"),
                     QStringLiteral("Megerősítés"), owner))
        return false;
    QList<int> guests;
    // The cash-sale guest is listed too, but takes no pass.
    QSqlQuery everyone = OpenQuery(
        QStringLiteral("SELECT ugyfel FROM vw_ugyfel WHERE ugyfel NOT IN (SELECT kasszaugyfel FROM beallit "
                       "WHERE kasszaugyfel IS NOT NULL);"));
    while (everyone.next())
        guests.append(everyone.value(0).toInt());
    everyone.finish();
    progress->setRange(0, int(guests.size()));
    progress->setValue(0);
    progress->show();
    struct HideAfter
    {
        QProgressBar* bar;
        ~HideAfter() { bar->hide(); }
    } hide{progress};
    for (int row = 0; row < guests.size(); ++row) {
        progress->setValue(row + 1);
        ExecSql(SaleCall(product, guests.at(row)));
    }
    InfoBox(QStringLiteral("Bérletek kiadása kész."), owner);
    return true;
}

bool DeletePassesOfEveryone(QWidget* owner)
{
    if (!RequireRight(Right::Rendszergazda, owner))
        return false;
    const int ticketType = ShowTicketTypes(owner, -1, true);
    if (ticketType == -1)
        return false;
    if (!QuestionBox(QStringLiteral("A törlés nem visszafordítható. Folytassam?"),
                     QStringLiteral("Megerősítés"), owner))
        return false;
    ExecSql(QStringLiteral("DELETE FROM ugyfel_jegy WHERE jegy = %1;").arg(ticketType));
    InfoBox(QStringLiteral("Jegyek törlése kész."), owner);
    return true;
}

bool ChangePassExpiry(QWidget* owner, int passKey)
{
    QDate date =
        SqlDateTime(QStringLiteral("SELECT lejarat FROM ugyfel_jegy WHERE ugyfel_jegy = %1;").arg(passKey),
                    QDateTime())
            .date();
    if (!date.isValid())
        date = SqlDateTime(QStringLiteral("SELECT CURDATE();"), QDateTime()).date();
    if (!AskDate(owner, date, QStringLiteral("Új lejárat")))
        return false;
    ExecSql(QStringLiteral("UPDATE ugyfel_jegy SET lejarat = %1 WHERE ugyfel_jegy = %2;")
                .arg(DateToSql(false, date))
                .arg(passKey));
    return true;
}

bool DeletePass(QWidget* owner, int passKey)
{
    if (!ConfirmRowDelete(owner))
        return false;
    ExecSql(QStringLiteral("DELETE FROM ugyfel_jegy WHERE ugyfel_jegy = %1;").arg(passKey));
    return true;
}

bool GenerateCards(QWidget* owner)
{
    if (!RequireRight(Right::Rendszergazda, owner))
        return false;
    if (!QuestionBox(QStringLiteral("Valóban generálsz belépőkártyákat?"), QStringLiteral("Megerősítés"),
                     owner))
        return false;
    for (int i = FirstGeneratedCard; i < EndOfGeneratedCards; ++i) {
        const QString code = QString::number(i);
        ExecSql(QStringLiteral("INSERT INTO ugyfel (kartya) values (%1);").arg(code + Ean8CheckDigit(code)));
    }
    return true;
}
