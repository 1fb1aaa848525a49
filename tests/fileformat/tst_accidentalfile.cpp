/*
 * Takes accidental symbols through a file and back, and checks what comes out of damaged or
 * unusual input. Symbols leave through AccidentalFile::write, or are built as XML by element and
 * packed by fileOf where a test needs content of its own. They come back through
 * AccidentalFile::read from a path or readBytes from memory, both of which are given a score made
 * by newScore. The outcome is judged by the result's status, its symbols and its error text.
 */
#include "common/testmain.h"

#include <QFile>
#include <QScopedPointer>
#include <QTemporaryDir>

#include "fileformat/accidentalfile.h"
#include "fileformat/scorecontainer.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

using NObjects::NPaper;

namespace {

// The caller owns the returned score; the tests hold it in a QScopedPointer.
NPaper *newScore()
{
    return new NPaper(nullptr, 96, true, false, false, false, false, false, false, QString(),
                      NObjects::NPaper::InputScoreXml, 0, QString(), QString(), QStringLiteral("new"),
                      QStringLiteral("kuvo"));
}

// The id is not set here, so the round trip compares it with whatever the symbol was constructed
// with.
AccidentalSymbol sample()
{
    AccidentalSymbol symbol;
    symbol.kind = 1;
    // The name holds characters that XML must escape, so writing it raw would break the document
    // or change the name.
    symbol.name = QStringLiteral("Koma <sharp> & \"more\"");
    symbol.svg = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"20\">"
                                   "<rect width=\"10\" height=\"20\"/></svg>");
    // 1.25, -2.5 and 3.75 are exact in binary, while 22.6415 below is not and shows whether the
    // number survives its way through text.
    symbol.scale = 1.25f;
    symbol.xOffset = -2.5f;
    symbol.yOffset = 3.75f;
    symbol.value = 22.6415f;
    return symbol;
}

// The document of one `fsymbol` per entry, in the container.
QByteArray fileOf(const QStringList &symbolElements)
{
    // The elements are joined as they are, so each must be well-formed by itself.
    QString text = QStringLiteral("<?xml version=\"1.0\"?><score format=\"kuvo\">");
    for (const QString &element : symbolElements)
        text += element;
    text += QStringLiteral("</score>");
    return ScoreContainer::pack(text);
}

// The id and name go into the attributes unescaped, so callers pass plain text. The picture is
// escaped because it is the element's text and not a child element. The three values are filled in
// by one arg call, so a percent sign in one of them is not taken for a placeholder.
QString element(const QString &id, const QString &name, const QString &picture = QString())
{
    return QStringLiteral(
               "<fsymbol id=\"%1\" name=\"%2\" symbol-for=\"accidental\" scale=\"1\" x-offset=\"0\" "
               "y-offset=\"0\" accidental-value=\"50\">%3</fsymbol>")
        .arg(id, name, picture.toHtmlEscaped());
}

} // namespace

class TestAccidentalFile : public QObject
{
    Q_OBJECT

private slots:
    void writesAndReadsBack()
    {
        QScopedPointer<NPaper> paper(newScore());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("koma.sac"));
        const AccidentalSymbol symbol = sample();
        QString error;
        QVERIFY2(AccidentalFile::write(path, symbol, &error), qPrintable(error));

        // Looks into the container itself, since reading back alone would not show which
        // attributes were written.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(ScoreContainer::inflate(file.readAll()));
        QVERIFY(text.contains(QStringLiteral("<fsymbol")));
        QVERIFY(!text.contains(QStringLiteral("flow=")));

        const AccidentalFile::Result read = AccidentalFile::read(path, paper.data());
        // Compared as int, so that a failed comparison prints both numbers.
        QCOMPARE(int(read.status), int(AccidentalFile::Status::Read));
        QCOMPARE(read.symbols.size(), 1);
        const AccidentalSymbol &back = read.symbols.first();
        QCOMPARE(back.id, symbol.id);
        QCOMPARE(back.name, symbol.name);
        QCOMPARE(back.kind, 1);
        QCOMPARE(back.scale, symbol.scale);
        QCOMPARE(back.xOffset, symbol.xOffset);
        QCOMPARE(back.yOffset, symbol.yOffset);
        QCOMPARE(back.value, 22.6415f);
        // Only the shape is looked for, so the picture may come back spelled differently from how
        // it was written.
        QVERIFY(back.svg.contains("<rect"));
    }

    void aScoreFileGivesAllItsAccidentals()
    {
        QScopedPointer<NPaper> paper(newScore());
        // With fewer accidentals the comparison of their order below would prove little.
        QVERIFY(paper->accidentals.size() > 2);
        const QByteArray bytes = ScoreContainer::pack(paper->toXml(nullptr));
        // A second score receives the symbols, so the result cannot come from the one that was
        // written.
        QScopedPointer<NPaper> other(newScore());
        const AccidentalFile::Result read = AccidentalFile::readBytes(bytes, other.data());
        QCOMPARE(int(read.status), int(AccidentalFile::Status::Read));
        QCOMPARE(read.symbols.size(), paper->accidentals.size());
        for (int i = 0; i < read.symbols.size(); ++i)
            QCOMPARE(read.symbols.at(i).id, paper->accidentals.at(i).id);
    }

    // An empty error means that the row does not fix the message. The capped row passes its
    // length, 12, because its bytes include zeros, at which the constructor without a length would
    // stop.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // The symbol is well-formed, so only the lack of the container leads to Empty.
        const QString plain = QStringLiteral("<?xml version=\"1.0\"?><score>") +
                              element(QUuid::createUuid().toString(), QStringLiteral("a")) +
                              QStringLiteral("</score>");
        QTest::newRow("plain XML is no container")
            << plain.toUtf8() << int(AccidentalFile::Status::Empty) << "";
        QTest::newRow("nothing") << QByteArray() << int(AccidentalFile::Status::Empty) << "";
        // A header that states more than a score file may unpack to.
        QTest::newRow("above the score files' cap")
            << QByteArray("\x7f\xff\xff\xff\x78\x9c\x03\x00\x00\x00\x00\x01", 12)
            << int(AccidentalFile::Status::Empty) << "";
        // A valid container loses its last six bytes, so the packed data ends too early.
        QByteArray truncated = fileOf({element(QUuid::createUuid().toString(), QStringLiteral("a"))});
        truncated.chop(6);
        QTest::newRow("truncated") << truncated << int(AccidentalFile::Status::Empty) << "";
        // The unpacking succeeds here and the symbol's scale fails, hence NotReadable instead of
        // Empty, with the exact message.
        QTest::newRow("bad scale") << ScoreContainer::pack(QStringLiteral(
                                          "<score><fsymbol id=\"{0}\" symbol-for=\"accidental\" "
                                          "scale=\"x\" x-offset=\"0\" y-offset=\"0\" "
                                          "accidental-value=\"0\"/></score>"))
                                   << int(AccidentalFile::Status::NotReadable)
                                   << "XML: Invalid symbol scale factor";
        QTest::newRow("broken XML") << ScoreContainer::pack(QStringLiteral("<score><fsymbol"))
                                    << int(AccidentalFile::Status::NotReadable) << "";
    }
    void failures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, error);
        QScopedPointer<NPaper> paper(newScore());
        const AccidentalFile::Result read = AccidentalFile::readBytes(bytes, paper.data());
        QCOMPARE(int(read.status), status);
        // A failed read hands over no symbols, not even those before the error.
        QVERIFY(read.symbols.isEmpty());
        if (!error.isEmpty())
            QCOMPARE(read.errorText, error);
        // NotReadable has to come with a message, whatever its wording; the Empty rows are not
        // held to that.
        if (status == int(AccidentalFile::Status::NotReadable))
            QVERIFY(!read.errorText.isEmpty());
    }

    void aMissingFileIsNotOpened()
    {
        QScopedPointer<NPaper> paper(newScore());
        QTemporaryDir dir;
        const AccidentalFile::Result read =
            AccidentalFile::read(dir.filePath(QStringLiteral("none.sac")), paper.data());
        // NotOpened belongs to reading by path; the failures above start from bytes in memory.
        QCOMPARE(int(read.status), int(AccidentalFile::Status::NotOpened));
        QVERIFY(!read.errorText.isEmpty());
    }

    // Repeated or empty ids are no error: three symbols go in and three come out, with the second
    // and third given new ids.
    void repeatedIdsBecomeUnique()
    {
        QScopedPointer<NPaper> paper(newScore());
        const QString id = QUuid::createUuid().toString();
        const AccidentalFile::Result read = AccidentalFile::readBytes(
            fileOf({element(id, QStringLiteral("first")), element(id, QStringLiteral("second")),
                    element(QString(), QStringLiteral("no id"))}),
            paper.data());
        QCOMPARE(int(read.status), int(AccidentalFile::Status::Read));
        QCOMPARE(read.symbols.size(), 3);
        QCOMPARE(read.symbols.at(0).id, QUuid(id)); // the first keeps its identifier
        QVERIFY(read.symbols.at(1).id != QUuid(id));
        QVERIFY(!read.symbols.at(2).id.isNull());
        // The names show that the order is kept while ids change.
        QCOMPARE(read.symbols.at(1).name, QStringLiteral("second"));
    }

    // What points outside the picture is taken out as the score's glyphs are.
    void picturesAreHardened()
    {
        QScopedPointer<NPaper> paper(newScore());
        // Beside a plain path the picture has a stylesheet instruction, an image and a use element
        // that refer to other files.
        const QString hostile = QStringLiteral(
            "<?xml-stylesheet href=\"/etc/passwd\"?>"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
            "<image xlink:href=\"/etc/passwd\" width=\"5\" height=\"5\"/><use "
            "xlink:href=\"file:///dev/zero\"/>"
            "<path d=\"M0 0L5 5\"/></svg>");
        const AccidentalFile::Result read = AccidentalFile::readBytes(
            fileOf({element(QUuid::createUuid().toString(), QStringLiteral("a"), hostile)}), paper.data());
        QCOMPARE(read.symbols.size(), 1);
        const QByteArray svg = read.symbols.first().svg;
        // The path must stay, or dropping the whole picture would pass too.
        QVERIFY(svg.contains("<path"));
        QVERIFY(!svg.contains("passwd"));
        QVERIFY(!svg.contains("/dev/zero"));
        // The image goes as an element; of the use element only the reference is checked.
        QVERIFY(!svg.contains("<image"));
    }

    void aFailedWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        QString error;
        // The folder "missing" does not exist, and write must fail and not create it.
        QVERIFY(!AccidentalFile::write(dir.filePath(QStringLiteral("missing/a.sac")), sample(), &error));
        QVERIFY(!error.isEmpty());

        // A folder that cannot take the temporary file: the file there stays whole.
        const QString path = dir.filePath(QStringLiteral("old.sac"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
        old.close();
        // Without write permission on the folder no new file can be made in it, although the old
        // file itself could still be overwritten directly.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const bool written = AccidentalFile::write(path, sample(), &error);
        // Restored before any check can leave the function, so that QTemporaryDir can remove the
        // folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Some users, such as root, are not bound by folder permissions; the write then succeeds
        // and there is nothing to check.
        if (written)
            QSKIP("the folder's permissions do not hold for this user");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old bytes"));
    }
};

KUVO_TEST_MAIN(TestAccidentalFile)
#include "tst_accidentalfile.moc"
