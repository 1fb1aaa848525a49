#pragma once

#include <QCoreApplication>
#include <QString>

// The one table of sizes beyond which every reader of outside bytes refuses
// a file. No real score comes near them; beyond them a few hostile bytes
// could keep a reader busy for minutes or take gigabytes. A refusal names
// the limit, so the user knows what the file asked for.
class ReaderLimits
{
    Q_DECLARE_TR_FUNCTIONS(ReaderLimits)

public:
    // The shape of any XML text.
    static constexpr int maxAttributesPerElement = 1000;
    static constexpr int maxElementDepth = 200;
    static constexpr qint64 maxElements = 5000000;
    // What a score may hold.
    static constexpr int maxStaves = 1000;
    static constexpr int maxBars = 100000;          // bar groups (measures) in a row
    static constexpr qint64 maxBarsInAll = 1000000; // staves times bar groups
    static constexpr qint64 maxNotes = 1000000;
    static constexpr int maxTunings = 1000;
    // A MusicXML time signature, read and written alike: its beats in all
    // and its beat value (1024th notes at the finest).
    static constexpr int maxMeasureBeats = 1000;
    static constexpr int maxBeatType = 1024;
    // What a tuning may hold, in a score file and in any scale read into
    // one: levels within the reach of a staff, an octave ratio that cannot
    // overflow the levels it folds, and frequencies a score file keeps.
    static constexpr int maxTuningLevel = 256;
    static constexpr float maxOctaveRatio = 16.0f;
    static constexpr float minLevelFrequency = 0.001f;
    static constexpr float maxLevelFrequency = 1e6f;
    // What a compressed MusicXML file may unpack to.
    static constexpr qint64 maxUnpackedBytes = 128 * 1024 * 1024;
    // What a compressed score, tuning or accidental file may inflate to.
    static constexpr qint64 maxContainerTextBytes = 256 * 1024 * 1024;
    // A score file read for its descriptive data alone (the archive's index).
    static constexpr qint64 maxScoreFileBytes = 64 * 1024 * 1024;

    // The messages of a refusal.
    static QString tooManyAttributes();
    static QString tooDeep();
    static QString tooManyElements();
    static QString tooManyStaves();
    static QString tooManyBars();
    static QString tooManyBarsInAll();
    static QString tooManyNotes();
    static QString tooManyTunings();
    static QString unpacksTooLarge();

    // One linear pass over an XML text, before an XML reader sees it: the
    // reader's own time grows with the square of an element's attributes.
    // The refusal's message, or an empty text when the shape is within the
    // limits. Comments, CDATA sections and declarations are passed over.
    static QString checkXmlShape(const QString &text);
};
