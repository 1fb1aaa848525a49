#pragma once

#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

#include "score/accidentalsymbol.h"
#include "score/levelaccidental.h"
#include "score/model3d.h"
#include "score/mxmlmessage.h"

// A plain value copy of a whole score in the words of the score file: the
// only thing that passes between the score document and the MusicXML
// converters. Enumerations are held as the words the score file writes.

// The converters' marker for a number field that has not been set.
constexpr int MxmlNoValue = -2000000111;

// Locates a thing in the snapshot; compared element by element.
using SnapPosition = QVector<int>;

struct SnapStaffRecord
{
    QUuid id;
    QString longName;
    QString shortName;
    bool quiet = false;
    int max = 18;
    int min = -10;
    int lines = 5;
    int black = -1;
    bool dynamicHeight = false;
    int timbre = 7;
    int staffNumber = -1;
    int staffIndex = -1;
};

struct SnapStaffGroupRecord
{
    QUuid id;
    QString longName;
    QString shortName;
    QString groupLine;
    QMap<int, SnapStaffRecord> staves;
    int partNumber = -1;
};

struct SnapNoteRecord
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int level = MxmlNoValue;
    int clefOffset = MxmlNoValue;
    QUuid accidental;
    QUuid effectiveAccidental;
    bool tied = false;
    ExportElementRecord element;
};

struct SnapSymbolEntry
{
    QString symbol;
    QString location;
};

struct SnapLyricEntry
{
    QString text;
    QString font;
};

struct SnapChordRecord
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    qint64 ref = 0;
    QString stem;
    int value = MxmlNoValue;
    int dot = 0;
    QString grace;
    QString graceBefore;
    QString graceSlash;
    QString tremolo;
    QString breaksBeam;
    QString beamDir;
    float globalXOffset = 0;
    float localXOffset = 0;
    QString printObject;
    QMap<int, SnapNoteRecord> notes;
    QMap<int, SnapSymbolEntry> symbols;
    QMap<int, SnapLyricEntry> lyrics;
    qint64 beam = 0;
    bool filled = false;
    int chordIndex = -1;
    int noteCount = -1;
};

struct SnapVoiceRecord
{
    int voiceNumber = 0;
    bool measureRest = false;
    QMap<int, SnapChordRecord> chords;
};

struct SnapBarRecord
{
    int x = 0;
    int y = 0;
    int width = 0;
    int contentStart = 0;
    qint64 ref = 0;
    QString clefType;
    int clefLevel = 0;
    QUuid tuning;
    QString tuningKey;
    QString reserved;
    int barRepeats = 0;
    // Staff level of middle C's step for the bar's clef (the clef's pitch offset).
    int clefOffset = -2;
    // The tuning's own key signature, by tuning level (0 = E4), as a key
    // signature is written once per staff, in the order it is engraved.
    QList<LevelAccidental> keySignature;
    // The key signature's accidental for every level; on import, the levels
    // are those of the tuning (0 = E4) and hold the key the file wrote.
    QMap<int, QUuid> keyLevels;
    // On import: the key's accidentals in the order the file writes them,
    // each on its step's tuning level (C4 = -2).
    QList<LevelAccidental> keyWritten;
    // On import: the file wrote its key's accidentals and named no tuning,
    // so the tuning must carry exactly keyLevels.
    bool keyLevelsDecide = false;
    // On import: the key counts commas (Turkish classical notation), so the
    // tuning lies on the 53-comma grid.
    bool keyInCommas = false;
    // On import: the file writes no key of its own, only the name of a
    // tuning (tuningKey), whose key it takes.
    bool keyOfTuning = false;
    QMap<int, SnapVoiceRecord> voices;
};

struct SnapBarGroupRecord
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QString beatNumber;
    QString beatValue;
    QString ending;
    QString startLine;
    QString endLine;
    QString lineBreak;
    int tempoBeat = -1;
    int tempoDots = -1;
    int tempoPerMinute = -1;
    QMap<int, SnapBarRecord> bars;
};

struct SnapBarSymbolRecord
{
    QString type;
    QString location;
};

struct SnapTempoRecord
{
    int beat = 0;
    int dot = 0;
    int value = 0;
};

struct SnapDynamicRecord
{
    int number = -1;
    QString staffPos;
    QString affectsBothStaves;
    QString extendsToStart;
    QString extendsToEnd;
    QString type;
    QString kind;
    qint64 startRef = 0;
    qint64 endRef = 0;
};

struct SnapBeamRecord
{
    int number = 0;
    QString kind;
    qint64 barRef = 0;
    qint64 chordRef = 0;
    int stem = 0;
};

struct SnapTupletRecord
{
    int number = 0;
    QString kind;
    int staffPos = 0;
    int dividend = 0;
    int divisor = 0;
    qint64 ref = 0;
    qint64 startRef = 0;
    qint64 endRef = 0;
};

struct SnapSlurRecord
{
    int number = 0;
    QString kind;
    qint64 startRef = 0;
    qint64 endRef = 0;
    qint64 anchorRef = 0;
    int placement = 0;
};

struct SnapTextRecord
{
    int anchorKind = 0; // 22 bar, 23 chord
    float x = 0;
    float y = 0;
    qint64 anchorRef = 0;
    QString text;
    bool emitted = false;
    bool above = false; // an import's text its file places above the staff
};

struct ScoreSnapshot
{
    QString format;
    QString creator;
    QString generation;
    QString version;
    QString flow;

    float pageWidth = 0;
    float pageHeight = 0;
    float topMargin = 0;
    float bottomMargin = 0;
    float leftMargin = 0;
    float rightMargin = 0;
    float titleHeight = 0;
    int extraPages = 0;
    float staffScale = 0;
    bool barNumbers = true;
    bool pageNumbers = true;

    QString title;
    QString subtitle;
    QString composer;
    QString lyricist;
    QString maqam;
    QString usul;
    QString author;
    QString description;
    QString keywords;

    QMap<int, SnapStaffGroupRecord> staffGroups;
    QMap<int, QMap<int, SnapBarGroupRecord>> lines;
    QMap<SnapPosition, SnapBarSymbolRecord> barSymbols;
    QMap<SnapPosition, SnapTempoRecord> tempos;
    QMap<SnapPosition, SnapDynamicRecord> dynamics;
    QMap<SnapPosition, SnapBeamRecord> beams;
    QMap<SnapPosition, SnapTupletRecord> tuplets;
    QMap<SnapPosition, SnapSlurRecord> slurs;
    QMap<SnapPosition, SnapTextRecord> texts;

    // On export: the value in cents of every accidental symbol of the score.
    QMap<QUuid, float> accidentalValues;
    // On export: for a symbol of the score's own, the built-in symbol drawn
    // with the same glyph.
    QMap<QUuid, QUuid> accidentalGlyphs;
    // On import: the file is written in Turkish classical notation, and the
    // accidental symbols made for its glyphs at counts other than their own.
    bool makamNotation = false;
    QVector<AccidentalSymbol> accidentals;
    // On import: the built-in makam a label of the file names ("Makam:
    // Hicaz, ..."), as its key-signature table identifier; empty for none.
    QString namedMakam;
    // On import: the makam the file's first label names, as it writes it,
    // whether built in or not; empty for none.
    QString makamLabel;

    MxmlMessageList messages;
    // The document held no parts, or was refused; the user has been told.
    bool refused = false;
};
