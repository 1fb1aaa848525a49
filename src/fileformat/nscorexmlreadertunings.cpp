// Tunings and accidental symbols: their elements inside a score, and the two
// stand-alone readers that pick them out of any document of the format.
#include <cmath>

#include "fileformat/nscorexmlreader.h"
#include "fileformat/scorexmlvalues.h"
#include "fileformat/xmlshapescan.h"
#include "score/commondenominator.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace SC = SharedConstants;

// ---- stand-alone readers ---------------------------------------------------

QVector<TuningRecord> NScoreXmlReader::readTuningDocument(const QString &text, bool *ok, QString *error)
{
    // Stand-alone mode sends finished tunings to importedTunings instead of a paper. The fresh
    // structure and the emptied list keep results of an earlier run out of this one.
    standAlone = true;
    structure = ScoreXmlStructure(false);
    importedTunings.clear();
    if (refuseShape(text, ok, error))
        return {};
    QXmlStreamReader reader(text);
    xml = &reader;
    // Elements are picked out wherever they stand, without following the nesting, and a refusal by
    // one of the read methods does not end the loop here. An error of the stream does, since
    // atEnd() is then true as well; standAloneResult reports it.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token != QXmlStreamReader::StartElement && token != QXmlStreamReader::EndElement)
            continue;
        // Names are compared in lower case, so the spelling of the element names in the document
        // does not matter.
        const QString name = reader.name().toString().toLower();
        if (token == QXmlStreamReader::EndElement) {
            if (name == SC::xmlTuning)
                endTuning();
        } else if (name == SC::xmlScore) {
            // Only the generation is taken from the root: it says how the
            // key signatures name their accidentals.
            generation = currentAttributes().integer(SC::xmlGeneration);
            structure.setGeneration(generation);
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
    // A tuning that was opened but not finished by endTuning is still held here, for instance when
    // the document breaks off. It is freed and not returned; after a proper end the pointer is
    // null and the delete does nothing.
    delete currentTuning;
    currentTuning = nullptr;
    return standAloneResult(importedTunings, ok, error);
}

QVector<AccidentalSymbol> NScoreXmlReader::importAccidentalSymbols(const QString &text, bool *ok,
                                                                   QString *error)
{
    // Works like the tuning reader above, but only one kind of element matters, so end elements
    // and the generation are passed by.
    standAlone = true;
    structure = ScoreXmlStructure(false);
    importedAccidentals.clear();
    if (refuseShape(text, ok, error))
        return {};
    QXmlStreamReader reader(text);
    xml = &reader;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name().compare(SC::xmlFsymbol, Qt::CaseInsensitive) == 0)
            readForeignSymbol(1);
    }
    return standAloneResult(importedAccidentals, ok, error);
}

// Returns true when the text is refused, after filling in those of ok and error that the caller
// supplied. If it returns false, both are left untouched. The count runs only on a text that has
// passed the shape scan.
bool NScoreXmlReader::refuseShape(const QString &text, bool *ok, QString *error)
{
    // Its tunings and accidentals are counted before any is made.
    QString refusal = XmlShapeScan::check(text);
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

// Common end of both stand-alone readers. A broken document yields an empty list, not the records
// read up to the error. The xml pointer must be cleared because it points to a reader that lives
// on the caller's stack.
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

bool NScoreXmlReader::readTuning()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlStructure::Tuning tuning = structure.tuning(attributes);
    if (!attributes.passed())
        return false;
    // The defaults of a new record are dropped in two steps: the levels at once, the key map only
    // when the document brings an entry of its own. A tuning without key map entries therefore
    // keeps the default map.
    currentTuning = new TuningRecord(attributes.text(SC::xmlName));
    currentTuning->levels.clear();
    currentTuningKeyMapCleared = false;
    // A tuning picked out of a document gets an identifier of its own.
    if (readingScore())
        currentTuning->id = tuning.id;
    currentTuning->sortKey = makeCommonDenominator(currentTuning->name, 1);
    currentTuning->description = attributes.text(SC::xmlDescription);
    currentTuning->author = attributes.text(SC::xmlAuthor);
    currentTuning->octave = tuning.octave;
    return true;
}

bool NScoreXmlReader::readLevel()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::Level values = structure.level(attributes);
    if (!attributes.passed())
        return false;
    const int level = values.level;
    currentTuning->levels.insert(level, values.frequency);
    // The cents and fraction texts are stored only when the file has them, and the writer tests
    // for their presence in turn. A level without them stays without them through a save and a
    // load.
    if (attributes.has(SC::xmlCents))
        currentTuning->centsTexts.insert(level, attributes.text(SC::xmlCents));
    if (attributes.has(SC::xmlFraction))
        currentTuning->fractionTexts.insert(level, attributes.text(SC::xmlFraction));
    return true;
}

bool NScoreXmlReader::readKeySignature()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::KeySignature entry = structure.keySignature(attributes);
    if (!attributes.passed())
        return false;
    // The accidental goes through the structure in each generation, unlike in the key map, where
    // the attribute is taken as an identifier directly. The structure has to know the generation
    // by now.
    currentTuning->keySignature.append(
        LevelAccidental(entry.level, structure.accidentalOf(entry.accidental)));
    return true;
}

bool NScoreXmlReader::readKeyMap()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::KeyMap entry = structure.keyMap(attributes);
    if (!attributes.passed())
        return false;
    // Each tuning's own entries replace its default map as a whole.
    if (!currentTuningKeyMapCleared) {
        currentTuningKeyMapCleared = true;
        currentTuning->keyMap.clear();
    }
    currentTuning->keyMap.insert(char(entry.key),
                                 LevelAccidental(entry.level, QUuid(attributes.text(SC::xmlAccidental))));
    return true;
}

bool NScoreXmlReader::endTuning()
{
    if (!holds(structure.endTuning()))
        return false;
    // The list receives a copy, so the working record can be freed right after. If the structure
    // refuses the end above, the record is neither stored nor freed here.
    if (readingScore())
        paper->tunings.append(*currentTuning);
    else
        importedTunings.append(*currentTuning);
    delete currentTuning;
    currentTuning = nullptr;
    return true;
}

bool NScoreXmlReader::readDeprecatedAccidental()
{
    NScoreXmlAttributes attributes = currentAttributes();
    const ScoreXmlValues::DeprecatedAccidental values = structure.deprecatedAccidental(attributes);
    if (!attributes.passed())
        return false;
    const QUuid id = structure.stepAccidentals().value(values.step);
    const float value = values.value;
    // A step without an accidental of the document changes nothing.
    if (id.isNull())
        return true;
    // Changes only symbols already in the paper's list, so the accidentals of the document have to
    // be read before this element.
    for (AccidentalSymbol &symbol : paper->accidentals)
        if (symbol.id == id)
            symbol.value = value;
    return true;
}

// ---- accidental symbol ---------------------------------------------------------

bool NScoreXmlReader::readForeignSymbol(int requiredKind)
{
    NScoreXmlAttributes attributes = currentAttributes();
    AccidentalSymbol symbol;
    // The identifier is read ahead of the other values because the structure needs it to judge the
    // symbol.
    symbol.id = QUuid(attributes.text(SC::xmlId));
    symbol.name = attributes.text(SC::xmlName);
    const ScoreXmlValues::ForeignSymbol values = structure.foreignSymbol(attributes, symbol.id, requiredKind);
    if (!attributes.passed())
        return false;
    // A symbol that is passed over counts as success, but nothing of it is stored.
    if (values.passedOver)
        return true;
    symbol.kind = values.kind;
    symbol.scale = values.scale;
    symbol.xOffset = values.xOffset;
    symbol.yOffset = values.yOffset;
    // Only kind 1 takes its value from the file; other kinds are read to their end below and then
    // dropped.
    if (symbol.kind == 1)
        symbol.value = values.value;
    // Only the text directly inside the element is taken. Reading it moves the stream to the end
    // of the element, so all attributes had to be fetched before.
    symbol.svg = xml->readElementText(QXmlStreamReader::SkipChildElements).toUtf8();
    if (xml->hasError())
        return false;
    if (symbol.kind != 1)
        return true;
    if (readingScore())
        paper->accidentals.append(symbol);
    else
        importedAccidentals.append(symbol);
    return true;
}

} // namespace NObjects
