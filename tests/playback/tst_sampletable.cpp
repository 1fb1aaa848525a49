/*
 * Checks the built-in table of sample files from three sides: the records and names it lists for
 * an instrument number, the sample a sampler picks from them for a note, and the folder the sound
 * is read from. The table checks compare against fixed rows and name no folder. The two sampler
 * checks work in temporary folders, one empty and one with a single small WAV file, so their
 * outcome does not depend on the samples installed on the machine. The folder check changes an
 * environment variable of the whole process, so its loading step has to run while that variable is
 * set.
 */
#include "common/testmain.h"

#include <QSet>
#include <QTemporaryDir>

#include "playback/sampletable.h"
#include "playback/sorvanelsampler.h"
#include "playback/wavbytes.h"

using NSampler::NSNote;
using NSampler::SorvanelSampler;

namespace {

// A synthesizer that reads its samples from `root`.
struct FolderSampler
{
    // The loader keeps its own copy of root, so it goes on working after the caller's string, a
    // temporary below, is gone.
    explicit FolderSampler(const QString &root) : sampler(true)
    {
        sampler.setSampleLoader([root](int instrument) { return SampleTable::load(instrument, root); });
    }
    SorvanelSampler sampler;
};

} // namespace

// The built-in table of sample files, where it is read from, and which
// sample a note of it chooses.
class TestSampleTable : public QObject
{
    Q_OBJECT

private slots:
    // A row's position is its instrument number, so the rows have to stay in the order of the
    // numbers and must not be fewer than InstrumentCount; there are 14.
    void everyInstrumentHasItsFiles_data()
    {
        QTest::addColumn<int>("instrument");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("release");
        QTest::addColumn<bool>("stereo");
        const struct
        {
            int count;
            const char *folder;
            int release;
        } rows[] = {{108, "kanun", 50000}, {20, "ney", 5000},       {31, "ud", 50000},
                    {25, "tanbur", 50000}, {108, "baglama", 50000}, {21, "kemence", 5000},
                    {49, "keman", 5000},   {11, "piyano", 10000},   {2, "vurmali", 10000},
                    {2, "vurmali", 10000}, {2, "vurmali", 10000},   {2, "vurmali", 10000},
                    {1, "vurmali", 5000},  {1, "vurmali", 5000}};
        // Numbers 0 to 6 are expected to be mono and those from 7, the piano, on to be stereo. An
        // instrument put in before the piano would move this limit.
        for (int i = 0; i < NSampler::InstrumentCount; ++i)
            QTest::addRow("%d %s", i, rows[i].folder)
                << i << rows[i].count << QString::fromLatin1(rows[i].folder) << rows[i].release << (i >= 7);
    }

    void everyInstrumentHasItsFiles()
    {
        QFETCH(int, instrument);
        QFETCH(int, count);
        QFETCH(QString, folder);
        QFETCH(int, release);
        QFETCH(bool, stereo);
        const QVector<SampleRecord> records = SampleTable::records(instrument);
        QCOMPARE(records.size(), count);
        QCOMPARE(SampleTable::fileNames(instrument).size(), count);
        QCOMPARE(SampleTable::folderName(instrument), folder);
        // Equal neighbours pass, and the table needs that: the bağlama, for one, has three files
        // at 110 Hz.
        float previous = 0.0f;
        for (const SampleRecord &record : records) {
            QCOMPARE(record.release, release);
            QCOMPARE(record.stereo, stereo);
            QCOMPARE(record.startFrame, 0);
            QCOMPARE(record.endFrame, -1);
            QVERIFY(record.frequency >= previous); // in order of frequency
            previous = record.frequency;
        }
    }

    void allTheFilesAreDistinct()
    {
        // The two synthetic waves name the bendir's dum file again.
        QSet<QString> paths;
        for (int instrument = 0; instrument < NSampler::InstrumentCount; ++instrument)
            for (const QString &name : SampleTable::fileNames(instrument))
                paths.insert(SampleTable::folderName(instrument) + QLatin1Char('/') + name);
        // The counts in the first test add up to 383. The two waves name BndDum1.wav once more
        // each and the set keeps a path once, which leaves 381.
        QCOMPARE(paths.size(), 381);
        // Numbers just outside 0 to 13 give an empty list.
        QVERIFY(SampleTable::records(14).isEmpty());
        QVERIFY(SampleTable::records(-1).isEmpty());
    }

    // The number at the head of a name is the frequency, and the letters after it set the
    // loudness: p 0.2, m 0.6, mf 0.8, f 1.0, and 0.5 where there are none. A trailing _1 changes
    // neither: "322.6 m_1.wav" gives 322.6 and 0.6. The indices are positions in the order of
    // frequency, so a file added to an instrument moves the ones after it.
    void namesGiveFrequencyAndLoudness_data()
    {
        QTest::addColumn<int>("instrument");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<float>("frequency");
        QTest::addColumn<float>("loudness");
        QTest::newRow("kanun first") << 0 << 0 << "110.5 m.wav" << 110.5f << 0.6f;
        QTest::newRow("kanun second mp") << 0 << 5 << "123.5 p_1.wav" << 123.5f << 0.2f;
        QTest::newRow("kanun 220 mf") << 0 << 32 << "220 mf.wav" << 220.0f << 0.8f;
        QTest::newRow("kanun last") << 0 << 107 << "1046 f.wav" << 1046.0f << 1.0f;
        QTest::newRow("ney unmarked") << 1 << 18 << "1029.2.wav" << 1029.2f << 0.5f;
        QTest::newRow("ud 138.0") << 2 << 11 << "138.0 f.wav" << 138.0f << 1.0f;
        QTest::newRow("tanbur last") << 3 << 24 << "440.6 f.wav" << 440.6f << 1.0f;
        QTest::newRow("baglama third") << 4 << 71 << "322.6 m_1.wav" << 322.6f << 0.6f;
        QTest::newRow("kemence 445") << 5 << 11 << "445 f.wav" << 445.0f << 1.0f;
        QTest::newRow("keman p") << 6 << 1 << "195.8 p.wav" << 195.8f << 0.2f;
        QTest::newRow("keman last") << 6 << 48 << "791.4 m.wav" << 791.4f << 0.6f;
    }

    void namesGiveFrequencyAndLoudness()
    {
        QFETCH(int, instrument);
        QFETCH(int, index);
        QFETCH(QString, fileName);
        QFETCH(float, frequency);
        QFETCH(float, loudness);
        const SampleRecord record = SampleTable::records(instrument).at(index);
        QCOMPARE(record.fileName, fileName);
        // The name is checked in both lists, because one index has to mean the same file in each.
        QCOMPARE(SampleTable::fileNames(instrument).at(index), fileName);
        QCOMPARE(record.frequency, frequency);
        QCOMPARE(record.recordedLoudness, loudness);
        QCOMPARE(record.monophonic, false);
    }

    void pianoDrumsAndWaves()
    {
        const QVector<SampleRecord> piano = SampleTable::records(NSampler::Piano);
        QCOMPARE(SampleTable::fileNames(NSampler::Piano).at(8), QStringLiteral("piyano_Gs5.wav"));
        QCOMPARE(piano.at(8).frequency, 830.61f);
        QCOMPARE(piano.at(0).frequency, 65.406f);
        // The piano's names come from fileNames; the record's own field stays empty, unlike those
        // of the instruments checked above.
        QVERIFY(piano.at(0).fileName.isEmpty());
        QCOMPARE(SampleTable::fileNames(NSampler::Kudum),
                 (QStringList{QStringLiteral("KdmDum1.wav"), QStringLiteral("KdmTek1.wav")}));
        const QVector<SampleRecord> kudum = SampleTable::records(NSampler::Kudum);
        QCOMPARE(kudum.at(0).level, 2);
        QCOMPARE(kudum.at(1).level, 0);
        QCOMPARE(kudum.at(0).attack, 100);
        // A drum's file name carries no frequency, and the record holds 1.0 in its place.
        QCOMPARE(kudum.at(0).frequency, 1.0f);
        QCOMPARE(SampleTable::fileNames(NSampler::Sawtooth), QStringList{QStringLiteral("BndDum1.wav")});
        const SampleRecord sine = SampleTable::records(NSampler::SineWave).at(0);
        QCOMPARE(sine.loopEnd, 44099);
        // The sine test in tst_samplerrender.cpp compares periods from frame 400 on, after an
        // attack of these 200 frames.
        QCOMPARE(sine.attack, 200);
        const SampleRecord saw = SampleTable::records(NSampler::Sawtooth).at(0);
        QCOMPARE(saw.loopMode, 1);
        QCOMPARE(saw.loopEnd, 1);
    }

    void theNearestSampleIsChosen()
    {
        // The folder stays empty: the choice has to come from the table's entries, without the
        // sound of any file.
        QTemporaryDir empty;
        FolderSampler folder(empty.path());
        SorvanelSampler &sampler = folder.sampler;
        sampler.loadInstrument(NSampler::Baglama);
        QSet<QString> chosen;
        // Several files lie equally near to 110 Hz and the seeded generator picks among them. The
        // seeds are fixed, so the picks repeat from run to run, and together they have to reach
        // each candidate.
        for (quint32 seed = 0; seed < 40; ++seed) {
            sampler.setRandomSeed(seed);
            // A new event each time, so that a sample left from the turn before cannot pass for a
            // choice.
            NSNote event;
            event.frequency = 110.0f;
            sampler.prepareVoice(&event, NSampler::Baglama);
            QVERIFY(event.sample);
            QCOMPARE(event.pitchRatio, 1.0f);
            chosen.insert(event.sample->fileName);
        }
        // All three are at 110 Hz, hence the ratio of 1.0. The marks f and m differ in loudness,
        // 1.0 and 0.6, yet that does not narrow the choice for this event.
        QCOMPARE(chosen, (QSet<QString>{QStringLiteral("110 f.wav"), QStringLiteral("110 m.wav"),
                                        QStringLiteral("110 m_1.wav")}));

        sampler.loadInstrument(NSampler::Kanun);
        NSNote high;
        // Above the kanun's highest file the last one is still used, with a ratio of 2000 / 1046,
        // about 1.91.
        high.frequency = 2000.0f;
        sampler.prepareVoice(&high, NSampler::Kanun);
        QVERIFY(high.sample);
        QCOMPARE(high.sample->fileName, QStringLiteral("1046 f.wav"));
        QCOMPARE(high.pitchRatio, 2000.0f / 1046.0f);
    }

    // The variable's folder wins; a missing folder or file is silence, and an
    // instrument is read once.
    void theFolderIsFoundAndReadOnce()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("ney")));
        QFile file(root.filePath(QStringLiteral("ney/193.1.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three values, because the silence that replaces a missing file has two: the length tells
        // them apart below.
        file.write(WavBytes::file({16384, -16384, 16384}));
        file.close();

        // The old value is kept to be put back for whatever runs later in this process. qgetenv
        // gives an empty array for an unset variable as well, and in that case the variable stays
        // unset.
        const QByteArray before = qgetenv(SampleTable::folderVariable);
        qputenv(SampleTable::folderVariable, root.path().toLocal8Bit());
        QCOMPARE(SampleTable::locateRoot(), root.path());
        SorvanelSampler sampler(true);
        // This sampler is given no loader, so it finds the folder through the variable and has to
        // load before the variable is removed.
        sampler.loadInstrument(NSampler::Ney);
        qunsetenv(SampleTable::folderVariable);
        // The variable is read at each call: once it is gone, its folder no longer counts.
        QVERIFY(SampleTable::locateRoot() != root.path());
        if (!before.isEmpty())
            qputenv(SampleTable::folderVariable, before);

        SampleRecord *first = sampler.findSample(NSampler::Ney, 193.1f);
        QCOMPARE(first->data.size(), 3);
        QCOMPARE(first->stereo, false);
        // A table entry without a file still gets its record, with two zeros for its sound.
        QCOMPARE(sampler.findSample(NSampler::Ney, 1149.2f)->data, (QVector<float>{0.0f, 0.0f}));

        // With the file gone, a second reading would replace the three values by the two zeros of
        // a missing file.
        QVERIFY(QFile::remove(file.fileName()));
        sampler.loadInstrument(NSampler::Ney);
        // The same address as before: the pointer from the first search outlives the repeated
        // load.
        QCOMPARE(sampler.findSample(NSampler::Ney, 193.1f), first);
        QCOMPARE(first->data.size(), 3);

        // An unknown instrument number loads nothing, and a search in it gives null.
        sampler.loadInstrument(14);
        QCOMPARE(sampler.findSample(14, 100.0f), nullptr);
    }
};

// The include after this line brings in the meta-object code that moc makes for a Q_OBJECT class
// defined in a .cpp file; without it the test does not link.
KUVO_TEST_MAIN(TestSampleTable)
#include "tst_sampletable.moc"
