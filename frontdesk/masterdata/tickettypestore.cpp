/*
 * Loads and saves jegy rows for the ticket type editor, and supplies the list's SQL and the soft
 * delete. TicketTypeFields turns the typed record into column values and refuses a day count that
 * is not a whole number. SaveTicketType calls it before opening an EditRow, so a refusal writes
 * nothing. LoadTicketType keeps the row's read values in the record, and SaveTicketType hands them
 * back to edit for comparison.
 */
#include "masterdata/tickettypestore.h"

#include "core/editrow.h"
#include "core/errors.h"
#include "core/sqlexec.h"

namespace {

const QString kTable = QStringLiteral("jegy");

RowValues TicketTypeFields(const TicketTypeRecord& value)
{
    // Surrounding spaces are ignored: " 30 " stores 30, an empty text stores null, and "30,5" is
    // refused.
    const QString days = value.days.trimmed();
    bool ok = true;
    const int count = days.toInt(&ok);
    if (!days.isEmpty() && !ok)
        throw OvixError(QStringLiteral("A lejárat napjainak száma egész szám legyen."));
    return {{QStringLiteral("jegy_nev"), value.name},
            {QStringLiteral("lejarat"), days.isEmpty() ? QVariant() : QVariant(count)},
            {QStringLiteral("vanegyseg"), value.units ? QStringLiteral("I") : QStringLiteral("N")}};
}

} // namespace

QStringList TicketTypeListSql()
{
    return {QStringLiteral("SELECT * FROM jegy"), QStringLiteral("WHERE torolve = 'N'"),
            QStringLiteral("ORDER BY jegy_nev;")};
}

void MarkTicketTypeDeleted(int key, QSqlDatabase db)
{
    ExecSql(QStringLiteral("UPDATE jegy SET torolve = 'I' WHERE jegy = %1;").arg(key), db);
}

TicketTypeRecord LoadTicketType(int key, QSqlDatabase db)
{
    TicketTypeRecord value;
    // A new type is only the defaults; no row is inserted until it is saved.
    if (key == -1)
        return value;
    EditRow row(kTable, kTable, db);
    row.edit(key);
    value.key = key;
    value.name = row.text(QStringLiteral("jegy_nev"));
    value.days = row.text(QStringLiteral("lejarat"));
    value.units = row.text(QStringLiteral("vanegyseg")) == QLatin1String("I");
    value.user = row.text(QStringLiteral("felhasznalo"));
    value.read = row.values();
    return value;
}

int SaveTicketType(const TicketTypeRecord& value, QSqlDatabase db)
{
    const RowValues fields = TicketTypeFields(value);
    EditRow row(kTable, kTable, db);
    row.setLabel(QStringLiteral("jegy_nev"), QStringLiteral("Jegy"));
    if (value.key == -1) {
        row.insert();
        // The signer is written only on insert.
        row.setValue(QStringLiteral("felhasznalo"), value.user);
    } else {
        row.edit(value.key, value.read);
    }
    row.setValues(fields);
    return row.post();
}
