/*
 * Runs one MIDI recording window around a piano roll. The constructor builds the form, puts the
 * roll into a scene that two views share, and connects roll, clipboard, window keeper and
 * preferences to slots that keep menus and time display current. MIDI input arrives as custom
 * events in event(), which hands each message to the roll. Edits go to the roll too, and its undo
 * stack sets the modified flag that decides whether closing asks first.
 */
#include "midi/midistudio.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsView>
#include <QMenu>
#include <QMetaMethod>
#include <QSettings>
#include <QSpinBox>
#include <QToolBar>

#include "kit/messagereporter.h"
#include "kit/settingskeys.h"
#include "kit/undoentries.h"
#include "midi/midirecorder.h"
#include "midi/midiroll.h"
#include "midi/midistudioform.h"
#include "midi/preferencesslots.h"
#include "midi/qmidiinputevent.h"
#include "playback/sorvanelsampler.h"
#include "score/sharedconstants.h"
#include "score/sorvanelclipboard.h"
#include "services/globalservices.h"
#include "services/restoredsize.h"
#include "services/updatenotification.h"
#include "services/weblinks.h"
#include "services/windowkeeper.h"

MidiStudio::ScoreWindows MidiStudio::scoreWindows;

MidiStudio::MidiStudio(QWidget *parent) : QMainWindow(parent), ui(new Ui_MidiStudio)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt shows [*] as a modified mark only while isWindowModified() is true, so markModified never
    // has to touch the title.
    setWindowTitle(windowTitle() + QStringLiteral("[*] - ") + SharedConstants::productName);
    ui->toolBar->setFloatable(false);
    ui->toolBar->setMovable(false);
    placeTransport();
    // Both insertWidget calls insert before Allow Triplets, so the transport comes first and the
    // roll settings land between the two.
    ui->toolBar->insertWidget(ui->actionAllowTriplets, ui->remote);
    retrieveTunings();
    ui->toolBar->insertWidget(ui->actionAllowTriplets, ui->rollConfig);

    // The roll has no parent item; addItem gives it to the scene, so the destructor deletes it
    // through scene.clear().
    roll = new MidiObjects::MidiRoll(nullptr, this);
    scene.addItem(roll);
    ui->graphicsView->setScene(&scene);
    ui->graphicsView->ensureVisible(QRectF(0, 768, 1, 1), 50, 50);
    ui->graphicsView_2->setScene(&scene);
    ui->graphicsView_2->hide();

    // With 14 rows, row and instrument number are still equal, so names and current index can be
    // set directly. The separators then go in at row 8 and, counting the first one, at row 13,
    // ahead of instruments 8 and 12. The combo box keeps the same item current while its row
    // moves.
    nameInstruments();
    ui->comboInst->setCurrentIndex(roll->instrument);
    ui->comboInst->insertSeparator(8);
    ui->comboInst->insertSeparator(13);

    connect(roll, &MidiObjects::MidiRoll::notesChanged, this, &MidiStudio::updateOverview);
    connect(&roll->undoStack, &QUndoStack::indexChanged, this, &MidiStudio::markModified);
    connect(roll, &MidiObjects::MidiRoll::recordingStateChanged, this, &MidiStudio::markModified);
    connect(roll, &MidiObjects::MidiRoll::selectionChanged, this, &MidiStudio::updateEditCommands);
    connect(roll, &MidiObjects::MidiRoll::recordingCursorPosChanged, this, &MidiStudio::updateTimeDisplay);
    connect(roll, &MidiObjects::MidiRoll::recordTimeChanged, this, &MidiStudio::updateTimeDisplay);
    // After a take the display goes back to the edit cursor.
    connect(roll, &MidiObjects::MidiRoll::recordingStateChanged, this, &MidiStudio::updateTimeDisplay);
    if (WindowKeeper *keeper = GlobalServices::windowKeeper) {
        connect(keeper, &WindowKeeper::windowsChanged, this, &MidiStudio::updateWindowMenu);
        connect(keeper, &WindowKeeper::tuningsChanged, this, &MidiStudio::retrieveTunings);
    }
    if (sharedClipboard)
        connect(sharedClipboard, &SorvanelClipboard::midiPasteChanged, this, &MidiStudio::updateEditCommands);
    // The signal is looked up by name, so the window's class need not be known here. Index -1
    // covers both a missing window and one without this signal.
    QWidget *preferences = GlobalServices::preferencesWindow;
    const int changed =
        preferences ? preferences->metaObject()->indexOfSignal(PreferencesSlots::appPrefsChanged) : -1;
    if (changed >= 0)
        connect(preferences, preferences->metaObject()->method(changed), this,
                staticMetaObject.method(staticMetaObject.indexOfSlot(PreferencesSlots::loadAppPrefs)));
    if (NSampler::SorvanelSampler *sampler = GlobalServices::sharedSampler)
        connect(sampler, &NSampler::SorvanelSampler::ownerChanged, this,
                &MidiStudio::handleSamplerOwnerChange);

    createUndoActions();
    updateEditCommands();
    quantizeGroup = new QActionGroup(this);
    quantizeGroup->setExclusive(true);
    for (QAction *action :
         {ui->actionQuantize0, ui->actionQuantize4, ui->actionQuantize6, ui->actionQuantize8,
          ui->actionQuantize12, ui->actionQuantize16, ui->actionQuantize24, ui->actionQuantize32,
          ui->actionQuantize48, ui->actionQuantize64})
        quantizeGroup->addAction(action);

    if (GlobalServices::windowKeeper)
        GlobalServices::windowKeeper->registerWindow(this);
    if (MRecorder::midiRecorder)
        MRecorder::midiRecorder->addReceiver(this);
    // Qt emits activated only for a choice made by the user, so the slot is called by hand for the
    // first tuning.
    on_comboTuning_activated(0);
    restoreWindowSettings();
    loadAppPrefs();
    updateTimeDisplay();
    // Connected after restoreWindowSettings, which may hide the tool bar; the direct call then
    // sets the text for the restored state.
    connect(ui->toolBar, &QToolBar::visibilityChanged, this, &MidiStudio::setActionToolBarText);
    setActionToolBarText();
}

// The order matters: stopRecording needs a live roll, so it runs before the scene is cleared, and
// slots connected to the roll write to ui, so ui goes last. The widgets are children of the window
// and go with the base class.
MidiStudio::~MidiStudio()
{
    if (MRecorder::midiRecorder)
        MRecorder::midiRecorder->removeReceiver(this);
    if (GlobalServices::windowKeeper)
        GlobalServices::windowKeeper->unregisterWindow(this);
    // A take still running ends here: the synthesizer stops serving this roll.
    if (roll && roll->recording)
        roll->stopRecording();
    scene.clear();
    roll = nullptr;
    delete ui;
}

void MidiStudio::nameInstruments()
{
    // The index in this table is the instrument number. The macro only marks the texts; they are
    // translated on each call, so a new language takes effect.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("MidiStudio", "Kanun"),     QT_TRANSLATE_NOOP("MidiStudio", "Ney"),
        QT_TRANSLATE_NOOP("MidiStudio", "Ud"),        QT_TRANSLATE_NOOP("MidiStudio", "Tanbur"),
        QT_TRANSLATE_NOOP("MidiStudio", "Bağlama"),   QT_TRANSLATE_NOOP("MidiStudio", "Kemençe"),
        QT_TRANSLATE_NOOP("MidiStudio", "Violin"),    QT_TRANSLATE_NOOP("MidiStudio", "Piano"),
        QT_TRANSLATE_NOOP("MidiStudio", "Bendir"),    QT_TRANSLATE_NOOP("MidiStudio", "Darbuka"),
        QT_TRANSLATE_NOOP("MidiStudio", "Kudüm"),     QT_TRANSLATE_NOOP("MidiStudio", "Tef"),
        QT_TRANSLATE_NOOP("MidiStudio", "Sine wave"), QT_TRANSLATE_NOOP("MidiStudio", "Sawtooth")};
    // With the separators at 8 and 13 in place, the names skip them.
    const bool separated = ui->comboInst->count() == 16;
    for (int i = 0; i < 14; ++i) {
        int position = i;
        // Instrument 7 stays in row 7, 8 moves to row 9 behind the first separator, and 12 moves
        // to row 14 behind both.
        if (separated)
            position = i < 8 ? i : (i < 12 ? i + 1 : i + 2);
        ui->comboInst->setItemText(position, QApplication::translate("MidiStudio", names[i]));
    }
}

// retranslateUi writes a bare title and the text Hide Tool Bar, so the suffix and the real tool
// bar state must be put back after it. Undo and Redo are renewed by changeEvent instead.
void MidiStudio::retranslate()
{
    ui->retranslateUi(this);
    setWindowTitle(windowTitle() + QStringLiteral("[*] - ") + SharedConstants::productName);
    setActionToolBarText();
    nameInstruments();
    updateTimeDisplay();
    updateWindowMenu();
}

void MidiStudio::markModified()
{
    setWindowModified(true);
}

// Runs at construction and again when the preferences window signals a change. Without a store,
// the checked states from setupUi stand.
void MidiStudio::loadAppPrefs()
{
    QSettings *store = GlobalServices::preferencesStore;
    if (!store)
        return;
    using namespace SettingsKeys;
    store->beginGroup(groupMIDI);
    roll->followCursor = store->value(keyFollowCursor, true).toBool();
    const bool grandStaff = store->value(keyCopyToGrandStaff, false).toBool();
    const bool metronome = store->value(keyMetronome, true).toBool();
    // The group is closed before setChecked, which may emit toggled and run the matching slots;
    // any use of this store there would otherwise get the group as a prefix.
    store->endGroup();
    ui->actionAllowGrandStaff->setChecked(grandStaff);
    ui->actionMetronome->setChecked(metronome);
    store->beginGroup(groupSound);
    roll->setMetronomeInstrument(store->value(keyMetronomeInstrument, 0).toInt());
    store->endGroup();
}

void MidiStudio::on_actionShowAboutBox_triggered()
{
    WindowKeeper::showAndActivate(GlobalServices::aboutBox);
}

void MidiStudio::on_actionPreferences_triggered()
{
    WindowKeeper::showAndActivate(GlobalServices::preferencesWindow);
}

void MidiStudio::on_actionNewScore_triggered()
{
    if (scoreWindows.newScore)
        scoreWindows.newScore();
}

// No pointer is kept: WA_DeleteOnClose, set in the constructor, frees the new window when it
// closes.
void MidiStudio::on_actionNewMIDIRecording_triggered()
{
    (new MidiStudio)->show();
}

void MidiStudio::on_actionOpen_triggered()
{
    if (scoreWindows.openScore)
        scoreWindows.openScore();
}

void MidiStudio::on_actionClose_triggered()
{
    close();
}

void MidiStudio::on_actionQuit_triggered()
{
    QApplication::closeAllWindows();
}

void MidiStudio::on_actionUpdate_triggered()
{
    if (GlobalServices::updateNotifier)
        GlobalServices::updateNotifier->checkForUpdatesNow();
}

void MidiStudio::on_actionGoOnlineSupport_triggered()
{
    WebLinks::openNamedLink(QStringLiteral("GoOnlineSupportURL"));
}

void MidiStudio::on_actionCut_triggered()
{
    roll->cutSelection();
}

void MidiStudio::on_actionCopy_triggered()
{
    roll->copySelection();
}

void MidiStudio::on_actionPaste_triggered()
{
    roll->paste();
}

void MidiStudio::on_actionDelete_triggered()
{
    roll->removeSelection(false);
}

void MidiStudio::on_actionSelectAll_triggered()
{
    roll->selectAll();
}

void MidiStudio::on_actionSelectNone_triggered()
{
    roll->selectNone();
}

void MidiStudio::updateEditCommands()
{
    const bool selection = roll && !roll->selectedNotes.isEmpty();
    ui->actionCut->setEnabled(selection);
    ui->actionDelete->setEnabled(selection);
    ui->actionPaste->setEnabled(sharedClipboard && sharedClipboard->hasMidiContent());
    ui->actionCopy->setEnabled(true);
}

void MidiStudio::on_actionToolBar_triggered()
{
    ui->toolBar->setVisible(!ui->toolBar->isVisible());
}

// Asks isHidden, not isVisible: before the window is first shown, its tool bar is not visible yet
// but need not be hidden either, and the entry must already say Hide.
void MidiStudio::setActionToolBarText()
{
    ui->actionToolBar->setText(ui->toolBar->isHidden()
                                   ? QApplication::translate("MidiStudio", "Show Tool Bar")
                                   : QApplication::translate("MidiStudio", "Hide Tool Bar"));
}

void MidiStudio::createUndoActions()
{
    placeUndoEntries(roll->undoStack, roll, tr("Undo"), tr("Redo"), ui->menuEdit, ui->actionCut, undoAction,
                     redoAction, undoSeparator);
}

void MidiStudio::updateWindowMenu()
{
    // clear() deletes the old entries, which the menu owns. The group has the window as its parent
    // and is deleted by hand, or one more would pile up with each refresh.
    ui->menuWindow->clear();
    delete windowMenuGroup;
    windowMenuGroup = new QActionGroup(this);
    if (!GlobalServices::windowKeeper)
        return;
    int number = 1;
    for (QWidget *window : qAsConst(GlobalServices::windowKeeper->windows)) {
        QString name;
        // Score windows are listed by file name, others by title. If the second window is a
        // modified score stored as /scores/a.xml, its entry reads "2. a.xml*". The [*] placeholder
        // is removed because only window titles interpret it.
        const bool score = scoreWindows.document && scoreWindows.document(window);
        if (score) {
            const QString path = window->windowFilePath();
            name =
                path.isEmpty() ? tr("Untitled[*]").remove(QStringLiteral("[*]")) : QFileInfo(path).fileName();
            if (window->isWindowModified())
                name += QLatin1Char('*');
        } else {
            name = window->windowTitle().remove(QStringLiteral("[*]"));
        }
        auto *action = ui->menuWindow->addAction(QString::number(number++) + QStringLiteral(". ") + name);
        action->setData(QVariant::fromValue(static_cast<QObject *>(window)));
        connect(action, &QAction::triggered, this, &MidiStudio::runWindowMenuAction);
        windowMenuGroup->addAction(action);
        // Only this window's entry is checkable. The group is exclusive by default, so clicking
        // the marked entry does not clear the mark.
        if (window == this) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}

void MidiStudio::runWindowMenuAction()
{
    auto *action = qobject_cast<QAction *>(sender());
    auto *window = action ? qobject_cast<QWidget *>(action->data().value<QObject *>()) : nullptr;
    if (!window)
        return;
    window->show();
    if (window->isMinimized())
        window->showNormal();
    window->activateWindow();
}

void MidiStudio::focusInEvent(QFocusEvent *)
{
    if (GlobalServices::windowKeeper)
        GlobalServices::windowKeeper->updateWindows();
}

void MidiStudio::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        createUndoActions();
}

// True means the window may close. An unmodified window closes unasked; otherwise only the answer
// Close gives true, and Cancel is the default.
bool MidiStudio::confirmClose()
{
    if (!isWindowModified())
        return true;
    if (windowState() == Qt::WindowMinimized)
        showNormal();
    activateWindow();
    MessageReporter::Message box;
    box.icon = QMessageBox::Warning;
    box.title = SharedConstants::productName;
    box.text = tr("Are you sure you want to close this MIDI recording?");
    box.informativeText = tr("The recording in this window will be lost.");
    box.buttons = QMessageBox::Close | QMessageBox::Cancel;
    box.defaultButton = QMessageBox::Cancel;
    return MessageReporter::current()->ask(nullptr, box) == QMessageBox::Close;
}

bool MidiStudio::event(QEvent *event)
{
    // The cast to int allows the custom EventType as a case beside Qt's own values.
    switch (int(event->type())) {
    case QEvent::Show:
    case QEvent::Resize: {
        const bool handled = QMainWindow::event(event);
        updateOverview();
        return handled;
    }
    case QEvent::Close: {
        // Saved before the question, so the geometry is stored even if the user cancels.
        saveWindowSettings();
        if (confirmClose()) {
            // A take that is still running ends with its window.
            if (roll->recording)
                ui->actionRecord->setChecked(false);
            return QMainWindow::event(event);
        }
        event->ignore();
        return true;
    }
    case MRecorder::QMidiInputEvent::EventType: {
        // The type number alone does not prove the class, so the cast is checked before the
        // message is read.
        auto *input = dynamic_cast<MRecorder::QMidiInputEvent *>(event);
        if (!input || !roll)
            return false;
        roll->receiveMidiMessage(input->timeStamp, input->message);
        return true;
    }
    default:
        return QMainWindow::event(event);
    }
}

void MidiStudio::saveWindowSettings()
{
    QSettings *store = GlobalServices::preferencesStore;
    if (!store)
        return;
    using namespace SettingsKeys;
    store->beginGroup(groupMIDI);
    store->setValue(midiStudioState, saveState());
    store->setValue(midiStudioMode, uint(windowState()));
    // States 0 and 8 are Qt::WindowNoState and Qt::WindowActive. A maximized window gives 2 or 10
    // instead, so the store keeps the last normal position and size.
    if (uint(windowState()) == 0 || uint(windowState()) == 8) {
        store->setValue(midiStudioPosition, pos());
        store->setValue(midiStudioSize, size());
    }
    store->endGroup();
}

// Each key is tested on its own, so a first run keeps the size from setupUi. The mode comes last,
// so that a maximized window already has its normal geometry to return to.
void MidiStudio::restoreWindowSettings()
{
    QSettings *store = GlobalServices::preferencesStore;
    if (!store)
        return;
    using namespace SettingsKeys;
    store->beginGroup(groupMIDI);
    if (store->contains(midiStudioPosition))
        move(store->value(midiStudioPosition).toPoint());
    if (store->contains(midiStudioSize))
        resize(RestoredSize::fitted(this, store->value(midiStudioSize).toSize()));
    if (store->contains(midiStudioState))
        restoreState(store->value(midiStudioState).toByteArray());
    if (store->contains(midiStudioMode))
        setWindowState(Qt::WindowStates(int(store->value(midiStudioMode, 0).toUInt())));
    store->endGroup();
}
