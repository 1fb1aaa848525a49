#pragma once

#include <QColor>
#include <QHeaderView>

// The header of the usul dialog's lists: bold small titles on a light
// ground, the sort direction as a small grey arrow.
class MyHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    MyHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QColor m_background{245, 245, 245};
    QColor m_text{50, 50, 50};
};
