#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QImage>
#include <QProcess>
#include <RtMidi.h>
#include <thread>

#include "common/kuvosession.h"

namespace {

bool jackRunning()
{
    QProcess probe;
    probe.start(QStringLiteral("jack_lsp"), QStringList());
    return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// Pixels of the colour an unselected note of the roll is filled with.
int notePixels(const QImage &picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == qRgb(230, 43, 43))
                ++count;
    return count;
}

int inkPixels(const QImage &picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 60)
                ++count;
    return count;
}

} // namespace

// The program itself on a private X display: a MIDI studio opened from the
// score window records a take played on a virtual JACK keyboard, shows it in
// its roll, and the take is copied into the score window.
class TestStudioSession : public QObject
{
    Q_OBJECT
private slots:
    void takeIntoScoreWindow()
    {
        KUVO_REQUIRE_DISPLAY_TOOLS();
        KUVO_REQUIRE_SETUP(jackRunning(), "No JACK server is running (test.sh starts one).");
        XvfbSession display;
        QVERIFY(display.isRunning());
        // The keyboard is the only MIDI source: the stored input 0 is it.
        RtMidiOut keyboard(RtMidi::UNIX_JACK, "Kuvo Session Keyboard");
        keyboard.openVirtualPort("Keys");
        KuvoSession kuvo(display);
        kuvo.environment.insert(QStringLiteral("KUVO_MIDI_API"), QStringLiteral("jack"));
        QVERIFY(kuvo.start({QStringLiteral("--en")}));
        const QString score = kuvo.window;
        QVERIFY(display.sendKeys(score, QStringLiteral("ctrl+shift+n")));
        const QString studio = kuvo.waitForTitle(QStringLiteral("MIDI Recording - Kuvo"));
        QVERIFY2(!studio.isEmpty(), qPrintable(kuvo.errors()));
        QCOMPARE(display.windowName(studio), QStringLiteral("MIDI Recording - Kuvo"));

        // Recording once the record button shows it.
        const QImage idle = kuvo.settledPicture(studio, QStringLiteral("studiosession-idle.png"));
        QVERIFY(display.sendKeys(studio, QStringLiteral("F6")));
        const QImage recording = kuvo.pictureWhen(studio, QStringLiteral("studiosession-recording.png"),
                                                  [&idle](const QImage &now) { return now != idle; });
        QVERIFY2(recording != idle, "recording did not start");
        for (unsigned char key : {60, 64, 67, 72}) {
            std::vector<unsigned char> on{0x90, key, 100};
            std::vector<unsigned char> off{0x80, key, 0};
            keyboard.sendMessage(&on);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            keyboard.sendMessage(&off);
        }
        QVERIFY(display.sendKeys(studio, QStringLiteral("F6")));
        const QImage take = kuvo.pictureWhen(studio, QStringLiteral("studiosession-take.png"),
                                             [](const QImage &now) { return notePixels(now) > 200; });
        QVERIFY2(notePixels(take) > 200, "the take does not show in the roll");

        QVERIFY(display.sendKeys(studio, QStringLiteral("ctrl+a")));
        QVERIFY(display.sendKeys(studio, QStringLiteral("ctrl+c")));
        // The studio steps aside, so that the score window shows whole.
        QProcess minimize;
        minimize.setProcessEnvironment(kuvo.environment);
        minimize.start(QStringLiteral("xdotool"),
                       {QStringLiteral("windowunmap"), QStringLiteral("--sync"), studio});
        QVERIFY(minimize.waitForFinished(10000));
        QCOMPARE(minimize.exitCode(), 0);
        const QImage before = kuvo.settledPicture(score, QStringLiteral("studiosession-score-before.png"));
        QVERIFY(display.sendKeys(score, QStringLiteral("ctrl+v")));
        const int pasted = inkPixels(before) + 200;
        const QImage after =
            kuvo.pictureWhen(score, QStringLiteral("studiosession-score-after.png"),
                             [pasted](const QImage &now) { return inkPixels(now) > pasted; });
        QVERIFY2(inkPixels(after) > pasted, "nothing was pasted into the score");
    }
};

KUVO_TEST_MAIN(TestStudioSession)
#include "tst_studiosession.moc"
