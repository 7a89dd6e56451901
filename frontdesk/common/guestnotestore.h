#pragma once

#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The statements of a guest's dated notes (ugyfel_megjegyzes).

// "SELECT * FROM vw_ugyfel_megjegyzes" / "WHERE ugyfel_megjegyzes > 0" /
// "ORDER BY ugyfel_megjegyzes DESC;".
QStringList GuestNotesSql();
// The guest's notes; with a search text only those holding each of its
// words in the short description, the guest's name or the text.
QString GuestNotesCondition(int guestKey, const QString& searchText = QString());
// The guest's notes as the printed notes list them, newest first.
QStringList GuestNotesReportSql(int guestKey);
// The ORDER BY of a sort column: the note id newest first, any other column
// ascending.
QString GuestNotesOrder(const QString& field);

// Typed in the note editor's short description box.
constexpr int kGuestNoteTitleWidth = 50;

struct GuestNote
{
    int key = -1; // -1 while new
    int guest = 0;
    QString guestName;
    QString title; // rovid
    QString text;  // megjegyzes
};

// A new note of the guest (key -1) or the stored note; throws OvixError when
// the note does not exist.
GuestNote ReadGuestNote(int noteKey, int guestKey, QSqlDatabase db = MainConnection());
// Writes the note and returns its id: a new one is dated today and signed by
// the user; an edited one keeps its day and its author. Text the database
// cannot hold is refused (OvixError) before anything is written.
int SaveGuestNote(const GuestNote& note, const QString& user, QSqlDatabase db = MainConnection());
void DeleteGuestNote(int noteKey, QSqlDatabase db = MainConnection());
