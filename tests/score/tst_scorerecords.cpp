/*
 * Fixes the defaults and the copy rules of the plain records a score is built from: tunings,
 * staves, staff groups and accidental symbols. A default-made record gets a fresh id, while a copy
 * keeps its source's id and is otherwise free to change. Tunings also have a move assignment with
 * rules of its own, tested separately. The records are built directly, without a score around
 * them.
 */
#include "common/testmain.h"

#include "score/accidentalsymbol.h"
#include "score/levelaccidental.h"
#include "score/sharedconstants.h"
#include "score/staffgrouprecord.h"
#include "score/staffrecord.h"
#include "score/tuningrecord.h"

class TestScoreRecords : public QObject
{
    Q_OBJECT
private slots:
    void newTuningHasTheDefaultScale()
    {
        const TuningRecord tuning(QStringLiteral("Rast"));
        QCOMPARE(tuning.name, QStringLiteral("Rast"));
        QVERIFY(!tuning.id.isNull());
        QCOMPARE(tuning.octave, 2.0f);
        QVERIFY(tuning.description.isEmpty() && tuning.author.isEmpty() && tuning.sortKey.isEmpty());
        QVERIFY(tuning.keySignature.isEmpty() && tuning.fractionTexts.isEmpty() &&
                tuning.centsTexts.isEmpty());

        // The seven levels run upwards in pitch from key -2, with 440 Hz on level 3. The maps are
        // compared value by value without a tolerance, so these literals must round to the very
        // floats the constructor stores.
        const QMap<int, float> levels{{-2, 260.741f}, {-1, 293.333f}, {0, 329.999f}, {1, 347.654f},
                                      {2, 391.111f},  {3, 440.0f},    {4, 494.999f}};
        QCOMPARE(tuning.levels, levels);
        QCOMPARE(tuning.keyMap.size(), 12);
        // The map is keyed by char and covers one octave, from key 60 to key 71. Twelve entries
        // between these ends leave no room for a gap.
        QCOMPARE(tuning.keyMap.firstKey(), char(60));
        QCOMPARE(tuning.keyMap.lastKey(), char(71));
        QVERIFY(!tuning.keyMap.contains(72));
        QVERIFY(TuningRecord().id != tuning.id);
    }

    void newTuningKeyMap_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("sharp");
        // Both tables are indexed by the key's distance from 60. A sharp key shares the level of
        // the key below it: 60 and 61 both lie on level -2, and only 61 carries the accidental.
        const int levels[] = {-2, -2, -1, -1, 0, 1, 1, 2, 2, 3, 3, 4};
        const bool sharps[] = {false, true, false, true, false, false, true, false, true, false, true, false};
        for (int i = 0; i < 12; ++i)
            QTest::addRow("%d", 60 + i) << 60 + i << levels[i] << sharps[i];
    }

    void newTuningKeyMap()
    {
        QFETCH(int, key);
        QFETCH(int, level);
        QFETCH(bool, sharp);
        // A lookup of an absent key gives level 0 and a null accidental, just what key 64 is
        // expected to hold. That all twelve keys are present is therefore shown by
        // newTuningHasTheDefaultScale.
        const LevelAccidental entry = TuningRecord().keyMap.value(char(key));
        QCOMPARE(entry.level, level);
        // The five sharp keys share one built-in accidental. It is compared as text, so the listed
        // id has to be in the form QUuid::toString writes, braces included.
        if (sharp)
            QCOMPARE(entry.accidental.toString(), SharedConstants::builtinAccidentalIds().at(19));
        else
            QVERIFY(entry.accidental.isNull());
    }

    void tuningCopiesAreIndependent()
    {
        const TuningRecord original(QStringLiteral("Hicaz"));
        TuningRecord copy = original;
        copy.levels[0] = 1.0f;
        copy.keyMap.remove(61);
        copy.keySignature.append(LevelAccidental(3, QUuid::createUuid()));
        copy.name = QStringLiteral("Other");

        QCOMPARE(original.levels.value(0), 329.999f);
        QVERIFY(original.keyMap.contains(61));
        QVERIFY(original.keySignature.isEmpty());
        QCOMPARE(original.name, QStringLiteral("Hicaz"));
        // The id survives the edits: a changed copy still counts as the same tuning, and code that
        // wants a separate one has to give it a new id.
        QCOMPARE(copy.id, original.id);
    }

    // id and octave are copied; everything else trades places with the source.
    void tuningMoveAssignmentSwapsAllButIdAndOctave()
    {
        TuningRecord source(QStringLiteral("Source"));
        source.octave = 3.0f;
        source.description = QStringLiteral("from source");
        source.levels = {{0, 100.0f}};
        source.keyMap.clear();
        source.sortKey = QStringLiteral("source");
        const QUuid sourceId = source.id;

        TuningRecord target(QStringLiteral("Target"));
        const QUuid targetId = target.id;
        target = std::move(source);

        QCOMPARE(target.id, sourceId);
        QCOMPARE(target.octave, 3.0f);
        QCOMPARE(target.name, QStringLiteral("Source"));
        QCOMPARE(target.description, QStringLiteral("from source"));
        QCOMPARE(target.levels.size(), 1);
        QVERIFY(target.keyMap.isEmpty());
        QCOMPARE(target.sortKey, QStringLiteral("source"));

        // Reading the source after the move is deliberate. The assignment swaps, so the source now
        // holds the target's old name and its default seven levels and twelve keys.
        QCOMPARE(source.id, sourceId);
        QCOMPARE(source.octave, 3.0f);
        QCOMPARE(source.name, QStringLiteral("Target"));
        QVERIFY(source.description.isEmpty());
        QCOMPARE(source.levels.size(), 7);
        QCOMPARE(source.keyMap.size(), 12);
        // Since the id is copied and not swapped, the target's former id is left in neither
        // record.
        QVERIFY(source.id != targetId);
    }

    void staffDefaults_data()
    {
        QTest::addColumn<bool>("forGroup");
        QTest::newRow("for a group") << true;
        QTest::newRow("without group") << false;
    }

    void staffDefaults()
    {
        QFETCH(bool, forGroup);
        const StaffGroupRecord group;
        const StaffRecord staff = forGroup ? StaffRecord(group) : StaffRecord();
        // The group passed to the constructor sets only groupId among the fields checked here;
        // without a group that id stays null.
        QCOMPARE(staff.groupId, forGroup ? group.id : QUuid());
        QVERIFY(!staff.id.isNull() && staff.id != group.id);
        QCOMPARE(staff.max, 18);
        QCOMPARE(staff.min, -10);
        QCOMPARE(staff.lines, 5);
        QCOMPARE(staff.black, -1);
        QCOMPARE(staff.timbre, 7);
        QVERIFY(staff.inUse);
        QVERIFY(!staff.quiet && !staff.dynamicHeight);
        QVERIFY(staff.longName.isEmpty() && staff.shortName.isEmpty());
    }

    void groupAndSymbolDefaults()
    {
        const StaffGroupRecord group;
        QVERIFY(!group.id.isNull());
        QVERIFY(group.inUse);
        QVERIFY(group.staves.isEmpty());
        QCOMPARE(group.groupLine, 0);

        const AccidentalSymbol symbol;
        QVERIFY(!symbol.id.isNull());
        QVERIFY(symbol.id != AccidentalSymbol().id);
        QCOMPARE(symbol.kind, 0);
        QCOMPARE(symbol.scale, 1.0f);
        QCOMPARE(symbol.xOffset + symbol.yOffset + symbol.value, 0.0f);
        QVERIFY(symbol.name.isEmpty() && symbol.svg.isEmpty());

        const LevelAccidental pair;
        QCOMPARE(pair.level, 0);
        QVERIFY(pair.accidental.isNull());
    }

    void groupCopiesAreIndependent()
    {
        StaffGroupRecord group;
        group.staves.append(StaffRecord(group));
        StaffGroupRecord copy = group;
        // The vectors share their data until one is written to. This write must detach the copy,
        // or the group would lose its five lines as well.
        copy.staves[0].lines = 1;
        copy.staves.append(StaffRecord());
        QCOMPARE(group.staves.size(), 1);
        QCOMPARE(group.staves.at(0).lines, 5);
    }
};

KUVO_TEST_MAIN(TestScoreRecords)
#include "tst_scorerecords.moc"
