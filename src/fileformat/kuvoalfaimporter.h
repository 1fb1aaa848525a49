#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "fileformat/importednotevalue.h"
#include "fileformat/importedtupletruns.h"
#include "score/tuningrecord.h"

namespace NObjects {

class NPaper;
class NBar;
class NBarSlot;
class NLineSlot;
class NTuplet;

// Reads a text score of the older edition (Kuvo-Alfa: one record a line, a
// numeric code and nine tab-separated fields) into a one-staff score. The
// state lives here while one text is read; the document keeps the result.
class KuvoAlfaImporter
{
public:
    explicit KuvoAlfaImporter(NPaper *paper);

    // Builds the score; the index of the first line that cannot be used
    // (counted among the non-empty lines from 0), or -1. What was built
    // before a failing line stays in the document.
    int run(const QString &text);
    // Why the whole text was refused (a limit it goes beyond), or empty.
    QString refusal;

    // The key signature that a makam line writes as tokens such as
    // "c4#2/e4b3": note letter, octave digit and accidental code.
    static QList<LevelAccidental> parseChord(const QString &text, int scheme);

private:
    // A slot record's duration: as the file writes it, the value it is
    // entered in, and its place in a triplet.
    struct SlotDuration
    {
        int numerator = 0;
        int denominator = 0;
        ImportedNoteValue entered{1};
        bool countsToTriplet = false;
    };

    // False when the line cannot be used; the import stops there.
    bool readLine(const QStringList &fields, bool lastLine);
    bool readSlotRecord(int code, const QStringList &fields, bool lastLine);
    void readMarkers(const QStringList &fields, bool *field8Used, bool *field9Used);
    bool readDuration(int code, const QStringList &fields, NBarSlot *slot, SlotDuration *duration);
    bool readPitch(const QString &field, NBarSlot *slot);
    void readDynamics(const QStringList &fields, NBarSlot *slot);
    void readOrnaments(int code, NBarSlot *slot);
    void readArticulation(const QString &field, NBarSlot *slot);
    void readTexts(const QString &first, const QString &second, NBarSlot *slot);
    // The slot's length in whole notes, after splitting a five-part value
    // into a dotted note tied to a shorter one.
    bool measureSlot(const SlotDuration &duration, NBarSlot *slot, double *length);
    void closeBarWhenFull(bool lastLine);
    void appendColumn();
    bool readBeatGroups(const QStringList &fields);
    bool readMakam(const QStringList &fields);
    bool readTimeSignature(const QStringList &fields);
    bool readTempo(const QStringList &fields);
    void setTitle(int which, const QString &text);
    bool transpose(const QString &field);
    void finish();
    void removeUnusedTunings();
    void setProgress(int value);

    NPaper *paper;
    // The line read, counted among the non-empty lines from 0.
    int lineIndex = 0;
    int scheme = 0;
    NLineSlot *column = nullptr;
    NLineSlot *previousColumn = nullptr;
    NBar *bar = nullptr;
    // The length of the current bar's slots so far, in whole notes.
    double running = 0;
    QString beatNumber = QStringLiteral("0");
    QString beatValue = QStringLiteral("0");
    QList<float> beatGroups;
    QMap<int, QUuid> keySignatureMap;
    QMap<int, QUuid> barMap;
    TuningRecord tuning;
    bool haveTuning = false;
    bool graceBefore = true;
    int newColumnEnding = 0;
    NBarSlot *lastSlot = nullptr;
    NBarSlot *slurStart = nullptr;
    NBarSlot *crescendoStart = nullptr;
    NBarSlot *decrescendoStart = nullptr;
    int lastDynamicType = -1;
    int tripletCount = 0;
    NBarSlot *tripletStart = nullptr;
    // the triplets the file writes
    QList<NTuplet *> tuplets;
    // the tuplets of values the score holds only under one
    ImportedTupletRuns runs;
    NLineSlot *remembered[3] = {nullptr, nullptr, nullptr};
    NLineSlot *endColumn = nullptr;
    QString firstMakam;
    QHash<QString, int> tuningByName;
    QString formText;
    bool titleShown = false;
    bool composerShown = false;
    bool lyricistShown = false;
};

} // namespace NObjects
