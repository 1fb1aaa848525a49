#pragma once

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <limits>

// The header of the usul dialog's lists: bold small titles on a light
// ground, the sort direction as a small grey arrow.
class MyHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    MyHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The font of the titles, and the width a section needs to show its
    // title whole, and the sort arrow after it when it is the sorted one.
    static QFont titleFont();
    int titleWidth(int logicalIndex) const;
    // Widens every visible section narrower than its title. When the
    // sections then need more than `available` pixels, section `giver`
    // gives up the excess, down to its own title's width.
    void fitTitles(int giver = -1, int available = std::numeric_limits<int>::max());

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QColor m_background{245, 245, 245};
    QColor m_text{50, 50, 50};
};
