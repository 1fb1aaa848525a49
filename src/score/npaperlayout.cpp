// Deferred events of the document, placing lines on pages, full re-layout,
// bar numbers and the progress dialog.
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QProgressDialog>

#include "kit/disconnectboth.h"
#include "kit/messagereporter.h"
#include "kit/postonce.h"
#include "kit/scenepolish.h"
#include "score/customevents.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {
// Full re-layout passes before the document stops: each pass lays out the
// lines that the previous one left pending, and columns flipping between
// lines must not keep it busy for ever.
constexpr int paperMaxReflowPasses = 100;
} // namespace

bool NPaper::event(QEvent *e)
{
    switch (int(e->type())) {
    case CustomEvents::Reposition:
        if (repositionPending) {
            repositionPending = false;
            doRepositionLines();
        }
        return true;
    case CustomEvents::LayoutBroken:
        layoutBrokenPending = false;
        emit layoutBroken();
        return true;
    case CustomEvents::BarNumbers:
        barNumbersPending = false;
        rebuildBarNumbers();
        return true;
    case CustomEvents::PlaceCue:
        updateCueMarker();
        return true;
    case CustomEvents::PageNumbers:
        pageNumbersPending = false;
        return true;
    case CustomEvents::Rebuild:
        schedule.runBeamRebuilds();
        return true;
    case CustomEvents::UpdateNeighbours:
        schedule.runNeighbourUpdates();
        return true;
    default:
        return QObject::event(e);
    }
}

void NPaper::repositionLines(UpdateType type)
{
    if (type == UpdateImmediate) {
        repositionPending = false;
        doRepositionLines();
        return;
    }
    postOnce(this, repositionPending, CustomEvents::Reposition, 1);
}

void NPaper::repositionLines()
{
    repositionLines(UpdateDeferred);
}

void NPaper::doRepositionLines()
{
    pageCount = 1;
    float y = topMargin + titleHeight;
    bool broken = false;
    bool removed = false;
    bool firstRemoved = false;
    lineShifts.clear();
    titleDrop = 0;
    for (int i = 0; i < lines.size();) {
        NLine *line = lines.at(i);
        if (line->lineSlots.isEmpty()) {
            lines.removeAt(i);
            disconnectAndDelete(this, line);
            removed = true;
            firstRemoved = firstRemoved || i == 0;
            continue;
        }
        // The first line goes down under the titles where they would meet.
        if (i == 0) {
            titleDrop = titleClearance(line, y);
            y += titleDrop;
        }
        const float h = line->height;
        if (h > pageHeight)
            broken = true;
        if (y + h > pageCount * pageHeight - bottomMargin) {
            y = pageCount * pageHeight + topMargin;
            ++pageCount;
        }
        const QPointF before = line->pos();
        line->setPosition(leftMargin, y);
        lineShifts.append(line->pos() - before);
        y += h;
        ++i;
    }
    pageCount += extraPages;
    prepareGeometryChange();
    paperHeight = pageCount * pageHeight;
    update(boundingRect());
    updateBarNumbers();
    if (scene())
        scene()->setSceneRect(mapRectToScene(boundingRect()));
    if (broken)
        emit layoutBroken();
    if (removed)
        lineShifts.clear();
    if (removed && !lines.isEmpty())
        lines.last()->reposition(UpdateDeferred, false);
    // A line that became the first shows its time signatures and long staff
    // names, which it left out when measured after the line before it.
    if (firstRemoved && !lines.isEmpty())
        lines.first()->reposition(UpdateDeferred, false);
    emit linesRepositioned();
}

void NPaper::retireItem(QGraphicsItem *item)
{
    if (!item)
        return;
    if (!schedule.running() || !scene() || item->scene() != scene()) {
        delete item;
        return;
    }
    item->hide();
    item->setParentItem(&schedule.retired);
}

void NPaper::polishSceneItems()
{
    if (QGraphicsScene *own = scene())
        ScenePolish::polishNewItems(own);
}

void NPaper::endLayout()
{
    if (!schedule.end())
        return;
    const QList<QGraphicsItem *> retired = schedule.retired.childItems();
    if (retired.isEmpty())
        return;
    // The scene polishes and indexes new items later in the event loop;
    // done now, each deletion finds its item at once instead of searching
    // every item the layout made. (A scene without an index would walk all
    // items to answer the query: there only the polishing is done.)
    polishSceneItems();
    QGraphicsScene *own = scene();
    if (own && own->itemIndexMethod() == QGraphicsScene::BspTreeIndex)
        own->items(QRectF(0, 0, 1, 1));
    // From the last: each deletion then takes the holder's last child.
    for (int i = retired.size() - 1; i >= 0; --i)
        delete retired.at(i);
}

void NPaper::triggerLayoutBroken()
{
    postOnce(this, layoutBrokenPending, CustomEvents::LayoutBroken, -1);
}

void NPaper::updateBarNumbers()
{
    postOnce(this, barNumbersPending, CustomEvents::BarNumbers, 0);
}

void NPaper::updatePageNumbers()
{
    postOnce(this, pageNumbersPending, CustomEvents::PageNumbers, 0);
}

void NPaper::updateCue()
{
    postOnce(this, cuePending, CustomEvents::PlaceCue, 0);
}

void NPaper::setCue(QGraphicsItem *cue)
{
    cueItem = cue;
    updateCue();
    emit cueChanged();
}

void NPaper::triggerStaffUpdate()
{
    emit stavesChanged();
    reflowAll(false);
}

void NPaper::refreshAllBarSlots()
{
    for (NLine *line : qAsConst(lines))
        for (NLineSlot *column : qAsConst(line->lineSlots))
            for (NBar *bar : qAsConst(column->bars))
                for (const QList<NBarSlot *> &voice : qAsConst(bar->voices))
                    for (NBarSlot *slot : voice)
                        slot->updateSlot(UpdateImmediate);
}

void NPaper::reflowAll(bool all)
{
    if (view)
        view->setCursor(Qt::WaitCursor);
    // Lines that reflow creates must mark themselves for layout, so that the
    // following pass reaches them also after a file was read.
    layoutEnabled = true;
    // Spanners just made by a reader attach to their chords on their first
    // rebuild, and attaching asks their lines for a layout. Done before the
    // passes, every line is laid out once, with its spanners. Each bar hears
    // of it once, however many spanners cross it.
    holdBarTelling();
    QCoreApplication::sendPostedEvents(nullptr, CustomEvents::Rebuild);
    releaseBarTelling();
    // So do the neighbour updates an earlier layout of every line left
    // queued: this layout's updates must not join a batch posted before the
    // events this layout posts.
    if (schedule.neighbourUpdates.eventPosted())
        QCoreApplication::sendPostedEvents(this, CustomEvents::UpdateNeighbours);
    beginLayout();
    holdNeighbourUpdates();
    const bool outerPasses = schedule.everyLine;
    schedule.everyLine = true;
    // A full pass after the first starts at the line before the first one
    // still pending: the lines before it moved nothing in the last pass, nor
    // did the line after each of them, and laying them out again would give
    // them what they have. (Columns that move on from a line move every line
    // after it, so a later pass usually starts deep in a long score.)
    int start = 0;
    for (int pass = 0;; ++pass) {
        if (pass == paperMaxReflowPasses) {
            qWarning("Score layout did not settle after %d passes; stopping", paperMaxReflowPasses);
            break;
        }
        const QList<NLine *> copy = lines.mid(start);
        for (NLine *line : copy) {
            if (indexOfLine(line) < 0 || (!all && !line->layoutPending))
                continue;
            line->reposition(UpdateImmediate, false);
            for (NLineSlot *column : qAsConst(line->lineSlots))
                column->updateChordTies();
        }
        if (repositionPending) {
            repositionPending = false;
            doRepositionLines();
        }
        int firstPending = -1;
        for (int i = 0; i < lines.size() && firstPending < 0; ++i)
            if (lines.at(i)->layoutPending)
                firstPending = i;
        if (firstPending < 0)
            break;
        start = qMax(0, firstPending - 1);
    }
    schedule.everyLine = outerPasses;
    // Only where the passes gave up: the lines they left marked wait for
    // the event loop, as any line asking for a layout does.
    if (!schedule.everyLine) {
        for (NLine *line : qAsConst(lines)) {
            if (line->layoutPending) {
                line->layoutPending = false;
                line->reposition(UpdateDeferred, false);
            }
        }
    }
    releaseNeighbourUpdates();
    endLayout();
    if (view)
        view->setCursor(Qt::ArrowCursor);
    layoutEnabled = true;
}

void NPaper::rebuildBarNumbers()
{
    // The labels stay and change only where their line's first bar number
    // or place changed: an edit moves few of them, and deleting and making
    // every label again was most of the work an edit left behind.
    int used = 0;
    if (barNumbers) {
        QFont font(SharedConstants::barNumberFontFamily);
        font.setPixelSize(14);
        font.setItalic(true);
        font.setWeight(75);
        int n = 1;
        for (NLine *line : qAsConst(lines)) {
            if (line->lineSlots.isEmpty() || line->lineSlots.first()->bars.isEmpty())
                continue;
            if (n > 1) {
                NLineSlot *column = line->lineSlots.first();
                NBar *bar = column->bars.first();
                QGraphicsSimpleTextItem *label = nullptr;
                if (used < barNumberLabels.size()) {
                    label = barNumberLabels.at(used);
                    label->setText(QString::number(n));
                } else {
                    label = new QGraphicsSimpleTextItem(QString::number(n), this);
                    label->setFont(font);
                    barNumberLabels.append(label);
                }
                ++used;
                const QRectF box = label->boundingRect();
                const qreal x = mapFromItem(column, bar->pos()).x() - box.width() * 2 / 3;
                const qreal y = mapFromItem(bar, QPointF(0, bar->topLineYExtended())).y() - 3 - box.height();
                label->setPos(x, y);
            }
            n += line->lineSlots.size();
        }
    }
    while (barNumberLabels.size() > used)
        delete barNumberLabels.takeLast();
}

void NPaper::showProgress(bool writing, InputKind fileType)
{
    if (fileType == InputPreviewXml || !MessageReporter::current()->showsProgress())
        return;
    closeProgress();
    progressDialog = new QProgressDialog(QString(), QString(), 0, 100);
    progressDialog->setWindowTitle(writing ? tr("File writing...") : tr("File opening..."));
    progressDialog->setLabelText(fileBaseName + QLatin1Char('.') + fileSuffix);
    progressDialog->setWindowModality(Qt::ApplicationModal);
    progressDialog->setValue(0);
    progressDialog->setAutoClose(true);
    progressDialog->setMinimum(0);
    progressDialog->setMaximum(progressMaximum);
    progressDialog->setMinimumDuration(0);
    progressDialog->setUpdatesEnabled(true);
    progressDialog->setValue(0);
    progressDialog->setFixedWidth(480);
    QCoreApplication::processEvents();
    progressStep = 0;
    // The bar was just painted with the dialog: the next paint is paced from here.
    progressPace = ProgressPace();
    progressPace.due();
}

void NPaper::closeProgress()
{
    delete progressDialog;
    progressDialog = nullptr;
}

void NPaper::setToolstripKeyGrab(bool yes)
{
    emit toolstripKeyGrabChanged(yes);
}

} // namespace NObjects
