#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class IniFile;

// One row of the connection list editor. The version is only filled by a
// test and never stored.
struct ConnectionRow
{
    QString adatbazis;
    QString kiszolgalo;
    int port = 3306;
    QString felhasznalo;
    QString jelszo;
    QString adatbazisnev;
    QString verzio;

    static ConnectionRow fromConStr(const QString& conStr);
    // The list editor's form, with the trailing ";".
    QString toConStr() const;
};

// The grid's columns, in order; the password has none.
enum class ConnectionColumn { Adatbazisnev, Adatbazis, Kiszolgalo, Port, Felhasznalo, Verzio, Count };

// Every entry of keys 1..100, sorted by display name.
QList<ConnectionRow> ReadConnectionRows(const IniFile& ini);
// Stable, ascending; texts without regard to letter case.
void SortConnectionRows(QList<ConnectionRow>& rows, ConnectionColumn column);
// Replaces the file's list with the rows in their order, as ConStr1, 2, ...
void WriteConnectionRows(const IniFile& ini, const QList<ConnectionRow>& rows);

// The in-memory table behind the list editor's grid.
class ConnectionRowModel : public QAbstractTableModel
{
public:
    explicit ConnectionRowModel(QList<ConnectionRow> rows, QObject* parent = nullptr);

    const QList<ConnectionRow>& rows() const { return m_rows; }
    const ConnectionRow& row(int index) const { return m_rows.at(index); }
    void setRow(int index, const ConnectionRow& row);
    // Returns the new row's index.
    int appendRow(const ConnectionRow& row);
    void removeRowAt(int index);
    void sortBy(ConnectionColumn column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ConnectionRow> m_rows;
};
