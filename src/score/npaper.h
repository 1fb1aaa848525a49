#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QSet>
#include <QStringList>
#include <QUndoStack>
#include <QUuid>
#include <QVector>
#include <array>

#include "kit/guardeditem.h"
#include "kit/progresspace.h"
#include "score/accidentalsymbol.h"
#include "score/itemkind.h"
#include "score/layoutschedule.h"
#include "score/levelaccidental.h"
#include "score/nclipboardbundle.h"
#include "score/nsnote.h"
#include "score/pagelayout.h"
#include "score/samplertypes.h"
#include "score/scoreenums.h"
#include "score/scoresnapshot.h"
#include "score/staffgrouprecord.h"
#include "score/toolselectdata.h"
#include "score/toolselecttype.h"
#include "score/tuningrecord.h"

class QGraphicsScene;
class QGraphicsView;
class QPixmap;
class QXmlStreamWriter;
class QGraphicsSimpleTextItem;
class QGraphicsTextItem;
class QProgressDialog;
struct SamplerTrack;

namespace NObjects {

class NLine;
class NLineSlot;
class NBar;
class NBarSlot;
class NBeam;
class NSyllable;
class NAccidentalCluster;
struct NPaperImportState;

// The score document: the model of one score and the page item at the root
// of its scene. It owns the lines (and through them every column, bar and
// slot), keeps staves, tunings and accidental symbols as records, the page
// set-up, titles, editing state and the undo stack.
class NPaper : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    // Kinds of input text handed to the constructor.
    enum InputKind {
        InputScoreXml = 0,
        InputStxt = 1,
        InputKuvoAlfa = 2,
        InputMusicXml = 3,
        InputPreviewXml = 4,
        // No text to read: the document stays empty for a caller that fills it.
        InputNothing = 5
    };

    NPaper(QGraphicsView *view, float documentDpi, bool accdQuarter, bool accdAeu, bool accdTfm,
           bool accdHelm, bool scale12, bool scaleMaqam, bool scaleMicro, const QString &text,
           InputKind fileType, int colourVoices, const QString &filePath, const QString &auxPath,
           const QString &fileBaseName, const QString &fileSuffix);
    ~NPaper() override;

    // ---- page set-up -------------------------------------------------------
    float paperHeight = 1291.95f;
    float paperWidth = 913.5f;
    float pageHeight = 1291.95f;
    float pageWidth = 913.5f;
    float leftMargin = 54.375f;
    float rightMargin = 54.375f;
    float topMargin = 87.0f;
    float bottomMargin = 65.25f;
    float titleHeight = 76.125f;
    float staffScale = 1.0f;
    bool titleVisible = true;
    bool subtitleVisible = false;
    bool composerVisible = true;
    bool lyricistVisible = true;
    bool maqamVisible = false;
    bool usulVisible = false;
    bool barNumbers = true;
    bool pageNumbers = true;
    int pageCount = 1;
    int extraPages = 0;
    // How far the last placing of the lines on their pages moved each line;
    // empty when it removed a line, so that lines were numbered anew.
    QVector<QPointF> lineShifts;
    // How far the last placing of the lines put the first line down under
    // the titles (titleClearance), in page units.
    float titleDrop = 0;
    QColor paperColor = QColor(248, 248, 240);

    // ---- display and state flags -------------------------------------------
    bool printing = false;
    bool repositionPending = false;
    bool layoutBrokenPending = false;
    bool barNumbersPending = false;
    bool cuePending = false;
    bool pageNumbersPending = false;
    // Set when the document starts to go: its chords and beams then go
    // together, and none of them unlinks from another or posts work.
    bool beingDropped = false;
    bool loadFailed = false;
    // Why a reader refused the whole text (a limit it goes beyond); told
    // in place of the line a reading stopped at.
    QString readRefusal;
    // Whether the score has a staff and a bar: one without shows nothing
    // and cannot be edited.
    bool holdsMusic() const;
    bool savedByOlderVersion = false;
    bool savedByNewerVersion = false;
    // Why a score saved by another version may read wrongly; shown with a
    // reading error.
    QString compatibilityNotice;
    bool pageShadow = true;
    bool hairlinePens = false;
    bool showInvisible = false;
    bool layoutEnabled = true;
    bool autobeam = true;
    bool showOptionalLoops = true; // off in the usul preview
    int flow = FlowTurkishTraditional;

    // ---- metadata -----------------------------------------------------------
    QString description;
    QString author;
    QString keywords;

    // ---- model --------------------------------------------------------------
    QList<NLine *> lines;
    // lines.indexOf(line), without a search while the line stays in place:
    // chords and spanners ask it many times in one layout.
    int indexOfLine(const NLine *line) const;
    QList<QGraphicsSimpleTextItem *> barNumberLabels;
    // Outside the scene: measures the accidentals in front of chords for
    // the column spacing (see NAccidentalCluster::measuredWidth).
    NAccidentalCluster *measuringCluster = nullptr;
    QGraphicsView *view;
    QVector<StaffGroupRecord> staffGroups;
    QVector<TuningRecord> tunings;
    QVector<AccidentalSymbol> accidentals;
    QMap<int, QUuid> legacyAccidentalMap;
    QList<QObject *> spanners;
    QList<NSyllable *> freeTexts;
    // Floating texts an import made that their file places above the
    // staff, until resolveFloatCollisions has placed them.
    QSet<const NSyllable *> textsAbove;
    NSyllable *titleItem = nullptr;
    NSyllable *subtitleItem = nullptr;
    NSyllable *composerItem = nullptr;
    NSyllable *lyricistItem = nullptr;
    NSyllable *maqamItem = nullptr;
    NSyllable *usulItem = nullptr;
    // The six above, in the order the page lays them out; null before the
    // score has made them.
    std::array<NSyllable *, 6> titleItems() const
    {
        return {titleItem, subtitleItem, composerItem, lyricistItem, maqamItem, usulItem};
    }
    // True for one of the six, which the page lays out in their own places
    // rather than as floating texts.
    bool isTitleItem(const NSyllable *item) const;
    // The title items printed on paper: shown, and not their placeholder.
    QList<NSyllable *> printedTitles() const;

    // ---- playback follow state ---------------------------------------------
    // What the performance builder said sounds when (the items guarded, as
    // the undo history may free them) and the bars and beats by time; the
    // search of the follow line resumes at followLineCounter.
    QMultiMap<int, GuardedItem> followMap;
    QMap<int, QPair<int, int>> followPositions;
    int followLineCounter = 0;
    QList<int> followKeys; // the follow map's distinct times, ascending
    QGraphicsLineItem followLine;

    // ---- editing state -------------------------------------------------------
    QList<QGraphicsItem *> selection;
    QList<QGraphicsItem *> keptSelection;
    QGraphicsRectItem rubberBand;
    bool rubberBandActive = false;
    QPointF rubberBandOrigin;
    int metronomeInstrument = 13;
    // Quarter notes per minute a performance starts at; -1 or 0: none (60).
    // The Optional Loop order sets it from the score's last tempo mark.
    float startTempo = -1;
    QGraphicsLineItem cueMarker;
    GuardedItem cueItem;
    // Where an Optional Loop performance starts: the first bar and the first
    // chord of the first loop column; every category choice clears them.
    QGraphicsItem *loopCueBar = nullptr;
    QGraphicsItem *loopCueSlot = nullptr;

    int toolCategory = CategoryNote;
    int toolVoice = 0;
    int toolVoiceFilter = -1;
    int toolNoteValue = 4;
    int toolDots = 0;
    bool toolRestVisible = true;
    QUuid toolAccidental;
    int toolClef = ClefBass;
    bool toolClefLocked = true;
    bool toolArticulationInsideSlur = true;
    int toolBeamMode = BeamToolBeam;
    int toolTieMode = TieToolTie;
    int toolArticulation = SymbolAccent;
    int toolOrnament = OrnamentSlashedGraceBefore;
    int toolTextMode = TextToolLyrics;
    int toolDynamic = CrescendoHairpin;
    bool toolDynamicBothStaves = false;
    int toolTupletDividend = 3;
    int toolTupletDivisor = 2;
    int toolBar = BarToolRepeat;
    int toolNavigation = 0;
    int toolSignature = SignatureKey;
    int toolEraser = EraseAny;
    int toolSelectMode = HandSelect;

    NBarSlot *beamStartSlot = nullptr;
    NBarSlot *slurStartSlot = nullptr;
    NBarSlot *dynamicStartSlot = nullptr;
    NBarSlot *tupletStartSlot = nullptr;
    NSyllable *markedText = nullptr;
    int dynamicStartMode = 0;
    int lastEntryLevel = 0;
    int entryOctave = 0;
    bool skipNextFloatingText = false;

    // Parks every item an undo command takes out of the score.
    QGraphicsLineItem removedItemsHolder;

    // When layout work runs: nesting and runs of layouts, the retired
    // items, the held chord, beam and neighbour work, the every-line flag.
    LayoutSchedule schedule;
    // Deletes the item now, or hands it to the schedule while a layout runs.
    void retireItem(QGraphicsItem *item);
    void beginLayout() { schedule.begin(); }
    // Ends a layout; the outermost frees the retired items.
    void endLayout();
    // Does now what the scene does for new items in the event loop.
    void polishSceneItems();
    void holdBarTelling()
    {
        if (schedule.barTellingHolds++ == 0)
            ++schedule.tellingHold;
    }
    void releaseBarTelling() { --schedule.barTellingHolds; }
    // Whether a bar needs no telling now: while held, it was told already.
    // `toldInHold` is the bar's own note of the hold it was last told in.
    bool toldAlready(quint64 &toldInHold)
    {
        if (schedule.barTellingHolds == 0)
            return false;
        if (toldInHold == schedule.tellingHold)
            return true;
        toldInHold = schedule.tellingHold;
        return false;
    }
    void holdChordRebuilds() { schedule.chordRebuilds.startHold(); }
    void releaseChordRebuilds() { schedule.releaseChordRebuilds(); }
    bool holdsChordRebuilds() const { return schedule.chordRebuilds.holding(); }
    void holdBeamRebuilds() { schedule.beamRebuilds.startHold(); }
    void releaseBeamRebuilds() { schedule.releaseBeamRebuilds(this); }
    bool holdsBeamRebuilds() const { return schedule.beamRebuilds.takesRequests(); }
    void holdNeighbourUpdates() { schedule.neighbourUpdates.startHold(); }
    void releaseNeighbourUpdates() { schedule.releaseNeighbourUpdates(this); }
    bool holdsNeighbourUpdates() const { return schedule.neighbourUpdates.takesRequests(); }

    // Every chord made for this document, in the order made: each is told
    // of a change of the tool, the printing mode, the item visibility or
    // the accidental symbols by a call on it, after the document's signal
    // (a connection per chord and signal took more memory than the chord).
    void enlistChord(NBarSlot *chord);
    void dropChord(NBarSlot *chord);
    void tellChords(void (NBarSlot::*call)());

    // ---- file names -----------------------------------------------------------
    QString filePath;
    QString auxPath;
    QString fileBaseName;
    QString fileSuffix;
    QStringList titlePlaceholders;

    // ---- progress display -------------------------------------------------------
    QProgressDialog *progressDialog = nullptr;
    int progressStep = 0;
    ProgressPace progressPace;
    int progressMaximum = 100;
    int playOrderCounter = 0;
    int playOrderMark = 0;

    // ---- fonts ----------------------------------------------------------------
    float documentDpi;
    QFont lyricsFont;
    QFont floaterFont;

    QUndoStack undoStack;
    int colourVoices;

    static const QColor selectionColor;

    // ---- QGraphicsItem --------------------------------------------------------
    enum { Type = itemType(KindPaper) };
    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool event(QEvent *event) override;

    // ---- lookups ----------------------------------------------------------------
    // Read-only: iterating the staff groups through a const reference keeps
    // the shared staff vectors from detaching on every lookup.
    const StaffRecord *findStaff(const QUuid &id) const;
    const StaffGroupRecord *findStaffGroup(const QUuid &id) const;
    int staffGroupIndex(const QUuid &id) const;
    int staffIndexInGroup(int group, const QUuid &id) const;
    int tuningIndex(const QUuid &id) const;
    int findTuningIndex(const QUuid &id) const { return tuningIndex(id); }
    QString tuningName(const QUuid &id) const;
    int accidentalIndex(const QUuid &id) const;

    NBarSlot *earlierSlot(NBarSlot *a, NBarSlot *b) const;
    NBarSlot *nextSlotInVoice(NBarSlot *slot) const;
    NBarSlot *nextSlotInBar(NBarSlot *slot) const { return nextSlotInVoice(slot); }
    NBarSlot *previousSlotInVoice(NBarSlot *slot) const;
    NBar *linkedSlot(NBar *bar) const;
    NLineSlot *nextLineSlot(NLineSlot *column) const;
    NLineSlot *previousLineSlot(NLineSlot *column) const;
    // The first column of the lines after the line at the index, and the
    // last of those before it; null past the score's ends or for index -1.
    NLineSlot *firstColumnAfterLine(int index) const;
    NLineSlot *lastColumnBeforeLine(int index) const;

    void spannerEntry(QObject *item);
    void registerSyllable(NSyllable *item);
    void unregisterSyllable(NSyllable *item);

    void setTuningList(const QVector<TuningRecord> &list);
    void setAccidentalList(const QVector<AccidentalSymbol> &list);
    void setStaffList(const QVector<StaffGroupRecord> &groups);

    // ---- undoable score-wide edits -------------------------------------------
    void setTuningWell(const QVector<TuningRecord> &list);
    void changePageLayout(const PageLayout &layout);
    void changeMetaData(const QString &author, const QString &description, const QString &keywords);
    void setScoreFlow(int flow);
    void appendBar() { addLineSlot(-1, -1); }

    // ---- signature, font and staff changes -------------------------------------
    void changeAllFonts(const QFont &font, const QString &text);
    void changeAllFontsAlt(const QFont &font, const QString &text);
    // One undo step; a list without any staff is refused (false).
    bool changeStaves(const QVector<StaffGroupRecord> &groups);
    void eraseStaffContent(const QUuid &staff);
    QList<QUuid> usedTuningIds() const;
    // How many notes of the score show each accidental.
    QHash<QUuid, int> noteAccidentalCounts() const;
    // Where an accidental is in use: the number of notes showing it, and
    // the names of the tunings whose key signature or key map names it.
    struct AccidentalUse
    {
        int notes = 0;
        QStringList keySignatures;
        QStringList keyMaps;
        bool isEmpty() const { return notes == 0 && keySignatures.isEmpty() && keyMaps.isEmpty(); }
    };
    AccidentalUse accidentalUse(const QUuid &id) const;
    void setForeignAccidentalSymbols(const QVector<AccidentalSymbol> &symbols);

    // ---- selection ---------------------------------------------------------------
    // The summed length of the first `count` slots of a voice list, and the
    // index of the first slot that starts at or after a time.
    static float voiceOnset(const QList<NBarSlot *> &voice, int count);
    static int indexAtOnset(const QList<NBarSlot *> &voice, float onset);

    float noteFrequency(NBar *bar, int level, int instrument) const;
    float levelFrequency(NBar *bar, int level) const;
    void keySignatureLevels(const QUuid &tuningId, NBar *bar, QList<LevelAccidental> &list);
    // The same key signature as a map from level to accidental; an entry
    // replaces one already at its level.
    void barLevelRange(const QUuid &tuningId, NBar *bar, QMap<int, QUuid> &map);
    // The frequency a note at the level sounds at on the instrument, with
    // the accidental in force (none, or one not in the score: unchanged).
    float soundingFrequency(NBar *bar, int level, int instrument, const QUuid &accidental) const;
    // Sounds the slot's note at the level through notePlayed.
    void auditionNote(NBarSlot *slot, int level, bool override);
    // True for an item that an undo command took out of the score.
    bool isParked(const QGraphicsItem *item) const;

    void setupDefaultTunings(bool scale12, bool scaleMaqam, bool scaleMicro);
    void setupDefaultAccidentals(bool quarter, bool aeu, bool comma);
    void setupDefaultStaff();

    QColor voiceColor(int voice) const;
    QFont fontFromDocument(const QFont &font) const;
    QFont fontToDocument(const QFont &font) const;
    void setItemVisibility(bool on);
    void setPreferenceFlag(bool on);
    void setPreferenceMode(int mode);
    void stepProgress(int done, int total);
    void noop() {}

    // ---- performance (defined in playback/) -----------------------------------
    // The columns in the order they sound: repeats, endings, bar repeats
    // and the navigation signs resolved. Empty without lines.
    QList<NLineSlot *> playOrder();
    // The Optional Loop order: the marked columns (all when none is
    // marked) 20 times (`loop`) or twice; sets the start tempo and the loop
    // cue items. An export (not `forPlayback`) of a score with nothing
    // marked holds it once.
    QList<NLineSlot *> playOrderFrom(bool loop, bool forPlayback = true);
    // One track of timed events per staff (and with `forPlayback` a last
    // track of metronome clicks), with the maps from performance time to
    // items, tempi, time signatures and bars and beats. `forMidi` times
    // every duration at 60 quarters a minute. The maps are only added to.
    QVector<SamplerTrack> buildPerformance(bool autopan, bool forPlayback, bool forMidi,
                                           QMultiMap<int, QGraphicsItem *> &followMap,
                                           QMap<int, float> &tempoMap,
                                           QMap<int, QPair<int, int>> &timeSignatureMap,
                                           QMap<int, QPair<int, int>> &barBeatMap, bool loop);

    // ---- text placement ----------------------------------------------------------
    // A staff space in page units: two level steps of a bar
    // (NBar::lineSpacing). The page's scale (staffScale) scales it with
    // everything else on the page.
    static constexpr float staffSpace = 8;
    // Room that keeps the title texts and what stands over the first system
    // apart as separate lines: a staff space under one another, three
    // spaces beside one another.
    static constexpr float titleLineGap = 1 * staffSpace;
    static constexpr float titleSideGap = 3 * staffSpace;
    // Places the floating texts on their bars and chords: under the bar, or
    // above the staff for those the file places there, clear of tempo
    // marks, lyrics, each other and the titles; then places the lines.
    void resolveFloatCollisions();
    // How far a first line whose top is at `top` must go down so that what
    // stands over its first staff (tempo marks, the texts placed above it,
    // the bars' content) clears the printed title texts.
    float titleClearance(const NLine *line, float top) const;

    // ---- page, titles, printing --------------------------------------------
    // The page set-up fields as one value, and their change (a staff scale
    // of 0 or below becomes 1, negative extra pages 0).
    PageLayout pageLayout() const;
    void setPageLayout(const PageLayout &layout);
    void setMetaData(const QString &author, const QString &description, const QString &keywords);
    // An empty text gives the item its placeholder back: the file keeps it
    // as empty, and reading that back shows the placeholder again.
    void setTitleTexts(const QString &title, const QString &subtitle, const QString &composer,
                       const QString &lyricist, const QString &maqam, const QString &usul);
    // True for a title item that still shows its placeholder, which is
    // drawn on screen only, never on paper.
    bool showsPlaceholder(const NSyllable *item) const;
    // After a change of the interface language: the title items that show
    // their placeholder show it in the new language.
    void retranslate();
    void setPrinting(bool on);
    void applyPrintingMode(bool on);
    void setAntialiasing(bool on);
    void setDisplayFlag(bool on);
    void setBackgroundColor(const QColor &colour);
    void updateCueMarker();
    // The follow line and the cue marker (npaperfollowline.cpp).
    void setFollowMap(const QMultiMap<int, QGraphicsItem *> &map);
    void setFollowPositions(const QMap<int, QPair<int, int>> &map);
    // A vertical line through the item's x, over its staff or, with
    // allStaves, over every staff of its column.
    QLineF followLineFor(QGraphicsItem *item, bool allStaves);

    // ---- layout --------------------------------------------------------------
    void doRepositionLines();
    void reflowAll(bool all);
    // Rebuilds the drawing of every chord of the score at once.
    void refreshAllBarSlots();
    // Automatic beaming of every chord of the score, in reading order.
    void autobeamAllSlots();
    // Beams an imported MusicXML score that writes no beams, when auto-beam is on.
    void beamImportedScore();
    void showProgress(bool writing, InputKind fileType);
    // Closes the progress dialog of a reading or writing, if one is shown.
    void closeProgress();

    // ---- readers of the file formats ---------------------------------------
    void readXml(const QString &text, InputKind fileType);
    // Once a reading has built the score and before it is laid out: what
    // it built is counted and, beyond the budget or what the file's
    // `claimingCharacters` may claim, refused and discarded with the reason
    // told. True when refused.
    bool refuseBeyondBudget(qint64 claimingCharacters);
    // Refuses a reading for its size: it fails, what it built is discarded
    // and the user told the `reason`.
    void refuseForSize(const QString &reason);
    void importStxt(const QString &text);
    int importKuvoAlfa(const QString &text);
    // The key signature of a Kuvo-Alfa makam line ("c4#2/e4b3"), its
    // accidental codes read in the given scheme.
    QList<LevelAccidental> parseKuvoAlfaChord(const QString &text, int scheme) const;
    void importMusicXml(const QString &text, InputKind fileType);
    // Every tuning (accidental symbol) of a score, tuning or accidental
    // document; ok false, with the reader's message, and nothing on a fault.
    QVector<TuningRecord> readTuningDocument(const QString &text, bool *ok, QString *errorText);
    QVector<AccidentalSymbol> importAccidentalSymbols(const QString &text, bool *ok, QString *errorText);

    // ---- writers of the score files ------------------------------------------
    // The whole score as score XML; with a scene, a preview of its first page.
    QString toXml(QGraphicsScene *scene);
    // The tuning document for the outside tuning program.
    QString accidentalsAndTuningsXml();
    void writeTuning(const TuningRecord &tuning, QXmlStreamWriter &writer, bool withId);
    void writeTuningWithId(const TuningRecord &tuning, QXmlStreamWriter &writer);
    // A picture of one page that fits 512 by 512 pixels.
    QPixmap renderPreview(int page, QGraphicsScene *scene);

    // ---- MusicXML interchange bridge -------------------------------------------
    // The last import's snapshot; its messages are the converters' and the bridge's.
    ScoreSnapshot snapshot;
    int interchangeMode = 0;                  // 1 importing, 2 exporting
    NPaperImportState *importState = nullptr; // the walk of a running import
    // A message at the walk's position, or at one remembered (`position`).
    void addImportError(const QString &text, const QString &position = QString());
    void addImportWarning(const QString &text);
    QString importPositionText() const;
    void resetImportState();
    // The whole score as a snapshot, for the MusicXML export.
    ScoreSnapshot exportSnapshot();
    // Writes the score as MusicXML; the run's messages are in the snapshot
    // afterwards. False when the file could not be written (an existing
    // file then stays as it was).
    bool exportMusicXml(const QString &path, InputKind fileType);
    // The score as SymbTr rows, the header first; sets *incompatible when the
    // score holds more than one melodic line or accidentals SymbTr has no code for.
    QStringList exportSymbTr(bool *incompatible);

signals:
    void stavesChanged();
    void layoutChanged();
    void tuningChanged();
    void foreignAccidentalSymbolsChanged();
    void staffEditorRequested();
    void layoutBroken();
    void linesRepositioned();
    void linesReflown();
    void toolChanged();
    void toolstripKeyGrabChanged(bool yes);
    void toolstripKeyGrabAlt(bool yes);
    void handEnabled(bool enabled, bool immediate);
    void printingChanged();
    void timeSignatureRequested(NObjects::NLineSlot *source);
    void keySignatureRequested(NObjects::NBar *source, QUuid tuningId);
    void fontRequested(NObjects::NSyllable *source, QFont &font);
    void editActionsChanged();
    void cueChanged();
    void selectionRightClicked(QPoint pos);
    void itemVisibilityChanged();
    void notePlayed(NSampler::NSNote *note, NSampler::InstrumentType instrument, bool override);
    void delayedSetCue(QGraphicsItem *newcue);

public slots:
    void repositionLines(NObjects::UpdateType type);
    void repositionLines();
    void positionTitles();
    void addNewLine();
    void placeLineSlot(int lineindex, NObjects::NLineSlot *lineslot, int slotindex);
    // An edit takes a column out of the score, under the removed-items
    // holder, or puts it back at a line and a column index; the spanners
    // over its chords, and over the place it comes back to, read their
    // runs again.
    void parkLineSlot(NObjects::NLineSlot *lineslot);
    void restoreLineSlot(int lineindex, NObjects::NLineSlot *lineslot, int slotindex);
    void addLineSlot(int lineindex, int slotindex);
    void triggerStaffUpdate();
    void triggerLayoutBroken();
    void clearToolData();
    void selectTool(NObjects::ToolSelectType key, NObjects::ToolSelectData mod);
    void undoStackIndexChanged(int idx);
    void setToolstripKeyGrab(bool yes);
    void setCue(QGraphicsItem *cue);
    void updateCue();
    void resetFollowLineCounter();
    // Places the follow line at what sounds at position (ms); -1 hides it.
    void updateFollowLine(int position, bool ensureVisible);
    void triggerTimeSigRequest();
    void performTimeSigChange(NObjects::NLineSlot *start, const QString &beatnumber,
                              const QString &beatvalue);
    void triggerKeySigRequest();
    void performKeySigChange(NObjects::NBar *start, const QUuid &newId);
    void triggerFontRequest();
    void performFontChange(NObjects::NSyllable *syllable, const QFont &font);
    void updateBarNumbers();
    void updatePageNumbers();
    void triggerRightClickEditPopup(QPoint clickpos);
    void selectAll();
    void deleteSelection();
    NObjects::NClipboardBundle copySelection();
    NObjects::NClipboardBundle cutSelection();
    void paste(NObjects::NClipboardBundle bundle, bool spanners);
    void shiftSelection(int levels);
    void clearHorizontalOffsets();
    void cleanUpScore(bool tunings, bool accidentals);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    NBarSlot *oldestChord = nullptr;
    NBarSlot *newestChord = nullptr;
    // The cue when it is a bar or slot still in this score, else null.
    QGraphicsItem *liveCue() const;
    bool slotInBand(const NBarSlot *slot) const;
    void updateRubberBand();
    // The selected items still in the score, each once.
    QList<QGraphicsItem *> liveSelection() const;
    // Steps of paste.
    struct PasteRun;
    void pasteColumn(PasteRun &run, const QVector<QVector<QVector<ClipboardSlotRecord>>> &entry,
                     NLineSlot *target, int entryIndex, int entryCount, int startStaff, int startVoice,
                     float pasteTime, bool atSlot, bool voicesToStaves, bool clefRelative);
    void pasteRecord(PasteRun &run, NBar *bar, int voice, int &index, int offset,
                     const ClipboardSlotRecord &record);
    void pasteText(PasteRun &run, const ClipboardTextRecord &record, NLineSlot *startColumn, int startStaff);
    // The playback follow line and the cue marker: wide round lines above the score.
    void setUpMarkerLine(QGraphicsLineItem &line, const QColor &colour);
    void buildTitleItems();
    static QStringList placeholderTexts();
    void buildNewScore(bool accdQuarter, bool accdAeu, bool accdTfm, bool scale12, bool scaleMaqam,
                       bool scaleMicro);
    void readText(const QString &text, InputKind fileType);
    void discardReadContent();
    // Deletes every line, and with them the score's columns, bars and chords.
    void deleteLines();
    // Deletes the slurs, tuplets and dynamics, which point into chords.
    void deleteSpanners();
    void rebuildBarNumbers();

    // Building the score from an imported snapshot, and what hangs on its notes.
    void importStaves();
    void importPageLayout();
    void importColumn(const SnapBarGroupRecord &record);
    void importBar(const SnapBarRecord &record, int staffIndex);
    QUuid importTuning(const SnapBarRecord &record);
    // key: the file's key in its order, on the tuning's levels.
    QUuid importTuningWithKey(const QList<LevelAccidental> &key, const QString &name, int baseIndex);
    QUuid importMakamTuning(const SnapBarRecord &record);
    // A tuning of the key, made from the tuning at baseIndex (levels and
    // key map) and kept for the rest of the import.
    QUuid importMadeTuning(const QList<LevelAccidental> &key, const QString &name, const QString &description,
                           int baseIndex);
    // The tuning's id, its key signature engraved in the order the file writes it.
    QUuid importKeyOrder(int tuningIndex, const QList<LevelAccidental> &key);
    void importChord(const SnapChordRecord &record);
    void placeImportedSlot(const SnapChordRecord &record);
    void importNote(const SnapNoteRecord &note);
    void importArticulation(const QString &symbol, const QString &location);
    void importElementMarks(const ExportElementRecord &element, bool withWords);
    void importBarSymbol(const QString &symbol, const QString &location);
    void importDirectionTexts(const ExportElementRecord &element);
    void importDirections(const ExportElementRecord &element);
    void importWedge(const ExportDirectionSet &direction, int position);
    void importBeams(const ExportElementRecord &element);
    void importSlurs(const ExportElementRecord &element);
    void importTuplets(const ExportElementRecord &element, const SnapChordRecord &chord);
    void addPendingText(int anchorKind, float x, float y, qint64 anchorRef, const QString &text,
                        const QString &placement);
    void checkImportedBeams();
    void buildPendingDynamics();
    void buildPendingTexts();
    void buildPendingBeams();
    void buildPendingSlurs();
    void buildPendingTuplets();
};

// Helpers shared with the readers, writers and layout.
QString readLibraryFile(const QString &path);
void clearTuningList(QVector<TuningRecord> &list);
QString textOrEmpty(QGraphicsTextItem *item);
float ratioTimes22(float a, float b);
int normalizeDuration(int *divisor, int *value, int *dots, bool exact);

} // namespace NObjects
