#pragma once

#include "core/connectionlist.h"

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
    TlsSettings tls;

    // The port read leniently (0 when it is no number).
    static ConnectionRow fromEntry(const ConnectionEntry& entry);
    // The list editor's form, with the trailing ";".
    QString toConStr() const;
    ConnectionParams params() const;
};

// The fields a grid can show; the password has no column.
enum class ConnectionColumn { Adatbazisnev, Adatbazis, Kiszolgalo, Port, Felhasznalo, Verzio };

struct ConnectionColumnCaption
{
    ConnectionColumn column;
    QString caption;
};

// The front desk's list editor: the port read leniently (0 when it is no
// number). The maintenance tool refuses such a port.
enum class PortReading { Lenient, Strict };

// Every entry of keys 1..100, sorted by display name. Strict reading throws
// OvixError for a port that is not a whole number.
QList<ConnectionRow> ReadConnectionRows(const IniFile& ini, PortReading reading = PortReading::Lenient);
// Stable, ascending; texts without regard to letter case.
void SortConnectionRows(QList<ConnectionRow>& rows, ConnectionColumn column);
// Replaces the file's list with the rows in their order, as ConStr1, 2, ...
void WriteConnectionRows(const IniFile& ini, const QList<ConnectionRow>& rows);

// The in-memory table behind a connection list grid, showing the given
// columns in their order.
class ConnectionRowModel : public QAbstractTableModel
{
public:
    ConnectionRowModel(QList<ConnectionRow> rows, QList<ConnectionColumnCaption> columns,
                       QObject* parent = nullptr);

    const QList<ConnectionRow>& rows() const { return m_rows; }
    const ConnectionRow& row(int index) const { return m_rows.at(index); }
    void setRow(int index, const ConnectionRow& row);
    // Returns the new row's index.
    int appendRow(const ConnectionRow& row);
    void removeRowAt(int index);
    // Sorts by the field shown in grid column `section`.
    void sortBySection(int section);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<ConnectionRow> m_rows;
    QList<ConnectionColumnCaption> m_columns;
};
