#include "common/testmain.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QPointer>
#include <QUuid>

#include "common/scoregenerator.h"
#include "score/commands/ncmdcreateslur.h"
#include "score/commands/ncmderasebarslot.h"
#include "score/commands/ncmderasebeam.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/ngesturalscene.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// Runs the deferred events and deletions until none is left.
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QList<NBarSlot *> chordsOf(NLine *line, int staff = 0)
{
    QList<NBarSlot *> chords;
    for (NLineSlot *column : qAsConst(line->lineSlots))
        chords += column->bars.at(staff)->voices.first();
    return chords;
}

NBarSlot *firstBeamed(NPaper *paper)
{
    for (NLine *line : qAsConst(paper->lines))
        for (NBarSlot *chord : chordsOf(line, 1))
            if (chord->beam)
                return chord;
    return nullptr;
}

} // namespace

class TestNGesturalScene : public QObject
{
    Q_OBJECT

private slots:
    void dropPaperFreesALinkedDocument_data();
    void dropPaperFreesALinkedDocument();
};

void TestNGesturalScene::dropPaperFreesALinkedDocument_data()
{
    QTest::addColumn<QString>("history");
    QTest::newRow("nothing erased") << "";
    QTest::newRow("an erased beamed chord held by the history") << "chord";
    QTest::newRow("an erased beam held by the history") << "beam";
    QTest::newRow("an erased chord put back") << "chord undone";
}

// Closing a window drops its document through its scene: every item goes,
// whatever links it across lines (ties, beams, slurs, lyrics) and whatever
// the undo history holds. The sanitizers hold the order of the teardown:
// nothing is read after it went, nothing is left behind.
void TestNGesturalScene::dropPaperFreesALinkedDocument()
{
    QFETCH(QString, history);
    NGesturalScene scene;
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    QGraphicsView view(&scene);
    ScoreGenerator::Options options;
    options.bars = 24;
    options.staves = 2;
    options.secondVoice = true;
    options.spanners = true;
    NPaper *paper = ScoreGenerator::generate(options);
    scene.addItem(paper);
    scene.setPaper(paper);
    paper->autobeamAllSlots();
    paper->reflowAll(true);
    settle();
    QVERIFY(paper->lines.size() >= 3);

    // From each line's last chord into the next line: a tie and a slur.
    int ties = 0;
    for (int i = 0; i + 1 < paper->lines.size(); ++i) {
        NBarSlot *from = chordsOf(paper->lines.at(i)).last();
        NBarSlot *to = chordsOf(paper->lines.at(i + 1)).first();
        if (from->notes.isEmpty())
            continue;
        const int level = from->notes.firstKey();
        to->addNote(level, QUuid());
        from->setNoteTie(level, true);
        paper->undoStack.push(new NCmdCreateSlur(paper, from, to));
        ++ties;
    }
    QVERIFY(ties > 0);
    NBarSlot *beamed = firstBeamed(paper);
    QVERIFY(beamed);
    if (history.startsWith(QLatin1String("chord")))
        paper->undoStack.push(new NCmdEraseBarSlot(paper, beamed));
    else if (history == QLatin1String("beam"))
        paper->undoStack.push(new NCmdEraseBeam(paper, beamed->beam));
    if (history.endsWith(QLatin1String("undone")))
        paper->undoStack.undo();
    paper->reflowAll(false);
    settle();
    int tieItems = 0;
    for (NLine *line : qAsConst(paper->lines))
        for (NBarSlot *chord : chordsOf(line))
            tieItems += chord->tieItems.size();
    QVERIFY(tieItems >= ties);
    QVERIFY(!chordsOf(paper->lines.first()).first()->syllables.isEmpty());

    const QPointer<NPaper> document(paper);
    scene.dropPaper();
    QVERIFY(document.isNull());
    QVERIFY(!scene.paper);
    QVERIFY(scene.items().isEmpty());
    // What the document had posted went with it.
    settle();
    QVERIFY(scene.items().isEmpty());
}

KUVO_TEST_MAIN(TestNGesturalScene)
#include "tst_ngesturalscene.moc"
