#include "core/tabledump.h"

#include "core/binaryrows.h"
#include "core/codec.h"
#include "core/errors.h"
#include "core/nativehandle.h"
#include "core/sqlexec.h"

#include <QBuffer>
#include <QSaveFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {
constexpr int kBinaryCharset = 63;

MYSQL* NativeHandle(QSqlDatabase& db)
{
    if (!db.isOpen() && !db.open())
        throw SqlError(db.lastError().databaseText(), db.lastError().nativeErrorCode().toInt());
    MYSQL* mysql = NativeMysqlHandle(db);
    if (!mysql)
        throw OvixError(QStringLiteral("A mentés csak MySQL/MariaDB kapcsolaton működik."));
    return mysql;
}

[[noreturn]] void RaiseNative(MYSQL* mysql)
{
    throw SqlError(QString::fromUtf8(mysql_error(mysql)), static_cast<int>(mysql_errno(mysql)));
}

void NativeExec(MYSQL* mysql, const QByteArray& sql)
{
    if (mysql_real_query(mysql, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        RaiseNative(mysql);
}

// Results arrive as Latin-2 bytes for the dump and go back to UTF-8 after it,
// which is what the Qt driver decodes.
class Latin2Results
{
public:
    explicit Latin2Results(MYSQL* mysql) : m_mysql(mysql)
    {
        NativeExec(m_mysql, "SET character_set_results = latin2");
    }
    ~Latin2Results()
    {
        static const char kBack[] = "SET character_set_results = utf8mb4";
        mysql_real_query(m_mysql, kBack, sizeof kBack - 1);
    }
    Latin2Results(const Latin2Results&) = delete;
    Latin2Results& operator=(const Latin2Results&) = delete;

private:
    MYSQL* m_mysql;
};

enum class Kind { Text, Number, Date, Time, DateTime, Binary };

Kind KindOf(const MYSQL_FIELD& f)
{
    switch (f.type) {
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return Kind::Date;
    case MYSQL_TYPE_TIME:
        return Kind::Time;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return Kind::DateTime;
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        return Kind::Binary;
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_JSON:
        return f.charsetnr == kBinaryCharset ? Kind::Binary : Kind::Text;
    default:
        return Kind::Number;
    }
}

void Write(QIODevice& out, const char* data, qint64 size)
{
    if (out.write(data, size) != size)
        throw OvixError(QStringLiteral("A mentési fájl nem írható: ") + out.errorString());
}

void Write(QIODevice& out, const QByteArray& bytes)
{
    Write(out, bytes.constData(), bytes.size());
}

// Rows are gathered in one reused buffer and handed to the device in large
// pieces: the memory stays the same whatever the size of the table. A row is
// some twenty small pieces, copied into room made ahead: QByteArray's append
// checks and grows per piece, which cost more than the copies themselves.
class ChunkedOut
{
public:
    explicit ChunkedOut(QIODevice& out) : m_out(out), m_buffer(kChunk + kChunk / 4) {}
    void append(const char* data, std::size_t size)
    {
        if (m_used + size > m_buffer.size())
            m_buffer.resize(std::max(m_buffer.size() * 2, m_used + size));
        std::memcpy(m_buffer.data() + m_used, data, size);
        m_used += size;
    }
    void append(const QByteArray& bytes) { append(bytes.constData(), std::size_t(bytes.size())); }
    template <std::size_t N> void append(const char (&literal)[N]) { append(literal, N - 1); }
    void append(char c)
    {
        if (m_used == m_buffer.size())
            m_buffer.resize(m_buffer.size() * 2);
        m_buffer[m_used++] = c;
    }
    // The bytes appended since `from` (a size() taken before).
    char* since(std::size_t from) { return m_buffer.data() + from; }
    char* end() { return m_buffer.data() + m_used; }
    std::size_t size() const { return m_used; }
    void flushWhenFull()
    {
        if (m_used >= kChunk)
            flush();
    }
    void flush()
    {
        Write(m_out, m_buffer.data(), qint64(m_used));
        m_used = 0;
    }

private:
    static constexpr std::size_t kChunk = 256 * 1024;
    QIODevice& m_out;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};

// The quoting rules of QuoteSql on the Latin-2 bytes; a NUL byte is written
// as \0 so that the client reads the value back intact. Runs of plain bytes
// are copied at once. A text holding ";" or "¤" (0xA4 in Latin-2) goes as a
// Latin-2 hex literal instead: a script runner that ends statements at
// every ";" and "¤" would cut it, and the rows after it with it.
void AppendQuoted(ChunkedOut& out, const char* value, unsigned long length)
{
    if (memchr(value, ';', length) || memchr(value, '\xA4', length)) {
        out.append("_latin2 X'");
        out.append(QByteArray::fromRawData(value, static_cast<qsizetype>(length)).toHex());
        out.append('\'');
        return;
    }
    out.append('\'');
    const char* run = value;
    const char* const end = value + length;
    for (const char* p = value; p != end; ++p) {
        const char* escaped;
        switch (*p) {
        case '\\':
            escaped = "\\\\";
            break;
        case '\r':
            escaped = "\\r";
            break;
        case '\n':
            escaped = "\\n";
            break;
        case '\'':
            escaped = "''";
            break;
        case '\0':
            escaped = "\\0";
            break;
        default:
            continue;
        }
        out.append(run, std::size_t(p - run));
        out.append(escaped, 2);
        run = p + 1;
    }
    out.append(run, std::size_t(end - run));
    out.append('\'');
}

void AppendValue(ChunkedOut& out, Kind kind, const char* value, unsigned long length, const QByteArray& null)
{
    if (!value) {
        out.append(null);
        return;
    }
    switch (kind) {
    case Kind::Text:
    case Kind::Time:
        AppendQuoted(out, value, length);
        break;
    case Kind::Date:
    case Kind::DateTime:
        out.append('\'');
        out.append(value, length);
        out.append('\'');
        break;
    case Kind::Binary:
        // Raw bytes as a hex literal: a restore gives back exactly these bytes.
        if (length == 0) {
            out.append("''");
        } else {
            out.append("0x");
            out.append(QByteArray::fromRawData(value, static_cast<qsizetype>(length)).toHex());
        }
        break;
    case Kind::Number: {
        const std::size_t start = out.size();
        out.append(value, length);
        if (memchr(value, ',', length))
            std::replace(out.since(start), out.end(), ',', '.');
        break;
    }
    }
}

// Names are quoted, so that a table or column named like a keyword loads.
QByteArray QuotedIdentifier(QByteArray name)
{
    name.replace('`', "``");
    return '`' + name + '`';
}

// The dump reads over a connection of its own, in the database the caller's
// session is in (a USE may have changed it), without the desk's compression:
// packing every row costs the server and the client more time than it saves
// on a local or office network. Falls back to the given connection when a
// second one cannot be opened.
class DumpConnection
{
public:
    explicit DumpConnection(const QSqlDatabase& db)
        : m_name(QStringLiteral("ovix_dump_%1").arg(s_next.fetch_add(1)))
    {
        QSqlDatabase own = QSqlDatabase::cloneDatabase(db, m_name);
        own.setDatabaseName(SqlStr(QStringLiteral("SELECT DATABASE()"), db.databaseName(), db));
        own.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=30"));
        m_db = own.open() ? own : db;
    }
    ~DumpConnection()
    {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    DumpConnection(const DumpConnection&) = delete;
    DumpConnection& operator=(const DumpConnection&) = delete;

    QSqlDatabase get() const { return m_db; }

private:
    static inline std::atomic<int> s_next{0};
    QString m_name;
    QSqlDatabase m_db;
};

// Every table of one dump is read in one InnoDB snapshot, so rows that
// belong together (the cash entries and their running balance) agree
// whatever other desks write meanwhile.
class Snapshot
{
public:
    explicit Snapshot(QSqlDatabase db) : m_mysql(NativeHandle(db))
    {
        NativeExec(m_mysql, "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
        NativeExec(m_mysql, "START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY");
        m_thread = mysql_thread_id(m_mysql);
    }
    ~Snapshot()
    {
        static const char kEnd[] = "COMMIT";
        mysql_real_query(m_mysql, kEnd, sizeof kEnd - 1);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // A reconnect of the client library would read the rest outside the
    // snapshot.
    void requireSameSession() const
    {
        if (mysql_thread_id(m_mysql) != m_thread)
            throw OvixError(QStringLiteral("A mentés közben megszakadt a kapcsolat az adatbázissal."));
    }

private:
    MYSQL* m_mysql;
    unsigned long m_thread = 0;
};

// Loading a dump sets this session variable; the insert triggers of the
// database leave the rows alone while it is set.
const QByteArray kLoadingOff = "SET @ovix_visszatoltes = NULL";
const QByteArray kLoadingOn = "SET @ovix_visszatoltes = 1;\r\n";
} // namespace

DumpStyle DeskDumpStyle()
{
    return {"TRUNCATE ", "INSERT IGNORE INTO ", "NULL", 100, true};
}

DumpStyle MaintenanceDumpStyle()
{
    return {"DELETE FROM ", "INSERT INTO ", "null", 50, false};
}

qint64 WriteTableInserts(QSqlDatabase db, const QString& table, QIODevice& out, const DumpStyle& style)
{
    MYSQL* mysql = NativeHandle(db);
    const Latin2Results latin2(mysql);
    BinaryRows rows(mysql, "SELECT * FROM " + QuotedIdentifier(table.toUtf8()));

    const unsigned int fieldCount = rows.fieldCount();
    std::vector<Kind> kinds;
    QByteArray head = style.insertHead + QuotedIdentifier(ToLatin2(table)) + " (";
    for (unsigned int i = 0; i < fieldCount; ++i) {
        const MYSQL_FIELD& field = rows.field(i);
        kinds.push_back(KindOf(field));
        if (i > 0)
            head += ',';
        head += QuotedIdentifier(QByteArray(field.name, static_cast<qsizetype>(field.name_length)).toLower());
    }
    head += ") VALUES\r\n";

    // Each row is preceded by what ends the one before it: "," or, where a
    // new statement starts, ";" and the statement head.
    ChunkedOut bytes(out);
    qint64 rowNumber = 0;
    while (rows.next()) {
        ++rowNumber;
        if (rowNumber == 1) {
            bytes.append(head);
        } else if (rowNumber % style.statementRows == 0) {
            bytes.append(";\r\n");
            bytes.append(head);
        } else {
            bytes.append(",\r\n");
        }
        bytes.append('(');
        for (unsigned int i = 0; i < fieldCount; ++i) {
            if (i > 0)
                bytes.append(',');
            AppendValue(bytes, kinds[i], rows.value(i), rows.length(i), style.nullWord);
        }
        bytes.append(')');
        bytes.flushWhenFull();
    }
    if (rowNumber > 0)
        bytes.append(';');
    bytes.flush();
    return rowNumber;
}

QString TableInsertSql(QSqlDatabase db, const QString& table, const DumpStyle& style)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteTableInserts(db, table, buffer, style);
    QString text = FromLatin2(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

namespace {

// The base tables of the session's database, asked like any query, so that
// a connection that cannot answer stops the dump instead of giving an empty
// one in place of the last good file.
QStringList BaseTables(QSqlDatabase db)
{
    QStringList tables;
    QSqlQuery q = OpenQuery(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                           "WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE';"),
                            db);
    while (q.next())
        tables.append(q.value(0).toString());
    return tables;
}

} // namespace

void DumpTablesToFile(QSqlDatabase db, const DumpProgress& progress, const QString& fileName,
                      const DumpStyle& style)
{
    QSaveFile file(fileName);
    // A dump holds the users' and the FTP passwords: its owner's alone.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw OvixError(QStringLiteral("A mentési fájl nem hozható létre: ") + fileName);
    const QStringList tables = BaseTables(db);
    const DumpConnection reader(db);
    const Snapshot snapshot(reader.get());
    // Tells the client how the texts below are encoded, and holds back the
    // insert triggers while the rows are loaded: they are stored as dumped.
    Write(file, "/*!40101 SET NAMES latin2 */;\r\n" + kLoadingOn);
    for (int i = 0; i < tables.size(); ++i) {
        if (progress)
            progress(i, static_cast<int>(tables.size()));
        Write(file, style.emptyTable + QuotedIdentifier(ToLatin2(tables[i])) + ";\r\n");
        const qint64 rows = WriteTableInserts(reader.get(), tables[i], file, style);
        snapshot.requireSameSession();
        if (rows > 0 || style.lineEndAfterEveryTable)
            Write(file, "\r\n");
    }
    Write(file, kLoadingOff + ";\r\n");
    if (progress)
        progress(0, static_cast<int>(tables.size()));
    // The tail still in the write buffer reaches the disk here: commit would
    // lose an error of this last flush (a full disk) and keep a cut dump.
    if (!file.flush() || !file.commit())
        throw OvixError(QStringLiteral("A mentési fájl nem írható: ") + fileName);
}

void EndDumpLoading(const QSqlDatabase& db) noexcept
{
    if (db.isOpen())
        QSqlQuery(db).exec(QString::fromLatin1(kLoadingOff));
}
