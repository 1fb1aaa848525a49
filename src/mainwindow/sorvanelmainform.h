#pragma once

#include <QList>
#include <QString>

class QAction;
class QGraphicsView;
class QGridLayout;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QWidget;

// The score window's form: every command as an action, the central area
// (the palette columns, the transport strip and the score view), the tool
// bar and the menu bar. It holds no behaviour: each action's command is the
// window slot on_<action>_triggered, connected by name.
class Ui_SorvanelMain
{
public:
    // Actions, in the order they are created.
    QAction *actionPlay, *actionExportPDF, *actionNew, *actionExportPNG, *actionClose, *actionClose_All,
        *actionAddBar, *actionPage_Layout, *actionZoom100, *actionFit_Page_Width, *actionShow_All,
        *actionFit_One_Page, *actionSoftwareRenderer, *actionOpenGL, *actionNoAutozoom, *actionExportSVG,
        *actionExportBMP, *actionExportJPEG, *actionExportWAV, *actionZoomIn, *actionZoomOut,
        *actionStaffLayout, *actionPreferences, *actionSaveAs, *actionSave, *actionOpen, *actionScoreInfo,
        *actionLayoutMenu, *actionStavesMenu, *actionTuning, *actionTuningMenu, *actionStop, *actionRewind,
        *actionFastForward, *actionExportAIFF, *actionScoreInfoMenu, *actionExportImage, *actionExportAudio,
        *actionPrint, *actionCut, *actionCopy, *actionPaste, *actionSelectAll, *actionDelete,
        *actionPasteNotes, *actionExportMidi, *actionSymbols, *actionSymbolsMenu, *actionShow_Hidden_Items,
        *actionResetNoteHoffsets, *actionCleanUpScore, *actionShift, *actionMetronomeMenu,
        *actionKuvoUpdatePage, *actionAutobeamToggle, *actionNewMIDIRecording, *actionRecordMIDI,
        *actionExportSymbTr, *actionScoreFlowWesternTraditional, *actionScoreFlowTurkishTraditional,
        *actionShowAboutBox, *actionExportPirulanTuning, *actionGoSymbTr, *actionGoPemblor,
        *actionGoOnlineSupport, *actionGoScala, *actionToolBar, *actionChangeAllFonts1, *actionOpenArchive,
        *actionChangeAllFonts2, *actionExportXML, *actionImportXML, *actionImportKuvoAlpha, *actionUsul,
        *actionShowErrors;

    QWidget *centralWidget;
    QGridLayout *gridLayout;
    QWidget *palette;
    QGridLayout *gridLayout_2;
    QWidget *paletteTools, *paletteValues, *paletteDots, *paletteVisibility, *paletteTie, *paletteClef,
        *paletteClefLock, *paletteBeam, *paletteArticulation, *paletteOrnament, *paletteText,
        *paletteDynamics, *paletteDynamicsAOE, *paletteTupletDividend, *paletteTupletDivisor, *paletteErasers,
        *paletteBar, *paletteKeyRhythm, *paletteHand, *paletteHandVoice, *paletteArticulationLoc,
        *paletteVoice, *paletteBarSymbols, *paletteFiller;
    QWidget *palette2;
    QGridLayout *gridLayout_3;
    QWidget *paletteAccd;
    QWidget *widget;
    QGraphicsView *graphicsView;
    QWidget *remote;
    QPushButton *btnPlay, *btnRewind, *btnForward, *btnStop;
    QLabel *labelTime;
    QPushButton *btnMetronome;
    QToolBar *toolBar;
    QMenuBar *menuBar;
    QMenu *menuFile, *menuExport, *menuImport, *menuEdit, *menuHelp, *menuSampleScores, *menuView, *menuScore,
        *menuFlow, *menuWindow, *menuGo;

    // Builds everything on the window, sets the texts, then connects the
    // window's on_<object>_<signal> slots by name.
    void setupUi(QMainWindow *window);
    // Sets every translated text again; changes no state and no placement.
    void retranslateUi(QMainWindow *window);

    // Every action, in creation order.
    QList<QAction *> actions() const;

private:
    void createActions(QMainWindow *window);
    void createCentralArea(QMainWindow *window);
    void createBars(QMainWindow *window);
    void fillBars();
};
