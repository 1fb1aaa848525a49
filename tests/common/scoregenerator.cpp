/*
 * Builds test scores in memory, and MusicXML documents as bytes. generate cuts a new paper down to
 * one line, sets the staves, adds the columns and fills them bar by bar; spanners come after the
 * chords they join, and beams last. A single Dice runs through all of this, so one roll more or
 * less changes what follows for the same seed. usulBars writes its own notes into a score
 * generated empty, while addMarks, addVerses and addTexts hang further items on a score that
 * exists.
 */
#include "common/scoregenerator.h"

#include <KZip>
#include <QBuffer>
#include <QMap>
#include <QUuid>
#include <QVector>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nclef.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/scoreenums.h"
#include "score/sharedconstants.h"

using namespace NObjects;

namespace ScoreGenerator {

namespace {

// Note values of whole bars of 4/4.
const QVector<QVector<int>> barRhythms = {
    {4, 4, 4, 4},           {8, 8, 4, 2}, {2, 2},    {4, 8, 8, 4, 4}, {8, 8, 8, 8, 4, 4},
    {16, 16, 16, 16, 4, 2}, {1},          {2, 4, 4}, {4, 4, 2},       {8, 8, 8, 8, 8, 8, 8, 8},
};

// Whole bars of short values; a negative value is a rest.
const QVector<QVector<int>> shortRhythms = {
    {-64, 64, 32, 16, 8, 4, -128, 128, 64, 32, 16, 8, 4},
    {-32, 32, 16, 8, 4, -64, 64, 32, 16, 8, 4},
    {-128, 128, 64, 32, 32, 32, 8, 4, -32, 32, 32, 32, 32, 32, 32, 32, 32, 4},
};

// A small linear congruential generator: the same scores on every system.
struct Dice
{
    unsigned state;
    // Gives 0 to n - 1, so n has to be above 0.
    int roll(int n)
    {
        // Unsigned overflow wraps by definition, which the generator relies on. The upper half of
        // the state is used because the low bits of such a generator repeat after short cycles.
        // Seed 7 gives the state 3429651764, whose upper half is 52332, so roll(6) gives 0.
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(n));
    }
};

// fillBar passes a roll of 0 to 98, which holds 33 values for each remainder, so the three signs
// get equal shares.
QUuid accidentalFor(int roll)
{
    switch (roll % 3) {
    case 0:
        return QUuid(SharedConstants::accidentalSemitoneSharp);
    case 1:
        return QUuid(SharedConstants::accidentalSemitoneFlat);
    default:
        return QUuid(SharedConstants::accidentalNatural);
    }
}

// An accidental holds to the end of its bar, as an engraver writes it: a
// level's sign is written only where it changes what the level reads, so no
// natural stands on a level that is already natural.
QUuid writtenAccidental(QMap<int, QUuid> &inForce, int level, const QUuid &wanted)
{
    // A level missing from the map reads as natural. Wanting sharp, sharp and natural in turn on
    // one level writes a sharp, nothing and a natural. A null `wanted` leaves the map alone, so
    // that note takes whatever holds. The map must be a fresh one for each bar.
    const QUuid natural(SharedConstants::accidentalNatural);
    const QUuid current = inForce.value(level, natural);
    if (wanted.isNull() || wanted == current)
        return QUuid();
    inForce.insert(level, wanted);
    return wanted;
}

void setStaves(NPaper *paper, const Options &options)
{
    QVector<StaffGroupRecord> groups;
    // Piano staves go in pairs under a brace, and an odd number leaves the last group with one: 3
    // staves make groups of 2 and 1. Otherwise each staff is a group of its own.
    const int groupSize = options.piano ? 2 : 1;
    for (int s = 0; s < options.staves; s += groupSize) {
        StaffGroupRecord group;
        group.groupLine = options.piano ? GroupLineBrace : GroupLineNone;
        if (options.names)
            group.longName = options.piano ? QStringLiteral("Piano") : QStringLiteral("Group %1").arg(s + 1);
        for (int k = 0; k < groupSize && s + k < options.staves; ++k) {
            StaffRecord staff(group);
            if (options.names)
                staff.longName = staff.shortName = QStringLiteral("Staff %1").arg(s + k + 1);
            group.staves.append(staff);
        }
        groups.append(group);
    }
    // The records are assigned directly, so the signal has to be sent by hand.
    paper->staffGroups = groups;
    emit paper->stavesChanged();
}

void fillBar(NBar *bar, int staff, int barIndex, const Options &options, Dice &dice)
{
    // Staves 1, 3 and so on are the lower ones of their piano pairs. The second voice appears in
    // every other bar, beginning with bar index 1.
    const bool bass = options.piano && staff % 2 == 1;
    const bool secondVoice =
        options.secondVoice && (staff == 0 || options.secondVoiceOnEveryStaff) && barIndex % 2 == 1;
    const QVector<QVector<int>> &rhythms = options.shortValues ? shortRhythms : barRhythms;
    // The first option that is set wins: sixteenthsPerBar, then quarters, then eighths. The dice
    // are rolled only when none of them is.
    const QVector<int> rhythm = options.sixteenthsPerBar > 0 ? QVector<int>(options.sixteenthsPerBar, 16)
                                : options.quarters           ? QVector<int>(4, 4)
                                : options.eighths            ? QVector<int>(8, 8)
                                                             : rhythms.at(dice.roll(rhythms.size()));
    int level = bass ? 2 + dice.roll(5) : 1 + dice.roll(7);
    QMap<int, QUuid> inForce;
    for (int written : rhythm) {
        const int value = qAbs(written);
        // The line moves by at most two levels a note and stays within -3 to 10: from 9 a roll of
        // 4 would lead to 11 and is held at 10.
        level = qBound(-3, level + dice.roll(5) - 2, 10);
        QList<int> levels{level};
        if (bass && dice.roll(3) == 0)
            levels.append(level + 4);
        // The roll comes first so that written rests use one up too; after `written < 0` it would
        // be skipped for them. `level` itself is kept, as the second voice and the next note still
        // build on it.
        if (dice.roll(10) == 0 || written < 0)
            levels.clear(); // a rest
        const bool accidental = options.accidentals && dice.roll(4) == 0;
        const QUuid wanted = accidental ? accidentalFor(dice.roll(99)) : QUuid();
        // The grace chord is added before its main chord, since the voice takes chords in the
        // order they are added.
        if (options.graceNotes && !levels.isEmpty() && dice.roll(6) == 0)
            addChord(bar, 0, 8, {qBound(-3, level + 2, 10)})->setGrace(true);
        // A rest does not go through writtenAccidental, which would note a sign as in force
        // although none was written.
        addChord(bar, 0, value, levels,
                 levels.isEmpty() ? QUuid() : writtenAccidental(inForce, levels.first(), wanted));
        // Among short values the second voice keeps the first one's rhythm,
        // sounding where it rests and resting where it sounds: with longer
        // notes the spacing would stretch the bar beyond a line.
        if (secondVoice && options.shortValues)
            addChord(bar, 1, value, levels.isEmpty() ? QList<int>{qBound(-4, level - 4, 4)} : QList<int>());
    }
    // Two half notes fill a bar of 4/4. They lie four to six levels below the last level of the
    // first voice, held within -4 to 4: level 6 gives 2, 1 or 0.
    if (secondVoice && !options.shortValues) {
        for (int k = 0; k < 2; ++k)
            addChord(bar, 1, 2, {qBound(-4, level - 4 - dice.roll(3), 4)});
    }
}

// Works on the first voice only. Grace chords are passed over, but rests do get a syllable.
void addLyrics(NPaper *paper, NBar *bar)
{
    for (NBarSlot *chord : bar->voices.at(0)) {
        if (chord->grace)
            continue;
        auto *lyric = new NSyllable(paper, chord, NSyllable::Lyric, 0, false, true);
        lyric->setPlainText(QStringLiteral("la-"), true);
        lyric->appendString(lyric->toPlainText());
        chord->attachSyllable(lyric, -1);
    }
}

// Spanners made as the score reader makes them: constructed with the
// document as parent, given their options and then their ends.
void decorateBar(NPaper *paper, NBar *bar, int barIndex)
{
    // With fewer than two chords the bar gets nothing, not even lyrics, since the slur needs two
    // different ends.
    const QList<NBarSlot *> chords = bar->voices.at(0);
    if (chords.size() < 2)
        return;
    auto *slur = new NSlur(paper, paper);
    slur->setSlots(chords.at(0), chords.at(1));
    auto *letter = new NDynamic(paper, paper);
    letter->setDynamicType(barIndex % 2 ? F : P);
    // A letter belongs to a single chord, so it starts and ends on the same one; the hairpin below
    // takes the whole bar.
    letter->setSlots(chords.first(), chords.first());
    auto *hairpin = new NDynamic(paper, paper);
    hairpin->setDynamicType(barIndex % 2 ? DecrescendoHairpin : CrescendoHairpin);
    hairpin->setSlots(chords.first(), chords.last());
    // Bars 3, 7, 11 and so on, counted from 0, also get a tuplet over their first three chords.
    if (barIndex % 4 == 3 && chords.size() >= 3) {
        auto *tuplet = new NTuplet(paper, paper);
        tuplet->setSlots(chords.at(0), chords.at(2));
    }
    addLyrics(paper, bar);
}

// The chords of each staff and voice over the whole score, in score order.
QList<QList<NBarSlot *>> chordRuns(const NLine *line)
{
    // QMap keeps its keys sorted by staff and then voice, so the runs come out in a fixed order
    // and addLongSpanners deals its spanners the same way each time. Runs of a single chord are
    // dropped, as a spanner between two chords does not fit in them.
    QMap<QPair<int, int>, QList<NBarSlot *>> runs;
    for (const NLineSlot *column : line->lineSlots)
        for (int s = 0; s < column->bars.size(); ++s)
            for (int v = 0; v < column->bars.at(s)->voices.size(); ++v)
                runs[{s, v}] += column->bars.at(s)->voices.at(v);
    QList<QList<NBarSlot *>> found;
    for (const QList<NBarSlot *> &run : qAsConst(runs))
        if (run.size() >= 2)
            found.append(run);
    return found;
}

// `count` is per kind: slur, tuplet and hairpin take turns, so 2 makes six spanners, dealt out
// over the runs one after the other.
void addLongSpanners(NPaper *paper, int count, Dice &dice)
{
    const QList<QList<NBarSlot *>> runs = chordRuns(paper->lines.first());
    int turn = 0;
    for (int k = 0; k < count * 3 && !runs.isEmpty(); ++k, ++turn) {
        const QList<NBarSlot *> &run = runs.at(turn % runs.size());
        // The far end lies 12 to 40 chords on, less if the run is short. A run of 20 chords with
        // 27 wanted gives length 19, a start of roll(1) = 0 and an end at index 19. As length
        // stays below run.size(), roll gets at least 1 and from + length stays inside the run.
        const int length = qMin(12 + dice.roll(29), run.size() - 1);
        const int from = dice.roll(run.size() - length);
        NSpanner *spanner = nullptr;
        if (k % 3 == 0) {
            spanner = new NSlur(paper, paper);
        } else if (k % 3 == 1) {
            spanner = new NTuplet(paper, paper);
        } else {
            auto *hairpin = new NDynamic(paper, paper);
            hairpin->setDynamicType(dice.roll(2) ? CrescendoHairpin : DecrescendoHairpin);
            spanner = hairpin;
        }
        spanner->setSlots(run.at(from), run.at(from + length));
    }
}

} // namespace

// Adds a chord, or a rest when `levels` is empty. The accidental goes to the first level only. The
// slot is placed in its bar before it gets value and notes, and it is updated once, after the last
// note.
NBarSlot *addChord(NBar *bar, int voice, int value, const QList<int> &levels, const QUuid &accidental)
{
    auto *slot = new NBarSlot(bar->height, voice, bar->paper, nullptr);
    bar->addSlot(slot, -1, voice);
    slot->setSlotValue(value);
    for (int level : levels)
        slot->addNote(level, level == levels.first() ? accidental : QUuid());
    slot->updateSlot(UpdateImmediate);
    return slot;
}

// Nothing here keeps the paper, so it is the caller's to delete.
NPaper *generate(const Options &options)
{
    const bool libraries = options.tuningLibraries;
    auto *paper = new NPaper(nullptr, 96, true, true, true, false, libraries, libraries, libraries, QString(),
                             NObjects::NPaper::InputScoreXml, 0, QString(), QString(),
                             QStringLiteral("generated"), QStringLiteral("kuvo"));
    // Switched off ahead of the many changes below and not switched on again here, so a caller
    // that wants a layout has to enable it.
    paper->layoutEnabled = false;
    // Start from one line of the wanted number of columns.
    NLine *line = paper->lines.first();
    // Walks a copy, since the loop takes lines out of paper->lines.
    for (NLine *other : QList<NLine *>(paper->lines)) {
        if (other == line)
            continue;
        paper->lines.removeAll(other);
        delete other;
    }
    while (line->lineSlots.size() > options.bars) {
        NLineSlot *column = line->lineSlots.last();
        // The line gives the column up before it is deleted, so that it is not left holding a
        // dangling pointer.
        line->giveUpSlot(column);
        delete column;
    }
    setStaves(paper, options);
    while (line->lineSlots.size() < options.bars)
        line->addSlot(-1);
    for (NLineSlot *column : qAsConst(line->lineSlots)) {
        column->setBarLines(BarLineNone, BarLineSingle);
        // With commonTime the signature reads 4/4 whatever the bar holds; otherwise it fits the
        // bar, so 10 sixteenths give 10/16. Without sixteenthsPerBar no signature is set here.
        if (options.sixteenthsPerBar > 0 && options.commonTime)
            column->setBaseTimeSig(QStringLiteral("4"), QStringLiteral("4"));
        else if (options.sixteenthsPerBar > 0)
            column->setBaseTimeSig(QString::number(options.sixteenthsPerBar), QStringLiteral("16"));
    }
    // last() needs a column, so options.bars has to be at least 1.
    line->lineSlots.last()->setBarLines(BarLineNone, BarLineDoubleThick);

    Dice dice{options.seed};
    for (int b = 0; b < line->lineSlots.size(); ++b) {
        NLineSlot *column = line->lineSlots.at(b);
        for (int s = 0; s < column->bars.size(); ++s) {
            NBar *bar = column->bars.at(s);
            if (options.piano && s % 2 == 1) {
                // As the clef command does: the new type on its own line.
                bar->setClefType(ClefBass, false);
                bar->setClefLine(NClef::defaultLine(ClefBass), true, false);
            }
            // Comes after the clefs, so an empty piano score still has its bass staves.
            if (options.empty)
                continue;
            fillBar(bar, s, b, options, dice);
            // decorateBar adds lyrics itself, so its staff must not go through the second branch
            // as well and get them twice.
            if (options.spanners && s == 0)
                decorateBar(paper, bar, b);
            else if (options.lyrics)
                addLyrics(paper, bar);
        }
    }
    // Has to wait until all bars are filled, as these spanners reach over many of them.
    if (options.longSpanners > 0)
        addLongSpanners(paper, options.longSpanners, dice);
    // Clearing the undo stack gives the caller an empty history, so its first undo cannot take the
    // beams away.
    if (options.beamed) {
        paper->autobeamAllSlots();
        paper->undoStack.clear();
    }
    return paper;
}

// The marks alternate, starting above: three marks put two above the chord and one below.
void addMarks(NBarSlot *chord, int count)
{
    for (int i = 0; i < count; ++i)
        chord->attachArticulation(new NSymbol(chord->paper, nullptr, SymbolStaccato, chord->voice),
                                  i % 2 ? LocationBelow : LocationAbove, -1);
}

// Verses count from 1, so a count of 3 attaches v1, v2 and v3 in that order.
void addVerses(NBarSlot *chord, int count)
{
    for (int v = 1; v <= count; ++v) {
        auto *lyric = new NSyllable(chord->paper, nullptr, NSyllable::Lyric, chord->voice, false, true);
        lyric->setPlainText(QStringLiteral("v%1").arg(v), true);
        lyric->appendString(lyric->toPlainText());
        chord->attachSyllable(lyric, -1);
    }
}

void addTexts(NPaper *paper, QGraphicsItem *parent, int count)
{
    for (int i = 0; i < count; ++i) {
        auto *text = new NSyllable(paper, parent, NSyllable::FloatingText, -1, true, true);
        text->setPlainText(QStringLiteral("text %1").arg(i), true);
        text->appendString(text->toPlainText());
        // Heights run from 30 to 69 and then start over, so text 40 lies where text 0 does.
        text->setPos(0, 30 + i % 40);
    }
}

// Goes by line, column, staff and voice, and passes over rests. Null means that the score holds no
// notes at all.
NBarSlot *firstChordWithNotes(NPaper *paper)
{
    for (NLine *line : qAsConst(paper->lines))
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                    for (NBarSlot *chord : voice)
                        if (!chord->notes.isEmpty())
                            return chord;
    return nullptr;
}

// Makes one bar from each string: a time signature, then words of value:count. "3/4 4:2 8:2" gives
// a 3/4 bar with two quarters and two eighths, all in the first voice of the first staff. Whether
// the notes fill the signature is not checked, and a word without a count adds nothing.
NPaper *usulBars(const QStringList &bars)
{
    static const int walk[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1};
    Options options;
    options.bars = bars.size();
    options.empty = true;
    NPaper *paper = generate(options);
    const QList<NLineSlot *> columns = paper->lines.first()->lineSlots;
    for (int k = 0; k < bars.size(); ++k) {
        const QStringList words = bars.at(k).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList signature = words.value(0).split(QLatin1Char('/'));
        columns.at(k)->setBaseTimeSig(signature.value(0), signature.value(1));
        NBar *bar = columns.at(k)->bars.first();
        QMap<int, QUuid> inForce;
        for (const QString &word : words.mid(1)) {
            const int value = word.section(QLatin1Char(':'), 0, 0).toInt();
            const int count = word.section(QLatin1Char(':'), 1, 1).toInt();
            for (int i = 0; i < count; ++i) {
                // The walk climbs from 0 to 8 and comes back to 1, so neighbouring notes are one
                // level apart even where it starts over. It begins again at 0 for each word.
                const int level = walk[i % 16];
                // Note 0 asks for a sharp on level 0 and gets it. Note 3 asks for a natural on
                // level 3, which nothing has altered, so writtenAccidental leaves the sign out.
                const QUuid wanted = i % 6 == 0   ? QUuid(SharedConstants::accidentalSemitoneSharp)
                                     : i % 6 == 3 ? QUuid(SharedConstants::accidentalNatural)
                                                  : QUuid();
                addChord(bar, 0, value, {level}, writtenAccidental(inForce, level, wanted));
            }
        }
    }
    return paper;
}

QByteArray orchestralMusicXml(int parts, int measures)
{
    static const char *const steps = "CDEFGAB";
    // Durations in eighths, as <type> names them; a run of eighths beamed in fours.
    struct Value
    {
        int eighths;
        const char *type;
    };
    // The document sets two divisions to the quarter, so a duration counts eighths, and each
    // rhythm below adds up to 8, a full bar of 4/4.
    const Value q{2, "quarter"}, h{4, "half"}, e{1, "eighth"};
    const QVector<QVector<Value>> rhythms = {
        {q, q, q, q}, {h, h}, {q, q, h}, {e, e, e, e, h}, {e, e, e, e, e, e, e, e}, {h, q, q},
    };
    QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n";
    for (int p = 1; p <= parts; ++p)
        xml += "<score-part id=\"P" + QByteArray::number(p) + "\"><part-name>Instrument " +
               QByteArray::number(p) + "</part-name></score-part>\n";
    xml += "</part-list>\n";
    Dice dice{7};
    for (int p = 1; p <= parts; ++p) {
        xml += "<part id=\"P" + QByteArray::number(p) + "\">\n";
        for (int m = 1; m <= measures; ++m) {
            xml += "<measure number=\"" + QByteArray::number(m) + "\">\n";
            if (m == 1)
                xml +=
                    "<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
                    "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>\n";
            // Measures 1, 11, 21 and so on get a dynamic mark.
            if (m % 10 == 1)
                xml += "<direction placement=\"below\"><direction-type><dynamics><mf/></dynamics>"
                       "</direction-type></direction>\n";
            const QVector<Value> &rhythm = rhythms.at(dice.roll(rhythms.size()));
            // Counts the eighths of this measure only. The rhythms hold them in unbroken runs of
            // four or eight, so a beam that begins is also ended in the same measure; a rhythm
            // with another number would leave one open.
            int beamed = 0;
            for (const Value &value : rhythm) {
                xml += "<note><pitch><step>" + QByteArray(1, steps[dice.roll(7)]) + "</step><octave>" +
                       QByteArray::number(4 + dice.roll(2)) + "</octave></pitch><duration>" +
                       QByteArray::number(value.eighths) + "</duration><voice>1</voice><type>" + value.type +
                       "</type>";
                if (value.eighths == 1) {
                    const int k = beamed % 4;
                    const char *beam = k == 0 ? "begin" : k == 3 ? "end" : "continue";
                    xml += "<beam number=\"1\">" + QByteArray(beam) + "</beam>";
                    ++beamed;
                }
                xml += "</note>\n";
            }
            xml += "</measure>\n";
        }
        xml += "</part>\n";
    }
    return xml + "</score-partwise>\n";
}

// Puts the given number of wedge starts into a single direction, none of them ever stopped,
// followed by one quarter note.
QByteArray wedgesInOneDirection(int wedges)
{
    QByteArray document =
        "<?xml version=\"1.0\"?><score-partwise><part-list><score-part id=\"P1\">"
        "<part-name>Ney</part-name></score-part></part-list><part id=\"P1\">"
        "<measure number=\"1\"><attributes><divisions>1</divisions></attributes><direction>";
    for (int i = 0; i < wedges; ++i)
        document += "<direction-type><wedge type=\"crescendo\"/></direction-type>";
    return document +
           "</direction><note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration>"
           "<voice>1</voice><type>quarter</type></note></measure></part></score-partwise>";
}

// Packs the document as score.xml into a zip archive held in memory. An archive that cannot be
// opened gives an empty array.
QByteArray mxlArchive(const QByteArray &document)
{
    QBuffer buffer;
    KZip zip(&buffer);
    if (!zip.open(QIODevice::WriteOnly))
        return QByteArray();
    zip.setCompression(KZip::DeflateCompression);
    zip.writeFile(QStringLiteral("score.xml"), document);
    // The zip directory is written on closing, so the buffer is complete only after this.
    zip.close();
    return buffer.data();
}

} // namespace ScoreGenerator
