// The import side of the vocabulary: MusicXML words and numbers to the
// score's words and identifiers.
#include <QCoreApplication>
#include <cmath>

#include "interchange/accidentalwords.h"
#include "interchange/instrumentsounds.h"
#include "interchange/keysignaturetable.h"
#include "interchange/mxmltokuvo_class.h"
#include "score/builtinaccidentals.h"
#include "score/pitch.h"
#include "score/scoreenums.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {

// Looks the text up in the "QObject" context, the same one the QT_TRANSLATE_NOOP marks below use.
// Qt finds a translation by context and source text together, so rewording a message also drops
// its existing translation.
QString importText(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// Tries three sources in order: the fixed vocal sound, the export's sound table, then the part
// name. The name counts only when the sound gave nothing, so a part called "Piano" with a known
// flute sound stays a flute. All comparisons ignore case.
int mxmlToKuvo_class::instrumentFromSound(const QString &name, const QString &sound)
{
    const QString s = sound.toLower();
    if (s == QLatin1String("voice.vocals"))
        return 6;
    // Every sound the export writes reads back as its instrument (the
    // piano's among them).
    const int written = InstrumentSounds::instrument(s);
    // A negative result means the table has no such sound; 0 passes this test as a valid
    // instrument number.
    if (written >= 0)
        return written;
    if (name.toLower() == QLatin1String("piano"))
        return 7;
    // Most files name no instrument the program has: the piano is the
    // expected stand-in, and the part's own name stays.
    addWarning(importText("Instrument not found. Instrument selected as piano."), MxmlValue(), false);
    return 7;
}

// The sign is matched exactly as written, case included. An unmatched sign is reported as an error
// and gives a null string, while clefTypeOfSign quietly falls back to treble so that levels can
// still be computed.
QString mxmlToKuvo_class::clefTypeFromSign(const MxmlValue &sign)
{
    using namespace SharedConstants;
    if (sign.text == QLatin1String("G"))
        return clefTreble;
    if (sign.text == QLatin1String("F"))
        return clefBass;
    if (sign.text == QLatin1String("C"))
        return clefAlto;
    if (sign.text == QLatin1String("percussion"))
        return clefNeutral;
    addError(QStringLiteral("attr_clef_sign: [") + sign.text + QLatin1Char(']'), sign);
    return QString();
}

int mxmlToKuvo_class::clefLevelFromLine(const QString &line)
{
    const int n = line.trimmed().toInt();
    return n >= -3 && n <= 9 ? 2 * (n - 1) : 2;
}

// Writes to out only when it returns true; on false the caller's pitch is untouched.
bool mxmlToKuvo_class::writtenPitch(const MxmlTripleRecord &pitch, Pitch *out)
{
    const QString &step = pitch.first.text;
    // The size test comes first because at(0) on an empty string is out of bounds.
    if (step.size() != 1 || !step.at(0).isUpper() || Pitch::stepOfLetter(step.at(0)) < 0)
        return false;
    out->step = Pitch::stepOfLetter(step.at(0));
    // Octaves far outside any staff would overflow the level's arithmetic.
    out->octave = qBound(-1000, pitch.third.text.trimmed().toInt(), 1000);
    return true;
}

// Trims and ignores case, and never reports anything: whatever is not "f", "c" or "percussion"
// counts as treble, "g" and an empty sign included.
int mxmlToKuvo_class::clefTypeOfSign(const QString &clefSign)
{
    const QString sign = clefSign.trimmed().toLower();
    if (sign == QLatin1String("f"))
        return ClefBass;
    if (sign == QLatin1String("c"))
        return ClefAlto;
    return sign == QLatin1String("percussion") ? ClefNeutral : ClefTreble;
}

// Turns the written step and octave into a staff level, relative to the clef type and the clef's
// own level. The alteration plays no part here. MxmlNoValue stands for "no level", so callers have
// to test for it before doing arithmetic with the result.
int mxmlToKuvo_class::levelFromPitch(const MxmlTripleRecord &pitch, const QString &clefSign, int clefLine)
{
    // The levels follow the clef the staff gets: a sign that names no clef
    // of ours (none, TAB, a misspelling) leaves the staff a treble one, and
    // percussion becomes the neutral clef, which counts levels as the treble.
    int clefType = clefTypeOfSign(clefSign);
    // Both values are replaced together: the line passed in belongs to the percussion clef, and
    // keeping it would shift the notes against the treble levels used instead.
    if (clefType == ClefNeutral) {
        clefType = ClefTreble;
        clefLine = Pitch::defaultLine(ClefTreble);
    }
    // A missing step is an ordinary case and stays silent; only a step that is present but
    // unreadable is reported below.
    if (pitch.first.text.isEmpty())
        return MxmlNoValue;
    Pitch written;
    if (!writtenPitch(pitch, &written)) {
        addError(QStringLiteral("notePitchStep to noteLevel: [") + pitch.first.text + QLatin1Char(']'),
                 pitch.first);
        return MxmlNoValue;
    }
    // A clef off its usual line (a tenor or French violin clef) moves the
    // levels with it, so that every note keeps its pitch.
    return written.level(clefType, clefLine);
}

// An empty name gives the null id without a message, while an unknown name gives the null id and a
// warning. Callers therefore test isNull() to learn whether there is an accidental to show.
QUuid mxmlToKuvo_class::accidentalFromName(const MxmlValue &accidental)
{
    const QString name = accidental.text.toLower();
    if (name.isEmpty())
        return QUuid();
    using namespace SharedConstants;
    // The lookup uses the lower-cased name, so each key here has to be lower case to be found.
    static const QMap<QString, QString> ids = {
        {mxmlAccidentalNatural, accidentalNatural},
        {mxmlAccidentalQuarterSharp, accidentalQuarterSharp},
        {mxmlAccidentalQuarterFlat, accidentalQuarterFlat},
        {mxmlAccidentalSharp, accidentalSemitoneSharp},
        {mxmlAccidentalFlat, accidentalSemitoneFlat},
        {mxmlAccidentalThreeQuartersSharp, accidentalThreeQuarterSharp},
        {mxmlAccidentalThreeQuartersFlat, accidentalThreeQuarterFlat},
        {mxmlAccidentalSlashFlat, accidentalBakiyyeFlat},
        {mxmlAccidentalSlashQuarterSharp, accidentalKucukMucennepSharp},
        {mxmlAccidentalSlashSharp, accidentalBuyukMucennepSharp},
        {mxmlAccidentalDoubleSlashFlat, accidentalBuyukMucennepFlat},
        {mxmlAccidentalDoubleSharp, accidentalTaniniSharp},
        {mxmlAccidentalFlatFlat, accidentalTaniniFlat},
        {mxmlAccidentalSharp1, accidentalComma1Sharp},
        {mxmlAccidentalFlat1, accidentalComma1Flat},
        {mxmlAccidentalSharp2, accidentalComma2Sharp},
        {mxmlAccidentalFlat2, accidentalComma2Flat},
        {mxmlAccidentalSharp3, accidentalComma3Sharp},
        {mxmlAccidentalFlat3, accidentalComma3Flat},
        {mxmlAccidentalSharp5, accidentalComma5Sharp},
        {mxmlAccidentalFlat4, accidentalComma4Flat},
    };
    const auto it = ids.constFind(name);
    if (it != ids.constEnd())
        return QUuid(it.value());
    addWarning(mxmlBracketed("QObject", QT_TRANSLATE_NOOP("QObject", "accidental id not defined"), name),
               accidental);
    return QUuid();
}

// Looks for a symbol that fits both the word and the size first, and falls back to the word alone.
// Without a readable alteration only the word decides, so a bare "sharp" gives the semitone sharp.
QUuid mxmlToKuvo_class::accidentalFromWord(const MxmlValue &word, const MxmlValue &alter)
{
    // Several symbols share a word (a bakiye sharp is written "sharp"): the
    // written alteration tells them apart.
    bool ok = false;
    const double semitones = alter.text.trimmed().toDouble(&ok);
    if (ok && std::isfinite(semitones)) {
        const QUuid sized = AccidentalWords::symbol(word.text, Pitch::centsOfSemitones(semitones));
        if (!sized.isNull())
            return sized;
    }
    return accidentalFromName(word);
}

// Returns the first symbol whose value lies less than half a cent away: a symbol of 50 cents
// matches 49.6 but not 49.5. If two symbols share a value, the one appended earlier wins, so the
// order of the built-in set matters.
QUuid mxmlToKuvo_class::accidentalForCents(double cents)
{
    // Built once, on the first call, and shared by later ones. The legacy map is filled only
    // because append asks for it, and is dropped afterwards.
    static const QVector<AccidentalSymbol> set = [] {
        QVector<AccidentalSymbol> symbols;
        QMap<int, QUuid> legacy;
        BuiltinAccidentals::append(symbols, legacy, true, true, true);
        return symbols;
    }();
    for (const AccidentalSymbol &symbol : set)
        if (std::fabs(double(symbol.value) - cents) < 0.5)
            return symbol.id;
    return QUuid();
}

// The note value is the denominator of the fraction: "eighth" gives 8. Types are matched exactly,
// case included. An empty type gives MxmlNoValue silently; a type outside the table, such as
// "breve", gives the same value together with an error.
int mxmlToKuvo_class::valueFromType(const MxmlValue &type)
{
    static const QMap<QString, int> values = {{QStringLiteral("whole"), 1},   {QStringLiteral("half"), 2},
                                              {QStringLiteral("quarter"), 4}, {QStringLiteral("eighth"), 8},
                                              {QStringLiteral("16th"), 16},   {QStringLiteral("32nd"), 32},
                                              {QStringLiteral("64th"), 64},   {QStringLiteral("128th"), 128}};
    if (type.text.isEmpty())
        return MxmlNoValue;
    const auto it = values.constFind(type.text);
    if (it != values.constEnd())
        return it.value();
    addError(QStringLiteral("noteType to noteValue: [") + type.text + QLatin1Char(']'), type);
    return MxmlNoValue;
}

// Case is ignored, so "MF" reads as "mf". An empty value is not let through quietly as in
// ornamentWord: it finds no entry and ends in the warning.
QString mxmlToKuvo_class::dynamicWord(const MxmlValue &value)
{
    using namespace SharedConstants;
    static const QMap<QString, QString> words = {{QStringLiteral("p"), dynamicPiano},
                                                 {QStringLiteral("pp"), dynamicPianissimo},
                                                 {QStringLiteral("ppp"), dynamicPianississimo},
                                                 {QStringLiteral("f"), dynamicForte},
                                                 {QStringLiteral("ff"), dynamicFortissimo},
                                                 {QStringLiteral("fff"), dynamicFortississimo},
                                                 {QStringLiteral("mp"), dynamicMezzoPiano},
                                                 {QStringLiteral("mf"), dynamicMezzoForte},
                                                 {QStringLiteral("sfp"), dynamicSforzandoPiano},
                                                 {QStringLiteral("sfz"), dynamicSforzando}};
    const auto it = words.constFind(value.text.toLower());
    if (it != words.constEnd())
        return it.value();
    addWarning(mxmlBracketed("QObject", QT_TRANSLATE_NOOP("QObject", "undefined dynamic"), value.text),
               value);
    return QString();
}

// A crescendo or diminuendo becomes its hairpin word. "start" and "stop" come back as they are, in
// lower case, since they mark the extent of a wedge and not its kind.
QString mxmlToKuvo_class::wedgeWord(const MxmlValue &value)
{
    const QString type = value.text.toLower();
    if (type == QLatin1String("crescendo"))
        return SharedConstants::dynamicCrescendoHairpin;
    if (type == QLatin1String("diminuendo"))
        return SharedConstants::dynamicDecrescendoHairpin;
    if (type == QLatin1String("start") || type == QLatin1String("stop"))
        return type;
    addWarning(importText("undefined wedge") + QStringLiteral(" : [") + value.text + QLatin1Char(']'), value);
    return QString();
}

// An empty name means no ornament and gives an empty result without a warning. An unknown name
// gives the same result but is reported, so the caller cannot tell the two apart from the return
// value.
QString mxmlToKuvo_class::ornamentWord(const MxmlValue &value)
{
    using namespace SharedConstants;
    const QString name = value.text.toLower();
    if (name.isEmpty())
        return QString();
    if (name == QLatin1String("mordent"))
        return symbolMordent;
    if (name == QLatin1String("inverted-mordent"))
        return symbolInvertedMordent;
    if (name == QLatin1String("trill-mark"))
        return symbolTrill;
    if (name == QLatin1String("turn"))
        return symbolTurn;
    if (name == QLatin1String("inverted-turn"))
        return symbolInvertedTurn;
    addWarning(mxmlBracketed("QObject", QT_TRANSLATE_NOOP("QObject", "undefined ornament"), value.text),
               value);
    return QString();
}

// Shared by placementWord, uprightWord and directionWord, which differ only in the pair of words
// they accept. Both words have to be given in lower case, because the file's text is lowered
// before it is compared.
QString mxmlToKuvo_class::placementFrom(const MxmlValue &value, const char *aboveWord, const char *belowWord)
{
    const QString word = value.text.toLower();
    if (word.isEmpty())
        return QString();
    if (word == QLatin1String(aboveWord))
        return SharedConstants::locationAboveInner;
    if (word == QLatin1String(belowWord))
        return SharedConstants::locationBelowInner;
    addWarning(
        mxmlBracketed("QObject", QT_TRANSLATE_NOOP("QObject", "undefined placement/location"), value.text),
        value);
    return QString();
}

QString mxmlToKuvo_class::placementWord(const MxmlValue &value)
{
    return placementFrom(value, "above", "below");
}

// An upright sign sits above the staff and an inverted one below, so the shape stands in for the
// placement.
QString mxmlToKuvo_class::uprightWord(const MxmlValue &value)
{
    return placementFrom(value, "upright", "inverted");
}

QString mxmlToKuvo_class::directionWord(const MxmlValue &value)
{
    return placementFrom(value, "up", "down");
}

// Type matters only for a strong accent and placement only for a staccatissimo; the other names
// ignore both. A strong accent without a type counts as "up" and gives the plain marcato, while
// "down" gives the inverted one.
QString mxmlToKuvo_class::articulationWord(const MxmlValue &name, const QString &type,
                                           const QString &placement)
{
    using namespace SharedConstants;
    const QString n = name.text.toLower();
    const QString t = type.isEmpty() ? QStringLiteral("up") : type.toLower();
    const QString p = placement.isEmpty() ? QStringLiteral("above") : placement.toLower();
    if (n == QLatin1String("accent"))
        return symbolAccent;
    if (n == QLatin1String("staccato"))
        return symbolStaccato;
    if (n == QLatin1String("tenuto"))
        return symbolTenuto;
    if (n == QLatin1String("strong-accent"))
        return t == QLatin1String("down") ? symbolInvertedMarcato : symbolMarcato;
    if (n == QLatin1String("staccatissimo"))
        return p == QLatin1String("below") ? symbolInvertedStaccatisimo : symbolStaccatissimo;
    if (n == QLatin1String("breath-mark"))
        return symbolCommaRight;
    // Reports the placement as passed in, not the default filled in above, so the message shows
    // what the file holds.
    addWarning(importText("undefined articulation") + QStringLiteral(": [") + name.text + QLatin1Char('-') +
                   placement + QLatin1Char(']'),
               name);
    return QString();
}

// The fermata value has to hold the word "fermata" itself; the shape comes from type. An empty
// type counts as upright, and any type other than "inverted" gives the upright symbol too.
QString mxmlToKuvo_class::fermataWord(const MxmlValue &fermata, const QString &type)
{
    const QString f = fermata.text.toLower();
    if (f.isEmpty())
        return QString();
    const QString t = type.isEmpty() ? QStringLiteral("upright") : type.toLower();
    if (f == QLatin1String("fermata"))
        return t == QLatin1String("inverted") ? SharedConstants::symbolInvertedFermata
                                              : SharedConstants::symbolFermata;
    addWarning(importText("undefined fermata") + QStringLiteral(": [") + fermata.text + QLatin1Char('-') +
                   type + QLatin1Char(']'),
               fermata);
    return QString();
}

// The arrow points up unless the direction is "down", so a missing or unknown direction gives the
// up arrow. The value itself has to read "arpeggiate"; an empty one means there is no arpeggio.
QString mxmlToKuvo_class::arpeggiateWord(const MxmlValue &arpeggiate, const QString &direction)
{
    const QString a = arpeggiate.text.toLower();
    if (a.isEmpty())
        return QString();
    const QString d = direction.isEmpty() ? QStringLiteral("up") : direction.toLower();
    if (a == QLatin1String("arpeggiate"))
        return d == QLatin1String("down") ? SharedConstants::symbolDownArrow : SharedConstants::symbolUpArrow;
    addWarning(importText("undefined arpeggiate") + QStringLiteral(": [") + arpeggiate.text +
                   QLatin1Char('-') + direction + QLatin1Char(']'),
               arpeggiate);
    return QString();
}

QString mxmlToKuvo_class::navigationWord(const QString &mark)
{
    using namespace SharedConstants;
    static const QMap<QString, QString> words = {
        {mxmlNavigationCoda, symbolCoda},         {mxmlNavigationSegno, symbolSegno},
        {mxmlNavigationDcAlFine, symbolDcAlFine}, {mxmlNavigationDcAlCoda, symbolDcAlCoda},
        {mxmlNavigationDsAlFine, symbolDsAlFine}, {mxmlNavigationDsAlCoda, symbolDsAlCoda},
        {mxmlNavigationToCoda, symbolKodaya},     {mxmlNavigationFine, symbolFine}};
    // A mark without an entry comes back unchanged and without a message, so the caller gets the
    // file's own text.
    return words.value(mark, mark);
}

// Writes the ending and the bar lines into m_barGroup, so the record this barline belongs to must
// be the one being filled. A line is set only where location, style and repeat match a branch
// below; otherwise the earlier value stays.
void mxmlToKuvo_class::applyBarline(const MxmlBarlineRecord &barline)
{
    using namespace SharedConstants;
    // The number goes to this bar group whatever the type, so the measure that stops a volta still
    // belongs to it. Only m_openEnding, which carries the volta on to later measures, depends on
    // the type: "start" opens it, another non-empty type closes it, and an empty type leaves it
    // alone.
    if (!barline.endingNumber.isEmpty()) {
        m_barGroup.ending = barline.endingNumber.text;
        const QString type = barline.endingType.text.trimmed().toLower();
        if (type == SharedConstants::continuationStart)
            m_openEnding = barline.endingNumber.text;
        else if (!type.isEmpty())
            m_openEnding.clear();
    }
    const QString location = barline.location.text.toLower();
    QString style = barline.barStyle.value.text.toLower();
    // Dotted and dashed lines share one score bar line, so both take the dashed branches below.
    if (style == QLatin1String("dotted"))
        style = QStringLiteral("dashed");
    const QString repeat = barline.repeatDirection.text.toLower();
    const bool anyRepeat = repeat == QLatin1String("forward") || repeat == QLatin1String("backward");
    // A volta left without its stop ends where the music turns back.
    if (location == QLatin1String("right") && repeat == QLatin1String("backward"))
        m_openEnding.clear();
    // On the left, a heavy-light line opens a repeat when the direction is forward, and is a plain
    // thick double line when there is no repeat. The anyRepeat tests keep a barline that carries a
    // repeat from being taken for a plain one.
    if (location == QLatin1String("left")) {
        if (style == QLatin1String("heavy-light") && repeat == QLatin1String("forward"))
            m_barGroup.startLine = barLineRepeat;
        else if (!anyRepeat && style == QLatin1String("heavy-light"))
            m_barGroup.startLine = barLineDoubleThick;
        else if (!anyRepeat && style == QLatin1String("dashed"))
            m_barGroup.startLine = barLineDash;
        else if (!anyRepeat && style == QLatin1String("light-light"))
            m_barGroup.startLine = barLineDouble;
    } else if (location == QLatin1String("right")) {
        // The mirror of the left side: light-heavy with backward closes a repeat. Without a
        // repeat, both light-heavy and heavy-light end the bar with the thick double line, whereas
        // the left side accepts only heavy-light.
        if (style == QLatin1String("light-heavy") && repeat == QLatin1String("backward"))
            m_barGroup.endLine = barLineRepeat;
        else if (!anyRepeat &&
                 (style == QLatin1String("light-heavy") || style == QLatin1String("heavy-light")))
            m_barGroup.endLine = barLineDoubleThick;
        else if (!anyRepeat && style == QLatin1String("dashed"))
            m_barGroup.endLine = barLineDash;
        else if (!anyRepeat && style == QLatin1String("light-light"))
            m_barGroup.endLine = barLineDouble;
    }
}

// The tuning id decides first. Failing that, the first table entry with the same fifths is taken,
// so the order of the table settles which key a bare number of fifths stands for.
QString mxmlToKuvo_class::tuningKeyFromKey(const MxmlKeyRecord &key)
{
    const KeySignatureTable &table = KeySignatureTable::instance();
    if (const KeySignatureTable::Entry *named = table.find(key.tuningId))
        return named->englishId;
    // The fifths are compared as text and not as numbers, so a differently written number such as
    // "+2" does not match "2".
    for (const KeySignatureTable::Entry &entry : table.entries())
        if (entry.fifths == key.fifths.text)
            return entry.englishId;
    addError(mxmlBracketed("QObject", QT_TRANSLATE_NOOP("QObject", "Tuning not found!"), key.tuningId),
             MxmlValue());
    return QString();
}

// Builds the key from its explicit steps if there are any, and from the fifths otherwise; the two
// are never mixed. The returned list holds the symbols to draw, and alters the semitones for each
// altered step.
QList<LevelAccidental> mxmlToKuvo_class::keyFromKey(const MxmlKeyRecord &key, QMap<int, double> *alters)
{
    QList<LevelAccidental> entries;
    // Cleared first so that nothing of an earlier key survives in the caller's map, even when this
    // key turns out empty.
    alters->clear();
    // Keeps one accidental per level. A step written twice keeps its first place in the list but
    // takes the later symbol and alteration, so the list and the map agree.
    const auto place = [&](int step, const QUuid &accidental, double alter) {
        const int level = Pitch::tuningLevelOfStep(step);
        for (LevelAccidental &entry : entries)
            if (entry.level == level) {
                entry.accidental = accidental;
                alters->insert(step, alter);
                return;
            }
        entries.append(LevelAccidental(level, accidental));
        alters->insert(step, alter);
    };
    if (!key.steps.isEmpty()) {
        for (const MxmlKeyStepRecord &entry : key.steps) {
            const QString letter = entry.step.text.trimmed();
            // -1 covers text that is not exactly one character, and guards at(0) against an empty
            // string. Such an entry is skipped, and the rest of the key is still read.
            const int step = letter.size() == 1 ? Pitch::stepOfLetter(letter.at(0)) : -1;
            if (step < 0)
                continue;
            QUuid accidental = accidentalFromWord(entry.accidental, entry.alter);
            // The word gave no symbol, so the size alone has to. With an alteration of -0.5 and no
            // word, the symbol that lowers by 50 cents is looked up. Without a usable number there
            // is nothing left to go by and the entry is dropped.
            if (accidental.isNull()) {
                bool ok = false;
                const double alter = entry.alter.text.trimmed().toDouble(&ok);
                if (!ok || !std::isfinite(alter))
                    continue;
                accidental = accidentalForCents(Pitch::centsOfSemitones(alter));
                if (accidental.isNull()) {
                    addWarning(mxmlBracketed("QObject",
                                             QT_TRANSLATE_NOOP("QObject", "accidental id not defined"),
                                             entry.alter.text),
                               entry.alter);
                    continue;
                }
            }
            // A natural in a key alters nothing (and the export writes none).
            if (accidental == QUuid(SharedConstants::accidentalNatural))
                continue;
            // Parsed again because the symbol may have come from the word alone, in which case the
            // number has not been checked yet.
            bool ok = false;
            const double alter = entry.alter.text.trimmed().toDouble(&ok);
            place(step, accidental, ok && std::isfinite(alter) ? alter : 0.0);
        }
        // Explicit steps have the last word: even when each of them was skipped, the fifths are
        // not consulted.
        return entries;
    }
    // Fifths beyond seven name no key: the tuning key is not found either.
    int fifths = key.fifths.text.toInt();
    // The bound also keeps the loop below within the seven steps that the order of sharps and
    // flats covers. Zero gives a key without accidentals.
    if (fifths < -Pitch::stepsPerOctave || fifths > Pitch::stepsPerOctave)
        fifths = 0;
    // The sign picks sharps or flats and the size says how many, taken in their usual order.
    // Fifths of 2 place sharps on F and C with +1.0 each; -3 places flats on B, E and A with -1.0
    // each.
    for (int i = 0; i < qAbs(fifths); ++i)
        place(fifths > 0 ? Pitch::stepOfSharp(i) : Pitch::stepOfFlat(i),
              QUuid(fifths > 0 ? SharedConstants::accidentalSemitoneSharp
                               : SharedConstants::accidentalSemitoneFlat),
              fifths > 0 ? 1.0 : -1.0);
    return entries;
}

} // namespace NObjects
