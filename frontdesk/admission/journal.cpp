/*
 * Manages the desk's SQLite journal: its file path, opening it with its schema, prepared queries
 * that throw OvixError on failure, transactions, settings stored as key and value in beallitas,
 * and counts of admissions by state. OpenJournal must come first for a connection name; the other
 * functions work on the open QSqlDatabase. belepes records each offline admission under a rising
 * sorszam, with a unique booking key and an allapot state. The SQL builders return query text over
 * these same tables for the entry ticket and the refused list.
 */
#include "admission/journal.h"

#include "core/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QUuid>
#include <QVariant>

namespace {

// Every statement is IF NOT EXISTS, so running them on an existing journal keeps its rows and
// changes nothing.
const QStringList& JournalTables()
{
    static const QStringList tables = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS beallitas (kulcs TEXT PRIMARY KEY, ertek TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS ugyfel (ugyfel INTEGER PRIMARY KEY, kartya TEXT NOT NULL, "
                       "ugyfel_nev TEXT, megjegyzes TEXT)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS ugyfel_kartya ON ugyfel (kartya)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS berlet (ugyfel_jegy INTEGER PRIMARY KEY, ugyfel INTEGER NOT NULL, "
            "jegy INTEGER NOT NULL, lejarat TEXT, db INTEGER NOT NULL, berlettip INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS berlet_ugyfel ON berlet (ugyfel, jegy)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS egyszeri (egyszeri INTEGER PRIMARY KEY, ean TEXT, "
                       "felhasznalva TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS egyszeri_ean ON egyszeri (ean)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS jegy (jegy INTEGER PRIMARY KEY, jegy_nev TEXT)"),
        // The admissions made without the server, in the order they were
        // made: the pass (or ticket) the desk admitted on, the booking key
        // the server books it with, its state and the server's answer.
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS belepes (sorszam INTEGER PRIMARY KEY AUTOINCREMENT, "
            "kulcs TEXT NOT NULL UNIQUE, jegy INTEGER, kartya TEXT NOT NULL, felhasznalo TEXT, "
            "egyseg INTEGER NOT NULL, ugyfel INTEGER, ugyfel_nev TEXT, ugyfel_jegy INTEGER, "
            "egyszeri INTEGER, ido TEXT NOT NULL, allapot TEXT NOT NULL, uzenet TEXT, mozgas INTEGER)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS belepes_allapot ON belepes (allapot, ugyfel_jegy)")};
    return tables;
}

[[noreturn]] void JournalFailed(const QString& what, const QSqlError& error)
{
    throw OvixError(
        QStringLiteral("A pult saját naplója (%1) nem használható.\nRészletek: %2").arg(what, error.text()));
}

// An owner-only folder and file: the journal holds the venue's guests.
void PrepareFile(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(path);
    // The file is created only when missing, so an existing journal is never truncated.
    // Permissions are set on every call, which narrows an existing folder and file to the owner as
    // well.
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        throw OvixError(
            QStringLiteral("A pult saját naplója (%1) nem hozható létre: %2").arg(path, file.errorString()));
    file.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString JournalPath(const QString& database, const QString& hostField)
{
    // The readable part alone could collide, so the first 12 hex digits of a SHA-1 over host field
    // and database keep the same database name on different servers apart.
    const QByteArray entry = (hostField + QLatin1Char('|') + database).toUtf8();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(entry, QCryptographicHash::Sha1).toHex().left(12));
    QString name = database;
    // Every character that is not a letter, digit or underscore becomes an underscore, so "my-db"
    // becomes "my_db".
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Ovix/naplo-%1-%2.sqlite").arg(name, hash);
}

QSqlDatabase OpenJournal(const QString& path, const QString& name)
{
    PrepareFile(path);
    QSqlDatabase journal = QSqlDatabase::contains(name)
                               ? QSqlDatabase::database(name, false)
                               : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    if (journal.isOpen() && journal.databaseName() == path)
        return journal;
    journal.close();
    journal.setDatabaseName(path);
    // A desk's refresh and its admissions write from two threads.
    journal.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!journal.open())
        JournalFailed(path, journal.lastError());
    // Every admission reaches the disk before the guest hears it.
    RunJournal(journal, QStringLiteral("PRAGMA journal_mode = WAL"));
    RunJournal(journal, QStringLiteral("PRAGMA synchronous = FULL"));
    for (const QString& table : JournalTables())
        RunJournal(journal, table);
    return journal;
}

// Values bind to the ? placeholders in order, so no value becomes SQL text. Any failure to prepare
// or execute throws, so a returned query has always run.
QSqlQuery RunJournal(QSqlDatabase journal, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(journal);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        JournalFailed(journal.databaseName(), q.lastError());
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec())
        JournalFailed(journal.databaseName(), q.lastError());
    return q;
}

void InJournalTransaction(QSqlDatabase journal, const std::function<void()>& work)
{
    // BEGIN IMMEDIATE takes the write lock at the start, so a second writer waits under the busy
    // timeout instead of failing halfway through.
    RunJournal(journal, QStringLiteral("BEGIN IMMEDIATE"));
    try {
        work();
        RunJournal(journal, QStringLiteral("COMMIT"));
    } catch (...) {
        // The result of the rollback is ignored, so the first exception, even one from COMMIT, is
        // the one rethrown.
        QSqlQuery(journal).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QString JournalSetting(QSqlDatabase journal, const QString& key)
{
    QSqlQuery q = RunJournal(journal, QStringLiteral("SELECT ertek FROM beallitas WHERE kulcs = ?"), {key});
    // A missing key reads as an empty string.
    return q.next() ? q.value(0).toString() : QString();
}

void SetJournalSetting(QSqlDatabase journal, const QString& key, const QString& value)
{
    // OR REPLACE overwrites the row with the same kulcs, since kulcs is the primary key.
    RunJournal(journal, QStringLiteral("INSERT OR REPLACE INTO beallitas (kulcs, ertek) VALUES (?, ?)"),
               {key, value});
}

// Created on the first call and stored, so the key lasts as long as the journal file does.
QString JournalDeskKey(QSqlDatabase journal)
{
    QString key = JournalSetting(journal, QStringLiteral("pult"));
    if (key.isEmpty()) {
        key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        SetJournalSetting(journal, QStringLiteral("pult"), key);
    }
    return key;
}

int JournalDeskCount(QSqlDatabase journal)
{
    // toInt gives 0 for a missing or non-numeric value.
    return JournalSetting(journal, QStringLiteral("pultok")).toInt();
}

QDateTime JournalRefreshedAt(QSqlDatabase journal)
{
    // An unset or unreadable value gives an invalid QDateTime, which SinceText shows as not yet
    // refreshed.
    return QDateTime::fromString(JournalSetting(journal, QStringLiteral("frissitve")), Qt::ISODate);
}

namespace {
int AdmissionsIn(QSqlDatabase journal, const QString& state)
{
    QSqlQuery q =
        RunJournal(journal, QStringLiteral("SELECT COUNT(*) FROM belepes WHERE allapot = ?"), {state});
    return q.next() ? q.value(0).toInt() : 0;
}
} // namespace

int WaitingAdmissions(QSqlDatabase journal)
{
    return AdmissionsIn(journal, JournalState::Waiting);
}

int RefusedAdmissions(QSqlDatabase journal)
{
    return AdmissionsIn(journal, JournalState::Refused);
}

QString DeskJournalConnection()
{
    return QStringLiteral("ovix-journal");
}

QStringList OfflineEntryTicketSql(int admission)
{
    // vanmeg is the units on the guest's passes of this ticket still valid on the admission's
    // date, less the units of admissions in state 'V' up to and including this one on passes whose
    // berlettip is 0. With 10 units on file and 3 taken so far, this one included, it gives 7.
    // REPLACE turns the ISO 'T' into a space for printing.
    return {
        QStringLiteral("SELECT b.sorszam AS mozgas, b.kartya, b.ugyfel_nev, j.jegy_nev,"),
        QStringLiteral(" REPLACE(b.ido, 'T', ' ') AS rogzitve,"),
        QStringLiteral(
            " IFNULL((SELECT SUM(p.db) FROM berlet p WHERE p.ugyfel = b.ugyfel AND p.jegy = b.jegy"),
        QStringLiteral(
            "  AND p.lejarat >= DATE(b.ido)), 0) - (SELECT IFNULL(SUM(w.egyseg), 0) FROM belepes w"),
        QStringLiteral(
            "  WHERE w.ugyfel = b.ugyfel AND w.jegy = b.jegy AND w.allapot = 'V' AND w.sorszam <= b.sorszam"),
        QStringLiteral(
            "  AND w.ugyfel_jegy IN (SELECT ugyfel_jegy FROM berlet WHERE berlettip = 0)) AS vanmeg,"),
        QStringLiteral(" (SELECT ertek FROM beallitas WHERE kulcs = 'tulajdonos') AS tulajdonos"),
        QStringLiteral("FROM belepes b LEFT JOIN jegy j ON (j.jegy = b.jegy)"),
        QStringLiteral("WHERE b.sorszam = %1;").arg(admission)};
}

// Rows in state 'E', oldest first; the ISO time text sorts in time order.
QStringList RefusedAdmissionsSql()
{
    return {QStringLiteral("SELECT sorszam, ido, kartya, ugyfel_nev, jegy_nev, egyseg, felhasznalo, uzenet"),
            QStringLiteral("FROM belepes LEFT JOIN jegy ON (jegy.jegy = belepes.jegy)"),
            QStringLiteral("WHERE allapot = 'E'"), QStringLiteral("ORDER BY ido;")};
}
