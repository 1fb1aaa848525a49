#pragma once

#include <QString>
#include <QStringList>

// Group and key names of the preferences store. "Mode", "State", "Position"
// and "Size" exist twice: once for the main window, once for the MIDI studio.
namespace SettingsKeys {

// Groups, keys and the two language values of the preferences store, in listed order
extern const QString groupSorvanel;
extern const QString keyPrefLayout;
extern const QString keyLanguage;
extern const QString keyLastScheme;
extern const QString languageEn;
extern const QString languageTr;
extern const QString keyWarnIncompat;
extern const QString keyEnsureCursorVisible;
extern const QString keyShowInvisible;
extern const QString keyShowVoiceColor;
extern const QString keyCleanUpAccidentals;
extern const QString keyCleanUpTunings;
extern const QString keyImportFont;
extern const QString keyAutobeam;
extern const QString keyAccdAEU;
extern const QString keyAccdQuarter;
extern const QString keyAccdTFM;
extern const QString keyAccdHelm;
extern const QString keyScale12;
extern const QString keyScaleMaqam;
extern const QString keyScaleMicro;
extern const QString groupSound;
extern const QString keySoundOut;
extern const QString keyOutputLatency;
extern const QString keyVolume;
extern const QString keyAutopan;
extern const QString keyAuditionNotes;
extern const QString keyReverb;
extern const QString keyMetronomeInstrument;
extern const QString groupAppearance;
extern const QString keyRenderQuality;
extern const QString keyPaperColor;
extern const QString keyOpenGL;
extern const QString groupMainWindow;
extern const QString mainWindowMode;
extern const QString mainWindowState;
extern const QString mainWindowPosition;
extern const QString mainWindowSize;
extern const QString keyWorkingFolder;
extern const QString keyMidiExportMode;
extern const QString keyMidiPitchBendRange;
extern const QString groupText;
extern const QString keyLyricsFont;
extern const QString keyFloaterFont;
extern const QString groupMIDI;
extern const QString keyInputDevice;
extern const QString midiStudioMode;
extern const QString midiStudioState;
extern const QString midiStudioPosition;
extern const QString midiStudioSize;
extern const QString keyFollowCursor;
extern const QString keyCopyToGrandStaff;
extern const QString keyMetronome;
extern const QString groupUpdate;
extern const QString keyNotify;
extern const QString keyRemoteCounter;

const QStringList &allInOrder();

// Address (host, optionally ":port") of the named-link service, in group
// "Sorvanel"; the program's own key, not one of the listed ones above.
extern const QString keyLinkService;

} // namespace SettingsKeys
