#pragma once

#include <QMetaMethod>

class QObject;

// The slots through which the synthesizer and the audio export report to
// their owners. The owners live in folders above this one (score windows,
// the usul dialog, the piano roll), so they are known by these names only;
// the test architecture.namedties checks the names against those classes.
namespace OwnerSlots {

// A score window or the usul dialog: the play position and the state.
constexpr const char *alignPlayCursor = "alignPlayCursor(int)";
constexpr const char *receiveSamplerStatus = "receiveSamplerStatus(NSampler::SamplerState)";
// The piano roll: the play position alone.
constexpr const char *receivePositionChange = "receivePositionChange(int)";
// The score window that exports audio: its progress and its end.
constexpr const char *receiveExporterProgress = "receiveExporterProgress(int)";
constexpr const char *receiveExporterStatus = "receiveExporterStatus(bool)";
// The owner that plays for the usul dialog is told apart by its class.
constexpr const char *usulDialogClass = "UsulDialog";

bool has(const QObject &receiver, const char *slot);
// Connects `signal` of `sender` to `slot` of `receiver`, queued (the sender
// reports from its own thread), if the receiver has that slot; whether it had.
bool connectQueued(const QObject *sender, const QMetaMethod &signal, const QObject *receiver,
                   const char *slot);

} // namespace OwnerSlots
