#pragma once

#include <QByteArray>
#include <mysql.h>
#include <vector>

// The rows of one statement read in the server's binary form and written out
// as the text the server would have sent. The server then only copies its
// numbers and dates instead of printing each of them: a dump is bound by the
// server's one thread, and this is most of what that thread did per row.
// Rows stream as they come; nothing but the current row is held.
class BinaryRows
{
public:
    BinaryRows(MYSQL* mysql, const QByteArray& sql);
    // Closes the statement; rows not read are skipped over.
    ~BinaryRows();
    BinaryRows(const BinaryRows&) = delete;
    BinaryRows& operator=(const BinaryRows&) = delete;

    unsigned int fieldCount() const { return static_cast<unsigned int>(m_columns.size()); }
    const MYSQL_FIELD& field(unsigned int i) const { return m_fields[i]; }
    // Moves to the next row: false after the last. Throws what the server or
    // the connection reported.
    bool next();
    // The current row's field as text: nullptr for NULL.
    const char* value(unsigned int i) const
    {
        const Column& c = m_columns[i];
        return c.isNull ? nullptr : c.form == Form::Bytes ? c.bytes.data() : c.text;
    }
    unsigned long length(unsigned int i) const
    {
        const Column& c = m_columns[i];
        return c.isNull ? 0 : c.form == Form::Bytes ? c.length : c.textLength;
    }

private:
    enum class Form { Integer, Double, Float, Date, DateTime, Time, Bytes };
    struct Column
    {
        Form form = Form::Bytes;
        unsigned int decimals = 0;
        std::vector<char> bytes; // what the server sent, for texts and others
        // Integers are fetched in the width the server sends them: the
        // client library then copies them instead of converting them.
        enum_field_types wire = MYSQL_TYPE_NULL;
        bool isUnsigned = false;
        union {
            signed char tiny;
            short small;
            int medium;
            long long large;
        } integer{};
        double real = 0;
        float single = 0;
        MYSQL_TIME time{};
        unsigned long length = 0;
        my_bool isNull = 0;
        char text[64] = {};
        unsigned long textLength = 0;
    };

    [[noreturn]] void raise() const;
    void bindAll();
    void format(Column& c);
    static char* PutInteger(char* at, std::size_t room, const Column& c);

    MYSQL_STMT* m_stmt = nullptr;
    MYSQL_RES* m_meta = nullptr;
    const MYSQL_FIELD* m_fields = nullptr;
    std::vector<Column> m_columns;
    std::vector<MYSQL_BIND> m_binds;
};
