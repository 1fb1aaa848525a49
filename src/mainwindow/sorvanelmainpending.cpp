// Receivers of the window's signals whose work belongs to later parts of
// the window: the Window menu, the edit and view commands, the dialogs that
// signatures and fonts ask for, the accidental strip and the tool palettes,
// the sample-score menu and the transport. Each takes the signal and does
// nothing yet; the actions that would run such work are disabled (see
// disableUnavailableCommands), so no command seems to succeed. Whoever
// builds one of them replaces its entry here.
#include "mainwindow/sorvanelmain.h"

void SorvanelMain::updateWindowMenu() {}

void SorvanelMain::brokenLayout() {}

void SorvanelMain::enableHand(bool, bool) {}

void SorvanelMain::requestTimeSignature(NObjects::NLineSlot *) {}

void SorvanelMain::requestKeySignature(NObjects::NBar *, QUuid) {}

void SorvanelMain::requestFont(NObjects::NSyllable *, QFont &) {}

void SorvanelMain::updateEditActions() {}

void SorvanelMain::popupEditAction(QPoint) {}

void SorvanelMain::buildAccidentalButtons() {}

// The window owns an auditioned note; until the synthesizer plays it, it
// is dropped here.
void SorvanelMain::receiveLiveNote(NSampler::NSNote *note, NSampler::InstrumentType, bool)
{
    delete note;
}

void SorvanelMain::buildSampleScoreMenu() {}

// The palette builders, in this order: hideSubPalettes, then the category,
// note value, dot, rest, clef, clef lock, beam, tie, voice, articulation,
// slur placement, grace, text, dynamic, dynamic scope, tuplet dividend and
// divisor, eraser, bar, navigation, signature, hand voice and hand strips,
// then the voice buttons' pictures.
void SorvanelMain::buildPalettes() {}
