/*
 * Maps a fixed list of named fields onto whatever columns the current query model has. Each field
 * is looked up by name after every reset, so the proxy's column count never changes while queries
 * open and close. The source's reset, insert and remove signals are forwarded one for one, so
 * views see rows arrive as the query fetches them. data() formats cells through the per-field
 * format table and a date rule. setNumberFormat repaints every cell when it changes that table.
 */
#include "ui/fieldcolumnsmodel.h"

#include "core/numberformat.h"
#include "ui/datagrid.h"

#include <QDate>
#include <QSqlQueryModel>
#include <QSqlRecord>

// Every column starts unmapped (-1) until a query model is set and mapColumns looks up its field.
FieldColumnsModel::FieldColumnsModel(const QList<FieldColumn>& columns, QObject* parent)
    : QAbstractProxyModel(parent), m_columns(columns), m_sourceColumns(columns.size(), -1)
{
}

void FieldColumnsModel::setQueryModel(QSqlQueryModel* source)
{
    beginResetModel();
    // Drops all connections from an earlier source, so its signals no longer reach this proxy once
    // it is replaced.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    setSourceModel(source);
    // A query model only resets (open, close) and appends (fetching).
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        // Field positions are looked up again only after the reset, when the new query's record is
        // known. A field the query lacks maps to -1, and its cells stay empty.
        mapColumns();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    // Maps against the source's record at once, since the query may already be open when it is
    // handed over.
    mapColumns();
    endResetModel();
}

void FieldColumnsModel::setNumberFormat(const QString& field, const QString& format)
{
    m_formats.insert(field, format);
    // Only display text depends on the format, so only DisplayRole is announced, over all cells.
    // An empty model emits nothing.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void FieldColumnsModel::mapColumns()
{
    const auto* query = qobject_cast<const QSqlQueryModel*>(sourceModel());
    // Without a query model an empty record is used, so every field maps to -1.
    const QSqlRecord record = query ? query->record() : QSqlRecord();
    for (int i = 0; i < m_columns.size(); ++i)
        m_sourceColumns[i] = record.indexOf(m_columns.at(i).field);
}

QModelIndex FieldColumnsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FieldColumnsModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

int FieldColumnsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

int FieldColumnsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QModelIndex FieldColumnsModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return QModelIndex();
    // value() yields -1 for a column outside the list, which is treated the same as an unmapped
    // field.
    const int column = m_sourceColumns.value(proxyIndex.column(), -1);
    return column < 0 ? QModelIndex() : sourceModel()->index(proxyIndex.row(), column);
}

QModelIndex FieldColumnsModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    // The proxy column is the first one whose field sits at this source column. Source columns
    // that no window names give an invalid index.
    const int column = int(m_sourceColumns.indexOf(sourceIndex.column()));
    if (!sourceIndex.isValid() || column < 0)
        return QModelIndex();
    return index(sourceIndex.row(), column);
}

QVariant FieldColumnsModel::data(const QModelIndex& index, int role) const
{
    const QModelIndex source = mapToSource(index);
    if (!source.isValid())
        return QVariant();
    const QVariant value = source.data(Qt::DisplayRole);
    const QString format = m_formats.value(m_columns.at(index.column()).field);
    // A cell counts as a number only when its field has a format and the value is not NULL. A NULL
    // cell falls through to the plain value and keeps the default alignment.
    const bool isNumber = !format.isEmpty() && !value.isNull();
    if (role == Qt::TextAlignmentRole && isNumber)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return source.data(role);
    if (isNumber)
        return FormatFloat(format, value.toDouble());
    // Dates are written year first with dots, whatever the locale.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    return value;
}

QVariant FieldColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the column list fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractProxyModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).caption;
    // Lets a caller read the field behind a column as well as its caption.
    if (role == FieldNameRole)
        return m_columns.at(section).field;
    return QVariant();
}
