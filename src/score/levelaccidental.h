#pragma once

#include <QUuid>

// A staff level paired with the accidental that stands on it (null: none).
struct LevelAccidental
{
    LevelAccidental() = default;
    LevelAccidental(int level, const QUuid &accidental) : level(level), accidental(accidental) {}

    int level = 0;
    QUuid accidental;

    bool operator==(const LevelAccidental &other) const
    {
        return level == other.level && accidental == other.accidental;
    }
    bool operator!=(const LevelAccidental &other) const { return !(*this == other); }
};
