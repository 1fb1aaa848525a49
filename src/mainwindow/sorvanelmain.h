#pragma once

#include <QFile>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QProgressDialog>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <functional>

#include "fileformat/filetypes.h"
#include "score/ngesturalscene.h"
#include "score/nsnote.h"
#include "score/samplertypes.h"
#include "score/toolselectdata.h"
#include "score/toolselecttype.h"

class AudioExporter;
class NPaletteButton;
class QAction;
class QGraphicsItem;
class QActionGroup;
class QPainter;
class Ui_SorvanelMain;
struct PaletteStrip;

namespace NObjects {
class NBar;
class NLineSlot;
class NPaper;
class NSyllable;
} // namespace NObjects

// The score window: one per open score. Its constructor does all the work
// of opening a score (reading the file by its suffix, creating the document,
// wiring it and the global services to the window, registering the window);
// the caller only shows it. A closed window deletes itself, and so does one
// whose file cannot be read, as soon as control returns to the event loop.
class SorvanelMain : public QMainWindow
{
    Q_OBJECT

public:
    SorvanelMain(QWidget *parent, QString path, QString extra, QString baseName, QString suffix);
    ~SorvanelMain() override;

    // Opens a new window on the path and shows it. While another window is
    // being built (its message boxes run nested event loops), the request
    // waits and is carried out once that window is complete; null then.
    static SorvanelMain *openWindow(const QString &path);

    // Makes the application font the 8-point font of the score windows.
    // Every window sets it again; start-up sets it before the first
    // widget, as a widget with a style sheet (the menu bar) keeps the
    // font it was polished with when the application font changes later.
    static void useWindowFont();

    // The name the window's title gives its score, without the program's
    // name and the modified placeholder: a file's base name, an imported
    // file's name, or "Untitled".
    QString titleName() const;

    // The window's message box; with `sheet` window-modal on the window,
    // otherwise application-modal and without parent.
    void showMessage(const QString &text, const QString &informativeText, const QString &detailedText,
                     bool sheet);

    void createUndoRedoActions();
    void setupTransportBar();
    void createActionGroups();
    void buildEditContextMenu();
    void syncScoreFlowAction();
    void restoreWindowSettings();
    void saveWindowSettings();

    // Open and import: each dialog opens the chosen file in a new window and
    // closes an untouched untitled calling window (null when none).
    static void openScoreDialog(QWidget *caller);
    // Lets MIDI studios open score windows and read their tunings.
    static void connectMidiStudios();
    static void importXmlDialog(QWidget *caller);
    static void importKuvoAlphaDialog(QWidget *caller);
    // Opens a path for the archive and the usul window.
    static void openScoreInNewWindow(const QString &path);
    // The user's folder of the program under the Documents folder.
    static QString rootFolder();

    // Writes the score to the path; true when it was written whole.
    bool saveScore(const QString &path);
    // False when the text would not open again and the user chose not to
    // save it all the same.
    bool mayWriteUnopenable(const QString &text, const QByteArray &bytes);
    // The Save command; whether it saved shows in the modified mark.
    void saveWithVersionCheck();

    // Page exports; each reports its own failure.
    void exportPdf(const QString &fileName, bool separate);
    void exportPng(const QString &fileName, bool separate);
    void exportJpeg(const QString &fileName, bool separate);
    void exportBmp(const QString &fileName, bool separate);
    void exportSvg(const QString &fileName);
    // Data exports; each reports its own failure and keeps an existing file
    // whole when it fails.
    void exportXml(const QString &path, NObjects::NPaper::InputKind kind);
    void exportSymbTr(const QString &path);
    void exportPirulanTuning(const QString &path);
    // The Errors and Warnings list of the document's last MusicXML import or
    // export, when it holds any.
    void showConversionMessages(const QString &fileName);
    bool askExportPagesSeparately(bool defaultSeparate);
    // The Standard MIDI File of the score in one of the writer's layouts,
    // bends scaled to the receiver's range in cents; reports its own failure.
    void exportMidiFile(const QString &fileName, int mode, float bendRange);
    // The tool palette: the option strips hidden at start, then one builder
    // per strip, in the order the constructor runs them.
    void hideSubPalettes();
    void buildCategoryPalette();
    void buildNoteValuePalette();
    void buildDotPalette();
    void buildRestPalette();
    void buildClefPalette();
    void buildClefLockPalette();
    void buildBeamPalette();
    void buildTiePalette();
    void buildVoicePalette();
    void buildArticulationPalette();
    void buildSlurPlacementPalette();
    void buildGracePalette();
    void buildTextPalette();
    void buildDynamicPalette();
    void buildDynamicScopePalette();
    void buildTupletDividendPalette();
    void buildTupletDivisorPalette();
    void buildEraserPalette();
    void buildBarPalette();
    void buildNavigationPalette();
    void buildSignaturePalette();
    void buildVoiceSelectPalette();
    void buildSelectPalette();

    // The accidental strip's columns for a score of `symbols` accidental
    // symbols on a screen `screenHeight` pixels high: two, or an even number
    // large enough that the buttons fit in the screen height less 200
    // pixels; `width` is the strip column's width.
    static int accidentalStripColumns(int symbols, int screenHeight, int *width);

    // The window's form, its document (null when none could be made) and the
    // window's state.
    Ui_SorvanelMain *form = nullptr;
    NObjects::NGesturalScene scene;
    NObjects::NPaper *document = nullptr;
    // Children of the document: they go when it goes.
    QPointer<QAction> undoAction;
    QPointer<QAction> redoAction;
    QPointer<QAction> undoSeparator;
    QMenu editContextMenu;
    QActionGroup *rendererGroup = nullptr;
    QActionGroup *zoomFitGroup = nullptr;
    QActionGroup *scoreFlowGroup = nullptr;
    QActionGroup *windowMenuGroup = nullptr;
    // Commands whose work is not part of the program yet: they stay
    // disabled whatever the selection or the clipboard says.
    QSet<QAction *> unavailableActions;
    bool layoutWarningShown = false;
    bool pristine = true;
    bool versionMismatch = false;
    bool warnIncompat = true;
    bool ownsSampler = false;
    bool performanceStale = true;
    bool autopan = false;
    bool ensureCursorVisible = true;
    bool startFromCue = true;
    bool auditionNotes = true;
    bool pasteEnabled = false;
    bool restoringGeometry = false;
    int voiceColorMode = 0;
    int currentCategory = 0;
    // The base name of the file an import read: the window has no file to
    // save to, but Save As and the exports offer this name.
    QString importedName;
    // The transport: the bar and beat the position label shows, where its
    // search of the bar-and-beat map resumes, the timer of a held seek
    // button, and the synthesizer's index of the metronome track (-1 when
    // the last build added none).
    int shownPosition = 0; // ms
    int currentBar = 0;
    int currentBeat = 0;
    int positionIndex = 0;
    int metronomeTrack = -1;
    QTimer seekTimer;
    // The running audio export and its progress dialog; null when none.
    AudioExporter *audioExporter = nullptr;
    QPointer<QProgressDialog> exportProgress;

    // Fills the synthesizer with this score's performance and returns the
    // follow map and the bar-and-beat map.
    void preparePlayback(QMultiMap<int, QGraphicsItem *> &followMap, QMap<int, QPair<int, int>> &barBeatMap);
    // The position label's text for a position in ms.
    static QString positionText(int ms, int bar, int beat);
    // Renders the score into a sound file of an audio writer's format (AIFF,
    // or WAV for the others) under a progress dialog; returns when the
    // export has ended.
    void startAudioExport(const QString &path, FileWriter::Format format);
    // The voice strip's buttons in voice order, and the accidental strip's
    // buttons in the order they were made.
    QList<NPaletteButton *> voiceButtons;
    QList<NPaletteButton *> accidentalButtons;

signals:
    void toolSelected(NObjects::ToolSelectType type, NObjects::ToolSelectData data);
    void toolstripAcceptsKeys(bool yes);
    void toolstripAcceptsAltKeys(bool yes);
    void windowFilePathChanged();

public slots:
    // Every palette button's tool arrives here on its way to the document;
    // a category also changes the option strips shown.
    void selectTool(NObjects::ToolSelectType type, NObjects::ToolSelectData data);
    void buildAccidentalButtons();
    void setPaperModified();
    void loadAppPrefs();
    void retranslate();
    void setActionToolBarText();

    void on_actionNew_triggered();
    void on_actionOpen_triggered();
    void on_actionOpenArchive_triggered();
    void on_actionImportXML_triggered();
    void on_actionImportKuvoAlpha_triggered();
    void openSampleScore();
    void chooseUsul();
    void on_actionUsul_triggered();
    void on_actionSave_triggered();
    void on_actionSaveAs_triggered();

    void runWindowMenuAction();
    void on_actionClose_triggered();
    void on_actionClose_All_triggered();

    void on_actionExportPDF_triggered();
    void on_actionExportPNG_triggered();
    void on_actionExportJPEG_triggered();
    void on_actionExportBMP_triggered();
    void on_actionExportSVG_triggered();
    void on_actionExportXML_triggered();
    void on_actionExportSymbTr_triggered();
    void on_actionExportPirulanTuning_triggered();
    void on_actionExportImage_triggered();
    void on_actionExportMidi_triggered();
    void on_actionPrint_triggered();

    void on_actionZoom100_triggered();
    void on_actionFit_Page_Width_triggered();
    void on_actionFit_One_Page_triggered();
    void on_actionShow_All_triggered();
    void on_actionZoomIn_triggered();
    void on_actionZoomOut_triggered();
    void on_actionSoftwareRenderer_triggered();
    void on_actionOpenGL_triggered();
    void on_actionShow_Hidden_Items_triggered();
    void on_actionAutobeamToggle_triggered();
    void on_actionAddBar_triggered();
    void on_actionScoreFlowTurkishTraditional_triggered();
    void on_actionScoreFlowWesternTraditional_triggered();
    void on_actionPreferences_triggered();
    void on_actionGoScala_triggered();
    void on_actionKuvoUpdatePage_triggered();
    void on_actionToolBar_triggered();
    void on_actionShowAboutBox_triggered();
    void on_actionGoOnlineSupport_triggered();
    void on_actionGoPemblor_triggered();
    void on_actionGoSymbTr_triggered();
    void on_actionLayoutMenu_triggered();
    void on_actionStavesMenu_triggered();
    void on_actionTuningMenu_triggered();
    void on_actionTuning_triggered();
    void on_actionScoreInfoMenu_triggered();
    void on_actionSymbolsMenu_triggered();
    void on_actionRecordMIDI_triggered();
    void on_actionNewMIDIRecording_triggered();
    // The accidental symbols editor on a copy of the score's list; an
    // accepted edit that changed something is one undo step.
    void on_actionSymbols_triggered();
    void on_actionPage_Layout_triggered();
    void on_actionStaffLayout_triggered();
    void on_actionScoreInfo_triggered();
    void on_actionCleanUpScore_triggered();

    void updateWindowMenu();
    void brokenLayout();
    void enableHand(bool hand, bool immediate);
    void updateEditActions();
    void popupEditAction(QPoint position);
    void setPasteState(bool enabled);

    void on_actionCopy_triggered();
    void on_actionCut_triggered();
    void on_actionPaste_triggered();
    void on_actionPasteNotes_triggered();
    void on_actionSelectAll_triggered();
    void on_actionDelete_triggered();
    void on_actionResetNoteHoffsets_triggered();
    void on_actionShift_triggered();
    void on_actionChangeAllFonts1_triggered();
    void on_actionChangeAllFonts2_triggered();

    void requestTimeSignature(NObjects::NLineSlot *source);
    void requestFont(NObjects::NSyllable *source, QFont &font);
    void requestKeySignature(NObjects::NBar *source, QUuid tuningId);
    // The note the document plays when a note is set or clicked
    // (sorvanelmainaudition.cpp).
    void receiveLiveNote(NSampler::NSNote *note, NSampler::InstrumentType instrument, bool override);

    // The transport (sorvanelmaintransport.cpp).
    void on_actionPlay_triggered();
    void on_btnPlay_released();
    void on_actionStop_triggered();
    void on_btnStop_clicked();
    void on_actionRewind_triggered();
    void on_actionFastForward_triggered();
    void on_btnRewind_pressed();
    void on_btnForward_pressed();
    void on_btnRewind_released();
    void on_btnForward_released();
    void timedJumpBackward();
    void timedJumpForward();
    void updateSamplerOwner(QObject *owner);
    void receiveSamplerStatus(NSampler::SamplerState state);
    void alignPlayCursor(int position);
    void on_btnMetronome_toggled(bool checked);
    void on_actionMetronomeMenu_triggered();

    // Audio export (sorvanelmainaudioexport.cpp).
    void on_actionExportWAV_triggered();
    void on_actionExportAIFF_triggered();
    void on_actionExportAudio_triggered();
    void receiveExporterProgress(int percent);
    void receiveExporterStatus(bool successful);
    void cancelAudioExport();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Keeps the checked fit mode as the view changes size.
    void resizeEvent(QResizeEvent *event) override;

private:
    bool readScoreFile(const QString &path, QString &baseName, QString &suffix,
                       NObjects::NPaper::InputKind &kind, QString &text);
    void createDocument(const QString &path, const QString &extra, const QString &baseName,
                        const QString &suffix, NObjects::NPaper::InputKind kind, const QString &text);
    bool connectDocument();
    // Deletes the document, if any, without hearing from it again.
    void dropDocument();
    void showVersionNotice();
    void connectTransport();
    // An edit while this window plays stops playback.
    void stopForEdit();
    // Before the window goes: a running export is cancelled and joined, and
    // the synthesizer, when this window owns it, is stopped and let go.
    void shutDownTransport();
    // Ends the export's progress dialog at once and deletes it from the
    // event loop: its own setValue() may be running the loop that ended it.
    void closeExportProgress();
    void jumpBy(int ms);
    void startSeeking(bool forward);
    void resetPositionLabel();
    void replaceUntouchedFirstWindow();
    void disableUnavailableCommands();
    // Asks whether to save a modified score; false when the window must stay.
    bool maySaveAndClose();
    void buildSampleScoreMenu();
    // The page layout dialog on its "Page Layout" (0) or "Paper Size" (1) tab.
    void runPageLayoutDialog(int initialTab);

    // The title of a window on a file of this base name (or "Untitled[*]").
    static QString fullTitle(const QString &name);
    // Turns a window opened on a file into an untitled one whose score has
    // not been saved anywhere.
    void becomeUntitledCopy();
    // Closes the calling window of an open dialog when nobody touched it.
    static void closeIfPristine(QWidget *caller);
    static void storeWorkingFolder(const QString &chosenFile);
    static QString workingFolder();
    // One of the three open dialogs: caption and filter entries.
    static void runOpenDialog(QWidget *caller, const QString &caption, const QString &filter);
    static void runImportDialog(QWidget *caller, NObjects::NPaper::InputKind kind);
    // The start path of an export dialog: the stored folder, "/" and the
    // score's base name (an imported file's, or "Untitled").
    QString exportStartPath() const;
    // The writers' common steps.
    enum RasterKind { PngImage, JpegImage, BmpImage };
    // The save dialog of a writer, from the export start path; empty when cancelled.
    QString askExportName(FileWriter::Format format);
    // The dialog, the separate-pages question when the writer's row asks it,
    // and the writer.
    void runExportCommand(FileWriter::Format format, const std::function<void(const QString &, bool)> &write);
    void runPageExportCommand(FileWriter::Format format);
    void runAudioExportCommand(FileWriter::Format format);
    // The writer of a page format, into one file or a file per page.
    void exportPages(FileWriter::Format format, const QString &fileName, bool separate);
    void exportRaster(const QString &fileName, bool separate, RasterKind kind);
    void showExportFailure(const QString &text, const QString &title = QString());
    QRectF pageArea(int page) const;
    QVector<QList<QGraphicsItem *>> itemsOfPages(int first, int last);
    void renderPage(QPainter &painter, const QRectF &target, int page, const QList<QGraphicsItem *> &items);
    void zoomBy(float factor);
    void fitScale(float width, float height);
    void storeViewPreference(const QString &key, bool on);
    void enableCommand(QAction *action, bool on);
    void pasteClipboard(bool spanners);
    // The font dialog, starting from `font`; true with the chosen font.
    bool askFont(QFont &font);
    QList<NPaletteButton *> buildStrip(const PaletteStrip &strip);
    void setVoiceButtonPictures();
    // The palette buttons' tooltips and keys in the interface's language.
    void retranslatePalettes();

    // Windows under construction, and windows asked for meanwhile.
    static int constructionDepth;
    static QStringList deferredOpenings;
};
