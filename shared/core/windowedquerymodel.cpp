/*
 * Implements the windowed list model. The rows held are a slice, m_rows, that stands at model row
 * m_first, while m_count is how many rows the view is told about. Opening reads a first window,
 * and show() resets the model to it; when that is not the whole list, a second QueryLane counts in
 * the background and applyCount grows or shrinks the model. If the window did not start at the
 * list's top, applyCount also inserts the rows above it. Typed opens run on their own lane and
 * arrive through loaded() or settle(). Tickets kept in m_loading and m_counting let answers to
 * dropped or replaced requests be ignored.
 */
#include "core/windowedquerymodel.h"

#include "core/errors.h"
#include "core/numberformat.h"
#include "core/querylane.h"
#include "core/sqlexec.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>

namespace {

// A screen of rows and some to scroll; a window read for a row far away
// starts a little above it, so the rows just above it come along.
constexpr int kWindowRows = 160;
constexpr int kRowsAbove = 40;
// Reading row after row (an export, scrolling down) doubles the reads up to
// this, and the rows kept stay below twice as many.
constexpr int kLargestRead = 8192;
constexpr int kMostRowsKept = 2 * kLargestRead;

// One wait shared by every model, changed through setTypingWait. A value of -1 makes openTyped
// wait until its rows come.
std::atomic<int> g_typingWait{WindowedQueryModel::kTypingWaitMs};

// What a typed open read in the background.
struct Opening
{
    // The query travels with its rows, so show() gets the query those rows were read for even
    // after another open has followed.
    ListQuery query;
    OpenedRows rows;
};

} // namespace

WindowedQueryModel::WindowedQueryModel(QSqlDatabase db, const QString& keyField,
                                       const QStringList& uniqueFields)
    : m_db(std::move(db)), m_keyField(keyField), m_uniqueFields(uniqueFields)
{
}

// The lanes end (and their threads with them) before the rest goes.
WindowedQueryModel::~WindowedQueryModel()
{
    // Both lanes' callbacks capture this, so they are ended while every member those callbacks
    // touch still exists.
    m_reader.reset();
    m_counter.reset();
}

void WindowedQueryModel::setTypingWait(int ms)
{
    g_typingWait = ms;
}

int WindowedQueryModel::open(const QStringList& sql)
{
    return openFrom(sql, ListStart());
}

int WindowedQueryModel::openAt(const QStringList& sql, const QVariant& key)
{
    ListStart start;
    start.at = ListStart::At::Key;
    start.key = key;
    return openFrom(sql, start);
}

std::optional<int> WindowedQueryModel::openTyped(const QStringList& sql, const QString& field,
                                                 const QString& prefix)
{
    const ListQuery query = ListQuery::FromLines(sql, m_keyField, m_uniqueFields);
    // readFields runs here, before the background read, so that startAt can tell from record()
    // whether the field is numeric.
    readFields(query);
    const ListStart start = startAt(field, prefix);
    if (!m_reader)
        m_reader = std::make_unique<QueryLane>(m_db, [this](const LaneAnswer& answer) { loaded(answer); });
    // Each ask gives a new ticket in m_loading, so the answer to an earlier typed open still
    // running reaches loaded() with an old ticket and is ignored.
    m_loading = m_reader->ask([query, start](QSqlDatabase db) {
        return std::any(Opening{query, ReadOpeningRows(db, query, start, kWindowRows, kRowsAbove)});
    });
    // When the wait runs out, m_loading stays set and the rows are shown later by loaded(), which
    // emits opened().
    std::optional<LaneAnswer> answer = m_reader->take(m_loading, g_typingWait);
    if (!answer)
        return std::nullopt;
    m_loading = 0;
    // The error is thrown before show(), so the model keeps its current rows.
    if (answer->error)
        throw *answer->error;
    const auto& opening = std::any_cast<const Opening&>(answer->value);
    return show(opening.query, opening.rows);
}

void WindowedQueryModel::clear()
{
    // Both background requests are dropped, and the model becomes an empty, fully counted list, so
    // canFetchMore answers false. m_fieldsHead is emptied so the next open reads its fields again.
    dropLoading();
    if (m_counter)
        m_counter->drop();
    m_counting = 0;
    m_count = 0;
    m_counted = true;
    m_endRead = true;
    m_countFrom.reset();
    m_first = 0;
    m_rows.clear();
    m_fieldsHead.clear();
    QSqlQueryModel::clear();
}

void WindowedQueryModel::settle()
{
    if (!m_loading)
        return;
    // A wait of -1 lasts as long as the read takes; loaded() then shows the rows and emits
    // opened().
    std::optional<LaneAnswer> answer = m_reader->take(m_loading, -1);
    if (answer)
        loaded(*answer);
}

void WindowedQueryModel::countNow()
{
    // Settling first makes the count apply to the query on show rather than to one about to
    // replace it.
    settle();
    if (m_counted)
        return;
    // The background count is dropped and its ticket zeroed, so a late answer is ignored. A
    // failing CountList throws to the caller.
    if (m_counter)
        m_counter->drop();
    m_counting = 0;
    applyCount(CountList(m_db, m_query, m_countFrom));
}

int WindowedQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant WindowedQueryModel::data(const QModelIndex& item, int role) const
{
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    // Painting cannot stop on a failed read; the next paint asks again.
    try {
        return value(item.row(), item.column());
    } catch (const OvixError&) {
        return QVariant();
    }
}

// While the count is on its way, the rows after the last one known are read
// when the grid scrolls down to it.
bool WindowedQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_counted && !m_endRead && !isLoading();
}

void WindowedQueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent) || m_count == 0)
        return;
    try {
        // Touching the last known row makes readAround bring the end of the known rows into the
        // slice when it is elsewhere.
        value(m_count - 1, 0);
        if (m_rows.isEmpty())
            return;
        // Rows already held past m_count are offered first, without a read; readAround can read
        // far past the end. Example: m_first 0, 200 rows held and m_count 160 gives 40 more.
        int more = m_first + int(m_rows.size()) - m_count;
        if (more <= 0) {
            const ListRows read = ReadRowsAfter(
                m_db, m_query, PlaceOfRow(m_rows.last(), m_keyColumn, m_sortColumn), kWindowRows);
            m_rows << read;
            // A read shorter than a window means the list's end was reached.
            m_endRead = read.size() < kWindowRows;
            more = int(read.size());
        }
        if (more > 0) {
            beginInsertRows(QModelIndex(), m_count, m_count + more - 1);
            m_count += more;
            endInsertRows();
        }
        keepRowsNear(false);
    } catch (const OvixError&) {
        // A failed read leaves the model as it was; the next scroll to the end asks again.
        return;
    }
    // Once the end is reached and no rows above the first one held remain to be counted, the rows
    // known are the whole list. The count is then final, and the background count is no longer
    // needed.
    if (m_endRead && !m_countFrom) {
        if (m_counter)
            m_counter->drop();
        m_counting = 0;
        m_counted = true;
        emit counted();
    }
}

QVariant WindowedQueryModel::value(int row, int column) const
{
    if (row < 0 || row >= m_count)
        return QVariant();
    // readAround is const and changes only the mutable m_rows and m_first.
    if (row < m_first || row >= m_first + m_rows.size())
        readAround(row);
    const int index = row - m_first;
    // The read can bring fewer rows than asked, for example when the list ended or changed, so the
    // row can still be missing; it then reads as empty.
    if (index < 0 || index >= m_rows.size())
        return QVariant();
    return m_rows[index].value(column);
}

int WindowedQueryModel::firstRowBeginning(const QString& field, const QString& prefix)
{
    settle();
    // FindRow finds the record on the server. If that record is among the rows held, its model row
    // is returned without a read.
    const std::optional<RowPlace> place = FindRow(m_db, m_query, startAt(field, prefix));
    if (!place)
        return -1;
    const int held = heldRowOf(place->key);
    // Otherwise show() replaces the model with the rows around the record, which resets the view
    // and starts a new count.
    return held >= 0 ? held : show(m_query, ReadRowsAround(m_db, m_query, place, kWindowRows, kRowsAbove));
}

int WindowedQueryModel::rowOfKey(const QVariant& key)
{
    settle();
    for (int i = 0; i < m_rows.size(); ++i) {
        // Held rows are compared by their key column; only a miss goes to the server, and a hit
        // costs no read.
        if (m_rows[i].value(m_keyColumn) == key)
            return m_first + i;
    }
    ListStart start;
    start.at = ListStart::At::Key;
    start.key = key;
    const std::optional<RowPlace> place = FindRow(m_db, m_query, start);
    if (!place)
        return -1;
    return show(m_query, ReadRowsAround(m_db, m_query, place, kWindowRows, kRowsAbove));
}

ListStart WindowedQueryModel::startAt(const QString& field, const QString& prefix) const
{
    ListStart start;
    // An empty field leaves the ListStart at its default.
    if (field.isEmpty())
        return start;
    start.at = ListStart::At::Beginning;
    start.field = field;
    start.prefix = prefix;
    const QSqlRecord fields = record();
    // The type comes from the model's record(), so readFields must already have run for this
    // query. A field missing from the record is treated as text.
    start.fieldIsNumber = fields.contains(field) && IsNumberType(fields.field(field).metaType());
    return start;
}

int WindowedQueryModel::openFrom(const QStringList& sql, const ListStart& start)
{
    const ListQuery query = ListQuery::FromLines(sql, m_keyField, m_uniqueFields);
    // Rows typed for before are worth nothing now.
    dropLoading();
    // readFields and ReadOpeningRows both run before show(), so a failure in either throws while
    // the rows on show stay.
    readFields(query);
    return show(query, ReadOpeningRows(m_db, query, start, kWindowRows, kRowsAbove));
}

// Puts the rows read on show and asks for the count when they are not the
// whole list.
int WindowedQueryModel::show(const ListQuery& query, const OpenedRows& rows)
{
    // A count still running belongs to the old rows. Dropping it and zeroing m_counting makes
    // countAnswered ignore its answer.
    if (m_counter)
        m_counter->drop();
    m_counting = 0;
    beginResetModel();
    m_query = query;
    m_keyColumn = rows.keyColumn;
    m_sortColumn = rows.sortColumn;
    m_rows = rows.rows;
    // The opening rows become model rows from 0 even when they start inside the list. m_countFrom
    // marks that case, and applyCount later moves them down by the rows above.
    m_first = 0;
    m_count = int(rows.rows.size());
    m_countFrom = rows.countFrom;
    m_endRead = rows.endRead;
    // The model counts as complete only when the read reached the end and started at the top of
    // the list.
    m_counted = rows.endRead && !rows.countFrom;
    endResetModel();
    if (!m_counted)
        askCount();
    return rows.current;
}

// The model takes its fields from a query of the list's head; its rows come
// from the windows (data() is ours). Read once per head.
void WindowedQueryModel::readFields(const ListQuery& query)
{
    if (query.head == m_fieldsHead && !record().isEmpty())
        return;
    QSqlQuery fields(m_db);
    // WHERE 1 = 0 makes the server return the columns and no rows.
    const bool ok = fields.exec(query.head + QStringLiteral(" WHERE 1 = 0;"));
    RestoreSessionAfterReconnect(m_db);
    if (!ok)
        throw SqlError(fields.lastError().databaseText(), fields.lastError().nativeErrorCode().toInt());
    // While setQuery resets the model, m_counted is held true so that canFetchMore answers false;
    // the earlier value is put back afterwards.
    const bool counted = std::exchange(m_counted, true);
    setQuery(std::move(fields));
    m_counted = counted;
    m_fieldsHead = query.head;
}

void WindowedQueryModel::dropLoading()
{
    // drop() is called only while a typed open is outstanding. Zeroing the ticket makes loaded()
    // ignore an answer already on its way.
    if (m_loading)
        m_reader->drop();
    m_loading = 0;
}

void WindowedQueryModel::loaded(const LaneAnswer& answer)
{
    if (answer.ticket != m_loading)
        return;
    m_loading = 0;
    if (answer.error) {
        // On failure the model is left unchanged and only the server's message is reported.
        emit opened(-1, answer.error->message());
        return;
    }
    const auto& opening = std::any_cast<const Opening&>(answer.value);
    const int current = show(opening.query, opening.rows);
    emit opened(current, QString());
}

void WindowedQueryModel::askCount()
{
    if (!m_counter)
        m_counter =
            std::make_unique<QueryLane>(m_db, [this](const LaneAnswer& answer) { countAnswered(answer); });
    // The query and the count start are captured by value, so a later show() changing m_query does
    // not alter the running count; its answer is matched by ticket instead.
    m_counting = m_counter->ask([query = m_query, from = m_countFrom](QSqlDatabase db) {
        return std::any(CountList(db, query, from));
    });
}

void WindowedQueryModel::countAnswered(const LaneAnswer& answer)
{
    if (answer.ticket != m_counting)
        return;
    m_counting = 0;
    // Counted here instead when the background could not.
    try {
        // If this fallback count on m_db fails too, the failure is swallowed and the model stays
        // uncounted.
        applyCount(answer.error ? CountList(m_db, m_query, m_countFrom)
                                : std::any_cast<ListCount>(answer.value));
    } catch (const OvixError&) {
    }
}

void WindowedQueryModel::applyCount(const ListCount& count)
{
    // When the window started inside the list, count.before rows are inserted at the top, and
    // m_first moves down with them. Example: a window opened at list row 500 had m_first 0; before
    // 500 inserts rows 0 to 499 and makes m_first 500.
    if (m_countFrom) {
        if (count.before > 0) {
            beginInsertRows(QModelIndex(), 0, count.before - 1);
            m_count += count.before;
            m_first += count.before;
            endInsertRows();
        }
        m_countFrom.reset();
    }
    // The model then grows to the total, or loses rows count.rows onward when the list turned out
    // shorter.
    if (count.rows > m_count) {
        beginInsertRows(QModelIndex(), m_count, count.rows - 1);
        m_count = count.rows;
        endInsertRows();
    } else if (count.rows < m_count) {
        beginRemoveRows(QModelIndex(), count.rows, m_count - 1);
        m_count = count.rows;
        endRemoveRows();
    }
    m_counted = true;
    // With m_endRead set, canFetchMore stops asking for more rows.
    m_endRead = true;
    emit counted();
}

int WindowedQueryModel::heldRowOf(const QString& keyLiteral) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        // Compared by PlaceOfRow's key literal, the form in which FindRow's RowPlace carries the
        // key.
        if (PlaceOfRow(m_rows[i], m_keyColumn, m_sortColumn).key == keyLiteral)
            return m_first + i;
    }
    return -1;
}

// Row after row goes on from the rows held, in either direction; a row
// elsewhere starts a window of its own.
void WindowedQueryModel::readAround(int row) const
{
    const int end = m_first + int(m_rows.size());
    if (!m_rows.isEmpty() && row == end) {
        // Reading on past the end asks for as many rows as are held, at least kWindowRows and at
        // most kLargestRead. Example: 160 held reads 160, then 320, then 640, and so on up to 8192
        // per read.
        const int rows = std::clamp(int(m_rows.size()), kWindowRows, kLargestRead);
        m_rows << ReadRowsAfter(m_db, m_query, PlaceOfRow(m_rows.last(), m_keyColumn, m_sortColumn), rows);
        keepRowsNear(false);
    } else if (!m_rows.isEmpty() && row == m_first - 1) {
        const ListRows above = ReadRowsBefore(
            m_db, m_query, PlaceOfRow(m_rows.first(), m_keyColumn, m_sortColumn), m_countFrom, kWindowRows);
        // m_first drops by the number of rows read, and the new rows go in front of those held.
        m_first -= int(above.size());
        m_rows = above + m_rows;
        keepRowsNear(true);
    } else {
        // A row far from the slice starts a new window kRowsAbove rows above it, but not before
        // row 0. Example: row 1000 reads from row 960, while row 10 reads from row 0.
        const int first = std::max(0, row - kRowsAbove);
        m_rows = ReadRowsAt(m_db, m_query, m_countFrom, first, kWindowRows);
        m_first = first;
    }
}

// Drops the rows held farthest from the end just read.
void WindowedQueryModel::keepRowsNear(bool front) const
{
    // At most kMostRowsKept (16384) rows are held. After reading upward the tail is cut; otherwise
    // the head is cut and m_first advances. Example: 16544 held after reading down drops the first
    // 160 and adds 160 to m_first.
    const int extra = int(m_rows.size()) - kMostRowsKept;
    if (extra <= 0)
        return;
    if (front) {
        m_rows.remove(kMostRowsKept, extra);
    } else {
        m_rows.remove(0, extra);
        m_first += extra;
    }
}
