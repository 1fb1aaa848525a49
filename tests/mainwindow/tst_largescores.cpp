#include "common/testmain.h"

#include <QFile>
#include <QGraphicsScene>
#include <QPointer>

#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "fileformat/nscorexmlreader.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "interchange/mxmlcommon_class.h"
#include "interchange/mxmlto3d_class.h"
#include "interchange/xmlflatten_class.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nsyllable.h"
#include "score/npaper.h"
#include "score/textlimit.h"

using namespace NObjects;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A generated score as a user would have it: beamed, as Save writes it.
QByteArray generatedScore(int staves, int bars, int values, bool lyrics)
{
    ScoreGenerator::Options options;
    options.staves = staves;
    options.bars = bars;
    options.quarters = values == 4;
    options.sixteenthsPerBar = values == 16 ? 16 : 0;
    options.commonTime = true;
    options.lyrics = lyrics;
    QGraphicsScene scene;
    NPaper *paper = ScoreGenerator::generate(options);
    scene.addItem(paper);
    paper->autobeamAllSlots();
    return ScoreContainer::pack(paper->toXml(nullptr));
}

// The score window on a file, the deferred events of its opening handled;
// null when it was refused.
SorvanelMain *opened(const QString &path)
{
    QPointer<SorvanelMain> window = SorvanelMain::openWindow(path);
    QCoreApplication::processEvents();
    deleteScheduledWindows();
    return window && window->document ? window.data() : nullptr;
}

// What the score reader counts in a text, and whether it refuses it.
ReaderLimits::ScoreCounts countsOf(const QString &text, QString *refusal)
{
    NScoreXmlReader reader(nullptr);
    *refusal = reader.refusalOf(text);
    return reader.counted;
}

ReaderLimits::ScoreCounts scaled(ReaderLimits::ScoreCounts counts, qint64 times)
{
    counts.barGroups *= times;
    counts.chords *= times;
    counts.notes *= times;
    counts.marks *= times;
    counts.textCharacters *= times;
    return counts;
}

} // namespace

// Every score the program saves opens again through the score window, up
// to the sizes a real score reaches; the readers' limits lie beyond them.
class TestLargeScores : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    void init() { reporter->clear(); }

    // A shape is saved at a few bars, opened, saved again through the
    // window's Save and opened again; what its saved text holds, grown to
    // the size a real score of that shape reaches, is within the limits
    // (the Release benchmark opens those sizes themselves, see
    // tests/benchmark/largescorebench.cpp), while ten times as much is
    // refused with the counts named.
    void savedScoresOpen_data()
    {
        QTest::addColumn<int>("staves");
        QTest::addColumn<int>("values");
        QTest::addColumn<bool>("lyrics");
        QTest::addColumn<int>("realBars");
        QTest::newRow("8 staves of quarter notes") << 8 << 4 << false << 5000;
        QTest::newRow("2 staves of quarter notes") << 2 << 4 << false << 10000;
        QTest::newRow("16 staves of quarter notes") << 16 << 4 << false << 2500;
        QTest::newRow("40 staves of quarter notes") << 40 << 4 << false << 1000;
        QTest::newRow("4 staves of beamed sixteenths") << 4 << 16 << false << 5000;
        QTest::newRow("20 staves of beamed sixteenths") << 20 << 16 << false << 700;
        QTest::newRow("beamed sixteenths with lyrics") << 2 << 16 << true << 4000;
        QTest::newRow("8 staves of mixed rhythms") << 8 << 0 << false << 5000;
    }

    void savedScoresOpen()
    {
        QFETCH(int, staves);
        QFETCH(int, values);
        QFETCH(bool, lyrics);
        QFETCH(int, realBars);
        constexpr int bars = 20;
        WindowServices services;
        services.keeper.firstWindowPending = false;
        const QString path = services.folder.filePath(QStringLiteral("generated.kuvo"));
        QVERIFY(writeFile(path, generatedScore(staves, bars, values, lyrics)));
        SorvanelMain *window = opened(path);
        QVERIFY2(window, qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        const QString again = services.folder.filePath(QStringLiteral("saved again.kuvo"));
        QVERIFY(window->saveScore(again));
        delete window;
        window = opened(again);
        QVERIFY2(window, qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        delete window;
        QVERIFY2(reporter->texts().isEmpty(), qPrintable(reporter->texts().join(QLatin1Char('\n'))));

        const QString text = ScoreContainer::unpack(readAll(again));
        QString refusal;
        const ReaderLimits::ScoreCounts counts = countsOf(text, &refusal);
        QVERIFY(refusal.isEmpty());
        QCOMPARE(counts.bars(), qint64(staves) * bars);
        const qint64 times = realBars / bars;
        QCOMPARE(ReaderLimits::checkScore(scaled(counts, times), text.size() * times), QString());
        const QString beyond = ReaderLimits::checkScore(scaled(counts, 10 * times), 10 * text.size() * times);
        QVERIFY2(beyond.contains(QLocale().toString(counts.bars() * 10 * times)) ||
                     beyond.contains(QLocale().toString(counts.chords * 10 * times)),
                 qPrintable(beyond));
        // The text of the real size is within what a score file may unpack to.
        QVERIFY(text.toUtf8().size() * times < ReaderLimits::maxContainerTextBytes);
    }

    // Imports of many parts open, and a score saved from one opens again;
    // the orchestral file of another program at its full size is within
    // the import's limits.
    void manyPartImportsOpen_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("measures");
        QTest::newRow("30 parts of an orchestra") << 30 << 600;
        QTest::newRow("20 parts") << 20 << 400;
    }

    void manyPartImportsOpen()
    {
        QFETCH(int, parts);
        QFETCH(int, measures);
        {
            const QString document = QString::fromUtf8(ScoreGenerator::orchestralMusicXml(parts, measures));
            mxmlCommon_class common;
            xmlFlatten_class flattener(document, &common);
            mxmlTo3D_class reader(Model3D(), &common);
            QVERIFY2(flattener.read(reader), qPrintable(flattener.errorString()));
        }
        WindowServices services;
        services.keeper.firstWindowPending = false;
        const QString path = services.folder.filePath(QStringLiteral("orchestra.xml"));
        QVERIFY(writeFile(path, ScoreGenerator::orchestralMusicXml(parts, 12)));
        SorvanelMain *window = opened(path);
        QVERIFY2(window, qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        QCOMPARE(window->document->lines.first()->lineSlots.first()->bars.size(), parts);
        const QString saved = services.folder.filePath(QStringLiteral("orchestra.kuvo"));
        QVERIFY(window->saveScore(saved));
        window->setWindowModified(false);
        delete window;
        window = opened(saved);
        QVERIFY2(window, qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        delete window;
    }

    // A text typed or pasted into the score keeps what a score file may
    // hold, so that the file it is saved in opens again.
    void textsAtTheLimitOpenAgain()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> window = SorvanelMain::openWindow(QString());
        NSyllable *title = window->document->titleItem;
        QVERIFY(title);
        title->setPlainText(QString(2 * TextLimit::maxLength, QLatin1Char('x')));
        QCOMPARE(title->toPlainText().size(), TextLimit::maxLength);
        // A pair of surrogates across the limit is left out whole.
        title->setPlainText(QString(TextLimit::maxLength - 1, QLatin1Char('x')) +
                            QString::fromUcs4(U"\U0001D11E\U0001D11E"));
        QCOMPARE(title->toPlainText().size(), TextLimit::maxLength - 1);
        title->setPlainText(QString(TextLimit::maxLength, QLatin1Char('x')));
        const QString path = services.folder.filePath(QStringLiteral("title.kuvo"));
        QVERIFY(window->saveScore(path));
        window->setWindowModified(false);
        delete window;
        window = opened(path);
        QVERIFY2(window, qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        QCOMPARE(window->document->titleItem->toPlainText().size(), TextLimit::maxLength);
        delete window;
    }

    // A score the readers would refuse is written only when the user says
    // so, told which limit it passes.
    void saveNamesTheLimitFirst()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> window = SorvanelMain::openWindow(QString());
        while (window->document->tunings.size() < ReaderLimits::tuningLimit)
            window->document->tunings.append(TuningRecord(QStringLiteral("T")));
        const QString path = services.folder.filePath(QStringLiteral("many tunings.kuvo"));
        reporter->answers.enqueue(QMessageBox::Cancel);
        QVERIFY(!window->saveScore(path));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(reporter->messages.size(), 1);
        QVERIFY(reporter->messages.first().informativeText.contains(
            ReaderLimits::tooManyTunings(window->document->tunings.size())));
        reporter->answers.enqueue(QMessageBox::Save);
        QVERIFY(window->saveScore(path));
        QVERIFY(QFile::exists(path));
        window->setWindowModified(false);
        delete window;
    }
};

KUVO_TEST_MAIN(TestLargeScores)
#include "tst_largescores.moc"
