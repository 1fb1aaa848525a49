#pragma once

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>

#include "score/levelaccidental.h"
#include "score/pitch.h"
#include "score/scoresnapshot.h"

namespace NObjects {

// A key signature of a seven-step tuning by step (C = 0), whatever octave
// and order it writes its accidentals in: two keys that alter the same
// steps by the same accidentals are one key.
inline QMap<int, QUuid> keyBySteps(const QList<LevelAccidental> &key)
{
    QMap<int, QUuid> steps;
    for (const LevelAccidental &entry : key)
        steps.insert(Pitch::stepOfTuningLevel(entry.level), entry.accidental);
    return steps;
}

// A key by step as text, to find what the import made for it before.
inline QString keyStepsText(const QMap<int, QUuid> &steps)
{
    QString text;
    for (auto it = steps.cbegin(); it != steps.cend(); ++it)
        text += QString::number(it.key()) + QLatin1Char('=') + it.value().toString() + QLatin1Char(';');
    return text;
}

class NBar;
class NBarSlot;
class NBeam;
class NLineSlot;

// Where the score document's MusicXML import stands while it builds the
// score from the snapshot, with what it keeps for the spanners it builds last.
struct NPaperImportState
{
    // keys of the current entries of the snapshot's maps (-1: none)
    int lineKey = -1;
    int barGroupKey = -1;
    int barKey = -1;
    int voiceKey = -1;
    int chordKey = -1;
    int noteKey = -1;

    NLineSlot *column = nullptr;
    NBar *bar = nullptr;
    int staffIndex = 0;
    NBarSlot *slot = nullptr;
    int voice = -1;

    // import references of bars and slots; 0 is none
    qint64 nextRef = 1;
    qint64 barRef = 0;
    qint64 slotRef = 0; // the last slot created, kept after it is finished
    QHash<qint64, NBar *> barMap;
    QHash<qint64, NBarSlot *> slotMap;
    QHash<qint64, int> slotVoices;

    // Where each slot stands: its column in the score, staff, voice, its
    // place in that staff and voice (index), and its onset and length in
    // the divisions of its part's measure.
    struct SlotPlace
    {
        int column = -1;
        int staff = -1;
        int voice = -1;
        int index = -1;
        double onset = 0;
        double length = 0;
    };
    QVector<SlotPlace> slotPlaces;                      // by import reference (a bar's is left empty)
    QHash<QPair<int, int>, QVector<qint64>> voiceSlots; // [staff, voice] -> its slots in score order
    int columnIndex = -1;
    double voiceTime = 0;    // the onset of the next chord of the current voice
    QVector<int> staffParts; // the part (staff group) of each staff

    struct OpenWedge
    {
        qint64 start = 0;
        QString type;
    };
    // A hairpin's stop: where it stood, at the end of which chord of its
    // start's staff and voice is decided once every chord exists.
    struct WedgeStop
    {
        int column = -1;
        double time = 0;
        QString position; // of the stop, for its message
    };
    QMap<SnapPosition, QPair<qint64, QString>> openSlurs; // [staff, number] -> start slot, its placement
    QMap<QPair<int, int>, OpenWedge> openWedges;          // [part, number]: each part numbers its own
    QMap<SnapPosition, WedgeStop> wedgeStops;             // by the hairpin's pending key
    QSet<SnapPosition> openBeamGroups;
    int lowestBeam = 1000;

    // tuplets open in a voice of a bar: [line, staff, bargroup, voice, number] -> pending key
    QMap<SnapPosition, SnapPosition> openTuplets;
    int tupletSerial = 0;
    // a tuplet the notes' time modification implies where no tuplet is written
    struct ImpliedTuplet
    {
        SnapPosition voiceKey;
        SnapPosition pendingKey;
        int actual = 0;
        int normal = 0;
        double filled = 0;
        double target = 0;
    };
    ImpliedTuplet implied;

    // symbols already on the current slot (type, location): a chord's
    // notes carrying the same articulation give it once
    QSet<QPair<int, int>> slotSymbols;
    int chordTexts = 0;

    // tunings made for key signatures no tuning of the score carries, by
    // the key (and the name they were made under)
    QHash<QString, QUuid> keyTunings;
};

} // namespace NObjects
