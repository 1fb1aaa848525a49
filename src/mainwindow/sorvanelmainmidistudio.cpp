/*
 * Supplies the callbacks through which MidiStudio finds a window's score, starts a new score or
 * opens one, and shows a new studio window on command.
 */
#include "mainwindow/sorvanelmain.h"
#include "midi/midistudio.h"

void SorvanelMain::connectMidiStudios()
{
    MidiStudio::scoreWindows.document = [](QWidget *window) -> NObjects::NPaper * {
        // The cast gives null for any other kind of widget, and the answer is then null too.
        auto *score = qobject_cast<SorvanelMain *>(window);
        return score ? score->document : nullptr;
    };
    MidiStudio::scoreWindows.newScore = [] { openWindow(QString()); };
    MidiStudio::scoreWindows.openScore = [] { openScoreDialog(nullptr); };
}

void SorvanelMain::on_actionNewMIDIRecording_triggered()
{
    (new MidiStudio)->show();
}
