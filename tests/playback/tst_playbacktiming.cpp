#include "common/testmain.h"

#include <QScopedPointer>
#include <QTemporaryDir>
#include <cmath>

#include "playback/audioexporter.h"
#include "playback/exportfixture.h"
#include "playback/timingscore.h"

using namespace NObjects;

namespace {

QVector<SamplerTrack> performance(NPaper *paper, bool forMidi)
{
    QMultiMap<int, QGraphicsItem *> follow;
    QMap<int, float> tempi;
    QMap<int, QPair<int, int>> signatures, beats;
    return paper->buildPerformance(false, false, forMidi, follow, tempi, signatures, beats, false);
}

// Every note a pulse of a few frames, so that its onset is one frame.
SampleRecord pulse()
{
    SampleRecord sample;
    sample.frequency = 440.0f;
    sample.stereo = false;
    sample.data = QVector<float>(24, 0.0f);
    for (int i = 0; i < 4; ++i)
        sample.data[i] = 0.9f;
    return sample;
}

// The frame within `reach` frames of `expected` at which the signal rises
// most from one frame to the next: a pulse's first frame, above the
// reverb's smooth tail.
int onsetNear(const QVector<float> &mono, double expected, int reach)
{
    int best = -1;
    float rise = 0.0f;
    for (int i = std::max(0, int(expected) - reach); i < std::min(mono.size(), int(expected) + reach); ++i) {
        const float step = mono.at(i) - (i > 0 ? mono.at(i - 1) : 0.0f);
        if (step > rise) {
            rise = step;
            best = i;
        }
    }
    return rise > 0.1f ? best : -1;
}

} // namespace

// A long score at a quarter = 66 with eighths, triplets and grace notes,
// from the score through the performance and the offline synthesizer into
// a WAV file: every note starts within a millisecond of its score time,
// the notes keep their order, and grace notes leave their main note at
// least half of its value.
class TestPlaybackTiming : public QObject
{
    Q_OBJECT

private slots:
    void eventsKeepScoreTime_data()
    {
        QTest::addColumn<bool>("forMidi");
        QTest::newRow("milliseconds") << false;
        QTest::newRow("midi ticks") << true;
    }
    void eventsKeepScoreTime()
    {
        QFETCH(bool, forMidi);
        QList<TimingScore::Note> notes;
        QScopedPointer<NPaper> paper(TimingScore::build(45, NSampler::Kanun, notes));
        const QVector<NSampler::NSNote> events = performance(paper.data(), forMidi).first().events;
        QCOMPARE(events.size(), notes.size());
        for (int i = 0; i < notes.size(); ++i) {
            const double due = forMidi ? notes.at(i).ticks() : notes.at(i).ms();
            QVERIFY2(std::abs(double(events.at(i).start) - due) <= 0.5,
                     qPrintable(QStringLiteral("note %1 starts at %2, due at %3")
                                    .arg(i)
                                    .arg(events.at(i).start)
                                    .arg(due)));
            if (i > 0)
                QVERIFY(events.at(i).start > events.at(i - 1).start);
        }
    }

    void wavOnsetsAtScoreTime()
    {
        QList<TimingScore::Note> notes;
        QScopedPointer<NPaper> paper(TimingScore::build(30, NSampler::Kanun, notes));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("timing.wav"));
        AudioExporter exporter(performance(paper.data(), false), path, AudioExporter::Format::Wav, nullptr,
                               0.5f);
        const SampleRecord sample = pulse();
        exporter.setSampleLoader([sample](int) { return QVector<SampleRecord>{sample}; });
        exporter.exportFile();
        QCOMPARE(exporter.outcome(), AudioExporter::Written);
        const QVector<float> mono =
            ExportFixture::left(ExportFixture::samples(ExportFixture::readAll(path), 44, false));

        QList<double> onsets;
        for (int i = 0; i < notes.size(); ++i) {
            const double due = notes.at(i).ms() * 44.1;
            const int onset = onsetNear(mono, due, 220);
            QVERIFY2(onset >= 0, qPrintable(QStringLiteral("note %1 not heard").arg(i)));
            const double error = (onset - due) / 44.1;
            QVERIFY2(std::abs(error) <= 1.0,
                     qPrintable(QStringLiteral("note %1 sounds %2 ms off its score time").arg(i).arg(error)));
            onsets.append(onset / 44.1);
        }
        for (int i = 1; i < notes.size(); ++i)
            QVERIFY2(onsets.at(i) > onsets.at(i - 1),
                     qPrintable(QStringLiteral("note %1 out of order").arg(i)));
        // A main note holds at least half its written value before the next note starts.
        for (int i = 0; i + 1 < notes.size(); ++i) {
            if (!notes.at(i).main)
                continue;
            const double half = 0.5 * notes.at(i).written * 240000.0 / TimingScore::quarterBpm;
            QVERIFY2(onsets.at(i + 1) - onsets.at(i) >= half - 1.0,
                     qPrintable(QStringLiteral("main note %1 holds %2 ms of at least %3")
                                    .arg(i)
                                    .arg(onsets.at(i + 1) - onsets.at(i))
                                    .arg(half)));
        }
    }
};

KUVO_TEST_MAIN(TestPlaybackTiming)
#include "tst_playbacktiming.moc"
