/*
 * Builds small SoundFont banks in memory out of nested RIFF chunks, writes each to a temporary
 * file and checks what SoundFontInfo reads from it: validity, the text fields and the offset of
 * the first sample byte. The helpers stack up from word32 through chunk and list to bank, and a
 * declared size can be passed to make a header lie about its body. One test reads an installed
 * bank instead.
 */
#include "common/setuprequired.h"
#include "common/testmain.h"

#include <QTemporaryDir>
#include <QtEndian>

#include "playback/soundfontinfo.h"

namespace {

QByteArray word32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A chunk whose size field may differ from its body (a damaged bank).
QByteArray chunk(const char *id, const QByteArray &body, qint64 declared = -1)
{
    // A negative declared size means the real one, hence the signed 64-bit type. No pad byte is
    // added for an odd body, so callers pass bodies of even length.
    return QByteArray(id, 4) + word32(quint32(declared < 0 ? body.size() : declared)) + body;
}

QByteArray list(const char *type, const QByteArray &chunks, qint64 declared = -1)
{
    // The four type letters belong to the list's body and count in its size.
    return chunk("LIST", QByteArray(type, 4) + chunks, declared);
}

QByteArray version(quint16 major, quint16 minor)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(major, bytes.data());
    qToLittleEndian(minor, bytes.data() + 2);
    return chunk("ifil", bytes);
}

QByteArray bank(const QByteArray &chunks)
{
    // The size leaves out the 8 bytes of tag and size but includes the 4 of "sfbk".
    return QByteArrayLiteral("RIFF") + word32(quint32(4 + chunks.size())) + QByteArrayLiteral("sfbk") +
           chunks;
}

QByteArray goodInfo()
{
    return list("INFO", version(2, 1) + chunk("INAM", QByteArray("Bank\0\0", 6)) +
                            chunk("IENG", QByteArray("Eng\0", 4)) + chunk("ICRD", QByteArray("2026\0\0", 6)) +
                            chunk("ICOP", QByteArray("Free\0\0", 6)));
}

QByteArray samples()
{
    // The filler byte is 1, not 0, so that a test can tell sample data from the zero high bytes of
    // the size field before it.
    return list("sdta", chunk("smpl", QByteArray(16, '\x01')));
}

} // namespace

// The SoundFont header reader on Debian's own bank and on hand-made ones,
// damaged in every way it must notice.
class TestSoundFontInfo : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    QString written(const QByteArray &bytes)
    {
        // Every row reuses this one path. WriteOnly truncates the earlier bank, and the file is
        // closed on return, before the reader opens it.
        const QString path = folder.filePath(QStringLiteral("bank.sf2"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the bank");
        return path;
    }

private slots:
    void debiansGeneralMidiBank()
    {
        const QString path = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");
        KUVO_REQUIRE_SETUP(QFile::exists(path), "fluid-soundfont-gm is not installed");
        SoundFontInfo info(path);
        QVERIFY(info.valid);
        QCOMPARE(info.name, QStringLiteral("Fluid R3 GM"));
        QCOMPARE(info.engineer, QStringLiteral("Frank Wen"));
        QCOMPARE(info.creationDate, QStringLiteral("Feb 24. 2008"));
        QCOMPARE(info.copyright, QStringLiteral("Frank Wen 2000-2002, 2008; Toby Smithe 2008"));
        QCOMPARE(info.sampleDataPosition, qint64(276));
        // The reader must leave the file open after parsing the header.
        QVERIFY(info.file.isOpen());
        QCOMPARE(info.fileName, path);
    }

    void handMadeBanks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("position");
        // goodInfo() is 78 bytes: a 12-byte list header, then chunks of 12, 14, 12, 14 and 14.
        // That puts afterInfo at 90 and the first sample byte at 110.
        const QString none;
        // Header 12, INFO list, then sdta's list header 12 and smpl's 8.
        const qint64 afterInfo = 12 + goodInfo().size();
        QTest::newRow("version 2.1") << bank(goodInfo() + samples() +
                                             list("pdta", chunk("phdr", QByteArray(38, 0))))
                                     << true << "Bank" << afterInfo + 20;
        QTest::newRow("24-bit extension")
            << bank(goodInfo() +
                    list("sdta", chunk("smpl", QByteArray(8, 1)) + chunk("sm24", QByteArray(4, 1))))
            << true << "Bank" << afterInfo + 20;
        QTest::newRow("text with zeros, next read from its start")
            << bank(list("INFO", chunk("INAM", QByteArray("Fluid\0\0\0\0\0", 10)) + version(2, 4)) +
                    samples())
            << true << "Fluid" << qint64(12 + 12 + 18 + 12 + 20);
        QTest::newRow("version 3") << bank(list("INFO",
                                                version(3, 0) + chunk("INAM", QByteArray("B3\0\0", 4))))
                                   << false << "B3" << qint64(-1);
        QTest::newRow("no version") << bank(list("INFO", chunk("INAM", QByteArray("B\0", 2)))) << false << "B"
                                    << qint64(-1);
        QTest::newRow("version of 6 bytes")
            << bank(list("INFO", chunk("ifil", QByteArray("\2\0\1\0\0\0", 6)))) << false << none
            << qint64(-1);
        // An invalid bank still reports what was read before the damage: here the name and the
        // position of the first "smpl".
        QTest::newRow("two sample chunks")
            << bank(goodInfo() +
                    list("sdta", chunk("smpl", QByteArray(4, 1)) + chunk("smpl", QByteArray(4, 1))))
            << false << "Bank" << afterInfo + 20;
        QTest::newRow("chunk beyond the file")
            << bank(goodInfo() + chunk("junk", QByteArray(4, 0), 100000)) << false << "Bank" << qint64(-1);
        // The "smpl" header is present, but its list claims 5000 bytes, so no position may be
        // reported.
        QTest::newRow("list cut short")
            << bank(goodInfo() + list("sdta", chunk("smpl", QByteArray(4, 1)), 5000)) << false << "Bank"
            << qint64(-1);
        QTest::newRow("sub-chunk beyond its list")
            << bank(list("INFO", version(2, 1) + chunk("INAM", QByteArray("Bank", 4), 4000))) << false << none
            << qint64(-1);
        // The list's 14 bytes are all there: 4 of type, 8 of chunk header, 2 of body. Just the
        // version's declared 4 bytes run past the end.
        QTest::newRow("file ends inside the version")
            << bank(list("INFO", QByteArrayLiteral("ifil") + word32(4) + QByteArray(2, 0), 14)) << false
            << none << qint64(-1);
        QTest::newRow("not a bank") << QByteArray("RIFF\4\0\0\0WAVE", 12) << false << none << qint64(-1);
        QTest::newRow("too short") << QByteArray("RIFF") << false << none << qint64(-1);
    }

    void handMadeBanks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(QString, name);
        QFETCH(qint64, position);
        SoundFontInfo info(written(bytes));
        QCOMPARE(info.valid, valid);
        QCOMPARE(info.name, name);
        QCOMPARE(info.sampleDataPosition, position);
        // Picks the valid rows built on goodInfo(), the ones that carry the other text fields.
        if (valid && name == QStringLiteral("Bank")) {
            QCOMPARE(info.engineer, QStringLiteral("Eng"));
            QCOMPARE(info.creationDate, QStringLiteral("2026"));
            QCOMPARE(info.copyright, QStringLiteral("Free"));
            QCOMPARE(bytes.at(int(info.sampleDataPosition)), '\x01');
        }
    }

    void aMissingFileIsNoBank()
    {
        SoundFontInfo info(folder.filePath(QStringLiteral("none.sf2")));
        QVERIFY(!info.valid);
        QVERIFY(info.name.isEmpty());
        QCOMPARE(info.sampleDataPosition, qint64(-1));
    }
};

KUVO_TEST_MAIN(TestSoundFontInfo)
#include "tst_soundfontinfo.moc"
