#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QUuid>

#include "fileformat/nscorexmlattributes.h"
#include "fileformat/readerlimits.h"
#include "score/scoreenums.h"

// The values of the score format's elements, each read and checked as the
// score window takes it: one function an element, in the order the element
// holds its faults. The structure of a score text (`ScoreXmlStructure`)
// runs them for the score reader, which builds from them, and for the
// archive's index, which marks damaged a file the window refuses. A fault
// is noted on the attributes, the first one wins.
class ScoreXmlValues
{
    // The messages belong to the score document's translation context.
    Q_DECLARE_TR_FUNCTIONS(NObjects::NPaper)

public:
    using Attributes = NObjects::NScoreXmlAttributes;

    static constexpr int maxNoteValue = ReaderLimits::maxNoteValue;
    static constexpr int maxTupletNumber = ReaderLimits::maxTupletNumber;
    static bool isNoteValue(int value)
    {
        return value >= 1 && value <= maxNoteValue && (value & (value - 1)) == 0;
    }

    // What the file has defined before the element.
    class Definitions
    {
    public:
        virtual ~Definitions() = default;
        virtual bool hasChord(quint64 ref) const = 0;
        virtual bool hasBar(quint64 ref) const = 0;
        virtual bool hasTuning(const QString &idText) const = 0;
        // The identifier given to the tuning of the text.
        virtual QUuid tuningId(const QString &idText) const = 0;
        // A generation-1 key step that stands for an accidental.
        virtual bool hasStepAccidental(int step) const = 0;
    };

    struct Layout
    {
        float width, height, top, bottom, left, right, titleHeight, scale;
        int extraPages;
        bool barNumbers, pageNumbers;
    };
    static Layout layout(Attributes &attributes);
    // The font of a title, a lyric or a floating text.
    static QFont textFont(Attributes &attributes);
    static int groupLine(Attributes &attributes);
    static float octave(Attributes &attributes);

    struct Level
    {
        float frequency;
        int level;
    };
    static Level level(Attributes &attributes);

    // An accidental of a key signature or a note: a key step word in a
    // generation-1 file, else an identifier (of a note, read by the score
    // reader: no text refuses it).
    struct Accidental
    {
        int step = 0;
        QUuid id;
    };
    struct KeySignature
    {
        Accidental accidental;
        int level;
    };
    static KeySignature keySignature(Attributes &attributes, int generation, const Definitions &defined);

    // The accidental, which no text refuses, is read by the score reader.
    struct KeyMap
    {
        int key;
        int level;
    };
    static KeyMap keyMap(Attributes &attributes);

    // The accidental element of generation-1 files, refused in later ones.
    static bool deprecatedAccidentalAllowed(int generation) { return generation <= 1; }
    struct DeprecatedAccidental
    {
        int step;
        float value;
    };
    static DeprecatedAccidental deprecatedAccidental(Attributes &attributes);

    // A foreign symbol; of a kind other than `requiredKind` (unless 0) only
    // the kind is read.
    struct ForeignSymbol
    {
        int kind = 0;
        bool passedOver = false;
        float scale = 0, xOffset = 0, yOffset = 0, value = 0;
    };
    static ForeignSymbol foreignSymbol(Attributes &attributes, int requiredKind);

    struct BarGroup
    {
        NObjects::BarLineType opening, closing;
        int ending;
        bool lineBreak;
        QString beatNumber, beatValue;
    };
    static BarGroup barGroup(Attributes &attributes);

    struct Tempo
    {
        int beat, dots;
    };
    static Tempo tempo(Attributes &attributes);

    struct Bar
    {
        quint64 ref;
        int clefType, clefLevel;
        QString tuning;
        QUuid tuningId;
        int repeats;
    };
    static Bar bar(Attributes &attributes, const Definitions &defined);

    // An articulation on a chord or a sign at a bar's side.
    struct Symbol
    {
        int type;
        int location = 0;
        bool left = false;
    };
    static Symbol symbol(Attributes &attributes, bool onChord);
    static int voice(Attributes &attributes);

    struct Chord
    {
        quint64 ref;
        int stem, value, dots;
        bool grace, graceBefore, graceSlash;
        int tremolo;
        bool breaksBeam;
        int beamDir;
        bool visible;
        float globalOffset, localOffset;
    };
    // `followsLeadingGrace`: the voice's last chord is a grace note before
    // its note.
    static Chord chord(Attributes &attributes, bool followsLeadingGrace);

    struct Note
    {
        int level;
        Accidental accidental;
        bool tied;
    };
    static Note note(Attributes &attributes, int generation);

    struct Beam
    {
        quint64 bar;
        int stem;
    };
    static Beam beam(Attributes &attributes, const Definitions &defined);

    // Both ends of a slur, dynamic or tuplet and its staff position.
    struct SpannerEnds
    {
        quint64 first, last;
        int staffPosition;
    };
    static SpannerEnds spannerEnds(Attributes &attributes, const Definitions &defined);
    struct Dynamic
    {
        SpannerEnds ends;
        bool bothStaves, toStart, toEnd;
        int type;
    };
    static Dynamic dynamic(Attributes &attributes, const Definitions &defined);
    struct Tuplet
    {
        SpannerEnds ends;
        int divisor, dividend;
    };
    static Tuplet tuplet(Attributes &attributes, const Definitions &defined);

    struct FloatingText
    {
        float x, y;
        QFont font;
        bool linked = false;
        quint64 linkedTo = 0;
    };
    static FloatingText floatingText(Attributes &attributes, const Definitions &defined);
};
