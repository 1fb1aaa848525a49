#pragma once

#include <QMap>
#include <QUuid>
#include <QVector>

#include "score/accidentalsymbol.h"

// The accidentals every new or imported score starts with: a natural, then
// the quarter-tone, Arel-Ezgi-Uzdilek and comma groups chosen by flags, or a
// plain sharp and flat when no group is chosen.
class BuiltinAccidentals
{
public:
    // Appends the set to `symbols` (without clearing it) and maps the
    // accidental numbers of older score files to identifiers in `legacyMap`.
    static void append(QVector<AccidentalSymbol> &symbols, QMap<int, QUuid> &legacyMap, bool quarter,
                       bool aeu, bool comma);
};
