#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QUuid>

#include "fileformat/nscorexmlattributes.h"
#include "score/scoreenums.h"

// The values of the score format's elements, each read and checked as the
// score window takes it: one function an element, in the order the element
// holds its faults. The score reader builds from them; the archive's index
// runs the same functions to mark damaged a file the window refuses for a
// value. A fault is noted on the attributes, the first one wins.
class ScoreXmlValues
{
    // The messages belong to the score document's translation context.
    Q_DECLARE_TR_FUNCTIONS(NObjects::NPaper)

public:
    using Attributes = NObjects::NScoreXmlAttributes;

    // The note values a chord holds: a whole note divided by a power of
    // two, down to the shortest note the editor draws.
    static constexpr int maxNoteValue = 1024;
    static bool isNoteValue(int value)
    {
        return value >= 1 && value <= maxNoteValue && (value & (value - 1)) == 0;
    }

    // What the file has defined before the element, as the score reader
    // knows it. The index keeps none of it and takes each as defined.
    class Definitions
    {
    public:
        virtual ~Definitions() = default;
        virtual bool hasChord(quint64) const { return true; }
        virtual bool hasBar(quint64) const { return true; }
        virtual bool hasTuning(const QString &) const { return true; }
        // A generation-1 key step that stands for an accidental.
        virtual bool hasStepAccidental(int) const { return true; }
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

    // The elements whose values the index checks, each by its function.
    enum class Element {
        None,
        Layout,
        TitleText,
        StaffGroup,
        Tuning,
        Level,
        KeySignature,
        KeyMap,
        DeprecatedAccidental,
        ForeignSymbol,
        BarGroup,
        Tempo,
        Bar,
        Symbol,
        Voice,
        Chord,
        Note,
        Lyrics,
        Beam,
        Slur,
        Dynamic,
        Tuplet,
        FloatingText
    };
    // The element of a name in lower case; None for one whose values are
    // not checked.
    static Element elementNamed(const QString &name);
    // Whether the element's values are all the window takes, its
    // references taken as defined and the chords before it as no graces.
    static bool hold(Element element, Attributes &attributes, int generation, bool inChord);
};
