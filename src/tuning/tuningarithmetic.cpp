/*
 * Calculates with tuning records, whose levels map an integer key to a frequency. The functions
 * keep no state: they change the record they are given or return a new one. Frequencies are stored
 * as float but multiplied as double, so each result is rounded only once.
 */
#include "tuning/tuningarithmetic.h"

#include <QStringList>
#include <cstring>
#include <iterator>

#include "score/pitch.h"

// 1200 cents are one octave, so a base of 440 becomes 880.
float TuningArithmetic::transposedFrequency(float base, float cents)
{
    return float(Pitch::ratioOfCents(double(cents)) * double(base));
}

bool TuningArithmetic::parseFraction(const QString &text, int *numerator, int *denominator)
{
    // Empty parts are skipped, so "3/2" and "3//2" both give 3 and 2, while "3" and "1/2/3" fail.
    // The outputs are written only on success.
    const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    bool okA = false;
    bool okB = false;
    const int a = parts.at(0).toInt(&okA, 10);
    const int b = parts.at(1).toInt(&okB, 10);
    if (!okA || !okB)
        return false;
    *numerator = a;
    *denominator = b;
    return true;
}

void TuningArithmetic::transpose(TuningRecord &tuning, float amount, float divisions)
{
    // The amount counts steps of an octave cut into equal divisions: 7 of 12 give a factor of
    // about 1.4983, which takes 440 to about 659.26.
    const double factor = Pitch::ratioOfOctaves(double(amount) / double(divisions));
    for (auto it = tuning.levels.begin(); it != tuning.levels.end(); ++it)
        it.value() = float(double(it.value()) * factor);
}

TuningRecord TuningArithmetic::duplicate(const TuningRecord &source, const QString &label, int cents,
                                         const QString &copySuffix)
{
    TuningRecord copy = source;
    copy.id = QUuid::createUuid();
    // Without a shift the name gets copySuffix and label is ignored; with one it is the other way
    // round. The copy has a new identifier in both cases.
    if (cents == 0) {
        copy.name = source.name + copySuffix;
        return copy;
    }
    copy.name = source.name + QStringLiteral(" (") + label + QLatin1Char(')');
    const double factor = Pitch::ratioOfCents(double(cents));
    for (auto it = copy.levels.begin(); it != copy.levels.end(); ++it)
        it.value() = float(double(it.value()) * factor);
    return copy;
}

void TuningArithmetic::setLevelCount(TuningRecord &tuning, int count)
{
    // Grows and shrinks at the upper end: keys 3, 4, 5 with a count of 5 gain 6 and 7, and with a
    // count of 2 keep 3 and 4. An empty record starts at key 0.
    while (tuning.levels.size() < count) {
        const int next = tuning.levels.isEmpty() ? 0 : tuning.levels.lastKey() + 1;
        tuning.levels.insert(next, Pitch::concertFrequency);
    }
    while (tuning.levels.size() > count && !tuning.levels.isEmpty())
        tuning.levels.erase(std::prev(tuning.levels.end()));
}

void TuningArithmetic::setFirstLevel(TuningRecord &tuning, int first)
{
    if (tuning.levels.isEmpty())
        return;
    const int shift = first - tuning.levels.firstKey();
    // Fresh maps, because shifting keys in place could overwrite levels not yet moved. With keys 0
    // to 2 and first 5 the keys become 5 to 7, and both texts move along with their level. A level
    // without a text gets an empty one.
    QMap<int, float> levels;
    QMap<int, QString> cents;
    QMap<int, QString> fractions;
    for (auto it = tuning.levels.cbegin(); it != tuning.levels.cend(); ++it) {
        levels.insert(it.key() + shift, it.value());
        cents.insert(it.key() + shift, tuning.centsTexts.value(it.key()));
        fractions.insert(it.key() + shift, tuning.fractionTexts.value(it.key()));
    }
    tuning.levels = levels;
    tuning.centsTexts = cents;
    tuning.fractionTexts = fractions;
}

bool TuningArithmetic::identical(const TuningRecord &a, const TuningRecord &b)
{
    // Frequencies compare by their bits: a value rounded by a widget is a change.
    if (a.levels.size() != b.levels.size())
        return false;
    // The sizes are equal here, so j needs no end check of its own.
    for (auto i = a.levels.cbegin(), j = b.levels.cbegin(); i != a.levels.cend(); ++i, ++j) {
        if (i.key() != j.key() || std::memcmp(&i.value(), &j.value(), sizeof(float)) != 0)
            return false;
    }
    return a.id == b.id && a.name == b.name && a.description == b.description && a.author == b.author &&
           a.keySignature == b.keySignature && a.fractionTexts == b.fractionTexts &&
           a.centsTexts == b.centsTexts && a.keyMap == b.keyMap &&
           std::memcmp(&a.octave, &b.octave, sizeof(float)) == 0 && a.sortKey == b.sortKey;
}

bool TuningArithmetic::identical(const QVector<TuningRecord> &a, const QVector<TuningRecord> &b)
{
    if (a.size() != b.size())
        return false;
    // Order counts: the same records in another sequence are not identical.
    for (int i = 0; i < a.size(); ++i) {
        if (!identical(a.at(i), b.at(i)))
            return false;
    }
    return true;
}
