// The score document's side of the MusicXML export: it fills a snapshot
// from its items and hands a copy to the converters, which never see an item.
#include <QCoreApplication>

#include "fileformat/scorexml.h"
#include "interchange/mxmlconverter_class.h"
#include "kit/messagereporter.h"
#include "score/builtinaccidentals.h"
#include "score/commondenominator.h"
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

namespace NObjects {

namespace {

// An item's identity within one export: its address, the same wherever
// the item is referenced.
qint64 exportRef(const void *item)
{
    // Null gives 0, so a chord without a beam or a spanner without an end slot is recorded with
    // ref 0. An address identifies an item only while that item lives, so a ref means nothing once
    // the items are gone.
    return item ? qint64(reinterpret_cast<quintptr>(item)) : 0;
}

QString yesNo(bool on)
{
    return on ? SharedConstants::wordYes : SharedConstants::wordNo;
}

// A text that stands over its staff is written as placed above it, so that
// an import puts it over the staff again rather than under the bar.
bool standsAboveStaff(const NSyllable *text, const NBar *bar)
{
    // A text that lies directly on the paper comes here without a bar; there is no staff to
    // compare it with, so it counts as not above.
    if (!bar)
        return false;
    // The text's box is mapped into the bar's coordinates, so the test works whether the text
    // hangs on the bar or on one of its slots. Y grows downwards, so the whole text is above when
    // its bottom edge does not pass the top line; with that line at 20, a bottom of 20.4 still
    // counts and 20.6 does not.
    return bar->mapRectFromItem(text, text->boundingRect()).bottom() <= bar->topLineY() + 0.5;
}

// The walk's place in the bar tree, keyed as the snapshot keys its maps.
struct ExportWalk
{
    NPaper *paper;
    ScoreSnapshot &snapshot;
    QMap<int, SnapBarGroupRecord> barGroups;
    // The four counters form the keys of the entries written during the walk. The bar group number
    // runs on through the whole score, while bar restarts in each column, voice in each bar and
    // chord in each voice. A counter may advance only after its record is built, since the nested
    // calls read it.
    int barGroup = 0;
    int bar = 0;
    int voice = 0;
    int chord = 0;
    // Ref of the bar entered last. Beam entries use it as their bar during the walk, and once the
    // walk is over it stands for the last bar of the score.
    qint64 lastBarRef = 0;
    // The accidental in force on each staff level of the current bar, shared by the voices of that
    // bar.
    QMap<int, QUuid> keyLevels;

    void column(NLineSlot *column);
    SnapBarRecord barRecord(NBar *item);
    SnapChordRecord chordRecord(NBarSlot *slot, NBar *item, int clefOffset);
    void spanners(NBarSlot *slot);
    void floatingTexts();
};

void ExportWalk::column(NLineSlot *column)
{
    SnapBarGroupRecord group;
    group.x = int(column->pos().x());
    group.y = int(column->pos().y());
    group.width = int(column->width);
    group.height = int(column->height);
    group.beatValue = column->beatValue;
    // A missing or zero beat count falls back to the beat value, so a count of "0" over "4" is
    // exported as 4 over 4.
    group.beatNumber = column->beatNumber.isEmpty() || column->beatNumber == QLatin1String("0")
                           ? column->beatValue
                           : column->beatNumber;
    group.ending = QString::number(column->endingNumber);
    group.startLine = ScoreXml::barLineToString(column->openingBarLine);
    group.endLine = ScoreXml::barLineToString(column->closingBarLine);
    group.lineBreak = yesNo(column->lineBreak);
    if (NTempo *tempo = column->tempoMark) {
        bool ok = false;
        // Only a plain whole number is taken as the tempo: "72" gives 72, while "ca. 72" or a mark
        // without a number text leaves ok false and exports 0.
        const int value = tempo->numberText ? tempo->numberText->toPlainText().trimmed().toInt(&ok) : 0;
        // The tempo belongs to the column as a whole, so the bar, voice, chord and note places of
        // its key are -1.
        snapshot.tempos.insert({barGroup, -1, -1, -1, -1}, {tempo->noteValue, tempo->dots, ok ? value : 0});
    }
    // Must be reset before the loop, because barRecord builds its symbol and spanner keys from
    // this member.
    bar = 0;
    for (NBar *item : qAsConst(column->bars)) {
        group.bars.insert(bar, barRecord(item));
        ++bar;
    }
    // The record is stored under the current number, which then moves on. It is not reset at a new
    // line, so columns of different lines cannot overwrite each other in the one map.
    barGroups.insert(barGroup++, std::move(group));
}

SnapBarRecord ExportWalk::barRecord(NBar *item)
{
    SnapBarRecord record;
    record.x = int(item->pos().x());
    record.y = int(item->pos().y());
    record.width = int(item->width);
    record.ref = exportRef(item);
    // Set before the voices are walked, because spanners reads it for the beam entries of this
    // bar's chords.
    lastBarRef = record.ref;
    record.clefType = ScoreXml::clefTypeToString(item->clefType);
    record.clefLevel = item->clefLine;
    // The clef item gives the offset when the bar has one; otherwise it is worked out from the
    // clef type and line. Each note record of the bar receives the same offset.
    record.clefOffset =
        item->clef ? item->clef->pitchOffset() : NClef::pitchOffsetFor(item->clefType, item->clefLine);
    record.tuning = item->tuningId;
    const QString tuningName = paper->tuningName(item->tuningId);
    // The name is reduced in the same way as importTuning reduces tuning names when it looks for a
    // match, so both sides must keep using the same call.
    record.tuningKey = tuningName.isEmpty() ? QString() : makeCommonDenominator(tuningName, 1);
    record.barRepeats = item->repeats;
    const int tuningIndex = paper->tuningIndex(item->tuningId);
    // An id that the paper does not know gives a negative index, and the key signature then stays
    // at the record's default.
    if (tuningIndex >= 0)
        record.keySignature = paper->tunings.at(tuningIndex).keySignature;
    // Cleared for every bar, so an accidental written in one bar does not carry over into the
    // next.
    keyLevels.clear();
    paper->barLevelRange(item->tuningId, item, keyLevels);

    // One index runs through both sides, since the key does not hold the side: two left symbols
    // take 0 and 1, and the first right symbol takes 2.
    int symbolIndex = 0;
    for (NSymbol *symbol : qAsConst(item->leftSymbols))
        snapshot.barSymbols.insert(
            {barGroup, bar, -1, -1, symbolIndex++},
            {ScoreXml::symbolTypeToString(symbol->symbolType), SharedConstants::barSideLeft});
    for (NSymbol *symbol : qAsConst(item->rightSymbols))
        snapshot.barSymbols.insert(
            {barGroup, bar, -1, -1, symbolIndex++},
            {ScoreXml::symbolTypeToString(symbol->symbolType), SharedConstants::barSideRight});

    voice = 0;
    for (int v = 0; v < item->voices.size(); ++v) {
        const QList<NBarSlot *> &chords = item->voices.at(v);
        if (chords.isEmpty())
            continue;
        SnapVoiceRecord voiceRecord;
        // The number keeps the voice's real place while the map key counts only filled voices.
        // With the first and third voices filled, the keys are 0 and 1 but the numbers are 1 and
        // 3.
        voiceRecord.voiceNumber = v + 1;
        chord = 0;
        for (NBarSlot *slot : chords) {
            voiceRecord.chords.insert(chord, chordRecord(slot, item, record.clefOffset));
            ++chord;
        }
        record.voices.insert(voice++, std::move(voiceRecord));
    }
    return record;
}

// Copies one slot with its notes, lyrics and symbols, and has spanners file its beams, tuplets,
// slurs and dynamics in the snapshot's own maps. Slots must come in walk order, because each
// written accidental changes what later notes of the bar get from keyLevels.
SnapChordRecord ExportWalk::chordRecord(NBarSlot *slot, NBar *item, int clefOffset)
{
    SnapChordRecord record;
    record.x = int(slot->pos().x());
    record.y = int(slot->pos().y());
    record.width = int(slot->width);
    record.height = int(slot->height);
    record.ref = exportRef(slot);
    record.stem = ScoreXml::stemDirectionToString(slot->stemType);
    record.value = slot->slotValue;
    record.dot = slot->dotCount;
    record.grace = yesNo(slot->grace);
    record.graceBefore = yesNo(slot->graceBeforeNote);
    record.graceSlash = yesNo(slot->graceSlash);
    record.tremolo = QString::number(slot->tremoloCount);
    record.breaksBeam = yesNo(slot->breaksBeam);
    record.beamDir = ScoreXml::beamDirectionToString(slot->beamDir);
    record.globalXOffset = slot->globalHorizontalOffset;
    record.localXOffset = slot->localHorizontalOffset;
    // Left empty for a visible rest; only a hidden one carries the word, which importChord
    // compares against to hide the rest again.
    record.printObject = slot->restVisible ? QString() : SharedConstants::wordNo;
    record.beam = exportRef(slot->beam);
    record.filled = true;
    record.chordIndex = chord;
    // Called while the walk's counters still point at this slot, since they are the only link
    // between the spanner entries and the chord.
    spanners(slot);

    int noteIndex = 0;
    for (NNote *note : qAsConst(slot->notes)) {
        SnapNoteRecord noteRecord;
        noteRecord.x = int(note->pos().x());
        noteRecord.y = int(note->pos().y());
        noteRecord.width = int(note->width);
        noteRecord.height = int(note->height);
        noteRecord.level = note->level;
        noteRecord.clefOffset = clefOffset;
        noteRecord.accidental = note->accidental;
        noteRecord.tied = note->tied;
        // Within a bar an accidental holds for later notes on its level.
        if (!note->accidental.isNull())
            keyLevels.insert(note->level, note->accidental);
        // Taken after the note's own accidental is stored. If a note on level 3 writes an
        // accidental and the next on level 3 writes none, the second has a null accidental but the
        // first one's as its effective accidental. A level without an entry gives a null id.
        noteRecord.effectiveAccidental = keyLevels.value(note->level);
        record.notes.insert(noteIndex++, std::move(noteRecord));
    }
    int lyricIndex = 0;
    for (NSyllable *syllable : qAsConst(slot->syllables))
        record.lyrics.insert(lyricIndex++,
                             {syllable->toPlainText(), paper->fontToDocument(syllable->font()).toString()});
    // The symbols of all four locations share one running index, so this order decides their keys
    // and therefore their order in the record.
    static const int locationOrder[] = {LocationAbove, LocationAboveInner, LocationBelow, LocationBelowInner};
    int symbolIndex = 0;
    for (int location : locationOrder)
        for (NSymbol *symbol : qAsConst(slot->articulations[location]))
            record.symbols.insert(symbolIndex++, {ScoreXml::symbolTypeToString(symbol->symbolType),
                                                  ScoreXml::symbolLocationToString(location)});
    record.noteCount = record.notes.size();
    Q_UNUSED(item)
    return record;
}

// Works from the slot's own lists, so a spanner is entered at the chords that refer to it, with
// refs to tell its ends. A beam's key starts with the low 31 bits of its address, which fit a
// non-negative int; the chord's position follows, so two beams sharing those bits still get
// separate entries.
void ExportWalk::spanners(NBarSlot *slot)
{
    const qint64 ref = exportRef(slot);
    // A chord's beam holds it: no search of a long beam for each member.
    if (NBeam *beam = slot->beam)
        snapshot.beams.insert({int(exportRef(beam) & 0x7fffffff), barGroup, bar, voice, chord, -1},
                              {1, QString(), lastBarRef, ref, int(beam->stemType)});
    for (NTuplet *tuplet : qAsConst(slot->tuplets)) {
        SnapTupletRecord record;
        record.number = 1;
        record.staffPos = int(tuplet->staffPos);
        record.dividend = tuplet->dividend;
        record.divisor = tuplet->divisor;
        record.ref = ref;
        record.startRef = exportRef(tuplet->startSlot);
        record.endRef = exportRef(tuplet->endSlot);
        snapshot.tuplets.insert({barGroup, bar, voice, chord, -1}, record);
    }
    int n = 0;
    for (NSlur *slur : qAsConst(slot->slurs)) {
        const bool first = slur->startSlot == slot;
        const bool last = slur->endSlot == slot;
        // Equal flags mean the slot is neither end of the slur or both at once. Neither case gives
        // a start or a stop to write, so no entry is made.
        if (first == last)
            continue;
        SnapSlurRecord record;
        record.number = -1;
        record.kind = first ? SharedConstants::continuationStart : SharedConstants::continuationStop;
        record.startRef = exportRef(slur->startSlot);
        record.endRef = exportRef(slur->endSlot);
        record.anchorRef = ref;
        record.placement = slur->isAbove() ? 1 : 2;
        // The index counts the entries made here, so a chord where one slur stops and another
        // starts keeps both, as 0 and 1.
        snapshot.slurs.insert({barGroup, bar, voice, chord, -1, n++}, record);
    }
    n = 0;
    for (NDynamic *dynamic : qAsConst(slot->dynamics)) {
        const bool first = dynamic->startSlot == slot;
        const bool last = dynamic->endSlot == slot;
        // Unlike a slur, a dynamic may start and stop on the same chord; it is kept and marked as
        // both below. Only a slot at neither end is skipped.
        if (!first && !last)
            continue;
        SnapDynamicRecord record;
        record.affectsBothStaves = yesNo(dynamic->affectsBothStaves);
        record.extendsToStart = SharedConstants::wordNo;
        record.extendsToEnd = SharedConstants::wordNo;
        record.type = ScoreXml::dynamicTypeToString(dynamic->dynamicType);
        record.kind = first && last
                          ? QStringLiteral("startstop")
                          : (first ? SharedConstants::continuationStart : SharedConstants::continuationStop);
        record.startRef = exportRef(dynamic->startSlot);
        record.endRef = exportRef(dynamic->endSlot);
        const int category = dynamic->isLine() ? 12 : 11;
        snapshot.dynamics.insert({category, barGroup, bar, voice, chord, -1, n++}, record);
    }
}

// Must run after the last column: a text lying on the paper itself has no bar of its own and is
// tied to lastBarRef, which by then is the final bar.
void ExportWalk::floatingTexts()
{
    snapshot.texts.clear();
    int index = 0;
    for (NSyllable *text : qAsConst(paper->freeTexts)) {
        // Title items are left out here because exportSnapshot writes them to the snapshot's own
        // title fields; taking them here too would export them twice.
        if (text->kind != NSyllable::FloatingText || paper->isTitleItem(text))
            continue;
        QGraphicsItem *parent = text->parentItem();
        int kind = 0;
        qint64 anchor = 0;
        const NBar *bar = nullptr;
        if (parent == paper) {
            kind = 22;
            anchor = lastBarRef;
        } else if ((bar = qgraphicsitem_cast<NBar *>(parent))) {
            kind = 22;
            anchor = exportRef(bar);
        } else if (auto *slot = qgraphicsitem_cast<NBarSlot *>(parent)) {
            kind = 23;
            anchor = exportRef(slot);
            // The anchor stays the slot, but the height test needs the staff lines of the bar
            // around it.
            bar = slot->bar();
        } else {
            // A text on any other parent has no bar or chord to be anchored to and is not
            // exported.
            continue;
        }
        // Several texts on one anchor each keep their own entry.
        snapshot.texts.insert({kind, int(anchor & 0x7fffffff), index++},
                              {kind, float(text->pos().x()), float(text->pos().y()), anchor,
                               text->toPlainText(), false, standsAboveStaff(text, bar)});
    }
}

} // namespace

ScoreSnapshot NPaper::exportSnapshot()
{
    ScoreSnapshot result;
    result.pageWidth = pageWidth;
    result.pageHeight = pageHeight;
    result.topMargin = topMargin;
    result.bottomMargin = bottomMargin;
    result.leftMargin = leftMargin;
    result.rightMargin = rightMargin;
    result.titleHeight = titleHeight;
    result.extraPages = 0;
    result.staffScale = 1.0f;
    result.title = textOrEmpty(titleItem);
    result.subtitle = textOrEmpty(subtitleItem);
    result.composer = textOrEmpty(composerItem);
    result.lyricist = textOrEmpty(lyricistItem);
    result.maqam = textOrEmpty(maqamItem);
    result.usul = textOrEmpty(usulItem);
    result.author = author;
    result.description = description;
    result.keywords = keywords;
    // Built on the first export and kept for later ones. The legacy map is there only because
    // append requires it, and is dropped.
    static const QVector<AccidentalSymbol> builtIn = [] {
        QVector<AccidentalSymbol> symbols;
        QMap<int, QUuid> legacy;
        BuiltinAccidentals::append(symbols, legacy, true, true, true);
        return symbols;
    }();
    for (const AccidentalSymbol &symbol : qAsConst(accidentals)) {
        result.accidentalValues.insert(symbol.id, symbol.value);
        for (const AccidentalSymbol &own : builtIn)
            if (own.id != symbol.id && own.svg == symbol.svg) {
                // An accidental with the same drawing as a built-in one but a different id is
                // mapped to the built-in id. The first match wins.
                result.accidentalGlyphs.insert(symbol.id, own.id);
                break;
            }
    }

    // Runs on across the groups, while staffNumber restarts in each. Groups of two staves and one
    // staff give indexes 0, 1, 2 and staff numbers 1, 2, 1.
    int staffIndex = 0;
    for (int g = 0; g < staffGroups.size(); ++g) {
        const StaffGroupRecord &group = staffGroups.at(g);
        SnapStaffGroupRecord record;
        record.id = group.id;
        record.longName = group.longName;
        record.shortName = group.shortName;
        record.groupLine = ScoreXml::groupLineToString(group.groupLine);
        record.partNumber = g + 1;
        for (int s = 0; s < group.staves.size(); ++s) {
            const StaffRecord &staff = group.staves.at(s);
            SnapStaffRecord staffRecord;
            staffRecord.id = staff.id;
            staffRecord.longName = staff.longName;
            staffRecord.shortName = staff.shortName;
            staffRecord.quiet = staff.quiet;
            staffRecord.max = staff.max;
            staffRecord.min = staff.min;
            staffRecord.lines = staff.lines;
            staffRecord.black = staff.black;
            staffRecord.dynamicHeight = staff.dynamicHeight;
            staffRecord.timbre = staff.timbre;
            staffRecord.staffNumber = s + 1;
            staffRecord.staffIndex = staffIndex++;
            record.staves.insert(s, staffRecord);
        }
        result.staffGroups.insert(g, record);
    }

    // The values are matched to the fields by position, so a field added to ExportWalk must be
    // added here in the same place. The walk holds result by reference and writes its maps
    // directly.
    ExportWalk walk{this, result, {}, 0, 0, 0, 0, 0, {}};
    const bool letEventsRun = MessageReporter::current()->showsProgress();
    for (NLine *line : qAsConst(lines))
        for (NLineSlot *column : qAsConst(line->lineSlots)) {
            // Lets the progress dialog repaint.
            if (letEventsRun)
                QCoreApplication::processEvents();
            walk.column(column);
        }
    walk.floatingTexts();
    // All columns go under the single key 0, whatever line they came from; line ends survive only
    // through each column's lineBreak. The walk's map is moved out, so this has to be its last
    // use.
    result.lines.insert(0, std::move(walk.barGroups));
    return result;
}

bool NPaper::exportMusicXml(const QString &path, InputKind fileType)
{
    showProgress(true, fileType);
    interchangeMode = 2;
    // The snapshot is completed before the converter is made and then moved into it, so filled
    // must not be read afterwards.
    ScoreSnapshot filled = exportSnapshot();
    bool written = false;
    {
        mxmlConverter_class converter;
        // The converter's returned snapshot replaces the document's own, including the list to
        // which addImportError and addImportWarning append.
        snapshot = converter.exportMusicXml(std::move(filled), path, &written);
    }
    if (fileType != InputPreviewXml)
        closeProgress();
    // Starts out false, so the export reports success only when the converter has set it.
    return written;
}

} // namespace NObjects
