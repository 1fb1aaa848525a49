#include "common/testmain.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <RtMidi.h>
#include <thread>

#include "common/testartefacts.h"
#include "common/xvfbsession.h"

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
        if (!XvfbSession::toolsAvailable())
            QSKIP("Xvfb, xdotool or ImageMagick is not installed");
        if (!jackRunning()) {
            if (qgetenv("CI") == "true")
                QFAIL("No JACK server is running (test.sh starts one).");
            QSKIP("No JACK server is running (test.sh starts one).");
        }
        XvfbSession display;
        QVERIFY(display.isRunning());
        // The keyboard is the only MIDI source: the stored input 0 is it.
        RtMidiOut keyboard(RtMidi::UNIX_JACK, "Kuvo Session Keyboard");
        keyboard.openVirtualPort("Keys");
        QTemporaryDir home;
        QProcess kuvo;
        QProcessEnvironment environment = display.environment(home.path());
        environment.insert(QStringLiteral("KUVO_MIDI_API"), QStringLiteral("jack"));
        kuvo.setProcessEnvironment(environment);
        kuvo.setWorkingDirectory(home.path());
        kuvo.start(QStringLiteral(KUVO_BINARY), {QStringLiteral("--en")});
        QVERIFY(kuvo.waitForStarted());
        const QString score = display.waitForWindow(QStringLiteral(" - Kuvo - "), windowWaitMs);
        QVERIFY2(!score.isEmpty(), kuvo.readAllStandardError().constData());
        QVERIFY(display.sendKeys(score, QStringLiteral("ctrl+shift+n")));
        const QString studio = display.waitForWindow(QStringLiteral("^MIDI Recording - Kuvo$"), windowWaitMs);
        QVERIFY2(!studio.isEmpty(), kuvo.readAllStandardError().constData());
        QCOMPARE(display.windowName(studio), QStringLiteral("MIDI Recording - Kuvo"));

        QVERIFY(display.sendKeys(studio, QStringLiteral("F6")));
        QTest::qWait(500);
        for (unsigned char key : {60, 64, 67, 72}) {
            std::vector<unsigned char> on{0x90, key, 100};
            std::vector<unsigned char> off{0x80, key, 0};
            keyboard.sendMessage(&on);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            keyboard.sendMessage(&off);
        }
        QTest::qWait(300);
        QVERIFY(display.sendKeys(studio, QStringLiteral("F6")));
        QTest::qWait(800);
        const QString take = TestArtefacts::path(QStringLiteral("studiosession-take.png"));
        QVERIFY(display.screenshot(take, studio));
        QVERIFY2(notePixels(QImage(take)) > 200, "the take does not show in the roll");

        QVERIFY(display.sendKeys(studio, QStringLiteral("ctrl+a")));
        QVERIFY(display.sendKeys(studio, QStringLiteral("ctrl+c")));
        // The studio steps aside, so that the score window shows whole.
        QProcess minimize;
        minimize.setProcessEnvironment(environment);
        minimize.start(QStringLiteral("xdotool"),
                       {QStringLiteral("windowunmap"), QStringLiteral("--sync"), studio});
        QVERIFY(minimize.waitForFinished(10000));
        QCOMPARE(minimize.exitCode(), 0);
        QTest::qWait(500);
        const QString before = TestArtefacts::path(QStringLiteral("studiosession-score-before.png"));
        QVERIFY(display.screenshot(before, score));
        QVERIFY(display.sendKeys(score, QStringLiteral("ctrl+v")));
        QTest::qWait(1500);
        const QString after = TestArtefacts::path(QStringLiteral("studiosession-score-after.png"));
        QVERIFY(display.screenshot(after, score));
        QVERIFY2(inkPixels(QImage(after)) > inkPixels(QImage(before)) + 200,
                 "nothing was pasted into the score");
        kuvo.kill();
        kuvo.waitForFinished(10000);
    }
};

KUVO_TEST_MAIN(TestStudioSession)
#include "tst_studiosession.moc"
