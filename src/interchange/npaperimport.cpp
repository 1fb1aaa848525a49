// The score document's side of the MusicXML import: it runs the converters,
// keeps their snapshot and builds staves, lines, columns, bars, slots, notes
// and lyrics from it. The converters never see a score item.
#include <QCoreApplication>
#include <QFont>
#include <cmath>

#include "fileformat/readerlimits.h"
#include "fileformat/scorexml.h"
#include "interchange/keysignaturetable.h"
#include "interchange/lyricsyllabic.h"
#include "interchange/mxmlconverter_class.h"
#include "interchange/npaperimportstate.h"
#include "kit/messagereporter.h"
#include "score/commondenominator.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"
#include "score/pitch.h"
#include "score/sharedconstants.h"

namespace NObjects {

void NPaper::addImportError(const QString &text, const QString &position)
{
    snapshot.messages.append({QStringLiteral("NPaper"), QStringLiteral("Error"),
                              position.isEmpty() ? importPositionText() : position, text, -1, -1});
}

void NPaper::addImportWarning(const QString &text)
{
    snapshot.messages.append(
        {QStringLiteral("NPaper"), QStringLiteral("Warning"), importPositionText(), text, -1, -1});
}

QString NPaper::importPositionText() const
{
    if (!importState || (interchangeMode != 1 && interchangeMode != 2))
        return QStringLiteral("-");
    const NPaperImportState &s = *importState;
    if (s.barGroupKey < 0 && s.barKey < 0 && s.voiceKey < 0)
        return QStringLiteral("-");
    return QStringLiteral("%1, %2, %3, %4, %5")
        .arg(s.barGroupKey)
        .arg(s.barKey)
        .arg(s.voiceKey)
        .arg(s.chordKey)
        .arg(s.noteKey);
}

void NPaper::resetImportState()
{
    if (importState)
        *importState = NPaperImportState();
    snapshot.dynamics.clear();
    snapshot.beams.clear();
    snapshot.tuplets.clear();
    snapshot.slurs.clear();
    snapshot.texts.clear();
}

void NPaper::importMusicXml(const QString &text, InputKind fileType)
{
    interchangeMode = 1;
    setupDefaultAccidentals(true, true, true);
    setupDefaultTunings(true, true, true);
    {
        mxmlConverter_class converter;
        const QString fileName =
            fileBaseName.isEmpty() ? QString() : fileBaseName + QLatin1Char('.') + fileSuffix;
        snapshot = converter.importMusicXml(text, fileName);
    }
    accidentals += snapshot.accidentals;
    // A document without a bar to show opens no window: the converter has
    // told the user why, unless the document was only empty of music.
    if (snapshot.lines.isEmpty() || snapshot.staffGroups.isEmpty()) {
        loadFailed = true;
        if (!snapshot.refused)
            MessageReporter::warning(nullptr, tr("The MusicXML score could not be opened."),
                                     tr("It holds no staves or bars."));
        return;
    }
    showProgress(false, fileType);

    NPaperImportState state;
    importState = &state;
    staffGroups.clear();
    qDeleteAll(lines);
    lines.clear();
    resetImportState();

    setTitleTexts(snapshot.title, snapshot.subtitle, snapshot.composer, snapshot.lyricist, snapshot.maqam,
                  snapshot.usul);
    setMetaData(snapshot.author, snapshot.description, snapshot.keywords);
    state.lineKey = snapshot.lines.firstKey();

    importStaves();
    // Applying the page set-up lays out what exists and switches layout on;
    // the lines filled below must wait for the one layout at the end.
    const bool layoutWas = layoutEnabled;
    importPageLayout();
    layoutEnabled = layoutWas;

    int total = 0;
    for (const auto &line : qAsConst(snapshot.lines))
        for (const SnapBarGroupRecord &group : line)
            total += group.bars.size();
    const bool stepping = total > 0 && fileType != InputPreviewXml;

    int done = 0;
    // The walk takes the bar records over and drops each bar group's once it
    // is built: they hold every element the reader made, and would otherwise
    // stay beside the score while it is laid out and for its life.
    QMap<int, QMap<int, SnapBarGroupRecord>> linesToBuild;
    linesToBuild.swap(snapshot.lines);
    for (auto line = linesToBuild.begin(); line != linesToBuild.end(); line = linesToBuild.erase(line)) {
        state.lineKey = line.key();
        lines.append(new NLine(this, this));
        for (auto group = line->begin(); group != line->end(); group = line->erase(group)) {
            state.barGroupKey = group.key();
            state.barKey = state.voiceKey = state.chordKey = state.noteKey = -1;
            importColumn(group.value());
            for (auto bar = group->bars.cbegin(); bar != group->bars.cend(); ++bar) {
                // Steps run no pending events: each would rebuild the chords
                // read so far, which the layout at the end rebuilds again.
                if (stepping)
                    stepProgress(done++, total);
                state.barKey = bar.key();
                state.voiceKey = state.chordKey = state.noteKey = -1;
                importBar(bar.value(), bar.key());
                if (bar->barRepeats != 0 || !state.bar)
                    continue;
                for (auto voice = bar->voices.cbegin(); voice != bar->voices.cend(); ++voice) {
                    state.voiceKey = voice.key();
                    state.chordKey = state.noteKey = -1;
                    state.voice = voice->voiceNumber;
                    state.voiceTime = 0;
                    toolVoice = state.voice; // new syllables and articulations take it
                    for (auto chord = voice->chords.cbegin(); chord != voice->chords.cend(); ++chord) {
                        state.chordKey = chord.key();
                        state.noteKey = -1;
                        importChord(chord.value());
                    }
                }
                state.voice = -1;
            }
            state.bar = nullptr;
        }
        state.column = nullptr;
    }
    state.barGroupKey = state.barKey = state.voiceKey = state.chordKey = state.noteKey = -1;

    checkImportedBeams();
    buildPendingDynamics();
    buildPendingTexts();
    buildPendingBeams();
    buildPendingSlurs();
    buildPendingTuplets();
    undoStack.clear();
    emit stavesChanged();
    importState = nullptr;
}

// A file that beams nothing is beamed as a score entered by hand would be,
// by the beat groups of its bars; one that writes beams keeps its own.
void NPaper::beamImportedScore()
{
    if (!autobeam || !snapshot.beams.isEmpty() || lines.isEmpty())
        return;
    autobeamAllSlots();
    undoStack.clear();
}

void NPaper::importStaves()
{
    NPaperImportState &state = *importState;
    for (const SnapStaffGroupRecord &groupRecord : qAsConst(snapshot.staffGroups)) {
        // Each part of the file is a group of staves.
        state.staffParts.insert(state.staffParts.size(), groupRecord.staves.size(), staffGroups.size());
        StaffGroupRecord group;
        group.longName = groupRecord.longName;
        group.shortName = groupRecord.shortName;
        group.groupLine = GroupLineNone;
        for (const SnapStaffRecord &staffRecord : groupRecord.staves) {
            StaffRecord staff(group);
            staff.longName = staffRecord.longName;
            staff.shortName = staffRecord.shortName;
            // A staff of no lines or of hundreds cannot be drawn or laid out.
            staff.lines = qBound(0, staffRecord.lines, 15);
            staff.timbre = staffRecord.timbre;
            staff.max = 18;
            staff.min = -10;
            staff.black = -1;
            staff.quiet = false;
            staff.dynamicHeight = false;
            group.staves.append(staff);
        }
        staffGroups.append(group);
    }
}

void NPaper::importPageLayout()
{
    float width = snapshot.pageWidth > 0 ? snapshot.pageWidth : pageWidth;
    float height = snapshot.pageHeight > 0 ? snapshot.pageHeight : pageHeight;
    float left = snapshot.leftMargin > 0 ? snapshot.leftMargin : leftMargin;
    float right = snapshot.rightMargin > 0 ? snapshot.rightMargin : rightMargin;
    float top = snapshot.topMargin > 0 ? snapshot.topMargin : topMargin;
    float bottom = snapshot.bottomMargin > 0 ? snapshot.bottomMargin : bottomMargin;
    float title = snapshot.titleHeight > 0 ? snapshot.titleHeight : titleHeight;
    const bool valid = width >= 0.001f && height >= 0.001f && left >= 0 && right >= 0 && top >= 0 &&
                       bottom >= 0 && title >= 0 && snapshot.staffScale >= 0.001f &&
                       left + right <= width - 0.001f && top + bottom <= height - 0.001f &&
                       snapshot.extraPages >= 0;
    // An invalid page keeps the document's own, but the title fields are
    // shown as for any import, so that its export reads back the same.
    if (!valid) {
        addImportError(tr("Invalid Layout"));
        width = pageWidth;
        height = pageHeight;
        left = leftMargin;
        right = rightMargin;
        top = topMargin;
        bottom = bottomMargin;
        title = titleHeight;
    }
    setPageLayout({width, height, left, right, top, bottom, title, true, true, true, true, false, false, 1.0f,
                   extraPages, true, true});
    staffScale = 1.0f;
}

void NPaper::importColumn(const SnapBarGroupRecord &record)
{
    NPaperImportState &state = *importState;
    bool ok = false;
    const BarLineType startLine = ScoreXml::barLineFromString(record.startLine, ok);
    if (!ok)
        addImportError(tr("Invalid start bar line type!") + QStringLiteral(" [") + record.startLine +
                       QLatin1Char(']'));
    const BarLineType endLine = ScoreXml::barLineFromString(record.endLine, ok);
    if (!ok)
        addImportError(tr("Invalid end bar line type!") + QStringLiteral(" [") + record.endLine +
                       QLatin1Char(']'));
    const int ending = record.ending.toInt(&ok);
    if (!ok || ending < 0)
        addImportError(tr("Invalid ending number!") + QStringLiteral(" [") + record.ending +
                       QLatin1Char(']'));

    auto *column = new NLineSlot(this, nullptr);
    state.column = column;
    ++state.columnIndex;
    column->setBaseTimeSig(record.beatNumber, record.beatValue);
    // Beats written as groups ("2+2+2+3", the aksak measures) are the
    // bar's beat groups, in whole notes.
    const QStringList groups = record.beatNumber.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    const int beatValue = record.beatValue.trimmed().toInt();
    if (groups.size() > 1 && beatValue > 0 && beatValue <= ReaderLimits::maxBeatType) {
        QList<float> lengths;
        for (const QString &group : groups) {
            const int beats = group.trimmed().toInt();
            if (beats <= 0 || beats > ReaderLimits::maxMeasureBeats)
                break;
            lengths.append(float(beats) / float(beatValue));
        }
        if (lengths.size() == groups.size())
            column->setBaseTimeSigList(lengths);
    }
    column->setBarLines(startLine, endLine);
    // Endings beyond any a score shows would only widen the bracket's text.
    column->setEndingLine(qBound(0, ending, 99));
    column->setLineBreak(record.lineBreak == SharedConstants::wordYes);
    placeLineSlot(-1, column, -1);

    if (record.tempoBeat > 0 && record.tempoPerMinute > 0) {
        auto *tempo = new NTempo(this, column, QString::number(record.tempoPerMinute), 4, 0);
        tempo->setValues(record.tempoBeat, qBound(0, record.tempoDots, 3));
        column->setTempoMark(tempo);
    }
}

void NPaper::importBar(const SnapBarRecord &record, int staffIndex)
{
    NPaperImportState &state = *importState;
    state.bar = nullptr;
    const QUuid tuning = importTuning(record);
    // The column made one bar per staff; a key beyond them has no staff.
    if (!state.column || staffIndex < 0 || staffIndex >= state.column->bars.size())
        return;
    NBar *bar = state.column->bars.at(staffIndex);
    if (!bar)
        return;
    state.bar = bar;
    state.barRef = state.nextRef++;
    state.barMap.insert(state.barRef, bar);
    state.staffIndex = staffIndex;

    bool ok = false;
    const int clef = ScoreXml::clefTypeFromString(record.clefType, ok);
    bar->setClefType(clef, true);
    if (!ok)
        addImportError(tr("Invalid ClefType") + QLatin1Char('[') + record.clefType + QLatin1Char(']'));
    bar->setClefLine(record.clefLevel, false, true);
    bar->setKeySignature(tuning, true);
    bar->setRepeats(qBound(0, record.barRepeats, 99));
}

QUuid NPaper::importTuning(const SnapBarRecord &record)
{
    if (record.keyInCommas)
        return importMakamTuning(record);
    const KeySignatureTable &table = KeySignatureTable::instance();
    const KeySignatureTable::Entry *named = table.find(record.tuningKey);
    const bool found = named != nullptr;
    if (!found)
        addImportWarning(tr("Tuning not found and set to default. (fifths = 0)"));
    const KeySignatureTable::Entry &entry = found ? *named : table.defaultEntry();
    int index = -1;
    for (int i = 0; i < tunings.size() && index < 0; ++i) {
        if (entry.hasId(makeCommonDenominator(tunings.at(i).name, 1)))
            index = i;
    }
    if (record.keyLevelsDecide) {
        // The file wrote its key's accidentals: the tuning must carry them,
        // or notes the key alters would change pitch.
        const QString name =
            found && !entry.isMakam() && entry.fifths != QLatin1String("0") ? entry.englishName : QString();
        return importTuningWithKey(record.keyWritten, name, index);
    }
    if (index < 0) {
        addImportError(tr("Tuning id not found! Tuning name:") + QStringLiteral(" [") + record.tuningKey +
                       QLatin1Char(']'));
        // Without the named tuning, one that carries the key's accidentals
        // still keeps every note at its pitch.
        return importTuningWithKey(record.keyWritten, entry.englishName, -1);
    }
    const QUuid id = tunings.at(index).id;
    if (findTuningIndex(id) < 0)
        addImportError(tr("Tuning index not found! Tuning id:") + QStringLiteral(" [") + id.toString() +
                       QLatin1Char(']'));
    return id;
}

QUuid NPaper::importTuningWithKey(const QList<LevelAccidental> &key, const QString &name, int baseIndex)
{
    NPaperImportState &state = *importState;
    const QMap<int, QUuid> wanted = keyBySteps(key);
    // The tuning the key names, when it carries that key signature; then any
    // tuning of seven steps that does; then one made for it.
    if (baseIndex >= 0 && tunings.at(baseIndex).levels.size() == Pitch::stepsPerOctave &&
        keyBySteps(tunings.at(baseIndex).keySignature) == wanted)
        return importKeyOrder(baseIndex, key);
    for (int i = 0; i < tunings.size(); ++i)
        if (tunings.at(i).levels.size() == Pitch::stepsPerOctave &&
            keyBySteps(tunings.at(i).keySignature) == wanted)
            return importKeyOrder(i, key);
    const QString text = keyStepsText(wanted);
    const auto made = state.keyTunings.constFind(text);
    if (made != state.keyTunings.constEnd())
        return made.value();

    int base =
        baseIndex >= 0 && tunings.at(baseIndex).levels.size() == Pitch::stepsPerOctave ? baseIndex : -1;
    for (int i = 0; i < tunings.size() && base < 0; ++i)
        if (tunings.at(i).levels.size() == Pitch::stepsPerOctave)
            base = i;
    if (base < 0)
        return QUuid();
    const QUuid id = importMadeTuning(
        key, name.isEmpty() ? tr("Imported key signature %1").arg(state.keyTunings.size() + 1) : name,
        QString(), base);
    state.keyTunings.insert(text, id);
    return id;
}

QUuid NPaper::importMadeTuning(const QList<LevelAccidental> &key, const QString &name,
                               const QString &description, int baseIndex)
{
    TuningRecord tuning = tunings.at(baseIndex);
    tuning.id = QUuid::createUuid();
    tuning.name = name;
    if (!description.isEmpty())
        tuning.description = description;
    tuning.sortKey = makeCommonDenominator(tuning.name, 1);
    tuning.keySignature = key;
    tunings.append(tuning);
    return tuning.id;
}

QUuid NPaper::importKeyOrder(int tuningIndex, const QList<LevelAccidental> &key)
{
    // The tuning keeps its accidentals and their places on the staff; only
    // the order they are engraved in follows the file.
    TuningRecord &tuning = tunings[tuningIndex];
    QList<LevelAccidental> rest = tuning.keySignature;
    QList<LevelAccidental> ordered;
    for (const LevelAccidental &entry : key) {
        const int step = Pitch::stepOfTuningLevel(entry.level);
        for (int i = 0; i < rest.size(); ++i)
            if (Pitch::stepOfTuningLevel(rest.at(i).level) == step) {
                ordered.append(rest.takeAt(i));
                break;
            }
    }
    ordered += rest;
    if (ordered != tuning.keySignature)
        tuning.keySignature = ordered;
    return tuning.id;
}

void NPaper::importChord(const SnapChordRecord &record)
{
    NPaperImportState &state = *importState;
    state.chordTexts = 0;
    const bool loneMeasureRest = record.notes.size() == 1 && record.notes.first().element.measureRest;
    NBarSlot *slot = nullptr;
    if (loneMeasureRest) {
        importDirectionTexts(record.notes.first().element);
    } else {
        NBar *bar = state.bar;
        // Built first by the layout that ends the reading, with its notes.
        slot = new NBarSlot(bar->areaHeight(false) + bar->contentTop(false), qBound(0, state.voice, 3), this,
                            bar, true);
        state.slot = slot;
        state.slotRef = state.nextRef++;
        state.slotMap.insert(state.slotRef, slot);
        state.slotVoices.insert(state.slotRef, state.voice);
        state.slotSymbols.clear();
        placeImportedSlot(record);

        using namespace SharedConstants;
        // A chord without a value of its own is still a chord: a quarter.
        slot->setSlotValue(record.value > 0 && record.value <= 128 ? record.value : 4);
        slot->setDotCount(qBound(0, record.dot, 3));
        slot->setStemType(StemAuto);
        slot->setGrace(record.grace == wordYes);
        slot->setGraceBeforeNote(record.graceBefore == wordYes);
        slot->setGraceSlash(record.graceSlash == wordYes);
        slot->setTremoloCount(qBound(0, record.tremolo.toInt(), 5));
        slot->setBreaksBeam(false);
        slot->setBeamDir(BeamAuto);
        slot->setRestVisible(record.printObject != wordNo);
        slot->setGlobalHorizontalOffset(0);
        slot->setLocalHorizontalOffset(0);

        if (!record.notes.isEmpty()) {
            const ExportElementRecord &first = record.notes.first().element;
            QFont font(SharedConstants::textFontFamily);
            font.setPixelSize(17);
            // An empty lyric draws nothing: it gets an item only when a
            // later verse of the chord needs its place.
            int verses = 0;
            int verse = 0;
            for (const MxmlLyricRecord &lyric : first.lyrics) {
                ++verse;
                if (!lyric.text.text.isEmpty())
                    verses = verse;
            }
            for (const MxmlLyricRecord &lyric : first.lyrics) {
                if (verses-- == 0)
                    break;
                // Made without a parent: attaching makes it the chord's child.
                auto *syllable = new NSyllable(this, nullptr, 0, toolVoice, false, true);
                syllable->setFont(font, false);
                const QString text = LyricSyllabic::scoreText(lyric);
                syllable->setPlainText(text, true);
                syllable->appendString(text);
                slot->attachSyllable(syllable, -1);
            }
            importDirections(first);
            importBeams(first);
            importSlurs(first);
            importTuplets(first, record);
        }
    }
    for (auto note = record.notes.cbegin(); note != record.notes.cend(); ++note) {
        state.noteKey = note.key();
        // A rest keeps its fermata and marks as a note does; its level is none.
        if (note->element.measureRest || !slot)
            importElementMarks(note->element, !loneMeasureRest);
        else
            importNote(note.value());
    }
    if (slot)
        state.bar->addSlot(slot, -1, qBound(0, state.voice, 3));
    state.slot = nullptr;
}

void NPaper::placeImportedSlot(const SnapChordRecord &record)
{
    NPaperImportState &state = *importState;
    // The file's own durations place the chords of a measure against one
    // another, whatever the staff or voice; a grace chord takes no time.
    double length = 0;
    if (!record.notes.isEmpty() && record.grace != SharedConstants::wordYes)
        length = record.notes.first().element.duration.text.trimmed().toDouble();
    if (!std::isfinite(length) || length < 0)
        length = 0;
    QVector<qint64> &run = state.voiceSlots[{state.staffIndex, state.voice}];
    if (state.slotPlaces.size() <= state.slotRef)
        state.slotPlaces.resize(int(state.slotRef) + 1);
    state.slotPlaces[int(state.slotRef)] = {state.columnIndex, state.staffIndex, state.voice,
                                            int(run.size()),   state.voiceTime,  length};
    run.append(state.slotRef);
    state.voiceTime += length;
}

void NPaper::importNote(const SnapNoteRecord &note)
{
    NPaperImportState &state = *importState;
    if (note.level != MxmlNoValue) {
        // Levels far outside any staff would only make a chord of ledger lines.
        const int level = qBound(-100, note.level, 100);
        const QUuid accidental = accidentalIndex(note.accidental) >= 0 ? note.accidental : QUuid();
        state.slot->addNote(level, accidental);
        state.slot->setNoteTie(level, note.tied);
    }
    const ExportElementRecord &element = note.element;
    const MxmlNotationsRecord &notations = element.notations;
    importArticulation(notations.fermata.fermataWord, notations.fermata.typeWord);
    importArticulation(notations.arpeggiate.arpeggiateWord, notations.arpeggiate.directionWord);
    for (const MxmlOrnamentRecord &ornament : notations.ornaments)
        importArticulation(ornament.nameWord, ornament.placementWord);
    for (const MxmlArticulationRecord &articulation : notations.articulations)
        importArticulation(articulation.nameWord, articulation.placementWord);
    importElementMarks(element, true);
}

} // namespace NObjects
