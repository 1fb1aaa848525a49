/*
 * Translates the score's words, levels and identifiers into MusicXML terms for the export. The
 * converters are mostly lookups on their argument; for a word or identifier they do not know, most
 * add a message to the model and return an empty or marker value, so the export can go on. Pitches
 * draw on the accidental lookup, which reads the snapshot for the score's own sizes and glyphs.
 * Ties are the exception to plain lookup: their answer depends on the call before.
 */
#include "interchange/kuvoto3d_class.h"

#include <QCoreApplication>
#include <cmath>

#include "interchange/accidentalwords.h"
#include "score/pitch.h"
#include "score/scoreenums.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {

// The context has to be the class name under which the texts are marked for translation; under
// another one no translation would be found.
QString exportText(const char *text)
{
    return QCoreApplication::translate("NObjects::kuvoTo3D_class", text);
}

} // namespace

// The converters here pass a default `MxmlValue`, so the place in the score is told by the
// location key, taken at the moment of the call.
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

// The snapshot is copied, so numbers the spanner passes write into it do not reach the caller's.
kuvoTo3D_class::kuvoTo3D_class(const ScoreSnapshot &snapshot, mxmlCommon_class *common) : m_snapshot(snapshot)
{
    Q_UNUSED(common)
}

// Gives five numbers such as "0, 2, 0, 5, -1"; a level not yet entered shows as -1.
QString kuvoTo3D_class::locationKey() const
{
    return QStringLiteral("%1, %2, %3, %4, %5")
        .arg(m_location[0])
        .arg(m_location[1])
        .arg(m_location[2])
        .arg(m_location[3])
        .arg(m_location[4]);
}

// The match is exact in case, unlike the one in `pitchFromLevel`, and an unknown type gives an
// empty sign and an Error.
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
                                                const QString &clefType, int clefLine)
{
    // A clef that is none of bass, alto and treble also loses the line passed in: it is read as a
    // treble clef, and a line meant for another clef would shift the pitch, so the treble's
    // default line takes its place.
    const QString clef = clefType.toLower();
    int type = NObjects::ClefTreble; // the neutral clef reads as a treble clef
    if (clef == SharedConstants::clefBass)
        type = NObjects::ClefBass;
    else if (clef == SharedConstants::clefAlto)
        type = NObjects::ClefAlto;
    else if (clef != SharedConstants::clefTreble)
        clefLine = Pitch::defaultLine(type);
    const Pitch written = Pitch::fromLevel(level, type, clefLine);
    MxmlTripleRecord pitch;
    pitch.first = MxmlValue(QString(written.letter()));
    const MxmlAccidentalRecord accidental = accidentalFromId(effectiveAccidental);
    // A size of zero leaves the alteration unset instead of writing "0". Six digits hide the noise
    // of widening a float: 0.235 as a float is not exactly 0.235 as a double, yet comes out as
    // "0.235".
    if (std::fabs(accidental.size) > 1e-6f)
        pitch.second = MxmlValue(QString::number(double(accidental.size), 'g', 6));
    pitch.third = MxmlValue(QString::number(written.octave));
    return pitch;
}

MxmlAccidentalRecord kuvoTo3D_class::accidentalFromId(const QUuid &id)
{
    MxmlAccidentalRecord record;
    // No accidental is a normal case: size zero, no name and no message.
    if (id.isNull())
        return record;
    // Looked up ahead of the table because both branches below need it: for a built-in symbol it
    // overrides the table's cents, and for a symbol outside the table it is the only source of a
    // size.
    const auto own = m_snapshot.accidentalValues.constFind(id);
    QString word;
    float cents = 0;
    if (AccidentalWords::find(id, &word, &cents)) {
        // The score's own value of the symbol counts, as for playback.
        record.size = float(Pitch::semitonesOfCents(
            double(own != m_snapshot.accidentalValues.constEnd() ? own.value() : cents)));
        record.name = word;
        return record;
    }
    if (own != m_snapshot.accidentalValues.constEnd()) {
        // A symbol of the score's own: its size, and the word of the
        // built-in symbol whose glyph it draws (a koma glyph at two commas
        // stays a koma glyph), so that the import reads the same count.
        record.size = float(Pitch::semitonesOfCents(double(own.value())));
        // The cents found here belong to the glyph and are dropped; the size stays the symbol's
        // own. When the glyph is no symbol of the table either, the name stays empty and the size
        // alone is returned.
        if (AccidentalWords::find(m_snapshot.accidentalGlyphs.value(id), &word, &cents))
            record.name = word;
        return record;
    }
    // The record returned after this still has size zero, so `pitchFromLevel` writes the note
    // without an alteration.
    addError(exportText("Accidental uuid not found") + QStringLiteral(": [") + id.toString() +
                 QLatin1Char(']'),
             MxmlValue());
    return record;
}

QString kuvoTo3D_class::typeFromValue(int value)
{
    static const char *const types[] = {"whole", "half", "quarter", "eighth",
                                        "16th",  "32nd", "64th",    "128th"};
    // The place in the array is the power of two: 8 is 1 << 3 and gives "eighth", 128 is 1 << 7
    // and gives "128th".
    for (int i = 0; i < 8; ++i)
        if (value == (1 << i))
            return QString::fromLatin1(types[i]);
    // -1 is accepted as a value without a type and gives an empty text silently, while 0, 3 or 256
    // go on to the Error.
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
    // An automatic stem is written as an upward one, so the two cannot be told apart in the
    // result.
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
    // Built once, at the first call; the words are matched exactly.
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
    // QT_TRANSLATE_NOOP leaves the text as it is and only marks it for the translation tools under
    // the class's context.
    addWarning(mxmlBracketed("NObjects::kuvoTo3D_class",
                             QT_TRANSLATE_NOOP("NObjects::kuvoTo3D_class", "Undefined dynamic"), word),
               MxmlValue());
    return QString();
}

QPair<int, QString> kuvoTo3D_class::wedgeFromWord(const QString &word)
{
    using namespace SharedConstants;
    // The first number tells the caller how to use the text. The plain and dashed forms become
    // words to print, the hairpins a wedge type. The continuation words pass through unchanged,
    // which lets a wedge be started or stopped by them.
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

// The offsets are written as "0" and the vertical alignment is left unset. An empty text still
// gives a record with both offsets.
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
    // Several words share one MusicXML name: the three commas all become "breath-mark", and
    // "marcato" and its inverted form both "strong-accent", so the result does not tell them
    // apart. The last column is text to print beside the mark: "ds-al-coda" gives group 15,
    // "dalsegno", "yes" and the words "D.S. al Coda".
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
    // Group -1 marks the miss, as 0 is only the record's default; the words are filled in as for a
    // found symbol.
    MxmlSymbolRecord none;
    none.group = -1;
    none.words = mxmlWordsDefault(QString());
    return none;
}

QString kuvoTo3D_class::placementFromLocation(const QString &location)
{
    using namespace SharedConstants;
    // The inner variants fall together with the plain ones, as only above and below are returned.
    // An empty location is not accepted silently but gives the Warning.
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
    // A side other than the left one is treated as the right.
    const bool left = side == barSideLeft;
    MxmlBarlineRecord record;
    record.location = MxmlValue(side);
    QString style;
    QString repeat;
    // The heavy stroke faces away from the repeated bars: at the left "heavy-light" with
    // "forward", at the right "light-heavy" with "backward".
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
    // A line that is none of the four leaves style and repeat empty, without a message. The
    // score's own word is kept beside the style because a repeat and a double thick line share the
    // same styles.
    record.barStyle.value = MxmlValue(style);
    record.barStyle.word = barLine;
    record.repeatDirection = MxmlValue(repeat);
    record.endingNumber = endingNumber;
    record.endingType = endingType;
    return record;
}

// Answers for one note at a time from what the previous call left: the arguments true, true,
// false, false give start, stop-start, stop and an empty text. The converter holds a single state,
// so notes must come in playing order, and a tie left open in one voice would be closed by the
// next voice's first call.
QString kuvoTo3D_class::tieType(bool tied)
{
    // Read before the state is overwritten below, since it tells whether the note before was tied
    // onward.
    const bool started = m_tieState == SharedConstants::continuationStart;
    if (tied) {
        m_tieState = SharedConstants::continuationStart;
        return started ? SharedConstants::continuationStopStart : SharedConstants::continuationStart;
    }
    m_tieState.clear();
    return started ? SharedConstants::continuationStop : QString();
}

} // namespace NObjects
