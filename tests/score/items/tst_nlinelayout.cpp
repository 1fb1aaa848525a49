#include "common/layoutdump.h"
#include "common/scoregenerator.h"
#include "common/testartefacts.h"
#include "common/testmain.h"
#include "score/scorefixture.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

using namespace NObjects;
using ScoreFixture::allColumns;

namespace {

QImage renderRect(NPaper *paper, const QRectF &rect, qreal scale)
{
    QImage image((rect.size() * scale).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paper->scene()->render(&painter, QRectF(), rect);
    return image;
}

QImage renderPaper(NPaper *paper, qreal scale)
{
    return renderRect(paper, paper->mapRectToScene(paper->boundingRect()), scale);
}

QImage renderLine(NLine *line, qreal scale)
{
    return renderRect(line->paper, line->mapRectToScene(line->boundingRect()).adjusted(-10, -10, 10, 10),
                      scale);
}

// A generated score in a scene, laid out as after reading a file.
struct LaidOutScore
{
    QGraphicsScene scene;
    NPaper *paper;
    explicit LaidOutScore(const ScoreGenerator::Options &options) : paper(ScoreGenerator::generate(options))
    {
        scene.addItem(paper);
        paper->reflowAll(true);
        QCoreApplication::processEvents();
    }
};

ScoreGenerator::Options options(int bars, int staves, bool piano, unsigned seed)
{
    ScoreGenerator::Options o;
    o.bars = bars;
    o.staves = staves;
    o.piano = piano;
    o.seed = seed;
    o.secondVoice = !piano;
    return o;
}

} // namespace

class TestNLineLayout : public QObject
{
    Q_OBJECT
private slots:
    void rendersGeneratedScores_data()
    {
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("staves");
        QTest::addColumn<bool>("piano");
        QTest::addColumn<QString>("file");
        QTest::newRow("one staff") << 16 << 1 << false << QStringLiteral("layout-one-staff.png");
        QTest::newRow("piano") << 16 << 2 << true << QStringLiteral("layout-piano.png");
        QTest::newRow("long score") << 120 << 1 << false << QStringLiteral("layout-long-score.png");
    }

    void rendersGeneratedScores()
    {
        QFETCH(int, bars);
        QFETCH(int, staves);
        QFETCH(bool, piano);
        QFETCH(QString, file);
        LaidOutScore score(options(bars, staves, piano, 7));
        QVERIFY(TestArtefacts::save(renderPaper(score.paper, bars > 50 ? 1.0 : 2.0), file));
        // The first two lines close up.
        for (int i = 0; i < 2 && i < score.paper->lines.size(); ++i) {
            const QString lineFile =
                QString(file).replace(QStringLiteral(".png"), QStringLiteral("-line%1.png").arg(i + 1));
            QVERIFY(TestArtefacts::save(renderLine(score.paper->lines.at(i), 3.0), lineFile));
        }
    }
};

KUVO_TEST_MAIN(TestNLineLayout)
#include "tst_nlinelayout.moc"
