#include "tuningbuilder.h"

#include <QMap>
#include <cmath>

#include "fileformat/kuvoalfaimporter.h"
#include "score/builtinaccidentals.h"
#include "score/sharedconstants.h"
#include "score/tuninglibrarytexts.h"
#include "tuningtables.h"

namespace SC = SharedConstants;

namespace TuningBuilder {

namespace {

// Identifiers derived from the names, so that every build writes the same
// files.
const QUuid libraryNamespace(QStringLiteral("{4d1b3c7e-52a9-4f0e-9d64-7a1c2b8e5f30}"));
const QString author = QStringLiteral("Kuvo");

constexpr double a4 = 440.0;
// Letters C to B have the staff levels -2 to 4 in the octave of middle C.
constexpr int firstLevel = -2;

TuningRecord named(const QString &name, const QString &description)
{
    TuningRecord tuning(name);
    tuning.id = QUuid::createUuidV5(libraryNamespace, name);
    tuning.description = description;
    tuning.author = author;
    tuning.levels.clear();
    tuning.keyMap.clear();
    return tuning;
}

// Frequencies of C4 to B4 from their cents above A4.
void setLevels(TuningRecord &tuning, const double centsFromA[7])
{
    for (int i = 0; i < 7; ++i)
        tuning.levels.insert(firstLevel + i, float(a4 * std::pow(2.0, centsFromA[i] / 1200.0)));
}

// The value in cents of every built-in accidental.
const QMap<QUuid, double> &accidentalCents()
{
    static const QMap<QUuid, double> cents = [] {
        QVector<AccidentalSymbol> symbols;
        QMap<int, QUuid> legacy;
        BuiltinAccidentals::append(symbols, legacy, true, true, true);
        QMap<QUuid, double> map;
        for (const AccidentalSymbol &symbol : qAsConst(symbols))
            map.insert(symbol.id, symbol.value);
        return map;
    }();
    return cents;
}

// The MIDI key map a musician at a twelve-key keyboard expects: each key
// enters the note of the tuning that sounds nearest to it. The notes of the
// key signature come first, then the unaltered letters, then an altered
// letter cancelled by a natural, and the keys still free get a chromatic
// note of the generic accidentals (sharps, or flats in a flat key).
void setKeyMap(TuningRecord &tuning, const QUuid &genericSharp, const QUuid &genericFlat, bool flats)
{
    QMap<int, QUuid> signature;
    for (const LevelAccidental &entry : qAsConst(tuning.keySignature))
        signature.insert(entry.level, entry.accidental);
    const QMap<QUuid, double> &cents = accidentalCents();
    auto assign = [&tuning, &cents](int letter, const QUuid &accidental) {
        const double frequency = tuning.levels.value(firstLevel + letter);
        for (int octave = -1; octave <= 9; ++octave) {
            const double f =
                frequency *
                std::pow(2.0, octave - 4 + (accidental.isNull() ? 0.0 : cents.value(accidental)) / 1200.0);
            const int key = int(std::lround(69 + 12 * std::log2(f / a4)));
            if (key < 0 || key > 127 || tuning.keyMap.contains(char(key)))
                continue;
            tuning.keyMap.insert(char(key),
                                 LevelAccidental(firstLevel + letter + 7 * (octave - 4), accidental));
        }
    };
    for (const LevelAccidental &entry : qAsConst(tuning.keySignature))
        assign(entry.level - firstLevel, entry.accidental);
    for (int letter = 0; letter < 7; ++letter)
        if (!signature.contains(firstLevel + letter))
            assign(letter, QUuid());
    for (int letter = 0; letter < 7; ++letter)
        if (signature.contains(firstLevel + letter))
            assign(letter, QUuid(SC::accidentalNatural));
    const QUuid first = flats ? genericFlat : genericSharp;
    const QUuid second = flats ? genericSharp : genericFlat;
    for (int letter = 0; letter < 7; ++letter)
        assign(letter, first);
    for (int letter = 0; letter < 7; ++letter)
        assign(letter, second);
}

QList<LevelAccidental> westernSignature(int fifths)
{
    // Letters in the order sharps are added (F C G D A E B); flats go the
    // other way round.
    static const int sharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
    QList<LevelAccidental> list;
    for (int i = 0; i < std::abs(fifths); ++i) {
        const int letter = fifths > 0 ? sharpOrder[i] : sharpOrder[6 - i];
        list.append(LevelAccidental(firstLevel + letter, QUuid(fifths > 0 ? SC::accidentalSemitoneSharp
                                                                          : SC::accidentalSemitoneFlat)));
    }
    return list;
}

} // namespace

QVector<TuningRecord> scales(bool turkish)
{
    static const double equal[7] = {-900, -700, -500, -400, -200, 0, 200};
    QVector<TuningRecord> list;
    for (const TuningTables::WesternKey &key : TuningTables::westernKeys()) {
        TuningRecord tuning = named(QString::fromUtf8(turkish ? key.turkishName : key.englishName),
                                    QString::fromUtf8(TuningLibraryTexts::equalTemperament));
        setLevels(tuning, equal);
        tuning.keySignature = westernSignature(key.fifths);
        setKeyMap(tuning, QUuid(SC::accidentalSemitoneSharp), QUuid(SC::accidentalSemitoneFlat),
                  key.fifths < 0);
        list.append(tuning);
    }
    return list;
}

QVector<TuningRecord> makams()
{
    using namespace TuningTables;
    double centsFromA[7];
    for (int i = 0; i < 7; ++i)
        centsFromA[i] = (naturalCommas[i] - commaOfA) * 1200.0 / commasPerOctave;
    QVector<TuningRecord> list;
    for (const Makam &makam : TuningTables::makams()) {
        TuningRecord tuning =
            named(QString::fromUtf8(makam.name), QString::fromUtf8(TuningLibraryTexts::makamKeySignature));
        setLevels(tuning, centsFromA);
        tuning.keySignature =
            NObjects::KuvoAlfaImporter::parseChord(QString::fromUtf8(makam.keySignature), 0);
        bool onlyFlats = !tuning.keySignature.isEmpty();
        for (const LevelAccidental &entry : qAsConst(tuning.keySignature))
            onlyFlats = onlyFlats && accidentalCents().value(entry.accidental) < 0;
        setKeyMap(tuning, QUuid(SC::accidentalKucukMucennepSharp), QUuid(SC::accidentalKucukMucennepFlat),
                  onlyFlats);
        list.append(tuning);
    }
    return list;
}

QVector<TuningRecord> microtonal()
{
    QVector<TuningRecord> list;

    // Golden meantone: the whole tone is the golden ratio times the diatonic
    // semitone, and five tones and two semitones make the octave.
    const double phi = (1 + std::sqrt(5.0)) / 2;
    const double semitone = 1200 / (5 * phi + 2);
    const double tone = phi * semitone;
    const double chromatic = tone - semitone;
    const double sharp = accidentalCents().value(QUuid(SC::accidentalSemitoneSharp));
    // From A up: B, then C a semitone above. F and C carry the key
    // signature's sharps, so they lie that sharp below the meantone F sharp
    // and C sharp, and sound those.
    const double c = tone + semitone - 1200;
    const double d = c + tone;
    const double e = d + tone;
    const double f = e + semitone;
    const double g = f + tone;
    const double meantone[7] = {c + chromatic - sharp, d, e, f + chromatic - sharp, g, 0, tone};
    TuningRecord golden = named(QString::fromUtf8(TuningLibraryTexts::goldenMeantoneName),
                                QString::fromUtf8(TuningLibraryTexts::goldenMeantoneDescription));
    setLevels(golden, meantone);
    golden.keySignature = westernSignature(2);
    setKeyMap(golden, QUuid(SC::accidentalSemitoneSharp), QUuid(SC::accidentalSemitoneFlat), false);
    list.append(golden);

    // Five-limit just intonation of C major, with A on 440 Hz.
    static const int ratios[7][2] = {{1, 1}, {9, 8}, {5, 4}, {4, 3}, {3, 2}, {5, 3}, {15, 8}};
    TuningRecord just = named(QString::fromUtf8(TuningLibraryTexts::justIntonationName),
                              QString::fromUtf8(TuningLibraryTexts::justIntonationDescription));
    const double cFrequency = a4 * 3 / 5;
    for (int i = 0; i < 7; ++i) {
        just.levels.insert(firstLevel + i, float(cFrequency * ratios[i][0] / ratios[i][1]));
        just.fractionTexts.insert(firstLevel + i,
                                  QStringLiteral("%1/%2").arg(ratios[i][0]).arg(ratios[i][1]));
    }
    setKeyMap(just, QUuid(SC::accidentalSemitoneSharp), QUuid(SC::accidentalSemitoneFlat), false);
    list.append(just);
    return list;
}

TuningRecord templateCMajor()
{
    // The default tuning of a new score, under its Turkish name; its key map
    // keeps the keys of one octave that a new tuning starts with.
    TuningRecord tuning(QStringLiteral("Do Majör / La Minör"));
    tuning.id = QUuid(QStringLiteral("{7da650d3-4cd2-4a48-ae71-f380792fd918}"));
    const float hz[7] = {261.63f, 293.66f, 329.63f, 349.23f, 392.0f, 440.0f, 493.88f};
    for (int i = 0; i < 7; ++i)
        tuning.levels.insert(firstLevel + i, hz[i]);
    return tuning;
}

} // namespace TuningBuilder
