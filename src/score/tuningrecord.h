#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include "score/levelaccidental.h"

// One tuning of a score: pitch levels with their frequencies, the key
// signature and the MIDI key map. A plain value: every holder keeps a copy.
struct TuningRecord
{
    explicit TuningRecord(const QString &name = QString());
    TuningRecord(const TuningRecord &) = default;
    TuningRecord &operator=(const TuningRecord &) = default;
    // Takes id and octave by copy and swaps everything else with the source.
    TuningRecord &operator=(TuningRecord &&other) noexcept;
    ~TuningRecord() = default;

    QUuid id;
    QString name;
    QString description;
    QString author;
    QList<LevelAccidental> keySignature;
    QMap<int, float> levels;            // level -> frequency in Hz
    QMap<int, QString> fractionTexts;   // level -> ratio text it was entered as
    QMap<int, QString> centsTexts;      // level -> cents text it was entered as
    QMap<char, LevelAccidental> keyMap; // MIDI key -> level and accidental
    float octave = 2.0f;
    QString sortKey;

    // Frequency in Hz of a staff level under a clef, for an instrument;
    // levels beyond the tuning fold by its octave ratio. 0 without levels.
    static float frequency(const TuningRecord &t, int level, int clefOffset, int instrument);
};
