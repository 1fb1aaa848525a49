#pragma once

#include <QMap>
#include <QString>
#include <QVector>

#include "score/mxmlmessage.h"

// The MusicXML-shaped model between the score snapshot and MusicXML text:
// parts, measures and elements (notes, chord notes and rests) with all that
// hangs on them. Every value is text with the line and column it was read
// from, so a converter can point at a bad value in the source file.

// A text read from (or made for) a MusicXML file; line and column are -1 for
// a value that was not read from a file.
struct MxmlValue
{
    MxmlValue() = default;
    explicit MxmlValue(const QString &text, int line = -1, int column = -1)
        : text(text), line(line), column(column)
    {
    }
    QString text;
    int line = -1;
    int column = -1;

    bool isEmpty() const { return text.isEmpty(); }
};

struct MxmlCreditRecord
{
    MxmlValue page;
    MxmlValue creditType;
    MxmlValue creditWords;
};

// One staff of a score-part on import (the score-instrument on export).
struct MxmlScoreInstrumentRecord
{
    MxmlValue id;  // the staff number text on import
    int lines = 5; // the staff's line count
};

struct MxmlScorePartRecord
{
    MxmlValue id;
    MxmlValue printObject;
    MxmlValue group;
    MxmlValue partName;
    MxmlValue partAbbreviation;
    MxmlValue instrumentName;
    MxmlValue instrumentSound;
    QMap<int, MxmlScoreInstrumentRecord> instruments;
    int staves = -1;
};

// Pitch (step, alter, octave), clef (number, sign, line) and the like.
struct MxmlTripleRecord
{
    MxmlValue first;
    MxmlValue second;
    MxmlValue third;
};

struct MxmlFermataRecord
{
    MxmlValue fermata;
    QString fermataWord;
    MxmlValue type;
    QString typeWord;
};

struct MxmlArpeggiateRecord
{
    MxmlValue arpeggiate;
    QString arpeggiateWord;
    MxmlValue direction;
    QString directionWord;
};

struct MxmlArticulationRecord
{
    MxmlValue name; // the MusicXML element name
    QString nameWord;
    MxmlValue placement;
    QString placementWord;
    MxmlValue type;
    QString typeWord;
};

struct MxmlOrnamentRecord : MxmlArticulationRecord
{
    MxmlValue value; // a tremolo's stroke count
};

struct MxmlSlurRecord
{
    MxmlValue type;
    MxmlValue number;
    MxmlValue placement;
    QString word;
};

struct MxmlTupletRecord
{
    MxmlValue type;
    MxmlValue number;
    MxmlValue actualType;
    MxmlValue actualNumber;
    MxmlValue normalType;
    MxmlValue normalNumber;
};

struct MxmlNotationsRecord
{
    MxmlValue tied;
    MxmlFermataRecord fermata;
    MxmlArpeggiateRecord arpeggiate;
    QMap<int, MxmlOrnamentRecord> ornaments;
    QMap<int, MxmlArticulationRecord> articulations;
    QMap<int, MxmlSlurRecord> slurs;
    QMap<int, MxmlTupletRecord> tuplets;
};

struct MxmlTimeModificationRecord
{
    MxmlValue actualNotes;
    MxmlValue normalNotes;
    float value = 0;
    float ratio = 0;
    float scaledValue = 0;
    float beatValue = 0;
};

// One altered step of a key written step by step (key-step, key-alter,
// key-accidental), as makam files write their key signatures.
struct MxmlKeyStepRecord
{
    MxmlValue step;
    MxmlValue alter;
    MxmlValue accidental;
};

struct MxmlKeyRecord
{
    MxmlValue fifths;
    QString tuningId;
    QString tuningFullName;
    MxmlValue mode;
    MxmlValue keyComment;
    QMap<int, MxmlKeyStepRecord> steps;
    // On import: fifths was written as a number. Older exports of a makam
    // key write "null" and leave the key to the tuning the comment names;
    // the reader reads that, and a missing fifths, as "0".
    bool fifthsNumber = false;
};

struct MxmlStaffDetailsRecord
{
    MxmlValue number;
    MxmlValue lines;
};

struct MxmlAttributesRecord
{
    MxmlValue divisions;
    MxmlKeyRecord key;
    MxmlValue beats;
    MxmlValue beatType;
    MxmlValue staves;
    MxmlValue measureRepeatType;
    MxmlValue measureRepeatText;
    QMap<int, MxmlTripleRecord> clefs; // number, sign, line
    QMap<int, MxmlStaffDetailsRecord> staffDetails;
};

// A MusicXML text with the score word it stands for.
struct ExportValuePair
{
    MxmlValue value;
    QString word;
};

struct MxmlBarlineRecord
{
    MxmlValue location;
    ExportValuePair barStyle;
    MxmlValue repeatDirection;
    MxmlValue endingNumber;
    MxmlValue endingType;
};

struct MxmlMetronomeRecord
{
    MxmlValue beatUnit;
    int dots = 0;
    MxmlValue perMinute;
};

struct MxmlDashesRecord
{
    QString word;
    MxmlValue type;
    MxmlValue number;
};

struct ExportDirectionSet
{
    MxmlValue name;
    ExportValuePair dynamics;
    ExportValuePair wedgeType;
    MxmlValue wedgeNumber;
    MxmlValue wordsDefaultX;
    MxmlValue wordsDefaultY;
    MxmlValue wordsValign;
    MxmlValue wordsText;
    MxmlValue coda;
    MxmlValue segno;
    MxmlValue beatUnit;
    int beatUnitDots = 0;
    MxmlValue perMinute;
    MxmlDashesRecord dashes;
};

struct MxmlSoundRecord
{
    QString name; // "tempo" when read
    ExportValuePair value;
};

struct MxmlDirectionRecord
{
    int position = 1; // 1 written before its note, 2 after it
    MxmlValue placement;
    QMap<int, ExportDirectionSet> directionTypes;
    QMap<int, MxmlSoundRecord> sounds;
    MxmlValue staff;
    MxmlValue offset; // in divisions, from where it stands
};

struct MxmlBeamRecord
{
    MxmlValue number;
    MxmlValue value; // "begin", "continue", "end" ...
};

struct MxmlLyricRecord
{
    MxmlValue number;
    MxmlValue text;
    // "single", "begin", "middle" or "end": where the syllable stands in
    // its word; empty when the file does not say.
    MxmlValue syllabic;
};

// Words of a direction that are no navigation mark, with the placement of
// their direction ("above", "below" or empty).
struct MxmlDirectionWords
{
    QString text;
    QString placement;
};

struct MxmlNavigationMark
{
    QString word;
    QString side; // "left" or "right"
};

// One note, chord note or rest with everything MusicXML attaches to it.
struct ExportElementRecord
{
    int kind = -1;
    MxmlValue printObject;
    int chordBase = -1;
    bool isChord = false;
    int chordNext = -1;
    bool grace = false;
    MxmlValue graceSlash;
    MxmlTripleRecord pitch; // step, alter, octave
    bool rest = false;
    bool measureRest = false;
    // <rest measure="no"/>: a rest of its own value even alone in its measure.
    bool restOfItsValue = false;
    MxmlValue voice;
    MxmlValue duration;
    int backupPosition = 0;
    bool backup = false;
    MxmlValue tie;
    int typeValue = -1;
    MxmlValue type;
    int dots = 0;
    MxmlValue accidental;
    MxmlValue stem;
    MxmlValue staff;
    MxmlNotationsRecord notations;
    MxmlTimeModificationRecord timeModification;
    MxmlAttributesRecord attributes;
    QMap<int, MxmlBarlineRecord> barlines; // 1 at the start of the measure, 2 at its end
    QMap<int, MxmlBeamRecord> beams;
    QMap<int, MxmlLyricRecord> lyrics;
    QMap<int, MxmlDirectionRecord> directions;
    QMap<int, MxmlNavigationMark> navigationMarks;
    QMap<int, MxmlDirectionWords> words;
    QMap<int, MxmlMetronomeRecord> metronomes;
};

struct MxmlMeasureRecord
{
    MxmlValue number;
    QMap<int, ExportElementRecord> elements;
};

struct MxmlPartRecord
{
    MxmlValue id;
    QMap<int, MxmlMeasureRecord> measures;
};

struct Model3D
{
    MxmlValue movementTitle;
    MxmlValue workTitle;
    MxmlValue subtitle;
    MxmlValue composer;
    MxmlValue lyricist;
    MxmlValue maqam;
    MxmlValue usul;
    MxmlValue author;
    MxmlValue description;
    MxmlValue keywords;

    QMap<int, MxmlCreditRecord> credits;

    MxmlValue pageHeight;
    MxmlValue pageWidth;
    MxmlValue pageMarginsType;
    MxmlValue topMargin;
    MxmlValue bottomMargin;
    MxmlValue leftMargin;
    MxmlValue rightMargin;
    MxmlValue topSystemDistance;

    QMap<int, MxmlScorePartRecord> partList;
    QMap<int, MxmlPartRecord> parts;
    QVector<QVector<int>> positions;
    MxmlMessageList messages;
    // Why the document was not imported at all (a broken document, or a
    // size beyond the readers' limits); empty otherwise.
    QString refusal;
    // The refusal is for size: the document may be sound.
    bool refusedForSize = false;
};
