/*
 * Table-driven checks of the sampler's static lookups between an entry of the staff instrument
 * list (16 entries) and a sampler instrument (14), and of the pitch facts tied to an instrument.
 * Each _data slot builds rows that the slot of the same name fetches by column name, and no
 * sampler object is created.
 */
#include "common/testmain.h"

#include "playback/sorvanelsampler.h"

using NSampler::SorvanelSampler;

class TestSorvanelSampler : public QObject
{
    Q_OBJECT
private slots:
    void instrumentForListIndex_data()
    {
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<int>("instrument");
        // Entries 8, 13 and 14 share instrument 12, which is also the fallback for an index
        // outside 0 to 15.
        const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 8, 9, 10, 11, 12, 12, 13};
        for (int i = 0; i < 16; ++i)
            QTest::addRow("%d", i) << i << expected[i];
        QTest::newRow("16") << 16 << 12;
        QTest::newRow("-1") << -1 << 12;
        QTest::newRow("min int") << std::numeric_limits<int>::min() << 12;
    }

    void instrumentForListIndex()
    {
        QFETCH(int, listIndex);
        QFETCH(int, instrument);
        QCOMPARE(int(SorvanelSampler::instrumentForStaffInstrument(listIndex)), instrument);
    }

    void listIndexForInstrument_data()
    {
        QTest::addColumn<int>("instrument");
        QTest::addColumn<int>("listIndex");
        const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15};
        for (int i = 0; i < 14; ++i)
            QTest::addRow("%d", i) << i << expected[i];
        QTest::newRow("14") << 14 << 0;
        QTest::newRow("-1") << -1 << 0;
    }

    void listIndexForInstrument()
    {
        QFETCH(int, instrument);
        QFETCH(int, listIndex);
        QCOMPARE(SorvanelSampler::staffInstrumentForInstrument(instrument), listIndex);
        // Instrument 12 comes back as entry 14, one of its three. Out-of-range instruments are
        // left out because they fall back to entry 0, which leads to instrument 0.
        if (instrument >= 0 && instrument < NSampler::InstrumentCount)
            QCOMPARE(int(SorvanelSampler::instrumentForStaffInstrument(listIndex)), instrument);
    }

    void pitchAndTransposition_data()
    {
        QTest::addColumn<int>("instrument");
        QTest::addColumn<bool>("pitched");
        QTest::addColumn<float>("cents");
        // Runs one step past both ends: -1 and 14 count as pitched and untransposed. -1200 cents
        // is one octave down.
        for (int i = -1; i <= 14; ++i) {
            const bool drum = i >= 8 && i <= 11;
            const bool lowOctave = i >= 2 && i <= 4;
            QTest::addRow("%d", i) << i << !drum << (lowOctave ? -1200.0f : 0.0f);
        }
    }

    void pitchAndTransposition()
    {
        QFETCH(int, instrument);
        QFETCH(bool, pitched);
        QFETCH(float, cents);
        QCOMPARE(SorvanelSampler::isPitchedInstrument(instrument), pitched);
        QCOMPARE(SorvanelSampler::transpositionCents(instrument), cents);
    }
};

KUVO_TEST_MAIN(TestSorvanelSampler)
#include "tst_sorvanelsampler.moc"
