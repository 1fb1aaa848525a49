#include "common/testartefacts.h"
#include "common/testmain.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {
NPaper *newScore(bool quarter = false, bool aeu = false, bool comma = false)
{
    return new NPaper(nullptr, 96, quarter, aeu, comma, false, false, false, false, QString(), 0, 0,
                      QString(), QString(), QStringLiteral("new"), QStringLiteral("kuvo"));
}

QList<NLineSlot *> allColumns(NPaper *paper)
{
    QList<NLineSlot *> columns;
    for (NLine *line : qAsConst(paper->lines))
        columns += line->lineSlots;
    return columns;
}
} // namespace

class TestNewScore : public QObject
{
    Q_OBJECT
private slots:
    void holdsOneStaffAndTwentyBars()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCOMPARE(paper->staffGroups.size(), 1);
        QCOMPARE(paper->staffGroups.first().staves.size(), 1);
        QCOMPARE(paper->staffGroups.first().staves.first().lines, 5);
        QVERIFY(!paper->lines.isEmpty());
        const QList<NLineSlot *> columns = allColumns(paper.data());
        QCOMPARE(columns.size(), 20);
        for (NLineSlot *column : columns) {
            QCOMPARE(column->bars.size(), 1);
            QCOMPARE(column->optionalLoopFlag, -1);
        }
        QCOMPARE(columns.last()->openingBarLine, 0);
        QCOMPARE(columns.last()->closingBarLine, 4);
        QCOMPARE(columns.first()->closingBarLine, 1);
        QCOMPARE(paper->tunings.size(), 1);
        QCOMPARE(paper->tunings.first().name, QStringLiteral("C Major / A Minor"));
        QVERIFY(paper->layoutEnabled);
        QVERIFY(!paper->loadFailed);
        QCOMPARE(paper->undoStack.count(), 0);
    }

    void titlesShowTheirPlaceholders()
    {
        QScopedPointer<NPaper> paper(newScore());
        QCOMPARE(paper->freeTexts.size(), 6);
        QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("[Title]"));
        QCOMPARE(paper->composerItem->toPlainText(), QStringLiteral("Composer:"));
        QCOMPARE(paper->lyricistItem->toPlainText(), QStringLiteral("Lyricist:"));
        QVERIFY(paper->titleItem->isVisible());
        QVERIFY(paper->composerItem->isVisible());
        QVERIFY(paper->lyricistItem->isVisible());
        QVERIFY(!paper->subtitleItem->isVisible());
        QVERIFY(!paper->maqamItem->isVisible());
        QVERIFY(!paper->usulItem->isVisible());
        QCOMPARE(paper->titleItem->font().pixelSize(), 28);
        QCOMPARE(paper->titleItem->textHistory, QVector<QString>{QStringLiteral("[Title]")});
        QVERIFY(!paper->titleItem->edited);
    }

    void rendersToPicture()
    {
        QGraphicsScene scene;
        NPaper *paper = newScore();
        scene.addItem(paper);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QRectF rect = scene.sceneRect();
        QImage image(rect.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(), rect);
        painter.end();
        QVERIFY(TestArtefacts::save(image, QStringLiteral("new-score.png")));
        QVERIFY(paper->lines.size() >= 2);
    }
};

KUVO_TEST_MAIN(TestNewScore)
#include "tst_newscore.moc"
