#include "common/testmain.h"

#include <QGraphicsLineItem>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>

#include "archive/usuldialog.h"
#include "archive/usuldialogform.h"
#include "playback/sorvanelsampler.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/scorefixture.h"
#include "services/globalservices.h"

using namespace NObjects;

namespace {

void selectUsul(UsulDialog &dialog, const QString &name)
{
    QTableView *view = dialog.form->tableView_u;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 2).data().toString() == name)
            view->setCurrentIndex(view->model()->index(row, 2));
}

// The struck chords of the preview, left to right, whichever voice they
// are in (the düm of an usul can be written in another voice than its tek).
QList<NBarSlot *> strokes(NPaper *preview)
{
    QList<NBarSlot *> chords;
    for (NLineSlot *column : ScoreFixture::allColumns(preview))
        for (NBar *bar : qAsConst(column->bars))
            for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                for (NBarSlot *chord : voice)
                    if (!chord->notes.isEmpty())
                        chords.append(chord);
    std::sort(chords.begin(), chords.end(),
              [](NBarSlot *a, NBarSlot *b) { return a->scenePos().x() < b->scenePos().x(); });
    return chords;
}

// When the staff's strokes start, ascending.
QList<int> strokeTimes(const NSampler::SorvanelSampler &sampler)
{
    QList<int> times;
    for (const NSampler::NSNote &event : sampler.tracks().first().events)
        if (!times.contains(int(event.start)))
            times.append(int(event.start));
    std::sort(times.begin(), times.end());
    return times;
}

qreal lineX(NPaper *preview)
{
    const QGraphicsLineItem &line = preview->followLine;
    return line.mapToScene(line.line().p1()).x();
}

} // namespace

// The preview's follow line walks with the strokes the synthesizer plays.
class TestUsulDialogPlayback : public QObject
{
    Q_OBJECT

    NSampler::SorvanelSampler *sampler = nullptr;
    QTemporaryDir folder;

    // Moves the synthesizer's clock and lets its report reach the dialog.
    void playAt(int ms)
    {
        sampler->setPosition(quint32(ms));
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        sampler = new NSampler::SorvanelSampler(true);
        GlobalServices::sharedSampler = sampler;
    }
    void cleanupTestCase()
    {
        GlobalServices::sharedSampler = nullptr;
        delete sampler;
    }

    void followLineWalksWithTheStrokes()
    {
        UsulDialog dialog(nullptr, folder.path(), QSqlDatabase());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        // Played continuously, so that a second pass follows the first.
        dialog.form->pbTekrar->setChecked(true);
        selectUsul(dialog, QStringLiteral("Semâî"));
        QTest::qWait(400); // the tempo's new preview
        QTRY_VERIFY(dialog.previewDocument() &&
                    dialog.generatedText().contains(QStringLiteral("Semâî (3/4)")));
        NPaper *preview = dialog.previewDocument();
        QVERIFY(!preview->followLine.isVisible());

        QTest::mouseClick(dialog.form->pbPlayPause, Qt::LeftButton);
        QVERIFY(sampler->isPlaying());
        const QList<NBarSlot *> chords = strokes(preview);
        const QList<int> times = strokeTimes(*sampler);
        const int n = chords.size();
        QCOMPARE(n, 3); // düm tek tek
        QVERIFY(times.size() >= 2 * n);
        QCOMPARE(times.size() % n, 0);
        // At a stroke's time the line stands on its chord, a few pixels
        // aside where a rest of the other voice holds the time.
        auto onStroke = [&](int stroke) {
            return qAbs(lineX(preview) - chords.at(stroke)->scenePos().x()) < 5;
        };

        // Each stroke as it sounds, a time between two strokes, and the
        // second pass back at the first stroke.
        const struct
        {
            int ms;
            int stroke;
        } moments[] = {{times.at(0), 0},         {times.at(1), 1}, {(times.at(1) + times.at(2)) / 2, 1},
                       {times.at(n - 1), n - 1}, {times.at(n), 0}, {times.at(n + 2), 2}};
        for (const auto &moment : moments) {
            playAt(moment.ms);
            QVERIFY(preview->followLine.isVisible());
            QVERIFY2(onStroke(moment.stroke), qPrintable(QStringLiteral("%1 ms").arg(moment.ms)));
        }
        // The line spans the staff.
        const QLineF line = preview->followLine.line();
        QVERIFY(qAbs(line.dy()) > 20);

        // A pause keeps the line; Stop hides it.
        QTest::mouseClick(dialog.form->pbPlayPause, Qt::LeftButton);
        QVERIFY(!sampler->isPlaying());
        QVERIFY(preview->followLine.isVisible());
        QTest::mouseClick(dialog.form->pbStop, Qt::LeftButton);
        QVERIFY(!preview->followLine.isVisible());

        // Played again after a stop and after the end, the line starts over.
        QTest::mouseClick(dialog.form->pbPlayPause, Qt::LeftButton);
        playAt(times.at(0));
        QVERIFY(onStroke(0));
        playAt(times.last());
        QVERIFY(onStroke(n - 1));
        sampler->stop(false); // the synthesizer rewinds at the end
        dialog.receiveSamplerStatus(NSampler::Finished);
        QVERIFY(sampler->isPlaying());
        QVERIFY(!preview->followLine.isVisible());
        playAt(times.at(1));
        QVERIFY(preview->followLine.isVisible());
        QVERIFY(onStroke(1));

        // Another owner takes the synthesizer: the line goes.
        QObject window;
        sampler->setOwner(&window);
        QVERIFY(!preview->followLine.isVisible());
        playAt(times.at(2));
        QVERIFY(!preview->followLine.isVisible());
        sampler->setOwner(nullptr);
    }

    // "Two Passes" plays the cycle twice; "Continuously" holds 20 passes.
    void passesOfOnePlay_data()
    {
        QTest::addColumn<bool>("continuously");
        QTest::addColumn<int>("passes");
        QTest::newRow("two passes") << false << 2;
        QTest::newRow("continuously") << true << 20;
    }
    void passesOfOnePlay()
    {
        QFETCH(bool, continuously);
        QFETCH(int, passes);
        UsulDialog dialog(nullptr, folder.path(), QSqlDatabase());
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        dialog.show();
        dialog.form->pbTekrar->setChecked(continuously);
        selectUsul(dialog, QStringLiteral("Semâî"));
        QTest::qWait(400);
        QTRY_VERIFY(dialog.previewDocument() &&
                    dialog.generatedText().contains(QStringLiteral("Semâî (3/4)")));
        QTest::mouseClick(dialog.form->pbPlayPause, Qt::LeftButton);
        QVERIFY(sampler->isPlaying());
        QCOMPARE(strokeTimes(*sampler).size(), passes * strokes(dialog.previewDocument()).size());
        QTest::mouseClick(dialog.form->pbStop, Qt::LeftButton);
    }
};

KUVO_TEST_MAIN(TestUsulDialogPlayback)
#include "tst_usuldialogplayback.moc"
