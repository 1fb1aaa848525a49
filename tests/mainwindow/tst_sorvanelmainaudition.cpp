/*
 * Sounds one note of a small score through a sampler whose output the test pulls itself, then
 * checks the voice count and the measured pitch. The data rows switch the window's audition
 * setting and the override argument separately, so the last row shows that the override alone is
 * enough to start a voice. The sampler is reached through a global pointer, which has to be set
 * before the window is used.
 */
#include "common/testmain.h"
#include "score/items/slotfixture.h"

#include <cmath>

#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "mainwindow/sorvanelmain.h"
#include "playback/pitchmeter.h"
#include "playback/samplerfixture.h"
#include "score/npaper.h"

using namespace NObjects;

// A note the document auditions sounds through the shared synthesizer at
// the frequency of its level with the accidental in force, in the staff's
// instrument, measured on what the synthesizer renders.
class TestSorvanelMainAudition : public QObject
{
    Q_OBJECT

private slots:
    void auditionSoundsAtTheTuningFrequency_data()
    {
        QTest::addColumn<bool>("auditionNotes");
        QTest::addColumn<bool>("override");
        QTest::addColumn<bool>("sounds");
        QTest::newRow("entered note") << true << false << true;
        QTest::newRow("audition off") << false << false << false;
        QTest::newRow("middle click with audition off") << false << true << true;
    }

    void auditionSoundsAtTheTuningFrequency()
    {
        QFETCH(bool, auditionNotes);
        QFETCH(bool, override);
        QFETCH(bool, sounds);
        WindowServices services;
        SamplerFixture::Live output = SamplerFixture::live(48000);
        output.sampler->reverbEnabled = false;
        // Only a borrowed pointer is shared; output keeps the sampler. The window lives in the
        // inner block, so it is gone before the pointer is reset and output is destroyed.
        GlobalServices::sharedSampler = output.sampler.get();
        {
            SorvanelMain window(nullptr, QString(), QString(), QString(), QString());
            window.auditionNotes = auditionNotes;
            NPaper *paper = window.document;
            paper->staffGroups[0].staves[0].timbre = NSampler::SineWave;
            // A 53-comma step above the level, written earlier in the bar.
            AccidentalSymbol comma;
            comma.kind = 1;
            // In cents: 1200 / 53 is about 22.64, the same interval as the ratio 2^(1/53), about
            // 1.0132, used for the expected frequency below.
            comma.value = 1200.0f / 53.0f;
            paper->accidentals.append(comma);
            NBar *bar = SlotFixture::bar(paper);
            const int level = 5;
            ScoreGenerator::addChord(bar, 0, 4, {level}, comma.id);
            // This chord names no accidental of its own. It sounds raised only if the comma on the
            // same level of the chord before it is carried along.
            NBarSlot *slot = ScoreGenerator::addChord(bar, 0, 4, {level});
            paper->auditionNote(slot, level, override);
            QCOMPARE(output.sampler->activeVoiceCount(), sounds ? 1 : 0);
            if (sounds) {
                const double expected =
                    double(paper->noteFrequency(bar, level, NSampler::SineWave)) * std::pow(2.0, 1.0 / 53.0);
                // The start of the note is pulled and dropped, so that only the steadier part
                // after it is measured.
                output.output->pull(4800);
                const QVector<float> heard = output.output->pull(38400);
                const double measured = PitchMeter::frequency(PitchMeter::leftChannel(heard), 48000.0);
                QVERIFY2(std::fabs(PitchMeter::cents(measured, expected)) < 1.0,
                         qPrintable(QStringLiteral("%1 Hz, expected %2 Hz").arg(measured).arg(expected)));
                // One second, then the release.
                output.output->pull(48000);
                QCOMPARE(output.sampler->activeVoiceCount(), 0);
            }
        }
        GlobalServices::sharedSampler = nullptr;
    }
};

KUVO_TEST_MAIN(TestSorvanelMainAudition)
#include "tst_sorvanelmainaudition.moc"
