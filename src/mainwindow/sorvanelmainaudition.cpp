// The notes the document auditions while the user edits sound through the
// shared synthesizer, in any window, also while another window plays.
#include "mainwindow/sorvanelmain.h"
#include "playback/sorvanelsampler.h"
#include "services/globalservices.h"

void SorvanelMain::receiveLiveNote(NSampler::NSNote *note, NSampler::InstrumentType instrument, bool override)
{
    // The window owns the note until the synthesizer takes it over.
    if ((auditionNotes || override) && GlobalServices::sharedSampler)
        GlobalServices::sharedSampler->playLiveNote(instrument, note);
    else
        delete note;
}
