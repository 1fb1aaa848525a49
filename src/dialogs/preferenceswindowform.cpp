/*
 * Builds the widgets of the preferences window and gives them their texts. setupUi creates the
 * tool bar with its actions and five pages inside one central widget, each page with its own
 * layout, and leaves the texts blank. It then calls retranslateUi, which fills them in, and lets
 * Qt connect the window's slots by object name. Stored values, device lists and the switching of
 * pages are not handled here; the form only offers its widgets through public pointers. The blank
 * entries a combo box gets in setupUi and the ones named in retranslateUi must stay in step.
 */
#include "dialogs/preferenceswindowform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

#include "kit/namedwidget.h"

namespace {

// Places a page by hand, because the central widget has no layout that would do it. The pages
// stand at different heights so that they do not overlap: General covers 0 to 436 and Playback
// starts at 445. Changing a page's height can mean moving those below it.
QWidget *page(QWidget *central, const char *name, int y, int height)
{
    QWidget *widget = namedWidget<QWidget>(central, name);
    widget->setGeometry(0, y, 391, height);
    return widget;
}

// Makes a checkable action for the tool bar. This form puts the actions in no action group, so
// checking one does not uncheck the others; whoever switches the page has to keep the check marks
// right.
QAction *pageAction(QMainWindow *window, const char *name, const char *icon)
{
    auto *action = namedWidget<QAction>(window, name);
    action->setCheckable(true);
    action->setIcon(QIcon(QLatin1String(icon)));
    return action;
}

// Makes the framed label that shows a sample in a chosen font. The style sheet sets only border
// and background and names no font, so a font set on the label still takes effect.
QLabel *fontSample(QWidget *parent, const char *name)
{
    QLabel *label = namedWidget<QLabel>(parent, name);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(48);
    label->setStyleSheet(
        QStringLiteral("border: 1px solid #ccc; border-radius: 5px; background-color: rgb(248, 248, 240);"));
    return label;
}

// Makes a label for a long hint. Without word wrap the label would ask for the width of its whole
// sentence, more than the 391 pixels of a page.
QLabel *wrapped(QWidget *parent, const char *name)
{
    QLabel *label = namedWidget<QLabel>(parent, name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Must run once, before anything else uses the pointers of this class. Page widgets are created as
// children of their page and then put into its layout, so Qt's parent chain deletes them together
// with the window.
void Ui_PreferencesWindow::setupUi(QMainWindow *window)
{
    window->setObjectName(QStringLiteral("PreferencesWindow"));
    window->resize(391, 492);
    centralwidget = namedWidget<QWidget>(window, "centralwidget");
    // 131 is also the height of the MIDI page, the lowest of the five, so the minimum does not
    // stop the window from shrinking to fit it.
    centralwidget->setMinimumSize(391, 131);
    window->setCentralWidget(centralwidget);

    actionGeneral = pageAction(window, "actionGeneral", ":/icons/toolbar/General-Preferences.png");
    actionGeneral->setChecked(true);
    actionSound = pageAction(window, "actionSound", ":/icons/toolbar/play-buttons_03.png");
    actionAppearance = pageAction(window, "actionAppearance", ":/icons/toolbar/colors.png");
    actionText = pageAction(window, "actionText", ":/icons/toolbar/fonts.png");
    actionMIDI = pageAction(window, "actionMIDI", ":/icons/toolbar/keyboard.png");
    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setMinimumHeight(53);
    toolBar->setStyleSheet(QStringLiteral(
        "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f4f4, stop:1 #dcdcdc);"
        " border-bottom: 1px solid #bbbbbb; }"
        " QToolBar::separator { width: 35px; }"
        " QToolButton { font-size: 9pt; }"
        " QToolButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c8c8c8,"
        " stop:1 #b0b0b0); }"));
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    // The order of these calls is the order on the bar. It differs from the order in which the
    // actions were created and from the order of the pages below.
    toolBar->addAction(actionGeneral);
    toolBar->addAction(actionSound);
    toolBar->addAction(actionMIDI);
    toolBar->addAction(actionAppearance);
    toolBar->addAction(actionText);

    // General
    prefGeneral = page(centralwidget, "prefGeneral", 0, 436);
    auto *general = new QVBoxLayout(prefGeneral);
    auto *languageRow = new QFormLayout;
    label_lang = namedWidget<QLabel>(prefGeneral, "label_lang");
    comboLang = namedWidget<QComboBox>(prefGeneral, "comboLang");
    // Two blank entries, because retranslateUi names them with setItemText, which does nothing for
    // an index that does not exist. Naming entries in place also keeps the current choice when the
    // texts are applied again.
    comboLang->addItem(QString());
    comboLang->addItem(QString());
    languageRow->addRow(label_lang, comboLang);
    general->addLayout(languageRow);
    label_include = namedWidget<QLabel>(prefGeneral, "label_include");
    general->addWidget(label_include);
    checkAccdAEU = namedWidget<QCheckBox>(prefGeneral, "checkAccdAEU");
    checkAccdTFM = namedWidget<QCheckBox>(prefGeneral, "checkAccdTFM");
    checkAccdQuarter = namedWidget<QCheckBox>(prefGeneral, "checkAccdQuarter");
    checkAccdHelm = namedWidget<QCheckBox>(prefGeneral, "checkAccdHelm");
    checkScale12 = namedWidget<QCheckBox>(prefGeneral, "checkScale12");
    checkScaleMaqam = namedWidget<QCheckBox>(prefGeneral, "checkScaleMaqam");
    checkScaleMicro = namedWidget<QCheckBox>(prefGeneral, "checkScaleMicro");
    // The order in this list is the order on the page, whatever the order of creation above.
    for (QCheckBox *box : {checkAccdAEU, checkAccdTFM, checkAccdQuarter, checkAccdHelm, checkScale12,
                           checkScaleMaqam, checkScaleMicro})
        general->addWidget(box);
    label_ownSymbols = wrapped(prefGeneral, "label_ownSymbols");
    general->addWidget(label_ownSymbols);
    label_files = namedWidget<QLabel>(prefGeneral, "label_files");
    general->addWidget(label_files);
    checkIncompat = namedWidget<QCheckBox>(prefGeneral, "checkIncompat");
    general->addWidget(checkIncompat);
    checkUpdate = namedWidget<QCheckBox>(prefGeneral, "checkUpdate");
    general->addWidget(checkUpdate);
    label_manualUpdate = wrapped(prefGeneral, "label_manualUpdate");
    general->addWidget(label_manualUpdate);
    // The stretch takes the height that is left over, so the rows stay together at the top.
    general->addStretch();

    // Playback
    prefSound = page(centralwidget, "prefSound", 445, 466);
    auto *sound = new QVBoxLayout(prefSound);
    auto *soundRows = new QFormLayout;
    label_soundOut = namedWidget<QLabel>(prefSound, "label_soundOut");
    // Gets no entries here, and retranslateUi does not touch it either: the devices are known only
    // at run time, so the window fills the list.
    comboSoundOut = namedWidget<QComboBox>(prefSound, "comboSoundOut");
    soundRows->addRow(label_soundOut, comboSoundOut);
    label_latency = namedWidget<QLabel>(prefSound, "label_latency");
    sliderLatency = namedWidget<QSlider>(prefSound, "sliderLatency");
    sliderLatency->setOrientation(Qt::Horizontal);
    // Six positions, 0 to 5. They are steps and not a time; the text beside the slider is set by
    // the window. The page step is lowered to 1 because Qt's default of 10 would jump from one end
    // to the other.
    sliderLatency->setRange(0, 5);
    sliderLatency->setPageStep(1);
    sliderLatency->setTickPosition(QSlider::TicksBelow);
    sliderLatency->setTickInterval(1);
    lblLatency = namedWidget<QLabel>(prefSound, "lblLatency");
    // Room kept for the value, so that the slider does not change its length whenever the text
    // gets a little shorter or longer.
    lblLatency->setMinimumWidth(48);
    auto *latencyRow = new QHBoxLayout;
    latencyRow->addWidget(sliderLatency);
    latencyRow->addWidget(lblLatency);
    soundRows->addRow(label_latency, latencyRow);
    label_latencyHint = wrapped(prefSound, "label_latencyHint");
    soundRows->addRow(label_latencyHint);
    label_volume = namedWidget<QLabel>(prefSound, "label_volume");
    sliderVolume = namedWidget<QSlider>(prefSound, "sliderVolume");
    sliderVolume->setOrientation(Qt::Horizontal);
    // With a tick every 5 the range of 0 to 125 shows 26 ticks, both ends included.
    sliderVolume->setRange(0, 125);
    sliderVolume->setTickPosition(QSlider::TicksBelow);
    sliderVolume->setTickInterval(5);
    soundRows->addRow(label_volume, sliderVolume);
    label_metronome = namedWidget<QLabel>(prefSound, "label_metronome");
    comboMetroInstrument = namedWidget<QComboBox>(prefSound, "comboMetroInstrument");
    // Five blank entries for the five metronome sounds that retranslateUi names. A sixth sound
    // needs a higher count here as well as its text there.
    for (int i = 0; i < 5; ++i)
        comboMetroInstrument->addItem(QString());
    soundRows->addRow(label_metronome, comboMetroInstrument);
    sound->addLayout(soundRows);
    checkReverb = namedWidget<QCheckBox>(prefSound, "checkReverb");
    sound->addWidget(checkReverb);
    checkAutopan = namedWidget<QCheckBox>(prefSound, "checkAutopan");
    sound->addWidget(checkAutopan);
    label_restart = wrapped(prefSound, "label_restart");
    sound->addWidget(label_restart);
    checkFollowMe = namedWidget<QCheckBox>(prefSound, "checkFollowMe");
    sound->addWidget(checkFollowMe);
    checkAuditionNotes = namedWidget<QCheckBox>(prefSound, "checkAuditionNotes");
    sound->addWidget(checkAuditionNotes);
    sound->addStretch();

    // Appearance
    prefAppearance = page(centralwidget, "prefAppearance", 945, 161);
    auto *appearance = new QFormLayout(prefAppearance);
    label_paperColor = namedWidget<QLabel>(prefAppearance, "label_paperColor");
    graphicsView = namedWidget<QGraphicsView>(prefAppearance, "graphicsView");
    // The view is a small colour field. Its size is fixed and both scroll bars are off, so that no
    // part of the 31 pixels of height is lost to a bar. The scene is set by the window, which owns
    // it.
    graphicsView->setFixedSize(110, 31);
    graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    btnReset = namedWidget<QPushButton>(prefAppearance, "btnReset");
    auto *colourRow = new QHBoxLayout;
    colourRow->addWidget(graphicsView);
    colourRow->addWidget(btnReset);
    colourRow->addStretch();
    appearance->addRow(label_paperColor, colourRow);
    label_render = namedWidget<QLabel>(prefAppearance, "label_render");
    comboRender = namedWidget<QComboBox>(prefAppearance, "comboRender");
    // Three blank entries, one for each rendering quality that retranslateUi names.
    for (int i = 0; i < 3; ++i)
        comboRender->addItem(QString());
    appearance->addRow(label_render, comboRender);
    label_voice = namedWidget<QLabel>(prefAppearance, "label_voice");
    comboVoiceColor = namedWidget<QComboBox>(prefAppearance, "comboVoiceColor");
    comboVoiceColor->addItem(QString());
    comboVoiceColor->addItem(QString());
    appearance->addRow(label_voice, comboVoiceColor);
    checkOpenGL = namedWidget<QCheckBox>(prefAppearance, "checkOpenGL");
    label_checkOpenGL = wrapped(prefAppearance, "label_checkOpenGL");
    appearance->addRow(checkOpenGL);
    appearance->addRow(label_checkOpenGL);

    // Fonts
    prefText = page(centralwidget, "prefText", 1115, 171);
    // A grid and not a form layout, because each row has three parts: caption, sample and button.
    auto *fonts = new QGridLayout(prefText);
    label_lyrics = namedWidget<QLabel>(prefText, "label_lyrics");
    lblLyrics = fontSample(prefText, "lblLyrics");
    btnLyricsFont = namedWidget<QPushButton>(prefText, "btnLyricsFont");
    label_floater = namedWidget<QLabel>(prefText, "label_floater");
    lblFloater = fontSample(prefText, "lblFloater");
    btnFloaterFnt = namedWidget<QPushButton>(prefText, "btnFloaterFnt");
    fonts->addWidget(label_lyrics, 0, 0);
    fonts->addWidget(lblLyrics, 0, 1);
    fonts->addWidget(btnLyricsFont, 0, 2);
    fonts->addWidget(label_floater, 1, 0);
    fonts->addWidget(lblFloater, 1, 1);
    fonts->addWidget(btnFloaterFnt, 1, 2);
    // The sample column takes the spare width, while captions and buttons keep the width they
    // need.
    fonts->setColumnStretch(1, 1);

    // MIDI
    prefMIDI = page(centralwidget, "prefMIDI", 1290, 131);
    auto *midi = new QFormLayout(prefMIDI);
    label_midiIn = namedWidget<QLabel>(prefMIDI, "label_midiIn");
    // Filled by the window with the inputs it finds, like the list of sound outputs.
    comboMidiIn = namedWidget<QComboBox>(prefMIDI, "comboMidiIn");
    midi->addRow(label_midiIn, comboMidiIn);
    checkFollowRecording = namedWidget<QCheckBox>(prefMIDI, "checkFollowRecording");
    midi->addRow(checkFollowRecording);

    // Has to come after the last widget is made, since it uses nearly all the pointers without a
    // check.
    retranslateUi(window);
    // Qt matches a slot such as on_btnReset_clicked to the child named btnReset and its signal
    // clicked. It sees only children that exist by now, and renaming one breaks the link without a
    // compile error. Slots of the window without this pattern, such as langIndexChanged, need a
    // connect of their own.
    QMetaObject::connectSlotsByName(window);
}

// Can be run again at any time after setupUi, for instance when the language changes: it replaces
// texts and adds or removes nothing.
void Ui_PreferencesWindow::retranslateUi(QMainWindow *window)
{
    // This class is no QObject and so has no tr() of its own. The context given here must be the
    // one under which the translations are filed; with another name the lookup fails and the
    // English source text appears.
    auto tr = [](const char *text) { return QCoreApplication::translate("PreferencesWindow", text); };
    window->setWindowTitle(tr("Preferences"));
    actionGeneral->setText(tr("General"));
    actionSound->setText(tr("Playback"));
    actionAppearance->setText(tr("Appearance"));
    actionText->setText(tr("Fonts"));
    actionText->setToolTip(tr("Fonts"));
    actionMIDI->setText(tr("MIDI"));

    label_lang->setText(tr("Language:"));
    // The languages are named in their own tongue.
    comboLang->setItemText(0, QStringLiteral("English"));
    comboLang->setItemText(1, QStringLiteral("T\u00fcrk\u00e7e"));
    label_include->setText(tr("When creating new scores, include:"));
    checkAccdAEU->setText(tr("Arel-Ezgi-Uzdilek accidentals"));
    checkAccdTFM->setText(tr("Turkish folk music accidentals"));
    checkAccdQuarter->setText(tr("Quartertone accidentals"));
    checkAccdHelm->setText(tr("Helmholtz-Ellis accidentals"));
    checkScale12->setText(tr("12-TET scales"));
    checkScaleMaqam->setText(tr("Turkish maqam scales"));
    checkScaleMicro->setText(tr("Microtonal scales"));
    label_ownSymbols->setText(tr("To create your own accidentals and tunings, open the Score menu and choose "
                                 "Symbols and Tuning, respectively."));
    label_files->setText(tr("When opening and saving scores:"));
    checkIncompat->setText(tr("Warn about potential compatibility issues"));
    checkUpdate->setText(tr("Notify me about new versions of Kuvo"));
    label_manualUpdate->setText(tr("You can also manually check for updates from the Help menu."));

    label_soundOut->setText(tr("Sound Output:"));
    label_latency->setText(tr("Latency:"));
    label_latencyHint->setText(tr("Lower latency gives a more natural feel when playing on a keyboard, but "
                                  "lower settings may produce crackling sound."));
    label_volume->setText(tr("Volume:"));
    label_metronome->setText(tr("Metronome:"));
    // An entry is known by its index, so the order here must stay as it is unless the code that
    // reads the index changes too.
    comboMetroInstrument->setItemText(0, tr("Sawtooth"));
    comboMetroInstrument->setItemText(1, tr("Bendir"));
    comboMetroInstrument->setItemText(2, tr("Darbuka"));
    comboMetroInstrument->setItemText(3, tr("Kud\u00fcm"));
    comboMetroInstrument->setItemText(4, tr("Tef"));
    checkReverb->setText(tr("Reverb"));
    checkAutopan->setText(tr("Auto-pan instruments"));
    label_restart->setText(tr("You must restart playback to hear changes."));
    checkFollowMe->setText(tr("Follow the playback cursor"));
    checkAuditionNotes->setText(tr("Play notes as they are entered"));

    label_paperColor->setText(tr("Paper Color:"));
    btnReset->setText(tr("Reset"));
    label_render->setText(tr("Graphics Rendering:"));
    comboRender->setItemText(0, tr("Fast"));
    comboRender->setItemText(1, tr("Sharp"));
    comboRender->setItemText(2, tr("Smooth"));
    label_voice->setText(tr("Working voice:"));
    comboVoiceColor->setItemText(0, tr("Black"));
    comboVoiceColor->setItemText(1, tr("Colored"));
    checkOpenGL->setText(tr("Accelerate with OpenGL"));
    label_checkOpenGL->setText(tr("OpenGL acceleration may not be compatible with all graphics processors."));

    label_lyrics->setText(tr("Lyrics:"));
    lblLyrics->setText(tr("AaBbGgYyZz"));
    btnLyricsFont->setText(tr("Change..."));
    label_floater->setText(tr("Floating Text:"));
    lblFloater->setText(tr("AaBbGgYyZz"));
    btnFloaterFnt->setText(tr("Change..."));

    label_midiIn->setText(tr("MIDI In Device:"));
    checkFollowRecording->setText(tr("Follow the recording cursor"));
}
