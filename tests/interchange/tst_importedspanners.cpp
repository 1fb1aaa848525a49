#include "common/testmain.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QtTest>

#include "common/scoreplaces.h"
#include "common/windowservices.h"
#include "fileformat/scorexml.h"
#include "interchange/musicxmlfile.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "musicxmlfixtures.h"
#include "score/items/nbarslot.h"
#include "score/items/ndynamic.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

using namespace NObjects;

namespace {

QString described(const NPaper *paper, const NSpanner *spanner)
{
    QString kind;
    if (auto *dynamic = qobject_cast<const NDynamic *>(spanner))
        kind = ScoreXml::dynamicTypeToString(dynamic->dynamicType);
    else if (auto *tuplet = qobject_cast<const NTuplet *>(spanner))
        kind = QStringLiteral("tuplet %1:%2").arg(tuplet->dividend).arg(tuplet->divisor);
    else
        kind = QStringLiteral("slur");
    return QStringLiteral("%1 from %2 to %3")
        .arg(kind, ScorePlaces::textOf(paper, spanner->startSlot),
             ScorePlaces::textOf(paper, spanner->endSlot));
}

// Every slur, tuplet and dynamic of a score by its kind and its end chords'
// places, sorted.
QStringList spanners(const NPaper *paper)
{
    QStringList list;
    for (const QObject *object : paper->spanners)
        if (auto *spanner = qobject_cast<const NSpanner *>(object))
            list << described(paper, spanner);
    list.sort();
    return list;
}

QStringList hairpins(const NPaper *paper)
{
    QStringList list;
    for (const QObject *object : paper->spanners)
        if (auto *dynamic = qobject_cast<const NDynamic *>(object))
            if (dynamic->isLine())
                list << described(paper, dynamic);
    list.sort();
    return list;
}

QStringList messageTexts(const NPaper *paper)
{
    QStringList list;
    for (const MxmlMessage &m : paper->snapshot.messages)
        list << m.module + QLatin1Char(' ') + m.message;
    return list;
}

NPaper *opened(const QString &text, NPaper::InputKind kind)
{
    return new NPaper(nullptr, 96, false, false, false, false, false, false, false, text, kind, 0, QString(),
                      QString(), QStringLiteral("spanners"), QStringLiteral("xml"));
}

} // namespace

// What an import hangs across chords (slurs, tuplets, hairpins) lies where
// a score file holds it, in one staff and voice: Save writes it and Open
// reads it back.
class TestImportedSpanners : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    void init() { reporter->clear(); }

    // Files in the shapes MuseScore writes: a wedge's stop stands after
    // the last note it covers, before the backup to the next voice or
    // staff, and every part numbers its wedges from 1. Each hairpin ends on
    // a chord of its own staff and voice, through the window and back.
    void hairpinsInMuseScoreShapes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("to a bar's end on a piano's upper staff")
            << "musescore-hairpin-bar-end-piano.xml"
            << QStringList{"CrescendoHairpin from 0/0/0/0 to 1/0/0/3",
                           "DecrescendoHairpin from 2/1/0/0 to 2/1/0/3"};
        QTest::newRow("two staves of whole notes")
            << "musescore-hairpin-two-staves.xml" << QStringList{"CrescendoHairpin from 0/0/0/0 to 1/0/0/0"};
        QTest::newRow("number 1 open at once in four parts")
            << "musescore-hairpins-open-at-once.xml"
            << QStringList{"CrescendoHairpin from 0/0/0/1 to 1/0/0/2",
                           "CrescendoHairpin from 0/2/0/1 to 1/2/0/3",
                           "DecrescendoHairpin from 0/1/0/1 to 0/1/0/3",
                           "DecrescendoHairpin from 0/3/0/1 to 0/3/0/3"};
        QTest::newRow("four string parts, none between them")
            << "musescore-hairpins-between-parts.xml"
            << QStringList{
                   "CrescendoHairpin from 0/0/0/0 to 0/0/0/3", "DecrescendoHairpin from 0/1/0/0 to 1/1/0/3",
                   "DecrescendoHairpin from 0/2/0/0 to 1/2/0/3", "DecrescendoHairpin from 0/3/0/0 to 1/3/0/3",
                   "DecrescendoHairpin from 1/0/0/2 to 1/0/0/3"};
        QTest::newRow("over a line's end")
            << "musescore-hairpin-line-end.xml" << QStringList{"CrescendoHairpin from 2/0/0/4 to 5/0/0/7"};
    }
    void hairpinsInMuseScoreShapes()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> window =
            SorvanelMain::openWindow(MusicXmlFixtures::path(QStringLiteral("musicxml/other/")) + file);
        QVERIFY(window && window->document);
        NPaper *paper = window->document;
        QCOMPARE(hairpins(paper), expected);
        QCOMPARE(messageTexts(paper).filter(QStringLiteral("wedge")), QStringList());
        // Each hairpin runs from line to line as its chords stand.
        int lineEnds = 0;
        for (const QObject *object : paper->spanners)
            if (auto *hairpin = qobject_cast<const NDynamic *>(object))
                lineEnds += hairpin->lineIndexOf(hairpin->endSlot) - hairpin->lineIndexOf(hairpin->startSlot);
        QCOMPARE(lineEnds, file.contains(QLatin1String("line-end")) ? 1 : 0);

        const QString saved = services.folder.filePath(QStringLiteral("saved.kuvo"));
        reporter->fileAnswers.enqueue(saved);
        window->form->actionSaveAs->trigger();
        QVERIFY2(reporter->messages.isEmpty(), qPrintable(reporter->texts().join(QLatin1Char('\n'))));
        QPointer<SorvanelMain> again = SorvanelMain::openWindow(saved);
        QVERIFY(again && again->document);
        QCOMPARE(hairpins(again->document), expected);
        delete again;
        delete window;
    }

    // Every MusicXML fixture of the tests keeps, after Save and Open, each
    // slur, tuplet and dynamic its import built, between the same chords.
    void everyFixtureKeepsItsSpanners_data()
    {
        const QString tooFew = MusicXmlFixtures::addRows(true);
        QVERIFY2(tooFew.isEmpty(), qPrintable(tooFew + QStringLiteral(" holds too few score files")));
        const QString roundTrip = QStringLiteral("musicxml-roundtrip");
        const QStringList files = MusicXmlFixtures::scoreFiles(roundTrip, true);
        QVERIFY(files.size() >= 10);
        for (const QString &file : files)
            QTest::newRow(qPrintable(roundTrip + QLatin1Char('/') + file)) << roundTrip << file;
    }
    void everyFixtureKeepsItsSpanners()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QString text, error;
        QVERIFY2(MusicXmlFile::read(MusicXmlFixtures::path(folder) + QLatin1Char('/') + file, &text, &error),
                 qPrintable(error));
        QGraphicsScene scene;
        NPaper *imported = opened(text, NPaper::InputMusicXml);
        scene.addItem(imported);
        const QStringList built = spanners(imported);
        QScopedPointer<NPaper> reopened(opened(imported->toXml(nullptr), NPaper::InputScoreXml));
        QVERIFY(!reopened->loadFailed);
        QCOMPARE(spanners(reopened.data()), built);
    }
};

KUVO_TEST_MAIN(TestImportedSpanners)
#include "tst_importedspanners.moc"
