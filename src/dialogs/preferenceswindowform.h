/*
 * Declares the form of the preferences window as a plain class of public pointers with two
 * methods. The window calls setupUi once to create everything and then works on the widgets
 * directly; retranslateUi sets the texts again without creating anything.
 */
#pragma once

// Forward declarations are enough, because only pointers are held here; a file that uses a widget
// includes its Qt header itself.
class QAction;
class QCheckBox;
class QComboBox;
class QGraphicsView;
class QLabel;
class QMainWindow;
class QPushButton;
class QSlider;
class QToolBar;
class QWidget;

// The preferences window's form: five pages stacked one below the other in
// the central widget (the window shows one at a time), and the tool bar of
// page actions. Built by hand; every text is applied by retranslateUi.
class Ui_PreferencesWindow
{
public:
    // None of the pointers has a value before setupUi has run. The widgets belong to their Qt
    // parents, so this class deletes nothing.
    QWidget *centralwidget;
    QToolBar *toolBar;
    QAction *actionGeneral;
    QAction *actionSound;
    QAction *actionAppearance;
    QAction *actionText;
    QAction *actionMIDI;

    QWidget *prefGeneral;
    QLabel *label_lang;
    QComboBox *comboLang;
    QLabel *label_include;
    QCheckBox *checkAccdAEU;
    QCheckBox *checkAccdTFM;
    QCheckBox *checkAccdQuarter;
    QCheckBox *checkAccdHelm;
    QCheckBox *checkScale12;
    QCheckBox *checkScaleMaqam;
    QCheckBox *checkScaleMicro;
    QLabel *label_ownSymbols;
    QLabel *label_files;
    QCheckBox *checkIncompat;
    QCheckBox *checkUpdate;
    QLabel *label_manualUpdate;

    QWidget *prefSound;
    QLabel *label_soundOut;
    QComboBox *comboSoundOut;
    QLabel *label_latency;
    QSlider *sliderLatency;
    // Shows the current value, while label_latency is the caption in front of the slider.
    QLabel *lblLatency;
    QLabel *label_latencyHint;
    QLabel *label_volume;
    QSlider *sliderVolume;
    QLabel *label_metronome;
    QComboBox *comboMetroInstrument;
    QCheckBox *checkReverb;
    QCheckBox *checkAutopan;
    QLabel *label_restart;
    QCheckBox *checkFollowMe;
    QCheckBox *checkAuditionNotes;

    QWidget *prefAppearance;
    QLabel *label_paperColor;
    QGraphicsView *graphicsView;
    QPushButton *btnReset;
    QLabel *label_render;
    QComboBox *comboRender;
    QLabel *label_voice;
    QComboBox *comboVoiceColor;
    QCheckBox *checkOpenGL;
    QLabel *label_checkOpenGL;

    QWidget *prefText;
    QLabel *label_lyrics;
    QLabel *lblLyrics;
    QPushButton *btnLyricsFont;
    QLabel *label_floater;
    QLabel *lblFloater;
    QPushButton *btnFloaterFnt;

    QWidget *prefMIDI;
    QLabel *label_midiIn;
    QComboBox *comboMidiIn;
    QCheckBox *checkFollowRecording;

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
};
