/*
 * Checks the table of file types and the reader that turns a file into text by its type. Each data
 * row is written to a temporary folder under a name whose suffix picks the type, then read back
 * through `FileTypes::forPath` and `FileTypeReader::read`. Rows cover containers, plain text in
 * two encodings, zipped and unzipped MusicXML, damaged files and a refused type.
 */
#include "common/testmain.h"

#include <KZip>
#include <QTemporaryDir>
#include <QTextCodec>

#include "fileformat/filetypes.h"
#include "fileformat/scorecontainer.h"
#include "interchange/filetypereader.h"

class TestFileTypeReader : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    // Gives an empty path when the file could not be written in full, which callers must check.
    // The file is closed when the function returns, so its bytes are on disk before a reader opens
    // it. The folder is shared, so rows use different names.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

    // Builds an archive in memory with the score as its only entry and no container description.
    // The archive must be closed before the buffer is taken, since closing writes the zip
    // directory.
    static QByteArray mxl(const QByteArray &document)
    {
        QBuffer buffer;
        KZip zip(&buffer);
        zip.open(QIODevice::WriteOnly);
        zip.writeFile(QStringLiteral("score.musicxml"), document);
        zip.close();
        return buffer.data();
    }

private slots:
    // Every suffix has one row; a row a window reads says how, and a row it
    // refuses says why.
    void everySuffixHasOneRow()
    {
        QSet<QString> seen;
        for (const FileType &type : FileTypes::all()) {
            QVERIFY(!type.suffixes.isEmpty());
            for (const QString &suffix : type.suffixes) {
                QVERIFY2(!seen.contains(suffix), qPrintable(suffix));
                seen.insert(suffix);
                // Compares addresses, so the lookup must return the table's own entry and not an
                // equal copy. The upper-case suffix checks that case is ignored.
                QCOMPARE(FileTypes::forSuffix(suffix.toUpper()), &type);
            }
            // A refused type has a hint and neither an input kind nor an open-failure text; for
            // the other types it is exactly the reverse.
            const bool refused = type.reading == FileType::Reading::Refused;
            QCOMPARE(!type.inputKind, refused);
            QCOMPARE(type.refusalHint != nullptr, refused);
            QCOMPARE(type.openFailure != nullptr, !refused);
        }
        QVERIFY(!FileTypes::forSuffix(QStringLiteral("doc")));
        // The dot in the folder name "b.c" must not be taken for the start of the suffix.
        QVERIFY(FileTypes::forPath(QStringLiteral("/a/b.c/Piece.MXL"))->inputKind ==
                NObjects::NPaper::InputMusicXml);
    }

    void eachReadingGivesTheText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // Held as int because a column of the enum's own type would need that type registered with
        // Qt's meta-type system.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        const QString score = QString::fromUtf8("<score>çğıöşü</score>");
        const QString musicXml = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                                                   "<score-partwise><work-title>Şehnaz</work-title>"
                                                   "</score-partwise>");
        QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
        const QByteArray utf16Bytes = QByteArray("\xFF\xFE") + utf16->fromUnicode(musicXml);
        QTest::newRow("container") << "a.kuvo" << ScoreContainer::pack(score) << int(FileTypeReader::Read)
                                   << score;
        // The length is given because the leading zero bytes would otherwise end the string at
        // once.
        QTest::newRow("damaged container")
            << "b.svl" << QByteArray("\0\0\0\x20garbage", 11) << int(FileTypeReader::NotDecoded) << QString();
        QTest::newRow("plain template") << "c.kvxml" << score.toUtf8() << int(FileTypeReader::Read) << score;
        // The same bytes as in the row above: plain text is accepted under the template suffix but
        // not under this one.
        QTest::newRow("plain score refused")
            << "d.kuvo" << score.toUtf8() << int(FileTypeReader::NotDecoded) << QString();
        QTest::newRow("utf-8 text") << "e.stxt" << QByteArray("a;ş\r\nb\r\n") << int(FileTypeReader::Read)
                                    << QString::fromUtf8("a;ş\nb\n");
        // In ISO 8859-9 these four bytes are ş, ğ, ı and İ; a Latin-1 reading would give other
        // letters.
        QTest::newRow("iso 8859-9 text") << "f.kvo" << QByteArray("\xFE\xF0\xFD\xDD\n")
                                         << int(FileTypeReader::Read) << QString::fromUtf8("şğıİ\n");
        QTest::newRow("utf-16 musicxml")
            << "g.musicxml" << utf16Bytes << int(FileTypeReader::Read) << musicXml;
        // The declaration has to name the encoding the bytes are really in, so it is changed
        // before packing as UTF-8.
        QString utf8 = musicXml;
        utf8.replace(QStringLiteral("UTF-16"), QStringLiteral("UTF-8"));
        QTest::newRow("mxl") << "h.mxl" << mxl(utf8.toUtf8()) << int(FileTypeReader::Read) << utf8;
        // A zip under a plain suffix, holding UTF-16: the content has to be recognised despite the
        // name.
        QTest::newRow("mxl named xml") << "i.xml" << mxl(utf16Bytes) << int(FileTypeReader::Read) << musicXml;
        QTest::newRow("broken mxl") << "j.mxl" << QByteArray("PK\x03\x04 broken", 12)
                                    << int(FileTypeReader::NotDecoded) << QString();
        QTest::newRow("refused") << "k.stu" << QByteArray("x") << int(FileTypeReader::NotDecoded)
                                 << QString();
    }

    void eachReadingGivesTheText()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        const QString path = write(name, bytes);
        QVERIFY(!path.isEmpty());
        QString read;
        QString error;
        // The looked-up type is dereferenced directly, so each row needs a suffix the table knows.
        QCOMPARE(int(FileTypeReader::read(*FileTypes::forPath(path), path, &read, &error)), outcome);
        if (outcome == FileTypeReader::Read)
            QCOMPARE(read, text);
    }

    // A file that cannot be opened must be told apart from one that cannot be decoded, and must
    // come with an error text.
    void missingFileIsNotOpened()
    {
        QString text;
        QString error;
        const QString path = folder.filePath(QStringLiteral("missing.musicxml"));
        QCOMPARE(FileTypeReader::read(*FileTypes::forPath(path), path, &text, &error),
                 FileTypeReader::NotOpened);
        QVERIFY(!error.isEmpty());
    }
};

KUVO_TEST_MAIN(TestFileTypeReader)
#include "tst_filetypereader.moc"
