#pragma once

#include <QFont>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPointF>
#include <QString>
#include <QUuid>
#include <QVector>

namespace NObjects {

// Copied score material as values, with no pointer into any score. Records
// refer to the copied chords by identifiers that are unique within one
// bundle only; paste maps them to the chords it makes.

// One chord or rest.
struct ClipboardSlotRecord
{
    qint64 id = 0;
    int stemType = 0;
    float length = 0;
    int slotValue = 4;
    int dotCount = 0;
    bool grace = false;
    bool graceBeforeNote = true;
    bool graceSlash = true;
    bool restVisible = true;
    int tremoloCount = 0;
    bool breaksBeam = false;
    float globalHorizontalOffset = 0;
    float localHorizontalOffset = 0;
    int beamDir = 0;
    QList<int> noteLevels; // ascending; empty for a rest
    QMap<int, QUuid> noteAccidentals;
    QMap<int, bool> noteTies;
    QList<int> articulationsAbove;
    QList<int> articulationsAboveInner;
    QList<int> articulationsBelow;
    QList<int> articulationsBelowInner;
    QList<QString> lyricTexts;
    QList<QFont> lyricFonts;
};

struct ClipboardSlurRecord
{
    qint64 startId = 0;
    qint64 endId = 0;
    int staffPos = 0;
};

struct ClipboardDynamicRecord
{
    qint64 startId = 0;
    qint64 endId = 0;
    int staffPos = 0;
    int type = 0;
    bool bothStaves = false;
    bool extendToBarStart = false;
    bool extendToBarEnd = false;
};

struct ClipboardTupletRecord
{
    qint64 startId = 0;
    qint64 endId = 0;
    int staffPos = 0;
    int dividend = 3;
    int divisor = 2;
};

struct ClipboardBeamRecord
{
    QVector<qint64> slotIds;
    int stemType = 0;
};

// One floating text.
struct ClipboardTextRecord
{
    bool attached = false;
    qint64 slotId = 0;
    int column = -1;
    int staff = -1;
    QFont font;
    QString text;
    QPointF position;
    QPointF pagePosition;
};

struct NClipboardBundle
{
    // [column][staff][voice][slot] ("slots" is taken by Qt.)
    QVector<QVector<QVector<QVector<ClipboardSlotRecord>>>> slotList;
    QVector<ClipboardSlurRecord> slurs;
    QVector<ClipboardDynamicRecord> dynamics;
    QVector<ClipboardTupletRecord> tuplets;
    QVector<ClipboardBeamRecord> beams;
    QVector<ClipboardTextRecord> texts;
    bool autobeam = false;           // beam the pasted chords when the score auto-beams
    bool voicesToStaves = false;     // each further voice list goes to the next staff
    bool clefRelativeLevels = false; // levels count from the target clef's reference
};

} // namespace NObjects

Q_DECLARE_METATYPE(NObjects::NClipboardBundle)
