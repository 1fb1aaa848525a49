/*
 * Stores copied material and tells listeners whether it can be pasted; each setter updates its
 * state before emitting, so a slot reading back sees the new values.
 */
#include "score/sorvanelclipboard.h"

SorvanelClipboard *sharedClipboard = nullptr;

SorvanelClipboard::SorvanelClipboard(QObject *parent) : QObject(parent) {}

SorvanelClipboard::~SorvanelClipboard() = default;

// Beams, spanners and flags alone are nothing to paste.
void SorvanelClipboard::setClipBundle(NObjects::NClipboardBundle newBundle)
{
    content = !newBundle.slotList.isEmpty() || !newBundle.texts.isEmpty();
    bundle = newBundle;
    emit pasteEnabled(content);
}

void SorvanelClipboard::setMidiBundle(QList<MidiObjects::MidiNoteSumm> midibundle)
{
    // Skips the assignment when both lists already share their data; the signal still goes out.
    if (!midiList.isSharedWith(midibundle))
        midiList = midibundle;
    midiContent = !midiList.isEmpty();
    emit midiPasteChanged();
}
