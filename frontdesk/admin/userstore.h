#pragma once

#include "common/rights.h"
#include "core/connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct TBeall;

// One row of felhasznalo as its editor shows it. A right is yes exactly when
// its column holds 'I'.
struct UserRecord
{
    QString code;
    QString name;
    // NULL in the database: no password at all.
    std::optional<QString> password;
    std::array<bool, kRightCount> rights{};
    // The code the row is stored under; none while new.
    std::optional<QString> storedCode;
    // The password typed again; a save refuses it when it differs.
    QString confirmation;

    bool has(Right right) const { return rights[static_cast<int>(right)]; }
    void set(Right right, bool value) { rights[static_cast<int>(right)] = value; }
};

// The row whose code is exactly `code` (letter case counts, no partial match)
// and whose password is exactly `password`. A NULL password matches nothing.
std::optional<UserRecord> FindLoginUser(const QString& code, const QString& password,
                                        QSqlDatabase db = MainConnection());
// The user's name and rights into the run record.
void ApplyLogin(const UserRecord& user, TBeall& beall);

// The row of exactly that code, its password also as the confirmation;
// throws OvixError when there is none.
UserRecord ReadUser(const QString& code, QSqlDatabase db = MainConnection());
// A new user: no password, rights 'N' except lehetuj and lehetmodosit, which
// show the table's column defaults.
UserRecord NewUserRecord(QSqlDatabase db = MainConnection());

// Inserts a new user (csakelad 'N'), or updates the row of its stored code
// without touching csakelad, and returns the code. Refuses (OvixError,
// nothing written) a missing code or password, a confirmation that differs,
// a text the database's character set cannot hold, and taking the right of
// the last administrator; throws SqlError for a code already taken.
QString SaveUser(const UserRecord& user, QSqlDatabase db = MainConnection());
void SetUserPassword(const QString& code, const QString& password, QSqlDatabase db = MainConnection());
// Throws OvixError (LastAdministratorDeleteText) for the last administrator.
void DeleteUser(const QString& code, QSqlDatabase db = MainConnection());

// Administrators: users with the rendszergazda right and a password, who can
// log in and manage users. Without one nobody could manage users, and with
// the login on nobody could start the desk, so the last one is kept.
int AdministratorCount(QSqlDatabase db = MainConnection());
// The user of `code` is an administrator and no other user is.
bool IsLastAdministrator(const QString& code, QSqlDatabase db = MainConnection());
QString LastAdministratorDeleteText();
QString LastAdministratorRightText();

// The user list's query, ordered by code.
QStringList UserListSql();
