#pragma once

#include <QStyledItemDelegate>

// The cells of the usul dialog's lists: a light fill, darker when
// selected, the text left aligned and a thin line under each row.
class MyDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
