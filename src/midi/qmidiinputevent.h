#pragma once

#include <QByteArray>
#include <QEvent>

namespace MRecorder {

// One incoming MIDI message carried from the MIDI input thread to a MIDI
// studio window on the GUI thread.
class QMidiInputEvent : public QEvent
{
public:
    static constexpr int EventType = 1013;

    QMidiInputEvent() : QEvent(QEvent::Type(EventType)) {}
    ~QMidiInputEvent() override;

    QByteArray message;     // status byte first
    double timeStamp = 0.0; // seconds since the previous message
};

} // namespace MRecorder
