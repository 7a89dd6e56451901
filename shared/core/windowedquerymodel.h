#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QStringList>
#include <QVariant>

// A list query read a window of rows at a time, as they are asked for, so a
// list of a hundred thousand rows costs what the screen shows. The count,
// the position of a row and the search for a row are asked of the server.
//
// The query is kept as the lines of DataSet: a head "SELECT ... FROM ...",
// a line "WHERE condition" and a line "ORDER BY field;" of one field. Rows
// tie on a field that is not unique; the key field, which must tell rows
// apart, then orders them, so every window reads the same order.
class WindowedQueryModel : public QSqlQueryModel
{
public:
    WindowedQueryModel(QSqlDatabase db, const QString& keyField, const QStringList& uniqueFields);

    // Counts the rows and reads the first window; throws SqlError.
    void open(const QStringList& sql);
    void clear() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& item, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

    // Reads the row's window when it is not at hand; throws SqlError.
    QVariant value(int row, int column) const;
    // The row of the first record (in the list's order) whose field begins
    // with the prefix, ignoring case; -1 when none.
    int firstRowBeginning(const QString& field, const QString& prefix) const;
    // The row of the record with this key; -1 when the list does not hold it.
    int rowOfKey(const QVariant& key) const;

private:
    // The clauses of the list's query.
    struct Clauses
    {
        QString head;
        QString from;
        QString condition;
        QString sortField;
    };

    // The sort field alone when it tells rows apart, else with the key.
    bool tiesGoByKey(const Clauses& clauses) const;
    QString orderBy(const Clauses& clauses) const;
    QString where(const QString& extra = QString()) const;
    // Counts the rows ahead of the record with this key and sort value.
    int rowsBefore(const QString& keyLiteral, const QString& sortLiteral) const;
    void readWindow(int first, int rows) const;

    QSqlDatabase m_db;
    QString m_keyField;
    QStringList m_uniqueFields;
    Clauses m_clauses;
    int m_count = 0;
    mutable int m_first = 0;
    mutable QList<QList<QVariant>> m_rows;
};
