#pragma once

#include <QGraphicsScene>
#include <QList>
#include <QVector>

namespace NObjects {

class NPaper;

// The scene of every score view; it knows the document it shows.
class NGesturalScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit NGesturalScene(QObject *parent = nullptr);
    ~NGesturalScene() override;

    void setPaper(NPaper *document) { paper = document; }
    // Deletes the document the scene shows, its only item. Cleared, the
    // scene drops its list of items at once; deleting the document in it
    // would take each item out of that list one at a time, every time
    // shifting the rest.
    void dropPaper();

    // Draws the part `source` of the scene into `target` of the painter, as
    // render() does with the aspect ratio kept, but paints only the items
    // that meet `source`. render() paints the whole subtree of every
    // top-level item it meets, and the document is the only one: a page
    // would hold the drawing of the whole score, clipped.
    void renderArea(QPainter *painter, const QRectF &target, const QRectF &source);
    // The items renderArea() paints for each of the areas, in paint order,
    // found in one walk: the scene has no index, so each search for the
    // items of an area walks every item of the score.
    QVector<QList<QGraphicsItem *>> itemsOfAreas(const QVector<QRectF> &areas);
    // renderArea() with the items itemsOfAreas() found for `source`.
    void renderItems(QPainter *painter, const QRectF &target, const QRectF &source,
                     const QList<QGraphicsItem *> &shown);

    NPaper *paper = nullptr;
};

} // namespace NObjects
