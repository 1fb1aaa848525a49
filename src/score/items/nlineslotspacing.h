#pragma once

#include <QMap>
#include <QUuid>
#include <QVector>

#include "score/scoreenums.h"

namespace NObjects {

class NLineSlot;
class NBarSlot;

// The spacing of one measure column: its widths, time positions, where each
// chord stands, what each staff shows, and the accidental clusters in front
// of chords. Lengths are scene units, durations fractions of a whole note.
// A plain value: it refers to columns and chords but owns nothing.
struct NLineSlotSpacing
{
    int positionCount = 0;
    float totalWidth = 0; // leading + content + trailing, at stretch factor 0
    float leadingWidth = 0;
    float trailingWidth = 0;
    float contentWidth = 0;
    bool first = false;
    bool last = false;
    bool lastOfScore = false;
    float clefX = 0;
    float keySignatureX = 0;
    float timeSignatureX = 0;
    float leadingItemsEnd = 0;
    float headerDepth = 0; // taken by the tempo mark and the ending bracket
    BarLineType openingBarLine = BarLineNone;
    BarLineType closingBarLine = BarLineNone;
    NLineSlot *previous = nullptr;
    NLineSlot *next = nullptr;

    // One entry per staff.
    QVector<bool> showsClef;
    QVector<bool> showsClefChange; // the next column's clef, shown at the end of this one
    QVector<int> clefChangeLine;
    QVector<int> clefChangeType;

    QMap<NBarSlot *, float> slotX;      // from the start of the content area
    QMap<NBarSlot *, int> slotPosition; // index of the chord's time position
    QVector<float> positionTimes;       // start of each position in the column
    // Where each position starts in the content area (before its beam gap),
    // and the width its chords need without any room between them (with
    // what the next position's chords borrow of it); then that width less
    // the room the chords leave free at their right ends, within which
    // their drawings still stand apart.
    QVector<float> positionStarts;
    QVector<float> positionMinimums;
    QVector<float> positionInkMinimums;
    // Where each position starts once a line too narrow for its columns has
    // compressed them; empty when the line's factor places the chords.
    QVector<float> compressedStarts;
    float totalDuration = 0;

    // One entry per staff.
    QVector<bool> joinsStaffAbove;
    QVector<bool> joinsStaffBelow;
    QVector<bool> showsTimeSignature;

    // Accidental clusters: three lists of equal length, found through
    // clusterIndex (staff index -> position index -> cluster index).
    QVector<NBarSlot *> clusterSlots;
    QVector<QMap<int, QUuid>> clusterAccidentals; // level -> accidental
    QVector<QMap<int, int>> clusterVoices;        // level -> voice
    QMap<int, QMap<int, int>> clusterIndex;

    QVector<bool> showsKeySignature; // one entry per staff
};

} // namespace NObjects
