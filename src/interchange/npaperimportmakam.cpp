// The tuning of a staff written in Turkish classical notation: the built-in
// makam the file names, when the file's key is that makam's; a tuning made
// on the same 53-comma grid from the file's key, named after that makam,
// when it is not; for a makam the library lacks, one made from the file's
// key under the name the file's label gives; with no makam named, the
// built-in makam whose key signature has the same steps and comma counts,
// else one made from the key.
#include <cmath>

#include "interchange/npaperimportstate.h"
#include "score/commondenominator.h"
#include "score/npaper.h"
#include "score/pitch.h"

namespace NObjects {

namespace {

// A tuning of seven steps whose C4 and A4 lie on the 53-comma grid.
bool onCommaGrid(const TuningRecord &tuning)
{
    const auto natural = [&tuning](int step) {
        return std::fabs(tuning.levels.value(Pitch::tuningLevelOfStep(step)) -
                         Pitch::gridFrequency(step, 4, 0)) < 0.01;
    };
    return tuning.levels.size() == Pitch::stepsPerOctave && natural(0) && natural(5);
}

} // namespace

QUuid NPaper::importMakamTuning(const SnapBarRecord &record)
{
    NPaperImportState &state = *importState;
    const QList<LevelAccidental> &key = record.keyWritten;
    const QMap<int, QUuid> wanted = keyBySteps(key);
    // One tuning of the file's key for each name, on the 53-comma grid.
    const auto made = [&](const QString &text, const QString &name, int baseIndex) {
        const auto done = state.keyTunings.constFind(text);
        if (done != state.keyTunings.constEnd())
            return done.value();
        const QUuid id = importMadeTuning(
            key, name, tr("Made from the key signature of an imported score, on 53 commas to the octave."),
            baseIndex);
        state.keyTunings.insert(text, id);
        return id;
    };
    const auto madeUnder = [&](const QString &name, int baseIndex) {
        return made(QStringLiteral("makam:%1:").arg(makeCommonDenominator(name, 1)) + keyStepsText(wanted),
                    name, baseIndex);
    };
    // The makam the key's own comment names (as this program exports it),
    // else the built-in one the file's label names.
    const QString named = !record.tuningKey.isEmpty() ? record.tuningKey : snapshot.namedMakam;
    int base = -1;
    for (int i = 0; i < tunings.size(); ++i) {
        const TuningRecord &tuning = tunings.at(i);
        if (!onCommaGrid(tuning))
            continue;
        if (base < 0)
            base = i;
        if (named.isEmpty() || makeCommonDenominator(tuning.name, 1) != named)
            continue;
        // A file that writes no key of its own takes the named tuning's.
        if (keyBySteps(tuning.keySignature) == wanted || record.keyOfTuning)
            return importKeyOrder(i, key);
        // The file's key decides the pitches; the tuning keeps the makam's name.
        return madeUnder(tuning.name, i);
    }
    // A makam the library lacks: the file's key under the name its label gives.
    if (record.tuningKey.isEmpty() && !snapshot.makamLabel.isEmpty() && base >= 0)
        return madeUnder(snapshot.makamLabel, base);
    // No makam named: of the built-in makams with this key, the one the
    // title names, the longest name first; else the first.
    const QString title = makeCommonDenominator(snapshot.title, 1);
    int chosen = -1;
    int score = -1;
    for (int i = 0; i < tunings.size(); ++i) {
        const TuningRecord &tuning = tunings.at(i);
        if (!onCommaGrid(tuning) || keyBySteps(tuning.keySignature) != wanted)
            continue;
        const QString name = makeCommonDenominator(tuning.name, 1);
        const int length = !name.isEmpty() && title.contains(name) ? name.size() : 0;
        if (length > score) {
            chosen = i;
            score = length;
        }
    }
    if (chosen >= 0)
        return importKeyOrder(chosen, key);
    if (base < 0)
        return importTuningWithKey(key, QString(), -1);

    QStringList entries;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const int index = accidentalIndex(it.value());
        const int commas = index < 0 ? 0 : Pitch::commasOfCents(accidentals.at(index).value);
        entries << QString(Pitch{it.key(), 4}.letter()) +
                       (commas > 0 ? QStringLiteral("+%1") : QStringLiteral("%1")).arg(commas);
    }
    return made(QStringLiteral("makam:") + entries.join(QLatin1Char(' ')),
                tr("Key signature %1").arg(entries.join(QStringLiteral(", "))), base);
}

} // namespace NObjects
