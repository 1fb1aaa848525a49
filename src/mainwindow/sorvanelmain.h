#pragma once

#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QUuid>

#include "playback/nsnote.h"
#include "playback/samplertypes.h"
#include "score/ngesturalscene.h"
#include "score/toolselectdata.h"
#include "score/toolselecttype.h"

class QAction;
class QActionGroup;
class Ui_SorvanelMain;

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

signals:
    void toolSelected(NObjects::ToolSelectType type, NObjects::ToolSelectData data);
    void toolstripAcceptsKeys(bool yes);
    void toolstripAcceptsAltKeys(bool yes);
    void windowFilePathChanged();

public slots:
    void setPaperModified();
    void loadAppPrefs();
    void retranslate();
    void setActionToolBarText();

    void on_actionClose_triggered();
    void on_actionClose_All_triggered();
    void on_actionToolBar_triggered();
    void on_actionShowAboutBox_triggered();
    void on_actionGoOnlineSupport_triggered();
    void on_actionGoPemblor_triggered();
    void on_actionGoSymbTr_triggered();
    void on_actionLayoutMenu_triggered();
    void on_actionStavesMenu_triggered();
    void on_actionTuningMenu_triggered();
    void on_actionScoreInfoMenu_triggered();
    void on_actionSymbolsMenu_triggered();
    void on_actionRecordMIDI_triggered();

    // Receivers of the document's and the registry's signals whose work
    // belongs to later parts of the window (sorvanelmainpending.cpp).
    void updateWindowMenu();
    void brokenLayout();
    void enableHand(bool hand, bool immediate);
    void requestTimeSignature(NObjects::NLineSlot *source);
    void requestKeySignature(NObjects::NBar *source, QUuid tuningId);
    void requestFont(NObjects::NSyllable *source, QFont &font);
    void updateEditActions();
    void popupEditAction(QPoint position);
    void buildAccidentalButtons();
    void receiveLiveNote(NSampler::NSNote *note, NSampler::InstrumentType instrument, bool override);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Kinds of input, as the document takes them.
    enum InputKind { NativeInput = 0, CsvInput = 1, AlfaInput = 2, XmlInput = 3 };

    bool readScoreFile(const QString &path, QString &baseName, QString &suffix, int &kind, QString &text);
    void loadNativeScore(QFile &file, const QString &path, int &kind, QString &text);
    void loadCsvScore(QFile &file, const QString &path, int &kind, QString &text);
    void loadAlfaScore(QFile &file, const QString &path, int &kind, QString &text);
    void loadXmlScore(QFile &file, const QString &path, int &kind, QString &text);
    // Opens the file and reads it whole; on failure reports `message` and
    // schedules the window's deletion.
    bool readWhole(QFile &file, QIODevice::OpenMode mode, const QString &path, const char *message,
                   QByteArray &bytes);
    void setImportedTitle(const QString &path);
    void createDocument(const QString &path, const QString &extra, const QString &baseName,
                        const QString &suffix, int kind, const QString &text);
    bool connectDocument();
    // Deletes the document, if any, without hearing from it again.
    void dropDocument();
    void showVersionNotice();
    void replaceUntouchedFirstWindow();
    void disableUnavailableCommands();
    // Asks whether to save a modified score; false when the window must stay.
    bool maySaveAndClose();
    // Later work: the sample-score menu and the tool palettes.
    void buildSampleScoreMenu();
    void buildPalettes();

    // Windows under construction, and windows asked for meanwhile.
    static int constructionDepth;
    static QStringList deferredOpenings;
};
