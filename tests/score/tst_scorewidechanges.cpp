/*
 * Tests the changes that reach across a whole score: time and key signatures, the list of staves
 * and the fonts of its texts. Each test makes a fresh score, prepares it with calls that leave
 * nothing on the undo stack where it counts commands from zero, and then runs one operation of the
 * paper. The result is read from the columns and bars, and the stack is checked for a single new
 * entry whose children are the separate changes. Several tests also dump the model beforehand and
 * compare that dump through undo and redo.
 */
#include "common/testmain.h"
#include "score/editingfixture.h"

#include <QSignalSpy>

#include "common/modeldump.h"
#include "common/scoregenerator.h"
#include "score/commands/commandfixture.h"
#include "score/commands/ncmdaddsyllable.h"
#include "score/items/nsyllable.h"

using namespace NObjects;
using CommandFixture::stackTexts;
using ScoreFixture::allColumns;

namespace {

// Writes the signature of every column in score order, such as "4/4 4/4 2/4", so that a whole walk
// is compared as one text.
QString signatures(NPaper *paper)
{
    QStringList list;
    for (NLineSlot *column : allColumns(paper))
        list << column->beatNumber + QLatin1Char('/') + column->beatValue;
    return list.join(QLatin1Char(' '));
}

// No space follows the last word, so callers that join runs add their own spaces between them.
QString repeated(const QString &word, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << word;
    return list.join(QLatin1Char(' '));
}

// Works on a copy, so the paper's own list stays as it was until the result is handed over. The
// first group must exist; the new staff becomes the last of that group and takes its id.
QVector<StaffGroupRecord> withSecondStaff(const QVector<StaffGroupRecord> &groups)
{
    QVector<StaffGroupRecord> changed = groups;
    changed[0].staves.append(StaffRecord(changed.at(0)));
    return changed;
}

} // namespace

class TestScoreWideChanges : public QObject
{
    Q_OBJECT
private slots:
    void timeSignatureWalksToTheNextChange_data()
    {
        QTest::addColumn<QList<int>>("lineSizes");
        QTest::addColumn<int>("other"); // a column already in 2/4, -1 none
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("after");
        const QString common = QStringLiteral("4/4");
        QTest::newRow("over three lines") << QList<int>{7, 7, 6} << -1 << 0 << "3"
                                          << "4" << repeated("3/4", 20);
        // Lines do not matter to the walk, only columns. Here 12 + 8 make 20: columns 0 and 1
        // stay, 2 to 7 take 5/8, column 8 keeps its 2/4 and the 11 after it stay, because the walk
        // ends at the first different signature.
        QTest::newRow("up to the next signature")
            << QList<int>{12, 8} << 8 << 2 << "5"
            << "8" << repeated(common, 2) + ' ' + repeated("5/8", 6) + " 2/4 " + repeated(common, 11);
        // Setting 4/4 on 4/4 changes no text, but the command must still reach the undo stack.
        QTest::newRow("the same value still walks")
            << QList<int>{20} << 15 << 5 << "4"
            << "4" << repeated(common, 15) + " 2/4 " + repeated(common, 4);
    }

    void timeSignatureWalksToTheNextChange()
    {
        QFETCH(QList<int>, lineSizes);
        QFETCH(int, other);
        QFETCH(int, start);
        QFETCH(QString, number);
        QFETCH(QString, value);
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        ScoreFixture::arrangeColumns(paper.data(), lineSizes);
        const QList<NLineSlot *> columns = allColumns(paper.data());
        // The other signature is set directly and before the dump, so it belongs to the starting
        // state and adds no undo step.
        if (other >= 0)
            columns.at(other)->setBaseTimeSig(QStringLiteral("2"), QStringLiteral("4"));
        const QString before = ModelDump::dump(paper.data());

        paper->performTimeSigChange(columns.at(start), number, value);
        QTEST(signatures(paper.data()), "after");
        QCOMPARE(stackTexts(paper->undoStack), QStringList{QStringLiteral("Change Time Signature")});
        // An empty text means that undo led back to the earlier dump and redo to the changed
        // score.
        const QString mismatch = ModelDump::undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void keySignatureWalksOnlyItsStaff()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        paper->setStaffList(withSecondStaff(paper->staffGroups));
        const QList<NLineSlot *> columns = allColumns(paper.data());
        const QUuid original = columns.first()->bars.at(1)->tuningId;
        const QUuid other = QUuid::createUuid();
        const QUuid chosen = QUuid::createUuid();
        // This different key on column 6 is the boundary where the walk has to stop.
        columns.at(6)->bars.at(1)->setKeySignature(other, false);

        paper->performKeySigChange(columns.at(2)->bars.at(1), chosen);
        for (int i = 0; i < columns.size(); ++i) {
            QCOMPARE(columns.at(i)->bars.at(0)->tuningId, original);
            const QUuid expected = i >= 2 && i < 6 ? chosen : (i == 6 ? other : original);
            QCOMPARE(columns.at(i)->bars.at(1)->tuningId, expected);
        }
        QCOMPARE(stackTexts(paper->undoStack), QStringList{QStringLiteral("Change Key Signature")});
        // One child for each changed bar: columns 2, 3, 4 and 5.
        QCOMPARE(paper->undoStack.command(0)->childCount(), 4);
    }

    // The erased notes come back with the staff on one undo.
    void removingAStaffIsOneStep()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        const QVector<StaffGroupRecord> one = paper->staffGroups;
        paper->setStaffList(withSecondStaff(one));
        // The address is kept to show at the end that undo brings back this very bar and not an
        // equal new one.
        NBar *lower = allColumns(paper.data()).at(3)->bars.at(1);
        ScoreGenerator::addChord(lower, 0, 4, {0});
        ScoreGenerator::addChord(lower, 0, 4, {2});
        ScoreGenerator::addChord(allColumns(paper.data()).at(3)->bars.at(0), 0, 4, {4});
        const QString before = ModelDump::dump(paper.data());

        paper->changeStaves(one);
        QCOMPARE(stackTexts(paper->undoStack), QStringList{QStringLiteral("Change Staves")});
        const QUndoCommand *macro = paper->undoStack.command(0);
        // The erasing comes first and the swap of the staves last. Two chords on the lower staff
        // give three children here, while the single chord of the next test gives two.
        QCOMPARE(macro->childCount(), 3);
        QCOMPARE(macro->child(0)->text(), QStringLiteral("Erase Notes"));
        QCOMPARE(macro->child(2)->text(), QStringLiteral("Swap Staves"));
        QCOMPARE(allColumns(paper.data()).at(3)->bars.size(), 1);
        // The upper staff's note in the same column must survive, as only the notes of the removed
        // staff are erased.
        QCOMPARE(EditingFixture::voiceText(allColumns(paper.data()).at(3)->bars.at(0)), QStringLiteral("4"));

        const QString mismatch = ModelDump::undoRedoMismatch(paper.data(), before);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        paper->undoStack.undo();
        // The mismatch check leaves the change in force, so one undo is needed before this look.
        // value gives null for a missing bar, which fails the comparison instead of the index.
        QCOMPARE(allColumns(paper.data()).at(3)->bars.value(1), lower);
    }

    void aStaffTakenOutOfUseLosesItsNotes()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        paper->setStaffList(withSecondStaff(paper->staffGroups));
        NBar *lower = allColumns(paper.data()).at(0)->bars.at(1);
        NBarSlot *slot = ScoreGenerator::addChord(lower, 0, 4, {0});
        QVector<StaffGroupRecord> hidden = paper->staffGroups;
        // The staff stays in the list and only its flag changes, yet its chord is erased as if the
        // staff were removed.
        hidden[0].staves[1].inUse = false;
        paper->changeStaves(hidden);
        QCOMPARE(paper->undoStack.command(0)->childCount(), 2);
        QVERIFY(CommandFixture::parked(paper.data(), slot));
    }

    // A score keeps at least one staff: a list without any is refused whole.
    void aListWithoutStavesIsRefused()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        const QString before = ModelDump::dump(paper.data());
        QVector<StaffGroupRecord> emptyGroups(2);
        // The second list has two groups but no staff in them, so counting groups is not enough to
        // accept a list.
        for (const QVector<StaffGroupRecord> &list : {QVector<StaffGroupRecord>(), emptyGroups}) {
            QVERIFY(!paper->changeStaves(list));
            QCOMPARE(paper->undoStack.count(), 0);
            QCOMPARE(ModelDump::dump(paper.data()), before);
        }
        // A valid list is still accepted after the two refusals.
        QVERIFY(paper->changeStaves(withSecondStaff(paper->staffGroups)));
    }

    void setStaffListAnnouncesEvenTheSameList()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QSignalSpy staves(paper.data(), &NPaper::stavesChanged);
        // The list handed over is the paper's own, so the one signal cannot come from a
        // difference.
        paper->setStaffList(paper->staffGroups);
        QCOMPARE(staves.count(), 1);
    }

    void fontMacrosAreOneStepEach()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QFont font(QStringLiteral("Times New Roman"));
        font.setPixelSize(22);
        // The score has no lyrics yet, but the macro is pushed all the same and takes index 0 on
        // the stack.
        paper->changeAllFonts(font, QStringLiteral("Change the Font of Lyrics"));
        QCOMPARE(stackTexts(paper->undoStack), QStringList{QStringLiteral("Change the Font of Lyrics")});

        NBar *bar = allColumns(paper.data()).at(1)->bars.first();
        NBarSlot *slot = ScoreGenerator::addChord(bar, 0, 4, {0});
        auto *lyric = new NCmdAddSyllable(paper.data(), slot, -1);
        // The stack owns the command from here on, and pushing runs it, which is why its syllable
        // can be read below. The two lyrics take indices 1 and 2.
        paper->undoStack.push(lyric);
        auto *second = new NCmdAddSyllable(paper.data(), slot, -1);
        paper->undoStack.push(second);
        // This floating text is made without a command, so the next font macro lands on index 3.
        auto *text = new NSyllable(paper.data(), paper.data(), 1, -1, true, true);
        // The title is a text of the paper too; its font is kept to show that the floating text
        // macro passes it by.
        const QFont titleFont = paper->titleItem->font();

        paper->changeAllFonts(font, QStringLiteral("Change the Font of Lyrics"));
        QCOMPARE(paper->undoStack.command(3)->childCount(), 2);
        QCOMPARE(lyric->syllable->font(), font);
        QCOMPARE(second->syllable->font(), font);
        paper->changeAllFontsAlt(font, QStringLiteral("Change Floating Text Font"));
        QCOMPARE(paper->undoStack.text(4), QStringLiteral("Change Floating Text Font"));
        QCOMPARE(paper->undoStack.command(4)->childCount(), 1);
        QCOMPARE(text->font(), font);
        QCOMPARE(paper->titleItem->font(), titleFont);
        paper->undoStack.undo();
        QVERIFY(text->font() != font);

        paper->performFontChange(text, font);
        // The undone macro was still at index 4 as a redo step; pushing a new command drops it and
        // takes its place.
        QCOMPARE(paper->undoStack.text(4), QStringLiteral("Change Font"));
        QCOMPARE(text->font(), font);
    }
};

KUVO_TEST_MAIN(TestScoreWideChanges)
#include "tst_scorewidechanges.moc"
