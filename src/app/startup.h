#pragma once

#include "app/startupoptions.h"

class FileEventFilter;
namespace NSampler {
class SorvanelSampler;
}
class QSettings;
namespace MRecorder {
class MidiRecorder;
}
class QTranslator;

// The program's start and end: the single instance, identity, language,
// preferences, the global services, the first window, and the teardown.
class Startup
{
public:
    // The whole program: returns the process's exit code.
    static int run(int &argc, char **argv);

    // Sets the memory allocator up for what the program does: it holds
    // hundreds of thousands of small items per score and frees them all at
    // once when a score closes.
    static void tuneAllocator();
    // Registers the readers of the folders above the score model with it
    // (score XML, plain-text and older imports, MusicXML, tuning libraries);
    // every program and test main calls it before reading a score.
    static void installReaders();

    // Settles the stored language and layout version of the preferences:
    // stores the language choice when none is stored, installs the
    // translators when the stored language is Turkish (Qt's own, when given,
    // beneath the program's), and discards every stored preference of a
    // newer layout (telling the user). True when the translator was
    // installed.
    static bool settleStoredPreferences(QSettings &store, StartupOptions::Language choice,
                                        QTranslator *translator, QTranslator *qtTranslator = nullptr);

    // Loads Qt's own Turkish translations (file dialogs, standard buttons)
    // from the system's Qt translation folder; false when they are missing.
    static bool loadQtTranslation(QTranslator &translator);

    // "Notify" of group "Update": whether a check runs soon after start.
    static bool notifiesUpdates(QSettings &store);

    // Set in the environment, "KUVO_NO_AUDIO" (any value but empty or "0")
    // starts the program without audio output.
    static bool audioForcedOffline();

    // Opens the stored output device (a stored device beyond the list falls
    // back to the first and is stored so), and sets the stored volume and
    // reverb. Without devices no stream is opened and nothing is shown.
    static void setUpSampler(NSampler::SorvanelSampler &sampler, QSettings &store);

    // Opens the MIDI input stored as "InputDevice" of group "MIDI", when
    // there is any input port.
    static void openStoredMidiInput(MRecorder::MidiRecorder &recorder, QSettings &store);

    // Deletes the global services in their order and clears every pointer;
    // the preferences store goes last, after everything that may read it.
    static void deleteServices(FileEventFilter *filter);
};
