#pragma once

#include <QString>
#include <QVector>

// One sample file to make: what the SoundFont plays for it and what the
// file must be.
struct PlannedNote
{
    QString path;           // relative to the sample folder
    double frequency = 0.0; // the frequency the file must sound; 0 for a drum
    int channel = 0;        // 9: General MIDI percussion
    int program = 0;        // General MIDI program (0-based)
    QVector<int> keys;      // the drum keys struck together; empty: the key nearest the frequency
    int velocity = 100;
    int holdMs = 2500; // from key down to key up
    int tailMs = 500;  // kept after key up
    bool stereo = false;
    float peak = 0.5f; // the file's peak, below full scale
};

// The General MIDI stand-ins for the built-in instruments' files.
namespace NotePlan {

// Every file of the sample table; with `brief`, a few of each instrument
// (its lowest, highest and one between, and every drum stroke).
QVector<PlannedNote> notes(bool brief);

} // namespace NotePlan
