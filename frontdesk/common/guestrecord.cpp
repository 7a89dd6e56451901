/*
 * Loads and saves one guest row of the ugyfel table through EditRow, mapping its columns onto
 * GuestRecord's string members. GuestTexts is the single list of column, caption and member
 * pointer that both LoadGuest and SaveGuest walk, so a field listed there is read and written
 * alike. The discount travels as text with a decimal comma and is converted at both ends. The
 * values read on load are passed back to row.edit on save.
 */
#include "common/guestrecord.h"

#include "core/errors.h"
#include "core/numberformat.h"

namespace {

const QString kTable = QStringLiteral("ugyfel");
const QString kDiscount = QStringLiteral("kedvezmeny");
const QString kCard = QStringLiteral("kartya");

// The discount with a decimal comma, as the desk shows numbers.
QString DiscountText(const QVariant& value)
{
    // A NULL discount shows as an empty box rather than as 0.
    if (value.isNull())
        return QString();
    // QString::number uses up to six significant digits. For example, 12.5 gives "12,5" and 0.0
    // gives "0".
    return QString::number(value.toDouble()).replace(QLatin1Char('.'), QLatin1Char(','));
}

QVariant TypedDiscount(const QString& text)
{
    // A blank box stores NULL, not zero.
    if (text.trimmed().isEmpty())
        return QVariant();
    bool ok = false;
    const double value = ParseOperatorNumber(text, &ok);
    // Text that does not parse aborts the save, and the message carries the trimmed text.
    if (!ok)
        throw OvixError(QStringLiteral("A kedvezmény nem szám: %1").arg(text.trimmed()));
    return value;
}

QVariant TextOrNull(const QString& text)
{
    // Empty text is stored as NULL in the column.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

const QList<TextField<GuestRecord>>& GuestTexts()
{
    // Built once, on the first call. The list order is the order in which labels and values are
    // applied on save.
    static const QList<TextField<GuestRecord>> texts{
        {QStringLiteral("ugyfel_nev"), QStringLiteral("Vendég"), &GuestRecord::name},
        {kCard, QStringLiteral("Kártyaszám"), &GuestRecord::card},
        {QStringLiteral("telefon"), QStringLiteral("Telefon"), &GuestRecord::phone},
        {QStringLiteral("emil"), QStringLiteral("E-Mail"), &GuestRecord::email},
        {QStringLiteral("irsz"), QStringLiteral("Irányítószám"), &GuestRecord::postalCode},
        {QStringLiteral("varos"), QStringLiteral("Település"), &GuestRecord::town},
        {QStringLiteral("cim"), QStringLiteral("Cím"), &GuestRecord::address},
        {kDiscount, QStringLiteral("Kedvezmény %"), &GuestRecord::discount},
        {QStringLiteral("kapcsolat"), QStringLiteral("Kapcsolat (megszólítás)"), &GuestRecord::contact},
        {QStringLiteral("megjegyzes"), QStringLiteral("Megjegyzés"), &GuestRecord::note},
    };
    return texts;
}

GuestRecord LoadGuest(int guestKey, QSqlDatabase db)
{
    GuestRecord value;
    if (guestKey == -1) {
        // A new guest starts with its discount shown as "0".
        value.discount = DiscountText(0.0);
        return value;
    }
    EditRow row(kTable, kTable, db);
    row.edit(guestKey);
    value.key = guestKey;
    for (const TextField<GuestRecord>& text : GuestTexts())
        value.*text.member = row.text(text.box);
    value.discount = DiscountText(row.value(kDiscount));
    value.user = row.text(QStringLiteral("felhasznalo"));
    // The loaded values are kept for SaveGuest, which hands them back to row.edit.
    value.read = row.values();
    return value;
}

int SaveGuest(const GuestRecord& value, QSqlDatabase db)
{
    EditRow row(kTable, kTable, db);
    if (value.key == -1) {
        row.insert();
        // A new row gets a 0.0 discount first. Its shown form "0" then equals the new record's
        // text, so the loop below leaves that discount untouched.
        row.setValues({{QStringLiteral("felhasznalo"), value.user}, {kDiscount, 0.0}});
    } else {
        row.edit(value.key, value.read);
    }
    for (const TextField<GuestRecord>& text : GuestTexts()) {
        row.setLabel(text.box, text.caption);
        const QString typed = value.*text.member;
        if (text.box == kDiscount) {
            // A discount left as it was shown keeps its stored value.
            if (typed != DiscountText(row.value(kDiscount)))
                row.setValue(kDiscount, TypedDiscount(typed));
        } else if (text.box == kCard) {
            row.setValue(kCard, typed); // required column: an empty card is stored as ''
        } else {
            row.setValue(text.box, TextOrNull(typed));
        }
    }
    // The card number is unique in the register.
    try {
        // post returns the key. Only a duplicate-key SQL error is translated here; any other error
        // propagates unchanged.
        return row.post();
    } catch (const SqlError& e) {
        if (!e.isDuplicateKey())
            throw;
        // An empty card collides as well, because '' is stored like any other card value.
        throw OvixError(value.card.isEmpty()
                            ? QStringLiteral("Üres kártyaszámmal már van ügyfél, adjon meg kártyaszámot.")
                            : QStringLiteral("Ez a kártyaszám már használatban van, nem menthető: ") +
                                  value.card);
    }
}
