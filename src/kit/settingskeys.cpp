/*
 * Holds the texts of the settings groups and keys as shared constants, and gives them out as one
 * ordered list. The constants are built at program start, from top to bottom; the list is built
 * from copies of them when allInOrder() is first called. A new entry therefore takes two steps,
 * its definition and its place in the list, and needs an extern declaration in view for other
 * files to link to it, as a namespace-scope const is otherwise private to its file.
 */
#include "settingskeys.h"

// Defined in one translation unit, in the order the format lists them, so a
// copy is always built after its source.
namespace SettingsKeys {

// Groups, keys and the two language values of the preferences store, in listed order
const QString groupSorvanel = QStringLiteral("Sorvanel");
const QString keyPrefLayout = QStringLiteral("PrefLayout");
const QString keyLanguage = QStringLiteral("Language");
const QString keyLastScheme = QStringLiteral("LastScheme");
// This and the next are values, not keys, yet they stand in the list among the keys. Code that
// walks allInOrder() cannot take each entry for the name of a setting.
const QString languageEn = QStringLiteral("En");
const QString languageTr = QStringLiteral("Tr");
const QString keyWarnIncompat = QStringLiteral("WarnIncompat");
const QString keyEnsureCursorVisible = QStringLiteral("EnsureCursorVisible");
const QString keyShowInvisible = QStringLiteral("ShowInvisible");
const QString keyShowVoiceColor = QStringLiteral("ShowVoiceColor");
const QString keyCleanUpAccidentals = QStringLiteral("CleanUpAccidentals");
const QString keyCleanUpTunings = QStringLiteral("CleanUpTunings");
const QString keyImportFont = QStringLiteral("ImportFont");
const QString keyAutobeam = QStringLiteral("Autobeam");
const QString keyAccdAEU = QStringLiteral("AccdAEU");
const QString keyAccdQuarter = QStringLiteral("AccdQuarter");
const QString keyAccdTFM = QStringLiteral("AccdTFM");
const QString keyAccdHelm = QStringLiteral("AccdHelm");
const QString keyScale12 = QStringLiteral("Scale12");
const QString keyScaleMaqam = QStringLiteral("ScaleMaqam");
const QString keyScaleMicro = QStringLiteral("ScaleMicro");
// Groups and keys are all plain strings, with only the constant's prefix to tell them apart. In
// the list a group comes just before the entries that follow it here, so moving one changes which
// group an entry appears to stand under.
const QString groupSound = QStringLiteral("Sound");
const QString keySoundOut = QStringLiteral("SoundOut");
const QString keyOutputLatency = QStringLiteral("OutputLatency");
const QString keyVolume = QStringLiteral("Volume");
const QString keyAutopan = QStringLiteral("Autopan");
const QString keyAuditionNotes = QStringLiteral("AuditionNotes");
const QString keyReverb = QStringLiteral("Reverb");
const QString keyMetronomeInstrument = QStringLiteral("MetronomeInstrument");
const QString groupAppearance = QStringLiteral("Appearance");
const QString keyRenderQuality = QStringLiteral("RenderQuality");
const QString keyPaperColor = QStringLiteral("PaperColor");
const QString keyOpenGL = QStringLiteral("OpenGL");
const QString groupMainWindow = QStringLiteral("MainWindow");
// The four window entries have short texts that are not unique: the MIDI studio constants further
// down repeat them, so the text alone does not say which window is meant.
const QString mainWindowMode = QStringLiteral("Mode");
const QString mainWindowState = QStringLiteral("State");
const QString mainWindowPosition = QStringLiteral("Position");
const QString mainWindowSize = QStringLiteral("Size");
const QString keyWorkingFolder = QStringLiteral("WorkingFolder");
const QString keyMidiExportMode = QStringLiteral("MidiExportMode");
const QString keyMidiPitchBendRange = QStringLiteral("MidiPitchBendRange");
const QString groupText = QStringLiteral("Text");
const QString keyLyricsFont = QStringLiteral("LyricsFont");
const QString keyFloaterFont = QStringLiteral("FloaterFont");
const QString groupMIDI = QStringLiteral("MIDI");
const QString keyInputDevice = QStringLiteral("InputDevice");
// The same text as mainWindowMode. A search of the list by text stops at the earlier one:
// indexOf("Mode") gives 34, the main window's entry, and never 46, which is this one. The same
// holds for State, Position and Size.
const QString midiStudioMode = QStringLiteral("Mode");
const QString midiStudioState = QStringLiteral("State");
const QString midiStudioPosition = QStringLiteral("Position");
const QString midiStudioSize = QStringLiteral("Size");
const QString keyFollowCursor = QStringLiteral("FollowCursor");
const QString keyCopyToGrandStaff = QStringLiteral("CopyToGrandStaff");
// Begins like MetronomeInstrument, listed after groupSound, but is a separate entry; the two must
// be told apart by the whole text, not by a prefix.
const QString keyMetronome = QStringLiteral("Metronome");
const QString groupUpdate = QStringLiteral("Update");
const QString keyNotify = QStringLiteral("Notify");
const QString keyRemoteCounter = QStringLiteral("RemoteCounter");

// Not among the entries that allInOrder() returns.
const QString keyLinkService = QStringLiteral("LinkService");

// Gives the entries by position, from 0 for groupSorvanel to 55 for keyRemoteCounter. An entry put
// in the middle shifts the ones behind it: one added before groupSound would move that from 21 to
// 22.
const QStringList &allInOrder()
{
    // Built once, on the first call, and kept. A first call from another file's static initialiser
    // could come before the constants above are built, and the list would then keep the empty
    // strings it copied.
    static const QStringList list{groupSorvanel,
                                  keyPrefLayout,
                                  keyLanguage,
                                  keyLastScheme,
                                  languageEn,
                                  languageTr,
                                  keyWarnIncompat,
                                  keyEnsureCursorVisible,
                                  keyShowInvisible,
                                  keyShowVoiceColor,
                                  keyCleanUpAccidentals,
                                  keyCleanUpTunings,
                                  keyImportFont,
                                  keyAutobeam,
                                  keyAccdAEU,
                                  keyAccdQuarter,
                                  keyAccdTFM,
                                  keyAccdHelm,
                                  keyScale12,
                                  keyScaleMaqam,
                                  keyScaleMicro,
                                  groupSound,
                                  keySoundOut,
                                  keyOutputLatency,
                                  keyVolume,
                                  keyAutopan,
                                  keyAuditionNotes,
                                  keyReverb,
                                  keyMetronomeInstrument,
                                  groupAppearance,
                                  keyRenderQuality,
                                  keyPaperColor,
                                  keyOpenGL,
                                  groupMainWindow,
                                  mainWindowMode,
                                  mainWindowState,
                                  mainWindowPosition,
                                  mainWindowSize,
                                  keyWorkingFolder,
                                  keyMidiExportMode,
                                  keyMidiPitchBendRange,
                                  groupText,
                                  keyLyricsFont,
                                  keyFloaterFont,
                                  groupMIDI,
                                  keyInputDevice,
                                  midiStudioMode,
                                  midiStudioState,
                                  midiStudioPosition,
                                  midiStudioSize,
                                  keyFollowCursor,
                                  keyCopyToGrandStaff,
                                  keyMetronome,
                                  groupUpdate,
                                  keyNotify,
                                  keyRemoteCounter};
    // The reference stays good after the call because the list is static; callers share one list.
    return list;
}

} // namespace SettingsKeys
