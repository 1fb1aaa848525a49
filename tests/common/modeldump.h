#pragma once

#include <QString>

namespace NObjects {
class NPaper;
}

// The whole model state of a score document as text: staves and groups,
// tunings, accidental symbols, page set-up, titles and metadata, then every
// line, column, bar, chord and note with what hangs on them, one item per
// line, indented by ownership. No addresses, no layout positions and no
// identifiers that a save and a read give anew (tunings, accidentals and
// staves appear as their index, chords as column/staff/voice/index), so two
// dumps compare across undo and redo and across a save and a read.
//
// Each item kind has its own function in modeldump.cpp; an item class that
// joins the model gets one there too.
namespace ModelDump {

QString dump(const NObjects::NPaper *paper);

// Empty when the dumps match, else a unified diff of them, ready for a
// failure message.
QString compare(const QString &expected, const QString &actual);

// For an edit just pushed on the document's undo stack: undoes it, compares
// the dump with `before`, redoes it and compares with the dump it had. Empty
// when both match, else which step differs and how.
QString undoRedoMismatch(NObjects::NPaper *paper, const QString &before);

} // namespace ModelDump
