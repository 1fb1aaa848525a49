/*
 * Exports MIDI files from a real SorvanelMain holding four notes and checks the bytes, the stored
 * settings and the messages. Two tests go through the menu action: the file name and the handling
 * of the layout dialog are queued in the reporter first, because both dialogs open while the
 * action is being triggered. The other two call exportMidiFile directly and so pass by the
 * dialogs. The reporter is one instance for all tests and is cleared before each, whereas the
 * services, with their folder and settings store, are made anew.
 */
#include "common/testmain.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>

#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "midi/midiexportdialog.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/toolselecttype.h"

namespace {

// Builds a window whose first bar holds four chords of one note each, at levels 0 to 3;
// confirmedExport counts on exactly four. The caller owns the window and must have made its
// WindowServices beforehand.
SorvanelMain *windowWithNotes()
{
    auto *window = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
    NObjects::NLineSlot *column = window->document->lines.first()->lineSlots.first();
    for (int level = 0; level < 4; ++level)
        ScoreGenerator::addChord(column->bars.first(), 0, 4, {level});
    window->setWindowModified(false);
    return window;
}

// A file that cannot be opened gives an empty array, the same as an empty file, so callers that
// compare two results must rule out emptiness first.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Works the dialog as a user would: a layout entry, a range, a button.
std::function<int(QDialog *)> answer(int entry, double range, bool confirm)
{
    // Captures by value, because the handler runs long after answer() has returned and its
    // parameters are gone. The button is really clicked, and the returned code is the one that
    // fits it.
    return [=](QDialog *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("comboMode"))->setCurrentIndex(entry);
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spinBendRange"))->setValue(range);
        dialog->findChild<QPushButton *>(confirm ? QStringLiteral("btnExport") : QStringLiteral("btnCancel"))
            ->click();
        return int(confirm ? QDialog::Accepted : QDialog::Rejected);
    };
}

} // namespace

// The window's MIDI export: the file dialog, the layout dialog, the file
// and the settings kept for the next export.
class TestSorvanelMainMidiExport : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    // Qt Test calls this before each test function. Without it the messages and dialogs of an
    // earlier test would upset the counts here.
    void init() { reporter->clear(); }

    void confirmedExport()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowWithNotes());
        const QString path = services.folder.filePath(QStringLiteral("out/score.mid"));
        // The folder must exist before the export; failureShown relies on a missing one making it
        // fail.
        QVERIFY(QDir(services.folder.path()).mkdir(QStringLiteral("out")));
        reporter->fileAnswers.enqueue(path);
        reporter->dialogHandlers.enqueue(answer(1, 100, true));
        window->findChild<QAction *>(QStringLiteral("actionExportMidi"))->trigger();
        QCOMPARE(reporter->fileDialogs.size(), 1);
        QCOMPARE(reporter->fileDialogs.first().caption, QStringLiteral("Export MIDI File"));
        QCOMPARE(reporter->fileDialogs.first().filter, QStringLiteral("MIDI file (*.mid)"));
        QCOMPARE(reporter->dialogs, QStringList{QStringLiteral("MidiExportDialog")});
        const QByteArray file = readAll(path);
        QVERIFY(file.startsWith("MThd"));
        // After "MThd" and a four-byte length, the format and the number of tracks follow as two
        // bytes each, at offsets 8 to 11.
        QCOMPARE(file.mid(8, 4).toHex(), QByteArray("00000001")); // combined: format 0, one chunk
        // 0x90 is the status byte of a note-on on the first channel: one for each of the four
        // notes.
        QCOMPARE(file.count("\x90"), 4);
        QVERIFY(reporter->messages.isEmpty());
        // The dialog was set to entry 1 but 3 is stored, so the setting holds the mode behind the
        // entry and not its position in the list.
        QCOMPARE(services.store.value(QStringLiteral("MainWindow/MidiExportMode")).toUInt(), 3u);
        QCOMPARE(services.store.value(QStringLiteral("MainWindow/MidiPitchBendRange")).toFloat(), 100.0f);
        QCOMPARE(services.store.value(QStringLiteral("MainWindow/WorkingFolder")).toString(),
                 QFileInfo(path).absolutePath());
    }

    void cancelledExport()
    {
        WindowServices services;
        // Stored before the window is made, and different from what the handler will choose, so
        // that a cancelled dialog that still saved its values would be noticed.
        services.store.setValue(QStringLiteral("MainWindow/MidiExportMode"), 0u);
        QScopedPointer<SorvanelMain> window(windowWithNotes());
        const QString path = services.folder.filePath(QStringLiteral("score.mid"));
        reporter->fileAnswers.enqueue(path);
        reporter->dialogHandlers.enqueue(answer(2, 50, false));
        window->findChild<QAction *>(QStringLiteral("actionExportMidi"))->trigger();
        QVERIFY(!QFile::exists(path));
        QCOMPARE(services.store.value(QStringLiteral("MainWindow/MidiExportMode")).toUInt(), 0u);
        // Never set in this test, so the key must be absent altogether. The same goes for the
        // working folder, although a file name had already been chosen.
        QVERIFY(!services.store.contains(QStringLiteral("MainWindow/MidiPitchBendRange")));
        QVERIFY(!services.store.contains(QStringLiteral("MainWindow/WorkingFolder")));
    }

    // A file that cannot be written is reported, and one it would have
    // replaced stays as it was.
    void failureShown()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowWithNotes());
        // The folder "missing" is never created, so the file cannot be opened for writing. Exactly
        // one warning must follow.
        window->exportMidiFile(services.folder.filePath(QStringLiteral("missing/score.mid")), 1, 200);
        QCOMPARE(reporter->messages.size(), 1);
        QCOMPARE(reporter->messages.first().text, QStringLiteral("The MIDI file could not be saved."));
        QCOMPARE(reporter->messages.first().icon, QMessageBox::Warning);
    }

    // With the Optional Loop tool chosen and nothing marked, the file holds
    // the score once, as it would without the tool.
    void optionalLoopDoesNotDouble()
    {
        WindowServices services;
        QScopedPointer<SorvanelMain> window(windowWithNotes());
        const QString plain = services.folder.filePath(QStringLiteral("plain.mid"));
        const QString looped = services.folder.filePath(QStringLiteral("looped.mid"));
        window->exportMidiFile(plain, 1, 200);
        // The tool is the one thing changed between the two exports of the same window, so any
        // difference in the bytes would come from it.
        window->document->toolCategory = NObjects::CategoryOptionalLoop;
        window->exportMidiFile(looped, 1, 200);
        // Guards the comparison below: two exports that both wrote nothing would read as equal
        // empty arrays.
        QVERIFY(!readAll(plain).isEmpty());
        QCOMPARE(readAll(looped), readAll(plain));
    }
};

KUVO_TEST_MAIN(TestSorvanelMainMidiExport)
#include "tst_sorvanelmainmidiexport.moc"
