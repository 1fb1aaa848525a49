/*
 * Feeds MusicXML fixtures and damaged copies of them to the fuzz entry point, and then to the
 * score constructor. The fixture bytes come from seeds(), and mutate() derives each damaged input
 * from them with a generator that has a fixed start value. One generator runs through the whole
 * list in each test, so the damage done to a file depends on the files that come before it. There
 * is little to compare here: an input passes when the code under test gets through it.
 */
#include <QDirIterator>
#include <QRandomGenerator>
#include <QtTest>

#include "common/testmain.h"
#include "fuzz/fuzz_musicxml.cpp"
#include "score/npaper.h"

// A brief, repeatable run of the fuzz target on the fixtures and on
// mutations of them; the mutations also go through the score building.
class TestMusicXmlFuzz : public QObject
{
    Q_OBJECT

    static QList<QByteArray> seeds()
    {
        QList<QByteArray> list;
        QDirIterator it(QStringLiteral(KUVO_TEST_DATA "/musicxml"),
                        {QStringLiteral("*.xml"), QStringLiteral("*.mxl")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                list << file.readAll();
        }
        return list;
    }

    static QByteArray mutate(const QByteArray &seed, QRandomGenerator &random)
    {
        QByteArray bytes = seed;
        static const QList<QByteArray> numbers = {
            "0", "-1", "-2147483648", "2147483647", "99999999999", "1e308", "nan", "", "-2000000111", "0.5"};
        static const QList<QByteArray> tags = {"<chord/>",
                                               "<rest/>",
                                               "<backup><duration>9</duration></backup>",
                                               "</measure><measure>",
                                               "<tuplet type=\"stop\"/>",
                                               "<beam number=\"2\">end</beam>",
                                               "<slur type=\"stop\"/>",
                                               "<staff>0</staff>",
                                               "<voice>-7</voice>",
                                               "&amp;",
                                               "<!--"};
        // One to four changes are stacked, so a later one can hit what an earlier one inserted.
        // The loop stops once the bytes are empty, because there is then no position left to draw.
        const int steps = 1 + int(random.bounded(4));
        for (int s = 0; s < steps && !bytes.isEmpty(); ++s) {
            const int at = int(random.bounded(bytes.size()));
            switch (random.bounded(5)) {
            case 0:
                bytes.truncate(at);
                break;
            case 1:
                bytes[at] = char(random.bounded(256));
                break;
            case 2:
                // Takes out 0 to 63 bytes; QByteArray cuts the count at the end of the data, so a
                // position near the end is fine.
                bytes.remove(at, int(random.bounded(64)));
                break;
            case 3: {
                // Numbers are where readers divide, index and allocate.
                const int digit = bytes.indexOf('>', at);
                // The index is that of a closing bracket, and only content starting with a digit
                // or a minus is replaced. In "<duration>8</duration>" the 8 goes and both tags
                // stay; the empty entry of the list leaves an element without content.
                if (digit >= 0 && digit + 1 < bytes.size() &&
                    (QChar(bytes.at(digit + 1)).isDigit() || bytes.at(digit + 1) == '-')) {
                    int end = digit + 1;
                    while (end < bytes.size() && bytes.at(end) != '<')
                        ++end;
                    bytes.replace(digit + 1, end - digit - 1,
                                  numbers.at(int(random.bounded(numbers.size()))));
                }
                break;
            }
            default:
                bytes.insert(at, tags.at(int(random.bounded(tags.size()))));
                break;
            }
        }
        return bytes;
    }

private slots:
    void cleanup() { MessageReporter::install(RecordingReporter::instance()); }

    void seedsAndMutations()
    {
        const QList<QByteArray> list = seeds();
        QVERIFY(list.size() >= 10);
        QRandomGenerator random(20240521);
        int runs = 0;
        for (const QByteArray &seed : list) {
            // The untouched fixture goes first, then thirty mutations, each made from the fixture
            // and not from the mutation before it.
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(seed.constData()), size_t(seed.size()));
            for (int i = 0; i < 30; ++i) {
                const QByteArray input = mutate(seed, random);
                LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                                       size_t(input.size()));
                ++runs;
            }
        }
        QVERIFY(runs > 0);
    }

    void mutationsBuildScores()
    {
        MessageReporter::install(RecordingReporter::instance());
        QRandomGenerator random(7);
        for (const QByteArray &seed : seeds()) {
            // Archives are skipped because the constructor takes decoded text, not packed bytes.
            if (MusicXmlFile::isArchive(seed))
                continue;
            for (int i = 0; i < 6; ++i) {
                const QByteArray input = mutate(seed, random);
                QScopedPointer<NObjects::NPaper> paper(new NObjects::NPaper(
                    nullptr, 96, false, false, false, false, false, false, false, MusicXmlFile::decode(input),
                    NObjects::NPaper::InputMusicXml, 0, QString(), QString(), QStringLiteral("fuzz"),
                    QStringLiteral("xml")));
                // However damaged the input, building a score must not leave a step that the user
                // could undo.
                QVERIFY(paper->undoStack.count() == 0);
            }
        }
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
KUVO_TEST_MAIN(TestMusicXmlFuzz)
#include "tst_musicxmlfuzz.moc"
