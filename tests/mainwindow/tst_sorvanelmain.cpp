/*
 * Builds real score windows on small files or on an empty path and checks what can be seen from
 * outside: title and marks, message boxes, the window registry and the end of the window. A test
 * puts up WindowServices first, since the windows register with its keeper, and has its windows
 * deleted before that object goes. Message boxes go to a shared recording reporter, which notes
 * their texts and hands out answers queued beforehand. A window that refuses its file or closes is
 * only scheduled for deletion, so the tests call deleteScheduledWindows() and then look through a
 * QPointer to see whether it is gone.
 */
#include "common/testmain.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QtEndian>

#include "common/windowservices.h"
#include "fileformat/readerlimits.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/toolselecttype.h"

namespace {

// Calls the constructor directly, so what openWindow() does around it, such as replacing an
// untouched first window, stays out of these tests. The caller has to delete the window unless it
// schedules its own end, which is why callers mostly hold it in a QPointer.
SorvanelMain *newWindow(const QString &path)
{
    return new SorvanelMain(nullptr, path, QString(), QString(), QString());
}

// A failing QVERIFY here marks the test as failed but returns only from this helper; the calling
// test runs on. The file closes when the helper returns, so the bytes are on disk before a window
// opens the path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// How a window reads its file, what it does when it cannot, and how it ends.
class TestSorvanelMain : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // The reporter is one instance shared by all tests, and Qt Test calls init() before each data
    // row. Without the clearing, texts().first() could be a box from an earlier row.
    void init() { reporter->clear(); }

    void titleAndState_data()
    {
        // The title column keeps Qt's "[*]" placeholder because windowTitle() returns the raw
        // text; the star shown for a modified window never appears in it. The mark is therefore
        // compared separately.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasFilePath");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("pristine");
        // An empty file name leaves the path empty, which asks for a new score. This is the one
        // row where the window is pristine.
        QTest::newRow("new score") << ""
                                   << "Untitled[*] - Kuvo - 3.3.3" << false << false << true;
        QTest::newRow("suffix in capitals") << "Score.KUVO"
                                            << "Score[*] - Kuvo - 3.3.3" << true << false << false;
        // The suffix counts from the last dot but the title stops at the first: "archive.tar.kuvo"
        // is read as a kuvo score and shown as "archive".
        QTest::newRow("base name ends at the first dot")
            << "archive.tar.kuvo"
            << "archive[*] - Kuvo - 3.3.3" << true << false << false;
        QTest::newRow("older score suffix") << "Saz Semaisi.svl"
                                            << "Saz Semaisi[*] - Kuvo - 3.3.3" << true << false << false;
        // This row and the two below are formats taken in as imports. They get no file path and
        // start out modified, unlike the score files above, which keep their path and start
        // unmodified.
        QTest::newRow("plain-text notes") << "notes.stxt"
                                          << "notes[*] - Kuvo - 3.3.3" << false << true << false;
        QTest::newRow("older edition") << "alfa.kvo"
                                       << "alfa[*] - Kuvo - 3.3.3" << false << true << false;
        QTest::newRow("musicxml") << "song.musicxml"
                                  << "song[*] - Kuvo - 3.3.3" << false << true << false;
    }

    // The title, file path and marks come from the file alone, whatever the
    // reader then makes of its content.
    void titleAndState()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QFETCH(bool, hasFilePath);
        QFETCH(bool, modified);
        QFETCH(bool, pristine);
        WindowServices services;
        QString path;
        if (!fileName.isEmpty()) {
            path = services.folder.filePath(fileName);
            // The rows with a file all get the same bytes, whatever their suffix, so differences
            // between them can only come from the name. A reader may well reject this content;
            // boxes are not checked here.
            writeFile(path, qCompress(QByteArrayLiteral("<score/>"), 9));
        }
        // The window may schedule its own deletion if the reader rejects the content. The QPointer
        // then turns null in deleteScheduledWindows(), and the final delete does nothing instead
        // of freeing it twice.
        QPointer<SorvanelMain> window = newWindow(path);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->windowFilePath(), hasFilePath ? path : QString());
        QCOMPARE(window->isWindowModified(), modified);
        QCOMPARE(window->pristine, pristine);
        if (path.isEmpty()) {
            QVERIFY(window->document);
            QCOMPARE(services.keeper.windows, QList<QWidget *>{window.data()});
        }
        deleteScheduledWindows();
        delete window;
    }

    void refusedSuffixes_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        const QString directly = QStringLiteral("The selected file cannot be opened directly. | ");
        QTest::newRow("tuning") << "maqam.stu"
                                << directly +
                                       "Tuning files can be imported using the Import button in the Tuning "
                                       "window.";
        QTest::newRow("accidental") << "koma.sac"
                                    << directly +
                                           "Accidental files can be imported using the Import button in the "
                                           "Symbols window.";
        QTest::newRow("sample pack") << "ud.ssp"
                                     << directly + "Sample packs can be loaded in the Staves window.";
        QTest::newRow("unknown")
            << "notes.txt"
            << "The selected file could not be opened. | The file has an unknown file extension";
        QTest::newRow("no suffix")
            << "README"
            << "The selected file could not be opened. | The file has an unknown file extension";
    }

    // A refused file gets one box, and the window goes without a document
    // and without ever being registered.
    void refusedSuffixes()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        WindowServices services;
        // The spy is connected before the window is built, so a registration made inside the
        // constructor would be counted too.
        QSignalSpy announced(&services.keeper, &WindowKeeper::windowsChanged);
        const QString path = services.folder.filePath(fileName);
        writeFile(path, "data");
        QPointer<SorvanelMain> window = newWindow(path);
        QCOMPARE(reporter->texts(), QStringList{message});
        // The box has already been shown when the constructor returns, yet the object still exists
        // and can be asked for its document; only deleteScheduledWindows() removes it.
        QVERIFY(!window->document);
        deleteScheduledWindows();
        QVERIFY(window.isNull());
        // Checked after the deletion, so the count of zero covers the destructor as well as the
        // constructor.
        QCOMPARE(announced.count(), 0);
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        // Null and empty differ: QByteArray() is null and leaves the file unwritten, while
        // QByteArray("") is empty but not null and creates a file of zero bytes.
        QTest::addColumn<QByteArray>("content"); // null: no such file
        QTest::addColumn<QString>("message");
        const QString missing = QStringLiteral(" | Error message: No such file or directory");
        QTest::newRow("missing score")
            << "gone.kuvo" << QByteArray() << "The score \"gone\" could not be opened." + missing;
        QTest::newRow("missing notes")
            << "gone.stxt" << QByteArray() << "The CSV score \"gone\" could not be opened." + missing;
        QTest::newRow("missing alfa")
            << "gone.kvo" << QByteArray() << "The Kuvo-Alfa score \"gone\" could not be opened." + missing;
        QTest::newRow("missing xml") << "gone.xml" << QByteArray()
                                     << "The Xml file \"gone\" could not be opened." + missing;
        // The reader's reason leads where it knows one; the file is named.
        const QString decompression =
            QStringLiteral("The score could not be opened because of a decompression error. | File: ");
        QTest::newRow("not compressed")
            << "plain.kuvo" << QByteArray("<score/>") << decompression + QStringLiteral("plain.kuvo");
        // Bytes that are no container are said to be no score file.
        QTest::newRow("empty") << "empty.kuvotemp" << QByteArray("")
                               << ReaderLimits::notAScoreFile() + QStringLiteral(" | File: empty.kuvotemp");
        // Eight bytes: the first four become a big-endian length, the other four stay zero. They
        // stand where the zlib header should begin, so the stream of "x" appended after them is
        // not found at its place.
        QByteArray noContainer(8, '\0');
        qToBigEndian<quint32>(0xfffffff0u, noContainer.data());
        QTest::newRow("no container")
            << "hostile.kuvo" << noContainer + qCompress("x").mid(4)
            << ReaderLimits::notAScoreFile() + QStringLiteral(" | File: hostile.kuvo");
        // A length no zlib stream of this size can reach: refused before
        // anything of that size is allocated.
        QByteArray hostile(4, '\0');
        // qCompress() puts the unpacked size before the zlib stream as four big-endian bytes. Here
        // mid(4) drops the true size, 1, and 0xfffffff0 takes its place: a valid stream of one
        // byte that claims to unpack to 4294967280.
        qToBigEndian<quint32>(0xfffffff0u, hostile.data());
        QTest::newRow("hostile length")
            << "hostile.kuvo" << hostile + qCompress("x").mid(4)
            << ReaderLimits::scoreTooLarge() + " | " +
                   ReaderLimits::unpacksTooLarge(0xfffffff0u, ReaderLimits::maxContainerTextBytes);
        // ".mxl" is an archive, read by the MusicXML decoder as in every import.
        QTest::newRow("mxl that is no archive")
            << "song.mxl" << qCompress(QByteArrayLiteral("<score/>"), 9)
            << "The Xml file \"song\" could not be opened. | Error message: The file is not a compressed "
               "MusicXML file.";
    }

    void unreadableFiles()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        WindowServices services;
        const QString path = services.folder.filePath(fileName);
        if (!content.isNull())
            writeFile(path, content);
        QPointer<SorvanelMain> window = newWindow(path);
        // Guards the next line, as first() must not be called on an empty list. Only the first box
        // is compared; later ones would not fail the test.
        QVERIFY(!reporter->texts().isEmpty());
        QCOMPARE(reporter->texts().first(), message);
        deleteScheduledWindows();
        QVERIFY(window.isNull());
    }

    void closingAsksAboutChanges_data()
    {
        QTest::addColumn<QString>("filePath");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("staysOpen");
        const QString untitled = QStringLiteral("Do you want to save this score? | ");
        // The folder as the system writes it: no backslashes here.
        const QString saz = QStringLiteral(
            "Do you want to save your changes to \"Saz\"? | This file is saved in:\n/Scores/Saz");
        QTest::newRow("untitled, cancel") << "" << int(QMessageBox::Cancel) << untitled << true;
        QTest::newRow("untitled, discard") << "" << int(QMessageBox::Discard) << untitled << false;
        // The question names the base name and the folder, both taken from the path:
        // "/Scores/Saz/Saz.kuvo" gives "Saz" and "/Scores/Saz".
        QTest::newRow("named, cancel") << "/Scores/Saz/Saz.kuvo" << int(QMessageBox::Cancel) << saz << true;
        // A save that does not happen (here the folder does not exist) keeps
        // the window and its changes.
        QTest::newRow("named, save fails") << "/Scores/Saz/Saz.kuvo" << int(QMessageBox::Save) << saz << true;
    }

    void closingAsksAboutChanges()
    {
        QFETCH(QString, filePath);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, staysOpen);
        WindowServices services;
        QPointer<SorvanelMain> window = newWindow(QString());
        window->show();
        // The path is set by hand on a new score, so no file needs to exist. The bar appended next
        // makes the window modified, without which closing would ask nothing.
        window->setWindowFilePath(filePath);
        window->document->appendBar();
        QVERIFY(window->isWindowModified());
        // The answer must be queued before the trigger, because the close action shows its box and
        // takes the answer before trigger() returns.
        reporter->answers.enqueue(QMessageBox::StandardButton(answer));
        window->form->actionClose->trigger();
        QCOMPARE(reporter->texts().first(), question);
        QCOMPARE(reporter->messages.first().defaultButton, QMessageBox::Save);
        // A failed save shows a second box after the question. value(1) gives an empty string if
        // there is none, so the comparison fails cleanly instead of reading past the list.
        if (answer == QMessageBox::Save)
            QCOMPARE(reporter->texts().value(1), QStringLiteral("The score could not be saved. | "));
        deleteScheduledWindows();
        QCOMPARE(!window.isNull(), staysOpen);
        if (staysOpen) {
            QVERIFY(window->isVisible());
            QVERIFY(window->isWindowModified());
            QVERIFY(window->document);
        }
        // Removes the window in the rows where it stayed open; in the discard row the pointer is
        // already null and this does nothing.
        delete window;
    }

    void anUnchangedWindowClosesWithoutAsking()
    {
        WindowServices services;
        QPointer<SorvanelMain> window = newWindow(QString());
        window->show();
        QVERIFY(window->close());
        deleteScheduledWindows();
        QVERIFY(window.isNull());
        QVERIFY(reporter->messages.isEmpty());
        QVERIFY(services.keeper.windows.isEmpty());
    }

    // Every edit marks the window, tells the registry, and leaves the
    // untouched state for good; undoing it keeps the mark.
    void editsMarkTheWindow()
    {
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        // Connected after the window is built, so its own registration is not counted and the
        // signal must come from the edit.
        QSignalSpy announced(&services.keeper, &WindowKeeper::windowsChanged);
        // Cleared by hand so that finding it true below proves the edit set it, not the
        // construction.
        window.performanceStale = false;
        window.document->appendBar();
        QVERIFY(window.isWindowModified());
        QVERIFY(!window.pristine);
        QVERIFY(window.performanceStale);
        QVERIFY(announced.count() >= 1);
        window.undoAction->trigger();
        QVERIFY(window.isWindowModified());
        QCOMPARE(window.undoAction->text(), QStringLiteral("Undo"));
        // An enabled redo shows that the trigger really undid the edit, so the mark above was kept
        // through an undo and not merely left alone.
        QCOMPARE(window.redoAction->isEnabled(), true);
    }

    void anUntouchedFirstWindowMakesWay_data()
    {
        QTest::addColumn<bool>("firstEdited");
        QTest::newRow("untouched") << false;
        QTest::newRow("edited") << true;
    }

    void anUntouchedFirstWindowMakesWay()
    {
        QFETCH(bool, firstEdited);
        WindowServices services;
        // openWindow() is used here because it keeps the firstWindowPending state: set after the
        // first call, cleared by the second, which also closes the first window if it is still
        // untouched.
        QPointer<SorvanelMain> first = SorvanelMain::openWindow(QString());
        if (firstEdited)
            first->document->appendBar();
        QVERIFY(services.keeper.firstWindowPending);
        QPointer<SorvanelMain> second = SorvanelMain::openWindow(QString());
        QVERIFY(!services.keeper.firstWindowPending);
        deleteScheduledWindows();
        QCOMPARE(first.isNull(), !firstEdited);
        // Only the first time: a third window closes nothing.
        QPointer<SorvanelMain> third = SorvanelMain::openWindow(QString());
        deleteScheduledWindows();
        QVERIFY(!second.isNull());
        // Deletes whatever is left; in the untouched row the first pointer is null by now, which
        // delete accepts.
        for (SorvanelMain *window : {first.data(), second.data(), third.data()})
            delete window;
    }

    // A window asked for while another is being built (whose box runs a
    // nested event loop) opens once that one is complete, not inside it.
    void openingWaitsForTheWindowBeingBuilt()
    {
        WindowServices services;
        struct Reentering : RecordingReporter
        {
            QList<int> windowsSeen;
            bool builtInside = false;
            WindowKeeper *keeper = nullptr;
            QMessageBox::StandardButton ask(QWidget *parent, const Message &message) override
            {
                // Runs while the refused window's constructor is waiting for its box. openWindow()
                // has to return null here and only remember the request; a window returned now
                // would have been built inside the other one.
                builtInside |= SorvanelMain::openWindow(QString()) != nullptr;
                windowsSeen << keeper->windows.size();
                return RecordingReporter::ask(parent, message);
            }
        } reentering;
        reentering.keeper = &services.keeper;
        // The refused ".stu" file is what brings up a box during construction and so leads into
        // ask() above.
        MessageReporter::install(&reentering);
        const QString path = services.folder.filePath(QStringLiteral("maqam.stu"));
        writeFile(path, "data");
        QPointer<SorvanelMain> refused = newWindow(path);
        // Put back before the first check: a failing QCOMPARE returns from the test, and the
        // reporter installed until then is a local object that would be gone.
        MessageReporter::install(reporter);
        QVERIFY(!reentering.builtInside);
        QCOMPARE(reentering.windowsSeen, QList<int>{0});
        QVERIFY(services.keeper.windows.isEmpty());
        // The remembered request is carried out by the event loop, so the registry goes from 0
        // windows to 1 here. The refused window never enters it.
        QCoreApplication::processEvents();
        QCOMPARE(services.keeper.windows.size(), 1);
        deleteScheduledWindows();
        QVERIFY(refused.isNull());
        delete services.keeper.windows.first();
    }

    void escape_data()
    {
        QTest::addColumn<bool>("withCue");
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("clearsLoops");
        // With a cue set, Escape removes the cue and leaves the loop flags alone; the flags are
        // cleared only in the row with the optional loop category.
        QTest::newRow("cue set") << true << int(NObjects::CategoryNote) << false;
        QTest::newRow("optional loop") << false << int(NObjects::CategoryOptionalLoop) << true;
        QTest::newRow("otherwise nothing") << false << int(NObjects::CategoryNote) << false;
    }

    void escape()
    {
        QFETCH(bool, withCue);
        QFETCH(int, category);
        QFETCH(bool, clearsLoops);
        WindowServices services;
        SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
        window.show();
        NObjects::NPaper *paper = window.document;
        QList<NObjects::NLineSlot *> columns = paper->lines.first()->lineSlots;
        // Marks the columns of the first line with 1 so that clearing shows: Escape in the loop
        // row turns them to -1, and the first and last column are compared.
        for (NObjects::NLineSlot *column : columns)
            column->optionalLoopFlag = 1;
        if (withCue) {
            paper->setCue(columns.first());
            QCoreApplication::processEvents();
        }
        paper->toolCategory = category;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent straight to the window, so the test does not depend on the window having keyboard
        // focus.
        QCoreApplication::sendEvent(&window, &escape);
        QCoreApplication::processEvents();
        QCOMPARE(paper->cueItem, static_cast<QGraphicsItem *>(nullptr));
        QCOMPARE(columns.first()->optionalLoopFlag, clearsLoops ? -1 : 1);
        QCOMPARE(columns.last()->optionalLoopFlag, clearsLoops ? -1 : 1);
    }

    void registryFollowsTheWindow()
    {
        WindowServices services;
        QSignalSpy tunings(&services.keeper, &WindowKeeper::tuningsChanged);
        auto *window = newWindow(QString());
        QCOMPARE(services.keeper.windows.size(), 1);
        QCOMPARE(tunings.count(), 1);
        // A plain delete, with no event loop run, must already take the window off the registry
        // and announce the tunings a second time; the first announcement came from its
        // construction.
        delete window;
        QVERIFY(services.keeper.windows.isEmpty());
        QCOMPARE(tunings.count(), 2);
    }
};

KUVO_TEST_MAIN(TestSorvanelMain)
#include "tst_sorvanelmain.moc"
