#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedPointer>

#include "common/testartefacts.h"
#include "fileformat/scorecontainer.h"
#include "fileformat/scorexml.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document read from a text and laid out, as a score window opens it.
struct OpenScore
{
    QGraphicsScene scene;
    NPaper *paper;
    explicit OpenScore(const QString &text)
        : paper(new NPaper(nullptr, 96, false, false, false, false, false, false, false, text,
                           NPaper::InputScoreXml, 0, QString(), QString(), QStringLiteral("sample"),
                           QStringLiteral("kuvo")))
    {
        scene.addItem(paper);
        QCoreApplication::processEvents();
    }
};

int chordCount(const NPaper *paper)
{
    int count = 0;
    for (const NLine *line : paper->lines)
        for (const NLineSlot *column : line->lineSlots)
            for (const NBar *bar : column->bars)
                for (const QList<NBarSlot *> &voice : bar->voices)
                    count += voice.size();
    return count;
}

const QStringList sampleNames = {"Au clair de la lune",
                                 "Frere Jacques",
                                 "Hanschen klein",
                                 "Jingle Bells",
                                 "Mary Had a Little Lamb",
                                 "Ode to Joy",
                                 "Twinkle Twinkle Little Star"};

} // namespace

class TestLibraryScores : public QObject
{
    Q_OBJECT

private slots:
    void sevenSampleScores()
    {
        QStringList names = QDir(QStringLiteral(":/Library/score")).entryList({QStringLiteral("*.kuvo")});
        names.sort();
        QStringList expected;
        for (const QString &name : sampleNames)
            expected << name + QStringLiteral(".kuvo");
        QCOMPARE(names, expected);
    }

    // Opened, laid out and saved again, a sample gives its own bytes; the
    // files of older releases carry their header and its notice, and a
    // save writes the current header.
    void sampleScoresOpenAndSaveTheSame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("title");
        for (const QString &name : sampleNames)
            QTest::newRow(qPrintable(name))
                << name << QStringLiteral("generation=\"4\" version=\"4\"") << QString();
        QTest::newRow("older generation") << "Au clair de la lune"
                                          << "generation=\"3\" version=\"4\""
                                          << "Au clair de la lune";
        QTest::newRow("older version")
            << "Hanschen klein"
            << "generation=\"4\" version=\"3\"" << QString::fromUtf8("Hänschen klein");
    }
    void sampleScoresOpenAndSaveTheSame()
    {
        QFETCH(QString, name);
        QFETCH(QString, header);
        QFETCH(QString, title);
        const QByteArray bytes = resource(QStringLiteral(":/Library/score/%1.kuvo").arg(name));
        const QString text = ScoreContainer::unpack(bytes);
        if (!text.contains(header))
            QSKIP("another header form");
        OpenScore score(text);
        QVERIFY(!score.paper->loadFailed);
        QVERIFY(chordCount(score.paper) >= 20);
        QVERIFY(score.paper->titleVisible);
        if (!title.isEmpty())
            QCOMPARE(score.paper->titleItem->toPlainText(), title);
        const bool older = header != QLatin1String("generation=\"4\" version=\"4\"");
        QCOMPARE(score.paper->savedByOlderVersion, older);
        QCOMPARE(score.paper->compatibilityNotice.isEmpty(), !older);

        const QString written = score.paper->toXml(nullptr);
        if (older) {
            QString current = text;
            current.replace(header, QStringLiteral("generation=\"4\" version=\"4\""));
            QCOMPARE(written, current);
        } else {
            QCOMPARE(ScoreContainer::pack(written), bytes);
        }
    }

    void sampleScoresRender()
    {
        for (const QString &name : sampleNames) {
            OpenScore score(
                ScoreContainer::unpack(resource(QStringLiteral(":/Library/score/%1.kuvo").arg(name))));
            QVERIFY(!score.paper->loadFailed);
            const QRectF page = score.paper->mapRectToScene(
                QRectF(0, 0, score.paper->pageWidth, score.paper->pageHeight / 2));
            QImage image(page.size().toSize(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            score.scene.render(&painter, QRectF(), page);
            painter.end();
            // Something was drawn: notes and staff lines darken the page.
            int dark = 0;
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    dark += qGray(image.pixel(x, y)) < 128;
            QVERIFY2(dark > 500, qPrintable(name));
            QVERIFY(TestArtefacts::save(image, QStringLiteral("sample-%1.png").arg(name)));
        }
    }

    // The templates are plain score XML without bars, which opens as a score
    // and writes back the same apart from the bars the preview fills in.
    void templates_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("staves");
        QTest::addColumn<int>("tunings");
        QTest::addColumn<int>("accidentals");
        QTest::newRow("neutral") << ":/Library/csv/empty_score_tr_neutral.kvxml" << 1 << 1 << 0;
        QTest::newRow("treble") << ":/Library/csv/empty_score_tr_treble.kvxml" << 2 << 67 << 27;
    }
    void templates()
    {
        QFETCH(QString, path);
        QFETCH(int, staves);
        QFETCH(int, tunings);
        QFETCH(int, accidentals);
        const QString text = QString::fromUtf8(resource(path));
        QVERIFY(text.contains(QStringLiteral("creator=\"usulDialog\" generation=\"4\" version=\"4\" "
                                             "flow=\"turkish-traditional\"")));
        QVERIFY(text.endsWith(QStringLiteral("  <!-- <bars> -->\n</score>\n")));
        QCOMPARE(text.count(QStringLiteral("<bar")), 1); // the comment
        QCOMPARE(text.count(QStringLiteral("timbre=\"_EMPTY_\"")), staves);
        QCOMPARE(text.count(QStringLiteral("<fsymbol")), accidentals);

        // The preview gives the staves their instrument before it reads the
        // template.
        QString filled = text;
        filled.replace(QStringLiteral("timbre=\"_EMPTY_\""),
                       QStringLiteral("timbre=\"%1\"").arg(ScoreXml::timbreToString(0)));
        OpenScore score(filled);
        QVERIFY(!score.paper->loadFailed);
        QCOMPARE(score.paper->tunings.size(), tunings);
        QCOMPARE(score.paper->tunings.first().id,
                 QUuid(QStringLiteral("{7da650d3-4cd2-4a48-ae71-f380792fd918}")));
        QCOMPARE(score.paper->tunings.first().name, QString::fromUtf8("Do Majör / La Minör"));
        QCOMPARE(score.paper->titleItem->toPlainText(), QStringLiteral("_EMPTY_"));
        QCOMPARE(score.paper->subtitleItem->toPlainText(), QStringLiteral("_EMPTY_"));

        // Saved, the header, page and titles are the template's; the rest
        // changes only by the bar the reader makes for a score without bars
        // (the tuning it uses is marked in use, an empty symbol list is left
        // out). Saved once more, nothing changes.
        QString written = score.paper->toXml(nullptr);
        written.replace(QRegularExpression(QStringLiteral("creator=\"[^\"]*\"")),
                        QStringLiteral("creator=\"usulDialog\""));
        const int titlesEnd = filled.indexOf(QStringLiteral("  <foreign"));
        QVERIFY(titlesEnd > 0);
        QCOMPARE(written.left(titlesEnd), filled.left(titlesEnd));
        OpenScore again(score.paper->toXml(nullptr));
        QVERIFY(!again.paper->loadFailed);
        QCOMPARE(again.paper->toXml(nullptr), score.paper->toXml(nullptr));
    }
};

KUVO_TEST_MAIN(TestLibraryScores)
#include "tst_libraryscores.moc"
