/*
 * Tests the studio window as a user meets it, through its actions, spin box and combo boxes,
 * together with a score window, the preferences window and a virtual JACK keyboard. The windows
 * reach shared objects through globals such as sharedClipboard, GlobalServices::sharedSampler and
 * MRecorder::midiRecorder. A test points these at objects on its own stack before it creates the
 * studio, and sets them back to null once the studio is gone. The longest test follows one take
 * from the keyboard through the recorder, the roll and the clipboard into the score document.
 */
#include "common/setuprequired.h"
#include "common/testmain.h"
#include "common/turkishinterface.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTranslator>
#include <QUndoCommand>
#include <RtMidi.h>
#include <thread>

#include "common/modeldump.h"
#include "common/testartefacts.h"
#include "common/windowservices.h"
#include "dialogs/preferenceswindow.h"
#include "dialogs/preferenceswindowform.h"
#include "kit/settingskeys.h"
#include "mainwindow/sorvanelmain.h"
#include "midi/midinote.h"
#include "midi/midirecorder.h"
#include "midi/midiroll.h"
#include "midi/midirollfixture.h"
#include "midi/midistudio.h"
#include "midi/midistudioform.h"
#include "playback/sorvanelsampler.h"
#include "score/npaper.h"
#include "score/sorvanelclipboard.h"
#include "services/globalservices.h"

namespace {

// jack_lsp lists the ports of a running JACK server and fails when there is none. A missing
// program, a crash, an error code or more than five seconds of waiting all count as no server.
bool jackRunning()
{
    QProcess probe;
    probe.start(QStringLiteral("jack_lsp"), QStringList());
    return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// RtMidi wants a pointer to a vector. Taking the message by value lets callers pass a braced list
// of bytes.
void send(RtMidiOut &out, std::vector<unsigned char> message)
{
    out.sendMessage(&message);
}

// Counts the chord entries of a model dump, either the rests or the sounding ones. Lines are
// trimmed first, so the depth of indentation does not matter, and the space after "chord" keeps
// longer words from matching.
int chordLines(const QString &dump, bool rests)
{
    int count = 0;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const QString item = line.trimmed();
        if (item.startsWith(QStringLiteral("chord ")) && item.contains(QStringLiteral(" rest ")) == rests)
            ++count;
    }
    return count;
}

} // namespace

// The studio beside a score window: its controls, and a take played on a
// virtual JACK keyboard, recorded, copied and pasted into the score.
class TestMidiStudio : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set before any test creates MIDI objects, because Qt Test runs this slot first. The
        // second variable stops the JACK library from starting a server by itself when none is
        // running.
        qputenv("KUVO_MIDI_API", "jack");
        qputenv("JACK_NO_START_SERVER", "1");
        SorvanelMain::connectMidiStudios();
    }

    void newWindow()
    {
        WindowServices services;
        SorvanelClipboard clipboard;
        // The pointer refers to a local object, so both windows are deleted and the pointer
        // cleared before the function returns.
        sharedClipboard = &clipboard;
        auto *score = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
        auto *studio = new MidiStudio;
        // [*] is Qt's placeholder for the modified mark. windowTitle() returns it as written, so
        // it is removed before the comparison.
        QCOMPARE(studio->windowTitle().remove(QStringLiteral("[*]")),
                 QStringLiteral("MIDI Recording - Kuvo"));
        QCOMPARE(studio->ui->comboInst->count(), 16);
        QCOMPARE(studio->ui->comboInst->itemText(0), QStringLiteral("Kanun"));
        QCOMPARE(studio->ui->comboInst->itemText(15), QStringLiteral("Sawtooth"));
        QCOMPARE(studio->ui->comboInst->itemText(9), QStringLiteral("Bendir"));
        // The studio is not handed the score window, yet its tunings have to match those of the
        // score's document.
        QCOMPARE(studio->ui->comboTuning->count(), score->document->tunings.size());
        QVERIFY(studio->ui->actionMetronome->isChecked());
        // With no selection there is nothing to cut, but Copy stays available because it then
        // takes the whole roll.
        QVERIFY(!studio->ui->actionCut->isEnabled());
        QVERIFY(studio->ui->actionCopy->isEnabled());
        QCOMPARE(studio->ui->labelTime->text(), QStringLiteral("Bar: 1  Beat: 1"));
        QCOMPARE(studio->ui->remote->width(), 342);

        // Value 12 is a triplet grid and turns triplets on, and 8 turns them off again. Value 0
        // means no grid, so the Quantize command itself is disabled.
        studio->ui->actionQuantize12->trigger();
        QVERIFY(studio->roll->allowTriplets);
        studio->ui->actionQuantize8->trigger();
        QVERIFY(!studio->roll->allowTriplets);
        studio->ui->actionQuantize0->trigger();
        QVERIFY(!studio->ui->actionQuantize->isEnabled());

        // Without an open input Record is refused with the recorder's box.
        RecordingReporter::instance()->messages.clear();
        // Triggering a checkable action checks it first, so a refused recording has to uncheck it
        // again, or the button would show a take that is not running.
        studio->ui->actionRecord->trigger();
        QVERIFY(!studio->ui->actionRecord->isChecked());
        QVERIFY(!studio->roll->recording);
        QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
        QCOMPARE(RecordingReporter::instance()->messages.first().text,
                 QStringLiteral("MIDI input cannot be accessed."));
        delete studio;
        delete score;
        sharedClipboard = nullptr;
    }

    // The interface language switched in the preferences: the studio's
    // menus, time display and Window menu follow at once; its Record menu
    // and the undo text of a take say "Kayıt" (a recording), not "Kaydet".
    void followsTheLanguage()
    {
        WindowServices services;
        auto *score = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
        auto *studio = new MidiStudio;
        // The scoped pointer lets the test end the Turkish interface halfway through with reset()
        // and check the way back to English as well.
        QScopedPointer<TurkishInterface> turkish(new TurkishInterface);
        QVERIFY(turkish->isLoaded());
        studio->retranslate();
        QCOMPARE(studio->ui->menuRecord->title(), QStringLiteral("Kayıt"));
        QCOMPARE(studio->ui->actionRecord->text(), QStringLiteral("Kayıt"));
        QCOMPARE(studio->ui->labelTime->text(), QStringLiteral("Ölçü: 1  Vuruş: 1"));
        QStringList entries;
        for (QAction *action : studio->ui->menuWindow->actions())
            entries << action->text();
        QVERIFY2(entries.contains(QStringLiteral("1. Adsız")), qPrintable(entries.join(QLatin1Char(','))));
        // Looks the text up in the context of the roll class, since the undo text of a take is
        // translated there and not in the window.
        QCOMPARE(QCoreApplication::translate("MidiObjects::MidiRoll", "Record"), QStringLiteral("Kayıt"));
        turkish.reset();
        studio->retranslate();
        QCOMPARE(studio->ui->menuRecord->title(), QStringLiteral("Record"));
        delete studio;
        delete score;
    }

    // The preferences window, beside the studio, reaches it by name: a
    // language chosen there retranslates the studio's menus, and a stored
    // preference it announces is loaded again.
    void followsThePreferencesWindow()
    {
        WindowServices services;
        QTranslator turkish;
        QVERIFY(turkish.load(QStringLiteral(":/tr/sorvanel_tr")));
        // Both globals are in place before the studio is built and are cleared only after it is
        // destroyed, so it does not see a dangling pointer.
        GlobalServices::appTranslator = &turkish;
        PreferencesWindow preferences;
        GlobalServices::preferencesWindow = &preferences;
        QScopedPointer<MidiStudio> studio(new MidiStudio);
        // Entry 1 of the language box is Turkish and entry 0 English. No retranslate() is called
        // here: the change has to reach the studio from the preferences window.
        preferences.ui->comboLang->setCurrentIndex(1);
        QCOMPARE(studio->ui->menuRecord->title(), QStringLiteral("Kayıt"));
        preferences.ui->comboLang->setCurrentIndex(0);
        QCOMPARE(studio->ui->menuRecord->title(), QStringLiteral("Record"));

        // Storing the opposite of the present state makes the check independent of the default.
        // The new value is written to the store first, since the announcement makes the studio
        // read it from there.
        const bool metronome = studio->ui->actionMetronome->isChecked();
        services.store.setValue(SettingsKeys::groupMIDI + QLatin1Char('/') + SettingsKeys::keyMetronome,
                                !metronome);
        preferences.emitAppPrefsChanged();
        QCOMPARE(studio->ui->actionMetronome->isChecked(), !metronome);
        studio.reset();
        GlobalServices::preferencesWindow = nullptr;
        GlobalServices::appTranslator = nullptr;
    }

    // The Edit menu opens with Undo and Redo of the roll's edits, then a
    // separator before Cut; a language change makes them again in their
    // place, translated, without leaving the old pair behind.
    void editMenuUndoesTheRoll()
    {
        WindowServices services;
        auto *studio = new MidiStudio;
        QMenu *edit = studio->ui->menuEdit;
        // Describes the first three entries as text and shortcut, with - for a separator. It reads
        // the menu anew on each call, so it also sees actions that have been replaced.
        auto head = [edit] {
            QStringList entries;
            for (QAction *action : edit->actions().mid(0, 3))
                entries << (action->isSeparator()
                                ? QStringLiteral("-")
                                : action->text() + QLatin1Char(' ') + action->shortcut().toString());
            return entries;
        };
        const int size = edit->actions().size();
        QCOMPARE(head(), QStringList({"Undo Ctrl+Z", "Redo Ctrl+Y", "-"}));
        QCOMPARE(edit->actions().at(3), studio->ui->actionCut);

        // A bare command that changes nothing is enough to move the stack's index. The stack owns
        // it once it is pushed.
        auto *step = new QUndoCommand(QStringLiteral("Add Note"));
        studio->roll->undoStack.push(step);
        QVERIFY(edit->actions().at(0)->isEnabled());
        edit->actions().at(0)->trigger();
        QCOMPARE(studio->roll->undoStack.index(), 0);
        QVERIFY(edit->actions().at(1)->isEnabled());

        QScopedPointer<TurkishInterface> turkish(new TurkishInterface);
        QVERIFY(turkish->isLoaded());
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers directly, so the menu has been rebuilt when the call returns. An
        // equal number of entries shows that the old pair was removed.
        QCoreApplication::sendEvent(studio, &change);
        QCOMPARE(edit->actions().size(), size);
        // Redo names the step that was undone. "Add Note" stays English because the test passed it
        // as a plain string; only the prefix is translated.
        QCOMPARE(head(), QStringList({"Geri Al Ctrl+Z", "Yinele Add Note Ctrl+Y", "-"}));
        QCOMPARE(edit->actions().at(3), studio->ui->actionCut);
        // Triggers the new Redo action, which shows that it is connected to the same undo stack as
        // the one it replaced.
        edit->actions().at(1)->trigger();
        QCOMPARE(studio->roll->undoStack.index(), 1);
        turkish.reset();
        delete studio;
    }

    void takeIntoScore()
    {
        KUVO_REQUIRE_SETUP(jackRunning(), "No JACK server is running (test.sh starts one).");
        WindowServices services;
        SorvanelClipboard clipboard;
        sharedClipboard = &clipboard;
        NSampler::SorvanelSampler sampler(true);
        GlobalServices::sharedSampler = &sampler;
        RtMidiOut keyboard(RtMidi::UNIX_JACK, "Kuvo Studio Keyboard");
        // The virtual port has to exist before the recorder lists its inputs, or the search below
        // finds nothing and returns -1.
        keyboard.openVirtualPort("Keys");
        MRecorder::MidiRecorder recorder;
        MRecorder::midiRecorder = &recorder;
        const int port =
            recorder.inputPortNames().indexOf(QRegularExpression(QStringLiteral(".*Kuvo Studio.*")));
        QVERIFY(port >= 0);
        recorder.openInputPort(port);
        QVERIFY(recorder.inputOpen());

        auto *score = new SorvanelMain(nullptr, QString(), QString(), QString(), QString());
        auto *studio = new MidiStudio;
        studio->resize(900, 600);
        studio->show();
        // At 240 beats per minute a quarter lasts 250 ms, the time each key is held below. The
        // tempo has to be set before recording, which locks the box.
        studio->ui->spinTempo->setValue(240);
        studio->ui->actionRecord->trigger();
        QVERIFY(studio->roll->recording);
        QVERIFY(!studio->ui->spinTempo->isEnabled());
        QCOMPARE(sampler.currentOwner(), static_cast<QObject *>(studio->roll));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const int keys[] = {64, 65, 67, 69};
        for (int key : keys) {
            send(keyboard, {0x90, static_cast<unsigned char>(key), 100});
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            send(keyboard, {0x80, static_cast<unsigned char>(key), 0});
        }
        // The sleeps above do not run this thread's event loop. The macro processes events while
        // it waits, until the four notes are there or it times out.
        QTRY_COMPARE(studio->roll->notes.size(), 4);
        // Another owner of the synthesizer ends the take.
        QObject other;
        // The roll owns the sampler during a take. Losing it must stop the recording, release the
        // controls and still keep the notes as one undo step.
        sampler.setOwner(&other);
        QTRY_VERIFY(!studio->roll->recording);
        QVERIFY(!studio->ui->actionRecord->isChecked());
        QVERIFY(studio->ui->spinTempo->isEnabled());
        QCOMPARE(studio->roll->undoStack.count(), 1);
        QVERIFY(studio->isWindowModified());
        const QList<MidiObjects::MidiNote *> notes = studio->roll->notes.values();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(int(notes.at(i)->key), keys[i]);
        studio->roll->updateRoll();
        QCoreApplication::processEvents();
        TestArtefacts::save(studio->grab().toImage(), QStringLiteral("midistudio-take.png"));

        studio->ui->actionSelectAll->trigger();
        QVERIFY(studio->ui->actionCut->isEnabled());
        studio->ui->actionCopy->trigger();
        QVERIFY(clipboard.hasContent());
        // Key 64 lies on level 0 in the default tuning, so the first note played has to show up as
        // @0.
        QVERIFY(describeNotation(clipboard.clipBundle()).contains(QStringLiteral("@0")));
        QVERIFY(studio->ui->actionPaste->isEnabled());
        const QString before = ModelDump::dump(score->document);
        score->document->paste(clipboard.clipBundle(), true);
        score->document->reflowAll(false);
        const QString after = ModelDump::dump(score->document);
        QVERIFY(after != before);
        // At least four and not exactly four: the keys are timed by real sleeps, and a length that
        // is not a single note value is written as several tied chords.
        QVERIFY2(chordLines(after, false) >= 4, qPrintable(after.left(3000)));
        score->resize(900, 700);
        score->show();
        QCoreApplication::processEvents();
        TestArtefacts::save(score->grab().toImage(), QStringLiteral("midistudio-pasted-score.png"));

        // Closing asks once the window holds a take; Close lets it go.
        RecordingReporter::instance()->messages.clear();
        // The answers are queued before close() because the box is answered during that call.
        // Cancel keeps the window open, Close lets it go, and each attempt asks once, which makes
        // two messages.
        RecordingReporter::instance()->answers.enqueue(QMessageBox::Cancel);
        QVERIFY(!studio->close());
        RecordingReporter::instance()->answers.enqueue(QMessageBox::Close);
        QVERIFY(studio->close());
        QCOMPARE(RecordingReporter::instance()->messages.size(), 2);
        deleteScheduledWindows();
        delete score;
        // The globals are cleared after both windows are gone and before the local recorder,
        // sampler and clipboard are destroyed.
        MRecorder::midiRecorder = nullptr;
        GlobalServices::sharedSampler = nullptr;
        sharedClipboard = nullptr;
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
KUVO_TEST_MAIN(TestMidiStudio)
#include "tst_midistudio.moc"
