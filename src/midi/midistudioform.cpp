/*
 * Builds the actions, widgets, menus and tool bar of the MIDI recording window and gives them
 * their texts. setupUi runs once: it creates the actions first, because menus and tool bar are
 * filled from them, then calls retranslateUi and finally connects the window's slots by object
 * name. retranslateUi only sets texts, tool tips and shortcuts, so it can run again after a
 * language change. The transport controls and the roll settings are built as two loose panels,
 * which the window's constructor puts into the tool bar.
 */
#include "midi/midistudioform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <initializer_list>

#include "kit/namedwidget.h"
#include "playback/transportbutton.h"

namespace {

// The action gets no text here; retranslateUi supplies it. Checkable is set before checked, since
// Qt only treats a checkable action as checked.
QAction *makeAction(QMainWindow *window, const char *name, bool checkable = false, bool checked = false)
{
    auto *action = namedWidget<QAction>(window, name);
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

// The range is set before the value because a new QSpinBox allows only 0 to 99 and clips what lies
// outside: a start value of 120 would end up as 99.
QSpinBox *spinBox(QWidget *parent, const char *name, int minimum, int maximum, int value)
{
    auto *spin = namedWidget<QSpinBox>(parent, name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *text = namedWidget<QLabel>(parent, name);
    text->setAlignment(Qt::AlignCenter);
    return text;
}

// Menu entries in order; null is a separator.
void fill(QMenu *menu, std::initializer_list<QAction *> actions)
{
    // Entries are appended, so a menu can be filled in several calls, as menuEdit is around its
    // submenu.
    for (QAction *action : actions) {
        if (action)
            menu->addAction(action);
        else
            menu->addSeparator();
    }
}

} // namespace

void Ui_MidiStudio::setupUi(QMainWindow *window)
{
    window->setObjectName(QStringLiteral("MidiStudio"));
    // Starting size only; restoreWindowSettings replaces it when a size is stored.
    window->resize(800, 600);
    actionNewScore = makeAction(window, "actionNewScore");
    actionNewMIDIRecording = makeAction(window, "actionNewMIDIRecording");
    actionOpen = makeAction(window, "actionOpen");
    actionClose = makeAction(window, "actionClose");
    actionQuit = makeAction(window, "actionQuit");
    actionCut = makeAction(window, "actionCut");
    actionCopy = makeAction(window, "actionCopy");
    actionPaste = makeAction(window, "actionPaste");
    actionDelete = makeAction(window, "actionDelete");
    actionSelectAll = makeAction(window, "actionSelectAll");
    actionSelectNone = makeAction(window, "actionSelectNone");
    actionQuantize = makeAction(window, "actionQuantize");
    actionQuantize0 = makeAction(window, "actionQuantize0", true);
    // The numbers match the texts in retranslateUi: a triplet puts three notes in the place of
    // two, so 4 becomes 6 for the 4th note triplet and 8 becomes 12. Only 16 starts checked; the
    // constructor then joins all ten in an exclusive group.
    actionQuantize4 = makeAction(window, "actionQuantize4", true);
    actionQuantize6 = makeAction(window, "actionQuantize6", true);
    actionQuantize8 = makeAction(window, "actionQuantize8", true);
    actionQuantize12 = makeAction(window, "actionQuantize12", true);
    actionQuantize16 = makeAction(window, "actionQuantize16", true, true);
    actionQuantize24 = makeAction(window, "actionQuantize24", true);
    actionQuantize32 = makeAction(window, "actionQuantize32", true);
    actionQuantize48 = makeAction(window, "actionQuantize48", true);
    actionQuantize64 = makeAction(window, "actionQuantize64", true);
    actionAllowTriplets = makeAction(window, "actionAllowTriplets", true);
    // Starts checked, but loadAppPrefs overwrites this whenever there is a settings store, and its
    // default there is false.
    actionAllowGrandStaff = makeAction(window, "actionAllowGrandStaff", true, true);
    actionPreferences = makeAction(window, "actionPreferences");
    actionToolBar = makeAction(window, "actionToolBar");
    // Checkable because its state stands for a running take: closing the window unchecks it to end
    // the recording.
    actionRecord = makeAction(window, "actionRecord", true);
    actionStop = makeAction(window, "actionStop");
    actionRewind = makeAction(window, "actionRewind");
    actionFastForward = makeAction(window, "actionFastForward");
    actionMuteSampler = makeAction(window, "actionMuteSampler", true);
    actionMetronome = makeAction(window, "actionMetronome", true, true);
    actionGoOnlineSupport = makeAction(window, "actionGoOnlineSupport");
    actionUpdate = makeAction(window, "actionUpdate");
    actionShowAboutBox = makeAction(window, "actionShowAboutBox");

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    gridLayout = new QGridLayout(centralWidget);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // The flat strip sits in row 2, directly above the main view in row 3. Its scroll bars are
    // off, and the constructor hides it at first.
    graphicsView_2 = new QGraphicsView(centralWidget);
    graphicsView_2->setObjectName(QStringLiteral("graphicsView_2"));
    graphicsView_2->setMaximumHeight(50);
    graphicsView_2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView_2->setBackgroundBrush(QColor(126, 236, 224));
    // Both views show the same scene, so without this a click in the strip would reach the roll's
    // items as well.
    graphicsView_2->setInteractive(false);
    gridLayout->addWidget(graphicsView_2, 2, 0, 1, 2);
    graphicsView = new QGraphicsView(centralWidget);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    graphicsView->setFrameShape(QFrame::NoFrame);
    graphicsView->setBackgroundBrush(QColor(231, 231, 231));
    graphicsView->setRenderHint(QPainter::TextAntialiasing, true);
    gridLayout->addWidget(graphicsView, 3, 0, 1, 2);
    window->setCentralWidget(centralWidget);

    // This panel has no layout, and its buttons are created with rectangles at (0, 0), so they
    // overlap until they are positioned. The constructor calls placeTransport for this right after
    // setupUi.
    remote = new QWidget(window);
    remote->setObjectName(QStringLiteral("remote"));
    remote->setFixedHeight(50);
    btnRewind = TransportButton::create(remote, "btnRewind", QRect(0, 0, 36, 33),
                                        ":/icons/toolbar/play-buttons_11.png",
                                        ":/icons/toolbar/play-buttons-down_11.png");
    // The pressed image is passed for the two checked states as well, so a checked button looks
    // the same as a pressed one. btnMetronome has images of its own for these states.
    btnRec = TransportButton::create(
        remote, "btnRec", QRect(0, 0, 50, 50), ":/icons/toolbar/play-buttons_26.png",
        ":/icons/toolbar/play-buttons-down_26.png", ":/icons/toolbar/play-buttons-down_26.png",
        ":/icons/toolbar/play-buttons-down_26.png");
    btnForward = TransportButton::create(remote, "btnForward", QRect(0, 0, 36, 33),
                                         ":/icons/toolbar/play-buttons_14.png",
                                         ":/icons/toolbar/play-buttons-down_14.png");
    btnStop =
        TransportButton::create(remote, "btnStop", QRect(0, 0, 38, 38), ":/icons/toolbar/play-buttons_06.png",
                                ":/icons/toolbar/play-buttons-down_06.png");
    labelTime = new QLabel(remote);
    labelTime->setObjectName(QStringLiteral("labelTime"));
    labelTime->setFixedSize(150, 21);
    labelTime->setAlignment(Qt::AlignCenter);
    // The path contains a space, so url() needs it in quotes.
    labelTime->setStyleSheet(QStringLiteral("background-image: url(\":/pix/img/time display.png\");"));
    btnMetronome = TransportButton::create(
        remote, "btnMetronome", QRect(0, 0, 38, 38), ":/icons/toolbar/play-buttons_24.png",
        ":/icons/toolbar/play-buttons-down_24.png", ":/icons/toolbar/play-buttons-checked_24.png",
        ":/icons/toolbar/play-buttons-checked-down_24.png");
    // Must agree with actionMetronome, which also starts checked; no slot is connected yet that
    // could bring the two into line.
    btnMetronome->setChecked(true);

    rollConfig = new QWidget(window);
    rollConfig->setObjectName(QStringLiteral("rollConfig"));
    rollConfig->setFixedSize(560, 50);
    // The input fields are in row 0 with their labels below them in row 1. The time signature
    // differs: its label spans both rows, with the numerator above the denominator beside it.
    auto *config = new QGridLayout(rollConfig);
    config->setContentsMargins(4, 2, 4, 2);
    config->setVerticalSpacing(0);
    // The lower limit of 1 keeps a tempo of zero from being entered, and the same holds for both
    // parts of the time signature.
    spinTempo = spinBox(rollConfig, "spinTempo", 1, 480, 60);
    label_5 = makeLabel(rollConfig, "label_5");
    // Starts without entries; the constructor calls retrieveTunings once the form is built.
    comboTuning = new QComboBox(rollConfig);
    comboTuning->setObjectName(QStringLiteral("comboTuning"));
    comboTuning->setMinimumWidth(160);
    label = makeLabel(rollConfig, "label");
    comboInst = new QComboBox(rollConfig);
    comboInst->setObjectName(QStringLiteral("comboInst"));
    // The rows are empty placeholders, because nameInstruments only changes the text of rows that
    // exist. The count must match its 14 names: it recognizes the box with separators by 14 + 2 =
    // 16 rows, so another number here would shift the names.
    for (int i = 0; i < 14; ++i)
        comboInst->addItem(QString());
    label_2 = makeLabel(rollConfig, "label_2");
    label_3 = makeLabel(rollConfig, "label_3");
    label_3->setWordWrap(true);
    spinNumerator = spinBox(rollConfig, "spinNumerator", 1, 99, 4);
    spinDenominator = spinBox(rollConfig, "spinDenominator", 1, 99, 4);
    config->addWidget(spinTempo, 0, 0);
    config->addWidget(label_5, 1, 0);
    config->addWidget(comboTuning, 0, 1);
    config->addWidget(label, 1, 1);
    config->addWidget(comboInst, 0, 2);
    config->addWidget(label_2, 1, 2);
    config->addWidget(label_3, 0, 3, 2, 1);
    config->addWidget(spinNumerator, 0, 4);
    config->addWidget(spinDenominator, 1, 4);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuFile = namedWidget<QMenu>(menuBar, "menuFile");
    menuEdit = namedWidget<QMenu>(menuBar, "menuEdit");
    menuQuantizationValue = namedWidget<QMenu>(menuBar, "menuQuantizationValue");
    menuView = namedWidget<QMenu>(menuBar, "menuView");
    menuRecord = namedWidget<QMenu>(menuBar, "menuRecord");
    // Stays empty here; updateWindowMenu fills it and rebuilds it whenever the list of windows
    // changes.
    menuWindow = namedWidget<QMenu>(menuBar, "menuWindow");
    menuHelp = namedWidget<QMenu>(menuBar, "menuHelp");
    window->setMenuBar(menuBar);
    fill(menuFile,
         {actionNewScore, actionNewMIDIRecording, nullptr, actionOpen, actionClose, nullptr, actionQuit});
    fill(menuQuantizationValue,
         {actionQuantize0, actionQuantize4, actionQuantize6, actionQuantize8, actionQuantize12,
          actionQuantize16, actionQuantize24, actionQuantize32, actionQuantize48, actionQuantize64});
    // Filled in two parts because addMenu appends at the current end: the submenu has to be added
    // between them to appear right below Quantize. Undo and Redo are added later by
    // createUndoActions, which refers to this menu and to actionCut.
    fill(menuEdit, {actionCut, actionCopy, actionPaste, actionDelete, nullptr, actionSelectAll,
                    actionSelectNone, nullptr, actionQuantize});
    menuEdit->addMenu(menuQuantizationValue);
    fill(menuEdit, {actionAllowTriplets, nullptr, actionAllowGrandStaff, nullptr, actionPreferences});
    fill(menuView, {actionToolBar});
    fill(menuRecord, {actionRecord, actionStop, nullptr, actionRewind, actionFastForward, nullptr,
                      actionMuteSampler, actionMetronome});
    // The leading separator does not show, since QMenu by default hides separators at the start of
    // a menu.
    fill(menuHelp, {nullptr, actionGoOnlineSupport, nullptr, actionUpdate, actionShowAboutBox});
    // The menus are only children of the menu bar so far; adding their menuAction makes them
    // appear, in this order. menuQuantizationValue is left out because it opens from the Edit
    // menu.
    for (QMenu *m : {menuFile, menuEdit, menuView, menuRecord, menuWindow, menuHelp})
        menuBar->addAction(m->menuAction());

    toolBar = new QToolBar(window);
    // saveState and restoreState identify a tool bar by its object name. If the name changes, a
    // stored layout no longer applies to it.
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    // The icons show on the tool bar only.
    toolBar->addAction(actionAllowTriplets);
    // Comes after Allow Triplets, the action before which the constructor inserts the two panels,
    // so Mute ends up last.
    toolBar->addAction(actionMuteSampler);
    actionAllowTriplets->setIcon(QIcon(QStringLiteral(":/icons/palette/tuplet.png")));
    actionMuteSampler->setIcon(QIcon(QStringLiteral(":/icons/toolbar/sound.png")));
    actionAllowTriplets->setIconVisibleInMenu(false);
    actionMuteSampler->setIconVisibleInMenu(false);

    // Reads nearly all pointers set above, so it can only run once the actions, labels, buttons
    // and menus exist.
    retranslateUi(window);
    // Connects slots named on_name_signal to the child with that object name, so renaming an
    // object leaves its slot unconnected. It comes last so that the starting values set above do
    // not run those slots, as the constructor has not created the roll yet.
    QMetaObject::connectSlotsByName(window);
}

// Covers fixed texts only. Instrument names, the window list, the time display and the undo
// entries are renewed by MidiStudio itself.
void Ui_MidiStudio::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QApplication::translate("MidiStudio", "MIDI Recording"));
    // Not static, because the action pointers belong to this one form, and a second window has its
    // own.
    const struct
    {
        QAction *action;
        const char *text;
        // Shortcuts are not translated and stay the same in each language; on macOS, Qt takes Ctrl
        // as the Command key.
        const char *shortcut;
    } actions[] = {
        {actionNewScore, QT_TRANSLATE_NOOP("MidiStudio", "New Score"), "Ctrl+N"},
        {actionNewMIDIRecording, QT_TRANSLATE_NOOP("MidiStudio", "New MIDI Recording"), "Ctrl+Shift+N"},
        {actionOpen, QT_TRANSLATE_NOOP("MidiStudio", "Open..."), "Ctrl+O"},
        {actionClose, QT_TRANSLATE_NOOP("MidiStudio", "Close"), "Ctrl+W"},
        {actionQuit, QT_TRANSLATE_NOOP("MidiStudio", "Quit"), "Ctrl+Q"},
        {actionCut, QT_TRANSLATE_NOOP("MidiStudio", "Cut"), "Ctrl+X"},
        {actionCopy, QT_TRANSLATE_NOOP("MidiStudio", "Copy"), "Ctrl+C"},
        {actionPaste, QT_TRANSLATE_NOOP("MidiStudio", "Paste"), "Ctrl+V"},
        {actionDelete, QT_TRANSLATE_NOOP("MidiStudio", "Delete"), "Del"},
        {actionSelectAll, QT_TRANSLATE_NOOP("MidiStudio", "Select All"), "Ctrl+A"},
        {actionSelectNone, QT_TRANSLATE_NOOP("MidiStudio", "Select None"), "Ctrl+D"},
        {actionQuantize, QT_TRANSLATE_NOOP("MidiStudio", "Quantize"), "Ctrl+U"},
        {actionQuantize0, QT_TRANSLATE_NOOP("MidiStudio", "No Quantization"), ""},
        {actionQuantize4, QT_TRANSLATE_NOOP("MidiStudio", "4th Note"), ""},
        {actionQuantize6, QT_TRANSLATE_NOOP("MidiStudio", "4th Note Triplet"), ""},
        {actionQuantize8, QT_TRANSLATE_NOOP("MidiStudio", "8th Note"), ""},
        {actionQuantize12, QT_TRANSLATE_NOOP("MidiStudio", "8th Note Triplet"), ""},
        {actionQuantize16, QT_TRANSLATE_NOOP("MidiStudio", "16th Note"), ""},
        {actionQuantize24, QT_TRANSLATE_NOOP("MidiStudio", "16th Note Triplet"), ""},
        {actionQuantize32, QT_TRANSLATE_NOOP("MidiStudio", "32nd Note"), ""},
        {actionQuantize48, QT_TRANSLATE_NOOP("MidiStudio", "32nd Note Triplet"), ""},
        {actionQuantize64, QT_TRANSLATE_NOOP("MidiStudio", "64th Note"), ""},
        {actionAllowTriplets, QT_TRANSLATE_NOOP("MidiStudio", "Allow Triplets"), ""},
        {actionAllowGrandStaff, QT_TRANSLATE_NOOP("MidiStudio", "Copy To Grand Staff"), ""},
        {actionPreferences, QT_TRANSLATE_NOOP("MidiStudio", "Preferences"), "Ctrl+,"},
        {actionToolBar, QT_TRANSLATE_NOOP("MidiStudio", "Hide Tool Bar"), ""},
        {actionRecord, QT_TRANSLATE_NOOP("MidiStudio", "Record"), "F6"},
        {actionStop, QT_TRANSLATE_NOOP("MidiStudio", "Stop"), "F8"},
        {actionRewind, QT_TRANSLATE_NOOP("MidiStudio", "Jump To Start"), "F5"},
        {actionFastForward, QT_TRANSLATE_NOOP("MidiStudio", "Jump To End"), "F7"},
        {actionMuteSampler, QT_TRANSLATE_NOOP("MidiStudio", "Mute"), "Alt+M"},
        {actionMetronome, QT_TRANSLATE_NOOP("MidiStudio", "Metronome"), "Ctrl+M"},
        {actionGoOnlineSupport, QT_TRANSLATE_NOOP("MidiStudio", "Online Support"), ""},
        {actionUpdate, QT_TRANSLATE_NOOP("MidiStudio", "Check for Updates..."), ""},
        {actionShowAboutBox, QT_TRANSLATE_NOOP("MidiStudio", "About Kuvo"), ""},
    };
    // The table holds source texts that are only marked for translation, and the lookup happens
    // here. The context must be the one used in the marks, or Qt finds no translation and returns
    // the source text.
    for (const auto &a : actions) {
        a.action->setText(QApplication::translate("MidiStudio", a.text));
        a.action->setShortcut(QKeySequence(QLatin1String(a.shortcut)));
    }
    actionGoOnlineSupport->setToolTip(QApplication::translate("MidiStudio", "Online Support"));
    btnRewind->setToolTip(QApplication::translate("MidiStudio", "Jump to Start"));
    btnRec->setToolTip(QApplication::translate("MidiStudio", "Record"));
    btnForward->setToolTip(QApplication::translate("MidiStudio", "Jump to End"));
    btnStop->setToolTip(QApplication::translate("MidiStudio", "Stop"));
    label_5->setText(QApplication::translate("MidiStudio", "Tempo"));
    label->setText(QApplication::translate("MidiStudio", "Tuning"));
    label_2->setText(QApplication::translate("MidiStudio", "Instrument"));
    label_3->setText(QApplication::translate("MidiStudio", "Time Signature"));
    // The ampersand marks the next letter as the menu's keyboard mnemonic, so a translation should
    // carry one too.
    menuFile->setTitle(QApplication::translate("MidiStudio", "&File"));
    menuEdit->setTitle(QApplication::translate("MidiStudio", "&Edit"));
    menuQuantizationValue->setTitle(QApplication::translate("MidiStudio", "Quantization Value"));
    menuView->setTitle(QApplication::translate("MidiStudio", "View"));
    menuRecord->setTitle(QApplication::translate("MidiStudio", "Record"));
    menuWindow->setTitle(QApplication::translate("MidiStudio", "&Window"));
    menuHelp->setTitle(QApplication::translate("MidiStudio", "&Help"));
    // QMainWindow lists tool bars under this title in its context menu. The bar can be switched
    // off there as well, which is why the Show/Hide entry follows visibilityChanged and not only
    // its own click.
    toolBar->setWindowTitle(QApplication::translate("MidiStudio", "toolBar"));
}
