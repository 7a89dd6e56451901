#pragma once

#include "core/connection.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;
class WindowedQueryModel;

// A list's query and its rows: the SQL is kept as lines so that single
// clauses can be rewritten (SetWhere, SetOrderBy, ...); open() fills a
// read-only model that a grid shows. The current record, locate and the
// record count belong here, shared by every list window.
class DataSet
{
public:
    explicit DataSet(QSqlDatabase db = MainConnection());
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // From now on the rows are read a window at a time as they are asked
    // for (see WindowedQueryModel): for lists too large to read whole. The
    // key field tells rows apart; the unique fields need no tie-break.
    void setWindowed(const QString& keyField, const QStringList& uniqueFields);

    QStringList& sql() { return m_sql; }
    const QStringList& sql() const { return m_sql; }
    void setSql(const QStringList& lines) { m_sql = lines; }

    // Runs the query and reads every row; throws SqlError. The current record
    // is the first one (none when empty).
    void open();
    // Shows the rows of a query already run that reads what the list's SQL
    // reads (a result set of a call that answered more), as open() would.
    // Not for windowed lists.
    void show(QSqlQuery&& query);
    // Opens standing on the record whose key (first field) equals `key`, or
    // on the first one when the list does not hold it.
    void openAt(const QVariant& key);
    // Reopens and keeps the current record on the same key value of the
    // first column when it still exists.
    void refresh();
    // Opens for a text just typed, standing on the first record whose field
    // begins with the prefix (with no field: on the first record). A
    // windowed list waits only a moment for its rows: false when they follow
    // (see whenOpened); the rows on show stay until then. Throws SqlError.
    bool openTyped(const QString& field, const QString& prefix);
    void close();
    bool isOpen() const { return m_open; }

    // A windowed list counts its records in the background. Until the count
    // has come, recordCount() is the records known so far; and after a move
    // to a record far down, the records above it are not yet known and
    // currentRow() counts from the first one held.
    bool isCounted() const;
    bool isPlaceKnown() const;
    // Rows of openTyped are still on their way.
    bool isLoading() const;
    // Waits for rows still on their way after openTyped.
    void settle() const;
    // Counts at once when the count has not come: before every record is
    // read in turn (exports).
    void countNow();
    // `f` runs (in `context`'s thread) when the rows of openTyped came late,
    // with the server's message when their read failed, and when the count
    // has come. Only windowed lists call them.
    void whenOpened(QObject* context, std::function<void(const QString& error)> f);
    void whenCounted(QObject* context, std::function<void()> f);

    QSqlQueryModel* model() const { return m_model.get(); }
    int recordCount() const;
    int fieldCount() const;
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const;

    // 0-based; -1 when there is no record.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    QVariant value(int row, const QString& field) const;
    QVariant value(int row, int column) const;
    QVariant currentValue(const QString& field) const;

    // First row whose `field` text begins with `prefix`, ignoring case; it
    // becomes the current record. -1 (and no move) when none.
    int locate(const QString& field, const QString& prefix);
    // The record whose key (first field) equals `key` becomes the current
    // one; -1 (and no move) when the list does not hold it.
    int locateKey(const QVariant& key);

private:
    QSqlDatabase m_db;
    QStringList m_sql;
    std::unique_ptr<QSqlQueryModel> m_model;
    WindowedQueryModel* m_windowed = nullptr;
    bool m_open = false;
    int m_current = -1;
};

// "count: current" with the current record counted from 1 (152: 17); "…"
// for what is still being counted.
QString RecordPosText(const DataSet& dataSet);

// Appends one line per record (and a header line of field names when asked):
// each value followed by the separator, ";" inside values turned into ",".
// Lines are Windows-1250 bytes, or UTF-8 when toUtf8 is set. `excluded` is a
// ";"-separated list of field names to leave out.
void DataSetToLines(const DataSet& dataSet, QList<QByteArray>& lines, bool withHeader, bool withRowNumbers,
                    bool toUtf8, QChar separator, const QString& excluded);
