/*
 * Imports MusicXML and checks the score model that comes out of it. Text from a fixture, an
 * archive or a literal goes into the NPaper constructor, and the tests then walk from the paper's
 * lines to columns, bars, voices and chords, or read the messages kept in the paper's snapshot.
 * Fixture tests go through importFile(), which also runs the event loop for the layout; tests with
 * a literal document mostly call importText() and look at the model directly. Message boxes go to
 * a shared recording reporter, which is emptied before each test function and data row.
 */
#include <KZip>
#include <QBuffer>
#include <QGraphicsScene>
#include <QPainter>
#include <QTextCodec>
#include <QtTest>

#include "common/progresswatch.h"
#include "common/scoreplaces.h"
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorexml.h"
#include "interchange/musicxmlfile.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nclef.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntempo.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

using namespace NObjects;

// MusicXML files, hand-written and written by other programs, opened as a
// score window opens them, laid out, and drawn for a person to look at.
class TestMusicXmlImport : public QObject
{
    Q_OBJECT

    struct Imported
    {
        // Owns the paper once it has been added, so the pointer below is valid only as long as
        // this struct lives.
        QGraphicsScene scene;
        NPaper *paper = nullptr;
    };

    static QString dataPath(const QString &name)
    {
        return QStringLiteral(KUVO_TEST_DATA "/musicxml/") + name;
    }

    // The result has no owner yet: the caller must add it to a scene or hold it in a scoped
    // pointer. The last two strings are the file name and its extension, which a refusal shows as
    // "import.xml".
    static NPaper *importText(const QString &text)
    {
        return new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                          NPaper::InputMusicXml, 0, QString(), QString(), QStringLiteral("import"),
                          QStringLiteral("xml"));
    }

    // Reads the file as the program does, builds the score in a scene and lays it out.
    static void importFile(Imported &imported, const QString &name)
    {
        QString text, error;
        QVERIFY2(MusicXmlFile::read(dataPath(name), &text, &error), qPrintable(error));
        imported.paper = importText(text);
        imported.scene.addItem(imported.paper);
        // Layout work may wait in the event loop; two rounds let queued work run, and also what
        // that work queues in turn, before a test looks at the items.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Draws the systems and titles (not the empty rest of the page).
    static void render(Imported &imported, const QString &name)
    {
        QGraphicsScene &scene = imported.scene;
        // Starts from the title and grows by each system, so the picture covers what was laid out,
        // with a margin of 60 on each side.
        QRectF rect = imported.paper->titleItem->sceneBoundingRect();
        for (NLine *line : qAsConst(imported.paper->lines))
            rect |= line->sceneBoundingRect();
        rect.adjust(-60, -60, 60, 60);
        QImage image(rect.size().toSize(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it must be filled before anything is painted on
        // it.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The empty target rectangle stands for the whole image. As the image was made in the size
        // of the source rectangle, one scene unit comes out as one pixel.
        scene.render(&painter, QRectF(), rect);
        // The painter must let go of the image before the image is saved.
        painter.end();
        QVERIFY(TestArtefacts::save(image, QStringLiteral("musicxml-") + name + QStringLiteral(".png")));
    }

    // Joins the columns of the systems into one list, so a test can address a measure by its index
    // in the piece, wherever the lines happen to break.
    static QList<NLineSlot *> columns(NPaper *paper)
    {
        QList<NLineSlot *> list;
        for (NLine *line : qAsConst(paper->lines))
            list += line->lineSlots;
        return list;
    }

    // Picks the free texts that hang on an item inside the score; those placed on the paper
    // itself, or without a parent, are left out.
    static QList<NSyllable *> floatingTexts(NPaper *paper)
    {
        QList<NSyllable *> list;
        for (NSyllable *text : qAsConst(paper->freeTexts))
            if (text->parentItem() && text->parentItem() != paper)
                list << text;
        return list;
    }

    // Gives each message of the import as "module message", for example "mxmlToKuvo Tuning not
    // found!: []", which is the form the expected strings below are written in.
    static QStringList messageTexts(NPaper *paper)
    {
        QStringList list;
        for (const MxmlMessage &m : qAsConst(paper->snapshot.messages))
            list << m.module + QLatin1Char(' ') + m.message;
        return list;
    }

private slots:
    // Qt Test runs this before each data row too, so a check for no messages sees only what its
    // own row caused.
    void init() { RecordingReporter::instance()->clear(); }

    void everyFixtureImportsAndRenders_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("staves");
        // Each row is the file, then the expected number of columns and of staves; "positions.xml"
        // should give 2 columns with 4 staves counted over all its groups.
        for (const auto &row :
             QList<QPair<const char *, QPair<int, int>>>{{"directions.xml", {4, 1}},
                                                         {"chords.xml", {1, 1}},
                                                         {"tuplets.xml", {2, 1}},
                                                         {"tuningcomment.xml", {4, 1}},
                                                         {"positions.xml", {2, 4}},
                                                         {"messages.xml", {2, 1}},
                                                         {"makam.xml", {2, 1}},
                                                         {"pieces.xml", {1, 1}},
                                                         {"other/musescore-directions.xml", {4, 1}},
                                                         {"other/musescore-chords.mxl", {1, 1}},
                                                         {"other/lilypond-midi.xml", {5, 1}}})
            QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second.first
                                     << row.second.second;
    }

    void everyFixtureImportsAndRenders()
    {
        QFETCH(QString, file);
        QFETCH(int, columns);
        QFETCH(int, staves);
        Imported imported;
        importFile(imported, file);
        NPaper *paper = imported.paper;
        QVERIFY(!paper->loadFailed);
        // The class name is needed here because the fetched integer of the same name hides the
        // method.
        QCOMPARE(TestMusicXmlImport::columns(paper).size(), columns);
        int staffCount = 0;
        for (const StaffGroupRecord &group : qAsConst(paper->staffGroups))
            staffCount += group.staves.size();
        QCOMPARE(staffCount, staves);
        // A column holds one bar for each staff of the whole score, so a part that lacks a measure
        // must still have got a bar there.
        for (NLineSlot *column : TestMusicXmlImport::columns(paper))
            QCOMPARE(column->bars.size(), staves);
        // Opening a file is not an edit, so there must be nothing to undo.
        QCOMPARE(paper->undoStack.count(), 0);
        // Looks at the message boxes only; remarks of the import in the snapshot do not fail this
        // test.
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
        // The base name drops folder and extension: "other/musescore-chords.mxl" is saved as
        // "musicxml-musescore-chords.png". Two fixtures with the same base name would share one
        // picture.
        render(imported, QFileInfo(file).baseName());
    }

    // Checks that what MusicXML writes between the notes ends up on the right owner: repeats,
    // endings and tempo on the column, signs on the bar, texts on a chord or a bar, dynamics on a
    // chord.
    void directionsAndBarLinesLandOnTheirColumns()
    {
        Imported imported;
        importFile(imported, QStringLiteral("directions.xml"));
        const QList<NLineSlot *> list = columns(imported.paper);
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(0)->openingBarLine, int(BarLineRepeat));
        QCOMPARE(list.at(1)->endingNumber, 1);
        QCOMPARE(list.at(1)->closingBarLine, int(BarLineRepeat));
        // A one-note measure keeps both its repeats.
        QCOMPARE(list.at(2)->openingBarLine, int(BarLineRepeat));
        QCOMPARE(list.at(2)->closingBarLine, int(BarLineRepeat));
        QVERIFY(list.at(0)->tempoMark);
        // Value 4 with one dot is a beat unit of a dotted quarter.
        QCOMPARE(list.at(0)->tempoMark->noteValue, 4);
        QCOMPARE(list.at(0)->tempoMark->dots, 1);
        QVERIFY(list.at(2)->tempoMark); // from the sound's tempo

        NBar *first = list.at(0)->bars.at(0);
        QCOMPARE(first->voices.at(0).size(), 2);
        QCOMPARE(first->rightSymbols.size(), 1);
        // The jump instruction belongs to the right end of its bar, while the segno further down
        // belongs to the left end, where the jump lands.
        QCOMPARE(first->rightSymbols.first()->symbolType, int(SymbolDcAlFine));
        QCOMPARE(list.at(2)->bars.at(0)->leftSymbols.size(), 1);
        QCOMPARE(list.at(2)->bars.at(0)->leftSymbols.first()->symbolType, int(SymbolSegno));

        QStringList onSlots, onBars;
        for (NSyllable *text : floatingTexts(imported.paper)) {
            // The kind of the parent item is kept under data key 1; kind 9 sorts the text with the
            // bars, and anything else with the chords.
            const int kind = text->parentItem()->data(1).toInt();
            (kind == 9 ? onBars : onSlots) << text->toPlainText();
        }
        // Every text of a chord and of a measure rest survives, one above the other.
        onSlots.sort();
        // Sorted first, since the order in which the paper keeps its texts is not what is tested.
        QCOMPARE(onSlots, (QStringList{QStringLiteral("Allegro"), QStringLiteral("dolce")}));
        onBars.sort();
        QCOMPARE(onBars, (QStringList{QStringLiteral("poco"), QStringLiteral("rit.")})); // "Fine" is a sign
        // Four texts but two different heights: the two on the chord and the two on the bar are
        // expected at the same pair of levels. The positions are relative to each text's parent.
        QSet<qreal> heights;
        for (NSyllable *text : floatingTexts(imported.paper))
            heights.insert(text->pos().y());
        QCOMPARE(heights.size(), 2);
        // The mark and the hairpin, both below the staff.
        QCOMPARE(first->voices.at(0).at(0)->dynamics.size(), 1);
        QCOMPARE(first->voices.at(0).at(0)->dynamics.first()->dynamicType, mF);
        QCOMPARE(first->voices.at(0).at(1)->dynamics.size(), 1);
        // The hairpin is listed with the second chord, apart from the mark on the first.
        QCOMPARE(first->voices.at(0).at(1)->dynamics.first()->dynamicType, CrescendoHairpin);
        // The stem direction constants also serve as the side of the staff: down means below it,
        // and up, as with the slur in the makam test, above it.
        QCOMPARE(int(first->voices.at(0).at(1)->dynamics.first()->staffPos), int(StemDown));
    }

    // A slur from one voice into another is left out, with a warning: it
    // joins chords of one voice.
    void spannerAcrossVoicesIsLeftOut_data()
    {
        // The first four columns are pieces of markup that fill %1 to %4 of the test's document;
        // the last is a word the warning must contain.
        QTest::addColumn<QString>("beforeSecond");
        QTest::addColumn<QString>("inSecond");
        QTest::addColumn<QString>("inOtherVoice");
        QTest::addColumn<QString>("afterOtherVoice");
        QTest::addColumn<QString>("warning");
        const QString none;
        // The slur starts on the second note of voice 1 and stops on the only note of voice 2.
        QTest::newRow("slur") << none
                              << QStringLiteral("<notations><slur type=\"start\" number=\"1\"/></notations>")
                              << QStringLiteral("<notations><slur type=\"stop\" number=\"1\"/></notations>")
                              << none << QStringLiteral("slur");
    }

    void spannerAcrossVoicesIsLeftOut()
    {
        QFETCH(QString, beforeSecond);
        QFETCH(QString, inSecond);
        QFETCH(QString, inOtherVoice);
        QFETCH(QString, afterOtherVoice);
        QFETCH(QString, warning);
        // With 2 divisions to the quarter, voice 1 is a quarter (2) and a dotted half (6). The
        // backup of 8 returns to the start of the bar, where voice 2 has a whole note (8).
        const QString text =
            QStringLiteral(
                "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Ud</part-name>"
                "</score-part></part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
                "<divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>"
                "<note><pitch><step>A</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice>"
                "<type>quarter</type></note>%1"
                "<note><pitch><step>B</step><octave>4</octave></pitch><duration>6</duration><voice>1</voice>"
                "<type>half</type><dot/>%2</note><backup><duration>8</duration></backup>"
                "<note><pitch><step>D</step><octave>4</octave></pitch><duration>8</duration><voice>2</voice>"
                "<type>whole</type>%3</note>%4"
                "</measure></part></score-partwise>")
                .arg(beforeSecond, inSecond, inOtherVoice, afterOtherVoice);
        QGraphicsScene scene;
        NPaper *paper = importText(text);
        scene.addItem(paper);
        // Goes through every chord of every voice, since a half-built spanner could have been left
        // on either of its ends.
        for (NLineSlot *column : columns(paper))
            for (NBar *bar : qAsConst(column->bars))
                for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                    for (NBarSlot *chord : voice) {
                        QVERIFY(chord->dynamics.isEmpty());
                        QVERIFY(chord->slurs.isEmpty());
                    }
        // The messages are joined so that the word may stand in any of them, and a failure prints
        // them all.
        QVERIFY2(messageTexts(paper).join(QLatin1Char('\n')).contains(warning),
                 qPrintable(messageTexts(paper).join(QLatin1Char('\n'))));
    }

    // A hairpin ends on the last chord of its start's staff and voice at
    // or before the place of its stop, wherever in its part the stop is
    // written; a stop that finds no such chord, or no open wedge of its
    // number in its own part, is reported and builds nothing.
    void hairpinEndsInItsStartsStaffAndVoice_data()
    {
        QTest::addColumn<QString>("upper");  // the piano's upper staff, voice 1
        QTest::addColumn<QString>("lower");  // its lower staff, after a backup
        QTest::addColumn<QString>("second"); // a second part, when given
        QTest::addColumn<QStringList>("hairpins");
        QTest::addColumn<QString>("message");
        // Builds a quarter C for a staff and voice. The octave follows from the staff as 6 - 2 *
        // staff: octave 4 on staff 1, octave 2 on staff 2.
        auto q = [](int staff, int voice) {
            return QStringLiteral(
                       "<note><pitch><step>C</step><octave>%1</octave></pitch><duration>2</duration>"
                       "<voice>%2</voice><type>quarter</type><staff>%3</staff></note>")
                .arg(6 - 2 * staff)
                .arg(voice)
                .arg(staff);
        };
        const QString upper = q(1, 1);
        // The lower staff uses voice 5, so its chords differ from the upper ones in both staff and
        // voice.
        const QString lower = q(2, 5);
        // The wedge names staff 1 even when it is written among the notes of the lower staff, so
        // its place in the file says nothing about its staff.
        auto wedge = [](const char *type) {
            return QStringLiteral(
                       "<direction><direction-type><wedge type=\"%1\" number=\"1\"/></direction-type>"
                       "<staff>1</staff></direction>")
                .arg(QLatin1String(type));
        };
        const QString none;
        const QString notFound = QStringLiteral("NPaper End reference not found! (wedge)");
        // The stop is written at time 8, the end of the bar. The last upper chord at or before it
        // starts at 6, so the hairpin ends on index 3.
        QTest::newRow("stop after the lower staff at the bar's end")
            << wedge("crescendo") + upper.repeated(4) << lower.repeated(4) + wedge("stop") << none
            << QStringList{"CrescendoHairpin from 0/0/0/0 to 0/0/0/3"} << none;
        // Two lower quarters put the stop at time 4, exactly where the third upper chord starts; a
        // chord at the very place of the stop counts, hence index 2.
        QTest::newRow("stop before the lower staff's third chord")
            << wedge("crescendo") + upper.repeated(4) << lower.repeated(2) + wedge("stop") + lower.repeated(2)
            << none << QStringList{"CrescendoHairpin from 0/0/0/0 to 0/0/0/2"} << none;
        // The start is at time 4 and the stop, after the backup, at time 0, so no chord lies
        // between them.
        QTest::newRow("stop before its start")
            << upper.repeated(2) + wedge("diminuendo") + upper.repeated(2)
            << wedge("stop") + lower.repeated(4) << none << QStringList() << notFound;
        // The second part has a single staff, so the staff elements are taken out of its notes.
        // Its stop has the same number as the wedge left open in the first part, and must still
        // not close it.
        QTest::newRow("stop in another part")
            << wedge("crescendo") + upper.repeated(4) << lower.repeated(4)
            << q(1, 1).repeated(4).replace(QLatin1String("<staff>1</staff>"), QString()) + wedge("stop")
            << QStringList() << notFound;
    }
    void hairpinEndsInItsStartsStaffAndVoice()
    {
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(QString, second);
        QFETCH(QStringList, hairpins);
        QFETCH(QString, message);
        // The placeholder takes the number of staves for the piano and stays empty for the second
        // part.
        const QString attributes = QStringLiteral(
            "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type>"
            "</time>%1</attributes>");
        QString text = QStringLiteral("<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
                                      "<part-name>Piano</part-name></score-part>");
        if (!second.isEmpty())
            text += QStringLiteral("<score-part id=\"P2\"><part-name>Ney</part-name></score-part>");
        // The backup of 8 is the full bar of four quarters with 2 divisions each, so the lower
        // staff starts together with the upper one.
        text += QStringLiteral("</part-list><part id=\"P1\"><measure number=\"1\">") +
                attributes.arg(QStringLiteral("<staves>2</staves>")) + upper +
                QStringLiteral("<backup><duration>8</duration></backup>") + lower +
                QStringLiteral("</measure></part>");
        if (!second.isEmpty())
            text += QStringLiteral("<part id=\"P2\"><measure number=\"1\">") + attributes.arg(QString()) +
                    second + QStringLiteral("</measure></part>");
        text += QStringLiteral("</score-partwise>");
        QGraphicsScene scene;
        NPaper *paper = importText(text);
        scene.addItem(paper);
        QStringList built;
        // The list holds spanners of several kinds as plain objects; the cast keeps the hairpins.
        for (const QObject *object : qAsConst(paper->spanners))
            if (auto *hairpin = qobject_cast<const NDynamic *>(object))
                built << QStringLiteral("%1 from %2 to %3")
                             .arg(ScoreXml::dynamicTypeToString(hairpin->dynamicType),
                                  ScorePlaces::textOf(paper, hairpin->startSlot),
                                  ScorePlaces::textOf(paper, hairpin->endSlot));
        QCOMPARE(built, hairpins);
        // Rows with an empty message demand that no message mentions a wedge at all, and the
        // others that exactly this one does.
        QCOMPARE(messageTexts(paper).filter(QStringLiteral("wedge")).join(QLatin1Char('\n')), message);
    }

    // Checks that the notes of a chord are gathered into one slot, together with what MusicXML
    // repeats on each of them.
    void chordsBeamsAndArticulations()
    {
        Imported imported;
        importFile(imported, QStringLiteral("chords.xml"));
        NBar *bar = columns(imported.paper).at(0)->bars.at(0);
        const QList<NBarSlot *> &voice1 = bar->voices.at(0);
        QCOMPARE(voice1.size(), 2);
        QCOMPARE(voice1.at(0)->notes.size(), 3);
        QCOMPARE(voice1.at(0)->slotValue, 8);
        // One staccato for the three notes that each carry it, and the accent.
        int symbols = 0;
        // The symbols are kept in several lists, so they are added up. Three equal staccatos count
        // once, and with the accent that makes 2.
        for (const QList<NSymbol *> &list : voice1.at(0)->articulations)
            symbols += list.size();
        QCOMPARE(symbols, 2);
        QCOMPARE(voice1.at(0)->syllables.size(), 1);
        QVERIFY(voice1.at(0)->beam);
        // Chords under one beam point to the same beam object, and that object lists both of them.
        QCOMPARE(voice1.at(0)->beam, voice1.at(1)->beam);
        QCOMPARE(voice1.at(0)->beam->slotList.size(), 2);
        // The chord member in voice 2 opens that voice's first chord.
        const QList<NBarSlot *> &voice2 = bar->voices.at(1);
        QCOMPARE(voice2.size(), 2);
        // value() returns null when no note is stored under -1, so the first half of the condition
        // guards the second.
        QVERIFY(voice2.at(1)->notes.value(-1) && voice2.at(1)->notes.value(-1)->tied);
    }

    // Covers both ways a tuplet reaches the score: from its own notation, and from the time
    // modification of the notes alone.
    void tupletsWrittenAndImplied()
    {
        Imported imported;
        importFile(imported, QStringLiteral("tuplets.xml"));
        const QList<NLineSlot *> list = columns(imported.paper);
        const QList<NBarSlot *> &first = list.at(0)->bars.at(0)->voices.at(0);
        QCOMPARE(first.size(), 6);
        QCOMPARE(first.at(0)->tuplets.size(), 1);
        NTuplet *written = first.at(0)->tuplets.first();
        // Three notes in the time of two.
        QCOMPARE(written->dividend, 3);
        QCOMPARE(written->divisor, 2);
        // The tuplet is one object shared by its chords: the third chord still belongs to it and
        // the sixth does not.
        QVERIFY(first.at(2)->tuplets.contains(written));
        QVERIFY(!first.at(5)->tuplets.contains(written));
        // Measure 2: the time modification alone makes a triplet of the
        // three eighths, and the quarter after them stays whole.
        const QList<NBarSlot *> &second = list.at(1)->bars.at(0)->voices.at(0);
        QCOMPARE(second.size(), 4);
        QCOMPARE(second.at(0)->tuplets.size(), 1);
        QVERIFY(second.at(2)->tuplets.contains(second.at(0)->tuplets.first()));
        QVERIFY(second.at(3)->tuplets.isEmpty());
        // Lengths are fractions of a whole note. A triplet eighth is 1/8 * 2/3 = 1/12, and three
        // of them make the 0.25 of a quarter.
        QCOMPARE(second.at(0)->length() * 3, 0.25f);
    }

    // The fixture has three staff groups whose parts do not agree with each other; each staff must
    // keep its own bars instead of taking those of a neighbour.
    void partsThatDoNotMatchKeepTheirStaves()
    {
        Imported imported;
        importFile(imported, QStringLiteral("positions.xml"));
        NPaper *paper = imported.paper;
        // The first group has two staves and the score four in all, so the other two groups have
        // one each.
        QCOMPARE(paper->staffGroups.size(), 3);
        QCOMPARE(paper->staffGroups.at(0).staves.size(), 2);
        QCOMPARE(paper->staffGroups.at(0).staves.at(1).lines, 4);
        QCOMPARE(paper->staffGroups.at(1).staves.at(0).timbre, 6);
        const QList<NLineSlot *> list = columns(paper);
        // Measure 2: the bass staff keeps its note and its clef; the empty
        // staves below keep theirs.
        QCOMPARE(list.at(1)->bars.at(1)->clefType, int(ClefBass));
        // The note of this staff is found in the second voice, not in the first.
        QCOMPARE(list.at(1)->bars.at(1)->voices.at(1).size(), 1);
        QCOMPARE(list.at(1)->bars.at(0)->voices.at(0).size(), 1);
        QCOMPARE(list.at(1)->bars.at(3)->clefType, int(ClefBass));
        int chordCount = 0;
        // Sums over the voices, so that a chord put into any of them would be noticed.
        for (const QList<NBarSlot *> &voice : list.at(1)->bars.at(2)->voices)
            chordCount += voice.size();
        QCOMPARE(chordCount, 0);
        QCOMPARE(list.at(0)->bars.at(3)->voices.at(0).size(), 1);
    }

    // Checks the difference between an accidental that comes from the key and one that stands at
    // the note.
    void makamKeyAndAccidentalsKeepTheirPitches()
    {
        Imported imported;
        importFile(imported, QStringLiteral("makam.xml"));
        NPaper *paper = imported.paper;
        NBar *bar = columns(paper).at(0)->bars.at(0);
        // Without a movement title, the work's title.
        QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("Rast Saz Semaisi"));
        QCOMPARE(paper->composerItem->toPlainText(), QStringLiteral("Tanburi Cemil Bey"));
        // The key's quarter-flat B and quarter-sharp F stand in the bar's tuning.
        const int tuning = paper->tuningIndex(bar->tuningId);
        QVERIFY(tuning >= 0);
        // Turned into a map from level to accidental, so the order of the entries plays no part
        // here. Level 4 is the B and level 1 the F.
        QMap<int, QUuid> key;
        for (const LevelAccidental &entry : paper->tunings.at(tuning).keySignature)
            key.insert(entry.level, entry.accidental);
        QCOMPARE(key.size(), 2);
        QCOMPARE(key.value(4), QUuid(SharedConstants::accidentalQuarterFlat));
        QCOMPARE(key.value(1), QUuid(SharedConstants::accidentalQuarterSharp));
        // The second bar's tuning is the same one.
        QCOMPARE(columns(paper).at(1)->bars.at(0)->tuningId, bar->tuningId);

        const QList<NBarSlot *> &voice = bar->voices.at(0);
        QCOMPARE(voice.size(), 6);
        // A null id means that nothing is written at the note and the key decides; the chords of
        // this fixture are read by their first note.
        auto accidentalOf = [](NBarSlot *slot) { return slot->notes.first()->accidental; };
        QVERIFY(accidentalOf(voice.at(1)).isNull());                                        // B by the key
        QCOMPARE(accidentalOf(voice.at(2)), QUuid(SharedConstants::accidentalQuarterFlat)); // E by its alter
        QCOMPARE(accidentalOf(voice.at(3)), QUuid(SharedConstants::accidentalBakiyyeFlat)); // written
        QVERIFY(accidentalOf(voice.at(4)).isNull());                                        // F by the key
        // A syllable that goes on in the next chord carries its hyphen in the text.
        QCOMPARE(voice.at(0)->syllables.first()->toPlainText(), QStringLiteral("Ey-")); // begins "Ey-gül"
        QCOMPARE(voice.at(1)->syllables.first()->toPlainText(), QStringLiteral("gül"));
        QCOMPARE(voice.at(0)->slurs.size(), 1);
        // Both chords hold the same slur object. value(0) gives null for an empty list, so a
        // missing slur fails the comparison instead of stopping the program.
        QCOMPARE(voice.at(0)->slurs.first(), voice.at(1)->slurs.value(0));
        QCOMPARE(int(voice.at(0)->slurs.first()->staffPos), int(StemUp));
    }

    void westernKeysKeepTheirSharpsWithoutATuningLibrary()
    {
        Imported imported;
        importFile(imported, QStringLiteral("tuningcomment.xml"));
        NPaper *paper = imported.paper;
        const QList<NLineSlot *> list = columns(paper);
        // Joins the levels in the order the tuning stores them, so that the order of the
        // accidentals is tested too. A bar without a known tuning gives an empty string.
        auto keyOf = [paper](NBar *bar) {
            QStringList levels;
            const int index = paper->tuningIndex(bar->tuningId);
            if (index >= 0)
                for (const LevelAccidental &entry : paper->tunings.at(index).keySignature)
                    levels << QString::number(entry.level);
            return levels.join(QLatin1Char(','));
        };
        // The built-in D major writes its sharps in the order of a key
        // signature, F before C.
        QCOMPARE(keyOf(list.at(0)->bars.at(0)), QStringLiteral("1,-2"));
        // A single entry, on the level of B.
        QCOMPARE(keyOf(list.at(2)->bars.at(0)), QStringLiteral("4"));
        QCOMPARE(paper->tunings.at(paper->tuningIndex(list.at(0)->bars.at(0)->tuningId)).name,
                 QStringLiteral("D Major - B Minor"));
        const QStringList messages = messageTexts(paper);
        // The words in brackets come from the XML parser and may differ, so a single message with
        // the right identifier is accepted as well.
        QVERIFY(messages.contains(
                    QStringLiteral("mxmlTo3D comment_xml_read_error: [Premature end of document.]")) ||
                messages.filter(QStringLiteral("comment_xml_read_error")).size() == 1);
        QVERIFY(messages.contains(QStringLiteral("mxmlToKuvo Tuning not found!: []")));
        QVERIFY(
            messages.contains(QStringLiteral("NPaper Tuning not found and set to default. (fifths = 0)")));
    }

    // Covers elements that are present but empty, and texts that reach the reader in several
    // pieces; neither may lose content or add items.
    void piecesOfTextAndEmptyElements()
    {
        Imported imported;
        importFile(imported, QStringLiteral("pieces.xml"));
        NPaper *paper = imported.paper;
        // An ampersand cannot stand bare in XML text, so the title is only complete if the reader
        // joins what is before and after it.
        QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("Sabâ & Hicaz"));
        QCOMPARE(paper->staffGroups.first().longName, QString());
        NLineSlot *column = columns(paper).first();
        QCOMPARE(column->bars.first()->beatCount, 4); // beat type 0 read as 4/4
        const QList<NBarSlot *> &voice = column->bars.first()->voices.at(0);
        QCOMPARE(voice.size(), 3);
        QCOMPARE(voice.at(0)->slotValue, 4); // a dotted quarter from its duration
        QCOMPARE(voice.at(0)->dotCount, 1);
        // A slot without notes is a rest.
        QCOMPARE(voice.at(1)->noteCount, 0); // measure="no": an ordinary rest
        QCOMPARE(voice.at(1)->slotValue, 8);
        QCOMPARE(voice.at(2)->slotValue, 4);
        QVERIFY(voice.at(2)->syllables.isEmpty()); // an empty lyric makes no item
        QStringList texts;
        for (NSyllable *text : floatingTexts(paper))
            texts << text->toPlainText();
        // The words must come out as one item, not as one for each piece.
        QCOMPARE(texts, QStringList{QStringLiteral("a & b c")});
        // Falling back to 4/4 must not happen silently.
        QVERIFY(messageTexts(paper).contains(
            QStringLiteral("mxmlTo3D time.beat_type or time.beats node is empty. Set to default 4")));
    }

    // A volta holds every measure from its start to its stop, the measures
    // between them, which name no ending, too.
    void voltaOverSeveralMeasures()
    {
        // The second argument is put before the note, whatever it contains: measure 1 uses it for
        // its attributes. A right-hand barline also stands before the note, so its location
        // attribute has to decide its side.
        const auto measure = [](int number, const QString &barlines) {
            return QStringLiteral(
                       "<measure number=\"%1\">%2<note><pitch><step>A</step><octave>4</octave></pitch>"
                       "<duration>4</duration><voice>1</voice><type>whole</type></note></measure>")
                .arg(number)
                .arg(barlines);
        };
        const QString text =
            QStringLiteral(
                "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Ud</part-name>"
                "</score-part></part-list><part id=\"P1\">") +
            measure(1, QStringLiteral("<attributes><divisions>1</divisions><time><beats>4</beats>"
                                      "<beat-type>4</beat-type></time></attributes>")) +
            measure(2, QStringLiteral(
                           "<barline location=\"left\"><ending number=\"1\" type=\"start\"/></barline>")) +
            measure(3, QString()) +
            measure(4,
                    QStringLiteral(
                        "<barline location=\"right\"><bar-style>light-heavy</bar-style>"
                        "<ending number=\"1\" type=\"stop\"/><repeat direction=\"backward\"/></barline>")) +
            measure(
                5, QStringLiteral(
                       "<barline location=\"left\"><ending number=\"2\" type=\"start\"/></barline>"
                       "<barline location=\"right\"><ending number=\"2\" type=\"discontinue\"/></barline>")) +
            measure(6, QString()) + QStringLiteral("</part></score-partwise>");
        QGraphicsScene scene;
        NPaper *paper = importText(text);
        scene.addItem(paper);
        // One number for each of the six measures, where 0 means that no ending covers it.
        QList<int> endings;
        for (NLineSlot *column : columns(paper))
            endings << column->endingNumber;
        // Measure 3 names no ending itself but lies between start and stop, so it gets 1. The
        // "discontinue" in measure 5 closes the second ending, which leaves measure 6 with 0.
        QCOMPARE(endings, (QList<int>{0, 1, 1, 1, 2, 0}));
    }

    // A time signature the score cannot measure, or the export could not
    // write back, is read as 4/4 with a warning.
    void timeSignatureBounds_data()
    {
        QTest::addColumn<QString>("beats");
        QTest::addColumn<QString>("beatType");
        QTest::addColumn<QString>("readAs");
        QTest::newRow("9/8") << QStringLiteral("9") << QStringLiteral("8") << QStringLiteral("9/8");
        // The beats are kept as they are written: the sum 2+2+2+3 must not come back as 9.
        QTest::newRow("additive") << QStringLiteral("2+2+2+3") << QStringLiteral("8")
                                  << QStringLiteral("2+2+2+3/8");
        // The largest number of beats and the finest beat value that these rows expect to be kept.
        QTest::newRow("most beats") << QStringLiteral("1000") << QStringLiteral("4")
                                    << QStringLiteral("1000/4");
        QTest::newRow("finest beat") << QStringLiteral("4") << QStringLiteral("1024")
                                     << QStringLiteral("4/1024");
        QTest::newRow("no beats") << QStringLiteral("0") << QStringLiteral("4") << QStringLiteral("4/4");
        // The limit applies to the sum: 999 + 2 = 1001 is one more than the 1000 accepted above,
        // though each number alone would pass.
        QTest::newRow("too many beats")
            << QStringLiteral("999+2") << QStringLiteral("4") << QStringLiteral("4/4");
        QTest::newRow("beat too fine")
            << QStringLiteral("4") << QStringLiteral("418030") << QStringLiteral("4/4");
    }

    void timeSignatureBounds()
    {
        QFETCH(QString, beats);
        QFETCH(QString, beatType);
        QFETCH(QString, readAs);
        const QString text =
            QStringLiteral(
                "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Ud</part-name>"
                "</score-part></part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
                "<divisions>1</divisions><time><beats>%1</beats><beat-type>%2</beat-type></time>"
                "</attributes><note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration>"
                "<voice>1</voice><type>quarter</type></note></measure></part></score-partwise>")
                .arg(beats, beatType);
        QGraphicsScene scene;
        NPaper *paper = importText(text);
        scene.addItem(paper);
        const NLineSlot *column = columns(paper).first();
        // Both halves are stored as text, which is why an additive signature can be compared in
        // its written form.
        QCOMPARE(column->beatNumber + QLatin1Char('/') + column->beatValue, readAs);
        const bool warned = messageTexts(paper).contains(
            QStringLiteral("mxmlTo3D time.beat_type or time.beats node is empty. Set to default 4"));
        // The warning must appear exactly when the signature was replaced. This holds because no
        // row asks for 4/4 itself; such a row would need an expectation of its own.
        QCOMPARE(warned, readAs == QLatin1String("4/4"));
    }

    // Empty lyrics make items only to keep a later verse in its place.
    void emptyLyricsKeepTheVersesAfterThem()
    {
        // A quarter note with the given lyrics; four of them fill the bar.
        const auto note = [](const QString &lyrics) {
            return QStringLiteral(
                       "<note><pitch><step>C</step><octave>5</octave></pitch><duration>1</duration>"
                       "<voice>1</voice><type>quarter</type>%1</note>")
                .arg(lyrics);
        };
        const auto lyric = [](int number, const QString &text) {
            return QStringLiteral("<lyric number=\"%1\"><text>%2</text></lyric>").arg(number).arg(text);
        };
        const QString text =
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                "<part-list><score-part id=\"P1\"><part-name>A</part-name></score-part></part-list>"
                "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>") +
            note(lyric(1, QString()) + lyric(2, QStringLiteral("la"))) + note(lyric(1, QString())) +
            note(lyric(1, QStringLiteral("ey")) + lyric(2, QString())) + note(QString()) +
            QStringLiteral("</measure></part></score-partwise>");
        // The four chords carry an empty verse before "la", a lone empty verse, "ey" followed by
        // an empty verse, and no lyric at all.
        QGraphicsScene scene;
        NPaper *paper = importText(text);
        scene.addItem(paper);
        // Laid out before saving, as the check at the end is also about what the layout does to
        // the syllables.
        paper->reflowAll(true);
        // Saved and opened again, the verses stay as they were; no lyric
        // makes a text document of its own on the way.
        QGraphicsScene reopenedScene;
        // Goes through the program's own format, so the empty first verse has to survive being
        // written and read as well.
        auto *reopened = new NPaper(nullptr, 96, false, false, false, false, false, false, false,
                                    paper->toXml(nullptr), NPaper::InputScoreXml, 0, QString(), QString(),
                                    QStringLiteral("reopen"), QStringLiteral("kuvo"));
        reopenedScene.addItem(reopened);
        reopened->reflowAll(true);
        // An empty verse is kept only when a later one follows it: in the first chord it holds the
        // place of verse 1 so that "la" stays verse 2. In the second and third chords nothing
        // comes after it, so it is dropped.
        const QList<QStringList> expected = {
            {QString(), QStringLiteral("la")}, {}, {QStringLiteral("ey")}, {}};
        // The imported and the reopened score must meet the same expectations.
        for (NPaper *score : {paper, reopened}) {
            const QList<NBarSlot *> &voice = columns(score).first()->bars.first()->voices.at(0);
            QCOMPARE(voice.size(), 4);
            for (int chord = 0; chord < voice.size(); ++chord) {
                QStringList verses;
                for (NSyllable *syllable : voice.at(chord)->syllables) {
                    verses << syllable->toPlainText();
                    // Checked after the text was read, so reading it must not create a document
                    // either.
                    QVERIFY(!syllable->hasOwnDocument());
                }
                QCOMPARE(verses, expected.at(chord));
            }
        }
    }

    void encodingsAreHonoured_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<bool>("bom");
        // The flag tells whether the bytes begin with a byte order mark.
        QTest::newRow("UTF-16LE with mark") << QByteArray("UTF-16LE") << true;
        QTest::newRow("UTF-16BE with mark") << QByteArray("UTF-16BE") << true;
        // Without a mark the two-byte encoding has to be recognised from the bytes, because the
        // declaration that names it is itself written in that encoding.
        QTest::newRow("UTF-16LE without mark") << QByteArray("UTF-16LE") << false;
        // Here the declaration can be read as plain ASCII, and it is the only hint for the Turkish
        // letters.
        QTest::newRow("ISO-8859-9 declared") << QByteArray("ISO-8859-9") << false;
        QTest::newRow("UTF-8 with mark") << QByteArray("UTF-8") << true;
    }

    void encodingsAreHonoured()
    {
        QFETCH(QByteArray, codec);
        QFETCH(bool, bom);
        const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                                            "<score-partwise><movement-title>Şarkı Hüzzam</movement-title>"
                                            "<part-list><score-part id=\"P1\"/></part-list><part id=\"P1\"/>"
                                            "</score-partwise>")
                                 .arg(QString::fromLatin1(codec));
        QTextCodec *textCodec = QTextCodec::codecForName(codec);
        QVERIFY(textCodec);
        // The default conversion lets the UTF-16 encoders write the byte order mark, and
        // IgnoreHeader holds it back.
        QTextEncoder *encoder =
            textCodec->makeEncoder(bom ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader);
        QByteArray bytes = encoder->fromUnicode(text);
        // makeEncoder() hands the encoder over to the caller.
        delete encoder;
        if (bom && codec == "UTF-8")
            bytes.prepend("\xEF\xBB\xBF");
        // Decoding must return exactly the text that was encoded, without a mark left at its
        // front.
        QCOMPARE(MusicXmlFile::decode(bytes), text);
        QScopedPointer<NPaper> paper(importText(MusicXmlFile::decode(bytes)));
        QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("Şarkı Hüzzam"));
    }

    void compressedFilesOpenTheirRootFile_data()
    {
        QTest::addColumn<QStringList>("entries"); // path, then content, in pairs
        QTest::addColumn<QString>("title");
        const QString container = QStringLiteral(
            "<container><rootfiles><rootfile full-path=\"score/real.musicxml\"/></rootfiles></container>");
        auto score = [](const char *title) {
            return QStringLiteral("<score-partwise><movement-title>%1</movement-title><part-list><score-part "
                                  "id=\"P\"/></part-list><part id=\"P\"/></score-partwise>")
                .arg(QString::fromLatin1(title));
        };
        // The decoy comes first in the archive, so taking the first XML entry would give the wrong
        // title; the container file names the real one.
        QTest::newRow("container") << QStringList{QStringLiteral("a.xml"),
                                                  score("decoy"),
                                                  QStringLiteral("META-INF/container.xml"),
                                                  container,
                                                  QStringLiteral("score/real.musicxml"),
                                                  score("real")}
                                   << QStringLiteral("real");
        // Without a container the first XML entry counts, but not one inside META-INF, although it
        // comes earlier here.
        QTest::newRow("no container") << QStringList{QStringLiteral("META-INF/other.xml"), score("meta"),
                                                     QStringLiteral("b.xml"), score("first")}
                                      << QStringLiteral("first");
    }

    void compressedFilesOpenTheirRootFile()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, title);
        QBuffer buffer;
        {
            // The archive is closed, and its object gone, before the buffer is read: a zip file
            // gets its directory only at the end, so earlier the bytes would be incomplete.
            KZip zip(&buffer);
            QVERIFY(zip.open(QIODevice::WriteOnly));
            // Path and content alternate in the list, hence the step of two.
            for (int i = 0; i + 1 < entries.size(); i += 2)
                QVERIFY(zip.writeFile(entries.at(i), entries.at(i + 1).toUtf8()));
            zip.close();
        }
        QByteArray document;
        QString error;
        QVERIFY2(MusicXmlFile::unpack(buffer.data(), &document, &error), qPrintable(error));
        QScopedPointer<NPaper> paper(importText(MusicXmlFile::decode(document)));
        QCOMPARE(paper->titleItem->toPlainText(), title);
    }

    void damagedCompressedFilesAreRefused()
    {
        QByteArray document;
        QString error;
        // The bytes start with the signature of a zip entry, so they look like an archive but
        // cannot be opened as one.
        QVERIFY(!MusicXmlFile::unpack(QByteArray("PK\x03\x04 broken", 12), &document, &error));
        QVERIFY(!error.isEmpty());
        QBuffer buffer;
        {
            KZip zip(&buffer);
            QVERIFY(zip.open(QIODevice::WriteOnly));
            // The opposite case: a sound archive that contains no score.
            QVERIFY(zip.writeFile(QStringLiteral("readme.txt"), QByteArray("no score")));
            zip.close();
        }
        // Emptied so that the last check sees a reason given by the second refusal, not the one
        // left from the first.
        error.clear();
        QVERIFY(!MusicXmlFile::unpack(buffer.data(), &document, &error));
        QVERIFY(!error.isEmpty());
    }

    // A credit laid out on the page keeps a text's length, or the file is
    // refused; author, comments and keywords, which the score only keeps,
    // come in whole at any length, as the export writes them.
    void creditsHeldWhereLaidOut_data()
    {
        QTest::addColumn<QString>("type");
        // True for credits that the page shows and whose length is therefore limited.
        QTest::addColumn<bool>("held");
        QTest::newRow("title") << "title" << true;
        QTest::newRow("usul") << "usul" << true;
        QTest::newRow("author") << "author" << false;
        QTest::newRow("description") << "description" << false;
        QTest::newRow("keywords") << "keywords" << false;
    }

    void creditsHeldWhereLaidOut()
    {
        QFETCH(QString, type);
        QFETCH(bool, held);
        // In two pieces, each within the limit.
        const QString piece(6000, QLatin1Char('k'));
        const QString text =
            QStringLiteral("<score-partwise><credit page=\"1\"><credit-type>%1</credit-type>"
                           "<credit-words>%2</credit-words><credit-words>%2</credit-words></credit>"
                           "<part-list><score-part id=\"P1\"/></part-list>"
                           "<part id=\"P1\"><measure number=\"1\"><note><rest/><duration>4</duration>"
                           "</note></measure></part></score-partwise>")
                .arg(type, piece);
        RecordingReporter::instance()->clear();
        QScopedPointer<NPaper> paper(importText(text));
        // A refused file leaves the paper without any line, which is how the test tells the two
        // outcomes apart.
        QCOMPARE(paper->lines.isEmpty(), held);
        if (held) {
            // The message has to name the joined length, line break included. value(0) gives an
            // empty text when nothing was reported, so the check fails cleanly.
            QVERIFY2(RecordingReporter::instance()->texts().value(0).contains(
                         ReaderLimits::textTooLong(2 * piece.size() + 1)),
                     qPrintable(RecordingReporter::instance()->texts().join(QLatin1Char('\n'))));
            return;
        }
        // Maps the credit type of the row to the member it should have been stored in.
        const QMap<QString, QString> kept{{QStringLiteral("author"), paper->author},
                                          {QStringLiteral("description"), paper->description},
                                          {QStringLiteral("keywords"), paper->keywords}};
        QCOMPARE(kept.value(type), piece + QLatin1Char('\n') + piece);
    }

    // A refused file builds nothing and keeps the reason; its one box names
    // the file and comes up with no progress dialog of the import behind
    // it, and a score that opens closes the dialog it had while it was built.
    void aFileWithoutPartsBuildsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("broken") << "<score-partwise><bad" << false;
        QTest::newRow("empty") << "" << false;
        // Well-formed XML, but with a root element other than the partwise one the import builds
        // from.
        QTest::newRow("timewise") << "<score-timewise/>" << false;
        QTest::newRow("a score")
            << "<score-partwise><part-list><score-part id=\"P1\"/></part-list>"
               "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
               "</attributes><note><pitch><step>C</step><octave>4</octave></pitch>"
               "<duration>4</duration><type>whole</type></note></measure></part>"
               "</score-partwise>"
            << true;
    }

    void aFileWithoutPartsBuildsNothing()
    {
        QFETCH(QString, text);
        QFETCH(bool, opens);
        // Replaces the shared reporter for the time of the import and notes, for each box, which
        // progress dialog was open behind it.
        ProgressWatch watch;
        MessageReporter::install(&watch);
        QScopedPointer<NPaper> paper(importText(text));
        // Put back before the first check: a failing check leaves the function at once, and the
        // reporter must not go on pointing to the local object.
        MessageReporter::install(RecordingReporter::instance());
        // An empty string means that no progress dialog outlived the import, whether the file was
        // opened or refused.
        QCOMPARE(ProgressWatch::openProgressDialogs(), QString());
        QCOMPARE(paper->lines.isEmpty(), !opens);
        if (opens) {
            QCOMPARE(watch.messages.size(), 0);
            return;
        }
        QCOMPARE(watch.messages.size(), 1);
        // One entry for the one box, and it is empty: the progress dialog was already closed when
        // the box came up.
        QCOMPARE(watch.progressBehindBoxes, QStringList{QString()});
        // The name is put together from the two last arguments in importText().
        QVERIFY2(watch.messages.first().informativeText.startsWith(QLatin1String("File: import.xml")),
                 qPrintable(watch.messages.first().informativeText));
        // The timewise row is let off, because it may be refused without a message in the
        // snapshot.
        QVERIFY(!paper->snapshot.messages.isEmpty() || text.contains(QLatin1String("timewise")));
        // Even a refused paper has its accidentals and tunings, so code that looks them up does
        // not meet empty lists.
        QVERIFY(!paper->accidentals.isEmpty());
        QVERIFY(!paper->tunings.isEmpty());
    }
};

// Provides the main function; the moc output of the class above has to follow in the same source
// file.
KUVO_TEST_MAIN(TestMusicXmlImport)
#include "tst_musicxmlimport.moc"
