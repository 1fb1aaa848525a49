#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QPointF>
#include <QTimer>
#include <QUndoStack>
#include <QUuid>
#include <QVector>

#include "score/levelaccidental.h"
#include "score/midinotesumm.h"
#include "score/nclipboardbundle.h"
#include "score/tuningrecord.h"

class QGraphicsLineItem;
class QGraphicsRectItem;

namespace MidiObjects {

class MidiNote;

// The piano roll of a MIDI studio: every recorded note as a child item, the
// undo stack of every edit, the recording of incoming messages, the edit
// cursor and the record head. Time is in ticks, WholeNote to a whole note;
// the roll draws x = ticks / TicksPerPixel and a row of PixelsPerKey units a
// key, key 127 on top, and is never narrower than MinimumWidth.
class MidiRoll : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr qint64 WholeNote = 192000;
    static constexpr int KeyCount = 128;
    static constexpr double TicksPerPixel = 600.0;
    static constexpr double PixelsPerKey = 12.0;
    static constexpr float MinimumWidth = 2560.0f;
    // The key whose row holds the roll's y, within the keyboard.
    static int keyAtY(qreal y);

    MidiRoll(QGraphicsItem *parentItem, QWidget *window);
    ~MidiRoll() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void receiveMidiMessage(double timeStamp, const QByteArray &message);
    void startRecording(qint64 start);
    void stopRecording();
    void setCursorPosition(qint64 ticks);
    void setTempo(float bpm);
    void setTimeSignature(int newNumerator, int newDenominator);
    void setQuantizeValue(int value);
    void setInstrument(int type);
    void setMonitoring(bool on);
    void setTuning(const TuningRecord &record);
    void setAccidentalValues(const QMap<QUuid, float> &values);
    void setMetronome(bool on);
    // The index of the metronome preference.
    void setMetronomeInstrument(int preferenceIndex);

    void quantizeNote(qint64 start, qint64 length, qint64 &newStart, qint64 &newLength, int value,
                      bool triplets) const;
    void quantizeSelection(bool forCopy);
    void copySelection();
    void cutSelection();
    void selectAll();
    void selectNone();
    void removeSelection(bool cut);
    void paste();

    // Membership and selection, used by the commands and the gestures.
    void addNote(qint64 start, MidiNote *note);
    void removeNote(qint64 start, MidiNote *note);
    void refileNote(qint64 oldStart, MidiNote *note);
    void addToSelection(MidiNote *note);
    void selectOnly(MidiNote *note);

    LevelAccidental levelForKey(int key) const;
    float keyFrequency(int key) const;
    void updateKeyFrequencies();
    void setHover(bool valid, QPointF point);

    // The notation of quantizedNotes (the copy's walk); public for the tests.
    NObjects::NClipboardBundle buildNotation() const;
    QMap<int, QUuid> keySignatureLevels() const;

    qint64 msToTicks(float ms) const;
    quint32 ticksToMs(qint64 ticks) const;
    qint64 barLength() const;

    QMultiMap<qint64, MidiNote *> notes;
    QList<MidiNote *> selectedNotes;
    QUndoStack undoStack;
    int quantizeValue = 16;
    bool allowTriplets = false;
    bool copyToGrandStaff = false;
    float tempo = 60.0f;
    int numerator = 4;
    int denominator = 4;
    qint64 cursorPosition = 0;
    qint64 endPosition = 0;
    bool recording = false;
    bool awaitingFirstEvent = false;
    qint64 recordPosition = 0;
    QElapsedTimer recordStartTime;
    QTimer recordTimer;
    qint64 pendingStarts[KeyCount];
    bool heldKeys[KeyCount];
    bool metronomeOn = true;
    int metronomeInstrument = 13;
    qint64 nextMetronomeBar = 0;
    TuningRecord tuning;
    QMap<QUuid, float> accidentalValues;
    bool monitoring = true;
    int instrument = 0;
    bool followCursor = true;
    quint8 hoverKey = KeyCount;
    QPointF hoverPoint;
    QGraphicsRectItem *rubberBand = nullptr;
    QPointF pressPoint;
    bool dragging = false;
    QGraphicsLineItem *cursorLine = nullptr;
    QGraphicsLineItem *recordLine = nullptr;
    QGraphicsRectItem *removedNotesHolder = nullptr;
    QMultiMap<qint64, MidiNoteSumm> quantizedNotes;
    float rollWidth = MinimumWidth;
    float rollHeight = float(KeyCount * PixelsPerKey);

signals:
    void notesChanged();
    void recordingStateChanged();
    void selectionChanged();
    void tempoChanged();
    void recordingCursorPosChanged();
    void recordTimeChanged();

public slots:
    void tickMetronome(int ticks = 0);
    void receivePositionChange(int position);
    void updateRoll();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void closePendingNote(qint64 now, int key);
    float recordHeadX() const;

    QWidget *studioWindow;
};

} // namespace MidiObjects
