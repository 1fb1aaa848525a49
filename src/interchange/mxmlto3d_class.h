#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include "interchange/model3d.h"
#include "interchange/xmlflatten_class.h"

namespace NObjects {

class mxmlCommon_class;

// Reads the flattened events of a score-partwise MusicXML document into the
// part, measure and element model. It keeps each note's values as read, in
// document order: no timing, no backup or forward.
class mxmlTo3D_class
{
public:
    mxmlTo3D_class(const Model3D &model, const XmlFlatEvents &events, mxmlCommon_class *common,
                   const QString &text);

    Model3D run();

    // The reader keys, for the dispatch table: one action per key.
    enum Action : int;

private:
    void dispatch(const XmlFlatEvent &event);
    void perform(int action, const XmlFlatEvent &event);

    void startPart();
    void startMeasure();
    void startElement();
    void commitNote(const XmlFlatEvent &event);
    void commitMeasure(const XmlFlatEvent &event);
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

    void addError(const QString &text, const MxmlValue &value);
    void addWarning(const QString &text, const MxmlValue &value);
    QString locationKey() const;

    Model3D m_model;
    // While staves are registered: the part-list entry of each part id, the
    // staves of each entry, and the staves in all.
    QHash<QString, int> m_partListKeys;
    QHash<int, QSet<QString>> m_stavesOfEntry;
    qint64 m_staffTotal = 0;
    XmlFlatEvents m_events;
    mxmlCommon_class *m_common;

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
