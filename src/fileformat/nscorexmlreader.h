#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QVector>
#include <QXmlStreamReader>

#include "fileformat/nscorexmlattributes.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorexmlorder.h"
#include "fileformat/scorexmlstructure.h"
#include "fileformat/scorexmlvalues.h"
#include "score/accidentalsymbol.h"
#include "score/staffgrouprecord.h"
#include "score/tuningrecord.h"

namespace NObjects {

class NPaper;
class NLineSlot;
class NBar;
class NBarSlot;
class NBeam;

// Reads the score XML format into a score document, and picks the tunings
// or accidental symbols out of any document of its vocabulary. The state
// it keeps exists only while one text is read: every reading starts from a
// fresh reader. Each element has its own reader, named after it, false
// once the element is at fault; the first fault raises its message on the
// stream reader, which ends the reading. Whether an element may stand where
// it stands, name what it names and hold its values, the structure of the
// text (`ScoreXmlStructure`) judges; the readers here build what it passed.
class NScoreXmlReader
{
    // The messages belong to the score document's translation context.
    Q_DECLARE_TR_FUNCTIONS(NObjects::NPaper)

public:
    explicit NScoreXmlReader(NPaper *paper);
    ~NScoreXmlReader();
    NScoreXmlReader(const NScoreXmlReader &) = delete;
    NScoreXmlReader &operator=(const NScoreXmlReader &) = delete;

    // The whole score. False on the first fault, whose message, line and
    // column are then kept below; what was built stays in the document.
    bool readScore(const QString &text, bool reportProgress);
    QString errorText;
    qint64 errorLine = 0;
    qint64 errorColumn = 0;
    // The file was refused for what it would build, not for a fault.
    bool refusedForSize = false;
    // Why the text would be refused for its shape or for what it would
    // build, or an empty text: Save asks before it writes such a file.
    QString refusalOf(const QString &text);
    // What the text counted last holds.
    ReaderLimits::ScoreCounts counted;
    // The characters of the text read that built something: the element
    // names, the attributes read and the texts laid out. Comments, blanks
    // and attributes the reader never asks for build nothing.
    mutable qint64 builtCharacters = 0;
    // The characters of the text counted last that claim a budget: its
    // element names, the attributes of the format's names and its texts.
    qint64 claimedCharacters = 0;

    // Every tuning (every accidental symbol) of the text; ok false with the
    // reader's message and an empty list on a fault.
    QVector<TuningRecord> readTuningDocument(const QString &text, bool *ok, QString *error);
    QVector<AccidentalSymbol> importAccidentalSymbols(const QString &text, bool *ok, QString *error);

    // What the attributes of a `score` element say of the file: a score of
    // this version's, no score file, or one of a later, incompatible
    // generation; a flow that is no word of its table refuses it too. The
    // generation and version are 0 where they are no numbers.
    enum class Header { Opens, Invalid, Incompatible, InvalidFlow };
    static Header scoreHeader(const QXmlStreamAttributes &attributes, int *generation, int *version);

    // Root attributes of the score read.
    int generation = 0;
    int fileVersion = 0;
    bool headerRead = false;

private:
    // ---- the frame ---------------------------------------------------------
    QString countScore(const QString &text);
    void dispatchStart(const QString &name);
    void dispatchEnd(const QString &name);
    bool fail(const QString &message);
    static QString orderMessage(ScoreXmlOrder::Fault fault);
    bool readingScore() const { return !standAlone; }

    // The attributes of the element the reader stands at.
    NScoreXmlAttributes currentAttributes() const
    {
        return NScoreXmlAttributes(*xml, paper, &builtCharacters);
    }
    // False (error raised) on a fault the structure gives.
    bool holds(const QString &fault);

    // ---- document-level elements ---------------------------------------------
    bool readScoreHeader();
    bool readLayout();
    bool readTitleText(const QString &name);
    bool readMetadata(const QString &name);
    bool readStaffGroup();
    bool readStaff();
    bool endStaffGroup();
    bool endStaff();

    // ---- tunings and accidental symbols ---------------------------------------
    bool readTuning();
    bool readLevel();
    bool readKeySignature();
    bool readKeyMap();
    bool endTuning();
    bool readDeprecatedAccidental();
    bool readForeignSymbol(int requiredKind);

    // ---- bars ----------------------------------------------------------------
    bool readBarGroup();
    bool readTempo();
    bool readBar();
    bool readSymbol();
    bool readVoice();
    bool endBarGroup();
    bool endBar();
    bool endVoice();

    // ---- chords, spanners and texts --------------------------------------------
    bool readChord();
    bool readNote();
    bool readLyrics();
    bool endChord();
    bool readBeam();
    bool readBeamSlotRef();
    bool endBeam();
    // Both ends of a slur, dynamic or tuplet, as chords, and its staff
    // position.
    struct SpannerEnds
    {
        NBarSlot *first = nullptr;
        NBarSlot *last = nullptr;
        int staffPosition = 0;
    };
    SpannerEnds chordsOf(const ScoreXmlValues::SpannerEnds &ends) const;
    bool spannerHolds(const SpannerEnds &ends, const char *kind) const;
    bool readSlur();
    bool readDynamic();
    bool readTuplet();
    bool readFloatingText();

    void stepProgress();
    // The end of a stand-alone reading: the success flag, the reader's
    // message, and nothing kept after a fault.
    template <typename Record>
    QVector<Record> standAloneResult(QVector<Record> &result, bool *ok, QString *error);
    // True, with the refusal in `error`, when the text's shape is beyond
    // the readers' limits.
    bool refuseShape(const QString &text, bool *ok, QString *error);

    NPaper *paper;
    QXmlStreamReader *xml = nullptr;
    bool standAlone = false;
    bool reportProgress = false;
    int barGroupTotal = 0;
    int barGroupsRead = 0;

    // What is open and defined, which judges every element before it is
    // built; the items below are what it built.
    ScoreXmlStructure structure;
    NLineSlot *currentColumn = nullptr;
    NBar *currentBar = nullptr;
    int lastVoiceId = 0;
    NBarSlot *currentChord = nullptr;
    NBeam *currentBeam = nullptr;
    int currentBeamVoice = -1;
    TuningRecord *currentTuning = nullptr;
    bool currentTuningKeyMapCleared = false;
    StaffGroupRecord *currentStaffGroup = nullptr;
    StaffRecord *currentStaff = nullptr;

    QHash<quint64, NBarSlot *> chordRefs;
    QHash<quint64, NBar *> barRefs;

    QVector<TuningRecord> importedTunings;
    QVector<AccidentalSymbol> importedAccidentals;
};

} // namespace NObjects
