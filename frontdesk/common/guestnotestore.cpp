/*
 * Lists, reads, writes and deletes a guest's notes in the ugyfel_megjegyzes table. The list
 * statement is three lines (select, where, order), which GuestNotesReportSql narrows to one guest
 * through SetWhere and GuestNotesCondition. ReadGuestNote returns a blank GuestNote for a new note
 * or fills one from the stored row. SaveGuestNote chooses INSERT or UPDATE by the key, where -1
 * means new.
 */
#include "common/guestnotestore.h"

#include "core/errors.h"
#include "core/querytext.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/storabletext.h"

#include <QSqlQuery>
#include <QVariant>

QStringList GuestNotesSql()
{
    return {QStringLiteral("SELECT * FROM vw_ugyfel_megjegyzes"),
            QStringLiteral("WHERE ugyfel_megjegyzes > 0"),
            QStringLiteral("ORDER BY ugyfel_megjegyzes DESC;")};
}

QString GuestNotesCondition(int guestKey, const QString& searchText)
{
    return QStringLiteral("(ugyfel=%1)").arg(guestKey) +
           LikeFilterWords(QStringLiteral("rovid;ugyfel_nev;megjegyzes"), searchText, true);
}

QStringList GuestNotesReportSql(int guestKey)
{
    QStringList sql = GuestNotesSql();
    // The guest's condition goes in with no search text, so every note of the guest is included.
    SetWhere(sql, GuestNotesCondition(guestKey), true);
    return sql;
}

QString GuestNotesOrder(const QString& field)
{
    // Only the key column sorts descending, which keeps the newest-first default. For example,
    // "rovid" stays "rovid", while "ugyfel_megjegyzes" becomes "ugyfel_megjegyzes DESC".
    return field == QLatin1String("ugyfel_megjegyzes") ? field + QStringLiteral(" DESC") : field;
}

GuestNote ReadGuestNote(int noteKey, int guestKey, QSqlDatabase db)
{
    GuestNote note;
    // Set before the lookup so that a new note (noteKey -1) still belongs to the requested guest.
    note.guest = guestKey;
    if (noteKey != -1) {
        QSqlQuery q =
            OpenQuery(QStringLiteral("SELECT ugyfel_megjegyzes.*,ugyfel.ugyfel_nev FROM ugyfel_megjegyzes "
                                     "JOIN ugyfel ON (ugyfel_megjegyzes.ugyfel = ugyfel.ugyfel) "
                                     "WHERE ugyfel_megjegyzes=%1;")
                          .arg(noteKey),
                      db);
        // A key with no stored row throws instead of returning a blank note.
        if (!q.next())
            throw OvixError(QStringLiteral("A megjegyzés nem található."));
        note.key = noteKey;
        // A stored note takes its guest from the row, which overrides the guestKey argument.
        note.guest = q.value(QStringLiteral("ugyfel")).toInt();
        note.title = q.value(QStringLiteral("rovid")).toString();
        note.text = q.value(QStringLiteral("megjegyzes")).toString();
    }
    // The guest's name is fetched for new and stored notes alike.
    note.guestName = NameById(QStringLiteral("ugyfel"), note.guest, QString(), db);
    return note;
}

int SaveGuestNote(const GuestNote& note, const QString& user, QSqlDatabase db)
{
    // Both texts are checked before any statement runs, so a refused text leaves the table
    // untouched.
    RequireStorableText(note.title, QStringLiteral("Rövid leírás"));
    RequireStorableText(note.text, QStringLiteral("Megjegyzés szövege"));
    // The short description is quoted like every other text: a backslash in
    // it is kept as typed.
    if (note.key == -1) {
        ExecSql(
            QStringLiteral("INSERT INTO ugyfel_megjegyzes (ugyfel,rovid,megjegyzes,datum,felhasznalo) "
                           "VALUES (%1,%2,%3,CURDATE(),%4);")
                .arg(QString::number(note.guest), QuoteSql(note.title), QuoteSql(note.text), QuoteSql(user)),
            db);
        // LAST_INSERT_ID is per connection, so it must run on the same db as the INSERT. The value
        // -1 is the fallback when no value comes back.
        return SqlInt(QStringLiteral("SELECT LAST_INSERT_ID();"), -1, db);
    }
    // The update leaves datum and felhasznalo out, so an edited note keeps its original day and
    // author.
    ExecSql(QStringLiteral(
                "UPDATE ugyfel_megjegyzes SET ugyfel=%1,rovid=%2,megjegyzes=%3 WHERE ugyfel_megjegyzes=%4;")
                .arg(QString::number(note.guest), QuoteSql(note.title), QuoteSql(note.text),
                     QString::number(note.key)),
            db);
    return note.key;
}

void DeleteGuestNote(int noteKey, QSqlDatabase db)
{
    ExecSql(QStringLiteral("DELETE FROM ugyfel_megjegyzes WHERE ugyfel_megjegyzes=%1;").arg(noteKey), db);
}
