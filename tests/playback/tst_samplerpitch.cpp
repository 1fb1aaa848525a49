#include "common/testmain.h"

#include <cmath>

#include "playback/pitchmeter.h"
#include "playback/samplerfixture.h"

using NSampler::SorvanelSampler;
using namespace SamplerFixture;

namespace {

const float recordedFrequency = 261.63f;

// Ten seconds of a 16-bit mono sine at 261.63 Hz: long enough that the read
// position passes far beyond what a float could step through exactly.
SampleRecord recordedSine()
{
    QVector<qint16> pcm(441000);
    for (int i = 0; i < pcm.size(); ++i)
        pcm[i] =
            qint16(std::lround(20000.0 * std::sin(2.0 * M_PI * double(recordedFrequency) * i / 44100.0)));
    SampleRecord sample;
    sample.data = SampleRecord::fromPcm16(pcm.constData(), pcm.size());
    sample.frequency = recordedFrequency;
    sample.stereo = false;
    sample.release = 100;
    return sample;
}

} // namespace

// Every voice kind sounds at its event's frequency, measured on the
// rendered audio, on devices at 44100 and at 48000 frames per second.
class TestSamplerPitch : public QObject
{
    Q_OBJECT

private slots:
    void voicesSoundAtTheirFrequency_data()
    {
        QTest::addColumn<int>("instrument");
        QTest::addColumn<unsigned>("rate");
        QTest::addColumn<double>("frequency");
        const struct
        {
            const char *name;
            int instrument;
        } kinds[] = {
            {"sine", NSampler::SineWave}, {"sawtooth", NSampler::Sawtooth}, {"sample", NSampler::Ney}};
        // Steps of the 53-comma octave above 440 Hz (a comma, a bakiye, a
        // küçük mücennep, a whole tone, a fifth), and the range's ends.
        const int commas[] = {1, 4, 5, 9, 31};
        for (const auto &kind : kinds) {
            for (unsigned rate : {44100u, 48000u}) {
                for (int comma : commas) {
                    const double frequency = 440.0 * std::pow(2.0, comma / 53.0);
                    QTest::addRow("%s %u Hz, 440 + %d commas", kind.name, rate, comma)
                        << kind.instrument << rate << frequency;
                }
                for (double frequency : {65.41, 1760.0})
                    QTest::addRow("%s %u Hz, %.2f Hz", kind.name, rate, frequency)
                        << kind.instrument << rate << frequency;
            }
        }
    }

    void voicesSoundAtTheirFrequency()
    {
        QFETCH(int, instrument);
        QFETCH(unsigned, rate);
        QFETCH(double, frequency);
        Live output = live(rate);
        SorvanelSampler &sampler = *output.sampler;
        QCOMPARE(sampler.deviceRateRatio(), 44100.0f / float(rate));
        useRecord(sampler, recordedSine());
        sampler.reverbEnabled = false;
        sampler.addTrack(instrument, {note(0, 5000, float(frequency))});
        sampler.setPosition(0);
        sampler.play();
        // Past the attack, two seconds of the sustain.
        output.output->pull(rate / 4);
        QVector<float> stereo;
        for (int block = 0; block < 8; ++block)
            stereo += output.output->pull(rate / 4);
        const double measured = PitchMeter::frequency(PitchMeter::leftChannel(stereo), double(rate));
        const double cents = PitchMeter::cents(measured, frequency);
        QVERIFY2(std::fabs(cents) < 1.0,
                 qPrintable(QStringLiteral("%1 Hz, %2 cents").arg(measured).arg(cents)));
    }
};

KUVO_TEST_MAIN(TestSamplerPitch)
#include "tst_samplerpitch.moc"
