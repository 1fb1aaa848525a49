#include "common/setuprequired.h"
#include "common/testartefacts.h"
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

// Stereo frames as a 16-bit WAV file, for listening.
void saveWav(const QVector<float> &stereo, const QString &fileName)
{
    QFile file(TestArtefacts::path(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 bytes = quint32(stereo.size() * 2);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(44100) << quint32(44100 * 4) << quint16(4)
        << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    for (float value : stereo)
        out << qint16(std::lround(qBound(-1.0f, value, 1.0f) * 32767.0f));
}

// A rising and falling phrase of makam Rast, in commas of the 53-comma
// octave above its tonic: rast, dügah, segah, çargah, neva and back.
const int rastCommas[] = {0, 9, 17, 22, 31, 22, 17, 9, 0};
const quint32 phraseNoteMs = 450;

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
        KUVO_REQUIRE_SETUP(QFile::exists(folder + QStringLiteral("/tuning.txt")),
                           "no instrument samples were made (fluidsynth or the SoundFont is missing)");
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

    // A phrase of each instrument, kept as a WAV file to listen to (with the
    // reverb), and its notes' pitches in cents beside it. The phrase is
    // played legato, so each note's figure carries some of the previous
    // note's release, and a short note shows the recording's intonation in
    // its attack (a plucked string starts sharp, a blown tube scoops up);
    // it tells a wrong sample or ratio (a comma is 23 cents) apart, while
    // the exact check is the sustained part of the single note above.
    void makamPhrases_data()
    {
        QTest::addColumn<int>("instrument");
        QTest::addColumn<double>("tonic");
        const double tonics[] = {196.0, 293.66, 146.83, 146.83, 146.83, 293.66, 293.66, 196.0};
        for (int instrument = 0; instrument <= NSampler::Piano; ++instrument)
            QTest::newRow(instrumentNames[instrument]) << instrument << tonics[instrument];
    }

    void makamPhrases()
    {
        QFETCH(int, instrument);
        QFETCH(double, tonic);
        QVector<NSampler::NSNote> notes;
        for (int i = 0; i < int(std::size(rastCommas)); ++i)
            notes.append(note(quint32(i) * phraseNoteMs, quint32(i + 1) * phraseNoteMs,
                              float(tonic * std::pow(2.0, rastCommas[i] / 53.0))));
        const int frames = int(std::size(rastCommas) * phraseNoteMs + 1500) * 441 / 10;
        QVector<float> heard;
        QVector<float> dry;
        for (bool reverb : {true, false}) {
            SorvanelSampler sampler(true);
            sampler.setSampleLoader([](int which) { return loaded(which); });
            sampler.reverbEnabled = reverb;
            sampler.addTrack(instrument, notes);
            sampler.play();
            (reverb ? heard : dry) = render(sampler, frames);
        }
        saveWav(heard,
                QStringLiteral("sample-phrase-%1.wav").arg(QLatin1String(instrumentNames[instrument])));
        QVERIFY(peakOf(heard) <= 1.0f);
        std::vector<float> left;
        for (int i = 0; i < dry.size(); i += 2)
            left.push_back(dry.at(i));
        QStringList figures;
        for (int i = 0; i < notes.size(); ++i) {
            const double start = notes.at(i).start / 1000.0;
            const double cents = pitchCents(left, double(notes.at(i).frequency), start + 0.06, start + 0.45);
            figures.append(QStringLiteral("%1 Hz\t%2 cents")
                               .arg(double(notes.at(i).frequency), 0, 'f', 2)
                               .arg(cents, 0, 'f', 2));
            QVERIFY2(std::fabs(cents) < 12.0, qPrintable(figures.last()));
        }
        QFile report(TestArtefacts::path(
            QStringLiteral("sample-phrase-%1.txt").arg(QLatin1String(instrumentNames[instrument]))));
        if (report.open(QIODevice::WriteOnly | QIODevice::Text))
            report.write(figures.join(QLatin1Char('\n')).toUtf8() + '\n');
    }

    // The four drums' dum and tek in a düyek, kept to listen to; every
    // stroke sounds.
    void drumPattern()
    {
        const int strokes[] = {2, 0, 0, 2, 0, 2, 0, 0};
        for (int drum = NSampler::Bendir; drum <= NSampler::Tef; ++drum) {
            QVector<NSampler::NSNote> notes;
            for (int i = 0; i < int(std::size(strokes)); ++i) {
                NSampler::NSNote stroke = note(quint32(i) * 300, quint32(i) * 300 + 250);
                stroke.percussion = true;
                stroke.stroke = strokes[i];
                notes.append(stroke);
            }
            SorvanelSampler sampler(true);
            sampler.setSampleLoader([](int which) { return loaded(which); });
            sampler.addTrack(drum, notes);
            sampler.play();
            const QVector<float> out = render(sampler, 44100 * 3);
            const char *const drumNames[] = {"bendir", "darbuka", "kudum", "tef"};
            saveWav(
                out,
                QStringLiteral("sample-duyek-%1.wav").arg(QLatin1String(drumNames[drum - NSampler::Bendir])));
            std::vector<float> left;
            for (int i = 0; i < out.size(); i += 2)
                left.push_back(out.at(i));
            for (int i = 0; i < int(std::size(strokes)); ++i)
                QVERIFY(levelOf(left, i * 0.3, i * 0.3 + 0.1) > 0.01);
        }
    }
};

KUVO_TEST_MAIN(TestSampleFiles)
#include "tst_samplefiles.moc"
