#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include "fileformat/readerlimits.h"
#include "interchange/xmleventsink.h"
#include "interchange/xmlflatten_class.h"
#include "kit/progresspace.h"
#include "score/model3d.h"

class QProgressDialog;

namespace NObjects {

class mxmlCommon_class;

// Reads the events of a score-partwise MusicXML document, as the flattener
// hands them on, into the part, measure and element model. It keeps each
// note's values as read, in document order: no timing, no backup or forward
// (a backup only ends the run of notes that the directions before it follow).
class mxmlTo3D_class : public XmlEventSink
{
public:
    // The reading starts from the model given; the events follow.
    mxmlTo3D_class(const Model3D &model, mxmlCommon_class *common);
    ~mxmlTo3D_class() override;

    int codeOf(const QString &key) override;
    bool readsText(int code) const override;
    void take(int code, const XmlFlatEvent &event) override;
    QString refusal() const override { return m_limitRefusal; }
    void reached(qint64 done, qint64 total) override;

    // The root element the document has, as the flattener found it: a
    // document without parts names it in its refusal.
    QString rootElement;
    // The name of the file read, which the failure box gives; empty for a
    // text of no file.
    QString fileName;

    // The passes over what the events built, and the model they give.
    Model3D run();

private:
    // What a key's events count towards, for the readers' limits; not every
    // credit's words are held to a text's length.
    enum class Tally { Nothing, ScorePart, Part, Measure, Note, Mark, Key, Text, Credit };
    // The reader keys as a table: each key's code names its store.
    struct KeyStore;
    struct Stores;

    void startPart();
    void startMeasure();
    void startElement();
    void commitNote(const XmlFlatEvent &event);
    void commitMeasure(const XmlFlatEvent &event);
    void startBackup();
    // The pending directions stand after the owner's chord: they join its
    // directions, after the note.
    void attachDirectionsAfter(ExportElementRecord &owner);
    void commitPart();
    void commitDirection();
    void commitTuplet();
    void readKeyComment(const QString &text);
    void deriveTypeFromDuration();

    void postProcess();
    void buildNoteIndex();
    void applyStaffLines();
    // False once the staves registered go beyond the readers' limit.
    bool registerStaff(const QString &partId, const QString &staff);
    bool withinLimits();
    // Counts what an event will make; false, with the refusal kept, once a
    // count or all of them together reach the readers' limits.
    bool countWithinLimits(Tally tally, const XmlFlatEvent &event);

    // lossy: false for a fallback that keeps all the file holds.
    void addError(const QString &text, const MxmlValue &value, bool lossy = true);
    void addWarning(const QString &text, const MxmlValue &value, bool lossy = true);
    QString locationKey() const;
    // The empty measures so far were no ending: each lost a bar.
    void markEmptyMeasuresLost();

    Model3D m_model;
    // While staves are registered: the part-list entry of each part id, the
    // staves of each entry, and the staves in all.
    QHash<QString, int> m_partListKeys;
    QHash<int, QSet<QString>> m_stavesOfEntry;
    qint64 m_staffTotal = 0;
    // What the events read so far will build, entities expanded.
    QString m_limitRefusal;
    qint64 m_scorePartsSeen = 0;
    qint64 m_partsSeen = 0;
    // Measures (as bar groups), notes, marks, texts and their characters.
    ReaderLimits::ScoreCounts m_seen;
    // The characters of the document read so far: what its events build
    // may claim a budget in proportion to them, so that a stretch of
    // compact elements is refused as it is read.
    qint64 m_charactersRead = 0;
    mxmlCommon_class *m_common;
    QProgressDialog *m_progress = nullptr;
    ProgressPace m_progressPace;

    // working state of the walk
    QMap<int, MxmlPartRecord> m_partsRead;
    MxmlPartRecord m_part;
    MxmlMeasureRecord m_measure;
    ExportElementRecord m_element;
    MxmlAttributesRecord m_attributes;
    int m_partIndex = 0;
    int m_measureIndex = 0;
    int m_elementIndex = 0;
    int m_partListIndex = 0;
    int m_creditNumber = 0;
    int m_lastElementIndex = -1;
    int m_lastChordStart = -1; // the last element of the measure that opens a chord
    bool m_directionsAttached = true;
    bool m_barlineAttached = true;
    // The measures without notes since the last one with notes, by their
    // messages: a bar of the piece is gone once notes follow them, while
    // the empty measures most files end with lose nothing; the bar line of
    // the last of them closes the piece.
    QList<int> m_emptyMeasureMessages;
    MxmlBarlineRecord m_closingBarline;

    MxmlCreditRecord m_credit;
    MxmlScorePartRecord m_scorePart;
    MxmlTripleRecord m_clef;
    MxmlStaffDetailsRecord m_staffDetails;

    QMap<int, MxmlDirectionRecord> m_pendingDirections;
    int m_pendingCounter = 0;
    MxmlBarlineRecord m_pendingBarline;
    MxmlDirectionRecord m_direction;
    int m_directionTypeCounter = 0;
    int m_soundCounter = 0;
    ExportDirectionSet m_directionType;
    MxmlValue m_coda;
    MxmlValue m_segno;
    MxmlValue m_dynamics;
    MxmlMetronomeRecord m_metronome;

    MxmlValue m_graceSlash;
    MxmlTripleRecord m_pitch;
    MxmlTimeModificationRecord m_timeModification;
    MxmlLyricRecord m_lyric;
    MxmlBeamRecord m_beam;
    MxmlNotationsRecord m_notations;
    MxmlSlurRecord m_slur;
    MxmlTupletRecord m_tuplet;
    MxmlOrnamentRecord m_ornament;
    MxmlArticulationRecord m_articulation;
    QMap<int, MxmlOrnamentRecord> m_ornaments;
    QMap<int, MxmlArticulationRecord> m_articulations;
    int m_lyricCounter = 0;
    int m_beamCounter = 0;
    int m_slurCounter = 0;
    int m_tupletCounter = 0;
    int m_ornamentCounter = 0;
    int m_articulationCounter = 0;
};

} // namespace NObjects
