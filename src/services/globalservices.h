#pragma once

class QNetworkAccessManager;
class QSettings;
class QTranslator;
class QWidget;
class UpdateNotification;
class WindowKeeper;
namespace NSampler {
class SorvanelSampler;
}

// The process-wide services. Start-up sets each once, before the first score
// window is built; shut-down deletes them in a fixed order and clears each
// pointer, so nothing reaches a deleted service. A pointer whose subsystem
// is not part of the program yet stays null, and its users do without it.
namespace GlobalServices {

extern QTranslator *appTranslator;
// Qt's own Turkish texts, installed beneath appTranslator.
extern QTranslator *qtTranslator;
extern QSettings *preferencesStore;
extern QNetworkAccessManager *networkManager;
extern WindowKeeper *windowKeeper;
extern QWidget *aboutBox;
extern QWidget *preferencesWindow;
extern QWidget *archiveWindow;
extern UpdateNotification *updateNotifier;
// The one synthesizer every window, the rhythm dialog and the MIDI studio share.
extern NSampler::SorvanelSampler *sharedSampler;

} // namespace GlobalServices
