/*
 * Carries a score window from opening its file to closing it. The constructor sets up the form,
 * reads the path into text, builds the document from that text, connects the two and only then
 * fills the menus and palettes. Edits come back through the undo stack's index signal, which marks
 * the window modified, and that mark decides whether closing asks to save. The document is dropped
 * before the window goes, so handlers that can run late test it for null. The preferences store
 * must exist before a window is built, while the window registry may be absent.
 */
#include "mainwindow/sorvanelmain.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include "dialogs/preferenceswindow.h"
#include "fileformat/filetypes.h"
#include "fileformat/readerlimits.h"
#include "interchange/filetypereader.h"
#include "interchange/mxmlmessages.h"
#include "kit/messagereporter.h"
#include "kit/settingskeys.h"
#include "kit/undoentries.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/mxmlmessage.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"
#include "score/sorvanelclipboard.h"
#include "services/globalservices.h"
#include "services/weblinks.h"
#include "services/windowkeeper.h"

using NObjects::NPaper;

// Counts the constructors now running, across all windows. Above zero, openWindow only queues the
// path it is given.
int SorvanelMain::constructionDepth = 0;
// Paths waiting for the running constructor, in the order they were asked for; an empty path
// stands for a new untitled score.
QStringList SorvanelMain::deferredOpenings;

namespace {

// The untranslated title, compared beside the translated one in replaceUntouchedFirstWindow, since
// a title may have been set under another language. Qt replaces "[*]" with its modified mark.
const QString untitled = QStringLiteral("Untitled[*]");

} // namespace

// Returns null when the opening is put off, so callers must test the result. The window deletes
// itself on close, and one whose file was refused has already called deleteLater, so the pointer
// must not be kept without a guard.
SorvanelMain *SorvanelMain::openWindow(const QString &path)
{
    if (constructionDepth > 0) {
        deferredOpenings << path;
        return nullptr;
    }
    auto *window = new SorvanelMain(nullptr, path, QString(), QString(), QString());
    window->show();
    return window;
}

void SorvanelMain::useWindowFont()
{
    // Starts from the current font, so the family stays and only the size changes, for the whole
    // application and not just this window.
    QFont applicationFont = QApplication::font();
    applicationFont.setPointSize(8);
    QApplication::setFont(applicationFont);
}

SorvanelMain::SorvanelMain(QWidget *parent, QString path, QString extra, QString baseName, QString suffix)
    : QMainWindow(parent), editContextMenu(this)
{
    // A message box of this constructor runs a nested event loop; a window
    // asked for meanwhile (a second start, a file-open event) waits until
    // this one is complete.
    struct Building
    {
        Building() { ++constructionDepth; }
        ~Building()
        {
            // The destructor runs on each way out of the constructor, the early returns included.
            // Only the outermost one, bringing the count back to zero, schedules the waiting
            // paths, and the queued call lets the constructor finish first.
            if (--constructionDepth == 0 && !deferredOpenings.isEmpty())
                QMetaObject::invokeMethod(
                    qApp,
                    [] {
                        const QStringList paths = deferredOpenings;
                        // Emptied before any window opens: a message box during these openings may
                        // add new paths, which then get a queued call of their own.
                        deferredOpenings.clear();
                        for (const QString &waiting : paths)
                            openWindow(waiting);
                    },
                    Qt::QueuedConnection);
        }
    } building;

    form = new Ui_SorvanelMain;
    // The form's actions and buttons exist only from here on; disableUnavailableCommands walks
    // through them and so has to follow.
    form->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    disableUnavailableCommands();

    useWindowFont();

    form->toolBar->setFloatable(false);
    form->toolBar->setMovable(false);

    if (WindowKeeper *keeper = GlobalServices::windowKeeper) {
        connect(keeper, &WindowKeeper::windowsChanged, this, &SorvanelMain::updateWindowMenu);
        connect(this, &SorvanelMain::windowFilePathChanged, keeper, &WindowKeeper::updateWindows);
    }
    if (auto *preferences = qobject_cast<PreferencesWindow *>(GlobalServices::preferencesWindow))
        connect(preferences, &PreferencesWindow::appPrefsChanged, this, &SorvanelMain::loadAppPrefs);
    if (sharedClipboard) {
        pasteEnabled = sharedClipboard->hasContent();
        connect(sharedClipboard, &SorvanelClipboard::pasteEnabled, this, &SorvanelMain::setPasteState);
    }

    QSettings *store = GlobalServices::preferencesStore;
    // The store is shared, so the group must be closed again below: createDocument reads full
    // "group/key" names, which an open group would prefix. A missing voice colour setting is
    // written with the current mode.
    store->beginGroup(SettingsKeys::groupAppearance);
    if (store->contains(SettingsKeys::keyShowVoiceColor))
        voiceColorMode = store->value(SettingsKeys::keyShowVoiceColor, 0).toInt();
    else
        store->setValue(SettingsKeys::keyShowVoiceColor, voiceColorMode);
    store->endGroup();

    // An empty path keeps this kind and an empty text, so a new score skips every import step
    // further down.
    NPaper::InputKind kind = NPaper::InputScoreXml;
    QString text;
    if (path.isEmpty())
        setWindowTitle(tr("Untitled[*]"));
    else if (!readScoreFile(path, baseName, suffix, kind, text))
        return;

    setWindowTitle(fullTitle(windowTitle()));

    createDocument(path, extra, baseName, suffix, kind, text);
    if (!document->loadFailed && !document->holdsMusic())
        showMessage(tr("The score \"%1\" could not be opened.").arg(baseName),
                    tr("It holds no staves or bars."), QString(), false);
    if (document->loadFailed || !document->holdsMusic()) {
        // The user has been told; the document never reaches the scene.
        dropDocument();
        // Deferred rather than immediate, because the constructor is still running and openWindow
        // goes on to call show() on the window. The return skips the scene, the palettes and the
        // registration, so the destructor also has to cope with a half-built window.
        deleteLater();
        return;
    }
    connectDocument();

    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    form->graphicsView->setScene(&scene);
    scene.addItem(document);
    scene.setPaper(document);

    createUndoRedoActions();
    restoreWindowSettings();
    loadAppPrefs();
    if (kind == NPaper::InputMusicXml)
        document->beamImportedScore();
    // Texts an import placed may sit on tempo marks and lyrics.
    if (kind != NPaper::InputScoreXml)
        document->resolveFloatCollisions();
    // Shown once the window itself is on the screen, and only when the
    // import left out or changed something of the file.
    if (kind != NPaper::InputScoreXml && mxmlReportsLoss(document->snapshot.messages))
        QTimer::singleShot(0, this, [this, path] { showConversionMessages(QFileInfo(path).fileName()); });
    if (WindowKeeper *keeper = GlobalServices::windowKeeper)
        keeper->registerWindow(this);
    updateEditActions();
    buildAccidentalButtons();
    if (WindowKeeper *keeper = GlobalServices::windowKeeper)
        keeper->updateTunings();
    setupTransportBar();
    connectTransport();
    // The groups come before syncScoreFlowAction, so that checking one flow action unchecks the
    // other.
    createActionGroups();
    syncScoreFlowAction();
    buildEditContextMenu();
    buildSampleScoreMenu();
    hideSubPalettes();
    buildCategoryPalette();
    buildNoteValuePalette();
    buildDotPalette();
    buildRestPalette();
    buildClefPalette();
    buildClefLockPalette();
    buildBeamPalette();
    buildTiePalette();
    buildVoicePalette();
    buildArticulationPalette();
    buildSlurPlacementPalette();
    buildGracePalette();
    buildTextPalette();
    buildDynamicPalette();
    buildDynamicScopePalette();
    buildTupletDividendPalette();
    buildTupletDivisorPalette();
    buildEraserPalette();
    buildBarPalette();
    buildNavigationPalette();
    buildSignaturePalette();
    buildVoiceSelectPalette();
    buildSelectPalette();
    currentCategory = 0;

    showVersionNotice();
    setVoiceButtonPictures();

    connect(form->toolBar, &QToolBar::visibilityChanged, this, &SorvanelMain::setActionToolBarText);
    setActionToolBarText();

    replaceUntouchedFirstWindow();
}

SorvanelMain::~SorvanelMain()
{
    // After a normal close, event() has already done this and the next step. dropDocument returns
    // at once when there is no document, and shutDownTransport must bear a second call too.
    shutDownTransport();
    dropDocument();
    if (WindowKeeper *keeper = GlobalServices::windowKeeper) {
        // Cuts the registry's signals to this window first, so that leaving the registry cannot
        // call updateWindowMenu on a window being taken apart.
        keeper->disconnect(this);
        keeper->unregisterWindow(this);
        keeper->updateTunings();
    }
    delete form;
    form = nullptr;
}

// ---- reading the file --------------------------------------------------------

bool SorvanelMain::readScoreFile(const QString &path, QString &baseName, QString &suffix,
                                 NPaper::InputKind &kind, QString &text)
{
    // Sets the base name, suffix, kind and text for the constructor. For "a.b.xml" the suffix is
    // "xml", after the last dot, and the base name "a", before the first. On false the user has
    // been told and deleteLater called, so the caller must simply return.
    const QFileInfo info(path);
    suffix = info.suffix().toLower();
    baseName = info.baseName();
    const FileType *type = FileTypes::forSuffix(suffix);
    // Two cases share this refusal: a suffix no type knows, and a known type that may not be
    // opened directly, which brings its own hint.
    if (!type || type->reading == FileType::Reading::Refused) {
        showMessage(type ? tr("The selected file cannot be opened directly.")
                         : tr("The selected file could not be opened."),
                    type ? FileTypes::translate(type->refusalHint) : FileTypes::unknownHint(), QString(),
                    false);
        deleteLater();
        return false;
    }
    // Every type that is not refused must carry an input kind, since it is read here without a
    // test.
    kind = *type->inputKind;
    QString error;
    const FileTypeReader::Outcome outcome = FileTypeReader::read(*type, path, &text, &error);
    if (outcome != FileTypeReader::Read) {
        if (outcome == FileTypeReader::TooLarge)
            showMessage(ReaderLimits::scoreTooLarge(), error, QString(), false);
        else if (outcome == FileTypeReader::NotDecoded && type->decodeFailure)
            // The reader's own reason leads where it knows one (a text file
            // renamed), and the file is named, as the import's refusals name it.
            showMessage(error.isEmpty() ? FileTypes::translate(type->decodeFailure) : error,
                        mxmlMessages::fileText(info.fileName()), QString(), false);
        else
            showMessage(FileTypes::translate(type->openFailure).arg(baseName),
                        error.isEmpty() ? QString() : tr("Error message: %1").arg(error), QString(), false);
        deleteLater();
        return false;
    }
    pristine = false;
    if (kind != NPaper::InputScoreXml) {
        // An import gets no file path, because the score has not been saved in its own format. The
        // name kept here stops retranslate from turning the title back into "Untitled", and the
        // modified mark makes closing ask to save.
        importedName = info.baseName();
        setWindowTitle(importedName + QStringLiteral("[*]"));
        setWindowModified(true);
    } else if (path.startsWith(QLatin1Char(':'))) {
        // A score among the resources is a template: it has no file to save to.
        setWindowTitle(tr("Untitled[*]"));
    } else {
        // Only a score read from its own file gets a path; an empty path is how maySaveAndClose,
        // retranslate and the quit dialog recognise one without a file.
        setWindowFilePath(path);
        setWindowTitle(info.baseName() + QStringLiteral("[*]"));
    }
    return true;
}

void SorvanelMain::createDocument(const QString &path, const QString &extra, const QString &baseName,
                                  const QString &suffix, NPaper::InputKind kind, const QString &text)
{
    QSettings *store = GlobalServices::preferencesStore;
    auto flag = [store](const QString &key, bool fallback) {
        // The group is spelled into the key, which keeps the shared store free of an open group.
        // The fallback serves for a key never stored: all of these options start on except
        // keyAccdHelm.
        return store->value(SettingsKeys::groupSorvanel + QLatin1Char('/') + key, fallback).toBool();
    };
    const bool quarter = flag(SettingsKeys::keyAccdQuarter, true);
    const bool aeu = flag(SettingsKeys::keyAccdAEU, true);
    const bool tfm = flag(SettingsKeys::keyAccdTFM, true);
    const bool helm = flag(SettingsKeys::keyAccdHelm, false);
    const bool scale12 = flag(SettingsKeys::keyScale12, true);
    const bool maqam = flag(SettingsKeys::keyScaleMaqam, true);
    const bool micro = flag(SettingsKeys::keyScaleMicro, true);
    document =
        new NPaper(form->graphicsView, float(form->graphicsView->logicalDpiY()), quarter, aeu, tfm, helm,
                   scale12, maqam, micro, text, kind, voiceColorMode, path, extra, baseName, suffix);
    document->showOptionalLoops = true;
}

void SorvanelMain::dropDocument()
{
    if (!document)
        return;
    // Its undo stack announces its own clearing; that is no edit.
    NPaper *gone = document;
    // Cleared before the teardown, so anything called meanwhile finds no document.
    document = nullptr;
    // setPaperModified reads the document's flow without a null test, so the clearing of the stack
    // must not reach it; it would also mark the window modified.
    gone->undoStack.disconnect(this);
    gone->disconnect(this);
    // A document that was added to the scene leaves through the scene; one that failed to load
    // never got there and is deleted directly.
    if (gone->scene() == &scene) {
        scene.dropPaper();
    } else {
        delete gone;
    }
}

// The right-click signal alone is queued, so the context menu opens after the document code that
// sent it has returned, not in the middle of it.
bool SorvanelMain::connectDocument()
{
    // One chain: the first connection that fails leaves the rest unmade.
    return connect(&document->undoStack, &QUndoStack::indexChanged, this, &SorvanelMain::setPaperModified) &&
           connect(this, &SorvanelMain::toolSelected, document, &NPaper::selectTool) &&
           connect(document, &NPaper::layoutBroken, this, &SorvanelMain::brokenLayout) &&
           connect(document, &NPaper::handEnabled, this, &SorvanelMain::enableHand) &&
           connect(document, &NPaper::toolstripKeyGrabChanged, this, &SorvanelMain::toolstripAcceptsKeys) &&
           connect(document, &NPaper::toolstripKeyGrabAlt, this, &SorvanelMain::toolstripAcceptsAltKeys) &&
           connect(document, &NPaper::timeSignatureRequested, this, &SorvanelMain::requestTimeSignature) &&
           connect(document, &NPaper::keySignatureRequested, this, &SorvanelMain::requestKeySignature) &&
           connect(document, &NPaper::fontRequested, this, &SorvanelMain::requestFont) &&
           connect(document, &NPaper::editActionsChanged, this, &SorvanelMain::updateEditActions) &&
           connect(document, &NPaper::selectionRightClicked, this, &SorvanelMain::popupEditAction,
                   Qt::QueuedConnection) &&
           connect(document, &NPaper::foreignAccidentalSymbolsChanged, this,
                   &SorvanelMain::buildAccidentalButtons) &&
           connect(document, &NPaper::notePlayed, this, &SorvanelMain::receiveLiveNote);
}

void SorvanelMain::showVersionNotice()
{
    if (!document->savedByNewerVersion)
        return;
    // Recorded even when the warning is switched off; the preference silences only the message.
    versionMismatch = true;
    if (!warnIncompat)
        return;
    MessageReporter::Message message;
    message.icon = QMessageBox::Warning;
    message.text =
        tr("This score was saved with a different version of %1.").arg(SharedConstants::productName);
    message.informativeText = tr("Parts of the score may appear different from the original score.");
    MessageReporter::current()->ask(nullptr, message);
}

void SorvanelMain::replaceUntouchedFirstWindow()
{
    WindowKeeper *keeper = GlobalServices::windowKeeper;
    // While this is the only window the flag stays set, so a window opened later can still replace
    // it.
    if (!keeper || !keeper->firstWindowPending || keeper->windows.size() <= 1)
        return;
    QWidget *first = keeper->windows.first();
    const QString title = first->windowTitle();
    // Both titles are tested because the first window may have been named before a language
    // change. Any edit or import marks the window modified and so keeps it.
    if (!first->isWindowModified() && (title.startsWith(tr("Untitled[*]")) || title.startsWith(untitled)))
        first->close();
    // Cleared whether or not the first window was closed: the replacement is tried once.
    keeper->firstWindowPending = false;
}

// An action whose command is not part of the program yet stays in its menu,
// disabled, rather than doing nothing when chosen; so does a transport
// button without its slots. An alias follows the action it stands for.
void SorvanelMain::disableUnavailableCommands()
{
    QStringList slotNames;
    const QMetaObject *meta = metaObject();
    // Starts at the methods this class declares itself, so slots inherited from QMainWindow do not
    // count.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        slotNames << QString::fromLatin1(meta->method(i).name());
    auto hasSlotFor = [&slotNames](const QObject *object) {
        // The closing underscore keeps names apart: "on_actionTuning_" does not match
        // on_actionTuningMenu_triggered, so the alias's slot cannot make its target look
        // available.
        const QString prefix = QStringLiteral("on_") + object->objectName() + QLatin1Char('_');
        for (const QString &name : qAsConst(slotNames))
            if (name.startsWith(prefix))
                return true;
        return false;
    };
    for (QAction *action : form->actions()) {
        const QString name = action->objectName();
        // These two stay enabled without a slot. The first belongs to the exclusive zoom group,
        // where checking it unchecks the three fit modes.
        if (name == QLatin1String("actionNoAutozoom") || name == QLatin1String("actionShowErrors"))
            continue;
        if (!hasSlotFor(action))
            unavailableActions.insert(action);
    }
    // Commands of services the program does not have yet.
    if (!GlobalServices::preferencesWindow)
        unavailableActions.insert(form->actionPreferences);
    if (!GlobalServices::updateNotifier)
        unavailableActions.insert(form->actionKuvoUpdatePage);
    // Alias first, target second. An alias has a slot of its own, which merely triggers the
    // target, so the slot search would leave it enabled; if actionTuning is unavailable,
    // actionTuningMenu is added here. This has to run after all targets have been judged.
    const QPair<QAction *, QAction *> aliases[] = {
        {form->actionLayoutMenu, form->actionPage_Layout},
        {form->actionStavesMenu, form->actionStaffLayout},
        {form->actionTuningMenu, form->actionTuning},
        {form->actionScoreInfoMenu, form->actionScoreInfo},
        {form->actionSymbolsMenu, form->actionSymbols},
        {form->actionRecordMIDI, form->actionNewMIDIRecording},
    };
    for (const auto &alias : aliases)
        if (unavailableActions.contains(alias.second))
            unavailableActions.insert(alias.first);
    for (QAction *action : qAsConst(unavailableActions))
        action->setEnabled(false);
    // The transport buttons are pictures that look the same disabled: a
    // disabled one is faded so that it does not seem to work.
    for (QPushButton *button : form->remote->findChildren<QPushButton *>()) {
        // Buttons follow the same naming rule as actions: without an on_<name>_ slot a button is
        // disabled.
        button->setEnabled(hasSlotFor(button));
        if (!button->isEnabled()) {
            auto *faded = new QGraphicsOpacityEffect(button);
            faded->setOpacity(0.35);
            button->setGraphicsEffect(faded);
        }
    }
}

// ---- set-up routines ---------------------------------------------------------

void SorvanelMain::createUndoRedoActions()
{
    // Runs once during construction and again from changeEvent, so the entries get their texts in
    // the new language. It needs a document.
    placeUndoEntries(document->undoStack, document, tr("Undo"), tr("Redo"), form->menuEdit, form->actionCut,
                     undoAction, redoAction, undoSeparator);
}

void SorvanelMain::setupTransportBar()
{
    Ui_SorvanelMain &f = *form;
    // Each position is taken from the widget placed before it, so the order matters. Play and
    // forward overlap their left neighbour by 8 pixels: with a rewind button 40 wide and a play
    // button 50 wide, play starts at 32 and forward at 32 + 50 - 8 = 74.
    f.btnRewind->move(0, 9);
    f.btnPlay->move(f.btnRewind->width() - 8, 0);
    f.btnForward->move(f.btnPlay->x() + f.btnPlay->width() - 8, 9);
    f.btnStop->move(f.btnForward->x() + f.btnForward->width(), 5);
    f.labelTime->move(f.btnStop->x() + f.btnStop->width() + 5, 14);
    f.btnMetronome->move(f.labelTime->x() + f.labelTime->width() + 5, 5);
    f.labelTime->setText(positionText(0, 0, 0));
    f.remote->setFixedWidth(f.btnMetronome->x() + f.btnMetronome->width());
    f.toolBar->insertWidget(f.actionRecordMIDI, f.remote);
    // Inserted before the same action as the transport bar but after it, so the separator lands
    // between the two.
    f.toolBar->insertSeparator(f.actionRecordMIDI);
}

void SorvanelMain::createActionGroups()
{
    auto group = [this](std::initializer_list<QAction *> actions) {
        auto *created = new QActionGroup(this);
        created->setExclusive(true);
        for (QAction *action : actions)
            created->addAction(action);
        return created;
    };
    rendererGroup = group({form->actionSoftwareRenderer, form->actionOpenGL});
    zoomFitGroup = group(
        {form->actionFit_One_Page, form->actionFit_Page_Width, form->actionShow_All, form->actionNoAutozoom});
    scoreFlowGroup =
        group({form->actionScoreFlowWesternTraditional, form->actionScoreFlowTurkishTraditional});
}

void SorvanelMain::buildEditContextMenu()
{
    editContextMenu.addAction(form->actionCut);
    editContextMenu.addAction(form->actionCopy);
    editContextMenu.addAction(form->actionPaste);
    editContextMenu.addAction(form->actionPasteNotes);
    editContextMenu.addAction(form->actionDelete);
    editContextMenu.addSeparator();
    editContextMenu.addAction(form->actionSelectAll);
    editContextMenu.addSeparator();
    editContextMenu.addAction(form->actionPlay);
    editContextMenu.addAction(form->actionStop);
}

void SorvanelMain::syncScoreFlowAction()
{
    // Any other flow changes neither action; setPaperModified clears the checked one in that case.
    if (document->flow == NObjects::FlowWesternTraditional)
        form->actionScoreFlowWesternTraditional->setChecked(true);
    else if (document->flow == NObjects::FlowTurkishTraditional)
        form->actionScoreFlowTurkishTraditional->setChecked(true);
}

// ---- messages ----------------------------------------------------------------

void SorvanelMain::showMessage(const QString &text, const QString &informativeText,
                               const QString &detailedText, bool sheet)
{
    MessageReporter::Message message;
    message.icon = QMessageBox::NoIcon;
    message.text = text;
    message.informativeText = informativeText;
    message.detailedText = detailedText;
    // With `sheet` false the message has no parent, as the constructor needs while its window is
    // not yet on the screen.
    MessageReporter::current()->ask(sheet ? this : nullptr, message);
}

// ---- slots -------------------------------------------------------------------

void SorvanelMain::setPaperModified()
{
    // Runs on every move of the undo index, so undoing back to the saved state still leaves the
    // window modified.
    setWindowModified(true);
    emit windowFilePathChanged();
    if (document->flow == NObjects::FlowWesternTraditional ||
        document->flow == NObjects::FlowTurkishTraditional) {
        syncScoreFlowAction();
    } else if (QAction *checked = scoreFlowGroup->checkedAction()) {
        checked->setChecked(false);
    }
    pristine = false;
    performanceStale = true;
    stopForEdit();
}

void SorvanelMain::retranslate()
{
    form->retranslateUi(this);
    // Has to follow retranslateUi, which knows nothing of whether the bar is shown or hidden.
    setActionToolBarText();
    // Everything else the window wrote in the old language.
    if (windowFilePath().isEmpty() && importedName.isEmpty())
        setWindowTitle(fullTitle(tr("Untitled[*]")));
    // Rebuilt from the stored position, bar and beat, so a language change does not set the
    // display back to the start.
    form->labelTime->setText(positionText(shownPosition, currentBar, currentBeat));
    retranslatePalettes();
    updateWindowMenu();
    if (document)
        document->retranslate();
}

void SorvanelMain::setActionToolBarText()
{
    // isHidden reports the bar's own state. isVisible would be false for every child of a window
    // not yet shown, and the constructor calls this before show().
    form->actionToolBar->setText(form->toolBar->isHidden() ? tr("Show Tool Bar") : tr("Hide Tool Bar"));
}

void SorvanelMain::on_actionToolBar_triggered()
{
    form->toolBar->setVisible(form->toolBar->isHidden());
}

void SorvanelMain::on_actionClose_triggered()
{
    // Goes through the close event, so the question about unsaved changes is asked here too.
    close();
}

void SorvanelMain::on_actionShowAboutBox_triggered()
{
    if (WindowKeeper *keeper = GlobalServices::windowKeeper)
        keeper->showAboutBox();
}

// The lookup waits in a nested event loop in which this window may be
// closed and deleted: nothing of the window is used after it.
void SorvanelMain::on_actionGoOnlineSupport_triggered()
{
    WebLinks::openNamedLink(QStringLiteral("GoOnlineSupportURL"));
}

void SorvanelMain::on_actionGoPemblor_triggered()
{
    WebLinks::openNamedLink(QStringLiteral("GoPemblorURL"));
}

void SorvanelMain::on_actionGoSymbTr_triggered()
{
    WebLinks::openNamedLink(QStringLiteral("GoSymbTrURL"));
}

void SorvanelMain::on_actionLayoutMenu_triggered()
{
    // This and the alias slots below only trigger their target action. A new alias also needs its
    // pair in disableUnavailableCommands, or it stays enabled when its target is not.
    form->actionPage_Layout->trigger();
}

void SorvanelMain::on_actionStavesMenu_triggered()
{
    form->actionStaffLayout->trigger();
}

void SorvanelMain::on_actionTuningMenu_triggered()
{
    form->actionTuning->trigger();
}

void SorvanelMain::on_actionScoreInfoMenu_triggered()
{
    form->actionScoreInfo->trigger();
}

void SorvanelMain::on_actionSymbolsMenu_triggered()
{
    form->actionSymbols->trigger();
}

void SorvanelMain::on_actionRecordMIDI_triggered()
{
    form->actionNewMIDIRecording->trigger();
}

// ---- events ------------------------------------------------------------------

bool SorvanelMain::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move: {
        const bool handled = QMainWindow::event(event);
        // While the flag is set, the moves and resizes of a restore are not written back as if the
        // user had made them.
        if (!restoringGeometry)
            saveWindowSettings();
        return handled;
    }
    case QEvent::Resize: {
        const bool handled = QMainWindow::event(event);
        // The fit commands come with the view commands; a checked fit mode
        // is applied again at the new size.
        if (form->actionFit_One_Page->isChecked())
            on_actionFit_One_Page_triggered();
        else if (form->actionFit_Page_Width->isChecked())
            on_actionFit_Page_Width_triggered();
        else if (form->actionShow_All->isChecked())
            on_actionShow_All_triggered();
        if (!restoringGeometry)
            saveWindowSettings();
        return handled;
    }
    case QEvent::Close:
        if (!maySaveAndClose()) {
            // The base class never sees a refused close, so closeEvent does not run and the window
            // keeps its document and transport.
            event->ignore();
            return true;
        }
        // The document goes before the window does.
        shutDownTransport();
        dropDocument();
        // Leads to closeEvent, which saves the window settings; once accepted, the window is
        // deleted through WA_DeleteOnClose.
        return QMainWindow::event(event);
    default:
        return QMainWindow::event(event);
    }
}

bool SorvanelMain::maySaveAndClose()
{
    // The quit dialog relies on this: windows whose mark it cleared close without a second
    // question.
    if (!isWindowModified())
        return true;
    // Brings the window back on the screen first, because the question is asked with it as parent.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    activateWindow();

    MessageReporter::Message message;
    message.icon = QMessageBox::Question;
    const QString filePath = windowFilePath();
    if (filePath.isEmpty()) {
        message.text = tr("Do you want to save this score?");
    } else {
        const QFileInfo info(filePath);
        message.text = tr("Do you want to save your changes to \"%1\"?").arg(info.baseName());
        // The folder as the system writes paths ("\" between names on Windows only).
        message.informativeText =
            tr("This file is saved in:\n%1").arg(QDir::toNativeSeparators(info.absolutePath()));
    }
    message.buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    message.defaultButton = QMessageBox::Save;
    message.buttonTexts = {{QMessageBox::Save, tr("Save")},
                           {QMessageBox::Discard, tr("Discard")},
                           {QMessageBox::Cancel, tr("Cancel")}};
    // Only Discard, or Save that succeeds, lets the window close; any other answer counts as
    // Cancel.
    switch (MessageReporter::current()->ask(this, message)) {
    case QMessageBox::Discard:
        return true;
    case QMessageBox::Save:
        // Triggering returns no result, so success is read from the modified mark: still set means
        // nothing was saved.
        form->actionSave->trigger();
        // A save that was cancelled or failed keeps the window.
        return !isWindowModified();
    default:
        return false;
    }
}

void SorvanelMain::closeEvent(QCloseEvent *event)
{
    saveWindowSettings();
    event->accept();
}

void SorvanelMain::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (!document)
        return;
    // Escape normally drops the current cue and the tool data. Without a cue it acts only in the
    // optional loop category, where it first resets the flag of each column in every line to -1
    // and announces the change.
    if (!document->cueItem) {
        if (document->toolCategory != NObjects::CategoryOptionalLoop)
            return;
        for (NObjects::NLine *line : qAsConst(document->lines)) {
            for (NObjects::NLineSlot *column : qAsConst(line->lineSlots)) {
                column->optionalLoopFlag = -1;
                emit column->slotChanged();
                column->postUpdateEvent();
            }
        }
    }
    event->accept();
    document->clearToolData();
    document->setCue(nullptr);
}

void SorvanelMain::focusInEvent(QFocusEvent *)
{
    if (WindowKeeper *keeper = GlobalServices::windowKeeper)
        keeper->updateWindows();
}

void SorvanelMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The undo and redo entries are not part of the form, so retranslateUi does not reach them.
    // The test covers a window whose document is already dropped.
    if (event->type() == QEvent::LanguageChange && document)
        createUndoRedoActions();
}
