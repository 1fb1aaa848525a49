#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVector>
#include <array>

#include "fileformat/nscorexmlattributes.h"
#include "fileformat/scorexml.h"
#include "fileformat/scorexmlorder.h"
#include "fileformat/scorexmlvalues.h"
#include "score/accidentalsymbol.h"

// What a score text has opened and defined so far, and so where each of its
// elements may stand and what it may name: the order of its sections, the
// nesting of its elements (a staff in a staff group, a level in a tuning, a
// chord in a voice, no more bars in a bar group than staves), the
// identifiers it gives (of tunings, staff groups, staves and foreign
// symbols, each once), the references to them and to its bars and chords,
// and the values of each element. The score reader judges every element by
// it before building it; the archive's index runs it alone, element by
// element, so that it refuses what the window refuses without building a
// score. A start element's fault is noted on its attributes (the first one
// wins), an end element's fault is returned; either ends the reading.
class ScoreXmlStructure : public ScoreXmlValues::Definitions
{
    // The messages belong to the score document's translation context.
    Q_DECLARE_TR_FUNCTIONS(NObjects::NPaper)

public:
    using Attributes = NObjects::NScoreXmlAttributes;

    // The elements the score reader judges, each by its function below.
    enum class Element {
        None,
        Layout,
        TitleText,
        StaffGroup,
        Staff,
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
        BeamMember,
        Slur,
        Dynamic,
        Tuplet,
        FloatingText
    };

    // A score's reading holds its tunings to the tuning list and checks the
    // identifiers of tunings and foreign symbols; the readers that pick
    // tunings or symbols out of any document of the format do neither.
    explicit ScoreXmlStructure(bool score = true) : score(score) {}

    // The order of the score's sections.
    ScoreXmlOrder order;

    // The generation of the file, from its root. A generation-1 file numbers
    // its accidentals, each standing for one of the built-in set, which
    // `symbols` (when given) receives in place of those read before.
    void setGeneration(int generation, QVector<AccidentalSymbol> *symbols = nullptr);
    // The numbering of a generation-1 file's accidentals, and the
    // accidental a key signature or note names.
    const QMap<int, QUuid> &stepAccidentals() const { return steps; }
    QUuid accidentalOf(const ScoreXmlValues::Accidental &accidental) const;

    // Each element as the score reader takes it: where it stands, what it
    // names and its values, the faults noted on the attributes. What it
    // opens or defines counts once it holds.
    struct StaffGroup
    {
        QUuid id;
        int groupLine = 0;
    };
    StaffGroup staffGroup(Attributes &attributes);
    QUuid staff(Attributes &attributes);
    // A picked-out tuning keeps the identifier its record was made with.
    struct Tuning
    {
        QUuid id;
        float octave = 0;
    };
    Tuning tuning(Attributes &attributes);
    ScoreXmlValues::Level level(Attributes &attributes);
    ScoreXmlValues::KeySignature keySignature(Attributes &attributes);
    ScoreXmlValues::KeyMap keyMap(Attributes &attributes);
    ScoreXmlValues::DeprecatedAccidental deprecatedAccidental(Attributes &attributes);
    // `id` as the file gives it; of a kind other than `requiredKind` (unless
    // 0) only the kind is read.
    ScoreXmlValues::ForeignSymbol foreignSymbol(Attributes &attributes, const QUuid &id, int requiredKind);
    ScoreXmlValues::BarGroup barGroup(Attributes &attributes);
    ScoreXmlValues::Tempo tempo(Attributes &attributes);
    ScoreXmlValues::Bar bar(Attributes &attributes);
    ScoreXmlValues::Symbol symbol(Attributes &attributes);
    int voice(Attributes &attributes);
    ScoreXmlValues::Chord chord(Attributes &attributes);
    ScoreXmlValues::Note note(Attributes &attributes);
    QFont lyrics(Attributes &attributes);
    ScoreXmlValues::Beam beam(Attributes &attributes);
    // A chord of the open beam: its place, then the text that names it.
    void beamMemberPlace(Attributes &attributes) const;
    QString beamMember(const QString &text, quint64 *ref = nullptr) const;

    // The ends of the elements that hold others; each returns its fault.
    QString endStaffGroup();
    QString endStaff();
    QString endTuning();
    QString endBarGroup();
    QString endBar();
    QString endVoice();
    QString endChord();
    QString endBeam();

    // The element of a name in lower case; None for one the score reader
    // takes as it comes.
    static Element elementNamed(const QString &name);
    // Every name in lower case with its element.
    static const QHash<QString, Element> &elementNames();

    // Any element by its kind, for a reader that builds nothing: false where
    // the window refuses the file; an end gives its fault. A beam member's
    // text is judged apart.
    bool start(Element element, Attributes &attributes);
    QString end(Element element);

    // What stands open, for what the score reader builds.
    int barIndex() const { return barsInGroup; }
    int openVoice() const { return currentVoice; }

private:
    // What the file has defined so far.
    bool hasChord(quint64 ref) const override;
    bool hasBar(quint64 ref) const override;
    bool hasTuning(const QString &idText) const override;
    QUuid tuningId(const QString &idText) const override;
    bool hasStepAccidental(int step) const override;

    // The identifier the `id` of a new tuning, staff group or staff gives,
    // noting its fault where the map has it already.
    static QUuid identifierOf(const ScoreXml::IdentifierMap &map, Attributes &attributes, QString *idText);

    bool score;
    int fileGeneration = 0;
    QMap<int, QUuid> steps;
    QSet<QUuid> accidentalIds;

    ScoreXml::IdentifierMap tuningIds;
    ScoreXml::IdentifierMap staffGroupIds;
    ScoreXml::IdentifierMap staffIds;
    QSet<quint64> chordRefs;
    QSet<quint64> barRefs;

    bool staffGroupOpen = false;
    bool staffOpen = false;
    // Staves of the closed groups, which each new bar group holds a bar of,
    // and those of the open group.
    int staves = 0;
    int stavesInGroup = 0;
    bool tuningOpen = false;
    bool tuningHasLevel = false;
    bool barGroupOpen = false;
    bool barGroupHasTempo = false;
    int barsOfGroup = 0;
    int barsInGroup = 0;
    bool barOpen = false;
    int currentVoice = -1;
    // Whether each voice of the open bar ends in a grace chord that stands
    // before its note.
    std::array<bool, 4> endsInLeadingGrace{};
    bool chordOpen = false;
    bool chordIsLeadingGrace = false;
    bool beamOpen = false;
};
