#include "interchange/kuvoto3d_class.h"

#include <QCoreApplication>
#include <cmath>

#include "score/pitch.h"
#include "score/scoreenums.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {

QString exportText(const char *text)
{
    return QCoreApplication::translate("NObjects::kuvoTo3D_class", text);
}

struct AccidentalEntry
{
    const QString *id;
    const QString *name;
    float size;
};

} // namespace

void kuvoTo3D_class::addError(const QString &text, const MxmlValue &value)
{
    m_model.messages.append(
        {QStringLiteral("kuvoTo3D"), QStringLiteral("Error"), locationKey(), text, value.line, value.column});
}

void kuvoTo3D_class::addWarning(const QString &text, const MxmlValue &value)
{
    m_model.messages.append({QStringLiteral("kuvoTo3D"), QStringLiteral("Warning"), locationKey(), text,
                             value.line, value.column});
}

QString kuvoTo3D_class::locationKey() const
{
    return QStringLiteral("-1, -1, -1, -1, -1");
}

QString kuvoTo3D_class::clefSignFromType(const QString &clefType)
{
    using namespace SharedConstants;
    if (clefType == clefTreble)
        return QStringLiteral("G");
    if (clefType == clefBass)
        return QStringLiteral("F");
    if (clefType == clefAlto)
        return QStringLiteral("C");
    if (clefType == clefNeutral)
        return QStringLiteral("percussion");
    addError(QStringLiteral("clefType to clefSign: [") + clefType + QLatin1Char(']'), MxmlValue());
    return QString();
}

MxmlTripleRecord kuvoTo3D_class::pitchFromLevel(int level, const QUuid &effectiveAccidental,
                                                const QString &clefType)
{
    const QString clef = clefType.toLower();
    int type = NObjects::ClefTreble; // the neutral clef reads as a treble clef
    if (clef == SharedConstants::clefBass)
        type = NObjects::ClefBass;
    else if (clef == SharedConstants::clefAlto)
        type = NObjects::ClefAlto;
    const Pitch written = Pitch::fromLevel(level, type);
    MxmlTripleRecord pitch;
    pitch.first = MxmlValue(QString(written.letter()));
    const MxmlAccidentalRecord accidental = accidentalFromId(effectiveAccidental);
    if (!accidental.name.isEmpty() && accidental.name != SharedConstants::mxmlAccidentalNatural)
        pitch.second = MxmlValue(QString::number(double(accidental.size), 'g', 6));
    pitch.third = MxmlValue(QString::number(written.octave));
    return pitch;
}

MxmlAccidentalRecord kuvoTo3D_class::accidentalFromId(const QUuid &id)
{
    using namespace SharedConstants;
    static const AccidentalEntry table[] = {
        {&accidentalNatural, &mxmlAccidentalNatural, 0},
        {&accidentalQuarterSharp, &mxmlAccidentalQuarterSharp, 0.5f},
        {&accidentalQuarterFlat, &mxmlAccidentalQuarterFlat, -0.5f},
        {&accidentalSemitoneSharp, &mxmlAccidentalSharp, 1},
        {&accidentalSemitoneFlat, &mxmlAccidentalFlat, -1},
        {&accidentalThreeQuarterSharp, &mxmlAccidentalThreeQuartersSharp, 1.5f},
        {&accidentalThreeQuarterFlat, &mxmlAccidentalThreeQuartersFlat, -1.5f},
        {&accidentalDoubleSharp, &mxmlAccidentalDoubleSharp, 2},
        {&accidentalDoubleFlat, &mxmlAccidentalFlatFlat, -2},
        {&accidentalFazlaSharp, &mxmlAccidentalQuarterSharp, 0.5f},
        {&accidentalFazlaFlat, &mxmlAccidentalQuarterFlat, -0.5f},
        {&accidentalBakiyyeSharp, &mxmlAccidentalSharp, 1},
        {&accidentalBakiyyeFlat, &mxmlAccidentalSlashFlat, 0},
        {&accidentalKucukMucennepSharp, &mxmlAccidentalSlashQuarterSharp, 0},
        {&accidentalKucukMucennepFlat, &mxmlAccidentalFlat, -1},
        {&accidentalBuyukMucennepSharp, &mxmlAccidentalSlashSharp, 0},
        {&accidentalBuyukMucennepFlat, &mxmlAccidentalDoubleSlashFlat, 0},
        {&accidentalTaniniSharp, &mxmlAccidentalDoubleSharp, 2},
        {&accidentalTaniniFlat, &mxmlAccidentalFlatFlat, -2},
        {&accidentalComma1Sharp, &mxmlAccidentalSharp1, 0},
        {&accidentalComma1Flat, &mxmlAccidentalFlat1, 0},
        {&accidentalComma2Sharp, &mxmlAccidentalSharp2, 0},
        {&accidentalComma2Flat, &mxmlAccidentalFlat2, 0},
        {&accidentalComma3Sharp, &mxmlAccidentalSharp3, 0},
        {&accidentalComma3Flat, &mxmlAccidentalFlat3, 0},
        {&accidentalComma5Sharp, &mxmlAccidentalSharp5, 0},
        {&accidentalComma4Flat, &mxmlAccidentalFlat4, 0},
    };
    MxmlAccidentalRecord record;
    if (id.isNull())
        return record;
    for (const AccidentalEntry &entry : table)
        if (QUuid(*entry.id) == id) {
            record.size = entry.size;
            record.name = *entry.name;
            return record;
        }
    addError(exportText("Accidental uuid not found") + QStringLiteral(": [") + id.toString() +
                 QLatin1Char(']'),
             MxmlValue());
    return record;
}

QString kuvoTo3D_class::typeFromValue(int value)
{
    static const char *const types[] = {"whole", "half", "quarter", "eighth",
                                        "16th",  "32nd", "64th",    "128th"};
    for (int i = 0; i < 8; ++i)
        if (value == (1 << i))
            return QString::fromLatin1(types[i]);
    if (value == -1)
        return QString();
    addError(QStringLiteral("value to type: [") + QString::number(value) + QLatin1Char(']'), MxmlValue());
    return QString();
}

QString kuvoTo3D_class::stemFromWord(const QString &word)
{
    using namespace SharedConstants;
    if (word.isEmpty())
        return QString();
    if (word == stemUp || word == stemAuto)
        return stemUp;
    if (word == stemDown)
        return stemDown;
    addError(QStringLiteral("stem to stem: [") + word + QLatin1Char(']'), MxmlValue());
    return QString();
}

QString kuvoTo3D_class::dynamicsFromWord(const QString &word)
{
    using namespace SharedConstants;
    static const QMap<QString, QString> names = {{dynamicPiano, QStringLiteral("p")},
                                                 {dynamicPianissimo, QStringLiteral("pp")},
                                                 {dynamicPianississimo, QStringLiteral("ppp")},
                                                 {dynamicForte, QStringLiteral("f")},
                                                 {dynamicFortissimo, QStringLiteral("ff")},
                                                 {dynamicFortississimo, QStringLiteral("fff")},
                                                 {dynamicMezzoPiano, QStringLiteral("mp")},
                                                 {dynamicMezzoForte, QStringLiteral("mf")},
                                                 {dynamicSforzandoPiano, QStringLiteral("sfp")},
                                                 {dynamicSforzando, QStringLiteral("sfz")}};
    const auto it = names.constFind(word);
    if (it != names.constEnd())
        return it.value();
    addWarning(mxmlBracketed("NObjects::kuvoTo3D_class",
                             QT_TRANSLATE_NOOP("NObjects::kuvoTo3D_class", "Undefined dynamic"), word),
               MxmlValue());
    return QString();
}

QPair<int, QString> kuvoTo3D_class::wedgeFromWord(const QString &word)
{
    using namespace SharedConstants;
    static const QMap<QString, QPair<int, QString>> table = {
        {dynamicCrescendo, {0, QStringLiteral("Cresc.")}},
        {dynamicDecrescendo, {0, QStringLiteral("Dim.")}},
        {dynamicCrescendoDash, {0, QStringLiteral("Cresc...")}},
        {dynamicDecrescendoDash, {0, QStringLiteral("Dim...")}},
        {dynamicCrescendoHairpin, {1, QStringLiteral("crescendo")}},
        {dynamicDecrescendoHairpin, {1, QStringLiteral("diminuendo")}},
        {continuationStart, {1, continuationStart}},
        {continuationStop, {1, continuationStop}}};
    const auto it = table.constFind(word);
    if (it != table.constEnd())
        return it.value();
    addWarning(mxmlBracketed("NObjects::kuvoTo3D_class",
                             QT_TRANSLATE_NOOP("NObjects::kuvoTo3D_class", "Undefined wedge"), word),
               MxmlValue());
    return {-1, QString()};
}

MxmlWordsRecord kuvoTo3D_class::mxmlWordsDefault(const QString &text)
{
    MxmlWordsRecord words;
    words.defaultX = MxmlValue(QStringLiteral("0"));
    words.defaultY = MxmlValue(QStringLiteral("0"));
    words.text = MxmlValue(text);
    return words;
}

MxmlSymbolRecord kuvoTo3D_class::notationFromSymbol(const QString &word)
{
    struct Entry
    {
        const char *word;
        int group;
        const char *name;
        const char *value;
        const char *text;
    };
    static const Entry table[] = {
        {"fermata", 11, "fermata", "upright", ""},
        {"inverted-fermata", 11, "fermata", "inverted", ""},
        {"up-arrow", 12, "arpeggiate", "up", ""},
        {"down-arrow", 12, "arpeggiate", "down", ""},
        {"mordent", 13, "mordent", "", ""},
        {"inverted-mordent", 13, "inverted-mordent", "", ""},
        {"trill", 13, "trill-mark", "", ""},
        {"turn", 13, "turn", "", ""},
        {"inverted-turn", 13, "inverted-turn", "", ""},
        {"accent", 14, "accent", "", ""},
        {"staccato", 14, "staccato", "", ""},
        {"tenuto", 14, "tenuto", "", ""},
        {"marcato", 14, "strong-accent", "", ""},
        {"inverted-marcato", 14, "strong-accent", "", ""},
        {"staccatissimo", 14, "staccatissimo", "", ""},
        {"inverted-staccatisimo", 14, "staccatissimo", "", ""},
        {"comma-centered", 14, "breath-mark", "", ""},
        {"comma-left", 14, "breath-mark", "", ""},
        {"comma-right", 14, "breath-mark", "", ""},
        {"coda", 15, "coda", "coda", ""},
        {"segno", 15, "segno", "segno", ""},
        {"fine", 15, "fine", "yes", "Fine"},
        {"son", 15, "fine", "yes", "Fine"},
        {"ds", 15, "dalsegno", "yes", "D.S."},
        {"ds-al-coda", 15, "dalsegno", "yes", "D.S. al Coda"},
        {"ds-al-fine", 15, "dalsegno", "yes", "D.S. al Fine"},
        {"senyoya", 15, "dalsegno", "yes", "D.S."},
        {"al-coda", 15, "tocoda", "coda", "To Coda"},
        {"kodaya", 15, "tocoda", "coda", "To Coda"},
        {"dc-al-coda", 15, "dacapo", "yes", "D.C. al Coda"},
        {"dc-al-fine", 15, "dacapo", "yes", "D.C. al Fine"},
    };
    for (const Entry &entry : table)
        if (word == QLatin1String(entry.word)) {
            MxmlSymbolRecord record;
            record.group = entry.group;
            record.name = QString::fromLatin1(entry.name);
            record.value = QString::fromLatin1(entry.value);
            record.words = mxmlWordsDefault(QString::fromLatin1(entry.text));
            return record;
        }
    addWarning(mxmlBracketed("NObjects::kuvoTo3D_class",
                             QT_TRANSLATE_NOOP("NObjects::kuvoTo3D_class", "Undefined symbol"), word),
               MxmlValue());
    MxmlSymbolRecord none;
    none.group = -1;
    none.words = mxmlWordsDefault(QString());
    return none;
}

QString kuvoTo3D_class::placementFromLocation(const QString &location)
{
    using namespace SharedConstants;
    if (location == locationAbove || location == locationAboveInner)
        return locationAbove;
    if (location == locationBelow || location == locationBelowInner)
        return locationBelow;
    addWarning(mxmlBracketed("NObjects::kuvoTo3D_class",
                             QT_TRANSLATE_NOOP("NObjects::kuvoTo3D_class", "Invalid location"), location),
               MxmlValue());
    return QString();
}

MxmlBarlineRecord kuvoTo3D_class::barlineFromLine(const QString &barLine, const QString &side,
                                                  const MxmlValue &endingNumber, const MxmlValue &endingType)
{
    using namespace SharedConstants;
    const bool left = side == barSideLeft;
    MxmlBarlineRecord record;
    record.location = MxmlValue(side);
    QString style;
    QString repeat;
    if (barLine == barLineRepeat) {
        style = left ? QStringLiteral("heavy-light") : QStringLiteral("light-heavy");
        repeat = left ? QStringLiteral("forward") : QStringLiteral("backward");
    } else if (barLine == barLineDash) {
        style = QStringLiteral("dashed");
    } else if (barLine == barLineDouble) {
        style = QStringLiteral("light-light");
    } else if (barLine == barLineDoubleThick) {
        style = left ? QStringLiteral("heavy-light") : QStringLiteral("light-heavy");
    }
    record.barStyle.value = MxmlValue(style);
    record.barStyle.word = barLine;
    record.repeatDirection = MxmlValue(repeat);
    record.endingNumber = endingNumber;
    record.endingType = endingType;
    return record;
}

QString kuvoTo3D_class::tieType(bool tied)
{
    const bool started = m_tieState == SharedConstants::continuationStart;
    if (tied) {
        m_tieState = SharedConstants::continuationStart;
        return started ? SharedConstants::continuationStopStart : SharedConstants::continuationStart;
    }
    m_tieState.clear();
    return started ? SharedConstants::continuationStop : QString();
}

} // namespace NObjects
