/*
 * Rewrites the display text of two columns of a wrapped file system model in Qt's default locale,
 * leaving other cells and roles to the base class.
 */
#include "kit/localisedfilemodel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

QVariant LocalisedFileModel::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // The columns of the file system model: name, size, type, date.
    switch (index.column()) {
    // A folder's size cell keeps the source model's own text; only files are measured.
    case 1:
        if (files->isDir(source))
            break;
        return QLocale().formattedDataSize(files->size(source));
    case 3:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}
