#include "common/modeldump.h"
#include "common/testmain.h"
#include "score/items/beamfixture.h"

#include "score/ntimesig.h"

using namespace NObjects;
using BeamFixture::beamOf;

namespace {
void setTimeSignature(NBar *bar, const QString &number, const QString &value, const QList<float> &groups)
{
    bar->lineSlot()->setBaseTimeSig(number, value);
    bar->lineSlot()->setBaseTimeSigList(groups);
}
} // namespace

class TestAutobeam : public QObject
{
    Q_OBJECT
private slots:
    // Autobeam runs first on the chords of "before", then on "target"; the
    // target's beam must then hold "expected" (empty: nothing was pushed).
    void autobeam_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<float>>("groups");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<int>>("expected");
        const QList<float> none;
        const QStringList eighths{"8", "8", "8", "8"};
        QTest::newRow("second eighth of 4/4")
            << "4"
            << "4" << none << eighths << QList<int>{} << 1 << QList<int>{0, 1};
        QTest::newRow("first eighth begins the bar")
            << "4"
            << "4" << none << eighths << QList<int>{} << 0 << QList<int>{};
        QTest::newRow("third eighth begins a beat")
            << "4"
            << "4" << none << eighths << QList<int>{1} << 2 << QList<int>{};
        QTest::newRow("fourth eighth joins the third")
            << "4"
            << "4" << none << eighths << QList<int>{1} << 3 << QList<int>{2, 3};
        QTest::newRow("third sixteenth from the beam's first")
            << "4"
            << "4" << none << QStringList{"16", "16", "16", "16"} << QList<int>{1} << 2
            << QList<int>{0, 1, 2};
        QTest::newRow("a quarter itself")
            << "4"
            << "4" << none << QStringList{"8", "4"} << QList<int>{} << 1 << QList<int>{};
        QTest::newRow("a grace chord itself")
            << "4"
            << "4" << none << QStringList{"8", "g8"} << QList<int>{} << 1 << QList<int>{};
        QTest::newRow("a quarter in between stops the walk back")
            << "4"
            << "4" << none << QStringList{"8", "4", "8"} << QList<int>{} << 2 << QList<int>{};
        QTest::newRow("grace chords are passed over")
            << "4"
            << "4" << none << QStringList{"8", "g8", "8"} << QList<int>{} << 2 << QList<int>{0, 2};
        const QList<float> groups{0.25f, 0.25f, 0.375f};
        const QStringList seven{"8", "8", "8", "8", "8", "8", "8"};
        QTest::newRow("7/8: third eighth begins the second group")
            << "7"
            << "8" << groups << seven << QList<int>{1} << 2 << QList<int>{};
        QTest::newRow("7/8: fourth eighth joins the third")
            << "7"
            << "8" << groups << seven << QList<int>{1} << 3 << QList<int>{2, 3};
        QTest::newRow("7/8: sixth from the fifth")
            << "7"
            << "8" << groups << seven << QList<int>{1, 3} << 5 << QList<int>{4, 5};
        QTest::newRow("7/8: seventh from the fifth")
            << "7"
            << "8" << groups << seven << QList<int>{1, 3, 5} << 6 << QList<int>{4, 5, 6};
    }
    void autobeam()
    {
        QFETCH(QString, number);
        QFETCH(QString, value);
        QFETCH(QList<float>, groups);
        QFETCH(QStringList, tokens);
        QFETCH(QList<int>, before);
        QFETCH(int, target);
        QFETCH(QList<int>, expected);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        NBar *bar = SlotFixture::bar(paper.data());
        setTimeSignature(bar, number, value, groups);
        QCOMPARE(bar->timeSig->signatureList(), groups);
        QCOMPARE(bar->beatValue, value.toInt());
        const QList<NBarSlot *> voice = BeamFixture::fill(bar, 0, tokens);
        for (int index : before)
            voice.at(index)->autobeam();
        QUndoStack &stack = paper->undoStack;
        const int steps = stack.count();
        const QString dumpBefore = ModelDump::dump(paper.data());

        voice.at(target)->autobeam();
        QCOMPARE(beamOf(voice.at(target), voice), expected);
        if (expected.isEmpty()) {
            QCOMPARE(stack.count(), steps);
            return;
        }
        QCOMPARE(stack.count(), steps + 1);
        const QUndoCommand *step = stack.command(steps);
        QCOMPARE(step->text(), QStringLiteral("Auto-beam"));
        QCOMPARE(step->childCount(), 1);
        QCOMPARE(step->child(0)->text(), QStringLiteral("Beam Notes"));
        const QString mismatch = ModelDump::undoRedoMismatch(paper.data(), dumpBefore);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void autobeamAllSlotsBeamsEachBeat()
    {
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        const QStringList eighths{"8", "8", "8", "8", "8", "8", "8", "8"};
        QList<QList<NBarSlot *>> voices;
        for (NLineSlot *column : ScoreFixture::allColumns(paper.data())) {
            column->setBaseTimeSig(QStringLiteral("4"), QStringLiteral("4"));
            voices.append(BeamFixture::fill(column->bars.first(), 0, eighths));
        }
        voices.append(BeamFixture::fill(SlotFixture::bar(paper.data()), 3, {"8", "8"}));
        QVERIFY(voices.size() >= 3);

        paper->autobeamAllSlots();
        QCOMPARE(paper->undoStack.count(), (voices.size() - 1) * 4 + 1);
        QSet<NBeam *> beams;
        for (const QList<NBarSlot *> &voice : voices) {
            for (int i = 0; i < voice.size(); ++i) {
                QCOMPARE(beamOf(voice.at(i), voice), (QList<int>{i & ~1, i | 1}));
                beams.insert(voice.at(i)->beam);
            }
        }
        QCOMPARE(beams.size(), paper->undoStack.count());
        for (int i = 0; i < paper->undoStack.count(); ++i)
            QCOMPARE(paper->undoStack.text(i), QStringLiteral("Auto-beam"));
    }
};

KUVO_TEST_MAIN(TestAutobeam)
#include "tst_autobeam.moc"
