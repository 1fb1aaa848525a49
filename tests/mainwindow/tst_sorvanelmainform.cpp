/*
 * Checks the main window's form from two sides. The earlier tests read a form set up once on a
 * plain QMainWindow; the later ones build a real SorvanelMain and look at what it adds to or
 * changes in that form. The table formActions feeds the data rows of the action test and is also
 * compared, in order, with the list the form returns. Two helpers turn menus and tool bars into
 * lists of strings, so that whole layouts can be compared at once. The plain window and its form
 * are shared, so a test that changed them would disturb those that run after it.
 */
#include "common/testmain.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QWidgetAction>

#include "common/turkishinterface.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"

namespace {

// Every action of the form: text, shortcut and where it stands ("nowhere"
// for the actions no menu or tool bar holds).
struct ActionRow
{
    // Serves both as the tag of the data row and as the object name by which everyAction finds the
    // action, so it must match the form exactly.
    const char *name;
    const char *text;
    // Written as QKeySequence::PortableText gives it, e.g. "Ctrl+Del"; an empty string means that
    // the action has no shortcut.
    const char *shortcut;
    // Joined with ", " in sorted order, capitals before small letters: "View, tool bar", not "tool
    // bar, View". A submenu is written as a path, such as "Score > Flow".
    const char *places;
};

// The order counts: theFormMakesExactlyTheseActions compares these names one by one with
// form.actions(). A new action therefore needs its row at the same position as in the form, not
// just somewhere in the table.
const ActionRow formActions[] = {
    {"actionPlay", "Play", "F6", "Score"},
    {"actionExportPDF", "PDF Document...", "", "File > Export"},
    {"actionNew", "New Score", "Ctrl+N", "File"},
    {"actionExportPNG", "PNG Image...", "", "File > Export"},
    {"actionClose", "Close", "Ctrl+W", "File"},
    {"actionClose_All", "Quit", "Ctrl+Q", "File"},
    {"actionAddBar", "Add Bar", "Ctrl+B", "Score, tool bar"},
    {"actionPage_Layout", "Layout", "", "tool bar"},
    {"actionZoom100", "Reset Zoom", "Ctrl+0", "View"},
    {"actionFit_Page_Width", "Fit Page Width", "Ctrl+1", "View"},
    {"actionShow_All", "Fit Entire Score", "Ctrl+3", "View"},
    {"actionFit_One_Page", "Fit One Page", "Ctrl+2", "View"},
    {"actionSoftwareRenderer", "Software Renderer", "", "nowhere"},
    {"actionOpenGL", "OpenGL Renderer", "", "nowhere"},
    {"actionNoAutozoom", "Don't Auto-zoom", "Ctrl+4", "View"},
    {"actionExportSVG", "SVG Vector Image...", "", "File > Export"},
    {"actionExportBMP", "Bitmap Image...", "", "File > Export"},
    {"actionExportJPEG", "JPEG Image...", "", "File > Export"},
    {"actionExportWAV", "Wave File...", "", "File > Export"},
    {"actionZoomIn", "Zoom In", "Ctrl+Up", "View, tool bar"},
    {"actionZoomOut", "Zoom Out", "Ctrl+Down", "View, tool bar"},
    {"actionStaffLayout", "Staves", "", "tool bar"},
    {"actionPreferences", "Preferences...", "Ctrl+,", "Edit"},
    {"actionSaveAs", "Save As...", "Ctrl+Shift+S", "File"},
    {"actionSave", "Save", "Ctrl+S", "File"},
    {"actionOpen", "Open...", "Ctrl+O", "File"},
    {"actionScoreInfo", "Score Info", "", "tool bar"},
    {"actionLayoutMenu", "Layout...", "Ctrl+L", "Score"},
    {"actionStavesMenu", "Staves...", "Ctrl+E", "Score"},
    {"actionTuning", "Tuning", "", "tool bar"},
    {"actionTuningMenu", "Tuning...", "Ctrl+T", "Score"},
    {"actionStop", "Stop", "F8", "Score"},
    {"actionRewind", "Rewind", "F5", "Score"},
    {"actionFastForward", "Fast Forward", "F7", "Score"},
    {"actionExportAIFF", "AIFF Sound File...", "", "File > Export"},
    {"actionScoreInfoMenu", "Score Information...", "Ctrl+I", "File"},
    {"actionExportImage", "Image...", "", "nowhere"},
    {"actionExportAudio", "Audio...", "", "nowhere"},
    {"actionPrint", "Print...", "Ctrl+P", "File"},
    {"actionCut", "Cut", "Ctrl+X", "Edit"},
    {"actionCopy", "Copy", "Ctrl+C", "Edit"},
    {"actionPaste", "Paste All", "Ctrl+V", "Edit"},
    {"actionSelectAll", "Select All", "Ctrl+A", "Edit"},
    {"actionDelete", "Delete", "Ctrl+Del", "Edit"},
    {"actionPasteNotes", "Paste Notes", "Ctrl+Shift+V", "Edit"},
    {"actionExportMidi", "MIDI File...", "", "File > Export"},
    {"actionSymbols", "Symbols", "", "tool bar"},
    {"actionSymbolsMenu", "Symbols...", "Ctrl+G", "Score"},
    {"actionShow_Hidden_Items", "Show Hidden Items", "", "View"},
    {"actionResetNoteHoffsets", "Reset Note Positions", "", "Edit"},
    {"actionCleanUpScore", "Clean Up...", "", "File"},
    {"actionShift", "Shift Notes...", "", "Edit"},
    {"actionMetronomeMenu", "Metronome", "Ctrl+Shift+M", "Score"},
    {"actionKuvoUpdatePage", "Check for Updates...", "", "Help"},
    {"actionAutobeamToggle", "Auto-Beam Notes", "Ctrl+Shift+B", "Score"},
    {"actionNewMIDIRecording", "New MIDI Recording", "Ctrl+Shift+N", "File"},
    {"actionRecordMIDI", "Record", "", "tool bar"},
    {"actionExportSymbTr", "SymbTr File...", "", "File > Export"},
    {"actionScoreFlowWesternTraditional", "Western Classical", "", "Score > Flow"},
    {"actionScoreFlowTurkishTraditional", "Turkish Traditional", "", "Score > Flow"},
    {"actionShowAboutBox", "About Kuvo", "", "Help"},
    {"actionExportPirulanTuning", "Pirulan Tuning...", "", "File > Export"},
    {"actionGoSymbTr", "SymbTr Sheet Music Collection", "", "Go"},
    {"actionGoPemblor", "Pemblor Turkish Music Encyclopedia", "", "Go"},
    {"actionGoOnlineSupport", "Online Support", "", "Help"},
    {"actionGoScala", "Scala Scale Archive", "", "nowhere"},
    {"actionToolBar", "ToolBar_ShowHide", "", "View"},
    {"actionChangeAllFonts1", "Change the Font of Lyrics", "", "Edit"},
    {"actionOpenArchive", "Open Archive", "", "File"},
    {"actionChangeAllFonts2", "Change Floating Text Font", "", "Edit"},
    {"actionExportXML", "XML File...", "", "File > Export"},
    {"actionImportXML", "XML File...", "", "File > Import"},
    {"actionImportKuvoAlpha", "ImportKuvoAlpha", "", "nowhere"},
    {"actionUsul", "Usul", "", "tool bar"},
    {"actionShowErrors", "Show Errors", "", "nowhere"},
};

// The entries of a menu or tool bar by object name; "-" is a separator.
QStringList entries(const QWidget *container)
{
    // Keeps the order of container->actions(), which is the order on screen. Hidden actions are
    // listed too, since actions() does not leave them out.
    QStringList names;
    for (QAction *action : container->actions()) {
        // An entry that opens a menu goes by the menu's name, so the File menu yields "menuExport"
        // and not the name of the action behind it. A widget action goes by the widget it shows,
        // which is how the transport strip comes out as "remote"; it must have a default widget,
        // as the pointer is used unchecked. An action without an object name gives an empty
        // string.
        if (action->isSeparator())
            names << QStringLiteral("-");
        else if (action->menu())
            names << action->menu()->objectName();
        else if (auto *widgetAction = qobject_cast<QWidgetAction *>(action))
            names << widgetAction->defaultWidget()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

// Where each action stands: the menu path of every menu that holds it, and
// "tool bar".
QMap<QString, QStringList> placesOf(const Ui_SorvanelMain &form)
{
    // Indexing with [] makes an empty list for a name met for the first time, so the places can be
    // appended straight away. An action that stands nowhere gets no key at all.
    QMap<QString, QStringList> places;
    // Has to be a std::function held by a named variable, because the lambda calls itself through
    // the captured reference; with auto it could not name itself. The path grows on the way down:
    // the File menu is walked as "File", its Export submenu as "File > Export".
    std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &path) {
        // The entry that opens a submenu is followed but not recorded, and separators are skipped.
        // An action held by two menus collects two paths.
        for (QAction *action : menu->actions()) {
            if (action->menu())
                walk(action->menu(), path + QStringLiteral(" > ") + action->menu()->title());
            else if (!action->isSeparator())
                places[action->objectName()] << path;
        }
    };
    // Every entry of the menu bar must open a menu here, since top->menu() is used without a
    // check.
    for (QAction *top : form.menuBar->actions())
        walk(top->menu(), top->menu()->title());
    // Runs after the menus, so "tool bar" is appended behind the menu paths; actionAddBar ends up
    // with "Score" and "tool bar".
    for (QAction *action : form.toolBar->actions())
        if (!action->isSeparator())
            places[action->objectName()] << QStringLiteral("tool bar");
    return places;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase ahead of them
// all. The tests down to aNamedWindowKeepsItsName need no SorvanelMain; those after it make their
// own and leave the shared form alone.
class TestSorvanelMainForm : public QObject
{
    Q_OBJECT

    QMainWindow bare;
    // Holds pointers to actions that are children of bare, so it is of use only while bare lives.
    Ui_SorvanelMain form;

private slots:
    // Runs once for the whole class, not before each test, so the form's tests all see the same
    // objects.
    void initTestCase() { form.setupUi(&bare); }

    // Called by Qt Test before everyAction, which then runs once per row. A wrong action is
    // reported under its own name, and the rows after it are still checked.
    void everyAction_data()
    {
        // The columns must be added before the first row, and their names and types must agree
        // with the QFETCH lines in everyAction; they are matched at run time, not by the compiler.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("places");
        for (const ActionRow &row : formActions)
            QTest::newRow(row.name) << QString::fromUtf8(row.text) << QString::fromLatin1(row.shortcut)
                                    << QString::fromLatin1(row.places);
    }

    // Checks one row of the table against the form. The lookup goes by object name through the
    // window's children, and the comparison with the parent then makes sure that the action
    // belongs to the window directly and not to some menu.
    void everyAction()
    {
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        QFETCH(QString, places);
        auto *action = bare.findChild<QAction *>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(action);
        QCOMPARE(action->parent(), &bare);
        QCOMPARE(action->text(), text);
        // The portable form keeps the comparison independent of the platform and the language, in
        // which native key names may differ.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
        // value() returns an empty list for a name the map lacks, which the comparison below turns
        // into "nowhere".
        QStringList found = placesOf(form).value(action->objectName());
        // Puts the places into the table's order whatever order the walk found them in. Capitals
        // sort before small letters, so menu paths come before "tool bar".
        found.sort();
        // For actionZoomIn the list "View", "tool bar" becomes "View, tool bar"; for actionOpenGL
        // it is empty and becomes "nowhere". An action put twice into the same menu would read
        // "Score, Score" and fail.
        QCOMPARE(found.isEmpty() ? QStringLiteral("nowhere") : found.join(QStringLiteral(", ")), places);
        // No text carries a mnemonic.
        QVERIFY(!action->text().contains(QLatin1Char('&')));
    }

    // Closes the gap everyAction leaves: that test finds a row without an action, this one also
    // finds an action without a row. Comparing lists rather than sets makes order and duplicates
    // count as well.
    void theFormMakesExactlyTheseActions()
    {
        QStringList made;
        for (QAction *action : form.actions())
            made << action->objectName();
        QStringList listed;
        for (const ActionRow &row : formActions)
            listed << QString::fromLatin1(row.name);
        QCOMPARE(made, listed);
    }

    // everyAction knows in which menu an action stands, but not at which position or between which
    // separators. Those are fixed here, menu by menu, so moving an entry or a separator means
    // changing the matching list.
    void menusInOrder()
    {
        QCOMPARE(entries(form.menuBar), QStringList({"menuFile", "menuEdit", "menuView", "menuScore",
                                                     "menuGo", "menuWindow", "menuHelp"}));
        // The names were compared above; these are the titles a user reads, taken from the actions
        // that stand for the menus in the bar.
        QStringList titles;
        for (QAction *top : form.menuBar->actions())
            titles << top->text();
        QCOMPARE(titles, QStringList({"File", "Edit", "View", "Score", "Go", "Window", "Help"}));
        QCOMPARE(entries(form.menuFile),
                 QStringList({"actionNew", "actionNewMIDIRecording", "-", "actionOpenArchive", "actionOpen",
                              "actionClose", "-", "actionSave", "actionSaveAs", "-", "actionPrint",
                              "menuExport", "menuImport", "-", "actionScoreInfoMenu", "actionCleanUpScore",
                              "-", "actionClose_All"}));
        QCOMPARE(entries(form.menuExport),
                 QStringList({"actionExportXML", "-", "actionExportAIFF", "actionExportWAV", "-",
                              "actionExportMidi", "actionExportSymbTr", "-", "actionExportBMP",
                              "actionExportJPEG", "actionExportPDF", "actionExportPNG", "actionExportSVG",
                              "-", "actionExportPirulanTuning"}));
        QCOMPARE(entries(form.menuEdit),
                 QStringList({"actionCut", "actionCopy", "actionPaste", "actionPasteNotes", "actionDelete",
                              "-", "actionShift", "actionResetNoteHoffsets", "actionChangeAllFonts1",
                              "actionChangeAllFonts2", "-", "actionSelectAll", "-", "actionPreferences"}));
        QCOMPARE(entries(form.menuView),
                 QStringList({"actionFit_Page_Width", "actionFit_One_Page", "actionShow_All",
                              "actionNoAutozoom", "-", "actionZoom100", "actionZoomIn", "actionZoomOut", "-",
                              "actionShow_Hidden_Items", "actionToolBar"}));
        QCOMPARE(entries(form.menuScore),
                 QStringList({"actionRewind", "actionPlay", "actionFastForward", "actionStop", "-",
                              "actionMetronomeMenu", "-", "actionSymbolsMenu", "actionTuningMenu",
                              "actionStavesMenu", "actionLayoutMenu", "-", "menuFlow", "-", "actionAddBar",
                              "actionAutobeamToggle"}));
        QCOMPARE(entries(form.menuFlow),
                 QStringList({"actionScoreFlowTurkishTraditional", "actionScoreFlowWesternTraditional"}));
        QCOMPARE(entries(form.menuHelp), QStringList({"actionGoOnlineSupport", "-", "menuSampleScores", "-",
                                                      "actionKuvoUpdatePage", "-", "actionShowAboutBox"}));
        // These two have no entries in the plain form, and everyAction would not notice an extra
        // one without a row of its own.
        QVERIFY(form.menuWindow->actions().isEmpty());
        QVERIFY(form.menuSampleScores->actions().isEmpty());
        // The list ends in a separator with nothing behind it, and starts with Record. In the real
        // window the transport strip and another separator come in front, as
        // editMenuAndContextMenuShareTheActions shows.
        QCOMPARE(entries(form.toolBar),
                 QStringList({"actionRecordMIDI", "-", "actionAddBar", "-", "actionZoomIn", "actionZoomOut",
                              "-", "actionSymbols", "actionTuning", "actionStaffLayout", "actionUsul", "-",
                              "actionPage_Layout", "actionScoreInfo", "-"}));
    }

    // The properties the form gives its objects before a SorvanelMain has touched them. Some
    // differ later: the strip "remote" is 400 wide here and is narrowed by the window.
    void statesAtStart()
    {
        QVERIFY(form.actionSoftwareRenderer->isChecked());
        QVERIFY(form.actionNoAutozoom->isChecked());
        // The editing commands start disabled. The failure message names the action, as the loop
        // would otherwise not tell which one it was.
        for (QAction *action : {form.actionCut, form.actionCopy, form.actionPaste, form.actionPasteNotes,
                                form.actionDelete, form.actionResetNoteHoffsets, form.actionShift})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        // Hidden, yet still an entry of the Export menu, which is why menusInOrder lists it.
        QVERIFY(!form.actionExportPirulanTuning->isVisible());
        QCOMPARE(form.actionExportPDF->toolTip(), QStringLiteral("Export PDF Document"));
        QCOMPARE(form.actionZoomIn->toolTip(), QStringLiteral("Zoom In"));
        // Menu roles matter on macOS, where Qt moves actions with the quit or preferences role
        // into the application menu. NoRole keeps About in its Help menu, while TextHeuristicRole
        // is Qt's default and lets the action's text decide.
        QCOMPARE(form.actionClose_All->menuRole(), QAction::QuitRole);
        QCOMPARE(form.actionPreferences->menuRole(), QAction::PreferencesRole);
        QCOMPARE(form.actionShowAboutBox->menuRole(), QAction::NoRole);
        QCOMPARE(form.actionExportXML->menuRole(), QAction::TextHeuristicRole);
        QVERIFY(!form.actionAddBar->isIconVisibleInMenu());
        QVERIFY(form.actionPlay->isIconVisibleInMenu());
        QCOMPARE(bare.objectName(), QStringLiteral("SorvanelMain"));
        QCOMPARE(form.toolBar->windowTitle(), QStringLiteral("Toolbar"));
        QCOMPARE(form.toolBar->iconSize(), QSize(24, 24));
        QCOMPARE(form.remote->size(), QSize(400, 50));
        QCOMPARE(form.palette->minimumWidth(), 64);
        QCOMPARE(form.palette->maximumWidth(), 68);
        // Positions count from 0, so row 23 is the 24th. The filler stands there, below the rows
        // from 0 to 22.
        QCOMPARE(form.gridLayout_2->count(), 24);
        QCOMPARE(form.gridLayout_2->itemAtPosition(23, 0)->widget(), form.paletteFiller);
    }

    // The counterpart of the objectName check in statesAtStart: setupUi names a window without a
    // name "SorvanelMain", but must leave a name given beforehand.
    void aNamedWindowKeepsItsName()
    {
        QMainWindow named;
        named.setObjectName(QStringLiteral("mine"));
        Ui_SorvanelMain other;
        other.setupUi(&named);
        QCOMPARE(named.objectName(), QStringLiteral("mine"));
    }

    // The window itself: every slot finds its object, the commands of later
    // work are disabled rather than silent, and a change of language renames
    // without moving anything.
    void theWindowConnectsEverySlot()
    {
        // Made before the window, here and in the tests below; where the window is a local
        // variable too, the reverse order of destruction lets the services outlive it.
        WindowServices services;
        // Static because qInstallMessageHandler takes a plain function pointer: the lambda may not
        // capture, but it can reach a static variable. Being static, the list survives the call
        // and is therefore cleared first.
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
                // Debug output is let go; everything else counts as a complaint. Qt reports a
                // failed connection by name as a warning at run time, so it ends up in this list.
                if (type != QtDebugMsg)
                    warnings << text;
            });
        auto *window = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
        // Put back right after the constructor and before the first check, so that a failing
        // check, which returns at once, cannot leave the collecting handler installed.
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

        Ui_SorvanelMain &f = *window->form;
        for (QAction *action : {f.actionClose,         f.actionClose_All,       f.actionToolBar,
                                f.actionShowAboutBox,  f.actionGoOnlineSupport, f.actionGoPemblor,
                                f.actionGoSymbTr,      f.actionNoAutozoom,      f.actionOpen,
                                f.actionSave,          f.actionPrint,           f.actionExportPDF,
                                f.actionOpenArchive,   f.actionPage_Layout,     f.actionLayoutMenu,
                                f.actionStaffLayout,   f.actionStavesMenu,      f.actionScoreInfo,
                                f.actionScoreInfoMenu, f.actionCleanUpScore,    f.actionNewMIDIRecording,
                                f.actionRecordMIDI,    f.actionTuning,          f.actionTuningMenu,
                                f.actionSymbols,       f.actionSymbolsMenu})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        // Commands whose dialogs or windows wait for later work, and the
        // aliases that stand for them.
        for (QAction *action : {f.actionUsul})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        // The transport is there.
        for (QAction *action : {f.actionPlay, f.actionStop, f.actionRewind, f.actionFastForward,
                                f.actionMetronomeMenu, f.actionExportWAV, f.actionExportAIFF})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(f.btnPlay->isEnabled());
        delete window;
    }

    void editMenuAndContextMenuShareTheActions()
    {
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        const QStringList edit = entries(window.form->menuEdit);
        // The two empty strings are actions without an object name, put in front of Cut together
        // with a separator; the next line shows that the first is Undo. In the plain form the menu
        // begins with Cut.
        QCOMPARE(edit.mid(0, 4), QStringList({"", "", "-", "actionCut"}));
        QCOMPARE(window.form->menuEdit->actions().at(0), window.undoAction.data());
        QCOMPARE(entries(&window.editContextMenu),
                 QStringList({"actionCut", "actionCopy", "actionPaste", "actionPasteNotes", "actionDelete",
                              "-", "actionSelectAll", "-", "actionPlay", "actionStop"}));
        // With nothing selected, Select All, Play and Stop are the only entries that may be
        // enabled. The test allows these three to be enabled but does not demand it.
        for (QAction *action : window.editContextMenu.actions())
            QVERIFY(action->isSeparator() || !action->isEnabled() || action == window.form->actionSelectAll ||
                    action == window.form->actionPlay || action == window.form->actionStop);
        // The transport strip stands in the tool bar, in front of Record.
        QCOMPARE(entries(window.form->toolBar).mid(0, 3), QStringList({"remote", "-", "actionRecordMIDI"}));
        // QRect::right() is the last column inside the rectangle, hence the 1: a button at x = 300
        // and 40 wide has right() = 339, and the strip must be 340 wide. It thus ends exactly
        // where the metronome button does.
        QCOMPARE(window.form->remote->width(), window.form->btnMetronome->geometry().right() + 1);
        QCOMPARE(window.form->labelTime->text(), QStringLiteral("[00:00]   Bar: 0  Beat: 0"));
    }

    // Covers three sets of choices: the zoom mode, the renderer and the flow of the score.
    // Checking one member must uncheck the one that was checked before.
    void checkGroupsAreExclusive()
    {
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        Ui_SorvanelMain &f = *window.form;
        QVERIFY(f.actionNoAutozoom->isChecked());
        QVERIFY(!f.actionFit_Page_Width->isChecked() && !f.actionFit_One_Page->isChecked() &&
                !f.actionShow_All->isChecked());
        // setChecked emits toggled but not triggered, so this tests the grouping itself and not
        // what a click on the entry would start.
        f.actionFit_Page_Width->setChecked(true);
        QVERIFY(!f.actionNoAutozoom->isChecked());
        f.actionOpenGL->setChecked(true);
        QVERIFY(!f.actionSoftwareRenderer->isChecked());
        // A new score flows the Turkish way.
        QVERIFY(f.actionScoreFlowTurkishTraditional->isChecked());
        f.actionScoreFlowWesternTraditional->setChecked(true);
        QVERIFY(!f.actionScoreFlowTurkishTraditional->isChecked());
    }

    void toolBarActionFollowsTheToolBar()
    {
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        window.show();
        // The form's own text is "ToolBar_ShowHide"; the window replaces it with one that names
        // what the next trigger will do.
        QCOMPARE(window.form->actionToolBar->text(), QStringLiteral("Hide Tool Bar"));
        window.form->actionToolBar->trigger();
        QVERIFY(window.form->toolBar->isHidden());
        QCOMPARE(window.form->actionToolBar->text(), QStringLiteral("Show Tool Bar"));
        window.form->actionToolBar->trigger();
        QCOMPARE(window.form->actionToolBar->text(), QStringLiteral("Hide Tool Bar"));
    }

    void turkishRenamesWithoutMovingAnything()
    {
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        window.show();
        // Records what a change of language must not touch: shortcut, checked and enabled state of
        // the form's actions, and the number of entries in each menu. Texts are left out on
        // purpose. Save, for example, gives "actionSave Ctrl+S enabled".
        auto snapshot = [&window] {
            QStringList state;
            for (QAction *action : window.form->actions())
                state << action->objectName() + QLatin1Char(' ') + action->shortcut().toString() +
                             (action->isChecked() ? QStringLiteral(" checked") : QString()) +
                             (action->isEnabled() ? QStringLiteral(" enabled") : QString());
            // findChildren searches all levels, so submenus are counted too. The counts also show
            // up a second Undo or Redo left behind when the two are made again.
            for (QMenu *menu : window.form->menuBar->findChildren<QMenu *>())
                state << menu->objectName() + QLatin1Char(' ') + QString::number(menu->actions().size());
            return state;
        };
        const QStringList before = snapshot();

        // Held by a pointer so that the translation can be taken away in the middle of the test by
        // reset(), not just at its end.
        QScopedPointer<TurkishInterface> turkish(new TurkishInterface);
        QVERIFY(turkish->isLoaded());
        window.retranslate();
        QStringList titles;
        for (QAction *top : window.form->menuBar->actions())
            titles << top->text();
        QCOMPARE(titles, QStringList({"Dosya", "Düzen", "Görünüm", "Nota", "Git", "Pencere", "Yardım"}));
        QCOMPARE(window.form->actionSave->text(), QStringLiteral("Kaydet"));
        QCOMPARE(window.form->actionToolBar->text(), QStringLiteral("Araç Çubuğunu Gizle"));
        // The language change reaches the window as an event: Undo and Redo
        // are made again, still first in the Edit menu.
        QCOMPARE(window.form->menuEdit->actions().at(0)->text(), QStringLiteral("Geri Al"));
        // The separator at 2 and Cut at 3 are the layout from before the change, so the new Undo
        // and Redo have replaced the old pair instead of joining it.
        QCOMPARE(window.form->menuEdit->actions().at(2)->isSeparator(), true);
        QCOMPARE(window.form->menuEdit->actions().at(3), window.form->actionCut);
        QCOMPARE(snapshot(), before);

        // The way back: without the translation the texts must return to the English of the
        // source.
        turkish.reset();
        window.retranslate();
        QCOMPARE(window.form->menuEdit->actions().at(0)->text(), QStringLiteral("Undo"));
    }
};

// Stands where main would be. The class with Q_OBJECT is defined in this .cpp, so its moc output
// has to be included after it, as the next line does.
KUVO_TEST_MAIN(TestSorvanelMainForm)
#include "tst_sorvanelmainform.moc"
