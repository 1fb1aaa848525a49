/*
 * Sends hand-made mouse and hover events straight to a beam's handlers and checks what they accept
 * and what reaches the undo stack. The data slots list combinations of tool, chord count and
 * expected outcome, and each row gets its own paper and beam. The tool is chosen by writing
 * toolCategory and toolEraser on the paper before an event is sent. A click is a press followed by
 * a release, and the release is sent only if the press is meant to be taken.
 */
#include "common/testmain.h"
#include "score/items/beamfixture.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>

#include "score/toolselecttype.h"

using namespace NObjects;

namespace {
// Opens the event handlers to the test, as the scene would call them.
class ClickableBeam : public NBeam
{
public:
    using NBeam::hoverEnterEvent;
    using NBeam::hoverLeaveEvent;
    using NBeam::mousePressEvent;
    using NBeam::mouseReleaseEvent;
    using NBeam::NBeam;
};

// One token per chord goes into the bar and every slot that comes back is added to the beam, so
// chords sets the beam's length. A count of 1 gives the short beam that the tests expect to ignore
// both click and hover. The callers hold the result as a bare pointer and do not delete it.
ClickableBeam *beamOver(NPaper *paper, int chords)
{
    NBar *bar = SlotFixture::bar(paper);
    auto *beam = new ClickableBeam(paper, bar);
    QStringList tokens;
    for (int i = 0; i < chords; ++i)
        tokens << QStringLiteral("8");
    for (NBarSlot *slot : BeamFixture::fill(bar, 0, tokens))
        beam->add(slot);
    return beam;
}
} // namespace

class TestNBeamMouse : public QObject
{
    Q_OBJECT
private slots:
    void click_data()
    {
        // Enum values travel as int columns, and click() casts them back where the beam or the
        // event needs the real type.
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("eraserMode");
        QTest::addColumn<int>("chords");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("stemType");
        QTest::addColumn<bool>("autoStemUp");
        QTest::addColumn<QString>("pushed"); // empty: the press is ignored
        QTest::addColumn<int>("newStem");
        const int left = Qt::LeftButton;
        QTest::newRow("eraser, any object") << int(CategoryEraser) << 0 << 2 << left << int(StemAuto) << true
                                            << "Erase Beam" << int(StemAuto);
        // Modes 0 and 3 both let the eraser take a beam, while mode 2 in the next row leaves it
        // alone.
        QTest::newRow("eraser, beams") << int(CategoryEraser) << 3 << 3 << left << int(StemAuto) << true
                                       << "Erase Beam" << int(StemAuto);
        QTest::newRow("eraser, notes only")
            << int(CategoryEraser) << 2 << 2 << left << int(StemAuto) << true << "" << int(StemAuto);
        // An automatic stem flips against its current direction: autoStemUp true ends as StemDown,
        // and false in the next row ends as StemUp. The result is a fixed direction, not StemAuto
        // again.
        QTest::newRow("flip automatic, mostly up")
            << int(CategoryFlip) << 0 << 2 << left << int(StemAuto) << true << "Flip Beam" << int(StemDown);
        QTest::newRow("flip automatic, mostly down")
            << int(CategoryFlip) << 0 << 2 << left << int(StemAuto) << false << "Flip Beam" << int(StemUp);
        // A fixed direction wins over autoStemUp. The flag is true here, which would flip to down
        // if it were used, yet StemDown has to become StemUp.
        QTest::newRow("flip down") << int(CategoryFlip) << 0 << 2 << left << int(StemDown) << true
                                   << "Flip Beam" << int(StemUp);
        QTest::newRow("flip up") << int(CategoryFlip) << 0 << 2 << left << int(StemUp) << false << "Flip Beam"
                                 << int(StemDown);
        // Differs from the first flip row only in the chord count, so the count alone must cause
        // the press to be ignored.
        QTest::newRow("a beam of one chord")
            << int(CategoryFlip) << 0 << 1 << left << int(StemAuto) << true << "" << int(StemAuto);
        QTest::newRow("right button") << int(CategoryEraser) << 0 << 2 << int(Qt::RightButton)
                                      << int(StemAuto) << true << "" << int(StemAuto);
        QTest::newRow("note tool") << int(CategoryNote) << 0 << 2 << left << int(StemAuto) << true << ""
                                   << int(StemAuto);
    }
    void click()
    {
        QFETCH(int, category);
        QFETCH(int, eraserMode);
        QFETCH(int, chords);
        QFETCH(int, button);
        QFETCH(int, stemType);
        QFETCH(bool, autoStemUp);
        QFETCH(QString, pushed);
        QFETCH(int, newStem);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        ClickableBeam *beam = beamOver(paper.data(), chords);
        // Written after the slots are added, so the row's values replace whatever the beam held by
        // then.
        beam->stemType = StemType(stemType);
        beam->autoStemUp = autoStemUp;
        paper->toolCategory = category;
        paper->toolEraser = eraserMode;

        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::MouseButton(button));
        beam->mousePressEvent(&press);
        // A QEvent starts out accepted, so a row with an empty pushed text passes only if the
        // press is explicitly ignored.
        QCOMPARE(press.isAccepted(), !pushed.isEmpty());
        if (pushed.isEmpty()) {
            QCOMPARE(paper->undoStack.count(), 0);
            // A scene sends no release to an item that ignored the press, so the sequence ends
            // here.
            return;
        }
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::MouseButton(button));
        beam->mouseReleaseEvent(&release);
        QVERIFY(release.isAccepted());
        // Counted after both events, so press and release together must push exactly one command.
        QCOMPARE(paper->undoStack.count(), 1);
        QCOMPARE(paper->undoStack.text(0), pushed);
        // The beam is still read after an erase, so the erase command must empty it without
        // deleting it.
        QCOMPARE(int(beam->stemType), newStem);
        QCOMPARE(beam->slotList.isEmpty(), pushed == QLatin1String("Erase Beam"));
    }

    void hover_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("chords");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("flip tool") << int(CategoryFlip) << 2 << true;
        // One chord is too few for the highlight, just as it is for a click.
        QTest::newRow("flip tool, one chord") << int(CategoryFlip) << 1 << false;
        QTest::newRow("eraser") << int(CategoryEraser) << 2 << false;
    }
    void hover()
    {
        QFETCH(int, category);
        QFETCH(int, chords);
        QFETCH(bool, highlighted);
        QScopedPointer<NPaper> paper(SlotFixture::newScore());
        ClickableBeam *beam = beamOver(paper.data(), chords);
        paper->toolCategory = category;
        QGraphicsSceneHoverEvent enter(QEvent::GraphicsSceneHoverEnter);
        beam->hoverEnterEvent(&enter);
        QCOMPARE(enter.isAccepted(), highlighted);
        QCOMPARE(beam->hoverState, highlighted ? 1 : 0);
        QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
        beam->hoverLeaveEvent(&leave);
        // The leave event is accepted only where the enter event was, but hoverState must be 0
        // afterwards in either case.
        QCOMPARE(leave.isAccepted(), highlighted);
        QCOMPARE(beam->hoverState, 0);
    }
};

KUVO_TEST_MAIN(TestNBeamMouse)
#include "tst_nbeammouse.moc"
