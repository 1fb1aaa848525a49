#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QUuid>

namespace NObjects {
class NPaper;
class NBar;
class NBarSlot;
} // namespace NObjects

class QGraphicsItem;

// Scores made up for layout tests and the layout benchmark: bars of mixed
// note values, deterministic for a seed.
namespace ScoreGenerator {

struct Options
{
    int bars = 20;
    int staves = 1;
    // The lower staff of each pair in bass clef, the pair braced (a piano).
    bool piano = false;
    bool accidentals = true;
    // A second voice in every other bar of the first staff.
    bool secondVoice = false;
    // That second voice on every staff, not the first alone.
    bool secondVoiceOnEveryStaff = false;
    // Bars of 32nd to 128th notes that start each half with a short rest; a
    // second voice then sounds where the first rests and rests where it sounds.
    bool shortValues = false;
    // Every staff and group named, so that a group of one staff has both.
    bool names = false;
    // On every bar of the first staff: a slur, a letter, a hairpin and a
    // lyric under each chord; a triplet in every fourth bar.
    bool spanners = false;
    // Bars of this many sixteenths (the time signature to match) in place
    // of the mixed 4/4 rhythms, as in long makam cycles; 0 for the mixed.
    int sixteenthsPerBar = 0;
    // Bars of sixteenths in 4/4, beamed by beats, in place of N/16.
    bool commonTime = false;
    // Bars of four quarter notes in place of the mixed rhythms.
    bool quarters = false;
    // Bars of eight eighth notes in place of the mixed rhythms.
    bool eighths = false;
    // Now and then a grace note before a chord of the first voice.
    bool graceNotes = false;
    // Eighths and shorter beamed by beats, as an import leaves them
    // (NPaper::autobeamAllSlots), after the spanners below.
    bool beamed = false;
    // Slurs, tuplets and hairpins over several lines: this many of each,
    // over 12 to 40 chords of a staff and voice, taken in turn so that
    // every staff and voice gets some.
    int longSpanners = 0;
    // A lyric under every chord of every staff.
    bool lyrics = false;
    // Bars left without chords, for tests that write their own.
    bool empty = false;
    // The built-in tuning libraries in the score, as a new score of the
    // program holds them with the default preferences.
    bool tuningLibraries = false;
    unsigned seed = 1;
};

// A new score of the given bars, all on one line (as an import leaves them),
// not yet laid out. The caller owns it.
NObjects::NPaper *generate(const Options &options);

// Appends a chord (a rest without levels) to a voice of a bar; the
// accidental goes to the first level.
NObjects::NBarSlot *addChord(NObjects::NBar *bar, int voice, int value, const QList<int> &levels,
                             const QUuid &accidental = QUuid());

// Crowding one chord: `count` staccatos appended to its marks, above and
// below by turns; `count` verses ("v1", "v2" ...) appended to its lyrics.
void addMarks(NObjects::NBarSlot *chord, int count);
void addVerses(NObjects::NBarSlot *chord, int count);
// `count` floating texts ("text 0", "text 1" ...) linked to a bar or a
// chord, or placed on the page when `parent` is the score itself.
void addTexts(NObjects::NPaper *paper, QGraphicsItem *parent, int count);
// The first chord of the score that holds notes.
NObjects::NBarSlot *firstChordWithNotes(NObjects::NPaper *paper);

// A new score of one bar per text, "28/4 16:8 4:26": the time signature,
// then runs of notes as value:count (8 sixteenths, 26 quarters), each run
// walking up and down the staff with a sharp now and then and the natural
// that cancels it; all on one line, not yet laid out. The caller owns it.
NObjects::NPaper *usulBars(const QStringList &bars);

// A MusicXML score of the orchestral shape another program writes:
// `parts` parts of `measures` measures, some three notes a measure (half,
// quarter and eighth notes beamed in fours), with a dynamic at every tenth.
QByteArray orchestralMusicXml(int parts, int measures);

// A MusicXML score of one note after one direction of `wedges` crescendo
// wedges, which the import cannot make and reports one by one.
QByteArray wedgesInOneDirection(int wedges);

// An ".mxl" archive of one MusicXML document.
QByteArray mxlArchive(const QByteArray &document);

} // namespace ScoreGenerator
