/*
 * Checks the state a document is in right after it is created or read. Most tests build a score
 * through the fixture and read its model: staves, columns, titles, accidentals, tunings and load
 * flags. Two tests put the score into a graphics scene, let the pending layout events run and save
 * a picture. In those the scene owns the score, while in the others a scoped pointer does.
 */
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QGraphicsScene>
#include <QImage>
#include <QTranslator>

#include "score/commondenominator.h"
#include "score/items/nbar.h"
#include "score/items/nclef.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"

using namespace NObjects;

using ScoreFixture::allColumns;
using ScoreFixture::newScore;

class TestNewScore : public QObject
{
    Q_OBJECT
private slots:
    // A new score is one five-line staff with twenty columns of one bar each. Building it must
    // leave the undo stack empty, so that undo can't take the user back into a half-made score.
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
        // The last column closes with the final bar line, while the first one closes with a single
        // line.
        QCOMPARE(columns.last()->openingBarLine, BarLineNone);
        QCOMPARE(columns.last()->closingBarLine, BarLineDoubleThick);
        QCOMPARE(columns.first()->closingBarLine, BarLineSingle);
        QCOMPARE(paper->tunings.size(), 1);
        QCOMPARE(paper->tunings.first().name, QStringLiteral("C Major / A Minor"));
        QVERIFY(paper->layoutEnabled);
        QVERIFY(!paper->loadFailed);
        QCOMPARE(paper->undoStack.count(), 0);
    }

    // Six texts exist from the start, but only title, composer and lyricist are shown; the other
    // three stay hidden.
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
        // The history starts with the placeholder itself, while the text still counts as not
        // edited.
        QCOMPARE(paper->titleItem->textHistory, QVector<QString>{QStringLiteral("[Title]")});
        QVERIFY(!paper->titleItem->edited);
    }

    // With the three preferences on, the score must offer more accidentals than the basic three.
    // The exact number is left open, so the set can grow without touching this test.
    void accidentalPreferencesChooseTheSet()
    {
        QScopedPointer<NPaper> plain(newScore());
        QScopedPointer<NPaper> all(newScore(true, true, true));
        QCOMPARE(plain->accidentals.size(), 3); // natural, sharp, flat
        QVERIFY(all->accidentals.size() > plain->accidentals.size());
        QCOMPARE(plain->tunings.size(), 1);
    }

    // Having nothing to read is not a failure: the document stays without lines and staves, and
    // the failure flag stays off.
    void nothingToReadLeavesTheDocumentEmpty()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::readScore(QStringLiteral("text"), NPaper::InputNothing));
        QVERIFY(paper->lines.isEmpty());
        QVERIFY(paper->staffGroups.isEmpty());
        QVERIFY(!paper->loadFailed);
    }

    void formatWithoutReaderFailsVisibly_data()
    {
        // The kind travels as a plain integer and is cast back to the enum in the test, so the
        // enum needs no registration as a meta type.
        QTest::addColumn<int>("kind");
        QTest::newRow("score xml") << 0;
        QTest::newRow("stxt") << 1;
        QTest::newRow("kuvo-alfa") << 2;
        QTest::newRow("usul preview") << 4;
    }
    void formatWithoutReaderFailsVisibly()
    {
        QFETCH(int, kind);
        QScopedPointer<NPaper> paper(
            ScoreFixture::readScore(QStringLiteral("<score/>"), NPaper::InputKind(kind)));
        // A failed read must still clean up after itself: the layout is switched on again and no
        // progress dialog is left open.
        QVERIFY(paper->loadFailed);
        QVERIFY(paper->layoutEnabled);
        QVERIFY(!paper->progressDialog);
    }

    // The library tunings of a new score speak the interface's language:
    // names (makam names are Turkish in both) and descriptions.
    void libraryTexts_data()
    {
        // Each expected entry is either a name alone or "name | description"; the description is
        // compared only in the second form.
        QTest::addColumn<bool>("turkish");
        QTest::addColumn<QStringList>("tunings");
        QTest::newRow("English") << false
                                 << QStringList{
                                        "C Major / A Minor",
                                        "D Major - B Minor | Equal temperament, A4 = 440 Hz.",
                                        "Hicaz | Arel-Ezgi-Uzdilek key signature on 53 commas to the "
                                        "octave, A4 = 440 Hz (Bolâhenk).",
                                        "Just Intonation | Five-limit just intonation of C major, A4 = "
                                        "440 Hz.",
                                        "D major in Golden Meantone"};
        QTest::newRow("Turkish") << true
                                 << QStringList{
                                        "Do Majör / La Minör",
                                        "Re Majör - Si Minör | Eşit aralıklı akort, La4 = 440 Hz.",
                                        "Hicaz | Oktavı 53 komaya bölen Arel-Ezgi-Uzdilek donanımı, La4 = "
                                        "440 Hz (Bolâhenk).",
                                        "Saf Akort | Do majörün beş sınırlı saf akordu, La4 = 440 Hz.",
                                        "Re Majör (Altın Ortalama Ton)"};
    }

    // Rebuilds the expected list from the tunings found in the score and compares the two. A
    // missing tuning leaves its entry out, and a name that occurs twice adds one too many, so both
    // cases fail the comparison.
    void libraryTexts()
    {
        QFETCH(bool, turkish);
        QFETCH(QStringList, tunings);
        QScopedPointer<NPaper> paper(ScoreFixture::newScoreWithLibraries(turkish));
        QStringList found;
        for (const QString &wanted : tunings) {
            // Takes the part before the first separator: "Hicaz | Arel-Ezgi..." gives "Hicaz". An
            // entry without a separator is returned whole.
            const QString name = wanted.section(QStringLiteral(" | "), 0, 0);
            for (const TuningRecord &tuning : qAsConst(paper->tunings)) {
                if (tuning.name != name)
                    continue;
                // The sort key must be made from the name in the interface's language, or the list
                // would be sorted by a text the user doesn't see.
                QCOMPARE(tuning.sortKey, makeCommonDenominator(name, 1));
                found << (wanted.contains(QLatin1String(" | "))
                              ? name + QStringLiteral(" | ") + tuning.description
                              : name);
            }
        }
        QCOMPARE(found, tunings);
        // The title placeholders go through the same translation, which two of them stand for
        // here.
        if (turkish) {
            QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("[Başlık]"));
            QCOMPARE(paper->lyricistItem->toPlainText(), QStringLiteral("Güfte:"));
        }
    }

    void rendersToPicture()
    {
        QGraphicsScene scene;
        // A plain pointer, because adding the item hands it to the scene, which deletes it; a
        // scoped pointer would delete it a second time.
        NPaper *paper = newScore();
        scene.addItem(paper);
        // Handling the pending events can post new ones, and the second call gives those their
        // turn before the picture is taken.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(TestArtefacts::save(TestArtefacts::render(&scene, scene.sceneRect()),
                                    QStringLiteral("new-score.png")));
        // Twenty bars don't fit on one line, so fewer than two lines would mean the layout has not
        // run.
        QVERIFY(paper->lines.size() >= 2);
    }

    void scoreWithGroupsRendersToPicture()
    {
        // Two groups with names and group lines, a tempo mark, an ending and
        // repeat bar lines: a sheet for a person to look at.
        QGraphicsScene scene;
        NPaper *paper = newScore();
        scene.addItem(paper);
        // The groups are changed in a copy and assigned back as a whole, and only then is the
        // score told to update its staves.
        QVector<StaffGroupRecord> groups = paper->staffGroups;
        groups[0].groupLine = 2;
        groups[0].longName = QStringLiteral("Saz");
        groups[0].staves[0].longName = QStringLiteral("Ney");
        groups[0].staves[0].shortName = QStringLiteral("N.");
        StaffGroupRecord second;
        second.groupLine = 1;
        for (const QString &name : {QStringLiteral("Ud"), QStringLiteral("Kanun")}) {
            StaffRecord staff(second);
            staff.longName = name;
            // The short name is the first letter with a full stop: "U." and "K.".
            staff.shortName = name.left(1) + QLatin1Char('.');
            second.staves.append(staff);
        }
        // The second staff of the new group gets a single line, so the picture shows both kinds of
        // staff.
        second.staves[1].lines = 1;
        groups.append(second);
        paper->staffGroups = groups;
        paper->triggerStaffUpdate();
        // Fetched after the staff update. From here on each column holds three bars, one for each
        // staff from top to bottom.
        const QList<NLineSlot *> columns = allColumns(paper);
        columns.at(1)->setTempoMark(new NTempo(paper, columns.at(1), QStringLiteral("72"), 8, 1));
        // The repeat runs over columns 2 and 3. The first ending lies on column 3, where the
        // repeat closes, and the second on column 4 after it.
        columns.at(2)->setBarLines(BarLineRepeat, BarLineNone);
        columns.at(3)->setBarLines(BarLineNone, BarLineRepeat);
        columns.at(3)->setEndingLine(1);
        columns.at(4)->setEndingLine(2);
        columns.at(5)->bars.first()->setRepeats(2);
        // A bass clef as the clef command sets it: on its own line.
        columns.at(6)->bars.at(1)->setClefType(ClefBass, true);
        // The clef's line is set as well as its type, using the default line for a bass clef.
        // Index 1 is the first staff of the second group.
        columns.at(6)->bars.at(1)->setClefLine(NClef::defaultLine(ClefBass), true, true);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Saved ahead of the checks below, so the picture is there to look at even when one of
        // them fails.
        QVERIFY(TestArtefacts::save(TestArtefacts::render(&scene, scene.sceneRect()),
                                    QStringLiteral("score-with-groups.png")));
        // One bracket for each of the two groups on the first line.
        QCOMPARE(paper->lines.first()->brackets.size(), 2);
        QVERIFY(columns.at(1)->tempoBpm() > 0);
    }
};

KUVO_TEST_MAIN(TestNewScore)
#include "tst_newscore.moc"
