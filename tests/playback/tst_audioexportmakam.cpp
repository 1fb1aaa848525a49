#include "common/testmain.h"

#include <QTemporaryDir>
#include <cmath>

#include "common/scoregenerator.h"
#include "playback/exportfixture.h"
#include "playback/pitchmeter.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"
#include "score/scorefixture.h"
#include "score/sharedconstants.h"

using namespace NObjects;

namespace {

// A Hicaz score in the makam tuning (its key signature: B with a bakiye
// flat, F and C with bakiye sharps), quarters at 60 a minute each followed
// by a quarter rest: la, si and do as the key gives them (bakiye flat and
// sharp, spelt out as the format does), re, si with a fazla flat written
// against the key, fa (bakiye sharp).
const char *const hicaz = "0\tKuvo-Alfa\t\t\t\t\t\t\t\t\n"
                          "50\t\t\t\t\t\t\tHicaz\tb4b4/f4#4/c4#4\t\n"
                          "51\t\t4\t4\t\t\t\t\t\t\n"
                          "52\t\t1\t4\t60\t\t\t\t\t\n"
                          "1\tla4\t1\t4\t\t\t\t\t\t\n"
                          "1\tx\t1\t4\t\t\t\t\t\t\n"
                          "1\tsi4b4\t1\t4\t\t\t\t\t\t\n"
                          "1\tx\t1\t4\t\t\t\t\t\t\n"
                          "1\tdo5#4\t1\t4\t\t\t\t\t\t\n"
                          "1\tx\t1\t4\t\t\t\t\t\t\n"
                          "1\tre5\t1\t4\t\t\t\t\t\t\n"
                          "1\tx\t1\t4\t\t\t\t\t\t\n"
                          "1\tsi4b1\t1\t4\t\t\t\t\t\t\n"
                          "1\tx\t1\t4\t\t\t\t\t\t\n"
                          "1\tfa4#4\t1\t4\t\t\t\t\t\t\n"
                          "1\tx\t1\t4\t\t\t\t\t\t\n";

QList<NBarSlot *> chordsInOrder(NPaper *paper)
{
    QList<NBarSlot *> chords;
    for (NLineSlot *column : ScoreFixture::allColumns(paper))
        for (NBarSlot *slot : column->bars.first()->voices.value(0))
            if (!slot->notes.isEmpty())
                chords.append(slot);
    return chords;
}

float centsOf(NPaper *paper, const QUuid &id)
{
    const int index = paper->accidentalIndex(id);
    return index < 0 ? 0.0f : paper->accidentals.at(index).value;
}

// The first frame from `from` on whose level passes `threshold`.
int onsetFrame(const QVector<float> &mono, int from, float threshold)
{
    for (int i = std::max(0, from); i < mono.size(); ++i)
        if (std::fabs(mono.at(i)) > threshold)
            return i;
    return -1;
}

} // namespace

// A makam score exported to WAV sounds each note at the frequency its
// tuning and the accidental in force give, at the time the score gives it:
// measured on the file, after the whole road from the score through the
// performance and the offline synthesizer.
class TestAudioExportMakam : public QObject
{
    Q_OBJECT

private slots:
    void notesSoundAtTheirTuningFrequencies()
    {
        QScopedPointer<NPaper> paper(
            ScoreFixture::readScore(QString::fromLatin1(hicaz), NPaper::InputKuvoAlfa));
        QVERIFY(!paper->loadFailed);
        paper->staffGroups[0].staves[0].timbre = NSampler::SineWave;
        // A quarter-tone sign of +50 cents on a last la.
        AccidentalSymbol quarterSharp;
        quarterSharp.kind = 1;
        quarterSharp.value = 50;
        paper->accidentals.append(quarterSharp);
        const QList<NBarSlot *> written = chordsInOrder(paper.data());
        QCOMPARE(written.size(), 6);
        ScoreGenerator::addChord(written.last()->bar(), 0, 4, {written.first()->notes.firstKey()},
                                 quarterSharp.id);

        // What each note must sound at: its level in the tuning, raised or
        // lowered by the accidental written or given by the key.
        const QList<NBarSlot *> chords = chordsInOrder(paper.data());
        QCOMPARE(chords.size(), 7);
        const QString keyFlat = SharedConstants::accidentalBakiyyeFlat;
        const QString keySharp = SharedConstants::accidentalBakiyyeSharp;
        const QList<QString> inForce = {
            QString(), keyFlat,  keySharp, QString(), SharedConstants::accidentalFazlaFlat,
            keySharp,  QString()};
        QList<double> expected;
        for (int k = 0; k < chords.size(); ++k) {
            const int level = chords.at(k)->notes.firstKey();
            const float cents = k == 6 ? 50.0f : centsOf(paper.data(), QUuid(inForce.at(k)));
            if (!inForce.at(k).isEmpty())
                QVERIFY2(std::fabs(cents) > 20.0f, qPrintable(inForce.at(k)));
            expected << double(paper->levelFrequency(chords.at(k)->bar(), level)) *
                            std::pow(2.0, cents / 1200.0);
        }

        QMultiMap<int, QGraphicsItem *> follow;
        QMap<int, float> tempi;
        QMap<int, QPair<int, int>> signatures, beats;
        const QVector<SamplerTrack> tracks =
            paper->buildPerformance(false, false, false, follow, tempi, signatures, beats, false);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hicaz.wav"));
        QVERIFY(ExportFixture::exportTracks(tracks, path, AudioExporter::Format::Wav).successful);
        const QVector<float> mono =
            ExportFixture::left(ExportFixture::samples(ExportFixture::readAll(path), 44, false));

        for (int k = 0; k < chords.size(); ++k) {
            const int onsetMs = 2000 * k;
            const int at = onsetMs * 44100 / 1000;
            const QVector<float> steady = mono.mid(at + 4410, 30870);
            float peak = 0;
            for (float v : steady)
                peak = std::max(peak, std::fabs(v));
            QVERIFY(peak > 0.05f);
            const int onset = onsetFrame(mono, at - 4410, 0.2f * peak);
            const double onsetError = double(onset - at) / 44.1;
            QVERIFY2(std::fabs(onsetError) < 5.0,
                     qPrintable(QStringLiteral("note %1 starts %2 ms off").arg(k).arg(onsetError)));
            const double measured = PitchMeter::frequency(steady, 44100.0);
            const double cents = PitchMeter::cents(measured, expected.at(k));
            QVERIFY2(std::fabs(cents) < 1.0,
                     qPrintable(QStringLiteral("note %1: %2 Hz, expected %3 Hz (%4 cents)")
                                    .arg(k)
                                    .arg(measured)
                                    .arg(expected.at(k))
                                    .arg(cents)));
        }
        // The quarter-tone sign raises its la by 50 cents.
        QVERIFY(std::fabs(PitchMeter::cents(expected.at(6), expected.at(0)) - 50.0) < 0.01);
    }
};

KUVO_TEST_MAIN(TestAudioExportMakam)
#include "tst_audioexportmakam.moc"
