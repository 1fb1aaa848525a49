/*
 * Checks the Window menu that score windows keep in step with each other, and the way Quit deals
 * with unsaved scores. Windows are known to the keeper inside WindowServices, so each test creates
 * the services before it opens a window. Answers to dialogs, file choosers and message boxes are
 * queued on the shared reporter before the action that asks for them, and the reporter's lists
 * then show what was asked. Windows left modified have their mark cleared before the test deletes
 * them.
 */
#include "common/testmain.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "common/windowservices.h"
#include "mainwindow/quitsavedialog.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/npaper.h"

namespace {

// An empty path gives a new score titled Untitled. The callers delete the window unless closing it
// already did, so they hold it in a QPointer or a QScopedPointer.
SorvanelMain *openWindow()
{
    return SorvanelMain::openWindow(QString());
}

// Reads the actions without showing the menu, so the entries must already be current when a window
// opens, closes, or changes its name or mark.
QStringList menuTexts(SorvanelMain *window)
{
    QStringList texts;
    for (QAction *action : window->form->menuWindow->actions())
        texts << action->text() + (action->isChecked() ? QStringLiteral(" [x]") : QString());
    return texts;
}

// Finds the list by its object name; the result is null if the dialog has no list of that name.
QListWidget *rows(QuitSaveDialog *dialog)
{
    return dialog->findChild<QListWidget *>(QStringLiteral("listFilename"));
}

} // namespace

// The Window menu of every window and Quit with its one question.
class TestSorvanelMainWindowMenu : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // The reporter is one instance for all tests, and they compare its whole lists, so records of
    // an earlier test must go first.
    void init() { reporter->clear(); }

    // The entry follows the window's name and modified mark; every window
    // lists all in the order they opened, its own entry checked.
    void entries()
    {
        WindowServices services;
        // With this flag down, windows opened one after another stay open side by side, which the
        // numbered entries rely on.
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> first = openWindow();
        QCOMPARE(menuTexts(first), QStringList{QStringLiteral("1. Untitled [x]")});
        first->document->appendBar();
        QCOMPARE(menuTexts(first), QStringList{QStringLiteral("1. Untitled* [x]")});

        const QString path = services.folder.filePath(QStringLiteral("Longa.kuvo"));
        // Save As asks for its file while the action runs, so the answer must be waiting. Saving
        // both renames the entry and drops its asterisk.
        reporter->fileAnswers.enqueue(path);
        first->form->actionSaveAs->trigger();
        QCOMPARE(menuTexts(first), QStringList{QStringLiteral("1. Longa.kuvo [x]")});

        QPointer<SorvanelMain> second = openWindow();
        QPointer<SorvanelMain> third = openWindow();
        third->document->appendBar();
        QCOMPARE(menuTexts(first),
                 (QStringList{QStringLiteral("1. Longa.kuvo [x]"), QStringLiteral("2. Untitled"),
                              QStringLiteral("3. Untitled*")}));
        QCOMPARE(menuTexts(third),
                 (QStringList{QStringLiteral("1. Longa.kuvo"), QStringLiteral("2. Untitled"),
                              QStringLiteral("3. Untitled* [x]")}));
        QVERIFY(third->windowMenuGroup->isExclusive());

        // Other windows show their title, without the placeholder.
        QWidget other;
        other.setWindowTitle(QStringLiteral("MIDI Studio[*]"));
        other.setWindowModified(true);
        services.keeper.registerWindow(&other);
        // This window is marked modified too, but its entry gets no asterisk, unlike that of a
        // score window.
        QCOMPARE(menuTexts(second).last(), QStringLiteral("4. MIDI Studio"));
        // Takes the entry out again before the lists below are compared, and before the local
        // widget is destroyed.
        services.keeper.unregisterWindow(&other);

        // An entry brings its window back, restored from the task bar.
        second->showMinimized();
        // Entries follow the opening order, so index 1 is the second window, triggered here from
        // the first window's menu.
        first->form->menuWindow->actions().at(1)->trigger();
        QVERIFY(!second->isMinimized());
        QVERIFY(second->isVisible());

        // An entry whose window closed meanwhile leads nowhere.
        QAction *stale = first->form->menuWindow->actions().at(2);
        // The guarded pointer shows whether the action itself was deleted when the menu dropped
        // the closed window; the raw pointer could not tell.
        const QPointer<QAction> entry = stale;
        third->setWindowModified(false);
        delete third;
        QVERIFY(entry.isNull());
        QCOMPARE(menuTexts(first),
                 (QStringList{QStringLiteral("1. Longa.kuvo [x]"), QStringLiteral("2. Untitled")}));
        delete first;
        delete second;
    }

    // A window menu entry holds the window guarded: once the window is
    // gone, triggering a kept entry touches nothing.
    void anEntryOutlivingItsWindow()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QScopedPointer<SorvanelMain> first(openWindow());
        QPointer<SorvanelMain> second = openWindow();
        QAction kept;
        // The menu deletes its own entry when the window closes, so the data is copied into a
        // separate action that survives it.
        kept.setData(first->form->menuWindow->actions().at(1)->data());
        connect(&kept, &QAction::triggered, first.data(), &SorvanelMain::runWindowMenuAction);
        delete second;
        kept.trigger();
        // Reaching this line is the main check: following a dangling window pointer in the slot
        // could crash before it.
        QVERIFY(first->isVisible());
    }

    // Two modified windows: one question, all rows selected; the button
    // follows the selection.
    void theQuestion()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QScopedPointer<SorvanelMain> named(openWindow());
        const QString path = services.folder.filePath(QStringLiteral("Neva.kuvo"));
        // Saving gives this window a file, so its row below shows name and folder, while the
        // untitled one shows only its title.
        QVERIFY(named->saveScore(path));
        named->document->appendBar();
        QScopedPointer<SorvanelMain> untitled(openWindow());
        untitled->document->appendBar();
        QScopedPointer<SorvanelMain> unchanged(openWindow());

        // The dialog gathers the modified windows as it is built, so the edits have to come first.
        // Of the three open windows only two count.
        QuitSaveDialog dialog;
        QCOMPARE(dialog.modifiedCount, 2u);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save Changes"));
        QCOMPARE(dialog.size(), QSize(488, 354));
        QListWidget *list = rows(&dialog);
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Neva.kuvo in %1").arg(services.folder.path()));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Untitled"));
        QCOMPARE(dialog.btnSave->text(), QStringLiteral("Save All"));
        // The label depends on how many rows are selected: both give Save All, one gives Save
        // Selected, and none disables the button. The discard button keeps its text throughout.
        list->item(1)->setSelected(false);
        QCOMPARE(dialog.btnSave->text(), QStringLiteral("Save Selected"));
        QVERIFY(dialog.btnSave->isEnabled());
        list->item(0)->setSelected(false);
        QVERIFY(!dialog.btnSave->isEnabled());
        QCOMPARE(dialog.btnDontSave->text(), QStringLiteral("Discard All"));
        // The outcome starts as StopQuitting, so a dialog that goes away without a choice leaves
        // the application running.
        QCOMPARE(dialog.outcome, int(QuitSaveDialog::StopQuitting));
        for (SorvanelMain *window : {named.data(), untitled.data()})
            window->setWindowModified(false);
    }

    // Windows on imported files have no file to save to, but their titles
    // name the files: the question and the Window menu name them the same.
    void rowsNameWindowsAsTheirTitles()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        const QString source = QStringLiteral(KUVO_TEST_DATA "/musicxml/chords.xml");
        QList<QPointer<SorvanelMain>> windows;
        // The names cover a plain one, one with letters outside ASCII, and one with an ampersand,
        // which menus treat specially.
        const QStringList names{QStringLiteral("Hicaz.xml"), QStringLiteral("Uşşak.musicxml"),
                                QStringLiteral("Rast & Nihavent.xml")};
        for (const QString &name : names) {
            const QString copy = services.folder.filePath(name);
            QVERIFY(QFile::copy(source, copy));
            windows << SorvanelMain::openWindow(copy);
            QVERIFY(windows.last());
        }
        windows << openWindow();
        windows.last()->document->appendBar();

        QuitSaveDialog dialog;
        // Only the untitled window was edited, yet all four count: an imported score is modified
        // from the start.
        QCOMPARE(dialog.modifiedCount, 4u);
        QStringList rowTexts;
        for (int row = 0; row < rows(&dialog)->count(); ++row)
            rowTexts << rows(&dialog)->item(row)->text();
        QCOMPARE(rowTexts, (QStringList{QStringLiteral("Hicaz"), QStringLiteral("Uşşak"),
                                        QStringLiteral("Rast & Nihavent"), QStringLiteral("Untitled")}));
        for (int row = 0; row < 4; ++row)
            QVERIFY(windows.at(row)->windowTitle().startsWith(rowTexts.at(row) + QStringLiteral("[*]")));
        // A single ampersand in an action's text marks a shortcut key, so the menu doubles it to
        // show one; the list rows above keep it single.
        QCOMPARE(menuTexts(windows.first()),
                 (QStringList{QStringLiteral("1. Hicaz* [x]"), QStringLiteral("2. Uşşak*"),
                              QStringLiteral("3. Rast && Nihavent*"), QStringLiteral("4. Untitled*")}));
        // qAsConst keeps the loop from detaching the list, which a range-based for over a
        // non-const Qt container may do.
        for (const QPointer<SorvanelMain> &window : qAsConst(windows)) {
            window->setWindowModified(false);
            delete window;
        }
    }

    // Each row gives the button used, which of the two list rows stay selected, and whether the
    // second window's Save As gets a file; the last three columns are the expected result.
    void quitting_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("firstSelected");
        QTest::addColumn<bool>("secondSelected");
        QTest::addColumn<bool>("secondSaveAsCancelled");
        QTest::addColumn<int>("windowsLeft");
        QTest::addColumn<bool>("firstWritten");
        QTest::addColumn<bool>("secondWritten");
        QTest::newRow("save all") << "save" << true << true << false << 0 << true << true;
        QTest::newRow("save the first only") << "save" << true << false << false << 0 << true << false;
        QTest::newRow("save the second only") << "save" << false << true << false << 0 << false << true;
        // The first window is saved before the second asks for its file, so the first file is
        // written even though quitting then stops with both windows open.
        QTest::newRow("second save as cancelled") << "save" << true << true << true << 2 << true << false;
        QTest::newRow("discard all") << "discard" << true << true << false << 0 << false << false;
        QTest::newRow("cancel") << "cancel" << true << true << false << 2 << false << false;
        QTest::newRow("closed") << "close" << true << true << false << 2 << false << false;
    }

    // Quit with two unsaved windows saves exactly those chosen and closes
    // everything without further questions; a save that does not happen
    // stops it with every window open.
    void quitting()
    {
        QFETCH(QString, choice);
        QFETCH(bool, firstSelected);
        QFETCH(bool, secondSelected);
        QFETCH(bool, secondSaveAsCancelled);
        QFETCH(int, windowsLeft);
        QFETCH(bool, firstWritten);
        QFETCH(bool, secondWritten);
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> first = openWindow();
        const QString firstPath = services.folder.filePath(QStringLiteral("first.kuvo"));
        QVERIFY(first->saveScore(firstPath));
        // Keeps the file's bytes from before the edit, so that a later difference proves the first
        // window was saved again.
        const QByteArray firstBefore = [&] {
            QFile file(firstPath);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        first->document->appendBar();
        QPointer<SorvanelMain> second = openWindow();
        second->document->appendBar();
        const QString secondPath = services.folder.filePath(QStringLiteral("second.kuvo"));
        // With no path queued, the second window's Save As gets no file, which counts as
        // cancelling it.
        if (!secondSaveAsCancelled)
            reporter->fileAnswers.enqueue(secondPath);

        reporter->dialogHandlers.enqueue([&](QDialog *shown) {
            auto *dialog = qobject_cast<QuitSaveDialog *>(shown);
            // If some other dialog appears it is rejected, and the comparison of dialog names
            // below then fails with what was shown.
            if (!dialog)
                return int(QDialog::Rejected);
            // Both rows start selected and follow the opening order, so row 0 is the first window
            // and row 1 the second.
            rows(dialog)->item(0)->setSelected(firstSelected);
            rows(dialog)->item(1)->setSelected(secondSelected);
            if (choice == QLatin1String("save"))
                dialog->btnSave->click();
            else if (choice == QLatin1String("discard"))
                dialog->btnDontSave->click();
            else if (choice == QLatin1String("cancel"))
                dialog->btnCancel->click();
            else
                dialog->reject();
            // Returns the result the dialog set for itself through its button or reject(), so the
            // real handling of each choice is tested.
            return dialog->result();
        });
        first->form->actionClose_All->trigger();
        // Closed windows are deleted later, not at once; this carries the deletions out so that
        // the guarded pointers below turn null.
        deleteScheduledWindows();

        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("QuitSaveDialog")});
        // Only the dialog asked: no window asked its own question.
        QVERIFY(reporter->messages.isEmpty());
        // Adds one for each window still alive: 0 after a completed quit, 2 when it was stopped.
        QCOMPARE(int(!first.isNull()) + int(!second.isNull()), windowsLeft);
        QFile firstFile(firstPath);
        QVERIFY(firstFile.open(QIODevice::ReadOnly));
        QCOMPARE(firstFile.readAll() != firstBefore, firstWritten);
        QCOMPARE(QFile::exists(secondPath), secondWritten);
        // The pointers may be followed only in the rows that leave both windows open; after a
        // completed quit they are null.
        if (windowsLeft) {
            QVERIFY(second->isWindowModified());
            // A window saved before quitting stopped is no longer modified: in the row with the
            // cancelled Save As the first is clean and the second still marked.
            QCOMPARE(first->isWindowModified(), !firstWritten);
            first->setWindowModified(false);
            second->setWindowModified(false);
            delete first;
            delete second;
        }
    }

    // One modified window asks its own question; no quit dialog.
    void quittingWithOneChange()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> changed = openWindow();
        changed->document->appendBar();
        QPointer<SorvanelMain> unchanged = openWindow();
        // Answers the changed window's own message box; Cancel there has to keep that window open.
        reporter->answers.enqueue(QMessageBox::Cancel);
        // Quit is started from the unchanged window, so the question must come from a window other
        // than the one whose menu was used.
        unchanged->form->actionClose_All->trigger();
        deleteScheduledWindows();
        QVERIFY(reporter->dialogs.isEmpty());
        QCOMPARE(reporter->messages.size(), 1);
        QVERIFY(!changed.isNull());
        changed->setWindowModified(false);
        delete changed;
        // Works whether or not quitting had already closed this window, since deleting a null
        // pointer does nothing.
        delete unchanged;
    }
};

KUVO_TEST_MAIN(TestSorvanelMainWindowMenu)
#include "tst_sorvanelmainwindowmenu.moc"
