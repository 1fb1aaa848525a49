/*
 * Drives the preferences window through its own controls and checks what lands in the store,
 * whether appPrefsChanged is emitted, and what the sound output, the MIDI ports and the
 * translators are told. A test builds WindowServices first, then its fakes, then the window, so
 * the window goes first at the end, while the services it uses still exist. Values the window
 * should load are stored before it is built. Dialogs and messages end up in RecordingReporter, one
 * instance shared by the tests and emptied before each of them.
 */
#include "common/testmain.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QGraphicsView>
#include <QLocale>
#include <QSignalSpy>
#include <QTranslator>

#include "app/startup.h"
#include "common/windowservices.h"
#include "dialogs/preferenceswindow.h"
#include "dialogs/preferenceswindowform.h"
#include "playback/fakeaudiobackend.h"
#include "playback/sorvanelsampler.h"
#include "services/midiinputs.h"

namespace {

// A synthesizer on a fake output with two stereo devices.
struct FakeSound
{
    // Borrowed: twoDevices fills it while the sampler is being built and hands the backend itself
    // over in the unique_ptr. Use it only while the sampler lives.
    FakeAudioBackend *output;
    NSampler::SorvanelSampler sampler;

    static std::unique_ptr<AudioBackend> twoDevices(FakeAudioBackend **output)
    {
        auto backend = std::make_unique<FakeAudioBackend>();
        // An id, a name and a channel count for each device. The ids 3 and 7 differ from the list
        // positions 0 and 1, so a test can tell which of the two was used: choosing Headphones
        // stores 1 but opens 7.
        backend->deviceList = {{3, QStringLiteral("Speakers"), 2}, {7, QStringLiteral("Headphones"), 2}};
        *output = backend.get();
        return backend;
    }
    // The sampler is complete before it is published, and the destructor withdraws the pointer
    // before the members are destroyed.
    FakeSound() : sampler(twoDevices(&output)) { GlobalServices::sharedSampler = &sampler; }
    ~FakeSound() { GlobalServices::sharedSampler = nullptr; }
};

// Takes the place of the system's MIDI ports: names is the list reported, and opened records the
// index of each port asked for, in order.
struct FakeMidiPorts
{
    QStringList names;
    QList<int> opened;
    FakeMidiPorts(QStringList ports) : names(std::move(ports))
    {
        // Both functions capture this, so the object must stay where it was built until the
        // destructor replaces them. The list is read afresh at each call, so a test moves or
        // unplugs ports by assigning names.
        MidiInputs::install([this] { return names; }, [this](int index) { opened << index; });
    }
    ~FakeMidiPorts() { MidiInputs::install(nullptr, nullptr); }
};

} // namespace

// The preferences window: what it shows from the store, what each control
// stores and announces, and the services it acts on directly.
class TestPreferencesWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Without it, messages counted
    // in one test could come from an earlier one.
    void init() { RecordingReporter::instance()->clear(); }

    void anEmptyStoreShowsTheDefaults()
    {
        WindowServices services;
        FakeSound sound;
        PreferencesWindow window;
        Ui_PreferencesWindow &ui = *window.ui;
        QCOMPARE(window.currentPage, 0);
        QVERIFY(ui.actionGeneral->isChecked());
        QCOMPARE(ui.comboLang->currentText(), QStringLiteral("English"));
        for (QCheckBox *on :
             {ui.checkAccdAEU, ui.checkAccdTFM, ui.checkAccdQuarter, ui.checkScale12, ui.checkScaleMaqam,
              ui.checkScaleMicro, ui.checkIncompat, ui.checkUpdate, ui.checkReverb, ui.checkFollowMe,
              ui.checkAuditionNotes, ui.checkFollowRecording})
            QVERIFY2(on->isChecked(), qPrintable(on->objectName()));
        for (QCheckBox *off : {ui.checkAccdHelm, ui.checkAutopan, ui.checkOpenGL})
            QVERIFY2(!off->isChecked(), qPrintable(off->objectName()));
        QCOMPARE(ui.comboSoundOut->currentText(), QStringLiteral("Speakers"));
        // Position 1 means 128 x 2^1 = 256 frames, which the label gives as 6 ms.
        QCOMPARE(ui.sliderLatency->value(), 1);
        QCOMPARE(ui.lblLatency->text(), QStringLiteral("6 ms"));
        QCOMPARE(ui.sliderVolume->value(), 30);
        QCOMPARE(ui.comboMetroInstrument->currentIndex(), 0);
        QCOMPARE(ui.comboRender->currentIndex(), 2);
        QCOMPARE(ui.comboVoiceColor->currentIndex(), 0);
        QCOMPARE(window.paperColor.color, QColor(248, 248, 240));
        QCOMPARE(ui.lblLyrics->font().family(), QStringLiteral("Georgia"));
        QCOMPARE(ui.lblFloater->font().pixelSize(), 18);
        QCOMPARE(ui.comboMidiIn->count(), 0); // no MIDI recorder
        // Loading stores nothing.
        QVERIFY(services.store.allKeys().isEmpty());
    }

    void storedLanguage_data()
    {
        // The stored code is matched in any of these three spellings, and an unknown one such as
        // de falls back to English at index 0.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::newRow("Tr") << "Tr" << 1;
        QTest::newRow("TR") << "TR" << 1;
        QTest::newRow("tr") << "tr" << 1;
        QTest::newRow("En") << "En" << 0;
        QTest::newRow("other") << "de" << 0;
    }
    void storedLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        WindowServices services;
        // Stored before the window is built, and the window is not shown: the index checked is the
        // one its construction set.
        services.store.setValue(QStringLiteral("Sorvanel/Language"), stored);
        PreferencesWindow window;
        QCOMPARE(window.ui->comboLang->currentIndex(), index);
    }

    void latencyPositions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        // The labels agree with buffers of 128 x 2^position frames at 44,100 frames a second,
        // rounded: 128 frames last 2.9 ms, 256 last 5.8 ms and 4096 last 92.9 ms.
        const char *labels[] = {"3 ms", "6 ms", "12 ms", "23 ms", "46 ms", "93 ms"};
        for (int i = 0; i < 6; ++i)
            QTest::newRow(labels[i]) << i << QString::fromLatin1(labels[i]);
    }
    void latencyPositions()
    {
        QFETCH(int, position);
        QFETCH(QString, label);
        WindowServices services;
        FakeSound sound;
        // The slider has to start somewhere else, because setting the value it already has emits
        // nothing. Position 0 is therefore reached from 5, and the others from 0.
        services.store.setValue(QStringLiteral("Sound/OutputLatency"), position == 0 ? 5 : 0);
        PreferencesWindow window;
        QSignalSpy announced(&window, &PreferencesWindow::appPrefsChanged);
        // Taken after the window is built, so that only the reopening caused by the slider is
        // counted.
        const int opens = sound.output->opens;
        window.ui->sliderLatency->setValue(position);
        QCOMPARE(window.ui->lblLatency->text(), label);
        QCOMPARE(services.store.value(QStringLiteral("Sound/OutputLatency")).toInt(), position);
        // The output is reopened with buffers of 128 x 2^position frames.
        QCOMPARE(sound.output->opens, opens + 1);
        QCOMPARE(sound.output->openedFrames, 128u << position);
        QCOMPARE(announced.count(), 0);
    }

    // The language switches live: the program's texts, Qt's own (standard
    // buttons, the XML reader's errors) and the locale of dates and sizes.
    void choosingTurkishStoresTrAndAnnouncesNothing()
    {
        WindowServices services;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/tr/sorvanel_tr")));
        QTranslator qtTranslator;
        QVERIFY(Startup::loadQtTranslation(qtTranslator));
        // The translators are loaded but not installed here, so the Turkish texts below can only
        // come from choosing the language in the window.
        GlobalServices::appTranslator = &translator;
        GlobalServices::qtTranslator = &qtTranslator;
        // A default-constructed QLocale is a copy of the current default, kept because the switch
        // changes the default for the whole process.
        const QLocale localeBefore;
        PreferencesWindow window;
        // Moved off its default so that the check after the switch can tell a kept selection from
        // a reset one. This change itself reports a restart notice and emits the signal, which is
        // why the reporter is cleared and the spy created only afterwards.
        window.ui->comboVoiceColor->setCurrentIndex(1);
        RecordingReporter::instance()->clear();
        QSignalSpy announced(&window, &PreferencesWindow::appPrefsChanged);
        const QDateTime december(QDate(2026, 12, 15), QTime(10, 0));

        window.ui->comboLang->setCurrentIndex(1);
        // Widgets get the change of language as a posted event, so their texts are checked only
        // after the queue has run.
        QCoreApplication::processEvents();
        QCOMPARE(services.store.value(QStringLiteral("Sorvanel/Language")).toString(), QStringLiteral("Tr"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tercihler"));
        QCOMPARE(window.ui->actionSound->text(), QStringLiteral("Çalma"));
        QCOMPARE(window.ui->comboLang->itemText(1), QStringLiteral("Türkçe"));
        QCOMPARE(window.ui->comboVoiceColor->currentIndex(), 1);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Evet"));
        QCOMPARE(QCoreApplication::translate("QXmlStream", "Premature end of document."),
                 QStringLiteral("Belgenin erken sonu."));
        QCOMPARE(QLocale().toString(december, QStringLiteral("d MMM yyyy")), QStringLiteral("15 Ara 2026"));
        window.ui->comboLang->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QCOMPARE(services.store.value(QStringLiteral("Sorvanel/Language")).toString(), QStringLiteral("En"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
        QCOMPARE(QLocale().toString(december, QStringLiteral("d MMM yyyy")), QStringLiteral("15 Dec 2026"));
        // Back and forth again: each translator is in the list once.
        window.ui->comboLang->setCurrentIndex(1);
        // The test lets no events run between these two changes, so the window has to end in
        // English with both of them still queued.
        window.ui->comboLang->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Preferences"));
        QCOMPARE(announced.count(), 0);
        // Unlike the working voice, the language gives no restart notice.
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
        QLocale::setDefault(localeBefore);
        // Both pointers lead to locals of this function and must not outlive them.
        GlobalServices::appTranslator = nullptr;
        GlobalServices::qtTranslator = nullptr;
    }

    // Escape closes the window, wherever the focus is in it; the window
    // lives on for the next time.
    void escapeCloses()
    {
        WindowServices services;
        PreferencesWindow window;
        window.show();
        QApplication::setActiveWindow(&window);
        // A child widget gets the real keyboard focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (QWidget *focus :
             {static_cast<QWidget *>(&window), static_cast<QWidget *>(window.ui->comboLang)}) {
            // The Escape of the round before hid the window. Showing the same object again also
            // proves that closing did not destroy it.
            window.show();
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY(!window.isVisible());
        }
    }

    // Each control stores its key at once; those the open windows follow
    // announce the change, the others do not.
    void everyControlStoresItsKey()
    {
        WindowServices services;
        FakeSound sound;
        PreferencesWindow window;
        Ui_PreferencesWindow &ui = *window.ui;
        QSignalSpy announced(&window, &PreferencesWindow::appPrefsChanged);
        // One control to operate, the key it must write, the value expected there, and whether the
        // change must emit appPrefsChanged.
        struct Row
        {
            std::function<void()> change;
            const char *key;
            QVariant value;
            bool announces;
        };
        // Each change moves its control away from the default, since setting the same state emits
        // nothing: autopan starts off and is switched on, while the other boxes are cleared. The
        // render quality emits activated by hand because Qt sends that signal only for a user's
        // choice, not for setCurrentIndex.
        const QList<Row> rows = {
            {[&] { ui.checkAccdAEU->setChecked(false); }, "Sorvanel/AccdAEU", false, false},
            {[&] { ui.checkAccdTFM->setChecked(false); }, "Sorvanel/AccdTFM", false, false},
            {[&] { ui.checkAccdQuarter->setChecked(false); }, "Sorvanel/AccdQuarter", false, false},
            {[&] { ui.checkScale12->setChecked(false); }, "Sorvanel/Scale12", false, false},
            {[&] { ui.checkScaleMaqam->setChecked(false); }, "Sorvanel/ScaleMaqam", false, false},
            {[&] { ui.checkScaleMicro->setChecked(false); }, "Sorvanel/ScaleMicro", false, false},
            {[&] { ui.checkIncompat->setChecked(false); }, "Sorvanel/WarnIncompat", false, true},
            {[&] { ui.checkUpdate->setChecked(false); }, "Update/Notify", false, true},
            {[&] { ui.sliderVolume->setValue(125); }, "Sound/Volume", 125, false},
            {[&] { ui.comboMetroInstrument->setCurrentIndex(3); }, "Sound/MetronomeInstrument", 3, true},
            {[&] { ui.checkReverb->setChecked(false); }, "Sound/Reverb", false, false},
            {[&] { ui.checkAutopan->setChecked(true); }, "Sound/Autopan", true, true},
            {[&] { ui.checkFollowMe->setChecked(false); }, "Sorvanel/EnsureCursorVisible", false, true},
            {[&] { ui.checkAuditionNotes->setChecked(false); }, "Sound/AuditionNotes", false, true},
            {[&] { emit ui.comboRender->activated(0); }, "Appearance/RenderQuality", 0, true},
            {[&] { ui.checkFollowRecording->setChecked(false); }, "MIDI/FollowCursor", false, true},
        };
        for (const Row &row : rows) {
            announced.clear();
            row.change();
            const QString key = QString::fromLatin1(row.key);
            // Compared as text so that one check fits booleans and numbers. It also catches a key
            // that was not written: that reads as an empty string, not as "false", whereas toBool
            // would give false for both.
            QCOMPARE(services.store.value(key).toString(), row.value.toString());
            // Exactly one signal or none: a control that announced twice would fail too.
            QVERIFY2(announced.count() == (row.announces ? 1 : 0), row.key);
        }
        // The reverb box acts on the running sampler as well as on the store.
        QCOMPARE(sound.sampler.reverbEnabled.load(), false);
        // A group left open would put its prefix before the keys written later.
        QVERIFY(services.store.group().isEmpty());
    }

    void workingVoiceShowsTheRestartNoticeEachTime()
    {
        WindowServices services;
        PreferencesWindow window;
        QSignalSpy announced(&window, &PreferencesWindow::appPrefsChanged);
        window.ui->comboVoiceColor->setCurrentIndex(1);
        window.ui->comboVoiceColor->setCurrentIndex(0);
        // Going back to the first value counts as a change as well, so there are two signals and
        // two notices.
        QCOMPARE(announced.count(), 2);
        const QStringList texts = RecordingReporter::instance()->texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.first().startsWith(QStringLiteral(
            "The 'Working voice' change will take effect when the application is restarted.")));
        QCOMPARE(services.store.value(QStringLiteral("Appearance/ShowVoiceColor")).toInt(), 0);
    }

    // The colour and font dialogs run with no group of the store open.
    void paperColourAndFonts()
    {
        WindowServices services;
        PreferencesWindow window;
        QSignalSpy announced(&window, &PreferencesWindow::appPrefsChanged);
        RecordingReporter *reporter = RecordingReporter::instance();
        bool groupClosed = false;
        // A queued handler plays the user for one dialog: it sets the choice and returns the
        // dialog's result. With the queue empty, as in the second colour request below, the dialog
        // counts as cancelled.
        reporter->dialogHandlers.enqueue([&](QDialog *dialog) {
            groupClosed = services.store.group().isEmpty();
            qobject_cast<QColorDialog *>(dialog)->setCurrentColor(QColor(10, 20, 30));
            return int(QDialog::Accepted);
        });
        emit window.paperColor.colorClicked();
        QVERIFY(groupClosed);
        // The colour is stored as a number with the alpha first: ff, then 10, 20 and 30 as 0a, 14
        // and 1e.
        QCOMPARE(services.store.value(QStringLiteral("Appearance/PaperColor")).toUInt(), 0xff0a141eu);
        QCOMPARE(window.paperColor.color, QColor(10, 20, 30));
        QCOMPARE(announced.count(), 1);
        // Cancelled: nothing stored or announced.
        emit window.paperColor.colorClicked();
        QCOMPARE(announced.count(), 1);
        QCOMPARE(window.paperColor.color, QColor(10, 20, 30));
        // Reset stores the default, even when it is already set.
        window.ui->btnReset->click();
        window.ui->btnReset->click();
        // This is the default an empty store shows: f8, f8 and f0 are 248, 248 and 240.
        QCOMPARE(services.store.value(QStringLiteral("Appearance/PaperColor")).toUInt(), 0xfff8f8f0u);
        // One signal from the chosen colour and one from each of the two resets.
        QCOMPARE(announced.count(), 3);

        QFont chosen(QStringLiteral("Liberation Serif"));
        chosen.setPixelSize(22);
        reporter->dialogHandlers.enqueue([&](QDialog *dialog) {
            groupClosed = services.store.group().isEmpty();
            qobject_cast<QFontDialog *>(dialog)->setCurrentFont(chosen);
            return int(QDialog::Accepted);
        });
        // The colour dialog left this true. Without the reset, the check below would pass even if
        // the font dialog's handler did not run.
        groupClosed = false;
        window.ui->btnFloaterFnt->click();
        QVERIFY(groupClosed);
        QFont stored;
        // The store holds the font in the text form of QFont::toString, so it is parsed back
        // before the comparison.
        stored.fromString(services.store.value(QStringLiteral("Text/FloaterFont")).toString());
        QCOMPARE(stored.family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(window.ui->lblFloater->font().family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(announced.count(), 4);
        window.ui->btnLyricsFont->click(); // cancelled
        QVERIFY(!services.store.contains(QStringLiteral("Text/LyricsFont")));
        QCOMPARE(announced.count(), 4);
    }

    // A stored device beyond the list shows no selection and is neither
    // opened nor rewritten; a refill finds the chosen device by its name.
    void devicesOutsideTheListAreNotUsed()
    {
        WindowServices services;
        FakeSound sound;
        FakeMidiPorts ports({QStringLiteral("Keyboard")});
        // Two outputs have positions 0 and 1, and one MIDI port has position 0, so both stored
        // values are the first ones past the end of their lists.
        services.store.setValue(QStringLiteral("Sound/SoundOut"), 2);
        services.store.setValue(QStringLiteral("MIDI/InputDevice"), 1);
        PreferencesWindow window;
        window.show();
        QCOMPARE(window.ui->comboSoundOut->currentIndex(), -1);
        QCOMPARE(window.ui->comboMidiIn->currentIndex(), -1);
        QCOMPARE(window.ui->comboMidiIn->count(), 1);
        window.ui->sliderLatency->setValue(3); // reopening keeps off the missing device
        QCOMPARE(sound.output->opens, 0);
        QCOMPARE(services.store.value(QStringLiteral("Sound/SoundOut")).toInt(), 2);
        QVERIFY(ports.opened.isEmpty());

        window.ui->comboSoundOut->setCurrentIndex(1);
        QCOMPARE(services.store.value(QStringLiteral("Sound/SoundOut")).toInt(), 1);
        QCOMPARE(sound.output->openedDevice, 7u);
        // 128 x 2^3 = 1024: the latency chosen while no device could be opened is used as soon as
        // one is.
        QCOMPARE(sound.output->openedFrames, 1024u);
        window.ui->comboMidiIn->setCurrentIndex(0);
        QCOMPARE(ports.opened, QList<int>{0});

        // Ports move between two shows: the choice follows its name.
        window.hide();
        // Keyboard moves from position 0 to 1, and the window refills its list on the next show.
        ports.names = QStringList{QStringLiteral("Synth"), QStringLiteral("Keyboard")};
        window.show();
        QCOMPARE(window.ui->comboMidiIn->currentText(), QStringLiteral("Keyboard"));
        // The refill moves only the selection: the stored position stays as it was.
        QCOMPARE(services.store.value(QStringLiteral("MIDI/InputDevice")).toInt(), 0);
        window.hide();
        ports.names = QStringList{QStringLiteral("Synth")};
        window.show();
        // With Keyboard gone, the selection is left empty rather than falling to the port that
        // remains.
        QCOMPARE(window.ui->comboMidiIn->currentIndex(), -1);
        // Neither refill opened a port; the single entry is from the choice made by hand.
        QCOMPARE(ports.opened, QList<int>{0});
    }

    void pagesAndTheWindowRegistry()
    {
        WindowServices services;
        PreferencesWindow window;
        window.show();
        // The keeper lists the window only while it is shown: hiding takes it out again, as
        // checked below.
        QVERIFY(services.keeper.windows.contains(&window));
        // The height may settle only after events have run, so it is polled instead of read once.
        QTRY_COMPARE(window.height(), 492);
        window.ui->actionAppearance->trigger();
        QCOMPARE(window.currentPage, 2);
        QTRY_COMPARE(window.height(), 217);
        // The page's height is also set as the maximum, so the window cannot be stretched beyond
        // it.
        QTRY_COMPARE(window.maximumHeight(), 217);
        QVERIFY(window.ui->prefAppearance->isVisible());
        QVERIFY(!window.ui->prefGeneral->isVisible());
        window.hide();
        QVERIFY(!services.keeper.windows.contains(&window));
        window.show();
        QCOMPARE(window.currentPage, 2);
        // Read straight after the show, before the test runs any events: the limit of 217 has been
        // lifted although the page is still the same. The height then has to come back to 217.
        QCOMPARE(window.maximumHeight(), QWIDGETSIZE_MAX);
        QTRY_COMPARE(window.height(), 217);
    }
};

// The class is declared in this source file, so its moc output is included after it.
KUVO_TEST_MAIN(TestPreferencesWindow)
#include "tst_preferenceswindow.moc"
