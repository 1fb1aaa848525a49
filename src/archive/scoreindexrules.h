#pragma once

#include <QString>
#include <QUuid>
#include <QVector>
#include <utility>

#include "archive/archivescorerecord.h"
#include "fileformat/nscorexmlattributes.h"
#include "fileformat/scorexmlcount.h"
#include "fileformat/scorexmlorder.h"
#include "fileformat/scorexmlvalues.h"

class QStringRef;

// What the archive's index does with each element of a score's XML, which
// both of its readers (the XML reader's pass and the skim) take from here
// so that they read every element alike: the section of the format it
// opens and what the score window counts of it, as the window's reader
// names them; the values the window checks on it; and what the index keeps
// of it.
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
        Float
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
    // Whether an element's values are all the score window takes.
    static bool valuesHold(Element element, Attributes &attributes, int generation, bool inChord);
    // Counts an element as the score window counts it, with its text where
    // the window lays that out; false where the window refuses the file for
    // it. Nothing more is counted once the file is refused.
    static bool count(Element element, const Attributes &attributes, const QString &text,
                      ScoreXmlCount &count);
    // The end of an element, also of one closed in its start tag.
    static void close(Element element, ScoreXmlOrder &order, ScoreXmlCount &count);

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
