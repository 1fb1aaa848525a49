#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUuid>

#include "score/model3d.h"
#include "score/scoresnapshot.h"

namespace NObjects {

struct MxmlAccidentalRecord
{
    float size = 0; // alteration in semitones
    QString name;
};

struct MxmlWordsRecord
{
    MxmlValue defaultX;
    MxmlValue defaultY;
    MxmlValue valign;
    MxmlValue text;
};

struct MxmlSymbolRecord
{
    int group = 0; // 11 fermata, 12 arpeggiate, 13 ornament, 14 articulation, 15 navigation
    QString name;
    QString value;
    MxmlWordsRecord words;
};

// The export side of the vocabulary: the score's words and identifiers to
// MusicXML. Messages go into the model the export fills.
class mxmlCommon_class;

class kuvoTo3D_class
{
public:
    kuvoTo3D_class() = default;
    kuvoTo3D_class(const ScoreSnapshot &snapshot, mxmlCommon_class *common);

    // Converts the snapshot into the MusicXML-shaped model; messages start
    // with the snapshot's own. One run per converter.
    Model3D run();

    QString clefSignFromType(const QString &clefType);
    MxmlTripleRecord pitchFromLevel(int level, const QUuid &effectiveAccidental, const QString &clefType,
                                    int clefLine);
    MxmlAccidentalRecord accidentalFromId(const QUuid &id);
    QString typeFromValue(int value);
    QString stemFromWord(const QString &word);
    QString dynamicsFromWord(const QString &word);
    // kind 0: a words text, 1: a wedge type, anything else: nothing to write
    QPair<int, QString> wedgeFromWord(const QString &word);
    MxmlSymbolRecord notationFromSymbol(const QString &word);
    QString placementFromLocation(const QString &location);
    MxmlBarlineRecord barlineFromLine(const QString &barLine, const QString &side,
                                      const MxmlValue &endingNumber, const MxmlValue &endingType);
    QString tieType(bool tied);

    static MxmlWordsRecord mxmlWordsDefault(const QString &text);
    // A number of the score as MusicXML text that the reader reads back as
    // the same number, so that a place or a page size survives the round
    // trip exactly.
    static QString numberText(float value);

    // The spanner passes: MusicXML numbers for slurs and wedges, kinds for
    // beams and tuplets, written into the converter's snapshot copy.
    void numberSlurs();
    void markBeams();
    void markTuplets();
    void numberWedges();
    int openReference(qint64 startRef, qint64 endRef);
    // -1, with an Error, when no open start matches.
    int closeReference(qint64 startRef, qint64 endRef, const QString &kind);
    int lowestFreeNumber() const;

    const MxmlMessageList &messages() const { return m_model.messages; }
    const ScoreSnapshot &snapshotCopy() const { return m_snapshot; }

private:
    // The state of one part's conversion.
    struct PartWalk
    {
        int groupKey = 0;
        qint64 divisions = 1;
        int barGroupKey = 0;
        int barKey = 0; // the staff's index over the score
        int staff = 1;  // the staff within the part
        int voiceKey = 0;
        int voiceNumber = 1;
        int chordCount = 0;
        bool firstPart = false;
        // The bars of the part in the current measure, by staff within the part.
        QMap<int, SnapBarRecord> bars;
        QMap<int, int> staffLines;
        QMap<int, ExportElementRecord> elements;
        // Levels tied onward from the last chord of each staff and voice.
        QHash<QPair<int, int>, QSet<int>> ties;
        // Verses whose last syllable of each staff and voice went on into
        // the next.
        QHash<QPair<int, int>, QSet<int>> openWords;
    };

    void addError(const QString &text, const MxmlValue &value);
    void addWarning(const QString &text, const MxmlValue &value);
    QString locationKey() const;

    void buildHeaderAndPartList();
    void buildMeasures();
    void indexSpanners();
    void buildPart(int groupKey, const SnapStaffGroupRecord &group);
    void convertChord(PartWalk &walk, const SnapBarRecord &bar, const SnapChordRecord &chord);
    MxmlNotationsRecord convertNotations(const SnapChordRecord &chord);
    QMap<int, MxmlLyricRecord> convertLyrics(PartWalk &walk, const SnapChordRecord &chord);
    QMap<int, MxmlBeamRecord> convertBeam(const SnapChordRecord &chord);
    void convertDirections(PartWalk &walk, const SnapChordRecord &chord, ExportElementRecord &element);
    QMap<int, MxmlBarlineRecord> convertBarlines(int barGroupKey);
    MxmlAttributesRecord convertAttributes(const PartWalk &walk);
    MxmlKeyRecord convertKey(const SnapBarRecord &bar);

    ScoreSnapshot m_snapshot;
    Model3D m_model;
    QString m_tieState;
    // The raw keys of what is being converted: bar group, bar, voice, chord, note.
    int m_location[5] = {-1, -1, -1, -1, -1};
    QMap<int, QPair<qint64, qint64>> m_openReferences;
    // Spanner entries by the chord (or bar) they hang on.
    QHash<qint64, QList<SnapPosition>> m_slursByChord;
    QHash<qint64, QList<SnapPosition>> m_dynamicsByChord;
    QHash<qint64, QList<SnapPosition>> m_textsByAnchor;
};

} // namespace NObjects
