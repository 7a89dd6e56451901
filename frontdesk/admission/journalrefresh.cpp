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
#include <limits>

namespace {

// Rows read from the server at a time: the client library holds a whole
// answer in memory, and the first fill of a chain's million guests must not
// make the desk keep a hundred megabytes it needed for a moment.
constexpr int kPageRows = 20000;

// Copies the rows of `table` that meet `condition` into the journal with
// `journalSql` (one "?" a column, in the order of `columns`), a page at a
// time along the key, the first column. A row changed meanwhile is read again
// next time: the refresh reads from a minute before it started.
void CopyRows(QSqlDatabase server, const QString& columns, const QString& table, const QString& condition,
              QSqlDatabase journal, const QString& journalSql)
{
    const QString key = columns.section(QLatin1Char(','), 0, 0).trimmed();
    QSqlQuery insert(journal);
    insert.prepare(journalSql);
    QString after = QString::number(std::numeric_limits<qint64>::min());
    for (int read = kPageRows; read == kPageRows;) {
        QSqlQuery rows =
            OpenQuery(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND %4 > %5 ORDER BY %4 LIMIT %6;")
                          .arg(columns, table, condition, key, after)
                          .arg(kPageRows),
                      server);
        const int count = rows.record().count();
        read = 0;
        while (rows.next()) {
            ++read;
            for (int c = 0; c < count; ++c)
                insert.bindValue(c, rows.value(c));
            if (!insert.exec())
                throw OvixError(QStringLiteral("A pult saját naplója nem írható.\nRészletek: %1")
                                    .arg(insert.lastError().text()));
            after = QString::number(rows.value(0).toLongLong());
        }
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
        CopyRows(server, QStringLiteral("ugyfel, kartya, ugyfel_nev, megjegyzes"), QStringLiteral("ugyfel"),
                 rows(QStringLiteral("1 = 1")), journal,
                 QStringLiteral("INSERT OR REPLACE INTO ugyfel (ugyfel, kartya, ugyfel_nev, megjegyzes) "
                                "VALUES (?, ?, ?, ?)"));
        // Passes that expired before today are of no use the first time; a
        // change later is taken whatever it is.
        CopyRows(server,
                 QStringLiteral("ugyfel_jegy, ugyfel, jegy, DATE_FORMAT(lejarat, '%Y-%m-%d'), db, berlettip"),
                 QStringLiteral("ugyfel_jegy"), rows(QStringLiteral("lejarat >= CURDATE()")), journal,
                 QStringLiteral(
                     "INSERT OR REPLACE INTO berlet (ugyfel_jegy, ugyfel, jegy, lejarat, db, berlettip) "
                     "VALUES (?, ?, ?, ?, ?, ?)"));
        CopyRows(
            server, QStringLiteral("egyszeri, ean, felhasznalva"), QStringLiteral("egyszeri"),
            rows(QStringLiteral("felhasznalva = 'N'")), journal,
            QStringLiteral("INSERT OR REPLACE INTO egyszeri (egyszeri, ean, felhasznalva) VALUES (?, ?, ?)"));
        CopyRows(server, QStringLiteral("jegy, jegy_nev"), QStringLiteral("jegy"), QStringLiteral("1 = 1"),
                 journal, QStringLiteral("INSERT OR REPLACE INTO jegy (jegy, jegy_nev) VALUES (?, ?)"));
        SetJournalSetting(journal, QStringLiteral("pultok"), QString::number(desks));
        SetJournalSetting(
            journal, QStringLiteral("tulajdonos"),
            SqlStr(QStringLiteral("SELECT tulajdonos FROM tulajdonos LIMIT 1;"), QString(), server));
        SetJournalSetting(journal, QStringLiteral("valtozott"), next);
        SetJournalSetting(journal, QStringLiteral("frissitve"),
                          QDateTime::currentDateTime().toString(Qt::ISODate));
    });
}
