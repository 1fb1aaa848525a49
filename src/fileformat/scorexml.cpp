#include "scorexml.h"

#include <QCoreApplication>
#include <QStringList>
#include <QXmlStreamWriter>

#include "score/accidentalsymbol.h"
#include "score/sharedconstants.h"

namespace ScoreXml {
namespace {

// One enumeration: its words in value order from firstValue on.
class ScoreXmlWordTable
{
public:
    ScoreXmlWordTable(const QStringList &words, int fallback, int firstValue = 0)
        : m_words(words), m_fallback(fallback), m_firstValue(firstValue)
    {
        for (const QString &word : words)
            m_loweredWords.append(word.toLower());
    }

    QString word(int value) const
    {
        const int index = value - m_firstValue;
        return index >= 0 && index < m_words.size() ? m_words.at(index) : QString();
    }

    // Lower-cases both sides rather than case-folding, so that only what
    // differs in case matches.
    int value(const QString &text, bool &ok) const
    {
        const int index = m_loweredWords.indexOf(text.toLower());
        ok = index >= 0;
        return ok ? index + m_firstValue : m_fallback;
    }

private:
    QStringList m_words;
    QStringList m_loweredWords;
    int m_fallback;
    int m_firstValue;
};

// Function-local statics: the constants may not be built yet while other
// translation units initialise.
namespace SC = SharedConstants;

const ScoreXmlWordTable &keyStepTable()
{
    static const ScoreXmlWordTable table({SC::keyStepNone, SC::keyStepZero, SC::keyStepMinus1,
                                          SC::keyStepMinus2, SC::keyStepMinus3, SC::keyStepMinus4,
                                          SC::keyStepMinus5, SC::keyStepPlus1, SC::keyStepPlus2,
                                          SC::keyStepPlus3, SC::keyStepPlus4, SC::keyStepPlus5},
                                         0);
    return table;
}

const ScoreXmlWordTable &groupLineTable()
{
    static const ScoreXmlWordTable table({SC::groupLineNone, SC::groupLineBrace, SC::groupLineBracket}, 0);
    return table;
}

const ScoreXmlWordTable &timbreTable()
{
    static const ScoreXmlWordTable table(
        {SC::timbreKanun, SC::timbreNey, SC::timbreUd, SC::timbreTanbur, SC::timbreBaglama, SC::timbreKemence,
         SC::timbreKeman, SC::timbrePiano, SC::timbreBendir, SC::timbreDarbuka, SC::timbreKudum,
         SC::timbreTef, SC::timbreSineWave, SC::timbreSawtooth},
        0);
    return table;
}

const ScoreXmlWordTable &barLineTable()
{
    static const ScoreXmlWordTable table({SC::barLineNone, SC::barLineSingle, SC::barLineSingleSecond,
                                          SC::barLineDouble, SC::barLineDoubleThick, SC::barLineRepeat,
                                          SC::barLineRepeatSecond, SC::barLineDash},
                                         0);
    return table;
}

const ScoreXmlWordTable &clefTypeTable()
{
    static const ScoreXmlWordTable table({SC::clefTreble, SC::clefBass, SC::clefAlto, SC::clefNeutral}, 0);
    return table;
}

const ScoreXmlWordTable &stemDirectionTable()
{
    static const ScoreXmlWordTable table({SC::stemAuto, SC::stemUp, SC::stemDown}, 0);
    return table;
}

const ScoreXmlWordTable &beamDirectionTable()
{
    static const ScoreXmlWordTable table({SC::beamDirAuto, SC::beamDirLeft, SC::beamDirRight}, 0);
    return table;
}

const ScoreXmlWordTable &symbolLocationTable()
{
    static const ScoreXmlWordTable table(
        {SC::locationBelow, SC::locationBelowInner, SC::locationAbove, SC::locationAboveInner}, 2);
    return table;
}

// Value 1 (true) is the left side.
const ScoreXmlWordTable &barSymbolSideTable()
{
    static const ScoreXmlWordTable table({SC::barSideRight, SC::barSideLeft}, 1);
    return table;
}

const ScoreXmlWordTable &symbolTypeTable()
{
    static const ScoreXmlWordTable table({SC::symbolStaccato,
                                          SC::symbolPlus,
                                          SC::symbolFermata,
                                          SC::symbolInvertedFermata,
                                          SC::symbolAccent,
                                          SC::symbolTenuto,
                                          SC::symbolTrill,
                                          SC::symbolMordent,
                                          SC::symbolInvertedMordent,
                                          SC::symbolTurn,
                                          SC::symbolInvertedTurn,
                                          SC::symbolMarcato,
                                          SC::symbolInvertedMarcato,
                                          SC::symbolStaccatissimo,
                                          SC::symbolInvertedStaccatisimo,
                                          SC::symbolUpArrow,
                                          SC::symbolDownArrow,
                                          SC::symbolCommaCentered,
                                          SC::symbolCommaLeft,
                                          SC::symbolCommaRight,
                                          SC::symbolCoda,
                                          SC::symbolSegno,
                                          SC::symbolFine,
                                          SC::symbolSon,
                                          SC::symbolDsAlCoda,
                                          SC::symbolDcAlCoda,
                                          SC::symbolAlCoda,
                                          SC::symbolDs,
                                          SC::symbolDsAlFine,
                                          SC::symbolDcAlFine,
                                          SC::symbolKodaya,
                                          SC::symbolSenyoya},
                                         0);
    return table;
}

const ScoreXmlWordTable &dynamicTypeTable()
{
    static const ScoreXmlWordTable table(
        {SC::dynamicCrescendoHairpin, SC::dynamicDecrescendoHairpin, SC::dynamicCrescendoDash,
         SC::dynamicDecrescendoDash, SC::dynamicCrescendo, SC::dynamicDecrescendo, SC::dynamicMezzoPiano,
         SC::dynamicPiano, SC::dynamicPianissimo, SC::dynamicPianississimo, SC::dynamicMezzoForte,
         SC::dynamicForte, SC::dynamicFortissimo, SC::dynamicFortississimo, SC::dynamicSforzando,
         SC::dynamicSforzandoPiano},
        0);
    return table;
}

// Only kind 1 has a word.
const ScoreXmlWordTable &symbolForTable()
{
    static const ScoreXmlWordTable table({SC::symbolForAccidental}, 0, 1);
    return table;
}

const ScoreXmlWordTable &scoreFlowTable()
{
    static const ScoreXmlWordTable table({SC::flowWesternTraditional, SC::flowTurkishTraditional}, 1);
    return table;
}

// Value 1 (true) is yes.
const ScoreXmlWordTable &yesNoTable()
{
    static const ScoreXmlWordTable table({SC::wordNo, SC::wordYes}, 0);
    return table;
}

} // namespace

QString keyStepToString(int step)
{
    return keyStepTable().word(step);
}
QString groupLineToString(int groupLine)
{
    return groupLineTable().word(groupLine);
}
QString timbreToString(int instrument)
{
    return timbreTable().word(instrument);
}
QString barLineToString(int barLine)
{
    return barLineTable().word(barLine);
}
QString clefTypeToString(int clef)
{
    return clefTypeTable().word(clef);
}
QString stemDirectionToString(int stem)
{
    return stemDirectionTable().word(stem);
}
QString beamDirectionToString(int beamDir)
{
    return beamDirectionTable().word(beamDir);
}
QString symbolLocationToString(int location)
{
    return symbolLocationTable().word(location);
}
QString symbolTypeToString(int symbolType)
{
    return symbolTypeTable().word(symbolType);
}
QString dynamicTypeToString(int dynamicType)
{
    return dynamicTypeTable().word(dynamicType);
}
QString symbolForToString(int kind)
{
    return symbolForTable().word(kind);
}
QString scoreFlowToString(int flow)
{
    return scoreFlowTable().word(flow);
}

int keyStepFromString(const QString &text, bool &ok)
{
    return keyStepTable().value(text, ok);
}
int groupLineFromString(const QString &text, bool &ok)
{
    return groupLineTable().value(text, ok);
}
int timbreFromString(const QString &text, bool &ok)
{
    return timbreTable().value(text, ok);
}
NObjects::BarLineType barLineFromString(const QString &text, bool &ok)
{
    return static_cast<NObjects::BarLineType>(barLineTable().value(text, ok));
}
int clefTypeFromString(const QString &text, bool &ok)
{
    return clefTypeTable().value(text, ok);
}
int stemDirectionFromString(const QString &text, bool &ok)
{
    return stemDirectionTable().value(text, ok);
}
int beamDirectionFromString(const QString &text, bool &ok)
{
    return beamDirectionTable().value(text, ok);
}
int symbolLocationFromString(const QString &text, bool &ok)
{
    return symbolLocationTable().value(text, ok);
}
bool barSymbolLocationFromString(const QString &text, bool &ok)
{
    return barSymbolSideTable().value(text, ok) == 1;
}
int symbolTypeFromString(const QString &text, bool &ok)
{
    return symbolTypeTable().value(text, ok);
}
int dynamicTypeFromString(const QString &text, bool &ok)
{
    return dynamicTypeTable().value(text, ok);
}
bool yesNoFromString(const QString &text, bool &ok)
{
    return yesNoTable().value(text, ok) == 1;
}
int symbolForFromString(const QString &text, bool &ok)
{
    return symbolForTable().value(text, ok);
}
int scoreFlowFromString(const QString &text, bool &ok)
{
    return scoreFlowTable().value(text, ok);
}

// ---- documents ---------------------------------------------------------------

namespace {
QString scoreText(const char *text)
{
    return QCoreApplication::translate("NObjects::NPaper", text);
}
} // namespace

void writeHeader(QXmlStreamWriter &writer, bool withFlow, int flow)
{
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writer.writeStartElement(SC::xmlScore);
    writer.writeAttribute(SC::xmlFormat, SC::scoreFormatName);
    writer.writeAttribute(SC::xmlCreator,
                          SC::productName + QLatin1Char(' ') + SC::version + QStringLiteral(" (Windows)"));
    writer.writeAttribute(SC::xmlGeneration, QStringLiteral("4"));
    writer.writeAttribute(SC::xmlVersion, QStringLiteral("4"));
    if (withFlow)
        writer.writeAttribute(SC::xmlFlow, scoreFlowToString(flow));
}

void writeFooter(QXmlStreamWriter &writer)
{
    writer.writeEndElement();
    writer.writeEndDocument();
}

void writeForeignSymbol(const AccidentalSymbol &symbol, QXmlStreamWriter &writer, bool withPicture)
{
    // Only accidentals have a word: any other kind would be written with
    // the empty word, which no reader takes, and readers keep accidentals
    // only.
    if (symbol.kind != 1)
        return;
    writer.writeStartElement(SC::xmlFsymbol);
    writer.writeAttribute(SC::xmlId, symbol.id.toString());
    writer.writeAttribute(SC::xmlName, symbol.name);
    writer.writeAttribute(SC::xmlSymbolFor, symbolForToString(symbol.kind));
    writer.writeAttribute(SC::xmlScale, realText(symbol.scale));
    writer.writeAttribute(SC::xmlXOffset, realText(symbol.xOffset));
    writer.writeAttribute(SC::xmlYOffset, realText(symbol.yOffset));
    if (symbol.kind == 1)
        writer.writeAttribute(SC::xmlAccidentalValue, realText(symbol.value));
    if (withPicture)
        writer.writeCharacters(QString::fromUtf8(symbol.svg));
    writer.writeEndElement();
}

QString realText(double value)
{
    return QString::number(value, 'g', 6);
}

QString writableText(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept.append(c).append(text.at(++i));
            continue;
        }
        const bool control =
            code < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
        if (!control && !c.isSurrogate() && code != 0xfffe && code != 0xffff)
            kept.append(c);
    }
    return kept;
}

void IdentifierMap::insert(const QString &idText, const QUuid &id)
{
    m_byText.insert(idText, id);
    m_identifiers.insert(id);
}

void IdentifierMap::clear()
{
    m_byText.clear();
    m_identifiers.clear();
}

bool checkIdAndIdentifier(const IdentifierMap &map, const QString &idText, const QUuid &newId,
                          QString *errorText)
{
    if (map.containsIdentifier(newId)) {
        *errorText = scoreText("XML: ID clash");
        return false;
    }
    return checkId(map, idText, errorText);
}

bool checkId(const IdentifierMap &map, const QString &idText, QString *errorText)
{
    if (map.containsText(idText)) {
        *errorText = scoreText("XML: ID already defined");
        return false;
    }
    if (idText.isEmpty()) {
        *errorText = scoreText("XML: Invalid ID");
        return false;
    }
    return true;
}

int lookupRef(const QVector<ChordVoiceRef> &records, quint64 ref)
{
    for (const ChordVoiceRef &record : records)
        if (record.ref == ref)
            return record.value;
    return -1;
}

} // namespace ScoreXml
