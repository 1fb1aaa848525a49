#pragma once

#include <QAbstractTableModel>
#include <QVariant>
#include <QVector>

// The rows the archive window shows, as its reading left them (each value
// with the type SQLite gave it), with the column titles the window sets.
class ArchiveRowModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(int columns, QVector<QVector<QVariant>> rows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    int m_columns = 0;
    QVector<QVector<QVariant>> m_rows;
    QVector<QVariant> m_titles;
};
