#pragma once

#include "core/listquery.h"

#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

class QueryLane;
struct LaneAnswer;

// A list query read a window of rows at a time, as they are asked for, so a
// list of a million rows costs what the screen shows (the reads are in
// listquery.h). What takes a pass over every matching row, the count and the
// number of rows above the one the list stands on, is read on a connection
// and thread of its own and follows (counted()); until then the model holds
// the rows known so far, and a window that moved to a row far down starts at
// it. A list opened for a text just typed waits only a moment for its first
// rows; when they take longer, the rows on show stay until they come
// (opened()), and typing goes on meanwhile.
class WindowedQueryModel : public QSqlQueryModel
{
    Q_OBJECT

public:
    WindowedQueryModel(QSqlDatabase db, const QString& keyField, const QStringList& uniqueFields);
    ~WindowedQueryModel() override;

    // Each reads the first window now and returns the row to stand on (-1
    // when the list is empty); throws SqlError and then keeps the rows on
    // show. openAt stands on the row of the key when the list holds it.
    int open(const QStringList& sql);
    int openAt(const QStringList& sql, const QVariant& key);
    // Opens for a text just typed, standing on the first row whose field
    // begins with the prefix (the first row without a field). The row to
    // stand on when the rows came within the moment typing waits; nothing
    // when they follow with opened(). Throws SqlError like open().
    std::optional<int> openTyped(const QStringList& sql, const QString& field, const QString& prefix);
    void clear() override;

    // Takes rows still on their way (opened() runs), waiting for them.
    void settle();
    // Counts at once when the count has not come yet.
    void countNow();
    bool isLoading() const { return m_loading != 0; }
    bool isCounted() const { return m_counted && !isLoading(); }
    // Known when no rows above the first one held are still to be counted.
    bool isPlaceKnown() const { return !m_countFrom && !isLoading(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

    // Reads the row's window when it is not at hand; throws SqlError.
    QVariant value(int row, int column) const;
    // The row of the first record (in the list's order) whose field begins
    // with the prefix, ignoring case, or of the record with this key; -1
    // when none. A row not at hand is read with the rows around it, which
    // then stand first until the rows above them are counted.
    int firstRowBeginning(const QString& field, const QString& prefix);
    int rowOfKey(const QVariant& key);

    // How long a typed open waits for its rows, in milliseconds (-1: as long
    // as they take): a keystroke's share of the typing, what a reader does
    // not notice.
    static constexpr int kTypingWaitMs = 50;
    static void setTypingWait(int ms);

signals:
    // Rows opened for typing that came late: the row to stand on, or the
    // server's message when the read failed (the rows on show stay).
    void opened(int current, const QString& error);
    // The count, and with it the place of the rows held, is known.
    void counted();

private:
    ListStart startAt(const QString& field, const QString& prefix) const;
    int openFrom(const QStringList& sql, const ListStart& start);
    int show(const ListQuery& query, const OpenedRows& rows);
    void readFields(const ListQuery& query);
    void dropLoading();
    void loaded(const LaneAnswer& answer);
    void askCount();
    void countAnswered(const LaneAnswer& answer);
    void applyCount(const ListCount& count);
    int heldRowOf(const QString& keyLiteral) const;
    void readAround(int row) const;
    void keepRowsNear(bool front) const;

    QSqlDatabase m_db;
    QString m_keyField;
    QStringList m_uniqueFields;
    QString m_fieldsHead;
    ListQuery m_query;
    int m_keyColumn = -1;
    int m_sortColumn = -1;
    int m_count = 0;
    bool m_counted = true;
    bool m_endRead = true;
    // Model row 0 stands for this row of the list while the rows before it
    // are being counted.
    std::optional<RowPlace> m_countFrom;
    mutable int m_first = 0;
    mutable ListRows m_rows;
    quint64 m_loading = 0;
    quint64 m_counting = 0;
    std::unique_ptr<QueryLane> m_reader;
    std::unique_ptr<QueryLane> m_counter;
};
