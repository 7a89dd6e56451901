#include "admission/journalrefresh.h"

#include "admission/journal.h"
#include "core/errors.h"
#include "core/sqlexec.h"
#include "core/sqltext.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// Copies the rows `serverSql` reads into the journal with `journalSql`
// (one "?" a column, in order).
void CopyRows(QSqlDatabase server, const QString& serverSql, QSqlDatabase journal, const QString& journalSql)
{
    QSqlQuery rows = OpenQuery(serverSql, server);
    QSqlQuery insert(journal);
    insert.prepare(journalSql);
    const int columns = rows.record().count();
    while (rows.next()) {
        for (int c = 0; c < columns; ++c)
            insert.bindValue(c, rows.value(c));
        if (!insert.exec())
            throw OvixError(QStringLiteral("A pult saját naplója nem írható.\nRészletek: %1")
                                .arg(insert.lastError().text()));
    }
}

} // namespace

void RefreshJournal(QSqlDatabase server, QSqlDatabase journal, const QString& deskName)
{
    const QString deskKey = JournalDeskKey(journal);
    ExecSql(QStringLiteral("INSERT INTO pult (pult, pult_nev, utoljara) VALUES (%1, %2, NOW()) "
                           "ON DUPLICATE KEY UPDATE pult_nev = VALUES(pult_nev), utoljara = NOW();")
                .arg(QuoteSql(deskKey), QuoteSql(deskName.left(50))),
            server);
    const int desks = SqlInt(QStringLiteral("SELECT COUNT(*) FROM pult;"), 1, server);
    // What changes from now on is read next time, from a minute earlier.
    const QString next =
        SqlStr(QStringLiteral("SELECT CAST(NOW() - INTERVAL 60 SECOND AS CHAR);"), QString(), server);
    const QString since = JournalSetting(journal, QStringLiteral("valtozott"));
    const QString recent = QStringLiteral("valtozott >= %1").arg(QuoteSql(since));
    const auto rows = [&](const QString& firstTime) { return since.isEmpty() ? firstTime : recent; };

    InJournalTransaction(journal, [&] {
        CopyRows(server,
                 QStringLiteral("SELECT ugyfel, kartya, ugyfel_nev, megjegyzes FROM ugyfel WHERE %1;")
                     .arg(rows(QStringLiteral("1 = 1"))),
                 journal,
                 QStringLiteral("INSERT OR REPLACE INTO ugyfel (ugyfel, kartya, ugyfel_nev, megjegyzes) "
                                "VALUES (?, ?, ?, ?)"));
        // Passes that expired before today are of no use the first time; a
        // change later is taken whatever it is.
        CopyRows(server,
                 QStringLiteral(
                     "SELECT ugyfel_jegy, ugyfel, jegy, DATE_FORMAT(lejarat, '%Y-%m-%d'), db, berlettip "
                     "FROM ugyfel_jegy WHERE %1;")
                     .arg(rows(QStringLiteral("lejarat >= CURDATE()"))),
                 journal,
                 QStringLiteral(
                     "INSERT OR REPLACE INTO berlet (ugyfel_jegy, ugyfel, jegy, lejarat, db, berlettip) "
                     "VALUES (?, ?, ?, ?, ?, ?)"));
        CopyRows(
            server,
            QStringLiteral("SELECT egyszeri, ean, felhasznalva FROM egyszeri WHERE %1;")
                .arg(rows(QStringLiteral("felhasznalva = 'N'"))),
            journal,
            QStringLiteral("INSERT OR REPLACE INTO egyszeri (egyszeri, ean, felhasznalva) VALUES (?, ?, ?)"));
        CopyRows(server, QStringLiteral("SELECT jegy, jegy_nev FROM jegy;"), journal,
                 QStringLiteral("INSERT OR REPLACE INTO jegy (jegy, jegy_nev) VALUES (?, ?)"));
        SetJournalSetting(journal, QStringLiteral("pultok"), QString::number(desks));
        SetJournalSetting(
            journal, QStringLiteral("tulajdonos"),
            SqlStr(QStringLiteral("SELECT tulajdonos FROM tulajdonos LIMIT 1;"), QString(), server));
        SetJournalSetting(journal, QStringLiteral("valtozott"), next);
        SetJournalSetting(journal, QStringLiteral("frissitve"),
                          QDateTime::currentDateTime().toString(Qt::ISODate));
    });
}
