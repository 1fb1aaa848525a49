#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include "fileformat/nscorexmlattributes.h"
#include "fileformat/readerlimits.h"
#include "fileformat/restruntally.h"
#include "fileformat/scorexmlstructure.h"

class QStringRef;
class QXmlStreamReader;

// What a score text asks the program to build, counted element by element
// before any of it is built: the score window's reader counts a whole text
// so before it reads it, and the archive's index counts as it reads, so
// that both refuse a file alike. A text laid out longer than its limit, or
// a key signature of too many accidentals, refuses the file at once; the
// counts together are held to the budget at the end.
class ScoreXmlCount
{
public:
    enum class Element {
        Other,
        Chord,
        Note,
        Mark,
        // A slur, dynamic or tuplet, a mark over the chords it spans.
        Spanner,
        // A spanner that is also counted as a tuplet.
        Tuplet,
        Voice,
        Tempo,
        Bar,
        BarGroup,
        Lyrics,
        FloatingText,
        TitleText,
        Staff,
        StaffGroup,
        Tuning,
        KeySignature,
        ForeignSymbol
    };
    // The element of a name, in any case.
    static Element elementNamed(const QStringRef &name);
    // What the count makes of an element of the score's structure.
    static Element countedAs(ScoreXmlStructure::Element element);
    // Whether the element's own text is laid out, and so counted.
    static bool countsText(Element element)
    {
        return element >= Element::Lyrics && element <= Element::TitleText;
    }

    // A start element with its attributes and, where its text is laid out,
    // that text (whose element's attributes are then not read). False when
    // the file is refused there; `refusal` says why.
    bool start(Element element, const NObjects::NScoreXmlAttributes &attributes,
               const QString &text = QString());
    // Adds what the tag at the reader claims of the budget: its name and
    // the attributes of the format's names. Characters that build nothing
    // (comments, blanks between elements, attributes of other names)
    // claim nothing.
    void claimTag(const QXmlStreamReader &reader);
    // The characters counted so far that may claim: the tags added and
    // the texts laid out.
    qint64 claimedCharacters() const { return claimedTags + counts.textCharacters; }
    // The end of a tuning element.
    void endTuning();
    // Why the counts of a document of so many characters are refused, or
    // an empty text.
    QString refusalOf(qint64 documentCharacters) const;
    // The counts with what only the whole score decides: the runs over
    // rests of the staves that turned out to hold two voices.
    ReaderLimits::ScoreCounts total() const;

    ReaderLimits::ScoreCounts counts;
    QString refusal;

private:
    bool laidOut(const QString &text);
    bool namesLaidOut(const NObjects::NScoreXmlAttributes &attributes);

    qint64 longestText = 0;
    qint64 claimedTags = 0;
    // The accidentals of each tuning's key signature, and the tuning each
    // staff showed last: a key signature is drawn again wherever it changes.
    QHash<QString, int> keySignatures;
    QString tuningId;
    int keySignature = 0;
    QVector<QString> staffTunings;
    int staffInGroup = 0;
    // Where each chord stands, by its reference: a spanner is charged for
    // the chords of its staff and voice from its first chord to its last
    // (those of every staff and voice between them where the two differ),
    // and once more where a rest is among them. Each place keeps the rests
    // before it in its stream and in the score.
    struct Place
    {
        qint64 stream = 0;
        qint64 inStream = 0;
        qint64 inScore = 0;
        qint64 restsInStream = 0;
        qint64 restsInScore = 0;
        bool rest = false;
    };
    struct Run
    {
        qint64 chords = 0;
        qint64 rests = 0;
        // The stream of its first chord.
        qint64 stream = 0;
    };
    Run runOf(const NObjects::NScoreXmlAttributes &attributes) const;
    // The chord read last is a rest when no note followed it.
    void endChord();
    QHash<quint64, Place> chordPlaces;
    QHash<qint64, qint64> streamChords;
    QHash<qint64, qint64> streamRests;
    qint64 scoreRests = 0;
    RestRunTally restRuns;
    // The chord read last, until the next chord or spanner.
    struct OpenChord
    {
        bool open = false;
        bool numbered = false;
        quint64 ref = 0;
        qint64 stream = 0;
        bool notes = false;
    } lastChord;
    int voice = 0;
};
