// The window's preferences and geometry.
#include "mainwindow/sorvanelmain.h"

#include <QAction>
#include <QGraphicsView>
#include <QSettings>

#include "kit/settingskeys.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/npaper.h"
#include "services/globalservices.h"
#include "services/restoredsize.h"

// Reads the preferences group by group and applies them to the window, its actions and the
// document. Without a document, the window's own flags and the check marks are still set. Each
// beginGroup needs its endGroup, or the next group would be looked up inside the previous one.
void SorvanelMain::loadAppPrefs()
{
    QSettings *store = GlobalServices::preferencesStore;
    using namespace SettingsKeys;

    store->beginGroup(groupSorvanel);
    warnIncompat = store->value(keyWarnIncompat, true).toBool();
    ensureCursorVisible = store->value(keyEnsureCursorVisible, true).toBool();
    if (document)
        document->setItemVisibility(store->value(keyShowInvisible, false).toBool());
    // Matches the menu's check mark to the value given to the document. setChecked does not emit
    // triggered, so the command's slot does not run.
    form->actionShow_Hidden_Items->setChecked(store->value(keyShowInvisible, false).toBool());
    if (document)
        document->setPreferenceFlag(store->value(keyAutobeam, true).toBool());
    form->actionAutobeamToggle->setChecked(store->value(keyAutobeam, true).toBool());
    store->endGroup();

    store->beginGroup(groupAppearance);
    const QStringList appearance = store->childKeys();
    // With no stored colour the document keeps the one it has.
    if (document && appearance.contains(keyPaperColor)) {
        // The colour is stored as one packed number. Rebuilding it from red, green and blue drops
        // the alpha, so the paper is opaque.
        const QRgb rgb = store->value(keyPaperColor).toUInt();
        document->setBackgroundColor(QColor(qRed(rgb), qGreen(rgb), qBlue(rgb)));
    }
    if (document && appearance.contains(keyRenderQuality)) {
        const int quality = store->value(keyRenderQuality).toInt();
        // Quality 1 turns on both antialiasing and the display flag, 2 antialiasing alone, and any
        // other value the display flag alone.
        document->setAntialiasing(quality == 1 || quality == 2);
        document->setDisplayFlag(quality != 2);
    }
    // Every load gives the view a plain raster viewport.
    form->graphicsView->setViewport(new QWidget);
    store->endGroup();

    store->beginGroup(groupSound);
    autopan = store->value(keyAutopan, false).toBool();
    auditionNotes = store->value(keyAuditionNotes, true).toBool();
    if (document)
        document->setPreferenceMode(store->value(keyMetronomeInstrument, 0).toInt());
    store->endGroup();

    store->beginGroup(groupText);
    // A font is replaced only when one is stored; otherwise the document's own stays.
    if (document && store->contains(keyLyricsFont))
        document->lyricsFont.fromString(store->value(keyLyricsFont).toString());
    if (document && store->contains(keyFloaterFont))
        document->floaterFont.fromString(store->value(keyFloaterFont).toString());
    store->endGroup();

    // Set on every load, even when no value has changed.
    performanceStale = true;
}

// Puts back what saveWindowSettings stored. Each value is applied only if its key exists, so a
// first start keeps the window's defaults. restoringGeometry is true for the whole run of moves
// and resizes.
void SorvanelMain::restoreWindowSettings()
{
    QSettings *store = GlobalServices::preferencesStore;
    using namespace SettingsKeys;
    restoringGeometry = true;
    store->beginGroup(groupMainWindow);
    const QStringList keys = store->childKeys();
    if (keys.contains(mainWindowPosition))
        move(store->value(mainWindowPosition).toPoint());
    if (keys.contains(mainWindowSize))
        resize(RestoredSize::fitted(this, store->value(mainWindowSize).toSize()));
    // The version number 0 must equal the one given to saveState, or restoreState refuses the
    // data.
    if (keys.contains(mainWindowState))
        restoreState(store->value(mainWindowState).toByteArray(), 0);
    // Applied last, so that the position and size above are set while the window is still in its
    // normal state.
    if (keys.contains(mainWindowMode))
        setWindowState(Qt::WindowStates(int(store->value(mainWindowMode, 0).toUInt())));
    store->endGroup();
    restoringGeometry = false;
}

void SorvanelMain::saveWindowSettings()
{
    QSettings *store = GlobalServices::preferencesStore;
    using namespace SettingsKeys;
    store->beginGroup(groupMainWindow);
    store->setValue(mainWindowState, saveState(0));
    // The state is a set of flags. A normal window with the focus has WindowActive alone and
    // passes the test below, but a maximised one with the focus has two flags set and fails it.
    const uint mode = uint(windowState());
    store->setValue(mainWindowMode, mode);
    // Only the normal state's geometry is kept, so that a window restored
    // down from maximised returns to it.
    if (mode == 0 || mode == uint(Qt::WindowActive)) {
        store->setValue(mainWindowPosition, pos());
        store->setValue(mainWindowSize, size());
    }
    store->endGroup();
}
