#pragma once

#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

#include "interchange/makamnotation.h"
#include "score/model3d.h"
#include "score/pitch.h"
#include "score/scoresnapshot.h"

namespace NObjects {

class mxmlCommon_class;

// Turns the MusicXML-shaped model into a score snapshot: rewrites the
// MusicXML words into score words, fills header, layout, metadata and
// staves, and walks all notes in position order to build bargroups, bars,
// voices, chords and notes. Notes keep their MusicXML element for the
// score document to read spanners and attachments from.
class mxmlToKuvo_class
{
public:
    mxmlToKuvo_class(const Model3D &model, mxmlCommon_class *common, const QString &platform);

    ScoreSnapshot run();

    // ---- vocabulary: MusicXML to score ------------------------------------------
    int instrumentFromSound(const QString &name, const QString &sound);
    QString clefTypeFromSign(const MxmlValue &sign);
    static int clefLevelFromLine(const QString &line);
    // clefLine: the bar's clef level (2 for a treble clef on its usual line).
    int levelFromPitch(const MxmlTripleRecord &pitch, const QString &clefSign, int clefLine);
    // The clef a MusicXML sign gives (treble for one that names none).
    static int clefTypeOfSign(const QString &clefSign);
    // The written pitch of a step and octave; false when the step is no
    // upper-case note letter.
    static bool writtenPitch(const MxmlTripleRecord &pitch, Pitch *out);
    QUuid accidentalFromName(const MxmlValue &accidental);
    // The symbol a word names at the written alteration (in semitones).
    QUuid accidentalFromWord(const MxmlValue &word, const MxmlValue &alter);
    int valueFromType(const MxmlValue &type);
    QString dynamicWord(const MxmlValue &value);
    QString wedgeWord(const MxmlValue &value);
    QString ornamentWord(const MxmlValue &value);
    QString placementWord(const MxmlValue &value);
    QString uprightWord(const MxmlValue &value);
    QString directionWord(const MxmlValue &value);
    QString articulationWord(const MxmlValue &name, const QString &type, const QString &placement);
    QString fermataWord(const MxmlValue &fermata, const QString &type);
    QString arpeggiateWord(const MxmlValue &arpeggiate, const QString &direction);
    static QString navigationWord(const QString &mark);
    void applyBarline(const MxmlBarlineRecord &barline);
    QString tuningKeyFromKey(const MxmlKeyRecord &key);
    // The built-in accidental that changes a pitch by these cents; null if none.
    static QUuid accidentalForCents(double cents);

    const MxmlMessageList &messages() const { return m_snapshot.messages; }

private:
    void translateWords();
    void buildHeader();
    void buildBarGroups();

    void beginBarGroup();
    void beginBar();
    void beginVoice();
    void beginChord();
    void fillNote();
    void applyMetronome();
    void fillMakamAccidental(const ExportElementRecord &element);
    void startBar();
    void startVoice();
    void startChord();
    void commitNote();
    void commitChord();
    void commitVoice();
    void commitBar();
    void commitBarGroup();

    const MxmlMeasureRecord &measureAt() const;
    const MxmlAttributesRecord &measureAttributes() const;
    const MxmlTripleRecord &staffClef() const;
    const ExportElementRecord &elementAt() const;
    QMap<int, MxmlBarlineRecord> elementBarlines() const;
    // The key's accidentals on their steps' tuning levels (C4 = -2), in the
    // order the key writes them, and the semitones it alters each step by (C = 0).
    QList<LevelAccidental> keyFromKey(const MxmlKeyRecord &key, QMap<int, double> *alters);
    QString placementFrom(const MxmlValue &value, const char *aboveWord, const char *belowWord);
    int staffIndexAt() const;

    // lossy: false for a fallback that keeps all the file holds.
    void addError(const QString &text, const MxmlValue &value, bool lossy = true);
    void addWarning(const QString &text, const MxmlValue &value, bool lossy = true);
    QString locationKey() const;

    mxmlCommon_class *m_common;
    Model3D m_model;
    ScoreSnapshot m_snapshot;
    QString m_platform;

    QVector<int> m_current;
    QVector<int> m_previous;

    SnapBarGroupRecord m_barGroup;
    QMap<int, SnapBarGroupRecord> m_barGroups;
    int m_barGroupKey = -1;
    SnapBarRecord m_bar;
    QMap<int, SnapBarRecord> m_bars;
    int m_barKey = -1;
    SnapVoiceRecord m_voice;
    QMap<int, SnapVoiceRecord> m_voices;
    int m_voiceKey = -1;
    SnapChordRecord m_chord;
    QMap<int, SnapChordRecord> m_chords;
    int m_chordKey = -1;
    SnapNoteRecord m_note;
    QMap<int, SnapNoteRecord> m_notes;
    int m_noteKey = -1;
    // Which records of the nesting below are being filled, outermost first.
    enum OpenRecord { OpenBarGroup, OpenBar, OpenVoice, OpenChord, OpenNote, OpenRecordCount };
    bool m_open[OpenRecordCount] = {false, false, false, false, false};

    // staves: (part key, staff text) -> staff index over the whole score
    QMap<QPair<int, QString>, int> m_staffIndexes;
    int m_staffCount = 0;
    QMap<int, SnapBarRecord> m_lastBarOfStaff;
    // The number of a volta that started and has not stopped: the measures
    // between its start and its end belong to it too.
    QString m_openEnding;
    // alterations in force in the open bar: pitch (7 x octave + step) -> semitones
    QMap<int, double> m_alters;
    QMap<int, double> m_keyAlters; // step -> semitones
    // Comma counts of notes whose tie goes on: (staff, pitch) -> commas
    QMap<QPair<int, int>, int> m_tiedCommas;
    // Turkish classical notation (alterations count commas, not semitones)
    // for the file as a whole, where a bar's key does not decide.
    bool m_makam = false;
    // The file names a makam in a label (built in or not).
    bool m_labelled = false;
    // The current bar is read in Turkish classical notation.
    bool m_barMakam = false;
    MakamNotation m_notation;
};

} // namespace NObjects
