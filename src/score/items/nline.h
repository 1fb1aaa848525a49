#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "score/itemkind.h"
#include "score/items/linespanners.h"
#include "score/items/nlineslotspacing.h"
#include "score/items/nspanner.h"
#include "score/scoreenums.h"

class QGraphicsSimpleTextItem;

namespace NObjects {

class NPaper;
class NLineSlot;
class NBracket;

// One system of the score: a run of measure columns sharing staves,
// brackets and staff names. Lines pass columns to and from their
// neighbours when they lay themselves out.
class NLine : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NLine(NPaper *paper, QGraphicsItem *parent);
    ~NLine() override;

    NPaper *paper;
    float height = 0;
    float width = 0;
    float indent = 0;
    QList<NBracket *> brackets;
    QList<QGraphicsSimpleTextItem *> staffNames;
    bool layoutPending = false;
    bool repositionFollowing = false;
    QList<NLineSlot *> lineSlots;
    // Layout passes in a row that moved columns; bounds oscillation.
    int movingPasses = 0;
    // Where this line last stood in the document's list (NPaper::indexOfLine
    // checks it before trusting it).
    mutable int indexHint = -1;
    // The spanners the last layout drew on this line.
    QVector<QPointer<NSpanner>> drawnSpanners;
    // The columns around the line's own that its last layout measured its
    // first and last column against (their clefs, signatures and bar lines).
    QPointer<NLineSlot> measuredBefore;
    QPointer<NLineSlot> measuredAfter;
    // Whether the syllables of the last chords of each voice ran on into the
    // next line, as the last layout measured them.
    QVector<bool> measuredRunOn;
    // The time signatures of the column before the line, which its first
    // column shows its own against, as the last layout measured them.
    QStringList measuredTimesBefore;

    void setPosition(qreal x, qreal y);
    void adoptSlot(NLineSlot *column);
    void prependSlot(NLineSlot *column);
    void updateBrackets();
    void doReposition(bool repositionLines);
    // The last column of the lines before this one, and the first of those
    // after it; null at the score's ends.
    NLineSlot *columnBefore() const;
    NLineSlot *columnAfter() const;
    // Whether the syllables of the last chords of each voice run on now.
    QVector<bool> runOnAtEnd() const;
    // The time signature of each bar of the column before the line now.
    QStringList timesBefore() const;

    // Reflow steps of the layout pass.
    bool moveSlotsToPreviousLine();
    bool takeSlotsFromNextLine();
    bool applyLineBreaks(bool &newLine);
    // Running totals of the pass that the moved columns leave.
    struct Totals
    {
        float usedWidth = 0;
        int positions = 0;
        float duration = 0;
        QList<float> widths;
        QList<int> positionCounts;
        QList<NLineSlotSpacing> records;
        // Per column, where its positions start when the line compresses
        // it (empty for a line placed by its factor).
        QList<QVector<float>> compressedStarts;
    };
    bool pushOverflowSlots(Totals &totals, bool &newLine);
    // Width a column needs as the last column of a line.
    float widthAsLast(NLineSlot *column) const;
    // The room test's width of the column at an index, and their sum.
    float roomWidthAt(int index) const;
    float roomUsed() const;

    bool event(QEvent *event) override;
    enum { Type = itemType(KindLine) };
    int type() const override { return Type; }
    QRectF boundingRect() const override { return QRectF(0, 0, width, height); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

signals:
    void posChanged();
    void repositioned();

public slots:
    void addSlot(int index);
    void giveUpSlot(NObjects::NLineSlot *lineslot);
    void takeOverSlot(NObjects::NLineSlot *lineslot, int index);
    void reposition(NObjects::UpdateType type, bool repositionLines);
    void reposition(NObjects::UpdateType type);
    void reposition();
    bool hasRoom(float extrawidth);
    void updateStaves();
    void updateLayout();

private:
    // Passes of doReposition, in order.
    void rebuildChordGeometry();
    bool mayReflow();
    Totals measureColumns(bool mayPush);
    float stretchFactor(Totals &totals);
    bool compressColumns(Totals &totals) const;
    void placeColumns(float factor, const Totals &totals);
    // Stacks the staves from what their bars hold now; returns where each
    // staff's bars stand in their column.
    QVector<float> stackStaves(int staves);
    LineSpanners updateAttachments(int staves);
    void moveSpannersWithStaves(const LineSpanners &spanners, const QVector<float> &firstTops,
                                const QVector<float> &tops);
    void placeBarSymbols();
    float columnsHeight() const;
    void relayoutNeighboursOfNewColumns();
    void updateHeight(float measuredHeight, bool repositionLines);

    // Inserts at the index (appends when negative) and adopts the column.
    void insertSlot(NLineSlot *column, int index);
    void detachSlot(NLineSlot *column);
    // Puts the columns, in order, in front of this line's columns.
    void prependSlots(const QList<NLineSlot *> &columns);
    // Hands columns from the end of the score to new lines, filled greedily.
    void spreadOverNewLines(const QList<NLineSlot *> &columns);
    void clearBrackets();
};

} // namespace NObjects
