/*
 * Checks the tempo mark, a small note drawn from separate glyph items beside a number text, and
 * the tempo a column reads from it. The drawing tests sort the mark's glyphs by item type and
 * count or measure them, for sound note values as well as for ones a damaged file could hold. The
 * later tests cover change signals, the conversion to quarter notes per minute, and which eraser
 * modes let the mark take a mouse press.
 */
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>

#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"

using namespace NObjects;
using ScoreFixture::allColumns;
using ScoreFixture::newScore;

namespace {
// Keeps the order of the mark's glyph list, which the tests rely on: the head comes first and the
// last flag ends the SVG items. The pointers are borrowed and hold only while the mark keeps these
// glyphs.
template <typename T> QList<T *> glyphsOf(NTempo &tempo)
{
    QList<T *> found;
    for (QGraphicsItem *item : qAsConst(tempo.glyphs))
        if (auto *typed = dynamic_cast<T *>(item))
            found.append(typed);
    return found;
}
} // namespace

class TestNTempo : public QObject
{
    Q_OBJECT
private slots:
    void noteGlyphs_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("flags");
        QTest::addColumn<float>("stem");
        QTest::addColumn<int>("lines"); // stem
        QTest::addColumn<int>("svgs");  // head and flags
        // Flags follow the power of two less 2, so 32 = 2^5 gives 3, and whole and half notes go
        // negative. The stem is 14 and grows by 3.5 for each flag past the second: 128 has 5 flags
        // and 14 + 3 * 3.5 = 24.5. The SVG count is the head plus any flags.
        QTest::newRow("whole") << 1 << -2 << 14.0f << 0 << 1;
        QTest::newRow("half") << 2 << -1 << 14.0f << 1 << 1;
        QTest::newRow("quarter") << 4 << 0 << 14.0f << 1 << 1;
        QTest::newRow("eighth") << 8 << 1 << 14.0f << 1 << 2;
        QTest::newRow("32nd") << 32 << 3 << 17.5f << 1 << 4;
        QTest::newRow("128th") << 128 << 5 << 24.5f << 1 << 6;
        // Values below 1 draw as a whole note and huge ones stop at the five flags of a 128th, so
        // a bad file can't make the glyph count run away.
        QTest::newRow("zero from a file") << 0 << -2 << 14.0f << 0 << 1;
        QTest::newRow("negative from a file") << -8 << -2 << 14.0f << 0 << 1;
        QTest::newRow("huge from a file") << 100000 << 5 << 24.5f << 1 << 6;
    }
    void noteGlyphs()
    {
        QFETCH(int, value);
        QFETCH(int, flags);
        QFETCH(float, stem);
        QFETCH(int, lines);
        QFETCH(int, svgs);
        QScopedPointer<NPaper> paper(newScore());
        NTempo tempo(paper.data(), nullptr, QStringLiteral("60"), value, 0);
        QCOMPARE(NTempo::flagCount(value), flags);
        QCOMPARE(NTempo::stemLength(value), stem);
        QCOMPARE(glyphsOf<QGraphicsLineItem>(tempo).size(), lines);
        const QList<QGraphicsSvgItem *> svg = glyphsOf<QGraphicsSvgItem>(tempo);
        QCOMPARE(svg.size(), svgs);
        if (flags >= 2) {
            int shortFlags = 0;
            // Flags are told from the head by their renderer, and the last one is left out because
            // it is not a short flag. A 32nd has four SVG items: the head, two short flags and the
            // final one.
            for (QGraphicsSvgItem *item : svg)
                shortFlags += item->renderer() != svg.first()->renderer() && item != svg.last() ? 1 : 0;
            QCOMPARE(shortFlags, flags - 1);
        }
        QVERIFY(tempo.width > 0 && tempo.height >= stem);
    }

    void dotsStandApart()
    {
        QScopedPointer<NPaper> paper(newScore());
        NTempo tempo(paper.data(), nullptr, QStringLiteral("60"), 4, 2);
        const QList<QGraphicsEllipseItem *> dots = glyphsOf<QGraphicsEllipseItem>(tempo);
        QCOMPARE(dots.size(), 2);
        // The head is measured in the mark's coordinates, since the dots are laid out there and
        // the glyph's own rectangle may be at another scale.
        const qreal headWidth =
            tempo.glyphs.first()->mapRectToParent(tempo.glyphs.first()->boundingRect()).width();
        QVERIFY(qAbs(dots.at(0)->rect().x() - (headWidth + 2.25)) < 1e-4);
        QVERIFY(qAbs(dots.at(1)->rect().x() - dots.at(0)->rect().x() - 4.5) < 1e-4);
        // The dot count is capped at 3, however many are asked for.
        NTempo many(paper.data(), nullptr, QStringLiteral("60"), 4, 1000);
        QCOMPARE(glyphsOf<QGraphicsEllipseItem>(many).size(), 3);
    }

    void valuesChangeOnce()
    {
        QScopedPointer<NPaper> paper(newScore());
        NTempo tempo(paper.data(), nullptr, QStringLiteral("60"), 4, 0);
        // The spy is attached after construction, so it counts just the setValues() calls;
        // changing value and dots together must give one signal, not two.
        QSignalSpy changed(&tempo, &NTempo::valuesChanged);
        tempo.setValues(4, 0);
        QCOMPARE(changed.count(), 0);
        tempo.setValues(8, 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(tempo.numberText->toPlainText(), QStringLiteral("60"));
        QCOMPARE(tempo.numberText->kind, 2);
    }

    void columnTempo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("dots");
        QTest::addColumn<float>("bpm");
        QTest::newRow("quarter 120") << "120" << 4 << 0 << 120.0f;
        // The result is in quarters: a dotted eighth is 1.5 / 8 = 0.1875 of a whole note, so 60 *
        // 0.1875 / 0.25 = 45.
        QTest::newRow("dotted eighth 60") << "60" << 8 << 1 << 45.0f;
        QTest::newRow("not a number") << "fast" << 4 << 0 << 0.0f;
        // Such a mark still draws as a whole note, but it yields no tempo.
        QTest::newRow("no note value") << "60" << 0 << 0 << 0.0f;
        // Numbers that no tempo can be: the mark gives none.
        QTest::newRow("nan") << "nan" << 4 << 0 << 0.0f;
        QTest::newRow("infinite") << "inf" << 4 << 0 << 0.0f;
        // 1e40 is beyond the largest float, about 3.4e38.
        QTest::newRow("overflowing") << "1e40" << 4 << 0 << 0.0f;
        QTest::newRow("negative") << "-60" << 4 << 0 << 0.0f;
    }
    void columnTempo()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, dots);
        QFETCH(float, bpm);
        QScopedPointer<NPaper> paper(newScore());
        NLineSlot *column = allColumns(paper.data()).at(3);
        QCOMPARE(column->tempoBpm(), 0.0f);
        auto *tempo = new NTempo(paper.data(), column, text, value, dots);
        QSignalSpy changed(column, &NLineSlot::tempoMarkChanged);
        column->setTempoMark(tempo);
        // Setting the mark that is already there must not signal again.
        column->setTempoMark(tempo);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(column->tempoMarkHeight, tempo->height);
        QCOMPARE(column->tempoBpm(), bpm);
    }

    void eraserModesTakeTheMark()
    {
        QScopedPointer<NPaper> paper(newScore());
        paper->toolCategory = CategoryEraser;
        for (const QPair<int, bool> &row : QList<QPair<int, bool>>{{0, true}, {12, true}, {2, false}}) {
            paper->toolEraser = row.first;
            // A fresh scene per row means no mouse grabber is left from the row before. The scene
            // owns the added mark and deletes it at the end of the round, while the paper is still
            // alive.
            QGraphicsScene scene;
            auto *tempo = new NTempo(paper.data(), nullptr, QStringLiteral("60"), 4, 0);
            scene.addItem(tempo);
            QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
            press.setScenePos(tempo->mapToScene(tempo->boundingRect().center()));
            press.setButton(Qt::LeftButton);
            press.setButtons(Qt::LeftButton);
            QCoreApplication::sendEvent(&scene, &press);
            // An item that accepts the press becomes the scene's mouse grabber; one that ignores
            // it does not, so this shows whether the mode took the mark.
            QCOMPARE(scene.mouseGrabberItem() == tempo, row.second);
        }
    }
};

KUVO_TEST_MAIN(TestNTempo)
#include "tst_ntempo.moc"
