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

// A generated score in the scene as the window shows it, beamed and laid out.
NPaper *showBeamed(NGesturalScene &scene, const ScoreGenerator::Options &options)
{
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    NPaper *paper = ScoreGenerator::generate(options);
    scene.addItem(paper);
    scene.setPaper(paper);
    paper->autobeamAllSlots();
    paper->reflowAll(true);
    return paper;
}

} // namespace

class TestNGesturalScene : public QObject
{
    Q_OBJECT

private slots:
    void dropPaperFreesALinkedDocument_data();
    void dropPaperFreesALinkedDocument();
    void dropPaperLeavesAnotherDocumentWhole();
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
    QGraphicsView view(&scene);
    ScoreGenerator::Options options;
    options.bars = 24;
    options.staves = 2;
    options.secondVoice = true;
    options.spanners = true;
    NPaper *paper = showBeamed(scene, options);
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

// A document's chords and beams go together without unlinking from each
// other: the beams of another open document, and their members, must stay
// linked and keep working.
void TestNGesturalScene::dropPaperLeavesAnotherDocumentWhole()
{
    ScoreGenerator::Options options;
    options.bars = 12;
    options.staves = 2;
    NGesturalScene scenes[2];
    for (NGesturalScene &scene : scenes)
        showBeamed(scene, options);
    settle();
    NPaper *kept = scenes[1].paper;
    NBarSlot *beamed = firstBeamed(kept);
    QVERIFY(beamed);
    const QPointer<NBeam> beam(beamed->beam);
    const QList<NBarSlot *> members = beam->slotList;
    QVERIFY(members.size() > 1);

    scenes[0].dropPaper();
    settle();
    QVERIFY(scenes[0].items().isEmpty());
    QVERIFY(!beam.isNull());
    QCOMPARE(beam->slotList, members);
    for (NBarSlot *member : members)
        QCOMPARE(member->beam, beam.data());

    // The kept document still unlinks as an edit asks: an erased member
    // leaves its beam, and undoing the erase brings it back.
    kept->undoStack.push(new NCmdEraseBarSlot(kept, beamed));
    settle();
    QVERIFY(!beam->slotList.contains(beamed));
    QVERIFY(!beamed->beam);
    kept->undoStack.undo();
    settle();
    QVERIFY(beam->slotList.contains(beamed));
    QCOMPARE(beamed->beam, beam.data());
    scenes[1].dropPaper();
    settle();
    QVERIFY(beam.isNull());
}

KUVO_TEST_MAIN(TestNGesturalScene)
#include "tst_ngesturalscene.moc"
