/*
 * Converts connection list entries to editable rows and back, sorts them, and serves them to a
 * grid through ConnectionRowModel. Rows are read from the ini file with ReadConnectionRows and
 * changed in the model, which signals each change to its views. WriteConnectionRows writes them
 * back in their current order, and the version field is left out of what it writes.
 */
#include "ui/connectionrows.h"

#include "core/textfields.h"
#include "ui/datagrid.h"

#include <QCollator>
#include <algorithm>

namespace {

const char* FieldName(ConnectionColumn column)
{
    // Indexed by the enum value, so the order must follow ConnectionColumn.
    static const char* const fields[] = {"adatbazisnev", "adatbazis",   "kiszolgalo",
                                         "port",         "felhasznalo", "verzio"};
    return fields[static_cast<int>(column)];
}

QString Text(const ConnectionRow& row, ConnectionColumn column)
{
    switch (column) {
    case ConnectionColumn::Adatbazisnev:
        return row.adatbazisnev;
    case ConnectionColumn::Adatbazis:
        return row.adatbazis;
    case ConnectionColumn::Kiszolgalo:
        return row.kiszolgalo;
    case ConnectionColumn::Port:
        return QString::number(row.port);
    case ConnectionColumn::Felhasznalo:
        return row.felhasznalo;
    // Verzio, and any value outside the enum, fall through to the version.
    case ConnectionColumn::Verzio:
        break;
    }
    return row.verzio;
}

} // namespace

ConnectionRow ConnectionRow::fromEntry(const ConnectionEntry& e)
{
    // Fields go in ConnectionRow's declaration order, and the version starts empty.
    return ConnectionRow{e.database, e.host, LenientStrToInt(e.port), e.user, e.password, e.displayName,
                         {},         e.tls};
}

QString ConnectionRow::toConStr() const
{
    // The port is written back as its number, so a leniently read 0 is stored as "0".
    return ConnectionEntry{adatbazis,    kiszolgalo, QString::number(port), felhasznalo, jelszo,
                           adatbazisnev, tls}
        .toListConStr();
}

ConnectionParams ConnectionRow::params() const
{
    return ConnectionParams{adatbazis, kiszolgalo, port, felhasznalo, jelszo, tls};
}

QList<ConnectionRow> ReadConnectionRows(const IniFile& ini, PortReading reading)
{
    QList<ConnectionRow> rows;
    for (const ConnectionEntry& entry : ReadConnectionList(ini)) {
        rows << ConnectionRow::fromEntry(entry);
        // Strict reading replaces the lenient port with the one params() gives, which throws for a
        // port that is no whole number.
        if (reading == PortReading::Strict)
            rows.last().port = entry.params().port;
    }
    SortConnectionRows(rows, ConnectionColumn::Adatbazisnev);
    return rows;
}

void SortConnectionRows(QList<ConnectionRow>& rows, ConnectionColumn column)
{
    // Ports compare as numbers, and every other column compares as text under Hungarian collation,
    // ignoring letter case. Both sorts are stable: two rows on port 3306 keep their display-name
    // order after a read.
    if (column == ConnectionColumn::Port) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ConnectionRow& a, const ConnectionRow& b) { return a.port < b.port; });
        return;
    }
    QCollator collator{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](const ConnectionRow& a, const ConnectionRow& b) {
        return collator.compare(Text(a, column), Text(b, column)) < 0;
    });
}

void WriteConnectionRows(const IniFile& ini, const QList<ConnectionRow>& rows)
{
    QStringList conStrs;
    QList<TlsSettings> tls;
    // The two lists are built in step, so ConStr n and its TLS settings share one index.
    for (const ConnectionRow& row : rows) {
        conStrs << row.toConStr();
        tls << row.tls;
    }
    WriteConnectionList(ini, conStrs, tls);
}

ConnectionRowModel::ConnectionRowModel(QList<ConnectionRow> rows, QList<ConnectionColumnCaption> columns,
                                       QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::move(rows)), m_columns(std::move(columns))
{
}

void ConnectionRowModel::setRow(int index, const ConnectionRow& row)
{
    m_rows[index] = row;
    // The whole row is reported changed, from its first column to its last.
    emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

int ConnectionRowModel::appendRow(const ConnectionRow& row)
{
    // The new row's index is the old count: appending to 4 rows gives 4.
    const int at = m_rows.size();
    beginInsertRows(QModelIndex(), at, at);
    m_rows.append(row);
    endInsertRows();
    return at;
}

void ConnectionRowModel::removeRowAt(int index)
{
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.removeAt(index);
    endRemoveRows();
}

void ConnectionRowModel::sortBySection(int section)
{
    // A reset rather than row moves, since sorting can reorder every row.
    beginResetModel();
    SortConnectionRows(m_rows, m_columns.at(section).column);
    endResetModel();
}

int ConnectionRowModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int ConnectionRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ConnectionRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return Text(m_rows.at(index.row()), m_columns.at(index.column()).column);
}

QVariant ConnectionRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const ConnectionColumnCaption& info = m_columns.at(section);
    if (role == Qt::DisplayRole)
        return info.caption;
    // FieldNameRole gives views the field name behind a column, not its caption.
    if (role == FieldNameRole)
        return QString::fromLatin1(FieldName(info.column));
    return QVariant();
}
