#pragma once

#include <QString>
#include <QVector>

#include "score/tuningrecord.h"

// The arithmetic of the tuning editor on one tuning record: frequencies from
// cents and ratios relative to the lowest level, transposition, duplicates,
// and the changes of the number of levels and of the first level.
class TuningArithmetic
{
public:
    // base × 2^(cents / 1200), the product cents × 1/1200 formed in float
    // as the editor always did, so that stored tunings keep their values.
    static float transposedFrequency(float base, float cents);
    // "a/b": two decimal integers around one "/", empty parts dropped.
    static bool parseFraction(const QString &text, int *numerator, int *denominator);
    // Every level multiplied by 2^(amount / divisions): 1200 divisions for
    // cents, 53 for Holdrian commas.
    static void transpose(TuningRecord &tuning, float amount, float divisions);
    // A copy with a new identifier and every level moved by the cents; its
    // name gets " (label)", or the copy suffix when the cents are 0.
    static TuningRecord duplicate(const TuningRecord &source, const QString &label, int cents,
                                  const QString &copySuffix);
    // Adds levels of 440 Hz above the highest, or drops the highest ones
    // (their texts stay and come back with the level).
    static void setLevelCount(TuningRecord &tuning, int count);
    // Moves every level with its texts so that the lowest is `first`.
    static void setFirstLevel(TuningRecord &tuning, int first);
    // True when the two are the same in every field, bit for bit.
    static bool identical(const TuningRecord &a, const TuningRecord &b);
    static bool identical(const QVector<TuningRecord> &a, const QVector<TuningRecord> &b);
};
