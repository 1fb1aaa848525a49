// The score set-up commands of the window: page layout, staves, score
// information and clean-up. Each runs its dialog and hands the result to
// the document as one undo step.
#include "mainwindow/sorvanelmain.h"

#include <QAction>
#include <QSettings>

#include "dialogs/cleanupdialog.h"
#include "dialogs/metadatadialog.h"
#include "dialogs/pagelayoutdialog.h"
#include "dialogs/staffdialog.h"
#include "kit/messagereporter.h"
#include "kit/settingskeys.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/pagelayout.h"
#include "services/globalservices.h"

void SorvanelMain::on_actionPage_Layout_triggered()
{
    runPageLayoutDialog(0);
}

// Fills the dialog from the document's present layout and, once accepted, sends back a complete
// new one. It needs a document, and initialTab goes straight to the dialog.
void SorvanelMain::runPageLayoutDialog(int initialTab)
{
    const NObjects::PageLayout now = document->pageLayout();
    // The values are matched by position, and neighbours often share a type, so two swapped
    // arguments would still compile. The margins go in as top, bottom, left, right.
    PageLayoutDialog dialog(now.pageWidth, now.pageHeight, now.topMargin, now.bottomMargin, now.leftMargin,
                            now.rightMargin, now.titleHeight, now.titleVisible, now.subtitleVisible,
                            now.composerVisible, now.lyricistVisible, now.maqamVisible, now.usulVisible,
                            now.staffScale, now.extraPages, now.barNumbers, now.pageNumbers, this,
                            initialTab);
    MessageReporter::current()->runDialog(&dialog);
    // The decision comes from the dialog's own flag, not from the result of runDialog as in the
    // other commands here.
    if (!dialog.accepted)
        return;
    // The new paper may be too small again: the warning may come back.
    layoutWarningShown = false;
    // Starts from a fresh layout, not from the present one. A field added to PageLayout must
    // therefore also be passed to the dialog and copied here, or each accepted dialog would reset
    // it to its default.
    NObjects::PageLayout changed;
    changed.pageWidth = dialog.pageWidth;
    changed.pageHeight = dialog.pageHeight;
    changed.leftMargin = dialog.leftMargin;
    changed.rightMargin = dialog.rightMargin;
    changed.topMargin = dialog.topMargin;
    changed.bottomMargin = dialog.bottomMargin;
    changed.titleHeight = dialog.titleHeight;
    changed.titleVisible = dialog.showTitle;
    changed.subtitleVisible = dialog.showSubtitle;
    changed.composerVisible = dialog.showComposer;
    changed.lyricistVisible = dialog.showLyricist;
    changed.maqamVisible = dialog.showMaqam;
    changed.usulVisible = dialog.showUsul;
    changed.staffScale = dialog.staffScale;
    changed.extraPages = dialog.extraPages;
    changed.barNumbers = dialog.showBarNumbers;
    changed.pageNumbers = dialog.showPageNumbers;
    document->changePageLayout(changed);
}

void SorvanelMain::on_actionStaffLayout_triggered()
{
    // The dialog edits this copy through a pointer, so cancelling leaves the document's staves
    // untouched. The copy is declared before the dialog and so outlives it.
    QVector<StaffGroupRecord> groups = document->staffGroups;
    StaffDialog dialog(&groups, this);
    if (MessageReporter::current()->runDialog(&dialog) == QDialog::Accepted)
        document->changeStaves(groups);
}

void SorvanelMain::on_actionScoreInfo_triggered()
{
    using NObjects::NSyllable;
    // A missing item or one showing its placeholder gives an empty field, so the prompt text is
    // not offered, and then saved, as a real title.
    auto shown = [this](const NSyllable *item) {
        return !item || document->showsPlaceholder(item) ? QString() : item->toPlainText();
    };
    MetaDataDialog dialog(shown(document->titleItem), shown(document->subtitleItem),
                          shown(document->composerItem), shown(document->lyricistItem),
                          shown(document->maqamItem), shown(document->usulItem), document->author,
                          document->description, document->keywords, this);
    // Nothing has been written to the document up to here, so cancelling needs no undoing.
    if (MessageReporter::current()->runDialog(&dialog) != QDialog::Accepted)
        return;
    document->changeMetaData(dialog.author, dialog.description, dialog.keywords);
    // All six texts are handed over, changed or not, in the same order as the dialog's constructor
    // takes them.
    document->setTitleTexts(dialog.title, dialog.subtitle, dialog.composer, dialog.lyricist, dialog.maqam,
                            dialog.usul);
}

void SorvanelMain::on_actionCleanUpScore_triggered()
{
    using namespace SettingsKeys;
    QSettings *store = GlobalServices::preferencesStore;
    // The group is closed while the dialog runs, so that whatever else
    // reads or writes the store meanwhile finds it at its root.
    store->beginGroup(groupSorvanel);
    // Until a choice has been stored, tunings are cleaned up and accidentals are not.
    const bool tunings = store->value(keyCleanUpTunings, true).toBool();
    const bool accidentals = store->value(keyCleanUpAccidentals, false).toBool();
    store->endGroup();
    // The constructor takes accidentals first, whereas cleanUpScore takes tunings first. Both are
    // plain booleans, so the compiler would not notice a swap.
    CleanUpDialog dialog(accidentals, tunings, this);
    if (MessageReporter::current()->runDialog(&dialog) == QDialog::Accepted)
        document->cleanUpScore(dialog.tunings, dialog.accidentals);
    // Outside the test above, so the dialog's two choices are remembered even when it is
    // cancelled. The group has to be opened again because it was closed before the dialog ran.
    store->beginGroup(groupSorvanel);
    store->setValue(keyCleanUpAccidentals, dialog.accidentals);
    store->setValue(keyCleanUpTunings, dialog.tunings);
    store->endGroup();
}
