/*
 * Feeds WAV files built by WavBytes to the two loading functions. readWavSamples works on bytes
 * and returns an empty vector for input it refuses, while loadWavSamples takes a path and turns a
 * refusal or an absent file into two zero samples, so its result is never empty in these tests.
 */
#include "common/testmain.h"

#include <QTemporaryDir>

#include "playback/wavbytes.h"
#include "playback/wavsamples.h"

using NSampler::loadWavSamples;
using NSampler::readWavSamples;

// The sample files are read by their RIFF chunks: only 16-bit PCM with a
// whole data chunk gives samples, and only the data chunk's bytes are heard.
class TestWavSamples : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreScaledFromTheDataChunk()
    {
        WavBytes::Layout layout;
        layout.before = WavBytes::chunk("LIST", QByteArrayLiteral("INFOjunk"));
        // Read as samples, these bytes would be loud values near 1.0, so running past the data
        // chunk shows up in the comparison.
        layout.after = WavBytes::chunk("id3 ", QByteArray(10, '\x7f'));
        const QVector<float> values = readWavSamples(WavBytes::file({32767, -32767, 0, 16384}, layout));
        // The divisor is 32767, so -32767 gives exactly -1.0.
        QCOMPARE(values, (QVector<float>{1.0f, -1.0f, 0.0f, 16384.0f / 32767.0f}));
    }

    void refusedFilesAreSilent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QVector<qint16> values{1000, 2000, 3000};
        WavBytes::Layout eightBit;
        eightBit.bits = 8;
        WavBytes::Layout floats;
        floats.formatTag = 3;
        floats.bits = 32;
        WavBytes::Layout noData;
        noData.withData = false;
        noData.after = WavBytes::chunk("LIST", QByteArray(8, 'x'));
        WavBytes::Layout cutShort;
        // Three values take 6 bytes, so a declared 8 asks for 2 more than the file has.
        cutShort.declaredDataSize = 8;
        WavBytes::Layout hugeSize;
        // Negative if held in a signed 32-bit integer, and likely to wrap when added to an offset,
        // so it tests the bounds check itself.
        hugeSize.declaredDataSize = 0xfffffff0u;
        WavBytes::Layout empty;
        QTest::newRow("8-bit") << WavBytes::file(values, eightBit);
        QTest::newRow("float") << WavBytes::file(values, floats);
        QTest::newRow("no data chunk") << WavBytes::file(values, noData);
        QTest::newRow("data cut short") << WavBytes::file(values, cutShort);
        QTest::newRow("data size beyond the file") << WavBytes::file(values, hugeSize);
        QTest::newRow("empty data") << WavBytes::file({}, empty);
        // The header takes 12 + 24 + 8 = 44 bytes. Its size field still promises 6 bytes of data.
        QTest::newRow("header only") << WavBytes::file(values).left(44);
        QTest::newRow("not RIFF") << QByteArray("RIFX") + WavBytes::file(values).mid(4);
        QTest::newRow("44 bytes") << QByteArray(44, '\0');
        QTest::newRow("nothing") << QByteArray();
    }

    void refusedFilesAreSilent()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(readWavSamples(bytes).isEmpty());
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("x.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the buffered bytes before the loader opens the same path.
        file.close();
        QCOMPARE(loadWavSamples(file.fileName()), (QVector<float>{0.0f, 0.0f}));
    }

    void oneValueAndAMissingFile()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("one.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = WavBytes::file({-32767});
        QCOMPARE(bytes.size(), 46);
        file.write(bytes);
        file.close();
        QCOMPARE(loadWavSamples(file.fileName()), QVector<float>{-1.0f});
        QCOMPARE(loadWavSamples(folder.filePath(QStringLiteral("none.wav"))), (QVector<float>{0.0f, 0.0f}));
    }
};

KUVO_TEST_MAIN(TestWavSamples)
#include "tst_wavsamples.moc"
