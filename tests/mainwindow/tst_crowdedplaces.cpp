#include "common/testmain.h"

#include <QGraphicsScene>
#include <QHeaderView>
#include <QPointer>
#include <QScopedPointer>
#include <QTableWidget>

#include "common/scoregenerator.h"
#include "common/windowservices.h"
#include "fileformat/scorecontainer.h"
#include "mainwindow/sorvanelmain.h"
#include "score/items/nbarslot.h"
#include "score/items/nsyllable.h"
#include "score/items/nsymbol.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

constexpr int marksOnTheChord = 300;
constexpr int versesOfTheChord = 40;

// A saved score whose first chord with notes holds many staccatos, above
// and below by turns, and many verses.
QByteArray crowdedChordScore()
{
    ScoreGenerator::Options options;
    options.bars = 4;
    options.quarters = true;
    QGraphicsScene scene;
    NPaper *paper = ScoreGenerator::generate(options);
    scene.addItem(paper);
    NBarSlot *chord = ScoreGenerator::firstChordWithNotes(paper);
    ScoreGenerator::addMarks(chord, marksOnTheChord);
    ScoreGenerator::addVerses(chord, versesOfTheChord);
    paper->undoStack.clear();
    return ScoreContainer::pack(paper->toXml(nullptr));
}

QRectF sceneRect(const QGraphicsItem *item)
{
    return item->mapRectToScene(item->boundingRect());
}

// The verses of a chord and its marks of one place, as written.
QStringList chordContent(const NBarSlot *chord)
{
    QStringList content;
    for (ArticulationLocation location : {LocationAbove, LocationBelow})
        content << QStringLiteral("%1 marks at %2").arg(chord->articulations[location].size()).arg(location);
    for (const NSyllable *verse : chord->syllables)
        content << verse->toPlainText();
    return content;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Crowded places opened as a user opens them: a chord of many marks and
// verses lays each out clear of the next, in its order, and keeps them so
// through a save; an import that leaves many messages lists every one, each
// row as high as the list's rows are.
class TestCrowdedPlaces : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    void init() { reporter->clear(); }

    void crowdedChordStacksItsMarksAndVerses()
    {
        WindowServices services;
        services.keeper.firstWindowPending = false;
        const QString path = services.folder.filePath(QStringLiteral("crowded.kuvo"));
        QVERIFY(writeFile(path, crowdedChordScore()));
        QPointer<SorvanelMain> window = SorvanelMain::openWindow(path);
        deleteScheduledWindows();
        QVERIFY(window && window->document);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        NBarSlot *chord = ScoreGenerator::firstChordWithNotes(window->document);
        QVERIFY(chord);

        // The marks above climb away from the chord, each clear of the one
        // before it; those below go down the same way.
        const QList<NSymbol *> above = chord->articulations[LocationAbove];
        const QList<NSymbol *> below = chord->articulations[LocationBelow];
        QCOMPARE(above.size(), marksOnTheChord / 2);
        QCOMPARE(below.size(), marksOnTheChord / 2);
        for (const NSymbol *mark : above + below)
            QVERIFY(!sceneRect(mark).isEmpty());
        for (int i = 1; i < above.size(); ++i)
            QVERIFY2(sceneRect(above.at(i)).bottom() <= sceneRect(above.at(i - 1)).top(),
                     qPrintable(QString::number(i)));
        for (int i = 1; i < below.size(); ++i)
            QVERIFY2(sceneRect(below.at(i)).top() >= sceneRect(below.at(i - 1)).bottom(),
                     qPrintable(QString::number(i)));
        QVERIFY(sceneRect(above.first()).bottom() <= sceneRect(below.first()).top());

        // The verses stand in their order under the lowest mark, one under
        // the other.
        QCOMPARE(chord->syllables.size(), versesOfTheChord);
        QVERIFY(sceneRect(chord->syllables.first()).top() >= sceneRect(below.last()).bottom());
        for (int v = 0; v < versesOfTheChord; ++v) {
            QCOMPARE(chord->syllables.at(v)->toPlainText(), QStringLiteral("v%1").arg(v + 1));
            if (v > 0)
                QVERIFY2(sceneRect(chord->syllables.at(v)).top() >=
                             sceneRect(chord->syllables.at(v - 1)).bottom(),
                         qPrintable(QString::number(v)));
        }

        // Saved and read again, the chord holds the same in the same order.
        const QStringList content = chordContent(chord);
        QScopedPointer<NPaper> again(new NPaper(
            nullptr, 96, false, false, false, false, false, false, false, window->document->toXml(nullptr),
            NPaper::InputScoreXml, 0, QString(), QString(), QStringLiteral("again"), QStringLiteral("kuvo")));
        QCOMPARE(chordContent(ScoreGenerator::firstChordWithNotes(again.data())), content);
        window->setWindowModified(false);
        delete window;
    }

    // One direction of many wedges leaves a message each; the list the
    // window shows after the import holds every one, each row 10 pixels.
    void everyImportMessageIsListed()
    {
        constexpr int wedges = 3000;
        WindowServices services;
        services.keeper.firstWindowPending = false;
        const QString path = services.folder.filePath(QStringLiteral("wedges.mxl"));
        QVERIFY(writeFile(path, ScoreGenerator::mxlArchive(ScoreGenerator::wedgesInOneDirection(wedges))));

        int rows = -1;
        int height = -1;
        reporter->dialogHandlers.enqueue([&rows, &height](QDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
            rows = table->rowCount();
            height = table->verticalHeader()->length();
            return int(QDialog::Accepted);
        });
        QPointer<SorvanelMain> window = SorvanelMain::openWindow(path);
        deleteScheduledWindows();
        QVERIFY(window && window->document);
        QTRY_COMPARE(reporter->dialogs, QStringList{QStringLiteral("mxmlMessages")});
        const int messages = window->document->snapshot.messages.size();
        QVERIFY2(messages >= wedges, qPrintable(QString::number(messages)));
        QCOMPARE(rows, messages);
        QCOMPARE(height, messages * 10);
        window->setWindowModified(false);
        delete window;
    }
};

KUVO_TEST_MAIN(TestCrowdedPlaces)
#include "tst_crowdedplaces.moc"
