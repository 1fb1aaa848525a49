/*
 * Puts a SymbolPreviewer into a scene with a picture of 10 by 20 units and checks where the
 * picture lies, what dragging does to it and what is drawn. Mouse events are sent to the scene,
 * which passes them to the item, so an item must be in a scene before it can be dragged. Results
 * are read from pictureRect() and from transformsChanged, which carries scale, horizontal and
 * vertical offset and is reported once per drag, on release.
 */
#include "common/testmain.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>

#include "common/testartefacts.h"
#include "tuning/symbolpreviewer.h"

namespace {

// A picture whose own size is 10 units wide and 20 high.
const QByteArray tenByTwenty = QByteArrayLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\" viewBox=\"0 0 10 20\">"
    "<path d=\"M0 0H10V20H0Z\"/></svg>");

// Takes a position in the item's coordinates and sends one left-button event there.
void mouse(SymbolPreviewer *item, QEvent::Type type, const QPointF &at)
{
    QGraphicsSceneMouseEvent event(type);
    event.setPos(at);
    // The scene finds the item under the mouse by this position, so it must agree with the one in
    // item coordinates.
    event.setScenePos(item->mapToScene(at));
    event.setButton(Qt::LeftButton);
    // The buttons still held after the event: none once the button is released, the left one
    // during press and move.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setAccepted(false);
    QCoreApplication::sendEvent(item->scene(), &event);
}

// A press, moves and a release as the scene would deliver them to the item.
struct Drag
{
    SymbolPreviewer *item;
    void press(const QPointF &at) { send(QEvent::GraphicsSceneMousePress, at); }
    void move(const QPointF &at) { send(QEvent::GraphicsSceneMouseMove, at); }
    void release(const QPointF &at) { send(QEvent::GraphicsSceneMouseRelease, at); }
    void send(QEvent::Type type, const QPointF &at) { mouse(item, type, at); }
};

// A previewer in its scene, showing a picture.
struct Stage
{
    QGraphicsScene scene;
    // The scene owns the item from addItem() on and deletes it, so there is no delete here.
    SymbolPreviewer *previewer = new SymbolPreviewer;
    explicit Stage(const QByteArray &svg)
    {
        scene.addItem(previewer);
        previewer->setSymbolSvg(svg);
    }
};

} // namespace

class TestSymbolPreviewer : public QObject
{
    Q_OBJECT

private slots:
    void placesThePicture_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<float>("yOffset");
        QTest::addColumn<QRectF>("picture");
        QTest::addColumn<QRectF>("bounds");
        QTest::newRow("natural size") << 1.0f << 0.0f << QRectF(38, 54, 10, 20) << QRectF(0, 0, 100, 100);
        // Scaling keeps the top at 54 and the right edge at 48: 30 units of width start at 18. The
        // bottom reaches 114, and the bounds go 4 beyond it.
        QTest::newRow("three times") << 3.0f << 0.0f << QRectF(18, 54, 30, 60) << QRectF(0, 0, 100, 118);
        // 54 - 60 puts the top at -6, and the bounds grow upwards from 100 to 106.
        QTest::newRow("lifted far") << 1.0f << -60.0f << QRectF(38, -6, 10, 20) << QRectF(0, -6, 100, 106);
    }
    void placesThePicture()
    {
        QFETCH(float, scale);
        QFETCH(float, yOffset);
        QFETCH(QRectF, picture);
        QFETCH(QRectF, bounds);
        Stage stage(tenByTwenty);
        SymbolPreviewer *previewer = stage.previewer;
        previewer->setTransforms(scale, 0, yOffset);
        QCOMPARE(previewer->pictureRect(), picture);
        QCOMPARE(previewer->boundingRect(), bounds);
        QCOMPARE(previewer->handleRect().center(), picture.bottomLeft());
        // A scene's own rectangle grows with its items, so this shows that the scene was told of
        // the new bounds.
        QCOMPARE(stage.scene.sceneRect(), bounds);
    }

    void draggingMovesVerticallyOnly()
    {
        Stage stage(tenByTwenty);
        SymbolPreviewer *previewer = stage.previewer;
        QSignalSpy reported(previewer, &SymbolPreviewer::transformsChanged);
        Drag drag{previewer};
        // Inside the picture but away from the handle at (38, 74), so this drag moves and does not
        // scale.
        drag.press(QPointF(43, 60));
        drag.move(QPointF(48, 68));
        drag.release(QPointF(48, 68));
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.first().at(0).toFloat(), 1.0f);
        QCOMPARE(reported.first().at(1).toFloat(), 0.0f);
        // The mouse went 5 to the right and 8 down; only the 8 arrive.
        QCOMPARE(reported.first().at(2).toFloat(), 8.0f);
        QCOMPARE(previewer->pictureRect(), QRectF(38, 62, 10, 20));
    }

    void theHandleScales()
    {
        Stage stage(tenByTwenty);
        SymbolPreviewer *previewer = stage.previewer;
        QSignalSpy reported(previewer, &SymbolPreviewer::transformsChanged);
        Drag drag{previewer};
        // Grabbed 1 unit below the bottom edge and let go: the same scale.
        drag.press(QPointF(38, 75));
        drag.release(QPointF(38, 75));
        QCOMPARE(reported.size(), 1);
        // Taken out of the spy, so that the next drag's report is again the first.
        QCOMPARE(reported.takeFirst().at(0).toFloat(), 1.0f);
        // Down by 20 units doubles the height; top and right edges stay.
        drag.press(QPointF(38, 74));
        drag.move(QPointF(30, 94));
        drag.release(QPointF(30, 94));
        // 20 units of height plus the 20 dragged make 40, twice the natural height. The 8 units to
        // the left have no effect.
        QCOMPARE(reported.takeFirst().at(0).toFloat(), 2.0f);
        QCOMPARE(previewer->pictureRect(), QRectF(28, 54, 20, 40));
    }

    // Without a picture the scale drag has no height to divide by.
    void noPictureKeepsItsScale()
    {
        // Braces, because with round brackets this line would declare a function.
        Stage stage{QByteArray()};
        SymbolPreviewer *previewer = stage.previewer;
        QSignalSpy reported(previewer, &SymbolPreviewer::transformsChanged);
        // Without a picture the handle's place is not known beforehand, so it is asked for.
        const QPointF corner = previewer->pictureRect().bottomLeft();
        Drag drag{previewer};
        drag.press(corner);
        drag.move(corner + QPointF(0, 30));
        drag.release(corner + QPointF(0, 30));
        // The drag is still reported, with the scale it started from.
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.first().at(0).toFloat(), 1.0f);
        QVERIFY(qIsFinite(previewer->scale()));
    }

    void aPressElsewhereIsIgnored()
    {
        Stage stage(tenByTwenty);
        SymbolPreviewer *previewer = stage.previewer;
        QSignalSpy reported(previewer, &SymbolPreviewer::transformsChanged);
        Drag drag{previewer};
        // Within the item's bounds but on neither the picture nor the handle.
        drag.press(QPointF(90, 10));
        drag.move(QPointF(90, 40));
        drag.release(QPointF(90, 40));
        QVERIFY(reported.isEmpty());
        QCOMPARE(previewer->yOffset(), 0.0f);
    }

    // The staff, the note and the picture drawn as the editor's view shows them.
    void drawsTheStaffNoteAndPicture()
    {
        Stage stage(tenByTwenty);
        SymbolPreviewer *previewer = stage.previewer;
        // At half size the picture is 5 by 10 units: its left edge is 48 - 5 = 43 and its top 54 -
        // 6 = 48.
        previewer->setTransforms(0.5f, 0, -6);
        const QImage image = TestArtefacts::render(&stage.scene, stage.scene.sceneRect(), 4);
        QVERIFY(TestArtefacts::save(image, QStringLiteral("symbolpreviewer.png")));
        // The image has 4 pixels to a unit. The multiplication alone is enough because the scene
        // starts at (0, 0).
        auto dark = [&image](qreal x, qreal y) { return qGray(image.pixel(int(x * 4), int(y * 4))) < 128; };
        // The five staff lines lie 8 units apart, at 34, 42, 50, 58 and 66.
        for (int line = 0; line < 5; ++line)
            QVERIFY2(dark(10, 34 + 8 * line), qPrintable(QString::number(line)));
        QVERIFY(!dark(10, 38)); // between the lines
        // Height 52 lies between the staff lines at 50 and 58, so the dark pixel must come from
        // the picture.
        QVERIFY(dark(45, 52));  // the picture: x 43 to 48, y 48 to 58
        QVERIFY(!dark(40, 52)); // left of it
        QVERIFY(dark(54, 54));  // the note head, between the third and fourth line
    }
};

KUVO_TEST_MAIN(TestSymbolPreviewer)
#include "tst_symbolpreviewer.moc"
