#include "common/testmain.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "playback/audioexporter.h"
#include "playback/exportfixture.h"
#include "playback/fakeaudiobackend.h"
#include "playback/instrumentpassage.h"
#include "playback/sampletable.h"
#include "playback/sorvanelsampler.h"
#include "playback/spikedetector.h"

using NSampler::NSNote;
using NSampler::SorvanelSampler;
using namespace InstrumentPassage;

// Low enough that the limiter never acts, so that the voices add up.
constexpr float volume = 0.1f;

namespace {

void loadRecordings(SorvanelSampler &sampler)
{
    sampler.setSampleLoader([](int instrument) { return recordings(instrument); });
}

// The events rendered for `frames` frames in one piece, the reverb's tail
// on after the performance ends: offline, or on an output whose clock
// (44.1 frames a millisecond as the device's rate gives it) is the live one.
QVector<float> renderAlone(int instrument, const QVector<NSNote> &events, int frames, bool live)
{
    auto backend = std::make_unique<FakeAudioBackend>();
    FakeAudioBackend *output = backend.get();
    std::unique_ptr<AudioBackend> device;
    if (live)
        device = std::move(backend);
    SorvanelSampler sampler(std::move(device));
    if (live)
        sampler.openAudio(0, 0);
    loadRecordings(sampler);
    sampler.setVolume(volume);
    sampler.addTrack(instrument, events);
    sampler.setPosition(0);
    sampler.play();
    if (live)
        return output->pull(unsigned(frames));
    QVector<float> out(2 * frames);
    sampler.render(out.data(), unsigned(frames));
    return out;
}

// What the performance must sound like, made without one voice ever
// meeting another in the synthesizer: every other note rendered apart from
// the rest, and the two added (the mix and the reverb add up, and at this
// volume the limiter never acts).
QVector<float> reference(int instrument, int frames, bool live)
{
    const QVector<NSNote> events = passage(instrument);
    QVector<NSNote> halves[2];
    for (int i = 0; i < events.size(); ++i)
        halves[i % 2].append(events.at(i));
    QVector<float> sum = renderAlone(instrument, halves[0], frames, live);
    const QVector<float> other = renderAlone(instrument, halves[1], frames, live);
    for (int i = 0; i < sum.size(); ++i)
        sum[i] += other.at(i);
    return sum;
}

// The single-sample spikes of the render that its voices alone do not
// have, and how far the render strays from them anywhere.
void compare(const QVector<float> &render, const QVector<float> &voices, float tolerance)
{
    QCOMPARE(render.size(), voices.size());
    for (int channel = 0; channel < 2; ++channel) {
        QStringList made;
        for (const SpikeDetector::Spike &spike : SpikeDetector::find(render, 2, channel)) {
            const float own = voices.at(2 * spike.frame + channel);
            if (std::fabs(spike.value - own) > tolerance)
                made << QStringLiteral("frame %1: %2 %3 %4, the voices %5")
                            .arg(spike.frame)
                            .arg(spike.before)
                            .arg(spike.value)
                            .arg(spike.after)
                            .arg(own);
        }
        QVERIFY2(made.isEmpty(),
                 qPrintable(QStringLiteral("%1 spikes of the synthesizer's own on channel %2: %3")
                                .arg(made.size())
                                .arg(channel)
                                .arg(made.mid(0, 5).join(QStringLiteral("; ")))));
    }
    float worst = 0.0f;
    int at = 0;
    for (int i = 0; i < render.size(); ++i) {
        if (std::fabs(render.at(i) - voices.at(i)) > worst) {
            worst = std::fabs(render.at(i) - voices.at(i));
            at = i / 2;
        }
    }
    QVERIFY2(worst <= tolerance,
             qPrintable(QStringLiteral("frame %1 strays %2 from its voices").arg(at).arg(worst)));
}

} // namespace

// Every instrument, with its own recordings and the reverb on, sounds its
// voices and nothing else: in an audio export and in playback through the
// audio stream's callback at each buffer size the preferences offer, no
// voice is missing from a frame or cut at a block's edge, and a detector
// of single-sample spikes finds none that the recordings do not have
// themselves (a pluck, a drum's rattle, the sawtooth's top partials).
class TestSamplerClicks : public QObject
{
    Q_OBJECT

    void instruments()
    {
        QTest::addColumn<int>("instrument");
        for (int instrument = 0; instrument < NSampler::InstrumentCount; ++instrument)
            QTest::newRow(qPrintable(SampleTable::folderName(instrument) + QString::number(instrument)))
                << instrument;
    }

private slots:
    void exported_data() { instruments(); }
    void exported()
    {
        QFETCH(int, instrument);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clicks.wav"));
        SamplerTrack track;
        track.instrument = instrument;
        track.events = passage(instrument);
        AudioExporter exporter({track}, path, AudioExporter::Format::Wav, nullptr, volume);
        exporter.setSampleLoader([](int which) { return recordings(which); });
        exporter.exportFile();
        QCOMPARE(exporter.outcome(), AudioExporter::Written);
        QVector<float> values;
        for (qint16 value : ExportFixture::samples(ExportFixture::readAll(path), 44, false))
            values.append(float(value) / 32767.0f);
        QVERIFY(values.size() > 2 * 44100 * 4);
        // The file holds the voices to within two steps of 16 bits.
        QVector<float> voices = reference(instrument, values.size() / 2, false);
        for (float &value : voices)
            value = float(AudioExporter::toSample(value)) / 32767.0f;
        compare(values, voices, 2.5f / 32767.0f);
    }

    void played_data() { instruments(); }
    void played()
    {
        QFETCH(int, instrument);
        auto backend = std::make_unique<FakeAudioBackend>();
        FakeAudioBackend *output = backend.get();
        SorvanelSampler sampler(std::move(backend));
        loadRecordings(sampler);
        // Each instrument at another of the four latencies: 128 to 1024 frames.
        const int latency = instrument % 4;
        sampler.openAudio(0, latency);
        QVERIFY(sampler.isStreamRunning());
        const unsigned frames = SorvanelSampler::bufferFramesForLatency(latency);
        sampler.setVolume(volume);
        sampler.clearTracks();
        sampler.addTrack(instrument, passage(instrument));
        sampler.setPosition(0);
        sampler.play();
        QVector<float> values;
        // Until the end, and a little of the reverb's tail after it.
        while (sampler.isPlaying() && values.size() < 2 * 44100 * 30)
            values += output->pull(frames);
        for (int i = 0; i < 8; ++i)
            values += output->pull(frames);
        QVERIFY(values.size() > 2 * 44100 * 4);
        compare(values, reference(instrument, values.size() / 2, true), 1e-5f);
    }
};

KUVO_TEST_MAIN(TestSamplerClicks)
#include "tst_samplerclicks.moc"
