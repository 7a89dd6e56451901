/*
 * Holds the SQL text and the writes for cash entries and cash types. Entries are booked through
 * the sp_kasszaad_kulcs procedure via Book, which returns the new row's key. A new type gets its
 * code from a database trigger, so InsertCashType reads the codes before and after the insert
 * inside one consistent snapshot to learn it, and the insert runs under RunRetried. Updates and
 * deletes are plain statements; deletes are refused first for the built-in codes and for types in
 * use. Input checks (amount parsing, storable text) run before any statement is sent.
 */
#include "cash/cashstore.h"

#include "core/booking.h"
#include "core/errors.h"
#include "core/retry.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/storabletext.h"

#include <QSet>

namespace {

// A null multiplier writes the NULL literal; anything else is written as its integer value.
QString MultiplierSql(const CashType& type)
{
    return type.multiplier.isNull() ? QStringLiteral("NULL") : QString::number(type.multiplier.toInt());
}

QSet<QString> CashTypeCodes(QSqlDatabase db)
{
    // Every code in the table, used only as a before-and-after set.
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT kasszatip FROM kasszatip;"), db);
    QSet<QString> codes;
    while (q.next())
        codes.insert(q.value(0).toString());
    return codes;
}

// The trigger gives a new type the first free code. Within one snapshot the
// codes seen before the insert plus this connection's own row are all there
// is, so the new code is the one that was not there before, whatever other
// desks insert meanwhile.
QString InsertCashType(const CashType& type, const QString& user, QSqlDatabase db)
{
    // The snapshot is taken before the first read, so both reads see the same state plus this
    // connection's own insert.
    ExecSql(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT;"), db);
    try {
        const QSet<QString> before = CashTypeCodes(db);
        ExecSql(
            QStringLiteral("INSERT INTO kasszatip (kasszatip_nev, szorzo, felhasznalo) VALUES (%1, %2, %3);")
                .arg(QuoteSql(type.name), MultiplierSql(type), QuoteSql(user)),
            db);
        // For example, before {A, B, E, V} and after {A, B, C, E, V} the difference is {C}. If no
        // new code shows up, an empty code is returned.
        const QSet<QString> added = CashTypeCodes(db) - before;
        ExecSql(QStringLiteral("COMMIT;"), db);
        return added.isEmpty() ? QString() : *added.begin();
    } catch (...) {
        ExecSql(QStringLiteral("ROLLBACK;"), db);
        throw;
    }
}

} // namespace

QStringList CashListSql()
{
    // The second line is the WHERE line that the cash desk replaces with its period condition.
    return {QStringLiteral("SELECT * FROM vw_kassza"), QStringLiteral("WHERE kassza>0"),
            QStringLiteral("ORDER BY 1;")};
}

QString CashPeriodCondition(const QDate& first, const QDate& last)
{
    // BETWEEN includes both ends, so a one-day period uses the same date twice.
    return QStringLiteral("(datum BETWEEN %1 AND %2)").arg(DateToSql(false, first), DateToSql(false, last));
}

// For example " 12,5 " is trimmed to "12,5", then becomes "12.5" and 12.5; blank text gives 0
// without parsing.
double CashAmount(const QString& typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return 0;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double amount = text.toDouble(&ok);
    if (!ok)
        throw OvixError(QStringLiteral("Az összeg nem szám: %1").arg(typed));
    return amount;
}

int AddCashItem(const CashItem& item, const QString& user, QSqlDatabase db)
{
    // The amount is parsed and the text is checked before booking, so bad input throws without
    // touching the database.
    const double amount = CashAmount(item.amount);
    RequireStorableText(item.text, QStringLiteral("Szöveg"));
    return Book(QStringLiteral("sp_kasszaad_kulcs"),
                {QuoteSql(item.type), FloatToSql(amount), QuoteSql(item.text), QuoteSql(user)}, db)
        .value(QStringLiteral("kassza"))
        .toInt();
}

QStringList CashTypeListSql()
{
    return {QStringLiteral("SELECT kasszatip, kasszatip_nev, szorzo FROM kasszatip"),
            QStringLiteral("ORDER BY kasszatip_nev;")};
}

QString CashTypeName(const QString& code, QSqlDatabase db)
{
    return NameByCode(code, QStringLiteral("kasszatip"), QString(), db);
}

CashType ReadCashType(const QString& code, QSqlDatabase db)
{
    QSqlQuery q =
        OpenQuery(QStringLiteral("SELECT kasszatip, kasszatip_nev, szorzo FROM kasszatip WHERE kasszatip=%1;")
                      .arg(QuoteSql(code)),
                  db);
    // An unknown code throws instead of returning an empty type.
    if (!q.next())
        throw OvixError(QStringLiteral("Nincs ilyen kassza típus: %1").arg(code));
    return {q.value(0).toString(), q.value(1).toString(), q.value(2)};
}

QString SaveCashType(const CashType& type, const QString& user, QSqlDatabase db)
{
    RequireStorableText(type.name, QStringLiteral("Kassza típus"));
    // An empty code means a new type; the trigger assigns its code.
    if (type.code.isEmpty())
        return RunRetried([&] { return InsertCashType(type, user, db); });
    ExecSql(QStringLiteral("UPDATE kasszatip SET kasszatip_nev=%1, szorzo=%2 WHERE kasszatip=%3;")
                .arg(QuoteSql(type.name), MultiplierSql(type), QuoteSql(type.code)),
            db);
    return type.code;
}

void DeleteCashType(const QString& code, QSqlDatabase db)
{
    // Sales and reversals are booked under these two.
    if (code == QLatin1String("E") || code == QLatin1String("V"))
        throw OvixError(QStringLiteral("A beépített kassza típus (eladás, sztornó) nem törölhető."));
    // Entries of the type are counted in the kassza table; any entry at all blocks the delete.
    if (SqlInt(QStringLiteral("SELECT COUNT(*) FROM kassza WHERE kasszatip=%1;").arg(QuoteSql(code)), 0, db) >
        0)
        throw OvixError(QStringLiteral("A kassza típusnak vannak tételei a kasszában, nem törölhető."));
    ExecSql(QStringLiteral("DELETE FROM kasszatip WHERE kasszatip=%1;").arg(QuoteSql(code)), db);
}
