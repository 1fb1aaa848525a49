// What hangs on the imported notes and bars: articulations, navigation
// marks, texts, and the spanners that are collected during the walk and
// built once every slot exists.
#include <QFont>
#include <algorithm>
#include <cmath>

#include "fileformat/scorexml.h"
#include "interchange/npaperimportstate.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nslur.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {
int bridgeIntOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString bridgeBracketed(const QString &text, const QString &word)
{
    return text + QStringLiteral(": [") + word + QLatin1Char(']');
}

// The chord a hairpin ends on: the last chord of its start's staff and
// voice at or before where its stop stood, so that a stop written beside
// another staff's or voice's chord (a stop at the end of the upper staff,
// before the lower staff's notes) ends it in its own; 0 when that chord
// would come before its start.
qint64 hairpinEnd(const NPaperImportState &state, qint64 startRef, const NPaperImportState::WedgeStop &stop)
{
    const NPaperImportState::SlotPlace start = state.slotPlaces.value(int(startRef));
    const QVector<qint64> run = state.voiceSlots.value({start.staff, start.voice});
    if (start.index < 0 || start.index >= run.size())
        return 0;
    // Durations add up exactly in any file that writes whole divisions.
    constexpr double tolerance = 1e-6;
    const auto after =
        std::upper_bound(run.cbegin() + start.index, run.cend(), stop,
                         [&state](const NPaperImportState::WedgeStop &place, qint64 ref) {
                             const NPaperImportState::SlotPlace chord = state.slotPlaces.value(int(ref));
                             return place.column < chord.column ||
                                    (place.column == chord.column && place.time + tolerance < chord.onset);
                         });
    return after == run.cbegin() + start.index ? 0 : *(after - 1);
}
} // namespace

void NPaper::importArticulation(const QString &symbol, const QString &location)
{
    if (symbol.isEmpty())
        return;
    NPaperImportState &state = *importState;
    bool symbolOk = false;
    const int type = ScoreXml::symbolTypeFromString(symbol, symbolOk);
    if (!symbolOk)
        addImportError(bridgeBracketed(tr("Invalid symbol type"), symbol));
    // A mark written without placement goes where the symbol goes by default.
    bool locationOk = location.isEmpty();
    const int where = ScoreXml::symbolLocationFromString(location, locationOk);
    if (!location.isEmpty() && !locationOk)
        addImportError(bridgeBracketed(tr("Invalid articulation location"), location));
    if (!symbolOk || !(locationOk || location.isEmpty()) || !state.slot)
        return;
    // The notes of a chord often carry the chord's marks each: one is enough.
    if (state.slotSymbols.contains({type, where}))
        return;
    state.slotSymbols.insert({type, where});
    auto *item = new NSymbol(this, state.slot, type, toolVoice);
    state.slot->attachArticulation(item, ArticulationLocation(where), -1);
}

void NPaper::addPendingText(int anchorKind, float x, float y, qint64 anchorRef, const QString &text,
                            const QString &placement)
{
    NPaperImportState &state = *importState;
    SnapTextRecord record;
    record.anchorKind = anchorKind;
    record.x = x;
    record.y = y;
    record.anchorRef = anchorRef;
    record.text = text;
    record.above = placement.trimmed() == SharedConstants::locationAbove;
    // Every text of a chord keeps a key of its own.
    snapshot.texts.insert({state.lineKey, state.barKey, state.barGroupKey, state.voiceKey, state.chordKey,
                           anchorKind, state.chordTexts++},
                          record);
}

void NPaper::importElementMarks(const ExportElementRecord &element, bool withWords)
{
    NPaperImportState &state = *importState;
    if (withWords) {
        int i = 0;
        for (const MxmlDirectionWords &words : element.words) {
            if (words.text.isEmpty())
                continue;
            if (state.slotRef != 0)
                addPendingText(23, 0, -16.0f * i, state.slotRef, words.text, words.placement);
            ++i;
        }
    }
    using namespace SharedConstants;
    static const QStringList marks = {symbolCoda,     symbolSegno,    symbolDcAlFine, symbolDcAlCoda,
                                      symbolDsAlFine, symbolDsAlCoda, symbolKodaya,   symbolFine};
    for (const MxmlNavigationMark &mark : element.navigationMarks)
        if (marks.contains(mark.word))
            importBarSymbol(mark.word, mark.side);
}

void NPaper::importBarSymbol(const QString &symbol, const QString &location)
{
    NPaperImportState &state = *importState;
    bool ok = false;
    const bool atLeft = ScoreXml::barSymbolLocationFromString(location, ok);
    if (!ok)
        addImportError(bridgeBracketed(tr("Invalid bar symbol location"), location));
    const int type = ScoreXml::symbolTypeFromString(symbol, ok);
    if (!ok) {
        addImportError(bridgeBracketed(tr("Invalid bar symbol type"), symbol));
        return;
    }
    if (!state.bar)
        return;
    auto *item = new NSymbol(this, state.bar, type, -1);
    state.bar->addSymbol(item, atLeft, -1);
}

void NPaper::importDirectionTexts(const ExportElementRecord &element)
{
    NPaperImportState &state = *importState;
    int i = 0;
    for (const MxmlDirectionRecord &direction : element.directions)
        for (const ExportDirectionSet &type : direction.directionTypes) {
            if (type.wordsText.isEmpty() || state.barRef == 0)
                continue;
            // Words read as a navigation sign are drawn as that sign.
            const auto words = element.words.values();
            if (std::none_of(words.cbegin(), words.cend(),
                             [&type](const MxmlDirectionWords &w) { return w.text == type.wordsText.text; }))
                continue;
            const float x = type.wordsDefaultX.text.trimmed().toFloat();
            const float y = type.wordsDefaultY.text.trimmed().toFloat();
            // Texts at one place stand one above the other, as on a chord.
            addPendingText(22, std::isfinite(x) ? x : 0, (std::isfinite(y) ? y : 0) - 16.0f * i++,
                           state.barRef, type.wordsText.text, direction.placement.text);
        }
}

void NPaper::importDirections(const ExportElementRecord &element)
{
    NPaperImportState &state = *importState;
    for (const MxmlDirectionRecord &direction : element.directions)
        for (const ExportDirectionSet &type : direction.directionTypes) {
            if (!type.dynamics.word.isEmpty()) {
                SnapDynamicRecord record;
                record.type = type.dynamics.word;
                record.startRef = record.endRef = state.slotRef;
                record.affectsBothStaves = record.extendsToStart = record.extendsToEnd =
                    SharedConstants::wordNo;
                snapshot.dynamics.insert(
                    {state.lineKey, state.barKey, state.barGroupKey, state.voiceKey, state.chordKey, 11},
                    record);
            }
            if (!type.wedgeType.word.isEmpty())
                importWedge(type, direction.position);
        }
}

void NPaper::importWedge(const ExportDirectionSet &direction, int position)
{
    NPaperImportState &state = *importState;
    // A file numbers the wedges of each part apart: the same number may be
    // open in several parts at once.
    const QPair<int, int> key = {state.staffParts.value(state.staffIndex, -1),
                                 bridgeIntOrZero(direction.wedgeNumber.text)};
    if (direction.wedgeType.word != SharedConstants::continuationStop) {
        if (state.openWedges.contains(key)) {
            addImportError(tr("Start reference shouldn't be here! (wedge)"));
            return;
        }
        state.openWedges.insert(key, {state.slotRef, direction.wedgeType.word});
        return;
    }
    const auto open = state.openWedges.constFind(key);
    if (open == state.openWedges.constEnd()) {
        addImportError(tr("End reference not found! (wedge)"));
        return;
    }
    // The stop stands before its chord, or after it when it closes the
    // chord's run of notes; which chord of the start's own staff and voice
    // it ends on is known once all of them are.
    const NPaperImportState::SlotPlace here = state.slotPlaces.value(int(state.slotRef));
    SnapDynamicRecord record;
    record.type = open->type;
    record.startRef = open->start;
    record.affectsBothStaves = record.extendsToStart = record.extendsToEnd = SharedConstants::wordNo;
    const SnapPosition pending = {state.lineKey,  state.barKey,   state.barGroupKey,
                                  state.voiceKey, state.chordKey, 12};
    snapshot.dynamics.insert(pending, record);
    state.wedgeStops.insert(
        pending, {here.column, here.onset + (position == 2 ? here.length : 0), importPositionText()});
    state.openWedges.remove(key);
}

void NPaper::importBeams(const ExportElementRecord &element)
{
    NPaperImportState &state = *importState;
    for (const MxmlBeamRecord &beam : element.beams) {
        SnapBeamRecord record;
        record.number = bridgeIntOrZero(beam.number.text);
        record.kind = beam.value.text;
        record.barRef = state.barRef;
        record.chordRef = state.slotRef;
        record.stem = 0;
        state.lowestBeam = qMin(state.lowestBeam, record.number);
        const SnapPosition group = {record.number,     state.lineKey,  state.barKey,
                                    state.barGroupKey, state.voiceKey, 0};
        const SnapPosition key = {record.number,     state.lineKey,  state.barKey,
                                  state.barGroupKey, state.voiceKey, state.chordKey};
        if (record.kind.toLower() == SharedConstants::mxmlTypeBegin) {
            snapshot.beams.insert(key, record);
            state.openBeamGroups.insert(group);
        } else if (state.openBeamGroups.contains(group)) {
            snapshot.beams.insert(key, record);
        }
    }
}

void NPaper::importSlurs(const ExportElementRecord &element)
{
    NPaperImportState &state = *importState;
    for (const MxmlSlurRecord &slur : element.notations.slurs) {
        const int number = bridgeIntOrZero(slur.number.text);
        const SnapPosition open = {state.staffIndex, number};
        if (slur.type.text == SharedConstants::continuationStart) {
            if (state.openSlurs.contains(open))
                addImportError(tr("Start reference shouldn't be here! (slur)"));
            else
                state.openSlurs.insert(open, {state.slotRef, slur.placement.text});
        } else if (slur.type.text == SharedConstants::continuationStop) {
            const auto it = state.openSlurs.constFind(open);
            if (it == state.openSlurs.constEnd()) {
                addImportError(tr("End reference not found! (slur)"));
                continue;
            }
            // A slur joins chords of one voice, as a hairpin does.
            if (state.slotVoices.value(it->first, -1) != state.slotVoices.value(state.slotRef, -1)) {
                addImportWarning(tr("A slur that ends in another voice than it starts in was left out."));
                state.openSlurs.remove(open);
                continue;
            }
            SnapSlurRecord record;
            record.number = number;
            record.kind = SharedConstants::continuationStop;
            record.startRef = it->first;
            record.endRef = state.slotRef;
            record.anchorRef = 0;
            // The stop of a slur seldom repeats the placement its start gave.
            const QString placement = slur.placement.isEmpty() ? it->second : slur.placement.text;
            record.placement = placement == SharedConstants::locationAbove ? 1 : 2;
            snapshot.slurs.insert(
                {state.lineKey, state.barKey, state.barGroupKey, state.voiceKey, state.chordKey, number},
                record);
            state.openSlurs.remove(open);
        }
    }
}

void NPaper::importTuplets(const ExportElementRecord &element, const SnapChordRecord &chord)
{
    NPaperImportState &state = *importState;
    const SnapPosition voiceKey = {state.lineKey, state.barKey, state.barGroupKey, state.voiceKey};
    NPaperImportState::ImpliedTuplet &implied = state.implied;
    if (implied.voiceKey != voiceKey)
        implied = NPaperImportState::ImpliedTuplet();
    bool written = false;
    for (const MxmlTupletRecord &tuplet : element.notations.tuplets) {
        const int number = bridgeIntOrZero(tuplet.number.text);
        SnapPosition open = voiceKey;
        open << number;
        if (tuplet.type.text == SharedConstants::continuationStart) {
            SnapTupletRecord record;
            record.number = number;
            record.kind = SharedConstants::continuationStart;
            record.dividend = bridgeIntOrZero(tuplet.actualNumber.text);
            record.divisor = bridgeIntOrZero(tuplet.normalNumber.text);
            record.startRef = state.slotRef;
            // Two tuplets of one number in one bar are two tuplets.
            SnapPosition key = open;
            key << state.tupletSerial++;
            snapshot.tuplets.insert(key, record);
            state.openTuplets.insert(open, key);
            written = true;
            implied = NPaperImportState::ImpliedTuplet();
        } else if (tuplet.type.text == SharedConstants::continuationStop) {
            const auto it = state.openTuplets.constFind(open);
            if (it != state.openTuplets.constEnd()) {
                auto pending = snapshot.tuplets.find(it.value());
                if (pending != snapshot.tuplets.end())
                    pending->endRef = state.slotRef;
                state.openTuplets.remove(open);
            }
            written = true;
        }
    }
    if (written)
        return;
    for (auto it = state.openTuplets.cbegin(); it != state.openTuplets.cend(); ++it)
        if (it.key().mid(0, 4) == voiceKey)
            return; // inside a written tuplet
    // Notes whose time modification no tuplet covers are still scaled by it:
    // they form tuplets of their own, each as long as its ratio asks.
    const int actual = bridgeIntOrZero(element.timeModification.actualNotes.text);
    const int normal = bridgeIntOrZero(element.timeModification.normalNotes.text);
    if (actual <= 0 || normal <= 0 || actual == normal || chord.value <= 0 || chord.value > 128) {
        implied = NPaperImportState::ImpliedTuplet();
        return;
    }
    const double length = NBarSlot::lengthForRatios(chord.value, qBound(0, chord.dot, 3), {});
    if (implied.pendingKey.isEmpty() || implied.actual != actual || implied.normal != normal) {
        implied = NPaperImportState::ImpliedTuplet();
        implied.voiceKey = voiceKey;
        implied.actual = actual;
        implied.normal = normal;
        implied.target = actual * NBarSlot::lengthForRatios(chord.value, 0, {});
        implied.pendingKey = voiceKey;
        implied.pendingKey << -1 << state.tupletSerial++;
        SnapTupletRecord record;
        record.number = -1;
        record.kind = SharedConstants::continuationStart;
        record.dividend = actual;
        record.divisor = normal;
        record.startRef = state.slotRef;
        snapshot.tuplets.insert(implied.pendingKey, record);
    }
    snapshot.tuplets[implied.pendingKey].endRef = state.slotRef;
    implied.filled += length;
    if (implied.filled >= implied.target - 1e-6)
        implied = NPaperImportState::ImpliedTuplet();
}

// ---- after the walk --------------------------------------------------------------

void NPaper::checkImportedBeams()
{
    const NPaperImportState &state = *importState;
    // Each beam above the lowest number needs a beam of the lowest number
    // at its place; the numbers themselves may be anything a file writes.
    for (auto it = snapshot.beams.cbegin(); it != snapshot.beams.cend(); ++it) {
        if (it.key().value(0) <= state.lowestBeam)
            continue;
        SnapPosition primary = it.key();
        primary[0] = state.lowestBeam;
        if (!snapshot.beams.contains(primary))
            addImportWarning(tr("warning in exception_control_in_beams!"));
    }
}

void NPaper::buildPendingDynamics()
{
    const NPaperImportState &state = *importState;
    bool ok = false;
    const int below = ScoreXml::stemDirectionFromString(SharedConstants::stemDown, ok);
    for (auto it = snapshot.dynamics.begin(); it != snapshot.dynamics.end(); ++it) {
        const auto stop = state.wedgeStops.constFind(it.key());
        if (stop != state.wedgeStops.constEnd()) {
            it->endRef = hairpinEnd(state, it->startRef, stop.value());
            if (it->endRef == 0) {
                addImportError(tr("End reference not found! (wedge)"), stop->position);
                continue;
            }
        }
        const int type = ScoreXml::dynamicTypeFromString(it->type, ok);
        // A mark before the first chord of the score has nothing to stand at.
        if (!ok || !state.slotMap.value(it->startRef, nullptr))
            continue;
        auto *dynamic = new NDynamic(this, this);
        dynamic->setAffectsBothStaves(false);
        dynamic->setExtendToBarStart(false);
        dynamic->setExtendToBarEnd(false);
        dynamic->setStaffPos(StemType(below));
        dynamic->setDynamicType(DynamicType(type));
        dynamic->setSlots(state.slotMap.value(it->startRef, nullptr),
                          state.slotMap.value(it->endRef, nullptr));
    }
}

void NPaper::buildPendingTexts()
{
    const NPaperImportState &state = *importState;
    QFont font(SharedConstants::textFontFamily);
    font.setPixelSize(18);
    for (auto it = snapshot.texts.cbegin(); it != snapshot.texts.cend(); ++it) {
        const int anchorKind = it.key().value(5);
        QGraphicsItem *anchor = nullptr;
        if (anchorKind == 22)
            anchor = state.barMap.value(it->anchorRef, nullptr);
        else if (anchorKind == 23)
            anchor = state.slotMap.value(it->anchorRef, nullptr);
        if (!anchor)
            continue;
        auto *text = new NSyllable(this, anchor, 1, -1, true, true);
        text->setFont(font, false);
        text->setPlainText(it->text, true);
        text->appendString(it->text);
        text->setPos(it->x, it->y);
        if (it->above)
            textsAbove.insert(text);
    }
}

void NPaper::buildPendingBeams()
{
    const NPaperImportState &state = *importState;
    // A beam is made once its chords are known: a file's beam that finds
    // fewer than two of its chords (a stray begin, an end in another voice)
    // would be a beam of one chord, which no export writes back.
    NBar *bar = nullptr;
    int voice = -1;
    QList<NBarSlot *> members;
    auto build = [this, &bar, &voice, &members] {
        if (bar && members.size() >= 2) {
            auto *beam = new NBeam(this, bar);
            beam->setStemType(StemAuto);
            beam->voice = voice;
            for (NBarSlot *slot : qAsConst(members))
                beam->add(slot);
        }
        members.clear();
    };
    for (auto it = snapshot.beams.cbegin(); it != snapshot.beams.cend(); ++it) {
        if (it.key().value(0) != state.lowestBeam)
            break;
        if (it->kind.toLower() == SharedConstants::mxmlTypeBegin) {
            build();
            bar = state.barMap.value(it->barRef, nullptr);
        }
        NBarSlot *slot = state.slotMap.value(it->chordRef, nullptr);
        // A member the score file could not hold (a rest where a note's
        // pitch was unreadable, another bar or voice) is left out here too,
        // so the saved score reads back as it was.
        if (!bar || !slot || members.contains(slot) ||
            !NBeam::canJoin(bar, slot, members.isEmpty() ? -1 : members.first()->voice))
            continue;
        voice = state.slotVoices.value(it->chordRef, -1);
        members.append(slot);
    }
    build();
}

void NPaper::buildPendingSlurs()
{
    const NPaperImportState &state = *importState;
    for (const SnapSlurRecord &record : qAsConst(snapshot.slurs)) {
        if (!state.slotMap.value(record.startRef, nullptr))
            continue;
        auto *slur = new NSlur(this, this);
        slur->setStaffPos(record.placement == 1 ? StemUp : StemDown);
        slur->setSlots(state.slotMap.value(record.startRef, nullptr),
                       state.slotMap.value(record.endRef, nullptr));
    }
}

void NPaper::buildPendingTuplets()
{
    const NPaperImportState &state = *importState;
    for (const SnapTupletRecord &record : qAsConst(snapshot.tuplets)) {
        // A ratio of nothing would divide every length it scales by zero.
        if (record.dividend <= 0 || record.divisor <= 0 || !state.slotMap.value(record.startRef, nullptr))
            continue;
        auto *tuplet = new NTuplet(this, this);
        tuplet->setStaffPos(StemType(record.staffPos));
        tuplet->setTupletType(record.dividend, record.divisor);
        tuplet->setSlots(state.slotMap.value(record.startRef, nullptr),
                         state.slotMap.value(record.endRef, nullptr));
    }
}

} // namespace NObjects
