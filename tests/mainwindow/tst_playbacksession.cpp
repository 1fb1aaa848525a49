#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QImage>
#include <QProcess>
#include <QSettings>
#include <cmath>

#include "common/kuvosession.h"
#include "common/scoregenerator.h"
#include "common/sinkrecording.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "playback/pitchmeter.h"
#include "playback/sorvanelsampler.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

// The x of the follow line in a screenshot: the mean column of the pixels
// of its colour, drawn at alpha 200 over the paper; -1 when none shows.
double followLineX(const QImage &shot)
{
    const QColor paper(248, 248, 240);
    const QColor line(20, 204, 180);
    const double a = 200.0 / 255.0;
    auto blend = [a](int c, int p) { return a * c + (1 - a) * p; };
    double sum = 0;
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (std::abs(c.red() - blend(line.red(), paper.red())) < 12 &&
                std::abs(c.green() - blend(line.green(), paper.green())) < 12 &&
                std::abs(c.blue() - blend(line.blue(), paper.blue())) < 12) {
                sum += x;
                ++count;
            }
        }
    }
    return count > 20 ? sum / count : -1;
}

} // namespace

// The real program on a private X display, sounding through the null-sink
// PulseAudio server that test.sh starts: Play on a score is heard at its
// notes' frequencies in a recording of the sink, and the follow line
// moves along the score. Skipped without the tools or the server, except
// under CI, where a missing server fails.
class TestPlaybackSession : public QObject
{
    Q_OBJECT

    QScopedPointer<XvfbSession> display;
    int nullDevice = -1;

private slots:
    void initTestCase()
    {
        KUVO_REQUIRE_DISPLAY_TOOLS();
        QProcess info;
        info.start(QStringLiteral("pactl"),
                   {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
        KUVO_REQUIRE_SETUP(info.waitForFinished(5000) && info.readAllStandardOutput().contains("kuvo_null"),
                           "no PulseAudio server with the null sink kuvo_null (test.sh starts one)");
        NSampler::SorvanelSampler probe(false);
        nullDevice = probe.outputDeviceNames.indexOf(QStringLiteral("Null Output"));
        QVERIFY2(nullDevice >= 0, qPrintable(probe.outputDeviceNames.join(QStringLiteral(", "))));
        display.reset(new XvfbSession);
        QVERIFY2(display->isRunning(), "Xvfb did not start");
    }

    void playIsHeardAndFollowed()
    {
        KuvoSession session(*display);
        const QString scorePath = session.filePath(QStringLiteral("melody.kuvo"));
        // Eight quarters at 60 a minute on a sine staff, a third apart.
        QList<double> expected;
        {
            WindowServices services;
            services.keeper.firstWindowPending = false;
            SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
            NPaper *paper = window.document;
            paper->staffGroups[0].staves[0].timbre = NSampler::SineWave;
            const int levels[] = {2, 4, 6, 8, 9, 7, 5, 3};
            for (int k = 0; k < 8; ++k) {
                NBar *bar = paper->lines.first()->lineSlots.at(k / 4)->bars.first();
                ScoreGenerator::addChord(bar, 0, 4, {levels[k]});
                expected << double(paper->soundingFrequency(bar, levels[k], NSampler::SineWave, QUuid()));
            }
            QVERIFY(window.saveScore(scorePath));
        }
        {
            QSettings stored(session.settingsFile(), QSettings::IniFormat);
            stored.setValue(QStringLiteral("Sound/SoundOut"), nullDevice);
            stored.setValue(QStringLiteral("Sound/Volume"), 60);
            stored.setValue(QStringLiteral("Sound/Reverb"), false);
        }

        session.environment.insert(QStringLiteral("KUVO_NO_AUDIO"), QStringLiteral("0"));
        QVERIFY(session.start({QStringLiteral("--en"), scorePath}, QStringLiteral("melody.* - Kuvo - ")));
        const QString window = session.window;
        session.settledPicture(window, QStringLiteral("playback-session-start.png"));

        SinkRecording recording;
        QVERIFY(recording.begin());
        const int before = recording.frames();
        QVERIFY(display->sendKeys(window, QStringLiteral("F6")));
        // The follow line stands over the score and moves on.
        const QImage early = session.pictureWhen(window, QStringLiteral("playback-session-early.png"),
                                                 [](const QImage &shot) { return followLineX(shot) >= 0; });
        const double x1 = followLineX(early);
        const QImage later =
            session.pictureWhen(window, QStringLiteral("playback-session-later.png"),
                                [x1](const QImage &shot) { return followLineX(shot) > x1 + 20; });
        const double x2 = followLineX(later);
        // The eight seconds of notes as the sink heard them, from the first.
        const int first = recording.waitForSound(0.02f, before);
        QVERIFY2(first >= 0,
                 qPrintable(QStringLiteral("%1 frames recorded, none loud").arg(recording.frames())));
        const bool heard = recording.waitForFrames(first + 8 * SinkRecording::rate);
        const QVector<float> samples = recording.stop();
        display->sendKeys(window, QStringLiteral("F8"));
        display->sendKeys(window, QStringLiteral("ctrl+w"));
        session.waitForCleanEnd();

        QVERIFY2(x1 >= 0 && x2 > x1 + 20,
                 qPrintable(QStringLiteral("follow line at %1, then %2").arg(x1).arg(x2)));
        QVERIFY2(
            heard,
            qPrintable(QStringLiteral("%1 frames recorded, sound from %2").arg(samples.size()).arg(first)));

        // Each note is heard at its frequency, a second after the one before.
        for (int k = 0; k < expected.size(); ++k) {
            const QVector<float> steady = samples.mid(first + k * 44100 + 6615, 22050);
            const double measured = PitchMeter::frequency(steady, 44100.0);
            QVERIFY2(std::fabs(PitchMeter::cents(measured, expected.at(k))) < 5.0,
                     qPrintable(QStringLiteral("note %1: %2 Hz, expected %3 Hz")
                                    .arg(k)
                                    .arg(measured)
                                    .arg(expected.at(k))));
        }
    }
};

KUVO_TEST_MAIN(TestPlaybackSession)
#include "tst_playbacksession.moc"
