/*
 * Reads and writes the termek rows behind the product list and editor, and converts between stored
 * values and the editor's texts. LoadProduct fills a ProductRecord from an EditRow. That row is
 * either a fresh insert primed as a plain product or as a pass, or a stored row whose read values
 * are kept for the later save. SaveProduct checks the typed count and the pass rules before it
 * opens an EditRow, so a refusal writes nothing; then it sets the fields and posts them. Prices
 * travel as text in the money format, and PriceText and TypedNumber convert them in each
 * direction.
 */
#include "masterdata/productstore.h"

#include "common/runstate.h"
#include "core/errors.h"
#include "core/numberformat.h"
#include "core/querytext.h"
#include "core/sqlexec.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kTable = QStringLiteral("termek");

QString MoneyFormat()
{
    return Beall().FormatFt.isEmpty() ? QStringLiteral("### ### ##0") : Beall().FormatFt;
}

QString PriceText(const QVariant& price)
{
    // A null price gives an empty text rather than a formatted zero.
    return price.isNull() ? QString() : FormatFloat(MoneyFormat(), price.toDouble());
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("I") : QStringLiteral("N");
}

// A number typed with blanks between the thousands and a comma or point.
QVariant TypedNumber(const QString& text, const QString& label)
{
    // Only spaces are removed, since they separate the thousands; for example "1 250,5" becomes
    // "1250,5" before it is parsed.
    const QString plain = QString(text).remove(QLatin1Char(' '));
    // An empty entry becomes a null value, which SaveProduct treats as no value at all.
    if (plain.isEmpty())
        return QVariant();
    bool ok = false;
    const double value = ParseOperatorNumber(plain, &ok);
    // The message quotes the text as it was typed, with its blanks.
    if (!ok)
        throw OvixError(QStringLiteral("%1: nem szám: %2").arg(label, text));
    return value;
}

} // namespace

QStringList ProductMasterListSql()
{
    return {QStringLiteral("SELECT * FROM vw_termek"), QStringLiteral("WHERE termek > 0"),
            QStringLiteral("ORDER BY termek_nev;")};
}

QString ProductListCondition(bool passesOnly, const QString& text)
{
    // The passes-only condition replaces the termek > 0 test rather than adding to it.
    const QString base = passesOnly ? QStringLiteral("(ezberlet = 'I')") : QStringLiteral("(termek > 0)");
    // The collation compares without case; typed wildcards match literally.
    return base + LikeFilter(QStringLiteral("termek_nev;jegy_nev;berlettip_nev"), text, true);
}

void MarkProductDeleted(int key, QSqlDatabase db)
{
    ExecSql(QStringLiteral("UPDATE termek SET torolve = 'I' WHERE termek = %1;").arg(key), db);
}

QList<PassKind> PassKinds(QSqlDatabase db)
{
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT * FROM berlettip ORDER BY 1;"), db);
    QList<PassKind> kinds;
    // Column 0 is taken as the kind's key and column 1 as its name.
    while (q.next())
        kinds.append({q.value(0).toInt(), q.value(1).toString()});
    return kinds;
}

QString TicketTypeName(int key, QSqlDatabase db)
{
    return NameById(QStringLiteral("jegy"), key, QString(), db);
}

ProductRecord LoadProduct(int key, int ticketType, QSqlDatabase db)
{
    EditRow row(kTable, kTable, db);
    // A new row gets price 0. LoadProduct(-1, 7) primes a pass with jegy 7, berlettip 0 and
    // ezberlet 'I'; LoadProduct(-1, -1) primes a plain product with jegy -1 and berlettip -1.
    if (key == -1) {
        row.insert();
        row.setValue(QStringLiteral("ar"), 0.0);
        row.setValue(QStringLiteral("jegy"), ticketType);
        row.setValue(QStringLiteral("berlettip"), ticketType == -1 ? -1 : 0);
        row.setValue(QStringLiteral("ezberlet"), YesNo(ticketType != -1));
    } else {
        row.edit(key);
    }
    ProductRecord value;
    value.key = key;
    value.name = row.text(QStringLiteral("termek_nev"));
    value.isPass = row.text(QStringLiteral("ezberlet")) == QLatin1String("I");
    value.discount = row.text(QStringLiteral("vankedv")) == QLatin1String("I");
    value.singleUse = row.text(QStringLiteral("egyszeri")) == QLatin1String("I");
    value.uses = row.text(QStringLiteral("db"));
    value.price = PriceText(row.value(QStringLiteral("ar")));
    value.ticketType =
        row.value(QStringLiteral("jegy")).isNull() ? -1 : row.value(QStringLiteral("jegy")).toInt();
    value.ticketTypeName = TicketTypeName(value.ticketType, db);
    value.kind =
        row.value(QStringLiteral("berlettip")).isNull() ? 0 : row.value(QStringLiteral("berlettip")).toInt();
    value.user = row.text(QStringLiteral("felhasznalo"));
    // Only a stored row has read values for the save to compare with.
    if (key != -1)
        value.read = row.values();
    return value;
}

int SaveProduct(const ProductRecord& value, QSqlDatabase db)
{
    // The count is a whole number; what rounds to 0 is no count.
    const QVariant typedUses = TypedNumber(value.uses, QStringLiteral("Alkalom"));
    // The count is rounded to a whole number: "2,6" gives 3, and "0,4" gives 0, which is no count
    // for a per-occasion pass.
    const int uses = typedUses.isNull() ? 0 : qRound(typedUses.toDouble());
    int ticketType = value.ticketType;
    // A plain product drops any ticket type it was given.
    if (!value.isPass)
        ticketType = -1;
    else if (TicketTypeName(ticketType, db).isEmpty())
        throw OvixError(QStringLiteral("Bérlethez kötelező jegyet rendelni."));
    else if (value.kind == -1)
        throw OvixError(QStringLiteral("Állítsd be a bérlet típusát."));
    else if (value.kind == 0 && uses <= 0)
        throw OvixError(QStringLiteral("Normál bérlethez kötelező az alkalmak számát megadni."));
    // A plain product stores kind -1, whatever radio button was left checked.
    const int storedKind = value.isPass ? value.kind : -1;

    EditRow row(kTable, kTable, db);
    row.setLabel(QStringLiteral("termek_nev"), QStringLiteral("Termék, vagy bérlet neve"));
    if (value.key == -1) {
        row.insert();
        // The zero price and the signer are written only on insert; an edited row keeps its stored
        // values for these.
        row.setValues({{QStringLiteral("ar"), 0.0}, {QStringLiteral("felhasznalo"), value.user}});
    } else {
        // The values read at load go along, so the post compares against them.
        row.edit(value.key, value.read);
    }
    row.setValues(
        {{QStringLiteral("termek_nev"), value.name},
         {QStringLiteral("ezberlet"), YesNo(value.isPass)},
         {QStringLiteral("vankedv"), YesNo(value.discount)},
         {QStringLiteral("egyszeri"), YesNo(value.singleUse)},
         {QStringLiteral("jegy"), ticketType},
         {QStringLiteral("berlettip"), storedKind},
         // Only per-occasion passes keep a count.
         {QStringLiteral("db"), storedKind == 0 && !typedUses.isNull() ? QVariant(uses) : QVariant()}});
    // The price is written only when its text differs from the stored price formatted again. If a
    // stored 1249.6 shows rounded as "1 250", leaving that text keeps 1249.6.
    if (value.price != PriceText(row.value(QStringLiteral("ar"))))
        row.setValue(QStringLiteral("ar"), TypedNumber(value.price, QStringLiteral("Ár")));
    return row.post();
}
