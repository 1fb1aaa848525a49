#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <cmath>

#include "fundamentalmeter.h"
#include "playback/samplerfixture.h"
#include "playback/sampletable.h"
#include "playback/sorvanelsampler.h"
#include "playback/wavsamples.h"

using NSampler::SorvanelSampler;
using namespace SamplerFixture;

namespace {

const QString folder = QStringLiteral(KUVO_SAMPLE_FOLDER);

const char *const instrumentNames[] = {"kanun",   "ney",     "ud",    "tanbur",
                                       "baglama", "kemence", "keman", "piyano"};

bool sustained(int instrument)
{
    return instrument == NSampler::Ney || instrument == NSampler::Kemence || instrument == NSampler::Keman;
}

std::vector<float> mono(const QVector<float> &data, bool stereo)
{
    std::vector<float> result;
    result.reserve(size_t(data.size()));
    for (int i = 0; i + (stereo ? 1 : 0) < data.size(); i += stereo ? 2 : 1)
        result.push_back(stereo ? 0.5f * (data.at(i) + data.at(i + 1)) : data.at(i));
    return result;
}

double pitchCents(const std::vector<float> &signal, double frequency, double from, double to)
{
    const long end = std::min(long(signal.size()), long(to * 44100.0));
    const double measured =
        FundamentalMeter::measure(signal.data(), long(from * 44100.0), end, 1, 44100.0, frequency);
    return measured > 0.0 ? FundamentalMeter::cents(measured, frequency) : 1e9;
}

float peakOf(const QVector<float> &data)
{
    float peak = 0.0f;
    for (float value : data)
        peak = std::max(peak, std::fabs(value));
    return peak;
}

// Root mean square of frames [from, to) seconds of a mono signal.
double levelOf(const std::vector<float> &signal, double from, double to)
{
    double sum = 0.0;
    long count = 0;
    for (long i = long(from * 44100.0); i < std::min(long(signal.size()), long(to * 44100.0)); ++i, ++count)
        sum += double(signal[size_t(i)]) * double(signal[size_t(i)]);
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

// Each instrument's records, read once for all the tests.
const QVector<SampleRecord> &loaded(int instrument)
{
    static QMap<int, QVector<SampleRecord>> records;
    if (!records.contains(instrument))
        records.insert(instrument, SampleTable::load(instrument, folder));
    return records[instrument];
}

// The stretch of a note whose mean pitch counts: past the attack, and for
// the bowed and blown ones long enough to average their vibrato.
double measuredUntil(int instrument)
{
    return sustained(instrument) ? 4.0 : 1.2;
}

} // namespace

// The instrument samples made at build time: every file is at the frequency
// its name gives, loud by its level word, long enough, and sounds through the
// synthesizer at the frequency of the note that plays it.
class TestSampleFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFile::exists(folder + QStringLiteral("/tuning.txt")))
            QSKIP("no instrument samples were made (fluidsynth or the SoundFont is missing)");
    }

    void filesAreInTuneAndBelowFullScale_data()
    {
        QTest::addColumn<int>("instrument");
        for (int instrument = 0; instrument <= NSampler::Piano; ++instrument)
            QTest::newRow(instrumentNames[instrument]) << instrument;
    }

    void filesAreInTuneAndBelowFullScale()
    {
        QFETCH(int, instrument);
        const QVector<SampleRecord> &records = loaded(instrument);
        const QStringList names = SampleTable::fileNames(instrument);
        int present = 0;
        for (int i = 0; i < records.size(); ++i) {
            if (!QFile::exists(folder + QLatin1Char('/') + SampleTable::folderName(instrument) +
                               QLatin1Char('/') + names.at(i)))
                continue; // the brief set makes a few files only
            ++present;
            const SampleRecord &record = records.at(i);
            const std::vector<float> signal = mono(record.data, record.stereo);
            const double seconds = double(signal.size()) / 44100.0;
            QVERIFY2(seconds >= (sustained(instrument) ? 6.5 : 2.5), qPrintable(names.at(i)));
            const double cents =
                pitchCents(signal, double(record.frequency), 0.12, measuredUntil(instrument));
            QVERIFY2(std::fabs(cents) <= 1.0,
                     qPrintable(QStringLiteral("%1: %2 cents").arg(names.at(i)).arg(cents)));
            const float peak = peakOf(record.data);
            QVERIFY2(peak > 0.1f && peak < 0.99f,
                     qPrintable(QStringLiteral("%1: peak %2").arg(names.at(i)).arg(peak)));
        }
        QVERIFY(present >= 2);
    }

    // Within an instrument, the files of a louder word are louder.
    void levelsRiseFromPianoToForte_data()
    {
        QTest::addColumn<int>("instrument");
        for (int instrument : {NSampler::Kanun, NSampler::Baglama, NSampler::Keman})
            QTest::newRow(instrumentNames[instrument]) << instrument;
    }

    void levelsRiseFromPianoToForte()
    {
        QFETCH(int, instrument);
        const QVector<SampleRecord> &records = loaded(instrument);
        QMap<float, QVector<float>> peaks; // by nominal loudness
        for (const SampleRecord &record : records)
            if (record.data.size() > 2)
                peaks[record.recordedLoudness].append(peakOf(record.data));
        float previousHighest = 0.0f;
        for (auto level = peaks.cbegin(); level != peaks.cend(); ++level) {
            const float lowest = *std::min_element(level->cbegin(), level->cend());
            QVERIFY2(lowest > previousHighest * 1.15f, qPrintable(QString::number(double(level.key()))));
            previousHighest = *std::max_element(level->cbegin(), level->cend());
        }
    }

    void sustainedInstrumentsHoldAWholeNote()
    {
        for (int instrument : {NSampler::Ney, NSampler::Kemence, NSampler::Keman}) {
            for (const SampleRecord &record : loaded(instrument)) {
                if (record.data.size() <= 2)
                    continue;
                const std::vector<float> signal = mono(record.data, false);
                // Still sounding at six seconds, at a third of its early level.
                QVERIFY2(levelOf(signal, 5.5, 6.0) > 0.33 * levelOf(signal, 0.5, 1.0),
                         qPrintable(record.fileName));
            }
        }
    }

    void drumStrokesSound()
    {
        for (int drum = NSampler::Bendir; drum <= NSampler::Tef; ++drum) {
            const QVector<SampleRecord> &records = loaded(drum);
            QCOMPARE(records.size(), 2);
            const float dum = peakOf(records.at(0).data);
            const float tek = peakOf(records.at(1).data);
            QVERIFY(dum > tek && tek > 0.3f && dum < 0.99f);
            QVERIFY(records.at(0).frameCount() > 44100); // the dum rings
        }
    }

    // A note of each instrument between its recordings, three commas above
    // a middle sample, sounds at the note's frequency.
    void notesSoundAtTheirFrequency_data()
    {
        QTest::addColumn<int>("instrument");
        for (int instrument = 0; instrument <= NSampler::Piano; ++instrument)
            QTest::newRow(instrumentNames[instrument]) << instrument;
    }

    void notesSoundAtTheirFrequency()
    {
        QFETCH(int, instrument);
        SorvanelSampler sampler(true);
        sampler.setSampleLoader([](int which) { return loaded(which); });
        sampler.reverbEnabled = false;
        sampler.loadInstrument(instrument);
        const QVector<SampleRecord> records = SampleTable::records(instrument);
        // A sample that was made, in the middle of the range.
        float base = 0.0f;
        for (int i = records.size() / 2; i < records.size() && base == 0.0f; ++i)
            if (sampler.findSample(instrument, records.at(i).frequency)->data.size() > 2)
                base = records.at(i).frequency;
        QVERIFY(base > 0.0f);
        const float frequency = base * std::pow(2.0f, 3.0f / 53.0f);
        const double until = measuredUntil(instrument);
        sampler.addTrack(instrument, {note(0, quint32(until * 1000.0) + 200, frequency)});
        sampler.play();
        const QVector<float> out = render(sampler, int(until * 44100.0) + 4410);
        std::vector<float> left;
        for (int i = 0; i < out.size(); i += 2)
            left.push_back(out.at(i));
        const double cents = pitchCents(left, double(frequency), 0.12, until);
        QVERIFY2(std::fabs(cents) <= 1.0,
                 qPrintable(QStringLiteral("%1 Hz: %2 cents").arg(frequency).arg(cents)));
    }
};

KUVO_TEST_MAIN(TestSampleFiles)
#include "tst_samplefiles.moc"
