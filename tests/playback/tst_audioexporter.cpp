#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>

#include "playback/exportfixture.h"
#include "playback/pitchmeter.h"
#include "playback/samplerfixture.h"

using namespace ExportFixture;

Q_DECLARE_METATYPE(QVector<SamplerTrack>)

namespace {

quint32 le32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 be32(const QByteArray &b, int at)
{
    return qFromBigEndian<quint32>(b.constData() + at);
}
quint16 be16(const QByteArray &b, int at)
{
    return qFromBigEndian<quint16>(b.constData() + at);
}

// One second of a sine at 440 Hz.
QVector<SamplerTrack> oneSecond()
{
    return {track(NSampler::SineWave, {SamplerFixture::note(0, 1000, 440.0f)})};
}

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// FNV-1a over the bytes.
QString checksum(const QByteArray &bytes)
{
    quint64 hash = 14695981039346656037ull;
    for (char byte : bytes) {
        hash ^= quint8(byte);
        hash *= 1099511628211ull;
    }
    return QString::number(hash, 16);
}

} // namespace

// The audio export renders a performance into WAV and AIFF files that
// outside tools read, reports its progress, and never leaves a file that
// looks complete when it is not.
class TestAudioExporter : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString file(const QString &name) const { return dir.filePath(name); }

private slots:
    void wavHeader()
    {
        const Result result =
            exportTracks(oneSecond(), file(QStringLiteral("a.wav")), AudioExporter::Format::Wav);
        QVERIFY(result.successful);
        QCOMPARE(result.outcome, AudioExporter::Written);
        const QByteArray b = readAll(file(QStringLiteral("a.wav")));
        const quint32 n = quint32(b.size() - 44);
        QCOMPARE(n % 4, 0u);
        // The second of sound and the sine's release tail.
        QVERIFY(n / 4 > 44100 && n / 4 < 44100 + 44100 / 2);
        QCOMPARE(b.left(4), QByteArray("RIFF"));
        QCOMPARE(le32(b, 4), n + 36);
        QCOMPARE(b.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le32(b, 16), 16u);
        QCOMPARE(le16(b, 20), quint16(1));
        QCOMPARE(le16(b, 22), quint16(2));
        QCOMPARE(le32(b, 24), 44100u);
        QCOMPARE(le32(b, 28), 176400u);
        QCOMPARE(le16(b, 32), quint16(4));
        QCOMPARE(le16(b, 34), quint16(16));
        QCOMPARE(b.mid(36, 4), QByteArray("data"));
        QCOMPARE(le32(b, 40), n);
    }

    // The AIFF file holds the WAV file's samples, byte-swapped.
    void aiffHeaderAndSamples()
    {
        QVERIFY(
            exportTracks(oneSecond(), file(QStringLiteral("b.wav")), AudioExporter::Format::Wav).successful);
        QVERIFY(exportTracks(oneSecond(), file(QStringLiteral("b.aiff")), AudioExporter::Format::Aiff)
                    .successful);
        const QByteArray wav = readAll(file(QStringLiteral("b.wav")));
        const QByteArray b = readAll(file(QStringLiteral("b.aiff")));
        const quint32 n = quint32(b.size() - 54);
        QCOMPARE(n, quint32(wav.size() - 44));
        QCOMPARE(b.left(4), QByteArray("FORM"));
        QCOMPARE(be32(b, 4), n + 46);
        QCOMPARE(b.mid(8, 8), QByteArray("AIFFCOMM"));
        QCOMPARE(be32(b, 16), 18u);
        QCOMPARE(be16(b, 20), quint16(2));
        QCOMPARE(be32(b, 22), n / 4);
        QCOMPARE(be16(b, 26), quint16(16));
        QCOMPARE(b.mid(28, 10), QByteArray::fromHex("400EAC44000000000000"));
        QCOMPARE(b.mid(38, 4), QByteArray("SSND"));
        QCOMPARE(be32(b, 42), n + 8);
        QCOMPARE(be32(b, 46), 0u);
        QCOMPARE(be32(b, 50), 0u);
        const QVector<qint16> fromWav = samples(wav, 44, false);
        QCOMPARE(samples(b, 54, true), fromWav);
        // Not silence: the swap is seen on real values.
        QVERIFY(*std::max_element(fromWav.cbegin(), fromWav.cend()) > 3000);
        QVERIFY(b.mid(54) != wav.mid(44));
    }

    void sampleScaling_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("full scale") << 1.0f << 32767;
        QTest::newRow("negative full scale") << -1.0f << -32767;
        QTest::newRow("truncated towards zero") << 0.5f << 16383;
        QTest::newRow("negative truncated") << -0.5f << -16383;
        QTest::newRow("beyond full scale held") << 1.7f << 32767;
        QTest::newRow("below held") << -3.0f << -32767;
        QTest::newRow("not a number") << std::nanf("") << 0;
    }
    void sampleScaling()
    {
        QFETCH(float, value);
        QFETCH(int, expected);
        QCOMPARE(int(AudioExporter::toSample(value)), expected);
    }

    // Progress rises step by step, never repeats a value, and ends at 100
    // once the release tails are rendered too.
    void progressIsMonotone()
    {
        const QVector<SamplerTrack> tracks = {
            track(NSampler::SineWave,
                  {SamplerFixture::note(0, 500, 220.0f), SamplerFixture::note(500, 3000, 330.0f)})};
        const Result result = exportTracks(tracks, file(QStringLiteral("p.wav")), AudioExporter::Format::Wav);
        QVERIFY(result.successful);
        QVERIFY(result.progress.size() >= 50);
        for (int i = 1; i < result.progress.size(); ++i)
            QVERIFY2(result.progress.at(i) > result.progress.at(i - 1), qPrintable(QString::number(i)));
        QVERIFY(result.progress.first() > 0);
        QCOMPARE(result.progress.last(), 100);
    }

    // The file of a fixed performance, pinned byte for byte: a faster
    // render must write the same samples, its last frame where the
    // performance ends. Sampled notes with their own envelope, sines, and a
    // sawtooth's chord, panned and through the reverb.
    void fixedPerformanceWritesTheSameFile()
    {
        QVector<float> ramp(30000);
        for (int i = 0; i < ramp.size(); ++i)
            ramp[i] = float((i * 7919) % 2001 - 1000) / 1000.0f * (1.0f - float(i) / 30000.0f);
        const SampleRecord sampled = SamplerFixture::record(ramp, 440.0f, 50, 4000);
        NSampler::NSNote soft = SamplerFixture::note(300, 900, 330.0f);
        soft.loudness = 0.4f;
        NSampler::NSNote grace = SamplerFixture::note(1190, 1240, 659.3f);
        grace.releaseFrames = 6000;
        QVector<SamplerTrack> tracks = {
            track(NSampler::Kanun, {SamplerFixture::note(0, 400, 440.0f), soft, grace,
                                    SamplerFixture::note(1240, 1800, 587.3f)}),
            track(NSampler::SineWave,
                  {SamplerFixture::note(100, 600, 261.6f), SamplerFixture::note(200, 1500, 392.0f)}),
            track(NSampler::Sawtooth,
                  {SamplerFixture::note(0, 1500, 110.0f), SamplerFixture::note(50, 300, 1760.0f),
                   SamplerFixture::note(900, 2000, 164.8f)})};
        tracks[0].pan = 0.3f;
        tracks[2].volume = 0.6f;
        const QString path = file(QStringLiteral("fixed.wav"));
        AudioExporter exporter(tracks, path, AudioExporter::Format::Wav, nullptr, 0.8f);
        exporter.setSampleLoader([sampled](int instrument) {
            if (instrument == NSampler::SineWave || instrument == NSampler::Sawtooth)
                return NSampler::SorvanelSampler::builtInSamples(instrument);
            return QVector<SampleRecord>{sampled};
        });
        exporter.exportFile();
        QCOMPARE(exporter.outcome(), AudioExporter::Written);
        const QByteArray bytes = readAll(path);
        QCOMPARE(bytes.size(), 44 + 4 * 93185);
        QCOMPARE(checksum(bytes), QStringLiteral("7e5e40e74579b152"));
    }

    // Cancelling halfway leaves a valid file of the frames rendered so far,
    // and says so.
    void cancelHalfway()
    {
        const QVector<SamplerTrack> tracks = {
            track(NSampler::SineWave, {SamplerFixture::note(0, 4000, 220.0f)})};
        const QString path = file(QStringLiteral("c.wav"));
        AudioExporter exporter(tracks, path, AudioExporter::Format::Wav, nullptr, 1.0f);
        QObject::connect(&exporter, &AudioExporter::progressed, [&exporter](int percent) {
            if (percent == 50)
                exporter.cancel();
        });
        QSignalSpy completed(&exporter, &AudioExporter::completed);
        exporter.start();
        QVERIFY(exporter.wait(60000));
        QCOMPARE(exporter.outcome(), AudioExporter::Cancelled);
        QCOMPARE(completed.size(), 1);
        QCOMPARE(completed.first().first().toBool(), true);
        const QByteArray b = readAll(path);
        const quint32 n = quint32(b.size() - 44);
        QCOMPARE(le32(b, 40), n);
        QCOMPARE(le32(b, 4), n + 36);
        QVERIFY(std::abs(double(n / 4) - 2.0 * 44100) < 0.02 * 44100);
        QVERIFY(std::abs(exporter.writtenSeconds() - 2.0) < 0.02);
    }

    // A performance that ends at 0 ms gives a valid file without samples
    // at once, reported as empty.
    void emptyPerformance_data()
    {
        QTest::addColumn<QVector<SamplerTrack>>("tracks");
        QTest::newRow("no tracks") << QVector<SamplerTrack>();
        QTest::newRow("tracks without events")
            << QVector<SamplerTrack>{track(NSampler::Piano, {}), track(0, {})};
        QTest::newRow("events ending at 0")
            << QVector<SamplerTrack>{track(NSampler::SineWave, {SamplerFixture::note(0, 0)})};
    }
    void emptyPerformance()
    {
        QFETCH(QVector<SamplerTrack>, tracks);
        const QString path = file(QStringLiteral("e.aiff"));
        const Result result = exportTracks(tracks, path, AudioExporter::Format::Aiff);
        QVERIFY(result.successful);
        QCOMPARE(result.outcome, AudioExporter::Empty);
        QCOMPARE(result.progress, QList<int>{100});
        const QByteArray b = readAll(path);
        QCOMPARE(b.size(), 54);
        QCOMPARE(be32(b, 4), 46u);
        QCOMPARE(be32(b, 22), 0u);
    }

    // A performance running to the end of the clock (a wrapped time) is
    // cut at the length limit and says so, rather than rendering for days.
    void lengthIsCapped()
    {
        const QVector<SamplerTrack> tracks = {
            track(NSampler::SineWave, {SamplerFixture::note(0, 4294967040u, 220.0f)})};
        const Result result =
            exportTracks(tracks, file(QStringLiteral("l.wav")), AudioExporter::Format::Wav, 1500);
        QVERIFY(result.successful);
        QCOMPARE(result.outcome, AudioExporter::Shortened);
        QCOMPARE(readAll(file(QStringLiteral("l.wav"))).size(), 44 + 4 * 66150);
        QCOMPARE(result.progress.last(), 100);
    }

    // A folder that does not exist: failure, nothing rendered, no file; an
    // existing file is left as it was when the export fails.
    void unwritablePath()
    {
        const QString path = file(QStringLiteral("missing/x.wav"));
        const Result result = exportTracks(oneSecond(), path, AudioExporter::Format::Wav);
        QVERIFY(result.completed);
        QVERIFY(!result.successful);
        QCOMPARE(result.outcome, AudioExporter::Failed);
        QVERIFY(result.progress.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // Debian's SoX reads both files as 16-bit stereo at 44100 Hz with the
    // frames written, and their samples are the same.
    void soxReadsTheFiles()
    {
        KUVO_REQUIRE_SETUP(!tool("sox").isEmpty() && !tool("soxi").isEmpty(),
                           "sox is not installed (scripts/install-deps.sh installs it)");
        const QString wav = file(QStringLiteral("s.wav"));
        const QString aiff = file(QStringLiteral("s.aiff"));
        QVERIFY(exportTracks(oneSecond(), wav, AudioExporter::Format::Wav).successful);
        QVERIFY(exportTracks(oneSecond(), aiff, AudioExporter::Format::Aiff).successful);
        const qint64 frames = (readAll(wav).size() - 44) / 4;
        for (const QString &path : {wav, aiff}) {
            auto info = [&path](const char *option) {
                QProcess soxi;
                soxi.start(tool("soxi"), {QString::fromLatin1(option), path});
                soxi.waitForFinished(30000);
                return QString::fromUtf8(soxi.readAllStandardOutput()).trimmed();
            };
            QCOMPARE(info("-r"), QStringLiteral("44100"));
            QCOMPARE(info("-c"), QStringLiteral("2"));
            QCOMPARE(info("-b"), QStringLiteral("16"));
            QCOMPARE(info("-s"), QString::number(frames));
        }
        // Both converted by SoX to the same raw little-endian samples.
        auto raw = [](const QString &path) {
            QProcess sox;
            sox.start(tool("sox"), {path, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                                    QStringLiteral("signed"), QStringLiteral("-b"), QStringLiteral("16"),
                                    QStringLiteral("-L"), QStringLiteral("-")});
            sox.waitForFinished(30000);
            return sox.readAllStandardOutput();
        };
        const QByteArray fromWav = raw(wav);
        QCOMPARE(fromWav.size(), int(4 * frames));
        QCOMPARE(raw(aiff), fromWav);
        QCOMPARE(fromWav, readAll(wav).mid(44));
    }
};

KUVO_TEST_MAIN(TestAudioExporter)
#include "tst_audioexporter.moc"
