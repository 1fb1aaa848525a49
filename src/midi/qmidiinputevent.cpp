/*
 * Defines the event's virtual destructor out of line, in one translation unit.
 */
#include "midi/qmidiinputevent.h"

namespace MRecorder {

QMidiInputEvent::~QMidiInputEvent() = default;

} // namespace MRecorder
