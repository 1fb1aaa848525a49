/*
 * Builds the score window's fixed furniture: its actions, palettes, score view, transport strip,
 * tool bar and menus. Constant tables pair a pointer to a form member with its object name, so one
 * loop can create every action and another every strip of the first palette, each storing its
 * result in the member. setupUi runs the steps in a fixed order: objects are created first, then
 * put into the bars, then given their translated texts, and last connected by name to the window's
 * slots. The action table is read again for the texts, so its rows and the members must stay in
 * step.
 */
#include "mainwindow/sorvanelmainform.h"

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QToolBar>

#include "kit/namedwidget.h"
#include "playback/transportbutton.h"

namespace {

// Marks a literal for the translation tools under the context "SorvanelMain" and leaves its value
// as it is. The lookup itself happens in retranslateUi, which has to use the same context or it
// gets the English source text back.
#define TEXT(text) QT_TRANSLATE_NOOP("SorvanelMain", text)

// Bits of ActionSpec::flags, each a separate power of two so that they combine with |. Disabled,
// Hidden and NoIconInMenu switch something off, so a row with 0 gives an ordinary action: enabled,
// visible, not checkable, its icon shown in menus.
enum ActionFlag {
    Checkable = 1,
    Checked = 2,
    Disabled = 4,
    Hidden = 8,
    // An action is shared by the bars it is placed in. This bit drops the icon in menus only:
    // actionZoomIn shows its picture on the tool bar and plain text in the View menu.
    NoIconInMenu = 16,
};

// One row describes one action. The strings are untranslated source texts with static lifetime, so
// the row can hold bare pointers.
struct ActionSpec
{
    // A pointer to member names the slot without needing a form object, which lets the table be
    // constant and serve any instance through this->*member.
    QAction *Ui_SorvanelMain::*member;
    const char *name;
    const char *text;
    const char *shortcut; // null: none
    const char *icon;     // null: none
    int flags;
    const char *toolTip; // null: the text serves
};

// Fills the first two fields of a row from one identifier: ACTION(actionPlay) gives
// &Ui_SorvanelMain::actionPlay, "actionPlay". The object name therefore cannot drift from the
// member name, which matters because slots are found by object name.
#define ACTION(name) &Ui_SorvanelMain::name, #name

// In creation order. Texts, shortcuts and tool tips are translated in the
// window's context; a translation may move a shortcut.
const ActionSpec actionTable[] = {
    {ACTION(actionPlay), TEXT("Play"), TEXT("F6"), ":/pix/img/listen-play.png", 0, nullptr},
    {ACTION(actionExportPDF), TEXT("PDF Document..."), nullptr, nullptr, 0, TEXT("Export PDF Document")},
    {ACTION(actionNew), TEXT("New Score"), TEXT("Ctrl+N"), nullptr, 0, nullptr},
    {ACTION(actionExportPNG), TEXT("PNG Image..."), nullptr, nullptr, 0, TEXT("Export PNG Image")},
    {ACTION(actionClose), TEXT("Close"), TEXT("Ctrl+W"), nullptr, 0, TEXT("Close")},
    {ACTION(actionClose_All), TEXT("Quit"), TEXT("Ctrl+Q"), nullptr, 0, TEXT("Quit")},
    {ACTION(actionAddBar), TEXT("Add Bar"), TEXT("Ctrl+B"), ":/icons/toolbar/add-bar-icon.png", NoIconInMenu,
     TEXT("Add Bar")},
    {ACTION(actionPage_Layout), TEXT("Layout"), nullptr, ":/icons/toolbar/layout.png", NoIconInMenu,
     TEXT("Layout")},
    {ACTION(actionZoom100), TEXT("Reset Zoom"), TEXT("Ctrl+0"), nullptr, 0, TEXT("Reset Zoom")},
    {ACTION(actionFit_Page_Width), TEXT("Fit Page Width"), TEXT("Ctrl+1"), nullptr, Checkable,
     TEXT("Fit Page Width")},
    {ACTION(actionShow_All), TEXT("Fit Entire Score"), TEXT("Ctrl+3"), nullptr, Checkable,
     TEXT("Fit Entire Score")},
    {ACTION(actionFit_One_Page), TEXT("Fit One Page"), TEXT("Ctrl+2"), nullptr, Checkable, nullptr},
    {ACTION(actionSoftwareRenderer), TEXT("Software Renderer"), nullptr, nullptr, Checkable | Checked,
     nullptr},
    {ACTION(actionOpenGL), TEXT("OpenGL Renderer"), nullptr, nullptr, Checkable, nullptr},
    {ACTION(actionNoAutozoom), TEXT("Don't Auto-zoom"), TEXT("Ctrl+4"), nullptr, Checkable | Checked,
     nullptr},
    {ACTION(actionExportSVG), TEXT("SVG Vector Image..."), nullptr, nullptr, 0,
     TEXT("Export SVG Vector Image")},
    {ACTION(actionExportBMP), TEXT("Bitmap Image..."), nullptr, nullptr, 0, TEXT("Export Bitmap Image")},
    {ACTION(actionExportJPEG), TEXT("JPEG Image..."), nullptr, nullptr, 0, TEXT("Export JPEG Image")},
    {ACTION(actionExportWAV), TEXT("Wave File..."), nullptr, nullptr, 0, TEXT("Export Wave File")},
    {ACTION(actionZoomIn), TEXT("Zoom In"), TEXT("Ctrl+Up"), ":/icons/toolbar/zoom_in.png", NoIconInMenu,
     nullptr},
    {ACTION(actionZoomOut), TEXT("Zoom Out"), TEXT("Ctrl+Down"), ":/icons/toolbar/zoom_out.png", NoIconInMenu,
     nullptr},
    {ACTION(actionStaffLayout), TEXT("Staves"), nullptr, ":/icons/toolbar/instrument.png", NoIconInMenu,
     TEXT("Staves")},
    {ACTION(actionPreferences), TEXT("Preferences..."), TEXT("Ctrl+,"), nullptr, 0, nullptr},
    {ACTION(actionSaveAs), TEXT("Save As..."), TEXT("Ctrl+Shift+S"), nullptr, 0, nullptr},
    {ACTION(actionSave), TEXT("Save"), TEXT("Ctrl+S"), nullptr, 0, nullptr},
    {ACTION(actionOpen), TEXT("Open..."), TEXT("Ctrl+O"), nullptr, 0, nullptr},
    {ACTION(actionScoreInfo), TEXT("Score Info"), nullptr, ":/icons/toolbar/info.png", 0, nullptr},
    {ACTION(actionLayoutMenu), TEXT("Layout..."), TEXT("Ctrl+L"), nullptr, 0, nullptr},
    {ACTION(actionStavesMenu), TEXT("Staves..."), TEXT("Ctrl+E"), nullptr, 0, nullptr},
    {ACTION(actionTuning), TEXT("Tuning"), nullptr, ":/icons/toolbar/fork.png", 0, nullptr},
    {ACTION(actionTuningMenu), TEXT("Tuning..."), TEXT("Ctrl+T"), nullptr, 0, nullptr},
    {ACTION(actionStop), TEXT("Stop"), TEXT("F8"), ":/pix/img/listen-stop.png", 0, nullptr},
    {ACTION(actionRewind), TEXT("Rewind"), TEXT("F5"), ":/pix/img/listen-rewind.png", 0, nullptr},
    {ACTION(actionFastForward), TEXT("Fast Forward"), TEXT("F7"), ":/pix/img/listen-forward.png", 0, nullptr},
    {ACTION(actionExportAIFF), TEXT("AIFF Sound File..."), nullptr, nullptr, 0, nullptr},
    {ACTION(actionScoreInfoMenu), TEXT("Score Information..."), TEXT("Ctrl+I"), nullptr, 0, nullptr},
    {ACTION(actionExportImage), TEXT("Image..."), nullptr, nullptr, 0, nullptr},
    {ACTION(actionExportAudio), TEXT("Audio..."), nullptr, nullptr, 0, nullptr},
    {ACTION(actionPrint), TEXT("Print..."), TEXT("Ctrl+P"), nullptr, 0, nullptr},
    {ACTION(actionCut), TEXT("Cut"), TEXT("Ctrl+X"), nullptr, Disabled, nullptr},
    {ACTION(actionCopy), TEXT("Copy"), TEXT("Ctrl+C"), nullptr, Disabled, nullptr},
    {ACTION(actionPaste), TEXT("Paste All"), TEXT("Ctrl+V"), nullptr, Disabled, nullptr},
    {ACTION(actionSelectAll), TEXT("Select All"), TEXT("Ctrl+A"), nullptr, 0, nullptr},
    {ACTION(actionDelete), TEXT("Delete"), TEXT("Ctrl+Del"), nullptr, Disabled, nullptr},
    {ACTION(actionPasteNotes), TEXT("Paste Notes"), TEXT("Ctrl+Shift+V"), nullptr, Disabled, nullptr},
    {ACTION(actionExportMidi), TEXT("MIDI File..."), nullptr, nullptr, 0, TEXT("Export MIDI File")},
    {ACTION(actionSymbols), TEXT("Symbols"), nullptr, ":/icons/toolbar/symbols.png", 0, nullptr},
    {ACTION(actionSymbolsMenu), TEXT("Symbols..."), TEXT("Ctrl+G"), nullptr, 0, nullptr},
    {ACTION(actionShow_Hidden_Items), TEXT("Show Hidden Items"), nullptr, nullptr, Checkable, nullptr},
    {ACTION(actionResetNoteHoffsets), TEXT("Reset Note Positions"), nullptr, nullptr, Disabled, nullptr},
    {ACTION(actionCleanUpScore), TEXT("Clean Up..."), nullptr, nullptr, 0, nullptr},
    {ACTION(actionShift), TEXT("Shift Notes..."), nullptr, nullptr, Disabled, nullptr},
    {ACTION(actionMetronomeMenu), TEXT("Metronome"), TEXT("Ctrl+Shift+M"), nullptr, Checkable, nullptr},
    {ACTION(actionKuvoUpdatePage), TEXT("Check for Updates..."), nullptr, nullptr, 0, nullptr},
    {ACTION(actionAutobeamToggle), TEXT("Auto-Beam Notes"), TEXT("Ctrl+Shift+B"), nullptr, Checkable,
     nullptr},
    {ACTION(actionNewMIDIRecording), TEXT("New MIDI Recording"), TEXT("Ctrl+Shift+N"), nullptr, 0, nullptr},
    {ACTION(actionRecordMIDI), TEXT("Record"), nullptr, ":/icons/toolbar/keyboard.png", 0, TEXT("Record")},
    {ACTION(actionExportSymbTr), TEXT("SymbTr File..."), nullptr, nullptr, 0, nullptr},
    {ACTION(actionScoreFlowWesternTraditional), TEXT("Western Classical"), nullptr, nullptr, Checkable,
     nullptr},
    {ACTION(actionScoreFlowTurkishTraditional), TEXT("Turkish Traditional"), nullptr, nullptr, Checkable,
     nullptr},
    {ACTION(actionShowAboutBox), TEXT("About Kuvo"), nullptr, nullptr, 0, nullptr},
    {ACTION(actionExportPirulanTuning), TEXT("Pirulan Tuning..."), nullptr, nullptr, Hidden, nullptr},
    {ACTION(actionGoSymbTr), TEXT("SymbTr Sheet Music Collection"), nullptr, nullptr, 0, nullptr},
    {ACTION(actionGoPemblor), TEXT("Pemblor Turkish Music Encyclopedia"), nullptr, nullptr, 0, nullptr},
    {ACTION(actionGoOnlineSupport), TEXT("Online Support"), nullptr, nullptr, 0, TEXT("Online Support")},
    {ACTION(actionGoScala), TEXT("Scala Scale Archive"), nullptr, nullptr, 0, nullptr},
    {ACTION(actionToolBar), TEXT("ToolBar_ShowHide"), nullptr, nullptr, 0, TEXT("ToolBar_ShowHide")},
    {ACTION(actionChangeAllFonts1), TEXT("Change the Font of Lyrics"), nullptr, nullptr, 0, nullptr},
    {ACTION(actionOpenArchive), TEXT("Open Archive"), nullptr, nullptr, 0, nullptr},
    {ACTION(actionChangeAllFonts2), TEXT("Change Floating Text Font"), nullptr, nullptr, 0,
     TEXT("Change Floating Text Font")},
    {ACTION(actionExportXML), TEXT("XML File..."), nullptr, nullptr, 0, nullptr},
    {ACTION(actionImportXML), TEXT("XML File..."), nullptr, nullptr, 0, nullptr},
    {ACTION(actionImportKuvoAlpha), TEXT("ImportKuvoAlpha"), nullptr, nullptr, 0, nullptr},
    {ACTION(actionUsul), TEXT("Usul"), nullptr, ":/icons/toolbar/usul.png", 0, nullptr},
    // Placed nowhere; its check mark is kept for the error display.
    {ACTION(actionShowErrors), TEXT("Show Errors"), nullptr, ":/icons/toolbar/check-mark.png",
     Checkable | NoIconInMenu, nullptr},
};

#undef ACTION

// The same pairing as ActionSpec for the palette strips. Here the name is typed by hand beside the
// member, so both have to be changed together.
struct StripSpec
{
    // createCentralArea stores the new widget through this pointer.
    QWidget *Ui_SorvanelMain::*member;
    const char *name;
};

// The strips of the first palette column, one per grid row.
const StripSpec stripTable[] = {
    {&Ui_SorvanelMain::paletteTools, "paletteTools"},
    {&Ui_SorvanelMain::paletteValues, "paletteValues"},
    {&Ui_SorvanelMain::paletteDots, "paletteDots"},
    {&Ui_SorvanelMain::paletteVisibility, "paletteVisibility"},
    {&Ui_SorvanelMain::paletteTie, "paletteTie"},
    {&Ui_SorvanelMain::paletteClef, "paletteClef"},
    {&Ui_SorvanelMain::paletteClefLock, "paletteClefLock"},
    {&Ui_SorvanelMain::paletteBeam, "paletteBeam"},
    {&Ui_SorvanelMain::paletteArticulation, "paletteArticulation"},
    {&Ui_SorvanelMain::paletteOrnament, "paletteOrnament"},
    {&Ui_SorvanelMain::paletteText, "paletteText"},
    {&Ui_SorvanelMain::paletteDynamics, "paletteDynamics"},
    {&Ui_SorvanelMain::paletteDynamicsAOE, "paletteDynamicsAOE"},
    {&Ui_SorvanelMain::paletteTupletDividend, "paletteTupletDividend"},
    {&Ui_SorvanelMain::paletteTupletDivisor, "paletteTupletDivisor"},
    {&Ui_SorvanelMain::paletteErasers, "paletteErasers"},
    {&Ui_SorvanelMain::paletteBar, "paletteBar"},
    {&Ui_SorvanelMain::paletteKeyRhythm, "paletteKeyRhythm"},
    {&Ui_SorvanelMain::paletteHand, "paletteHand"},
    {&Ui_SorvanelMain::paletteHandVoice, "paletteHandVoice"},
    {&Ui_SorvanelMain::paletteArticulationLoc, "paletteArticulationLoc"},
    {&Ui_SorvanelMain::paletteVoice, "paletteVoice"},
    {&Ui_SorvanelMain::paletteBarSymbols, "paletteBarSymbols"},
    {&Ui_SorvanelMain::paletteFiller, "paletteFiller"},
};

// The QWidget selector also reaches the descendants of the widget that carries the sheet. On
// palette2 it colours everything inside, except where a child such as paletteAccd brings a sheet
// of its own, which takes precedence.
const char stripStyle[] = "QWidget {\n\tbackground-color: rgb(108, 108, 108);\n}";

// The adjacent literals join into one sheet, so each piece has to carry its own leading space or
// line end. The minimum height leaves room for a 24 pixel icon with its text below, the button
// style createBars sets.
const char toolBarStyle[] =
    "QToolBar { border-bottom: 1px solid #bbbbbb;"
    " background: qlineargradient(spread:pad, x1:0.0113636, y1:1, x2:0, y2:0.0397727,"
    " stop:0.329545 rgba(214, 214, 214, 255), stop:1 rgba(231, 231, 231, 255));"
    " min-height: 53px; }\n"
    "QToolBar::separator { width: 15px; border: none; }\n"
    "QToolButton { border-style: solid; border-left-width: 3px; border-right-width: 1px;"
    " border-top-width: 0px; border-bottom-width: 0px;"
    " border-color: rgba(0, 0, 0, 0); font: 9pt \"Segoe UI\", \"Arial\"; }\n"
    "QToolButton:checked { background: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1,"
    " stop:0 rgba(0, 0, 0, 0), stop:0.107955 rgba(0, 0, 0, 55), stop:0.602273 rgba(0, 0, 0, 54),"
    " stop:1 rgba(0, 0, 0, 0));"
    " border-left: 3px solid qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1,"
    " stop:0 rgba(0, 0, 0, 10), stop:0.505682 rgba(0, 0, 0, 48), stop:1 rgba(0, 0, 0, 10));"
    " border-right: 3px solid qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1,"
    " stop:0 rgba(0, 0, 0, 10), stop:0.505682 rgba(0, 0, 0, 48), stop:1 rgba(0, 0, 0, 10)); }";

// Items are transparent so that the bar's gradient shows through them; only a pressed item paints
// its own background and turns its text white.
const char menuBarStyle[] =
    "QMenuBar { background: qlineargradient(spread:pad, x1:0.0113636, y1:1, x2:0, y2:0.0397727,"
    " stop:0.329545 rgba(214, 214, 214, 255), stop:1 rgba(221, 221, 221, 255));"
    " border-bottom: 1px solid #bbbbbb; }\n"
    "QMenuBar::item { background: transparent; }\n"
    "QMenuBar::item:pressed { background: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0,"
    " stop:0 rgba(52, 83, 255, 255), stop:1 rgba(120, 147, 255, 255)); color: white; }";

// Fills a menu or tool bar in order; a null entry is a separator, a menu
// entry adds the sub-menu.
void fill(QWidget *target, const QList<QObject *> &entries)
{
    // The list is typed QObject because it mixes actions and menus. An entry must have been
    // created before this call, since a null pointer is read as a separator and a forgotten one
    // would show up as a line instead of failing.
    for (QObject *entry : entries) {
        // qobject_cast returns null for a null entry and also for a menu, because QMenu is not a
        // QAction; the next two tests tell these cases apart.
        QAction *action = qobject_cast<QAction *>(entry);
        // A menu is represented by its menuAction. Adding that action is what hangs the sub-menu
        // into the target, whatever the menu's parent is.
        if (auto *subMenu = qobject_cast<QMenu *>(entry))
            action = subMenu->menuAction();
        // Neither cast succeeded, so this is a separator. Each one is a new action owned by the
        // target, and filling the same target twice would add the separators again.
        if (!action) {
            action = new QAction(target);
            action->setSeparator(true);
        }
        // Appends at the end and takes no ownership, so actionAddBar can stand both on the tool
        // bar and in the Score menu, with its enabled and checked state the same in both.
        target->addAction(action);
    }
}

} // namespace

// Reads the members through the table, so the list follows table order and also holds hidden
// actions and actions placed in no bar. The pointers stay owned by the window, and createActions
// must have run before.
QList<QAction *> Ui_SorvanelMain::actions() const
{
    QList<QAction *> list;
    for (const ActionSpec &spec : actionTable)
        list << this->*spec.member;
    return list;
}

// The order of the calls below matters: filling the bars needs the actions and menus, the texts
// need every object that receives one, and the connection by name needs all named children in
// place.
void Ui_SorvanelMain::setupUi(QMainWindow *window)
{
    // A name already given by the caller is kept. The translation context does not depend on it,
    // as it is a literal in retranslateUi.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("SorvanelMain"));
    window->resize(1100, 650);
    createActions(window);
    createCentralArea(window);
    createBars(window);
    fillBars();
    retranslateUi(window);
    // Connects slots called on_<object name>_<signal> to the children found under the window:
    // actionSave reaches on_actionSave_triggered. Renaming an action in the table without its slot
    // breaks the link at run time, not at compile time. Actions added later, such as those of the
    // sample scores, have to be connected by hand.
    QMetaObject::connectSlotsByName(window);
}

// Creates the actions as children of the window, which deletes them. Texts, tool tips and
// shortcuts are left to retranslateUi, so that they can be set again without creating anything.
void Ui_SorvanelMain::createActions(QMainWindow *window)
{
    for (const ActionSpec &spec : actionTable) {
        auto *action = new QAction(window);
        action->setObjectName(QLatin1String(spec.name));
        if (spec.icon) {
            QIcon icon;
            // Only the normal, unchecked picture is supplied; QIcon falls back on it for the other
            // modes and states, and a disabled button gets a greyed version.
            icon.addFile(QLatin1String(spec.icon), QSize(), QIcon::Normal, QIcon::Off);
            action->setIcon(icon);
        }
        // Any nonzero result of the mask counts as true. For Checkable | Checked, which is 3, the
        // masks 1 and 2 both match and 4 gives 0, so the action starts checkable, checked and
        // enabled.
        action->setCheckable(spec.flags & Checkable);
        action->setChecked(spec.flags & Checked);
        action->setEnabled(!(spec.flags & Disabled));
        action->setVisible(!(spec.flags & Hidden));
        action->setIconVisibleInMenu(!(spec.flags & NoIconInMenu));
        this->*spec.member = action;
    }
    // On macOS the role decides whether an entry is moved to the application menu. Quit and
    // Preferences ask for it; NoRole keeps the other two where fillBars puts them, since by
    // default Qt guesses from the text, such as one that begins with "About". Roles have to be set
    // before the actions enter the menu bar.
    actionClose_All->setMenuRole(QAction::QuitRole);
    actionPreferences->setMenuRole(QAction::PreferencesRole);
    actionClose->setMenuRole(QAction::NoRole);
    actionShowAboutBox->setMenuRole(QAction::NoRole);
}

// Lays out a grid with the two palettes in columns 0 and 1 and, in column 2, the transport strip
// above the score view. Spacing and margins are zero so that the parts touch.
void Ui_SorvanelMain::createCentralArea(QMainWindow *window)
{
    centralWidget = namedWidget<QWidget>(window, "centralWidget");
    gridLayout = new QGridLayout(centralWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    palette = namedWidget<QWidget>(centralWidget, "palette");
    // The column may grow from 64 to 68 pixels and no further, which leaves extra window width to
    // the score view.
    palette->setMinimumWidth(64);
    palette->setMaximumWidth(68);
    gridLayout_2 = new QGridLayout(palette);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    for (const StripSpec &strip : stripTable) {
        // This local hides the form's member of the same name, which is assigned further down for
        // the second palette. Only the strip's own member is set in this loop.
        QWidget *widget = namedWidget<QWidget>(palette, strip.name);
        widget->setStyleSheet(QLatin1String(stripStyle));
        // Table order is the order on screen: paletteTools goes to row 0 and paletteFiller to row
        // 23. Moving a row in the table moves the strip.
        gridLayout_2->addWidget(widget, row++, 0);
        this->*strip.member = widget;
    }
    // Spans three rows, one more than palette2, so the first palette also reaches down beside grid
    // row 2.
    gridLayout->addWidget(palette, 0, 0, 3, 1);

    palette2 = namedWidget<QWidget>(centralWidget, "palette2");
    palette2->setFixedWidth(62);
    palette2->setStyleSheet(QLatin1String(stripStyle));
    gridLayout_3 = new QGridLayout(palette2);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setSpacing(3);
    // With the fixed width of 62, margins of 2 on the left and 4 on the right leave 56 pixels for
    // the contents.
    gridLayout_3->setContentsMargins(2, 3, 4, 3);
    paletteAccd = namedWidget<QWidget>(palette2, "paletteAccd");
    paletteAccd->setStyleSheet(QStringLiteral(
        "QWidget {\n\tbackground-color: rgb(238, 238, 238);\n\tborder: none;\n\tborder-radius: 10px;\n}"));
    gridLayout_3->addWidget(paletteAccd, 0, 0);
    widget = namedWidget<QWidget>(palette2, "widget");
    gridLayout_3->addWidget(widget, 1, 0);
    gridLayout->addWidget(palette2, 0, 1, 2, 1);

    // The view is created without a scene; the window uses it through this member, for instance to
    // set the wait cursor during file dialogs.
    graphicsView = new QGraphicsView(centralWidget);
    graphicsView->setObjectName(QStringLiteral("graphicsView"));
    graphicsView->setFrameShape(QFrame::NoFrame);
    graphicsView->setBackgroundBrush(QBrush(QColor(85, 85, 85), Qt::SolidPattern));
    graphicsView->setCacheMode(QGraphicsView::CacheNone);
    // Qt weighs the changed areas at each update and chooses between repainting parts and a larger
    // region.
    graphicsView->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    gridLayout->addWidget(graphicsView, 1, 2);

    remote = namedWidget<QWidget>(centralWidget, "remote");
    remote->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The strip has no layout: its children sit at fixed coordinates inside 400 by 50 pixels. The
    // last one, btnMetronome, starts at 357 and is 38 wide, so it ends at 395. Resizing or adding
    // a button means working out the neighbours' positions again.
    remote->setFixedSize(400, 50);
    btnPlay = TransportButton::create(
        remote, "btnPlay", QRect(80, 0, 50, 50), ":/icons/toolbar/play-buttons_03.png",
        ":/icons/toolbar/play-buttons-down_03.png", ":/icons/toolbar/play-buttons_23.png",
        ":/icons/toolbar/play-buttons-down_23.png");
    btnRewind = TransportButton::create(remote, "btnRewind", QRect(5, 10, 36, 33),
                                        ":/icons/toolbar/play-buttons_11.png",
                                        ":/icons/toolbar/play-buttons-down_11.png");
    btnForward = TransportButton::create(remote, "btnForward", QRect(41, 10, 36, 33),
                                         ":/icons/toolbar/play-buttons_14.png",
                                         ":/icons/toolbar/play-buttons-down_14.png");
    btnStop = TransportButton::create(remote, "btnStop", QRect(310, 7, 38, 38),
                                      ":/icons/toolbar/play-buttons_06.png",
                                      ":/icons/toolbar/play-buttons-down_06.png");
    labelTime = new QLabel(remote);
    labelTime->setObjectName(QStringLiteral("labelTime"));
    // The label runs from 138 to 302, which leaves 8 pixels to btnPlay, ending at 130, and 8 to
    // btnStop, starting at 310.
    labelTime->setGeometry(138, 15, 164, 21);
    labelTime->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    labelTime->setFixedSize(164, 21);
    // The path is quoted inside url() because the file name contains a space.
    labelTime->setStyleSheet(QStringLiteral("background-image: url(\":/pix/img/time display.png\");"));
    labelTime->setAlignment(Qt::AlignCenter);
    // A starting text that retranslateUi does not touch, so a change of language leaves the
    // displayed time alone.
    labelTime->setText(QStringLiteral("[00:00] Bar:0 Beat:0"));
    btnMetronome = TransportButton::create(
        remote, "btnMetronome", QRect(357, 7, 38, 38), ":/icons/toolbar/play-buttons_24.png",
        ":/icons/toolbar/play-buttons-down_24.png", ":/icons/toolbar/play-buttons-checked_24.png",
        ":/icons/toolbar/play-buttons-checked-down_24.png");
    gridLayout->addWidget(remote, 0, 2);
    // The window takes ownership of the whole tree, as every widget above descends from
    // centralWidget.
    window->setCentralWidget(centralWidget);
}

// Creates the bars and menus empty. The parents given here settle ownership only; where a menu
// appears, and in what order, is decided in fillBars.
void Ui_SorvanelMain::createBars(QMainWindow *window)
{
    toolBar = new QToolBar(window);
    // Besides being the lookup name, this is what QMainWindow uses to recognise the tool bar when
    // it saves and restores its state.
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setStyleSheet(QLatin1String(toolBarStyle));
    toolBar->setMovable(true);
    toolBar->setFloatable(true);
    toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    window->addToolBar(Qt::TopToolBarArea, toolBar);

    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setGeometry(QRect(0, 0, 1100, 21));
    menuBar->setStyleSheet(QLatin1String(menuBarStyle));
    menuFile = namedWidget<QMenu>(menuBar, "menuFile");
    menuExport = namedWidget<QMenu>(menuFile, "menuExport");
    menuImport = namedWidget<QMenu>(menuFile, "menuImport");
    menuEdit = namedWidget<QMenu>(menuBar, "menuEdit");
    menuHelp = namedWidget<QMenu>(menuBar, "menuHelp");
    // Its entries come from SorvanelMain::buildSampleScoreMenu, which adds one action per sample
    // file found.
    menuSampleScores = namedWidget<QMenu>(menuHelp, "menuSampleScores");
    menuView = namedWidget<QMenu>(menuBar, "menuView");
    menuScore = namedWidget<QMenu>(menuBar, "menuScore");
    menuFlow = namedWidget<QMenu>(menuScore, "menuFlow");
    menuWindow = namedWidget<QMenu>(menuBar, "menuWindow");
    menuGo = namedWidget<QMenu>(menuBar, "menuGo");
    window->setMenuBar(menuBar);
}

// Each list is the visible order, with nullptr for a separator. It may run only once for a window,
// after createActions and createBars, because separators are created anew on each call.
void Ui_SorvanelMain::fillBars()
{
    fill(toolBar, {actionRecordMIDI, nullptr, actionAddBar, nullptr, actionZoomIn, actionZoomOut, nullptr,
                   actionSymbols, actionTuning, actionStaffLayout, actionUsul, nullptr, actionPage_Layout,
                   actionScoreInfo, nullptr});
    fill(menuBar, {menuFile, menuEdit, menuView, menuScore, menuGo, menuWindow, menuHelp});
    fill(menuFile, {actionNew, actionNewMIDIRecording, nullptr, actionOpenArchive, actionOpen, actionClose,
                    nullptr, actionSave, actionSaveAs, nullptr, actionPrint, menuExport, menuImport, nullptr,
                    actionScoreInfoMenu, actionCleanUpScore, nullptr, actionClose_All});
    // The last action starts hidden. A QMenu by default does not show a separator at its end, so
    // the one before it stays out of sight until the action is made visible.
    fill(menuExport, {actionExportXML, nullptr, actionExportAIFF, actionExportWAV, nullptr, actionExportMidi,
                      actionExportSymbTr, nullptr, actionExportBMP, actionExportJPEG, actionExportPDF,
                      actionExportPNG, actionExportSVG, nullptr, actionExportPirulanTuning});
    fill(menuImport, {actionImportXML});
    fill(menuEdit, {actionCut, actionCopy, actionPaste, actionPasteNotes, actionDelete, nullptr, actionShift,
                    actionResetNoteHoffsets, actionChangeAllFonts1, actionChangeAllFonts2, nullptr,
                    actionSelectAll, nullptr, actionPreferences});
    // The fit modes are checkable one by one and are put into no QActionGroup in this class, so
    // checking one does not by itself clear the others here.
    fill(menuView,
         {actionFit_Page_Width, actionFit_One_Page, actionShow_All, actionNoAutozoom, nullptr, actionZoom100,
          actionZoomIn, actionZoomOut, nullptr, actionShow_Hidden_Items, actionToolBar});
    fill(menuScore, {actionRewind, actionPlay, actionFastForward, actionStop, nullptr, actionMetronomeMenu,
                     nullptr, actionSymbolsMenu, actionTuningMenu, actionStavesMenu, actionLayoutMenu,
                     nullptr, menuFlow, nullptr, actionAddBar, actionAutobeamToggle});
    fill(menuFlow, {actionScoreFlowTurkishTraditional, actionScoreFlowWesternTraditional});
    fill(menuGo, {actionGoSymbTr, actionGoPemblor});
    fill(menuHelp, {actionGoOnlineSupport, nullptr, menuSampleScores, nullptr, actionKuvoUpdatePage, nullptr,
                    actionShowAboutBox});
}

// Sets texts on existing objects and creates nothing, so it can run again after a change of
// language. The window argument is not needed.
void Ui_SorvanelMain::retranslateUi(QMainWindow *)
{
    // Has to name the same context as TEXT. When no translation is found, translate returns the
    // source text.
    auto tr = [](const char *text) { return QCoreApplication::translate("SorvanelMain", text); };
    for (const ActionSpec &spec : actionTable) {
        QAction *action = this->*spec.member;
        action->setText(tr(spec.text));
        // Without a tool tip of its own an action shows one that Qt derives from its text, so
        // nothing needs to be set.
        if (spec.toolTip)
            action->setToolTip(tr(spec.toolTip));
        // The shortcut string goes through translation before it is parsed, so a language can use
        // other keys. Actions without one in the table are skipped and keep a shortcut set
        // elsewhere.
        if (spec.shortcut)
            action->setShortcut(QKeySequence(tr(spec.shortcut)));
    }
    for (QPushButton *button : {btnPlay, btnRewind, btnForward, btnStop, btnMetronome})
        button->setText(QString());
    toolBar->setWindowTitle(tr(TEXT("Toolbar")));
    // The menus have no row in a table like the actions, so their titles are paired with them
    // here. The array copies the pointers when it is built, so createBars must have run; its order
    // has no effect on the screen.
    const QPair<QMenu *, const char *> titles[] = {
        {menuFile, TEXT("File")},     {menuExport, TEXT("Export")}, {menuImport, TEXT("Import")},
        {menuEdit, TEXT("Edit")},     {menuHelp, TEXT("Help")},     {menuSampleScores, TEXT("Sample Scores")},
        {menuView, TEXT("View")},     {menuScore, TEXT("Score")},   {menuFlow, TEXT("Flow")},
        {menuWindow, TEXT("Window")}, {menuGo, TEXT("Go")},
    };
    for (const auto &title : titles)
        title.first->setTitle(tr(title.second));
}
