// Tunings and accidental symbols: their elements inside a score, and the two
// stand-alone readers that pick them out of any document of the format.
#include <cmath>

#include "fileformat/nscorexmlreader.h"
#include "fileformat/readerlimits.h"
#include "score/commondenominator.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace SC = SharedConstants;

namespace {
constexpr int tuningMaxLevel = ReaderLimits::maxTuningLevel;
constexpr float tuningMaxOctave = ReaderLimits::maxOctaveRatio;

bool outsideFrequencyRange(float value)
{
    return value < -ReaderLimits::minLevelFrequency || std::fabs(value) < ReaderLimits::minLevelFrequency;
}
} // namespace

// ---- stand-alone readers ---------------------------------------------------

QVector<TuningRecord> NScoreXmlReader::readTuningDocument(const QString &text, bool *ok, QString *error)
{
    standAlone = true;
    importedTunings.clear();
    if (refuseShape(text, ok, error))
        return {};
    QXmlStreamReader reader(text);
    xml = &reader;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndElement)
            continue;
        const QString name = reader.name().toString().toLower();
        if (token == QXmlStreamReader::EndElement) {
            if (name == SC::xmlTuning)
                endTuning();
        } else if (name == SC::xmlScore) {
            // Only the generation is taken from the root: it says how the
            // key signatures name their accidentals.
            intAttribute(SC::xmlGeneration, &generation);
            if (generation == 1) {
                QVector<AccidentalSymbol> builtin;
                useGenerationOneSteps(builtin);
            }
        } else if (name == SC::xmlTuning) {
            readTuning();
        } else if (name == SC::xmlLevel) {
            readLevel();
        } else if (name == SC::xmlKeysignature) {
            readKeySignature();
        } else if (name == SC::xmlKeymap) {
            readKeyMap();
        }
    }
    delete currentTuning;
    currentTuning = nullptr;
    return standAloneResult(importedTunings, ok, error);
}

QVector<AccidentalSymbol> NScoreXmlReader::importAccidentalSymbols(const QString &text, bool *ok,
                                                                   QString *error)
{
    standAlone = true;
    importedAccidentals.clear();
    if (refuseShape(text, ok, error))
        return {};
    QXmlStreamReader reader(text);
    xml = &reader;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name().compare(SC::xmlFsymbol, Qt::CaseInsensitive) == 0)
            readForeignSymbol(true, 1);
    }
    return standAloneResult(importedAccidentals, ok, error);
}

bool NScoreXmlReader::refuseShape(const QString &text, bool *ok, QString *error)
{
    // Its tunings and accidentals are counted before any is made.
    QString refusal = ReaderLimits::checkXmlShape(text);
    if (refusal.isEmpty())
        refusal = countScore(text);
    if (refusal.isEmpty())
        return false;
    if (ok)
        *ok = false;
    if (error)
        *error = refusal;
    return true;
}

template <typename Record>
QVector<Record> NScoreXmlReader::standAloneResult(QVector<Record> &result, bool *ok, QString *error)
{
    const bool success = !xml->hasError();
    if (ok)
        *ok = success;
    if (!success) {
        if (error)
            *error = xml->errorString();
        result.clear();
    }
    xml = nullptr;
    return result;
}

// ---- tuning ------------------------------------------------------------------

void NScoreXmlReader::readTuning()
{
    if (currentTuning || (readingScore() && tuningListDone)) {
        fail(tr("XML: Misplaced tuning element"));
        return;
    }
    currentTuning = new TuningRecord(attribute(SC::xmlName));
    currentTuning->levels.clear();
    currentTuningKeyMapCleared = false;
    if (readingScore()) {
        QString error;
        const QString idText = attribute(SC::xmlId);
        currentTuning->id = identifierFor(idText, currentTuning->id);
        if (!ScoreXml::checkIdAndIdentifier(tuningIdMap, idText, currentTuning->id, &error)) {
            fail(error);
            return;
        }
        tuningIdMap.insert(idText, currentTuning->id);
    }
    currentTuning->sortKey = makeCommonDenominator(currentTuning->name, 1);
    currentTuning->description = attribute(SC::xmlDescription);
    currentTuning->author = attribute(SC::xmlAuthor);
    float octave = 0;
    realAttribute(SC::xmlOctave, &octave);
    if (outsideFrequencyRange(octave) || octave > tuningMaxOctave) {
        fail(tr("XML: Invalid octave ratio"));
        return;
    }
    currentTuning->octave = octave;
}

void NScoreXmlReader::readLevel()
{
    if (!currentTuning) {
        fail(tr("XML: Misplaced level element"));
        return;
    }
    float value = 0;
    realAttribute(SC::xmlValue, &value);
    if (outsideFrequencyRange(value)) {
        fail(tr("XML: Invalid frequency value"));
        return;
    }
    int level = 0;
    intAttribute(SC::xmlAt, &level);
    if (!withinReach(level, tuningMaxLevel)) {
        fail(tr("XML: Invalid staff level"));
        return;
    }
    currentTuning->levels.insert(level, value);
    if (hasAttribute(SC::xmlCents))
        currentTuning->centsTexts.insert(level, attribute(SC::xmlCents));
    if (hasAttribute(SC::xmlFraction))
        currentTuning->fractionTexts.insert(level, attribute(SC::xmlFraction));
}

void NScoreXmlReader::readKeySignature()
{
    if (!currentTuning) {
        fail(tr("XML: Misplaced key signature element"));
        return;
    }
    QUuid accidental;
    if (generation == 1) {
        if (!stepAccidental(SC::xmlType, &accidental))
            return;
    } else {
        accidental = QUuid(attribute(SC::xmlId));
    }
    if (accidental.isNull()) {
        fail(tr("XML: Invalid accidental ID"));
        return;
    }
    int level = 0;
    intAttribute(SC::xmlLevel, &level);
    if (!withinReach(level, tuningMaxLevel)) {
        fail(tr("XML: Invalid staff level"));
        return;
    }
    currentTuning->keySignature.append(LevelAccidental(level, accidental));
}

void NScoreXmlReader::readKeyMap()
{
    if (!currentTuning) {
        fail(tr("XML: Misplaced key signature element"));
        return;
    }
    // Each tuning's own entries replace its default map as a whole.
    if (!currentTuningKeyMapCleared) {
        currentTuningKeyMapCleared = true;
        currentTuning->keyMap.clear();
    }
    int key = 0;
    if (!intAttribute(SC::xmlMidikey, &key) || key < 0 || key > 127) {
        fail(tr("XML: Invalid MIDI key"));
        return;
    }
    int level = 0;
    if (!intAttribute(SC::xmlLevel, &level) || !withinReach(level, tuningMaxLevel)) {
        fail(tr("XML: Invalid MIDI keymap level"));
        return;
    }
    currentTuning->keyMap.insert(char(key), LevelAccidental(level, QUuid(attribute(SC::xmlAccidental))));
}

void NScoreXmlReader::endTuning()
{
    if (!currentTuning) {
        fail(tr("XML: Misplaced tuning element"));
        return;
    }
    if (currentTuning->levels.isEmpty()) {
        fail(tr("XML: Missing frequency data"));
        return;
    }
    if (readingScore())
        paper->tunings.append(*currentTuning);
    else
        importedTunings.append(*currentTuning);
    delete currentTuning;
    currentTuning = nullptr;
}

void NScoreXmlReader::readDeprecatedAccidental()
{
    if (generation > 1) {
        fail(tr("XML: Deprecated accidental element"));
        return;
    }
    if (!currentTuning) {
        fail(tr("XML: Misplaced accidental element"));
        return;
    }
    QUuid id;
    if (!stepAccidental(SC::xmlType, &id))
        return;
    float value = 0;
    realAttribute(SC::xmlValue, &value);
    // A step without an accidental of the document changes nothing.
    if (id.isNull())
        return;
    for (AccidentalSymbol &symbol : paper->accidentals)
        if (symbol.id == id)
            symbol.value = value;
}

// ---- accidental symbol ---------------------------------------------------------

void NScoreXmlReader::readForeignSymbol(bool importing, int requiredKind)
{
    AccidentalSymbol symbol;
    symbol.id = QUuid(attribute(SC::xmlId));
    if (!importing) {
        if (accidentalIds.size() != paper->accidentals.size()) {
            accidentalIds.clear();
            for (const AccidentalSymbol &existing : qAsConst(paper->accidentals))
                accidentalIds.insert(existing.id);
        }
        if (accidentalIds.contains(symbol.id)) {
            fail(tr("XML: Foreign symbol ID collision"));
            return;
        }
    }
    symbol.name = attribute(SC::xmlName);
    bool ok = false;
    symbol.kind = ScoreXml::symbolForFromString(attribute(SC::xmlSymbolFor), ok);
    if (!ok) {
        fail(tr("XML: Invalid foreign symbol type"));
        return;
    }
    if (requiredKind != 0 && symbol.kind != requiredKind)
        return;
    if (!realAttribute(SC::xmlScale, &symbol.scale)) {
        fail(tr("XML: Invalid symbol scale factor"));
        return;
    }
    if (!realAttribute(SC::xmlXOffset, &symbol.xOffset)) {
        fail(tr("XML: Invalid symbol x-offset"));
        return;
    }
    if (!realAttribute(SC::xmlYOffset, &symbol.yOffset)) {
        fail(tr("XML: Invalid symbol y-offset"));
        return;
    }
    if (symbol.kind == 1 && !realAttribute(SC::xmlAccidentalValue, &symbol.value)) {
        fail(tr("XML: Invalid accidental value"));
        return;
    }
    symbol.svg = xml->readElementText(QXmlStreamReader::SkipChildElements).toUtf8();
    if (xml->hasError() || symbol.kind != 1)
        return;
    if (importing)
        importedAccidentals.append(symbol);
    else {
        paper->accidentals.append(symbol);
        accidentalIds.insert(symbol.id);
    }
}

} // namespace NObjects
