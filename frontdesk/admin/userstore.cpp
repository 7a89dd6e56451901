/*
 * Reads and writes the felhasznalo table: exact-code lookups, the login check, the editor's
 * records, saving, deleting and the administrator counts that protect the last administrator.
 * Values are inlined into SQL text through QuoteSql and run with OpenQuery, ExecSql, SqlStr or
 * SqlInt on the given connection. Right columns are always listed through RightColumn in Right's
 * order, and FromQuery reads them back by position, so the select and the reader must change
 * together. Yes/no columns hold 'I' or 'N', as written by YesNo.
 */
#include "admin/userstore.h"

#include "common/runstate.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"
#include "core/storabletext.h"

#include <QSqlRecord>

namespace {

// A user who can log in and manage users.
const QString kAdministrator = QStringLiteral("rendszergazda = 'I' AND jelszo IS NOT NULL");

// The column order is code, name, password, then the kRightCount rights in Right's order.
// FromQuery relies on it: for example, the third right is read from column 5.
QString SelectUsers(const QString& where)
{
    QStringList columns{QStringLiteral("felhasznalo"), QStringLiteral("felhasznalo_nev"),
                        QStringLiteral("jelszo")};
    for (int i = 0; i < kRightCount; ++i)
        columns << RightColumn(static_cast<Right>(i));
    return QStringLiteral("SELECT %1 FROM felhasznalo WHERE %2;")
        .arg(columns.join(QStringLiteral(", ")), where);
}

// A NULL password stays nullopt, which is not the same as an empty one. A right is true only for
// 'I', so NULL and 'N' both give false.
UserRecord FromQuery(const QSqlQuery& q)
{
    UserRecord user;
    user.code = q.value(0).toString();
    user.name = q.value(1).toString();
    if (!q.value(2).isNull())
        user.password = q.value(2).toString();
    for (int i = 0; i < kRightCount; ++i)
        user.rights[i] = q.value(3 + i).toString() == QLatin1String("I");
    return user;
}

// Rows whose code equals `code` in the column's collation, which ignores
// letter case; the caller picks the exact one.
QList<UserRecord> UsersLike(const QString& code, QSqlDatabase db)
{
    QSqlQuery q = OpenQuery(SelectUsers(QStringLiteral("felhasznalo = ") + QuoteSql(code)), db);
    QList<UserRecord> users;
    while (q.next())
        users << FromQuery(q);
    return users;
}

// Takes the first row whose code matches in letter case too, so 'Anna' is found among 'anna' and
// 'Anna'. It returns nothing when only a row with different case exists.
std::optional<UserRecord> ExactUser(const QString& code, QSqlDatabase db)
{
    for (const UserRecord& user : UsersLike(code, db)) {
        if (user.code == code)
            return user;
    }
    return std::nullopt;
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("'I'") : QStringLiteral("'N'");
}

QString ColumnDefault(const QString& column, QSqlDatabase db)
{
    // MariaDB reports a text default as a quoted literal ('I').
    QString value = SqlStr(QStringLiteral("SELECT COLUMN_DEFAULT FROM information_schema.COLUMNS "
                                          "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'felhasznalo' "
                                          "AND COLUMN_NAME = ") +
                               QuoteSql(column) + QLatin1Char(';'),
                           QString(), db);
    // Strips one pair of enclosing quotes, so 'I' becomes I. An unquoted value, or a single quote
    // character alone, is returned unchanged.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

// A missing row, a NULL password or any difference in the password, compared as exact text, gives
// nothing.
std::optional<UserRecord> FindLoginUser(const QString& code, const QString& password, QSqlDatabase db)
{
    const std::optional<UserRecord> user = ExactUser(code, db);
    if (!user || !user->password || *user->password != password)
        return std::nullopt;
    return user;
}

// Only the eight rights are copied, each one to the TBeall flag of the same name.
void ApplyLogin(const UserRecord& user, TBeall& beall)
{
    beall.Rendszergazda = user.has(Right::Rendszergazda);
    beall.Torzsszerkeszt = user.has(Right::Torzsszerkeszt);
    beall.Csakelad = user.has(Right::Csakelad);
    beall.Nyomtathat = user.has(Right::Nyomtathat);
    beall.Excelbe = user.has(Right::Excelbe);
    beall.Kasszanez = user.has(Right::Kasszanez);
    beall.Lehetuj = user.has(Right::Lehetuj);
    beall.Lehetmodosit = user.has(Right::Lehetmodosit);
}

// Setting storedCode makes SaveUser update this row instead of inserting. The confirmation starts
// as the stored password (empty when NULL), so a save without retyping the password passes the
// match check.
UserRecord ReadUser(const QString& code, QSqlDatabase db)
{
    const std::optional<UserRecord> user = ExactUser(code, db);
    if (!user)
        throw OvixError(QStringLiteral("A felhasználó nem található: ") + code);
    UserRecord stored = *user;
    stored.storedCode = stored.code;
    stored.confirmation = stored.password.value_or(QString());
    return stored;
}

// Only these two rights follow the column defaults; the rest stay false from the array's zero
// initialisation. storedCode stays empty, so the record saves as an insert.
UserRecord NewUserRecord(QSqlDatabase db)
{
    UserRecord user;
    for (Right right : {Right::Lehetuj, Right::Lehetmodosit})
        user.set(right, ColumnDefault(RightColumn(right), db) == QLatin1String("I"));
    return user;
}

QString SaveUser(const UserRecord& user, QSqlDatabase db)
{
    // An empty password string is accepted; only a missing one (nullopt) is refused.
    if (user.code.isEmpty() || !user.password)
        throw OvixError(QStringLiteral("Hiányos adat megadás"));
    if (*user.password != user.confirmation)
        throw OvixError(QStringLiteral("Hibás jelszó megadás"));
    // The stored code picks between UPDATE and INSERT and names the row to update. A renamed user
    // therefore has its old row rewritten under the new code.
    const std::optional<QString>& originalCode = user.storedCode;
    // Every check comes before any SQL, so a refused save writes nothing.
    RequireStorableText(user.code, QStringLiteral("Felhasználókód"));
    RequireStorableText(user.name, QStringLiteral("Felhasználó neve"));
    RequireStorableText(user.password.value_or(QString()), QStringLiteral("Jelszó"));
    const QString password = user.password ? QuoteSql(*user.password) : QStringLiteral("NULL");
    QStringList assignments{QStringLiteral("felhasznalo = ") + QuoteSql(user.code),
                            QStringLiteral("felhasznalo_nev = ") + QuoteSql(user.name),
                            QStringLiteral("jelszo = ") + password};
    for (int i = 0; i < kRightCount; ++i) {
        const Right right = static_cast<Right>(i);
        // The editor has no control for sell-only mode: an existing row keeps its value.
        if (right == Right::Csakelad && originalCode)
            continue;
        assignments << RightColumn(right) + QStringLiteral(" = ") + YesNo(user.rights[i]);
    }
    const QString set = assignments.join(QStringLiteral(", "));
    // For an existing user who would lose the right or the password, the check runs on the stored
    // code. Unticking rendszergazda on the only administrator throws. New users are skipped,
    // because they cannot lower the count.
    if (originalCode && !(user.has(Right::Rendszergazda) && user.password) &&
        IsLastAdministrator(*originalCode, db))
        throw OvixError(LastAdministratorRightText());
    if (originalCode)
        ExecSql(QStringLiteral("UPDATE felhasznalo SET %1 WHERE felhasznalo = %2;")
                    .arg(set, QuoteSql(*originalCode)),
                db);
    else
        ExecSql(QStringLiteral("INSERT INTO felhasznalo SET %1;").arg(set), db);
    // After a rename this code differs from storedCode, which is why the caller uses the returned
    // value.
    return user.code;
}

// Writes the password directly, without SaveUser's confirmation or administrator checks.
void SetUserPassword(const QString& code, const QString& password, QSqlDatabase db)
{
    RequireStorableText(password, QStringLiteral("Jelszó"));
    ExecSql(QStringLiteral("UPDATE felhasznalo SET jelszo = %1 WHERE felhasznalo = %2;")
                .arg(QuoteSql(password), QuoteSql(code)),
            db);
}

// The check and the DELETE run as two separate statements.
void DeleteUser(const QString& code, QSqlDatabase db)
{
    if (IsLastAdministrator(code, db))
        throw OvixError(LastAdministratorDeleteText());
    ExecSql(QStringLiteral("DELETE FROM felhasznalo WHERE felhasznalo = %1;").arg(QuoteSql(code)), db);
}

// kAdministrator is spliced into the SQL as a condition, not quoted as a value.
int AdministratorCount(QSqlDatabase db)
{
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM felhasznalo WHERE %1;").arg(kAdministrator), 0, db);
}

// The user must match kAdministrator itself (a count above zero) and the table must hold exactly
// one administrator. With two administrators this is false for both; for a non-administrator it is
// false even when only one administrator exists.
bool IsLastAdministrator(const QString& code, QSqlDatabase db)
{
    return SqlInt(QStringLiteral("SELECT COUNT(*) FROM felhasznalo WHERE %1 AND felhasznalo = %2;")
                      .arg(kAdministrator, QuoteSql(code)),
                  0, db) > 0 &&
           AdministratorCount(db) == 1;
}

QString LastAdministratorDeleteText()
{
    return QStringLiteral("Az utolsó rendszergazda jogú felhasználó nem törölhető, mert nélküle senki sem "
                          "kezelhetné a felhasználókat.");
}

QString LastAdministratorRightText()
{
    return QStringLiteral("Az utolsó rendszergazda jogú felhasználótól nem vehető el a rendszergazda jog, "
                          "mert nélküle senki sem kezelhetné a felhasználókat.");
}

// The column order is what the list window's mark columns expect: code and name, then three yes/no
// rights.
QStringList UserListSql()
{
    return {QStringLiteral("SELECT felhasznalo, felhasznalo_nev, rendszergazda, torzsszerkeszt, csakelad"),
            // The code compares by letter case; the list still reads in Hungarian order.
            QStringLiteral("FROM felhasznalo"),
            QStringLiteral("ORDER BY felhasznalo COLLATE latin2_hungarian_ci, felhasznalo;")};
}
