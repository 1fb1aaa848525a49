/*
 * Serves a finished set of rows to a table view. setRows swaps rows and column count in one reset,
 * and titles are set separately through setHeaderData once the columns exist.
 */
#include "archive/archiverowmodel.h"

void ArchiveRowModel::setRows(int columns, QVector<QVector<QVariant>> rows)
{
    beginResetModel();
    m_columns = columns;
    m_rows = std::move(rows);
    // Titles of columns that remain are kept; added columns hold an invalid value, for which
    // headerData falls back to the base class's numbering.
    m_titles.resize(columns);
    endResetModel();
}

int ArchiveRowModel::rowCount(const QModelIndex &parent) const
{
    // A table has no rows below its cells, so a valid parent gives 0.
    return parent.isValid() ? 0 : m_rows.size();
}

int ArchiveRowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ArchiveRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns)
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // value() gives an invalid QVariant where a row is shorter than the column count.
    return m_rows.at(index.row()).value(index.column());
}

QVariant ArchiveRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0 &&
        section < m_titles.size() && m_titles.at(section).isValid())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool ArchiveRowModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= m_titles.size())
        return false;
    // Stored under the edit role, the default, and given back for display as well.
    m_titles[section] = value;
    emit headerDataChanged(orientation, section, section);
    return true;
}
