#include "score/items/nline.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QHash>
#include <QSet>

#include "kit/postonce.h"
#include "score/customevents.h"
#include "score/itemkind.h"
#include "score/items/nbar.h"
#include "score/items/nbracket.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

namespace NObjects {

namespace {

// Takes the columns from an index on out of a line, which stops following them.
QList<NLineSlot *> cutColumns(NLine *line, int from)
{
    const QList<NLineSlot *> columns = line->lineSlots.mid(from);
    line->lineSlots.erase(line->lineSlots.begin() + from, line->lineSlots.end());
    for (NLineSlot *column : columns) {
        column->disconnect(line);
        line->disconnect(column);
    }
    return columns;
}

} // namespace

NLine::NLine(NPaper *paper, QGraphicsItem *parent) : QObject(), QGraphicsItem(parent), paper(paper)
{
    setData(ItemKindKey, KindLine);
    setCacheMode(NoCache);
    if (paper) {
        width = paper->pageWidth - (paper->leftMargin + paper->rightMargin);
        connect(paper, &NPaper::stavesChanged, this, &NLine::updateStaves);
        connect(paper, &NPaper::layoutChanged, this, &NLine::updateLayout);
        connect(this, &NLine::repositioned, paper, &NPaper::linesReflown);
        connect(this, &NLine::repositioned, paper, &NPaper::updateBarNumbers);
        connect(this, &NLine::repositioned, paper, &NPaper::updateCue);
    }
}

NLine::~NLine()
{
    clearBrackets();
    for (NLineSlot *column : qAsConst(lineSlots)) {
        column->disconnect(this);
        disconnect(column);
        delete column;
    }
    lineSlots.clear();
}

void NLine::setPosition(qreal x, qreal y)
{
    setPos(x, y);
    emit posChanged();
}

// ---- columns ---------------------------------------------------------------

void NLine::addSlot(int index)
{
    auto *column = new NLineSlot(paper, this);
    column->optionalLoopFlag = -1;
    emit column->slotChanged();
    column->postUpdateEvent();
    insertSlot(column, index);
    reposition();
}

void NLine::insertSlot(NLineSlot *column, int index)
{
    if (index < 0 || index > lineSlots.size())
        lineSlots.append(column);
    else
        lineSlots.insert(index, column);
    adoptSlot(column);
}

void NLine::adoptSlot(NLineSlot *column)
{
    column->setParentItem(this);
    connect(column, &NLineSlot::slotChanged, this, qOverload<>(&NLine::reposition));
    connect(column, &NLineSlot::tempoMarkChanged, this, qOverload<>(&NLine::reposition));
    connect(column, &NLineSlot::baseTimeSigChanged, this, qOverload<>(&NLine::reposition));
    connect(column, &NLineSlot::endingLineChanged, this, qOverload<>(&NLine::reposition));
}

void NLine::takeOverSlot(NLineSlot *column, int index)
{
    if (!column || lineSlots.contains(column))
        return;
    insertSlot(column, index);
    reposition();
}

void NLine::prependSlot(NLineSlot *column)
{
    if (!column || lineSlots.contains(column))
        return;
    insertSlot(column, 0);
    reposition();
}

void NLine::detachSlot(NLineSlot *column)
{
    column->disconnect(this);
    disconnect(column);
    lineSlots.removeAll(column);
}

void NLine::giveUpSlot(NLineSlot *column)
{
    if (!lineSlots.contains(column))
        return;
    detachSlot(column);
    reposition();
}

void NLine::updateStaves()
{
    for (NLineSlot *column : qAsConst(lineSlots))
        column->updateSlotBars();
    reposition();
}

void NLine::updateLayout()
{
    if (paper)
        width = paper->pageWidth - (paper->leftMargin + paper->rightMargin);
    reposition();
}

// ---- deferred layout -------------------------------------------------------

void NLine::reposition(UpdateType type, bool repositionLines)
{
    if (type == UpdateImmediate) {
        layoutPending = false;
        doReposition(repositionLines);
        return;
    }
    if (paper && paper->layoutEnabled) {
        if (paper->schedule.everyLine)
            layoutPending = true;
        else
            postOnce(this, layoutPending, CustomEvents::Reposition, 1);
    }
    if (repositionLines)
        repositionFollowing = true;
}

void NLine::reposition(UpdateType type)
{
    reposition(type, false);
}

void NLine::reposition()
{
    reposition(UpdateDeferred, false);
}

bool NLine::event(QEvent *e)
{
    if (e->type() != CustomEvents::Reposition)
        return QObject::event(e);
    if (layoutPending) {
        const bool following = repositionFollowing;
        layoutPending = false;
        doReposition(following);
        repositionFollowing = false;
    }
    return true;
}

// ---- room and reflow -------------------------------------------------------

float NLine::roomWidthAt(int index) const
{
    NLineSlot *column = lineSlots.at(index);
    NLineSlot *previous = index > 0 ? lineSlots.at(index - 1) : paper->previousLineSlot(column);
    NLineSlot *next = index + 1 < lineSlots.size() ? lineSlots.at(index + 1) : paper->nextLineSlot(column);
    return column->computeSpacing(previous, next, index == 0, false, next == nullptr).totalWidth;
}

float NLine::roomUsed() const
{
    float used = 0;
    for (int i = 0; i < lineSlots.size(); ++i)
        used += roomWidthAt(i);
    return used;
}

bool NLine::hasRoom(float extrawidth)
{
    return extrawidth <= width - indent - roomUsed();
}

float NLine::widthAsLast(NLineSlot *column) const
{
    NLineSlot *next = paper->nextLineSlot(column);
    return column->computeSpacing(paper->previousLineSlot(column), next, false, true, next == nullptr)
        .totalWidth;
}

// The reflow steps keep the room test's sum as they go: a column that joins
// the end of a line keeps the reading-order neighbours of every column, so
// no other column's width changes and only the new one is measured.

// A line that a reflow emptied stands in no one's way: the lines around it
// give and take columns across it (the document drops it when it places its
// lines). Otherwise a page made wider would fill each line by one column a
// pass, every line after it passing one on, and a long score would run into
// the cap on passes that move columns.

bool NLine::moveSlotsToPreviousLine()
{
    const int index = paper->indexOfLine(this);
    if (index <= 0 || lineSlots.isEmpty())
        return false;
    const NLineSlot *before = columnBefore();
    NLine *previous = before ? before->line() : paper->lines.at(index - 1);
    bool moved = false;
    float used = previous->roomUsed();
    while (!lineSlots.isEmpty()) {
        if (!previous->lineSlots.isEmpty() && previous->lineSlots.last()->lineBreak)
            break;
        NLineSlot *column = lineSlots.first();
        if (!(widthAsLast(column) <= previous->width - previous->indent - used))
            break;
        previous->takeOverSlot(column, -1);
        detachSlot(column);
        used += previous->roomWidthAt(previous->lineSlots.size() - 1);
        moved = true;
    }
    return moved;
}

bool NLine::takeSlotsFromNextLine()
{
    const int index = paper->indexOfLine(this);
    if (index < 0 || index >= paper->lines.size() - 1)
        return false;
    bool moved = false;
    float used = roomUsed();
    for (NLineSlot *column = columnAfter(); column; column = columnAfter()) {
        if (!lineSlots.isEmpty() && lineSlots.last()->lineBreak)
            break;
        if (!(widthAsLast(column) <= width - indent - used))
            break;
        NLine *next = column->line();
        takeOverSlot(column, -1);
        next->giveUpSlot(column);
        used += roomWidthAt(lineSlots.size() - 1);
        moved = true;
    }
    return moved;
}

bool NLine::applyLineBreaks(bool &newLine)
{
    if (lineSlots.size() < 2)
        return false;
    int breakIndex = -1;
    for (int i = 0; i < lineSlots.size() - 1; ++i) {
        if (lineSlots.at(i)->lineBreak) {
            breakIndex = i;
            break;
        }
    }
    const int index = paper->indexOfLine(this);
    if (breakIndex < 0 || index < 0)
        return false;
    const QList<NLineSlot *> moving = cutColumns(this, breakIndex + 1);
    if (paper->lines.last() != this) {
        paper->lines.at(index + 1)->prependSlots(moving);
        return true;
    }
    // Every run that ends at a break gets a line of its own at once: a line
    // split at its first break only would leave one break to each layout
    // pass, and a score read as one line holds them all.
    newLine = true;
    NLine *target = nullptr;
    bool opensLine = true;
    for (NLineSlot *column : moving) {
        if (opensLine) {
            if (target)
                target->reposition();
            paper->addNewLine();
            target = paper->lines.last();
        }
        target->insertSlot(column, -1);
        opensLine = column->lineBreak;
    }
    if (target)
        target->reposition();
    return true;
}

bool NLine::pushOverflowSlots(Totals &totals, bool &newLine)
{
    if (paper->indexOfLine(this) < 0)
        return false; // a parked line has no next line to fill
    // Columns behind the measured ones lie past an overflow: they all go.
    int keep = totals.records.size();
    while (width < totals.usedWidth && keep > 1) {
        const NLineSlotSpacing &record = totals.records.last();
        totals.usedWidth -= record.totalWidth;
        totals.positions -= record.positionCount;
        totals.duration -= record.totalDuration;
        totals.widths.removeLast();
        totals.positionCounts.removeLast();
        totals.records.removeLast();
        --keep;
    }
    if (keep >= lineSlots.size())
        return false;
    const QList<NLineSlot *> moving = cutColumns(this, keep);
    newLine = newLine || paper->lines.last() == this;
    if (paper->lines.last() == this)
        spreadOverNewLines(moving);
    else
        paper->lines.at(paper->indexOfLine(this) + 1)->prependSlots(moving);
    return true;
}

void NLine::prependSlots(const QList<NLineSlot *> &columns)
{
    QSet<NLineSlot *> present(lineSlots.cbegin(), lineSlots.cend());
    QList<NLineSlot *> joined;
    joined.reserve(columns.size() + lineSlots.size());
    for (NLineSlot *column : columns) {
        if (column && !present.contains(column)) {
            present.insert(column);
            joined.append(column);
        }
    }
    if (joined.isEmpty())
        return;
    for (NLineSlot *column : qAsConst(joined))
        adoptSlot(column);
    lineSlots = joined + lineSlots;
    reposition();
}

void NLine::spreadOverNewLines(const QList<NLineSlot *> &columns)
{
    // Each new line is filled as far as its own layout will fill it: a
    // column fits when it fits as the line's last, past the line's own
    // indent (its staff names are not this line's). A guess that fell short
    // by a column a line would have each line's pass take columns from the
    // next, and every later line pass them on again: time growing with the
    // square of the lines.
    NLine *target = nullptr;
    float used = 0;
    NLineSlot *previous = lineSlots.isEmpty() ? paper->previousLineSlot(columns.first()) : lineSlots.last();
    for (int i = 0; i < columns.size(); ++i) {
        NLineSlot *column = columns.at(i);
        NLineSlot *next = columns.value(i + 1);
        const bool first =
            !target || (target->lineSlots.size() > 0 &&
                        used + column->computeSpacing(previous, next, false, true, !next).totalWidth > width);
        if (first) {
            if (target)
                target->reposition();
            paper->addNewLine();
            target = paper->lines.last();
        }
        target->insertSlot(column, -1);
        if (first) {
            target->updateBrackets();
            used = target->indent;
        }
        used += column->computeSpacing(previous, next, first, false, !next).totalWidth;
        previous = column;
    }
    if (target)
        target->reposition();
}

// ---- brackets and staff names ------------------------------------------------

void NLine::clearBrackets()
{
    qDeleteAll(brackets);
    brackets.clear();
    qDeleteAll(staffNames);
    staffNames.clear();
}

void NLine::updateBrackets()
{
    indent = 0;
    clearBrackets();
    if (lineSlots.isEmpty() || !paper)
        return;
    const bool firstLine = !paper->lines.isEmpty() && paper->lines.first() == this;
    QFont font(SharedConstants::staffNameFontFamily);
    font.setPixelSize(17);
    // Room between a group name moved aside and the staff names it would cover.
    constexpr float nameGap = 6;

    auto groupOf = [this](NBar *bar) -> const StaffGroupRecord * {
        const StaffRecord *staff = paper->findStaff(bar->staffId);
        return staff ? paper->findStaffGroup(staff->groupId) : nullptr;
    };
    auto addName = [&](const QString &text, float y, float bandHeight) {
        auto *item = new QGraphicsSimpleTextItem(text, this);
        item->setFont(font);
        const QRectF box = item->boundingRect();
        item->setPos(0, y + (bandHeight - box.height()) / 2);
        indent = qMax(indent, float(box.width()));
        staffNames.append(item);
        return item;
    };
    // Names end at one right edge, so a group name centred on a staff that
    // shows its own name (a group of one staff, or the middle staff of three)
    // would be printed over it: it stands left of the names it would cover.
    QHash<QGraphicsSimpleTextItem *, float> setAside;
    QList<QGraphicsSimpleTextItem *> namesOfGroup;
    auto placeGroupName = [&](QGraphicsSimpleTextItem *groupName) {
        const QRectF own = groupName->mapRectToParent(groupName->boundingRect());
        float covered = 0;
        for (QGraphicsSimpleTextItem *name : qAsConst(namesOfGroup)) {
            const QRectF other = name->mapRectToParent(name->boundingRect());
            if (own.top() < other.bottom() && other.top() < own.bottom())
                covered = qMax(covered, float(other.width()));
        }
        if (covered > 0) {
            setAside.insert(groupName, covered + nameGap);
            indent = qMax(indent, float(own.width()) + covered + nameGap);
        }
    };

    const QList<NBar *> &bars = lineSlots.first()->bars;
    const StaffGroupRecord *currentGroup = nullptr;
    QUuid currentGroupId;
    float groupTop = 0;
    for (int i = 0; i < bars.size(); ++i) {
        NBar *bar = bars.at(i);
        const StaffRecord *staff = paper->findStaff(bar->staffId);
        const StaffGroupRecord *group = groupOf(bar);
        const QUuid groupId = group ? group->id : QUuid();
        const float top = bar->mapToItem(this, QPointF(0, bar->topLineY())).y();
        const float bottom =
            bar->mapToItem(this, QPointF(0, bar->bottomLineY())).y() + (bar->lineCount <= 3 ? 16 : 0);
        if (i == 0 || groupId != currentGroupId) {
            currentGroup = group;
            currentGroupId = groupId;
            groupTop = top;
            namesOfGroup.clear();
        }
        if (staff) {
            const QString name = firstLine ? staff->longName : staff->shortName;
            if (!name.isEmpty())
                namesOfGroup.append(addName(name, top, bar->staffSpan()));
        }
        const bool groupEnds = i == bars.size() - 1 || groupOf(bars.at(i + 1)) != group;
        if (groupEnds && currentGroup) {
            const QString groupName = firstLine ? currentGroup->longName : currentGroup->shortName;
            if (!groupName.isEmpty())
                placeGroupName(addName(groupName, groupTop, bottom - groupTop));
            if (currentGroup->groupLine != 0)
                brackets.append(new NBracket(groupTop, bottom, currentGroup->groupLine, this));
        }
    }

    const float w = indent;
    for (NBracket *bracket : qAsConst(brackets))
        bracket->setPos(w - bracket->width, bracket->pos().y());
    // Names stand right-aligned in a band of width w after the brackets.
    indent = brackets.isEmpty() ? 0 : w + 8;
    for (QGraphicsSimpleTextItem *name : qAsConst(staffNames))
        name->setPos(indent - name->boundingRect().width() + w - setAside.value(name), name->pos().y());
    float band = w;
    if (!staffNames.isEmpty())
        band += 4;
    indent += band;
}

} // namespace NObjects
