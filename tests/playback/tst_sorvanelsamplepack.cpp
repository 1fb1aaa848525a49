/*
 * Checks how a sample pack passes between its records in memory, its XML text, its saved bytes and
 * the sound files in a folder. One temporary folder, filled once at the start, serves all the
 * tests, and the lengths of its raw files decide which loops and sounds are valid. One test writes
 * a pack, reads it back and writes it again; a table of small documents tells which are accepted
 * and which are refused with what reason; the last test covers letter case, bad values and a file
 * of odd length. Packs that were read belong to the caller, who releases their records with
 * deleteSamples.
 */
#include "common/testmain.h"

#include <QTemporaryDir>
#include <cstring>

#include "playback/sorvanelsamplepack.h"

using NSampler::SorvanelSamplePack;

namespace {

// The reasons are compared whole, so a new wording in the reader has to be made here as well.
const QString invalidFormat = QStringLiteral("Invalid sample pack format");
const QString newerVersion = QStringLiteral("This sample pack requires a newer version of Kuvo.");

QString notAccessed(const char *name)
{
    return QStringLiteral("The sound file \"%1\" referenced by this sample pack could not be accessed.")
        .arg(QLatin1String(name));
}

// The end tag is fixed, so root has to open a samplepack element. Rows that need another root
// write out their whole text.
QString document(const QString &root, const QString &samples)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n") + root + samples + QStringLiteral("</samplepack>");
}

QString packRoot(const char *attributes)
{
    return QStringLiteral("<samplepack %1>").arg(QLatin1String(attributes));
}

// Passes the format and generation checks, so that in the rows using it the outcome depends on the
// sample element.
const char *const goodRoot = R"(format="Sorvanel SampleXML" generation="1" version="1" name="N")";

} // namespace

// The sample pack document: written and read back, and refused, with its
// reason, when it is of another format or generation or names sound files
// it cannot use.
class TestSorvanelSamplePack : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    // Ends in a slash because file names are appended to it directly; the same string goes to the
    // reader as the pack's folder.
    QString path() const { return folder.path() + QLatin1Char('/'); }

    // Writes bare 4-byte floats in the machine's own byte order, with no header. A QVERIFY that
    // fails in here leaves this helper and not the function that called it.
    void writeFloats(const QString &name, const QVector<float> &values)
    {
        QFile file(path() + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(values.constData()), values.size() * 4);
    }

private slots:
    // Qt Test runs this once, before the first test.
    void initTestCase()
    {
        writeFloats(QStringLiteral("a.raw"), {0.5f, -0.5f, 0.25f, -0.25f}); // two frames
        // Twenty floats are ten stereo frames, numbered 0 to 9. The loop rows below lie just
        // inside and just outside that range.
        writeFloats(QStringLiteral("long.raw"), QVector<float>(20, 0.1f));
        // Exists but has no bytes, which is refused for another reason than a missing file.
        writeFloats(QStringLiteral("empty.raw"), {});
        // Opening a file for writing does not create its folder, so sub has to be made first.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("sub")));
        writeFloats(QStringLiteral("sub/b.raw"), {1.0f, 1.0f});
        QFile odd(path() + QStringLiteral("odd.raw"));
        QVERIFY(odd.open(QIODevice::WriteOnly));
        const float one = 1.0f;
        // Six bytes in all: one whole float and half of another.
        odd.write(reinterpret_cast<const char *>(&one), 4);
        odd.write("\x01\x02", 2);
    }

    void writtenAndReadBack()
    {
        SorvanelSamplePack pack;
        // The ampersand and the angle brackets have to be escaped in the XML and come back
        // unchanged, as do the letters outside ASCII in the two fields after it.
        pack.name = QStringLiteral("Saz & <ud>");
        pack.author = QStringLiteral("Ayşe");
        pack.description = QStringLiteral("İki çalgı");
        pack.setInstrumentName(0, QStringLiteral("A"));
        pack.setInstrumentName(1, QStringLiteral("B"));
        pack.pitched.insert(0, true);
        pack.monophonic.insert(1, true);
        // Each record gets the loop points 2 and 8, also those that do not loop. a.raw has two
        // frames and sub/b.raw one, so the points would lie outside their sound; the pack can be
        // read back because the writer leaves them out for modes 0 and 5.
        auto sample = [](float frequency, const char *file, int loopMode) {
            auto *record = new SampleRecord;
            record->frequency = frequency;
            record->fileName = QLatin1String(file);
            record->level = 3;
            record->attack = 10;
            record->release = 2000;
            record->loopMode = loopMode;
            record->loopStart = 2;
            record->loopEnd = 8;
            return record;
        };
        pack.addSample(0, sample(261.626f, "long.raw", 1));
        pack.addSample(0, sample(440.0f, "a.raw", 0));
        pack.addSample(1, sample(1.0f, "sub/b.raw", 5));
        const QString text = SorvanelSamplePack::toXml(&pack);
        // The order of the attributes and the creator text are pinned too, so a change of the
        // program's version text has to be repeated here.
        QVERIFY(text.startsWith(
            QStringLiteral("<?xml version=\"1.0\"?>\n<samplepack format=\"Sorvanel SampleXML\" "
                           "creator=\"Kuvo 3.3.3 (Windows)\" generation=\"1\" version=\"1\"")));
        // A float cannot hold 261.626 exactly; the short text is enough to get the same float
        // back, as compared below.
        QVERIFY(text.contains(QStringLiteral("frequency=\"261.626\"")));
        QVERIFY(text.contains(QStringLiteral(
            R"(loop-mode="forward" loop-start="2" loop-end="8" attack="10" release="2000">long.raw)")));
        // With mode none the loop points are missing and attack follows at once.
        QVERIFY(text.contains(QStringLiteral(R"(level="3" loop-mode="none" attack="10")")));
        // Mode 5 has no word, so the attribute is empty, again without loop points.
        QVERIFY(text.contains(QStringLiteral(R"(loop-mode="" attack)")));
        // long.raw was added first but is written second, since the samples of one instrument come
        // out last-added-first.
        QVERIFY(text.indexOf(QStringLiteral("a.raw")) < text.indexOf(QStringLiteral("long.raw")));

        QString error;
        // The XML holds names and not sound: load reads the raw files from the given folder, and
        // the pack it returns is the caller's to delete.
        std::unique_ptr<SorvanelSamplePack> read(
            SorvanelSamplePack::load(SorvanelSamplePack::save(&pack), path(), &error));
        QVERIFY2(read, qPrintable(error));
        QCOMPARE(read->name, pack.name);
        QCOMPARE(read->author, pack.author);
        QCOMPARE(read->description, pack.description);
        QCOMPARE(read->instrumentNames, pack.instrumentNames);
        QCOMPARE(read->pitched.value(0), true);
        QCOMPARE(read->monophonic.value(1), true);
        const QList<SampleRecord *> first = read->samples.values(0);
        QCOMPARE(first.size(), 2);
        // Read last-added-first: the document's order reversed.
        QCOMPARE(first.at(0)->fileName, QStringLiteral("long.raw"));
        QCOMPARE(first.at(0)->frequency, 261.626f);
        QCOMPARE(first.at(0)->loopMode, 1);
        QCOMPARE(first.at(0)->loopEnd, 8);
        QCOMPARE(first.at(0)->data.size(), 20);
        QCOMPARE(first.at(1)->data, (QVector<float>{0.5f, -0.5f, 0.25f, -0.25f}));
        // No record above set this flag. The reader sets it and takes the four floats of a.raw as
        // two frames.
        QCOMPARE(first.at(1)->stereo, true);
        QCOMPARE(first.at(1)->level, 3);
        QCOMPARE(first.at(1)->release, 2000);
        // The flag was given to instrument 1 in the pack and not to the record; reading passes it
        // on to the sample.
        QCOMPARE(read->samples.value(1)->monophonic, true);
        // The empty word reads as 0, no loop, and does not refuse the pack, so the 5 is lost on
        // the way.
        QCOMPARE(read->samples.value(1)->loopMode, 0);
        const QString again = SorvanelSamplePack::toXml(read.get());
        // Each trip through the text turns the order round: a.raw came first in the first text and
        // comes second in this one, and a further trip would turn it back.
        QVERIFY(again.indexOf(QStringLiteral("long.raw")) < again.indexOf(QStringLiteral("a.raw")));
        // The records were allocated one by one and are released here, while the packs still list
        // them.
        read->deleteSamples();
        pack.deleteSamples();
    }

    void documentsAreAcceptedOrRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error"); // empty: accepted
        // A valid instrument for the rows about the root element: a.raw exists, so a refusal there
        // comes from the root.
        const QString a =
            QStringLiteral("<instrument name=\"I\"><sample frequency=\"440\">a.raw</sample></instrument>");
        // The format is compared without regard to case.
        QTest::newRow("format in capitals")
            << document(packRoot(R"(format="SORVANEL SAMPLEXML" generation="1" version="1")"), a)
            << QString();
        // The version does not decide whether a pack can be read; the generation does, as the next
        // rows show.
        QTest::newRow("version 7")
            << document(packRoot(R"(format="Sorvanel SampleXML" generation="1" version="7")"), a)
            << QString();
        QTest::newRow("score format")
            << document(packRoot(R"(format="Sorvanel ScoreXML" generation="1" version="1")"), a)
            << invalidFormat;
        // A generation above the known 1 asks for a newer program. Zero, a word and a missing
        // attribute are answered as a wrong format instead.
        QTest::newRow("generation 2")
            << document(packRoot(R"(format="Sorvanel SampleXML" generation="2" version="1")"), a)
            << newerVersion;
        QTest::newRow("generation 0")
            << document(packRoot(R"(format="Sorvanel SampleXML" generation="0" version="1")"), a)
            << invalidFormat;
        QTest::newRow("generation no number")
            << document(packRoot(R"(format="Sorvanel SampleXML" generation="one" version="1")"), a)
            << invalidFormat;
        QTest::newRow("no generation")
            << document(packRoot(R"(format="Sorvanel SampleXML" version="1")"), a) << invalidFormat;
        QTest::newRow("missing file")
            << document(packRoot(goodRoot),
                        QStringLiteral("<instrument><sample>gone.raw</sample></instrument>"))
            << notAccessed("gone.raw");
        // The name goes into sub, back to the pack's folder and then one level above it. An a.raw
        // in the pack's folder does not help, and the reason given is the place, not a file that
        // could not be accessed.
        QTest::newRow("parent folder")
            << document(packRoot(goodRoot),
                        QStringLiteral("<instrument><sample>sub/../../a.raw</sample></instrument>"))
            << QStringLiteral(
                   "The sound file \"sub/../../a.raw\" named by this sample pack lies outside the pack's "
                   "folder.");
        QTest::newRow("absolute name")
            << document(packRoot(goodRoot),
                        QStringLiteral("<instrument><sample>/etc/hostname</sample></instrument>"))
            << QStringLiteral(
                   "The sound file \"/etc/hostname\" named by this sample pack lies outside the pack's "
                   "folder.");
        QTest::newRow("no sound")
            << document(packRoot(goodRoot),
                        QStringLiteral("<instrument><sample>empty.raw</sample></instrument>"))
            << QStringLiteral("The sound file \"empty.raw\" of this sample pack holds no sound.");
        const QString loopError =
            QStringLiteral("The loop of the sound file \"long.raw\" lies outside its sound.");
        // The ten frames end at frame 9, so 10 is the smallest end that is refused; the row with 9
        // is accepted.
        QTest::newRow("loop end at the end")
            << document(packRoot(goodRoot),
                        QStringLiteral("<instrument><sample loop-mode=\"forward\" loop-start=\"0\" "
                                       "loop-end=\"10\">long.raw</sample></instrument>"))
            << loopError;
        // Frame 5 lies inside the sound, but a loop has to start before its end, so 5 to 5 is
        // refused. The mode word is known in capitals too.
        QTest::newRow("loop backwards")
            << document(packRoot(goodRoot),
                        QStringLiteral("<instrument><sample loop-mode=\"Forward-Backward\" "
                                       "loop-start=\"5\" loop-end=\"5\">long.raw</sample></instrument>"))
            << loopError;
        QTest::newRow("loop before the start")
            << document(packRoot(goodRoot),
                        QStringLiteral("<instrument><sample loop-mode=\"forward\" loop-start=\"-1\" "
                                       "loop-end=\"4\">long.raw</sample></instrument>"))
            << loopError;
        QTest::newRow("loop inside")
            << document(packRoot(goodRoot),
                        QStringLiteral("<instrument><sample loop-mode=\"forward\" loop-start=\"0\" "
                                       "loop-end=\"9\">long.raw</sample></instrument>"))
            << QString();
        // Without a loop mode the points are not checked, so an end of 99 passes for ten frames.
        QTest::newRow("loop points without a loop")
            << document(packRoot(goodRoot),
                        QStringLiteral("<instrument><sample loop-end=\"99\">long.raw</sample></instrument>"))
            << QString();
        // The question mark accepts whatever reason is given as long as there is one: the wording
        // for broken XML is not pinned.
        QTest::newRow("not well-formed") << QStringLiteral("<samplepack><instrument>") << QStringLiteral("?");
        // The text has no format and no generation, and with a root of another name it is accepted
        // all the same.
        QTest::newRow("no root element checks")
            << QStringLiteral("<pack><sample>a.raw</sample></pack>") << QString();
    }

    void documentsAreAcceptedOrRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QString reason;
        // An accepted document gives a pack that is freed here, records first. A refused one gives
        // null, with the reason in the string.
        SorvanelSamplePack *pack = SorvanelSamplePack::fromXml(text, path(), &reason);
        if (error.isEmpty()) {
            QVERIFY2(pack, qPrintable(reason));
            pack->deleteSamples();
            delete pack;
            return;
        }
        QVERIFY(!pack);
        if (error != QStringLiteral("?"))
            QCOMPARE(reason, error);
        else
            QVERIFY(!reason.isEmpty());
    }

    void namesWordsAndNumbers()
    {
        // The elements are found as INSTRUMENT and Sample, and YES counts as true. a.raw has two
        // frames, so a loop end of 1 is its last frame and the loop passes.
        const QString text = document(
            packRoot(goodRoot),
            QStringLiteral(
                "<INSTRUMENT name=\"x\" pitched=\"YES\"><Sample FREQUENCY=\"440\" loop-mode=\"FORWARD\" "
                "loop-end=\"1\" level=\"x\">a.raw</Sample><sample loop-mode=\"sideways\" frequency=\"2.5\">"
                "odd.raw</sample></INSTRUMENT>"));
        std::unique_ptr<SorvanelSamplePack> pack(SorvanelSamplePack::fromXml(text, path()));
        QVERIFY(pack);
        QCOMPARE(pack->pitched.value(0), true);
        // Last-added-first again: index 1 is a.raw and index 0 is odd.raw.
        const QList<SampleRecord *> records = pack->samples.values(0);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(1)->frequency, 0.0f); // an attribute name is matched exactly
        QCOMPARE(records.at(1)->loopMode, 1);
        // A level that is no number becomes 0, and the unknown mode word of the other sample
        // becomes no loop; neither refuses the pack.
        QCOMPARE(records.at(1)->level, 0);
        QCOMPARE(records.at(0)->loopMode, 0);
        QCOMPARE(records.at(0)->frequency, 2.5f);
        // Six bytes: one float and a last group padded with zero bytes.
        QCOMPARE(records.at(0)->data.size(), 2);
        QCOMPARE(records.at(0)->data.at(0), 1.0f);
        // The left-over bytes 01 and 02, followed by two zero bytes, make 0x00000201 when the low
        // byte comes first, as on a little-endian machine. The copy gives the float with exactly
        // those bits.
        quint32 bits = 0x0201;
        float padded;
        memcpy(&padded, &bits, 4);
        QCOMPARE(records.at(0)->data.at(1), padded);
        pack->deleteSamples();

        bool ok = true;
        QCOMPARE(NSampler::loopModeFromString(QStringLiteral("Forward-BACKWARD"), &ok), 2);
        QVERIFY(ok);
        // An unknown word gives 0, the number for no loop, so ok is what marks it as unknown.
        QCOMPARE(NSampler::loopModeFromString(QStringLiteral("back"), &ok), 0);
        QVERIFY(!ok);
        // This is the empty word that the first test finds in the text for mode 5.
        QCOMPARE(NSampler::loopModeToString(5), QString());
        // load takes bytes as save makes them and returns null for others; the string for the
        // reason may be left out.
        QVERIFY(!SorvanelSamplePack::load(QByteArrayLiteral("not compressed"), path()));
    }
};

KUVO_TEST_MAIN(TestSorvanelSamplePack)
#include "tst_sorvanelsamplepack.moc"
