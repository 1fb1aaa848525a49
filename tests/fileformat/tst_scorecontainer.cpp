#include "common/testmain.h"

#include <zlib.h>

#include "common/cpustopwatch.h"
#include "fileformat/scorecontainer.h"

namespace {

// A container made without Qt: the length in four big-endian bytes, then
// zlib's own stream.
QByteArray handMade(const QByteArray &text, quint32 statedLength)
{
    uLongf size = compressBound(uLong(text.size()));
    QByteArray stream(int(size), '\0');
    compress2(reinterpret_cast<Bytef *>(stream.data()), &size,
              reinterpret_cast<const Bytef *>(text.constData()), uLong(text.size()), 9);
    stream.resize(int(size));
    QByteArray container(4, '\0');
    container[0] = char(statedLength >> 24);
    container[1] = char(statedLength >> 16);
    container[2] = char(statedLength >> 8);
    container[3] = char(statedLength);
    return container + stream;
}

} // namespace

class TestScoreContainer : public QObject
{
    Q_OBJECT

private slots:
    void handMadeContainerInflates()
    {
        const QByteArray text = QString::fromUtf8("<score>çğıöşü</score>").toUtf8().repeated(5000);
        QCOMPARE(ScoreContainer::inflate(handMade(text, quint32(text.size()))), text);
        QCOMPARE(ScoreContainer::unpack(handMade(text, quint32(text.size()))), QString::fromUtf8(text));
        QCOMPARE(ScoreContainer::inflate(ScoreContainer::pack(QString::fromUtf8(text))), text);
        QCOMPARE(ScoreContainer::pack(QStringLiteral("<score/>")),
                 qCompress(QByteArrayLiteral("<score/>"), 9));
    }

    // The checksum is summed in steps of 32 bytes, its sums reduced every
    // 5,536 bytes: lengths around both, of the largest bytes and of mixed ones.
    void checksumsOfEveryLengthHold()
    {
        for (const int length : {1, 31, 32, 33, 5535, 5536, 5537, 5552, 11072, 100003}) {
            for (const bool largest : {true, false}) {
                QByteArray text(length, '\xff');
                for (int i = 0; !largest && i < length; ++i)
                    text[i] = char((i * 131 + i / 7) & 0xff);
                QCOMPARE(ScoreContainer::inflate(handMade(text, quint32(length))), text);
            }
        }
    }

    // The stated length comes from the file: it must neither force an
    // allocation nor be believed when the stream says otherwise.
    void damagedContainersGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("container");
        const QByteArray text = QByteArrayLiteral("<score generation=\"4\"/>").repeated(200);
        const QByteArray good = handMade(text, quint32(text.size()));
        QTest::newRow("2 GB stated over a tiny stream") << handMade(text, 0x80000000u);
        QTest::newRow("above the cap") << handMade(text, quint32(ScoreContainer::maximumTextSize + 1));
        QTest::newRow("200 MB stated over a tiny stream") << handMade(text, 200u * 1024 * 1024);
        QTest::newRow("shorter than stated") << handMade(text, quint32(text.size() + 1));
        QTest::newRow("longer than stated") << handMade(text, quint32(text.size() - 1));
        QTest::newRow("truncated stream") << good.left(good.size() / 2);
        QTest::newRow("stream without its checksum") << good.left(good.size() - 2);
        QByteArray flipped = good;
        flipped[10] = char(flipped.at(10) ^ 0x55);
        QTest::newRow("damaged stream") << flipped;
        QByteArray checksum = good;
        checksum[good.size() - 1] = char(checksum.at(good.size() - 1) ^ 0x01);
        QTest::newRow("checksum changed") << checksum;
        QTest::newRow("bytes after the checksum") << good + QByteArrayLiteral("\0");
        QByteArray header = good;
        header[4] = char(0x79); // not deflate, and its check fails
        QTest::newRow("not a zlib header") << header;
        QTest::newRow("no stream") << good.left(4);
        QTest::newRow("too short for a length") << QByteArrayLiteral("\x00\x01");
        QTest::newRow("empty") << QByteArray();
    }

    void damagedContainersGiveNothing()
    {
        QFETCH(QByteArray, container);
        const CpuStopwatch cpu;
        QVERIFY(ScoreContainer::inflate(container).isEmpty());
        QVERIFY(ScoreContainer::unpack(container).isEmpty());
        // A buffer kept from an earlier text keeps nothing of it.
        QByteArray reused = QByteArray(100000, 'x');
        QVERIFY(!ScoreContainer::inflateInto(container, reused));
        QVERIFY(reused.isEmpty());
        QVERIFY(cpu.elapsedMs() < 2000);
    }

    // One buffer inflating texts in turn, larger and smaller than the one
    // before and with a damaged container between them, gives each whole.
    void aKeptBufferGivesEachTextWhole()
    {
        QByteArray buffer;
        const QByteArray unit = QByteArrayLiteral("<level at=\"1\" value=\"2\"/>");
        for (const int repeats : {40000, 10, 90000, 3, 40000}) {
            const QByteArray text = unit.repeated(repeats);
            QVERIFY(!ScoreContainer::inflateInto(handMade(text, quint32(text.size() + 1)), buffer));
            QVERIFY(ScoreContainer::inflateInto(handMade(text, quint32(text.size())), buffer));
            QCOMPARE(buffer, text);
        }
    }

    // The templates are plain XML; they are taken as they are.
    void plainXmlIsNotInflated_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("declaration") << QByteArrayLiteral("<?xml version=\"1.0\"?><score/>");
        QTest::newRow("byte order mark") << QByteArrayLiteral("\xEF\xBB\xBF<score/>");
        QTest::newRow("leading blank lines") << QByteArrayLiteral("\r\n \t<score/>");
    }

    void plainXmlIsNotInflated()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(ScoreContainer::isPlainXml(bytes));
        QVERIFY(ScoreContainer::unpack(bytes).endsWith(QStringLiteral("<score/>")));
        QVERIFY(!ScoreContainer::isPlainXml(ScoreContainer::pack(QString::fromUtf8(bytes))));
    }
};

KUVO_TEST_MAIN(TestScoreContainer)
#include "tst_scorecontainer.moc"
