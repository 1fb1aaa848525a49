#include "common/testmain.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSqlDatabase>
#include <cmath>

#include "archive/usullibrary.h"
#include "common/testartefacts.h"
#include "fileformat/scorecontainer.h"
#include "fileformat/scorexml.h"
#include "playback/samplertrack.h"
#include "score/items/naccidentalcluster.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/scorereaders.h"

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
                                 QString::fromUtf8("Hicaz Seyri"),
                                 QString::fromUtf8("Hüzzam Seyri"),
                                 QString::fromUtf8("Rast Seyri"),
                                 QString::fromUtf8("Uşşak Seyri")};

// Where a frequency lies on the 53 commas of the octave, counted from C4
// (A4 440 Hz is comma 40).
double commasFromC4(double frequency)
{
    return 53 * std::log2(frequency / 440.0) + 40;
}

QString degreesText(const QList<int> &degrees)
{
    QStringList texts;
    for (int comma : degrees)
        texts << QString::number(comma);
    return texts.join(QLatin1Char(' '));
}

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

    // A makam sample walks its makam's scale in the makam's tuning of the
    // library, in an usul of the usul library: every note sounds on a degree
    // of the makam as the Arel-Ezgi-Uzdilek system places it (commas of 53
    // above C), the last on the karar, and every bar holds the usul's cycle.
    void makamSamplesWalkTheirScale_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("makam");
        QTest::addColumn<QString>("usul");
        QTest::addColumn<QList<int>>("degrees"); // C D E F G A B and their accidentals
        QTest::addColumn<int>("karar");          // commas above C4
        // Rast: B koma flat, F bakiyye sharp (eviç); karar rast, G4.
        QTest::newRow("rast") << QString::fromUtf8("Rast Seyri") << "Rast" << QString::fromUtf8("Düyek")
                              << QList<int>{0, 9, 18, 26, 31, 40, 48} << 31;
        // Uşşak: B koma flat (segâh); karar dügâh, A4.
        QTest::newRow("uşşak") << QString::fromUtf8("Uşşak Seyri") << QString::fromUtf8("Uşşak") << "Sofyan"
                               << QList<int>{0, 9, 18, 22, 31, 40, 48} << 40;
        // Hicaz: B bakiyye flat to C bakiyye sharp, the augmented second;
        // F bakiyye sharp; karar dügâh, A4.
        QTest::newRow("hicaz") << QString::fromUtf8("Hicaz Seyri") << "Hicaz"
                               << "Aksak" << QList<int>{4, 9, 18, 26, 31, 40, 45} << 40;
        // Hüzzam: B koma flat, E bakiyye flat, F bakiyye sharp (hicaz on
        // neva); karar segâh, B koma flat 4.
        QTest::newRow("hüzzam") << QString::fromUtf8("Hüzzam Seyri") << QString::fromUtf8("Hüzzam")
                                << QString::fromUtf8("Devr-i Hindî") << QList<int>{0, 9, 14, 26, 31, 40, 48}
                                << 48;
    }
    void makamSamplesWalkTheirScale()
    {
        QFETCH(QString, name);
        QFETCH(QString, makam);
        QFETCH(QString, usul);
        QFETCH(QList<int>, degrees);
        QFETCH(int, karar);
        OpenScore score(
            ScoreContainer::unpack(resource(QStringLiteral(":/Library/score/%1.kuvo").arg(name))));
        NPaper *paper = score.paper;
        QVERIFY(!paper->loadFailed);
        QCOMPARE(paper->titleItem->toPlainText(), name);
        QCOMPARE(paper->usulItem->toPlainText(), usul);

        // The makam's own tuning of the library, its key signature engraved
        // at the start of every line.
        const QVector<TuningRecord> library =
            ScoreReaders::tuningLibraryReader()(*paper, QStringLiteral(":/Library/tuning/makamlar.kuvo"));
        const auto builtIn = std::find_if(library.cbegin(), library.cend(),
                                          [&makam](const TuningRecord &t) { return t.name == makam; });
        QVERIFY(builtIn != library.cend());
        QCOMPARE(paper->tunings.size(), 1);
        const TuningRecord &tuning = paper->tunings.first();
        QCOMPARE(tuning.name, builtIn->name);
        QCOMPARE(tuning.levels, builtIn->levels);
        QCOMPARE(tuning.keyMap, builtIn->keyMap);
        QCOMPARE(tuning.keySignature, builtIn->keySignature);
        QVERIFY(!tuning.keySignature.isEmpty());

        // The usul's time signature in every bar, and every bar full.
        UsulLibrary usuls;
        const UsulLoadResult table = usuls.load(QSqlDatabase());
        QVERIFY(!table.failed);
        const auto row = std::find_if(table.usuls.cbegin(), table.usuls.cend(),
                                      [&usul](const UsulRecord &r) { return r.name == usul; });
        QVERIFY(row != table.usuls.cend());
        const float cycle = float(row->timeNumerator) / float(row->timeDenominator);
        int bars = 0;
        for (const NLine *line : paper->lines) {
            for (const NLineSlot *column : line->lineSlots) {
                QCOMPARE(column->beatNumber, QString::number(row->timeNumerator));
                QCOMPARE(column->beatValue, QString::number(row->timeDenominator));
                for (const NBar *bar : column->bars) {
                    QCOMPARE(bar->tuningId, tuning.id);
                    float length = 0;
                    for (const NBarSlot *chord : bar->voices.value(0))
                        length += chord->length();
                    QVERIFY2(qAbs(length - cycle) < 1e-5f,
                             qPrintable(QStringLiteral("bar %1 holds %2").arg(bars + 1).arg(length)));
                    ++bars;
                }
            }
            const NBar *first = line->lineSlots.first()->bars.first();
            QVERIFY(first->keySignature);
            QCOMPARE(first->keySignature->glyphs.size(), tuning.keySignature.size());
        }
        QVERIFY(bars >= 6);
        QVERIFY(paper->lines.first()->lineSlots.first()->tempoBpm() > 0);

        // Played, every note sounds on a degree of the makam.
        QMultiMap<int, QGraphicsItem *> follow;
        QMap<int, float> tempi;
        QMap<int, QPair<int, int>> signatures, beatMap;
        const QVector<SamplerTrack> tracks =
            paper->buildPerformance(false, false, false, follow, tempi, signatures, beatMap, false);
        QCOMPARE(tracks.size(), 1);
        const QVector<NSampler::NSNote> &events = tracks.first().events;
        QVERIFY(events.size() >= 20);
        QList<int> heard;
        for (const NSampler::NSNote &event : events) {
            const double commas = commasFromC4(event.frequency);
            const int nearest = int(std::lround(commas));
            QVERIFY2(qAbs(commas - nearest) < 0.1 && degrees.contains(((nearest % 53) + 53) % 53),
                     qPrintable(QStringLiteral("%1 Hz, comma %2, not among %3")
                                    .arg(event.frequency)
                                    .arg(commas)
                                    .arg(degreesText(degrees))));
            if (!heard.contains(nearest % 53))
                heard << nearest % 53;
        }
        // The walk shows the whole scale, and comes to rest on the karar.
        QVERIFY2(heard.size() >= 6, qPrintable(degreesText(heard)));
        QCOMPARE(int(std::lround(commasFromC4(events.last().frequency))), karar);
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
