#pragma once

#include <QIdentityProxyModel>

// What a file dialog lists, with the sizes and dates in the application's
// locale, which follows the interface language: the file system model
// writes them in the system's locale, whatever language was chosen.
class LocalisedFileModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
