#pragma once

class QAction;
class QComboBox;
class QGraphicsView;
class QGridLayout;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QToolBar;
class QWidget;

// The MIDI studio's form: the roll view and its overview, the transport and
// settings panels, the actions, menus and tool bar. It holds no behaviour:
// each command is the window's slot on_<object>_<signal>, connected by name.
class Ui_MidiStudio
{
public:
    QAction *actionNewScore, *actionNewMIDIRecording, *actionOpen, *actionClose, *actionQuit, *actionCut,
        *actionCopy, *actionPaste, *actionDelete, *actionSelectAll, *actionSelectNone, *actionQuantize,
        *actionQuantize0, *actionQuantize4, *actionQuantize6, *actionQuantize8, *actionQuantize12,
        *actionQuantize16, *actionQuantize24, *actionQuantize32, *actionQuantize48, *actionQuantize64,
        *actionAllowTriplets, *actionAllowGrandStaff, *actionPreferences, *actionToolBar, *actionRecord,
        *actionStop, *actionRewind, *actionFastForward, *actionMuteSampler, *actionMetronome,
        *actionGoOnlineSupport, *actionUpdate, *actionShowAboutBox;

    QWidget *centralWidget;
    QGridLayout *gridLayout;
    QGraphicsView *graphicsView, *graphicsView_2;
    QWidget *remote;
    QPushButton *btnRewind, *btnRec, *btnForward, *btnStop, *btnMetronome;
    QLabel *labelTime;
    QWidget *rollConfig;
    QSpinBox *spinTempo, *spinNumerator, *spinDenominator;
    QComboBox *comboTuning, *comboInst;
    QLabel *label, *label_2, *label_3, *label_5;
    QMenuBar *menuBar;
    QMenu *menuFile, *menuEdit, *menuQuantizationValue, *menuView, *menuRecord, *menuWindow, *menuHelp;
    QToolBar *toolBar;

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
};
