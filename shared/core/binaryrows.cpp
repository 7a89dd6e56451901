#include "core/binaryrows.h"

#include "core/errors.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {
// Texts start with room for this much and grow to the longest met.
constexpr unsigned long kFirstRoom = 256;

// Appends `digits` digits of `value`, zeros in front.
char* PutDigits(char* at, unsigned long value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        at[i] = char('0' + value % 10);
        value /= 10;
    }
    return at + digits;
}

// The fraction of a second the column shows: as many digits as it keeps.
char* PutFraction(char* at, unsigned long microseconds, unsigned int decimals)
{
    if (decimals == 0 || decimals > 6)
        return at;
    *at++ = '.';
    return PutDigits(at, microseconds, 6) - (6 - int(decimals));
}

// "hh:mm:ss" and the fraction the column keeps; three digits of hours from
// 100 on.
char* PutClock(char* at, unsigned long hours, const MYSQL_TIME& time, unsigned int decimals)
{
    at = PutDigits(at, hours, hours >= 100 ? 3 : 2);
    *at++ = ':';
    at = PutDigits(at, time.minute, 2);
    *at++ = ':';
    at = PutDigits(at, time.second, 2);
    return PutFraction(at, time.second_part, decimals);
}

// The shortest text that reads back as the same number, in the server's
// shape: plain digits, an exponent ("1e15", "1e-20") for the very large and
// the very small. The server itself writes a FLOAT with six digits, which
// does not read back as the same number: here it does.
template <typename Real> unsigned long PutReal(char* at, std::size_t room, Real value)
{
    const Real size = value < 0 ? -value : value;
    if (size == 0 || (size >= Real(1e-15) && size < Real(1e15)))
        return static_cast<unsigned long>(std::to_chars(at, at + room, value, std::chars_format::fixed).ptr -
                                          at);
    char scientific[64];
    const auto sci =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific);
    char* const e = std::find(scientific, sci.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), sci.ptr, exponent);
    char* out = std::copy(static_cast<char*>(scientific), e, at);
    *out++ = 'e';
    return static_cast<unsigned long>(std::to_chars(out, at + room, exponent).ptr - at);
}

// The width an integer column travels in: a YEAR as a SHORT, a MEDIUMINT as
// a LONG.
enum_field_types IntegerWire(enum_field_types type)
{
    switch (type) {
    case MYSQL_TYPE_YEAR:
        return MYSQL_TYPE_SHORT;
    case MYSQL_TYPE_INT24:
        return MYSQL_TYPE_LONG;
    default:
        return type;
    }
}
} // namespace

char* BinaryRows::PutInteger(char* at, std::size_t room, const Column& c)
{
    char* const end = at + room;
    switch (c.wire) {
    case MYSQL_TYPE_TINY:
        return c.isUnsigned ? std::to_chars(at, end, static_cast<unsigned char>(c.integer.tiny)).ptr
                            : std::to_chars(at, end, c.integer.tiny).ptr;
    case MYSQL_TYPE_SHORT:
        return c.isUnsigned ? std::to_chars(at, end, static_cast<unsigned short>(c.integer.small)).ptr
                            : std::to_chars(at, end, c.integer.small).ptr;
    case MYSQL_TYPE_LONG:
        return c.isUnsigned ? std::to_chars(at, end, static_cast<unsigned int>(c.integer.medium)).ptr
                            : std::to_chars(at, end, c.integer.medium).ptr;
    default:
        return c.isUnsigned ? std::to_chars(at, end, static_cast<unsigned long long>(c.integer.large)).ptr
                            : std::to_chars(at, end, c.integer.large).ptr;
    }
}

BinaryRows::BinaryRows(MYSQL* mysql, const QByteArray& sql)
{
    m_stmt = mysql_stmt_init(mysql);
    if (!m_stmt)
        throw SqlError(QString::fromUtf8(mysql_error(mysql)), static_cast<int>(mysql_errno(mysql)));
    if (mysql_stmt_prepare(m_stmt, sql.constData(), static_cast<unsigned long>(sql.size())) != 0)
        raise();
    m_meta = mysql_stmt_result_metadata(m_stmt);
    if (!m_meta)
        raise();
    m_fields = mysql_fetch_fields(m_meta);
    m_columns.resize(mysql_num_fields(m_meta));
    for (unsigned int i = 0; i < m_columns.size(); ++i) {
        const MYSQL_FIELD& f = m_fields[i];
        Column& c = m_columns[i];
        c.decimals = f.decimals;
        switch (f.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_YEAR:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_LONG:
        case MYSQL_TYPE_LONGLONG:
            c.form = Form::Integer;
            c.wire = IntegerWire(f.type);
            c.isUnsigned = (f.flags & UNSIGNED_FLAG) != 0;
            break;
        case MYSQL_TYPE_DOUBLE:
            c.form = Form::Double;
            break;
        case MYSQL_TYPE_FLOAT:
            c.form = Form::Float;
            break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
            c.form = Form::Date;
            break;
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
            c.form = Form::DateTime;
            break;
        case MYSQL_TYPE_TIME:
            c.form = Form::Time;
            break;
        default:
            c.form = Form::Bytes;
            c.bytes.resize(std::max<unsigned long>(1, std::min<unsigned long>(f.length, kFirstRoom)));
            break;
        }
    }
    if (mysql_stmt_execute(m_stmt) != 0)
        raise();
    bindAll();
}

BinaryRows::~BinaryRows()
{
    if (m_meta)
        mysql_free_result(m_meta);
    mysql_stmt_close(m_stmt);
}

void BinaryRows::raise() const
{
    throw SqlError(QString::fromUtf8(mysql_stmt_error(m_stmt)), static_cast<int>(mysql_stmt_errno(m_stmt)));
}

// Points the statement at the columns' room; again whenever a text's room grew.
void BinaryRows::bindAll()
{
    m_binds.assign(m_columns.size(), MYSQL_BIND{});
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        Column& c = m_columns[i];
        MYSQL_BIND& b = m_binds[i];
        b.length = &c.length;
        b.is_null = &c.isNull;
        switch (c.form) {
        case Form::Integer:
            b.buffer_type = c.wire;
            b.buffer = &c.integer;
            b.is_unsigned = c.isUnsigned;
            break;
        case Form::Double:
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &c.real;
            break;
        case Form::Float:
            b.buffer_type = MYSQL_TYPE_FLOAT;
            b.buffer = &c.single;
            break;
        case Form::Date:
        case Form::DateTime:
        case Form::Time:
            b.buffer_type = m_fields[i].type;
            b.buffer = &c.time;
            break;
        case Form::Bytes:
            b.buffer_type = MYSQL_TYPE_BLOB;
            b.buffer = c.bytes.data();
            b.buffer_length = static_cast<unsigned long>(c.bytes.size());
            break;
        }
    }
    if (mysql_stmt_bind_result(m_stmt, m_binds.data()) != 0)
        raise();
}

bool BinaryRows::next()
{
    const int status = mysql_stmt_fetch(m_stmt);
    if (status == MYSQL_NO_DATA)
        return false;
    if (status == 1)
        raise();
    // A text longer than its room: the room grows and the whole text is
    // fetched again from the row the client library holds.
    bool grown = false;
    for (unsigned int i = 0; i < m_columns.size(); ++i) {
        Column& c = m_columns[i];
        if (c.form != Form::Bytes || c.isNull || c.length <= c.bytes.size())
            continue;
        c.bytes.resize(c.length);
        m_binds[i].buffer = c.bytes.data();
        m_binds[i].buffer_length = c.length;
        if (mysql_stmt_fetch_column(m_stmt, &m_binds[i], i, 0) != 0)
            raise();
        grown = true;
    }
    if (grown)
        bindAll();
    for (Column& c : m_columns)
        if (!c.isNull && c.form != Form::Bytes)
            format(c);
    return true;
}

void BinaryRows::format(Column& c)
{
    char* const start = c.text;
    char* at = start;
    switch (c.form) {
    case Form::Integer:
        at = PutInteger(at, sizeof c.text, c);
        break;
    case Form::Double:
        at += PutReal(at, sizeof c.text, c.real);
        break;
    case Form::Float:
        at += PutReal(at, sizeof c.text, c.single);
        break;
    case Form::Date:
    case Form::DateTime:
        at = PutDigits(at, c.time.year, 4);
        *at++ = '-';
        at = PutDigits(at, c.time.month, 2);
        *at++ = '-';
        at = PutDigits(at, c.time.day, 2);
        if (c.form == Form::Date)
            break;
        *at++ = ' ';
        at = PutClock(at, c.time.hour, c.time, c.decimals);
        break;
    case Form::Time:
        if (c.time.neg)
            *at++ = '-';
        // A TIME counts its hours past a day (up to 838).
        at = PutClock(at, c.time.day * 24UL + c.time.hour, c.time, c.decimals);
        break;
    case Form::Bytes:
        break;
    }
    c.textLength = static_cast<unsigned long>(at - start);
}
