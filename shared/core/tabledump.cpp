#include "core/tabledump.h"

#include "core/codec.h"
#include "core/errors.h"
#include "core/nativehandle.h"

#include <QBuffer>
#include <QSaveFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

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

class StreamedResult
{
public:
    StreamedResult(MYSQL* mysql, const QByteArray& sql) : m_mysql(mysql)
    {
        NativeExec(mysql, sql);
        m_result = mysql_use_result(mysql);
        if (!m_result)
            RaiseNative(mysql);
    }
    ~StreamedResult() { mysql_free_result(m_result); } // also drains unread rows
    StreamedResult(const StreamedResult&) = delete;
    StreamedResult& operator=(const StreamedResult&) = delete;

    MYSQL_RES* get() const { return m_result; }
    MYSQL_ROW next()
    {
        MYSQL_ROW row = mysql_fetch_row(m_result);
        if (!row && mysql_errno(m_mysql) != 0)
            RaiseNative(m_mysql);
        return row;
    }

private:
    MYSQL* m_mysql;
    MYSQL_RES* m_result = nullptr;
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

// The quoting rules of QuoteSql on the Latin-2 bytes; a NUL byte is written
// as \0 so that the client reads the value back intact.
void AppendQuoted(QByteArray& out, const char* value, unsigned long length)
{
    out += '\'';
    for (unsigned long i = 0; i < length; ++i) {
        const char c = value[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\'':
            out += "''";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
        }
    }
    out += '\'';
}

void AppendValue(QByteArray& out, Kind kind, const char* value, unsigned long length, const QByteArray& null)
{
    if (!value) {
        out += null;
        return;
    }
    switch (kind) {
    case Kind::Text:
    case Kind::Time:
        AppendQuoted(out, value, length);
        break;
    case Kind::Date:
    case Kind::DateTime:
        out += '\'';
        out.append(value, static_cast<qsizetype>(length));
        out += '\'';
        break;
    case Kind::Binary:
        // Raw bytes as a hex literal: a restore gives back exactly these bytes.
        if (length == 0) {
            out += "''";
        } else {
            out += "0x";
            out += QByteArray(value, static_cast<qsizetype>(length)).toHex();
        }
        break;
    case Kind::Number:
        for (unsigned long i = 0; i < length; ++i)
            out += value[i] == ',' ? '.' : value[i];
        break;
    }
}

QByteArray QuotedIdentifier(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('`'), QLatin1String("``"));
    return '`' + n.toUtf8() + '`';
}

void Write(QIODevice& out, const QByteArray& bytes)
{
    if (out.write(bytes) != bytes.size())
        throw OvixError(QStringLiteral("A mentési fájl nem írható: ") + out.errorString());
}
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
    StreamedResult result(mysql, "SELECT * FROM " + QuotedIdentifier(table));

    const unsigned int fieldCount = mysql_num_fields(result.get());
    const MYSQL_FIELD* fields = mysql_fetch_fields(result.get());
    QList<Kind> kinds;
    QByteArray head = style.insertHead + ToLatin2(table) + " (";
    for (unsigned int i = 0; i < fieldCount; ++i) {
        kinds << KindOf(fields[i]);
        if (i > 0)
            head += ',';
        head += QByteArray(fields[i].name, static_cast<qsizetype>(fields[i].name_length)).toLower();
    }
    head += ") VALUES";

    // One row is held back until the next one shows whether it ends its
    // statement with ";" or continues it with ",".
    QByteArray pending;
    qint64 rowNumber = 0;
    while (MYSQL_ROW row = result.next()) {
        ++rowNumber;
        const unsigned long* lengths = mysql_fetch_lengths(result.get());
        QByteArray line;
        if (rowNumber == 1) {
            line = head + "\r\n";
        } else if (rowNumber % style.statementRows == 0) {
            line = pending + ";\r\n" + head + "\r\n";
        } else {
            line = pending + ",\r\n";
        }
        Write(out, line);
        pending = "(";
        for (unsigned int i = 0; i < fieldCount; ++i) {
            if (i > 0)
                pending += ',';
            AppendValue(pending, kinds[static_cast<int>(i)], row[i], lengths[i], style.nullWord);
        }
        pending += ')';
    }
    if (rowNumber > 0)
        Write(out, pending + ';');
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

void DumpTablesToFile(QSqlDatabase db, const DumpProgress& progress, const QString& fileName,
                      const DumpStyle& style)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw OvixError(QStringLiteral("A mentési fájl nem hozható létre: ") + fileName);
    const QStringList tables = db.tables(QSql::Tables);
    // Tells the client how the texts below are encoded.
    Write(file, "/*!40101 SET NAMES latin2 */;\r\n");
    for (int i = 0; i < tables.size(); ++i) {
        if (progress)
            progress(i, static_cast<int>(tables.size()));
        Write(file, style.emptyTable + ToLatin2(tables[i]) + ";\r\n");
        if (WriteTableInserts(db, tables[i], file, style) > 0 || style.lineEndAfterEveryTable)
            Write(file, "\r\n");
    }
    if (progress)
        progress(0, static_cast<int>(tables.size()));
    if (!file.commit())
        throw OvixError(QStringLiteral("A mentési fájl nem írható: ") + fileName);
}
