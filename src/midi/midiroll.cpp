/*
 * Keeps the notes filed by start tick, along with the selection, and turns time, tempo and meter
 * into the roll's geometry. Adding, removing or refiling a note emits notesChanged, which runs
 * updateRoll; the record timer runs it too. updateRoll rounds the end and the width up to whole
 * bars and places the cursor and record lines. Instrument and monitoring changes are passed on to
 * the shared sampler and the recorder where these exist.
 */
#include "midi/midiroll.h"

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QPen>
#include <cmath>

#include "midi/midinote.h"
#include "midi/midirecorder.h"
#include "playback/sorvanelsampler.h"
#include "services/globalservices.h"

namespace MidiObjects {

MidiRoll::MidiRoll(QGraphicsItem *parentItem, QWidget *window)
    : QGraphicsObject(parentItem), studioWindow(window)
{
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    setAcceptHoverEvents(true);
    std::fill(pendingStarts, pendingStarts + KeyCount, qint64(-1));
    std::fill(heldKeys, heldKeys + KeyCount, false);
    rubberBand = new QGraphicsRectItem(this);
    rubberBand->setPen(QPen(Qt::black, 1, Qt::DashLine));
    rubberBand->setBrush(Qt::NoBrush);
    rubberBand->hide();
    cursorLine = new QGraphicsLineItem(this);
    cursorLine->setPen(QPen(QBrush(QColor(230, 43, 43)), 2));
    recordLine = new QGraphicsLineItem(this);
    recordLine->setPen(QPen(QBrush(QColor(20, 204, 180)), 1));
    recordLine->hide();
    // It has no parent and is put in no scene here: removeNote parks notes under it, out of sight
    // but alive for an undo.
    removedNotesHolder = new QGraphicsRectItem;
    connect(this, &MidiRoll::notesChanged, this, &MidiRoll::updateRoll);
    updateRoll();
    recordTimer.setInterval(20);
    connect(&recordTimer, &QTimer::timeout, this, &MidiRoll::updateRoll);
    connect(&recordTimer, &QTimer::timeout, this, &MidiRoll::recordTimeChanged);
    if (NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler)
        sampler->loadInstrument(0);
    // The recorder's own default is instrument 7, so it is told the roll's 0.
    if (MRecorder::midiRecorder)
        MRecorder::midiRecorder->setInstrument(0);
}

// Rows count down from key 127: y = 804 is row 67, key 60. A y above or below the roll gives the
// nearest key.
int MidiRoll::keyAtY(qreal y)
{
    return qBound(0, KeyCount - 1 - int(std::floor(y / PixelsPerKey)), KeyCount - 1);
}

MidiRoll::~MidiRoll()
{
    // A roll that goes while it records lets the synthesizer go too.
    blockSignals(true);
    if (recording)
        stopRecording();
    // Parked notes die with the holder before the commands are cleared, so a command's destructor
    // must not touch its note.
    delete removedNotesHolder;
    removedNotesHolder = nullptr;
    undoStack.clear();
}

QRectF MidiRoll::boundingRect() const
{
    return QRectF(-1, -1, rollWidth + 2, rollHeight + 2);
}

// Tempo counts notes of 1/denominator per minute, and c is about 1/60000: 1000 ms at tempo 60
// gives 48000 ticks in 4/4 and 24000 in 6/8.
qint64 MidiRoll::msToTicks(float ms) const
{
    const float c = 1.66666687e-05f;
    return qint64((192000.0f / float(denominator)) * ms * (tempo * c));
}

// The inverse of msToTicks, with k about 60/192000. The fraction is cut off, so a round trip may
// lose a millisecond.
quint32 MidiRoll::ticksToMs(qint64 ticks) const
{
    const float k = 0.000312499964f;
    return quint32(((float(denominator) * k) * float(ticks)) / tempo * 1000.0f);
}

qint64 MidiRoll::barLength() const
{
    return qint64(float(numerator) * 192000.0f / float(denominator));
}

// start must equal note->start, or refileNote will not find the entry later. The unique connection
// keeps a note that is added again after a removal from reacting twice to a tempo change.
void MidiRoll::addNote(qint64 start, MidiNote *note)
{
    notes.insert(start, note);
    note->setParentItem(this);
    connect(this, &MidiRoll::tempoChanged, note, &MidiNote::updateNote, Qt::UniqueConnection);
    updateRoll();
    emit notesChanged();
}

void MidiRoll::removeNote(qint64 start, MidiNote *note)
{
    notes.remove(start, note);
    note->setParentItem(removedNotesHolder);
    selectedNotes.removeAll(note);
    updateRoll();
    emit notesChanged();
}

void MidiRoll::refileNote(qint64 oldStart, MidiNote *note)
{
    // A note outside the roll (undone) is not filed.
    if (!notes.contains(oldStart, note))
        return;
    notes.remove(oldStart, note);
    notes.insert(note->start, note);
    emit notesChanged();
}

void MidiRoll::addToSelection(MidiNote *note)
{
    if (selectedNotes.contains(note))
        return;
    selectedNotes.append(note);
    note->selectNote();
    emit selectionChanged();
}

void MidiRoll::selectOnly(MidiNote *note)
{
    selectNone();
    addToSelection(note);
}

void MidiRoll::selectNone()
{
    for (MidiNote *note : qAsConst(selectedNotes))
        note->deselectNote();
    selectedNotes.clear();
    emit selectionChanged();
}

void MidiRoll::selectAll()
{
    selectNone();
    for (MidiNote *note : qAsConst(notes)) {
        selectedNotes.append(note);
        note->selectNote();
        emit selectionChanged();
    }
}

// Agrees with msToTicks: at tempo 60 in 4/4 the head moves 80 units, or 48000 ticks, a second.
// Without a valid start time it stands at the cursor.
float MidiRoll::recordHeadX() const
{
    const float ms = float(recordStartTime.isValid() ? recordStartTime.elapsed() : 0);
    return float(cursorPosition) / float(TicksPerPixel) + (4.0f / float(denominator)) * ms * (tempo / 750.0f);
}

void MidiRoll::updateRoll()
{
    double widthTicks = 0;
    if (!notes.isEmpty()) {
        const qint64 last = notes.lastKey();
        qint64 end = last;
        for (MidiNote *note : notes.values(last))
            end = qMax(end, last + note->length);
        endPosition = end;
        widthTicks = double(endPosition) / TicksPerPixel < double(MinimumWidth)
                         ? double(MinimumWidth) * TicksPerPixel
                         : double(endPosition);
    } else {
        // With no notes the cursor decides the width: at 1800000 ticks it asks for 3000 units,
        // which the bar rounding below makes 3200 in 4/4.
        rollWidth = cursorPosition > qint64(double(MinimumWidth) * TicksPerPixel)
                        ? float(cursorPosition) / float(TicksPerPixel)
                        : MinimumWidth;
        widthTicks = TicksPerPixel * double(rollWidth);
    }
    if (recording)
        widthTicks = qMax(widthTicks, TicksPerPixel * double(recordHeadX()));
    const float barLen = (192000.0f / float(denominator)) * float(numerator);
    if (barLen > 0) {
        endPosition = qint64(barLen * std::ceil(float(endPosition) / barLen));
        // In 3/4 a bar is 144000 ticks, so the minimum of 1536000 ticks becomes 11 bars, 2640
        // units.
        rollWidth = qMax(MinimumWidth,
                         (barLen / float(TicksPerPixel)) * float(std::ceil(widthTicks / double(barLen))));
    }
    const qreal x = double(cursorPosition) / TicksPerPixel;
    cursorLine->setLine(x, 0, x, rollHeight);
    if (recording) {
        const qreal head = recordHeadX();
        recordLine->setLine(head, 0, head, rollHeight);
        recordLine->show();
    } else {
        recordLine->hide();
    }
    prepareGeometryChange();
    update();
}

void MidiRoll::setCursorPosition(qint64 ticks)
{
    // The record head is measured from cursorPosition, so a change during recording would make it
    // jump.
    if (recording || ticks < 0)
        return;
    cursorPosition = ticks;
    updateRoll();
    emit recordingCursorPosChanged();
}

void MidiRoll::setTempo(float bpm)
{
    // The negated test also refuses NaN; a zero tempo would divide by zero in ticksToMs.
    if (!(bpm > 0))
        return;
    tempo = bpm;
    emit tempoChanged();
}

void MidiRoll::setTimeSignature(int newNumerator, int newDenominator)
{
    // A zero denominator would divide by zero everywhere.
    if (newNumerator < 1 || newDenominator < 1)
        return;
    numerator = newNumerator;
    denominator = newDenominator;
    updateRoll();
}

void MidiRoll::setQuantizeValue(int value)
{
    quantizeValue = value;
    updateRoll();
}

void MidiRoll::setInstrument(int type)
{
    instrument = type;
    if (NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler)
        sampler->loadInstrument(type);
    if (MRecorder::midiRecorder)
        MRecorder::midiRecorder->setInstrument(type);
}

void MidiRoll::setMonitoring(bool on)
{
    monitoring = on;
    // This comes before the release below: once it returns, the recorder starts no new voice. The
    // other way round, a key played between the two steps could still begin to sound.
    if (MRecorder::midiRecorder)
        MRecorder::midiRecorder->setMonitoring(on);
    if (!on && GlobalServices::sharedSampler)
        GlobalServices::sharedSampler->releaseAll();
}

void MidiRoll::setTuning(const TuningRecord &record)
{
    tuning = record;
    updateKeyFrequencies();
}

void MidiRoll::setAccidentalValues(const QMap<QUuid, float> &values)
{
    accidentalValues = values;
    updateKeyFrequencies();
}

void MidiRoll::setHover(bool valid, QPointF point)
{
    if (!valid) {
        // KeyCount is one past the last key, so it stands for no key; keyAtY cannot return it.
        hoverKey = KeyCount;
        return;
    }
    hoverPoint = QPointF(point.x() + 8, point.y());
    hoverKey = quint8(keyAtY(point.y()));
}

} // namespace MidiObjects
