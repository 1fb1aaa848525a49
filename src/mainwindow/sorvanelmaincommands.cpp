// The view, edit, score and window-level commands of the score window.
#include "mainwindow/sorvanelmain.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QGraphicsView>
#include <QResizeEvent>
#include <QSettings>

#include "dialogs/preferenceswindow.h"
#include "dialogs/shiftnotesdialog.h"
#include "kit/messagereporter.h"
#include "kit/settingskeys.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/nclipboardbundle.h"
#include "score/npaper.h"
#include "score/sorvanelclipboard.h"
#include "services/globalservices.h"
#include "services/updatenotification.h"

// ---- view ----------------------------------------------------------------------

void SorvanelMain::on_actionZoom100_triggered()
{
    // Back to one scene unit per pixel: the view's scale, and any rotation or shear, is dropped.
    form->graphicsView->resetTransform();
    // setChecked() marks the mode without emitting triggered(), unlike the trigger() call in
    // zoomBy().
    form->actionNoAutozoom->setChecked(true);
}

// Fits an area of the score into the view. Both sizes are in unscaled score units and are
// multiplied by the staff scale here; a height of 0 means that only the width counts. The document
// must exist and the width must not be 0, since it divides.
void SorvanelMain::fitScale(float width, float height)
{
    QGraphicsView *view = form->graphicsView;
    const float scale = document->staffScale;
    // A view 800 pixels wide showing a width of 500 at staff scale 2 gives 800 / 1000 = 0.8.
    float factor = float(view->width()) / (width * scale);
    // The smaller factor wins, so that neither side runs out of the view: with 0.8 for the width
    // and 0.5 for the height, the scale becomes 0.5.
    if (height > 0)
        factor = qMin(factor, float(view->height()) / (height * scale));
    // scale() multiplies into the present transform, so without the reset each resize would add
    // its factor to the last one.
    view->resetTransform();
    view->scale(factor, factor);
}

void SorvanelMain::on_actionFit_Page_Width_triggered()
{
    fitScale(document->pageWidth, 0);
}

void SorvanelMain::on_actionFit_One_Page_triggered()
{
    fitScale(document->pageWidth, document->pageHeight);
}

// Fits the whole paper, where the two commands above fit a single page.
void SorvanelMain::on_actionShow_All_triggered()
{
    fitScale(document->paperWidth, document->paperHeight);
}

void SorvanelMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Qt can deliver a resize while the window is still being built or holds no document, and the
    // fit commands use both pointers unchecked.
    if (!form || !document)
        return;
    // The checked action is the only record of the fit mode. Its slot is called directly, which
    // refits the view and leaves the check marks alone. With none of the three checked, the user's
    // scale stays.
    if (form->actionFit_Page_Width->isChecked())
        on_actionFit_Page_Width_triggered();
    else if (form->actionFit_One_Page->isChecked())
        on_actionFit_One_Page_triggered();
    else if (form->actionShow_All->isChecked())
        on_actionShow_All_triggered();
}

// The user's own zoom: no fit mode follows a later resize.
void SorvanelMain::zoomBy(float factor)
{
    form->actionNoAutozoom->trigger();
    QGraphicsView *view = form->graphicsView;
    // Both scales are read before the reset wipes them: at 1.5, a factor of 1.1 gives 1.65.
    const float horizontal = float(view->transform().m11()) * factor;
    const float vertical = float(view->transform().m22()) * factor;
    view->resetTransform();
    view->scale(horizontal, vertical);
}

void SorvanelMain::on_actionZoomIn_triggered()
{
    zoomBy(1.1f);
}

void SorvanelMain::on_actionZoomOut_triggered()
{
    // The reciprocal of the zoom-in factor, so one step in and one step out return to the same
    // scale, apart from rounding.
    zoomBy(1 / 1.1f);
}

void SorvanelMain::on_actionSoftwareRenderer_triggered()
{
    // The view takes ownership of the new viewport and deletes the one it replaces.
    form->graphicsView->setViewport(new QWidget);
}

// The program draws with the raster engine alone: the plain viewport stays.
void SorvanelMain::on_actionOpenGL_triggered() {}

void SorvanelMain::enableHand(bool hand, bool)
{
    form->graphicsView->setDragMode(hand ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
}

// Stores a preference of the View menu and lets every window load it.
void SorvanelMain::storeViewPreference(const QString &key, bool on)
{
    // The value is stored before any window is told, so a window that loads its preferences finds
    // the new one. The group must be closed again, or later keys in this shared store would land
    // inside it.
    QSettings *store = GlobalServices::preferencesStore;
    store->beginGroup(SettingsKeys::groupSorvanel);
    store->setValue(key, on);
    store->endGroup();
    // The cast also gives null for a window of another class, which then takes the direct way
    // below.
    if (auto *preferences = qobject_cast<PreferencesWindow *>(GlobalServices::preferencesWindow)) {
        preferences->emitAppPrefsChanged();
        return;
    }
    // Without the preferences window, each score window is told directly.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<SorvanelMain *>(widget))
            window->loadAppPrefs();
}

void SorvanelMain::on_actionShow_Hidden_Items_triggered()
{
    // Qt switches a checkable action before it emits triggered(), so this already reads the new
    // state.
    storeViewPreference(SettingsKeys::keyShowInvisible, form->actionShow_Hidden_Items->isChecked());
}

void SorvanelMain::on_actionAutobeamToggle_triggered()
{
    storeViewPreference(SettingsKeys::keyAutobeam, form->actionAutobeamToggle->isChecked());
}

// ---- edit ----------------------------------------------------------------------

void SorvanelMain::enableCommand(QAction *action, bool on)
{
    // An action listed as unavailable stays disabled whatever the caller asks, so callers need not
    // look at the list themselves.
    action->setEnabled(on && !unavailableActions.contains(action));
}

// Works out the edit actions afresh from the document, its selection and pasteEnabled, so it has
// to run again whenever one of these changes. Without a document, nothing counts as typed or
// selected: the selection actions go off, while pasting still follows pasteEnabled.
void SorvanelMain::updateEditActions()
{
    Ui_SorvanelMain &f = *form;
    const QList<QAction *> selectionActions = {f.actionCut, f.actionCopy, f.actionDelete,
                                               f.actionResetNoteHoffsets, f.actionShift};
    const QList<QAction *> pasteActions = {f.actionPaste, f.actionPasteNotes};
    // While lyrics or floating text are typed, the keys belong to the text.
    const bool typing =
        document && document->toolCategory == NObjects::CategoryText && document->toolTextMode < 2;
    const bool selected = document && !document->selection.isEmpty();
    enableCommand(f.actionSelectAll, !typing);
    for (QAction *action : selectionActions)
        enableCommand(action, !typing && selected);
    for (QAction *action : pasteActions)
        enableCommand(action, !typing && pasteEnabled);
}

void SorvanelMain::popupEditAction(QPoint position)
{
    editContextMenu.popup(position);
}

void SorvanelMain::setPasteState(bool enabled)
{
    // Stored first, because updateEditActions() reads it.
    pasteEnabled = enabled;
    updateEditActions();
}

void SorvanelMain::on_actionCopy_triggered()
{
    if (sharedClipboard)
        sharedClipboard->setClipBundle(document->copySelection());
}

// Without a clipboard to keep them, cut notes would be lost: nothing is cut.
void SorvanelMain::on_actionCut_triggered()
{
    if (sharedClipboard)
        sharedClipboard->setClipBundle(document->cutSelection());
}

// Both paste commands end here; the flag, handed on to the document, is all that sets them apart.
void SorvanelMain::pasteClipboard(bool spanners)
{
    if (!sharedClipboard)
        return;
    // A score without lines has no place for notes, so the user is told and the document is left
    // untouched.
    if (document->lines.isEmpty()) {
        MessageReporter::Message message;
        message.icon = QMessageBox::Warning;
        message.text = tr("You must add bars to the score before you can paste notes.");
        MessageReporter::current()->ask(this, message);
        return;
    }
    document->paste(sharedClipboard->clipBundle(), spanners);
}

void SorvanelMain::on_actionPaste_triggered()
{
    pasteClipboard(true);
}

void SorvanelMain::on_actionPasteNotes_triggered()
{
    pasteClipboard(false);
}

void SorvanelMain::on_actionSelectAll_triggered()
{
    document->selectAll();
}

void SorvanelMain::on_actionDelete_triggered()
{
    document->deleteSelection();
}

void SorvanelMain::on_actionResetNoteHoffsets_triggered()
{
    document->clearHorizontalOffsets();
}

void SorvanelMain::on_actionShift_triggered()
{
    ShiftNotesDialog dialog(this);
    // The amount is read after the dialog has closed; a shift of 0 never reaches the document.
    if (MessageReporter::current()->runDialog(&dialog) == QDialog::Accepted && dialog.amount != 0)
        document->shiftSelection(dialog.amount);
}

// The font goes in as the dialog's first choice and comes out as the chosen one. On cancel it
// keeps its value and the result is false.
bool SorvanelMain::askFont(QFont &font)
{
    QFontDialog dialog(font, this);
    dialog.setWindowTitle(QString());
    dialog.setOptions(QFontDialog::FontDialogOptions());
    if (MessageReporter::current()->runDialog(&dialog) != QDialog::Accepted)
        return false;
    font = dialog.currentFont();
    return true;
}

void SorvanelMain::on_actionChangeAllFonts1_triggered()
{
    // A copy of the current font, on which the dialog opens; the document's own font is left to
    // changeAllFonts().
    QFont font = document->lyricsFont;
    if (askFont(font))
        document->changeAllFonts(font, form->actionChangeAllFonts1->text());
}

void SorvanelMain::on_actionChangeAllFonts2_triggered()
{
    QFont font = document->floaterFont;
    if (askFont(font))
        document->changeAllFontsAlt(font, form->actionChangeAllFonts2->text());
}

void SorvanelMain::requestFont(NObjects::NSyllable *source, QFont &font)
{
    // The dialog works on a copy, so the caller's font is not altered here; the choice reaches the
    // score through performFontChange(). Without a source, no dialog opens.
    QFont chosen = font;
    if (source && askFont(chosen))
        document->performFontChange(source, chosen);
}

void SorvanelMain::requestTimeSignature(NObjects::NLineSlot *source)
{
    if (!source)
        return;
    QString beatNumber;
    QString beatValue;
    // The two texts are used only when the dialog was accepted.
    if (MessageReporter::current()->askTimeSignature(this, &beatNumber, &beatValue))
        document->performTimeSigChange(source, beatNumber, beatValue);
}

// ---- score ---------------------------------------------------------------------

void SorvanelMain::brokenLayout()
{
    if (layoutWarningShown)
        return;
    // Set before the question opens, so that another call arriving while it waits for an answer
    // returns at once. The window warns only once.
    layoutWarningShown = true;
    MessageReporter::Message warning;
    warning.icon = QMessageBox::Warning;
    warning.text = tr("The current paper size is not large enough for this score.");
    warning.informativeText =
        tr("Portions of the score may be displayed incorrectly. To fix this, use a larger "
           "paper size or smaller margins.");
    warning.buttons = QMessageBox::Cancel;
    warning.buttonTexts = {{QMessageBox::Cancel, tr("Ignore")}};
    // The way to a larger paper is offered once the page layout exists.
    const bool canChange = !unavailableActions.contains(form->actionPage_Layout);
    if (canChange) {
        warning.buttons |= QMessageBox::Ok;
        warning.buttonTexts.insert(QMessageBox::Ok, tr("Change Paper Size"));
    }
    // Ignoring the warning, or closing it, leaves the paper as it is.
    if (MessageReporter::current()->ask(this, warning) == QMessageBox::Ok && canChange)
        runPageLayoutDialog(1);
}

void SorvanelMain::on_actionAddBar_triggered()
{
    document->addLineSlot(-1, -1);
}

void SorvanelMain::on_actionScoreFlowTurkishTraditional_triggered()
{
    document->setScoreFlow(NObjects::FlowTurkishTraditional);
}

void SorvanelMain::on_actionScoreFlowWesternTraditional_triggered()
{
    document->setScoreFlow(NObjects::FlowWesternTraditional);
}

// ---- window-level ----------------------------------------------------------------

void SorvanelMain::on_actionPreferences_triggered()
{
    QWidget *preferences = GlobalServices::preferencesWindow;
    if (!preferences)
        return;
    // Qt applies a new modality only when a window is shown, so it is set before show().
    preferences->setWindowModality(Qt::ApplicationModal);
    preferences->show();
    // Brings the window forward if it was already open behind another.
    preferences->activateWindow();
}

void SorvanelMain::on_actionGoScala_triggered() {}

void SorvanelMain::on_actionKuvoUpdatePage_triggered()
{
    if (UpdateNotification *notifier = GlobalServices::updateNotifier)
        notifier->checkForUpdatesNow();
}
