// The export converter's spanners, notations, directions and bar lines.
#include <QCoreApplication>
#include <cmath>

#include "interchange/kuvoto3d_class.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {

// Short names for the shared words that slurs, dynamics and tuplets carry as their kind. The
// marking steps write the same words that the conversion methods later compare with.
const QString &startWord()
{
    return SharedConstants::continuationStart;
}

const QString &stopWord()
{
    return SharedConstants::continuationStop;
}

} // namespace

// Walks the open numbers in rising order beside a counter from 1 and returns the first gap: with
// 1, 2 and 4 open the result is 3, with 1 and 2 open it is also 3. Nothing is reserved until
// openReference stores an entry.
int kuvoTo3D_class::lowestFreeNumber() const
{
    int candidate = 1;
    for (auto it = m_openReferences.cbegin(); it != m_openReferences.cend(); ++it, ++candidate)
        if (it.key() != candidate)
            return candidate;
    return candidate;
}

// Takes a number and holds it for the spanner with these two ends until closeReference finds the
// same pair.
int kuvoTo3D_class::openReference(qint64 startRef, qint64 endRef)
{
    const int number = m_openReferences.isEmpty() ? 1 : lowestFreeNumber();
    m_openReferences.insert(number, {startRef, endRef});
    return number;
}

// Looks for the open spanner with both ends equal and frees its number for the next one to start.
// If none is open, an error is added and -1 returned, which the conversion methods skip because
// they accept only numbers above 0.
int kuvoTo3D_class::closeReference(qint64 startRef, qint64 endRef, const QString &kind)
{
    for (auto it = m_openReferences.begin(); it != m_openReferences.end(); ++it)
        if (it->first == startRef && it->second == endRef) {
            const int number = it.key();
            m_openReferences.erase(it);
            return number;
        }
    addError(
        QCoreApplication::translate("NObjects::kuvoTo3D_class", "'%1' Stop reference not found!").arg(kind),
        MxmlValue());
    return -1;
}

// Gives a slur's start and stop records one common number. It relies on a start coming before its
// stop in the snapshot's order. If slurs A and B open as 1 and 2 and A then closes, the next slur
// to open gets 1 again.
void kuvoTo3D_class::numberSlurs()
{
    // Slurs and wedges are numbered apart but share this map, so each pass begins with it empty.
    m_openReferences.clear();
    for (SnapSlurRecord &slur : m_snapshot.slurs) {
        if (slur.kind == startWord())
            slur.number = openReference(slur.startRef, slur.endRef);
        else if (slur.kind == stopWord())
            slur.number = closeReference(slur.startRef, slur.endRef, QStringLiteral("Slur"));
    }
}

// Numbers dynamics the way slurs are numbered. Starts take a number whatever their type, including
// those that convertDirections later writes as words.
void kuvoTo3D_class::numberWedges()
{
    m_openReferences.clear();
    for (SnapDynamicRecord &dynamic : m_snapshot.dynamics) {
        // A startstop record opens and closes on one chord, so it borrows a free number without
        // holding it. The 0 given to other types tells convertDirections to write a dynamic mark
        // and not a wedge.
        if (dynamic.kind == QLatin1String("startstop"))
            // A line under a single chord still needs a free number for its wedge.
            dynamic.number = dynamic.type.contains(QLatin1String("Crescendo")) ||
                                     dynamic.type.contains(QLatin1String("Decrescendo"))
                                 ? lowestFreeNumber()
                                 : 0;
        else if (dynamic.kind == startWord())
            dynamic.number = openReference(dynamic.startRef, dynamic.endRef);
        else if (dynamic.kind == stopWord())
            dynamic.number = closeReference(dynamic.startRef, dynamic.endRef, QStringLiteral("Dynamic"));
    }
}

// Relies on the beams being sorted by key, with the beam's group as the key's first number, so
// that the chords of one beam stand next to each other.
void kuvoTo3D_class::markBeams()
{
    SnapBeamRecord *previous = nullptr;
    int previousGroup = 0;
    int groupSize = 0;
    // Settles the last chord of the group just left. It was marked begin or continue when it was
    // met, and only the next group, or the end of the map, shows that it was the last.
    auto close = [&] {
        // A beam over a single chord has nothing to join.
        if (previous)
            previous->kind = groupSize > 1 ? QStringLiteral("end") : QString();
    };
    for (auto it = m_snapshot.beams.begin(); it != m_snapshot.beams.end(); ++it) {
        const int group = it.key().value(0);
        // Three chords under one beam become begin, continue, continue, and close then turns the
        // third into end. A lone chord ends up with an empty kind, which convertBeam does not
        // write.
        if (!previous || group != previousGroup) {
            close();
            it->kind = QStringLiteral("begin");
            groupSize = 1;
        } else {
            it->kind = QStringLiteral("continue");
            ++groupSize;
        }
        previous = &it.value();
        previousGroup = group;
    }
    // The last group has no successor to close it.
    close();
}

// Finds the ends of tuplets by comparing neighbouring records: those of one tuplet share startRef,
// and the one whose own ref equals it is the start.
void kuvoTo3D_class::markTuplets()
{
    SnapTupletRecord *previous = nullptr;
    for (auto it = m_snapshot.tuplets.begin(); it != m_snapshot.tuplets.end(); ++it) {
        it->kind = it->ref == it->startRef ? startWord() : QStringLiteral("continue");
        // A change of startRef shows that the record before was the last of its tuplet, so its
        // continue becomes a stop. Three chords give start, continue, stop. A record that is still
        // a start here was alone and gets an empty kind, for which convertNotations writes
        // nothing.
        if (previous && previous->startRef != it->startRef && previous->startRef != 0)
            previous->kind = previous->kind == startWord() ? QString() : stopWord();
        previous = &it.value();
    }
    // The last record of all is settled here, as no later one follows it in the loop.
    if (previous)
        previous->kind = previous->kind == startWord() ? QString() : stopWord();
}

// Collects the tuplet end, slurs, ornaments, articulations, fermata and arpeggio of one chord. The
// chord is found twice over, by m_location for its tuplet and by its ref for its slurs, so both
// must name the same chord.
MxmlNotationsRecord kuvoTo3D_class::convertNotations(const SnapChordRecord &chord)
{
    MxmlNotationsRecord notations;
    const auto tuplet =
        m_snapshot.tuplets.constFind({m_location[0], m_location[1], m_location[2], m_location[3], -1});
    // Chords in the middle of a tuplet write no mark here; their timeModification already carries
    // the ratio.
    if (tuplet != m_snapshot.tuplets.constEnd() &&
        (tuplet->kind == startWord() || tuplet->kind == stopWord()))
        notations.tuplets.insert(0,
                                 {MxmlValue(tuplet->kind), MxmlValue(QStringLiteral("1")), {}, {}, {}, {}});

    int key = 0;
    for (const SnapPosition &position : m_slursByChord.value(chord.ref)) {
        const SnapSlurRecord slur = m_snapshot.slurs.value(position);
        // A stop whose start was never met would name no open slur.
        if (slur.number <= 0 || (slur.startRef != chord.ref && slur.endRef != chord.ref))
            continue;
        MxmlSlurRecord record;
        record.type = MxmlValue(slur.kind);
        record.number = MxmlValue(QString::number(slur.number));
        record.placement =
            MxmlValue(slur.placement == 1 ? SharedConstants::locationAbove : SharedConstants::locationBelow);
        notations.slurs.insert(key++, record);
    }

    // Text that is no number reads as 0 and so counts as no tremolo.
    const int tremolo = chord.tremolo.toInt();
    int ornaments = 0;
    int articulations = 0;
    for (const SnapSymbolEntry &symbol : chord.symbols) {
        // The reader takes a written placement as the place inside the
        // staff's marks and a mark without one as above them: an outer mark
        // above goes without.
        const QString placement = symbol.location == SharedConstants::locationAbove
                                      ? QString()
                                      : placementFromLocation(symbol.location);
        // The group of the converted symbol decides where it goes: 11 fermata, 12 arpeggio, 13
        // ornament, 14 articulation. Others have no place among a chord's notations.
        const MxmlSymbolRecord record = notationFromSymbol(symbol.symbol);
        switch (record.group) {
        case 11: {
            // The reader takes a fermata's type as its place inside the
            // staff: an outer upright fermata is written without one.
            const bool inner = symbol.location == SharedConstants::locationAboveInner ||
                               symbol.location == SharedConstants::locationBelowInner;
            // There is one place for a fermata and one for an arpeggio, so a later symbol of the
            // same group replaces an earlier one.
            notations.fermata.fermata = MxmlValue(record.name);
            notations.fermata.type =
                MxmlValue(inner || record.value != QLatin1String("upright") ? record.value : QString());
            break;
        }
        case 12:
            notations.arpeggiate.arpeggiate = MxmlValue(record.name);
            notations.arpeggiate.direction = MxmlValue(record.value);
            break;
        case 13:
            // An ornament from the symbols is written only if the chord's tremolo reads as 0; with
            // a tremolo above 0, the one added after the loop is the chord's sole ornament.
            if (tremolo == 0) {
                MxmlOrnamentRecord ornament;
                ornament.name = MxmlValue(record.name);
                ornament.placement = MxmlValue(placement);
                ornament.value = MxmlValue(QStringLiteral("-1"));
                notations.ornaments.insert(ornaments++, ornament);
            }
            break;
        case 14: {
            MxmlArticulationRecord articulation;
            articulation.name = MxmlValue(record.name);
            articulation.placement = MxmlValue(placement);
            notations.articulations.insert(articulations++, articulation);
            break;
        }
        default:
            break;
        }
    }
    if (tremolo > 0) {
        MxmlOrnamentRecord ornament;
        ornament.name = MxmlValue(QStringLiteral("tremolo"));
        ornament.value = MxmlValue(QString::number(tremolo));
        notations.ornaments.insert(ornaments++, ornament);
    }
    return notations;
}

// Reads the kind that markBeams settled. A chord without a beam or without notes gives an empty
// map, and so does one that is alone under its beam.
QMap<int, MxmlBeamRecord> kuvoTo3D_class::convertBeam(const SnapChordRecord &chord)
{
    QMap<int, MxmlBeamRecord> beams;
    if (chord.beam == 0 || chord.noteCount <= 0)
        return beams;
    // The key begins with the beam's group, the number markBeams groups by. The mask keeps the low
    // 31 bits, so the cast to int cannot turn negative.
    const auto beam = m_snapshot.beams.constFind(
        {int(chord.beam & 0x7fffffff), m_location[0], m_location[1], m_location[2], m_location[3], -1});
    if (beam != m_snapshot.beams.constEnd() && !beam->kind.isEmpty())
        beams.insert(0, {MxmlValue(QString::number(beam->number)), MxmlValue(beam->kind)});
    return beams;
}

// Hangs directions on the element in a fixed order: dynamics, wedge stops, texts, the bar's
// navigation marks and the tempo. It is called once per chord, before the element joins
// walk.elements, and it marks bar texts as written in m_snapshot.
void kuvoTo3D_class::convertDirections(PartWalk &walk, const SnapChordRecord &chord,
                                       ExportElementRecord &element)
{
    // Empty sets add no direction, so the calls below need no test of their own. Position 2 is
    // used for marks that follow the last chord, 1 for everything else.
    auto append = [&element](int position, const QMap<int, ExportDirectionSet> &types,
                             const QMap<int, MxmlSoundRecord> &sounds, const QString &offset = QString(),
                             const QString &placement = QString()) {
        if (types.isEmpty())
            return;
        MxmlDirectionRecord direction;
        direction.position = position;
        direction.placement = MxmlValue(placement);
        direction.directionTypes = types;
        direction.sounds = sounds;
        direction.offset = MxmlValue(offset);
        element.directions.insert(element.directions.size(), direction);
    };

    // Dynamics and wedges. A hairpin reaches over its last chord: its stop
    // stands where that chord ends, which other programs need to see it
    // at all (a stop where it starts has no length).
    QMap<int, ExportDirectionSet> dynamics;
    // Kept apart from the starts because the stops share one direction with an offset of their
    // own.
    QMap<int, ExportDirectionSet> wedgeStops;
    for (const SnapPosition &position : m_dynamicsByChord.value(chord.ref)) {
        const SnapDynamicRecord dynamic = m_snapshot.dynamics.value(position);
        const bool start = dynamic.startRef == chord.ref;
        const bool end = dynamic.endRef == chord.ref;
        ExportDirectionSet set;
        if (dynamic.kind == QLatin1String("startstop")) {
            // If the ends differ, the record is listed under both chords; it is written at its
            // start.
            if (!start)
                continue;
            // The first value tells how to write the line: 1 as a wedge, 0 as words, and -1 as a
            // dynamic mark such as those read by dynamicsFromWord.
            const QPair<int, QString> wedge =
                dynamic.number > 0 ? wedgeFromWord(dynamic.type) : QPair<int, QString>(-1, QString());
            if (wedge.first == 1) {
                // A hairpin under a single chord opens and closes on it.
                set.wedgeType.value = MxmlValue(wedge.second);
                set.wedgeNumber = MxmlValue(QString::number(dynamic.number));
                dynamics.insert(dynamics.size(), set);
                // The same set is used again with its type changed, so the stop carries the number
                // of its start.
                set.wedgeType.value = MxmlValue(stopWord());
                wedgeStops.insert(wedgeStops.size(), set);
                continue;
            } else if (wedge.first == 0) {
                set.wordsText = MxmlValue(wedge.second);
            } else {
                set.dynamics.value = MxmlValue(dynamicsFromWord(dynamic.type));
                // A type that gives no dynamic mark is left out.
                if (set.dynamics.value.isEmpty())
                    continue;
            }
        } else if ((start && dynamic.kind == startWord()) || (end && dynamic.kind == stopWord())) {
            // A start record is also listed at its end chord and a stop record at its start chord;
            // the test above lets each through at its own end alone.
            const QPair<int, QString> wedge = wedgeFromWord(dynamic.type);
            if (wedge.first == 1 && dynamic.number > 0) {
                set.wedgeType.value = MxmlValue(start ? wedge.second : stopWord());
                set.wedgeNumber = MxmlValue(QString::number(dynamic.number));
                if (!start) {
                    wedgeStops.insert(wedgeStops.size(), set);
                    continue;
                }
            } else if (wedge.first == 0 && start) {
                // Words are written once, where the line begins; their stop gives nothing.
                set.wordsText = MxmlValue(wedge.second);
            } else {
                continue;
            }
        } else {
            continue;
        }
        dynamics.insert(dynamics.size(), set);
    }
    append(1, dynamics, {});
    // The offset counts divisions from the start of the chord: a quarter at 12 divisions puts the
    // stop 12 later. Without a positive duration no offset is written.
    const QString length = element.duration.text.toLongLong() > 0 ? element.duration.text : QString();
    append(1, wedgeStops, {}, length);

    // Texts on the chord, and on its bar before the bar's first chord, in
    // their order in the score (which an import of the export keeps): each
    // run of texts over the staff in a direction placed above, each run of
    // the others in a direction without placement.
    const qint64 barRef = walk.bars.value(walk.staff).ref;
    // Counts the bar texts written on this chord: two of them at y 10 are written at 10 and 26.
    int barTexts = 0;
    QList<SnapPosition> anchored = m_textsByAnchor.value(chord.ref);
    // The bar's texts join the list of each chord in it. The emitted flag, set in the snapshot
    // itself, lets the first chord converted write them and keeps later chords and voices from
    // repeating them.
    anchored += m_textsByAnchor.value(barRef);
    QMap<int, ExportDirectionSet> texts;
    bool textsAbove = false;
    // Ends the current run of texts. With nothing collected it adds no direction, so a change of
    // side before the first text does no harm.
    auto appendTexts = [&] {
        append(1, texts, {}, QString(), textsAbove ? SharedConstants::locationAbove : QString());
        texts.clear();
    };
    for (const SnapPosition &position : qAsConst(anchored)) {
        SnapTextRecord &text = m_snapshot.texts[position];
        const bool onChord = text.anchorKind == 23 && text.anchorRef == chord.ref;
        const bool onBar = text.anchorKind == 22 && text.anchorRef == barRef && !text.emitted;
        if ((!onChord && !onBar) || text.text.isEmpty())
            continue;
        // Must come before textsAbove takes the new side, since the run being closed belongs to
        // the old one. Above, above, below gives two directions.
        if (text.above != textsAbove)
            appendTexts();
        textsAbove = text.above;
        text.emitted = true;
        ExportDirectionSet set;
        set.wordsText = MxmlValue(text.text);
        set.wordsDefaultX = MxmlValue(numberText(text.x));
        // The reader stacks the texts of one place 16 apart itself.
        set.wordsDefaultY = MxmlValue(numberText(onBar ? text.y + 16.0f * float(barTexts++) : text.y));
        texts.insert(texts.size(), set);
    }
    appendTexts();

    // Navigation marks of the bar: left ones before its first chord, right
    // ones after its last, in the first voice only, so each is written once.
    const QMap<int, SnapVoiceRecord> &voices = walk.bars[walk.staff].voices;
    // A bar without voices passes as well, so its measure rest can carry the marks.
    if (voices.isEmpty() || walk.voiceKey == voices.firstKey()) {
        const int chordIndex = m_location[3];
        QMap<int, ExportDirectionSet> before, after;
        // Starts at the first symbol of this bar and stops as soon as the key's bar group or bar
        // changes, which relies on the symbols being sorted by key.
        for (auto it = m_snapshot.barSymbols.lowerBound({walk.barGroupKey, walk.barKey, -1, -1, 0});
             it != m_snapshot.barSymbols.cend() && it.key().value(0) == walk.barGroupKey &&
             it.key().value(1) == walk.barKey;
             ++it) {
            const bool left = it->location == SharedConstants::barSideLeft;
            // Chord keys are taken to count from 0 without gaps. In a bar of one chord index 0 is
            // also the last, so marks of both sides are written on it.
            if ((left && chordIndex != 0) || (!left && chordIndex != walk.chordCount - 1))
                continue;
            const MxmlSymbolRecord record = notationFromSymbol(it->type);
            if (record.group != 15)
                continue;
            ExportDirectionSet set;
            // Marks other than segno and coda are written as words.
            if (record.name == QLatin1String("segno"))
                set.segno = MxmlValue(QStringLiteral("segno"));
            else if (record.name == QLatin1String("coda"))
                set.coda = MxmlValue(QStringLiteral("coda"));
            else
                set.wordsText = record.words.text;
            QMap<int, ExportDirectionSet> &side = left ? before : after;
            side.insert(side.size(), set);
        }
        append(1, before, {});
        append(2, after, {});
    }

    // The tempo mark, once per measure: before the first chord of the first part.
    if (walk.firstPart && walk.elements.isEmpty()) {
        const auto tempo = m_snapshot.tempos.constFind({walk.barGroupKey, -1, -1, -1, -1});
        if (tempo != m_snapshot.tempos.constEnd() && tempo->value > 0) {
            ExportDirectionSet set;
            set.beatUnit = MxmlValue(typeFromValue(tempo->beat));
            // The limit bounds the dots both in the written beat and in the factor computed from
            // them below.
            set.beatUnitDots = qBound(0, tempo->dot, 3);
            set.perMinute = MxmlValue(QString::number(tempo->value));
            // The sound's tempo counts quarter notes per minute, whatever the beat.
            const double dotted = 2.0 - std::pow(2.0, -set.beatUnitDots);
            // The dots lengthen the beat by 1.5 for one and 1.75 for two. A dotted quarter at 60
            // gives 60 * 1.5 * 4 / 4 = 90, and an eighth at 120 gives 60. A beat that is not
            // positive counts as a quarter.
            const double quarters = tempo->value * dotted * 4.0 / (tempo->beat > 0 ? tempo->beat : 4);
            MxmlSoundRecord sound;
            sound.name = QStringLiteral("tempo");
            sound.value.value = MxmlValue(QString::number(quarters, 'g', 6));
            append(1, {{0, set}}, {{0, sound}});
        }
    }
}

// Returns the left bar line under key 1 and the right one under key 2, and leaves out a side that
// has no style, repeat or ending to write.
QMap<int, MxmlBarlineRecord> kuvoTo3D_class::convertBarlines(int barGroupKey)
{
    QMap<int, MxmlBarlineRecord> barlines;
    const QMap<int, SnapBarGroupRecord> &groups = m_snapshot.lines.first();
    const SnapBarGroupRecord group = groups.value(barGroupKey);
    // An ending that is empty or no number reads as 0, which means no volta.
    const int ending = group.ending.toInt();
    // A volta runs over consecutive measures of the same ending number.
    const bool endingStarts = ending > 0 && groups.value(barGroupKey - 1).ending.toInt() != ending;
    // A neighbour that does not exist reads as ending 0, so a volta in the first or last measure
    // still starts or stops. Endings 1, 1, 2 start in the first and third measures and stop in the
    // second and third.
    const bool endingStops = ending > 0 && groups.value(barGroupKey + 1).ending.toInt() != ending;
    const MxmlValue number(ending > 0 ? QString::number(ending) : QString());

    MxmlBarlineRecord left = barlineFromLine(group.startLine, SharedConstants::barSideLeft, number,
                                             MxmlValue(endingStarts ? startWord() : QString()));
    // Inside a volta the number is taken off again, since it belongs only to a bar line that
    // starts or stops the bracket.
    if (!endingStarts)
        left.endingNumber = MxmlValue();
    if (!left.barStyle.value.isEmpty() || !left.repeatDirection.isEmpty() || !left.endingType.isEmpty())
        barlines.insert(1, left);

    // In MusicXML a stop closes the bracket with a downward hook and discontinue leaves it open. A
    // volta that ends on a repeat is closed, any other is left open.
    const bool closesRepeat = group.endLine == SharedConstants::barLineRepeat;
    MxmlBarlineRecord right = barlineFromLine(
        group.endLine, SharedConstants::barSideRight, number,
        MxmlValue(endingStops ? (closesRepeat ? stopWord() : QStringLiteral("discontinue")) : QString()));
    if (!endingStops)
        right.endingNumber = MxmlValue();
    if (!right.barStyle.value.isEmpty() || !right.repeatDirection.isEmpty() || !right.endingType.isEmpty())
        barlines.insert(2, right);
    return barlines;
}

} // namespace NObjects
