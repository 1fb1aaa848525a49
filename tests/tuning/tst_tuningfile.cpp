/*
 * Checks that tunings survive the way into a file's bytes and back, and that bad input gives a
 * stated failure and no tunings. Most tests build a score, make bytes from a tuning or a whole
 * score, and hand them to TuningFile::read, which returns a Reading with the failure and the
 * tunings found. The ids are new after each read, so comparisons leave them out or make them equal
 * first.
 */
#include "common/testmain.h"

#include <QFile>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <cmath>

#include "fileformat/scorecontainer.h"
#include "score/npaper.h"
#include "score/scorefixture.h"
#include "score/sharedconstants.h"
#include "tuning/scalascale.h"
#include "tuning/tuningarithmetic.h"
#include "tuning/tuningfile.h"

using namespace NObjects;

// Works without a dialog: TuningFile is called directly, on bytes in memory or on files in a
// temporary folder that is removed with its QTemporaryDir.
class TestTuningFile : public QObject
{
    Q_OBJECT

private slots:
    void exportAndImport()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        TuningRecord tuning = paper->tunings.first();
        // Author, cents text and key signature are set so that the comparison at the end covers
        // these fields with known content.
        tuning.author = QStringLiteral("Ezgi");
        tuning.centsTexts.insert(0, QStringLiteral("498"));
        tuning.keySignature = {LevelAccidental(3, QUuid(SharedConstants::accidentalBakiyyeFlat))};
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("t.stu"));
        QString error;
        QVERIFY(TuningFile::write(path, paper.data(), tuning, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        // Twice, into a score whose tunings and key maps are not the ones it was written from.
        QScopedPointer<NPaper> other(ScoreFixture::newScore(true));
        other->tunings.clear();
        const TuningFile::Reading first = TuningFile::read(bytes, other.data());
        const TuningFile::Reading second = TuningFile::read(bytes, other.data());
        // The enum is cast to int so that a failed comparison can print both values.
        QCOMPARE(int(first.failure), int(TuningFile::Failure::None));
        QCOMPARE(first.tunings.size(), 1);
        QVERIFY(first.tunings.first().id != tuning.id);
        // Reading the same bytes twice gives two different ids, so one file can be imported
        // repeatedly without a clash.
        QVERIFY(first.tunings.first().id != second.tunings.first().id);
        TuningRecord read = first.tunings.first();
        // With the id made equal, identical() compares what the file itself has to preserve.
        read.id = tuning.id;
        QVERIFY(TuningArithmetic::identical(read, tuning));
    }

    // A Scala scale written and read back keeps its period and texts.
    void scalaScaleThroughATuningFile()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        bool errors = false;
        // The last pitch, 3/1, is the period and becomes the octave of 3. The spaces around the
        // entries and the \r after the title must not end up in the texts.
        const TuningRecord scale = ScalaScale::read("Bohlen-Pierce \r\n 3\n 27/25\n 1.5e2 \n 3/1\n",
                                                    QStringLiteral("bp.scl"), &errors);
        QCOMPARE(scale.octave, 3.0f);
        const TuningFile::Reading reading =
            TuningFile::read(TuningFile::bytes(paper.data(), scale), paper.data());
        QCOMPARE(reading.tunings.size(), 1);
        const TuningRecord read = reading.tunings.first();
        QCOMPARE(read.octave, 3.0f);
        QCOMPARE(read.levels.keys(), scale.levels.keys());
        // The file keeps six significant digits.
        for (int level : scale.levels.keys())
            QVERIFY(std::fabs(read.levels.value(level) / scale.levels.value(level) - 1.0f) < 1e-5f);
        QCOMPARE(read.fractionTexts, scale.fractionTexts);
        QCOMPARE(read.description, QStringLiteral("Bohlen-Pierce"));
        // The text is kept as written in the scale, not rewritten as 150.
        QCOMPARE(read.centsTexts.value(0), QStringLiteral("1.5e2"));
    }

    void scoreFileGivesEveryTuning()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        // Two more tunings are added so that the loop below also checks their number and order.
        paper->tunings.append(TuningRecord(QStringLiteral("second")));
        paper->tunings.append(TuningRecord(QStringLiteral("third")));
        // A score file is the packed XML of the whole score, and read() takes it in the same call
        // as a file with a single tuning.
        const QByteArray bytes = ScoreContainer::pack(paper->toXml(nullptr));
        const TuningFile::Reading reading = TuningFile::read(bytes, paper.data());
        QCOMPARE(reading.tunings.size(), paper->tunings.size());
        for (int i = 0; i < reading.tunings.size(); ++i) {
            QCOMPARE(reading.tunings.at(i).name, paper->tunings.at(i).name);
            QVERIFY(reading.tunings.at(i).id != paper->tunings.at(i).id);
        }
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("failure");
        QTest::newRow("empty file") << QByteArray() << int(TuningFile::Failure::Empty);
        QTest::newRow("not a container")
            << QByteArray("\0\0\0\x05hello", 9) << int(TuningFile::Failure::Empty);
        QTest::newRow("plain XML is no tuning file")
            << QByteArray("<score><tuning/></score>") << int(TuningFile::Failure::Decompression);
        QTest::newRow("a stated length above the cap")
            << QByteArray("\x7f\xff\xff\xff\x78\x9c", 6) << int(TuningFile::Failure::Decompression);
        // This row and the next unpack correctly and fail only afterwards: here the elements are
        // never closed, while the next is well-formed but its tuning has no levels.
        QTest::newRow("damaged XML") << ScoreContainer::pack(
                                            QStringLiteral("<score><tuning name=\"x\" octave=\"2\">"))
                                     << int(TuningFile::Failure::Document);
        QTest::newRow("a tuning without levels")
            << ScoreContainer::pack(QStringLiteral("<score><tuning name=\"x\" octave=\"2\"/></score>"))
            << int(TuningFile::Failure::Document);
    }
    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, failure);
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        const TuningFile::Reading reading = TuningFile::read(bytes, paper.data());
        QCOMPARE(int(reading.failure), failure);
        // A failure comes with an empty list, so a caller never gets part of a file's tunings
        // together with an error.
        QVERIFY(reading.tunings.isEmpty());
    }

    void writeFailureLeavesNoFile()
    {
        QScopedPointer<NPaper> paper(ScoreFixture::newScore());
        QTemporaryDir folder;
        // The subfolder "missing" is never created, so the file cannot be opened for writing. The
        // call must return false, fill in the error text and leave nothing at the path.
        const QString path = folder.filePath(QStringLiteral("missing/t.stu"));
        QString error;
        QVERIFY(!TuningFile::write(path, paper.data(), paper->tunings.first(), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

KUVO_TEST_MAIN(TestTuningFile)
#include "tst_tuningfile.moc"
