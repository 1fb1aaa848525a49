// The tuning of a staff written in Turkish classical notation: the built-in
// makam the key names, else the one whose key signature has the same steps
// and comma counts, else one made on the same 53-comma grid from the file's key.
#include <cmath>

#include "archive/commondenominator.h"
#include "interchange/npaperimportstate.h"
#include "score/npaper.h"

namespace NObjects {

namespace {

// The key's accidental of each step (C = 0).
QMap<int, QUuid> folded(const QMap<int, QUuid> &levels)
{
    QMap<int, QUuid> steps;
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        steps.insert(((it.key() + 2) % 7 + 7) % 7, it.value());
    return steps;
}

QMap<int, QUuid> folded(const QList<LevelAccidental> &list)
{
    QMap<int, QUuid> levels;
    for (const LevelAccidental &entry : list)
        levels.insert(entry.level, entry.accidental);
    return folded(levels);
}

// C4 and A4 of the 53-comma grid: C lies 40 commas below A = 440 Hz.
bool onCommaGrid(const TuningRecord &tuning)
{
    const float c4 = float(440.0 * std::pow(2.0, -40.0 / 53.0));
    return tuning.levels.size() == 7 && std::fabs(tuning.levels.value(-2) - c4) < 0.01f &&
           std::fabs(tuning.levels.value(3) - 440.0f) < 0.01f;
}

} // namespace

QUuid NPaper::importMakamTuning(const QMap<int, QUuid> &keyLevels, const QString &namedTuning)
{
    NPaperImportState &state = *importState;
    const QMap<int, QUuid> wanted = folded(keyLevels);
    // The makam the key names, with the key the file writes (or with its
    // own, when the file writes none).
    if (!namedTuning.isEmpty())
        for (const TuningRecord &tuning : qAsConst(tunings))
            if (onCommaGrid(tuning) && makeCommonDenominator(tuning.name, 1) == namedTuning &&
                (keyLevels.isEmpty() || folded(tuning.keySignature) == wanted))
                return tuning.id;
    // The words of the file (title, directions) may name the makam: of the
    // built-in makams with this key, the one named there, the longest name
    // first; else the first.
    QString words = makeCommonDenominator(snapshot.title, 1);
    for (const SnapTextRecord &text : qAsConst(snapshot.texts))
        words += QLatin1Char(' ') + makeCommonDenominator(text.text, 1);
    int chosen = -1;
    int base = -1;
    int named = -1;
    for (int i = 0; i < tunings.size(); ++i) {
        const TuningRecord &tuning = tunings.at(i);
        if (!onCommaGrid(tuning))
            continue;
        if (base < 0)
            base = i;
        if (folded(tuning.keySignature) != wanted)
            continue;
        const QString name = makeCommonDenominator(tuning.name, 1);
        const int score = !name.isEmpty() && words.contains(name) ? name.size() : 0;
        if (score > named) {
            chosen = i;
            named = score;
        }
    }
    if (chosen >= 0)
        return tunings.at(chosen).id;
    if (base < 0)
        return importTuningWithKey(keyLevels, QString(), -1);

    QStringList entries;
    static const QString letters = QStringLiteral("CDEFGAB");
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const int index = accidentalIndex(it.value());
        const int commas = index < 0 ? 0 : int(std::lround(accidentals.at(index).value * 53.0 / 1200.0));
        entries << letters.at(it.key()) +
                       (commas > 0 ? QStringLiteral("+%1") : QStringLiteral("%1")).arg(commas);
    }
    const QString key = QStringLiteral("makam:") + entries.join(QLatin1Char(' '));
    const auto made = state.keyTunings.constFind(key);
    if (made != state.keyTunings.constEnd())
        return made.value();
    TuningRecord tuning = tunings.at(base);
    tuning.id = QUuid::createUuid();
    tuning.name = tr("Key signature %1").arg(entries.join(QStringLiteral(", ")));
    tuning.description = tr("Made from the key signature of an imported score, on 53 commas to the octave.");
    tuning.sortKey = makeCommonDenominator(tuning.name, 1);
    // In the order of the built-in key signatures: flats B E A D G C F,
    // then sharps F C G D A E B.
    tuning.keySignature.clear();
    static const int flatOrder[7] = {6, 2, 5, 1, 4, 0, 3};
    static const int sharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 7; ++i) {
            const int step = pass == 0 ? flatOrder[i] : sharpOrder[i];
            for (auto it = keyLevels.cbegin(); it != keyLevels.cend(); ++it) {
                const int index = accidentalIndex(it.value());
                const bool flat = index >= 0 && accidentals.at(index).value < 0;
                if (((it.key() + 2) % 7 + 7) % 7 == step && flat == (pass == 0))
                    tuning.keySignature.append(LevelAccidental(it.key(), it.value()));
            }
        }
    tunings.append(tuning);
    state.keyTunings.insert(key, tuning.id);
    return tuning.id;
}

} // namespace NObjects
