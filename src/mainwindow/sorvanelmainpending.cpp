// Receivers of the window's signals whose work belongs to later parts of
// the window: the Window menu, the edit and view commands, the dialogs that
// signatures and fonts ask for, the sample-score menu and the transport.
// Each takes the signal and does nothing yet; the actions that would run
// such work are disabled (see disableUnavailableCommands), so no command
// seems to succeed. Whoever builds one of them replaces its entry here.
#include "mainwindow/sorvanelmain.h"

void SorvanelMain::updateWindowMenu() {}

void SorvanelMain::brokenLayout() {}

void SorvanelMain::requestTimeSignature(NObjects::NLineSlot *) {}

void SorvanelMain::requestKeySignature(NObjects::NBar *, QUuid) {}

void SorvanelMain::requestFont(NObjects::NSyllable *, QFont &) {}

void SorvanelMain::updateEditActions() {}

void SorvanelMain::popupEditAction(QPoint) {}

void SorvanelMain::receiveLiveNote(NSampler::NSNote *, NSampler::InstrumentType, bool) {}

void SorvanelMain::buildSampleScoreMenu() {}
