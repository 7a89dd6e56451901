#pragma once

#include <QAbstractProxyModel>
#include <QHash>
#include <QList>
#include <QString>

class QSqlQueryModel;

struct FieldColumn
{
    QString field;
    QString caption;
};

// Shows chosen fields of a query model in a fixed order under their captions,
// so a grid lists only what the window names. The columns stay when the
// query is closed, and each tells its field under FieldNameRole. Numbers of a
// field with a format are shown with FormatFloat, dates as yyyy.mm.dd.
class FieldColumnsModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit FieldColumnsModel(const QList<FieldColumn>& columns, QObject* parent = nullptr);

    void setQueryModel(QSqlQueryModel* source);
    void setNumberFormat(const QString& field, const QString& format);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void mapColumns();

    QList<FieldColumn> m_columns;
    QList<int> m_sourceColumns;
    QHash<QString, QString> m_formats;
};
