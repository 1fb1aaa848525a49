#pragma once

#include <QString>
#include <QUuid>
#include <QVector>
#include <utility>

#include "archive/archivescorerecord.h"
#include "fileformat/nscorexmlattributes.h"
#include "fileformat/scorexmlcount.h"
#include "fileformat/scorexmlorder.h"
#include "fileformat/scorexmlstructure.h"

class QStringRef;

// What the archive's index does with each element of a score's XML, which
// both of its readers (the XML reader's pass and the skim) take from here
// so that they read every element alike: the section of the format it
// opens and what the score window counts of it, as the window's reader
// names them; how the window judges it (its place, what it names and its
// values, by the window's own structure of the text); and what the index
// keeps of it.
class ScoreIndexRules
{
public:
    using Attributes = NObjects::NScoreXmlAttributes;

    // The elements the index reads, orders, checks or counts, by their
    // names in lower case.
    enum class Element {
        Other,
        Chord,
        Title,
        SubTitle,
        Composer,
        Lyricist,
        Author,
        Description,
        Keywords,
        Maqam,
        Usul,
        Tuning,
        BarGroup,
        FSymbol,
        Note,
        Symbol,
        Staff,
        Score,
        Foreign,
        TuningList,
        Staves,
        Bars,
        Beams,
        Slurs,
        Dynamics,
        Tuplets,
        Texts,
        Layout,
        StaffGroup,
        Level,
        KeySignature,
        KeyMap,
        Accidental,
        Tempo,
        Bar,
        Voice,
        Lyrics,
        Beam,
        Slur,
        Dynamic,
        Tuplet,
        Float,
        BeamMember
    };
    // No element's name is longer.
    static constexpr int longestName = 16;
    // The element of a name in lower case (ASCII, `length` bytes).
    static Element elementNamed(const char *lower, int length);
    // The element of a name in any case, lowered as QString::toLower lowers it.
    static Element elementOf(const QStringRef &name);

    // The section of the format an element opens.
    static ScoreXmlOrder::Section sectionOf(Element element);
    // What the score window counts of an element.
    static ScoreXmlCount::Element countedOf(Element element);
    // Whether the score window takes the element where it stands, as the
    // structure of the text so far says; the structure takes it in.
    static bool holds(Element element, Attributes &attributes, ScoreXmlStructure &structure);
    // Whether the element's content is read as text by the score window,
    // which then reads no element inside it: the score's metadata, a
    // foreign symbol's picture and a beam's member.
    static bool readsContentAsText(Element element);
    // Counts an element as the score window counts it, with its text where
    // the window lays that out; false where the window refuses the file for
    // it. Nothing more is counted once the file is refused.
    static bool count(Element element, const Attributes &attributes, const QString &text,
                      ScoreXmlCount &count);
    // The end of an element, also of one closed in its start tag: what the
    // window counts of it and whether the window takes the end where it
    // stands (false where it refuses the file); or, inside content read as
    // text, what it counts of it alone.
    static bool close(Element element, ScoreXmlStructure &structure, ScoreXmlCount &count);
    static void closeCount(Element element, ScoreXmlCount &count);

    // What the index keeps of the elements besides the record's lists: the
    // accidentals of the notes, and the foreign symbols' names and ids,
    // each in their order.
    struct Kept
    {
        QVector<QUuid> noteAccidentals;
        QVector<std::pair<QString, QUuid>> symbols;
    };
    // Keeps what the index lists of an element's attributes: the tunings in
    // use, time signatures, navigation signs (the symbols outside a chord),
    // timbres and the score's flow.
    static void keep(Element element, const Attributes &attributes, bool inChord, ArchiveScoreRecord &record,
                     Kept &kept);
    // Whether the index keeps the element's text: the fields of the score's
    // head, each a field of the record or one of its usuls.
    static bool keepsText(Element element);
    static void keepText(Element element, const QString &text, ArchiveScoreRecord &record);
};
