#pragma once

#include <QGraphicsEllipseItem>
#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QUuid>
#include <QVector>

#include "score/scoreenums.h"

#include "score/itemkind.h"

class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;

namespace NObjects {

class NPaper;
class NBarSlot;
class NClef;
class NTimeSig;
class NAccidentalCluster;
class NLineSlot;
class NSymbol;

// One bar of one staff inside a measure column: owns the staff geometry,
// the clefs, signatures and the slots of its four voices, and paints the
// staff lines and bar lines.
class NBar : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NBar(const QUuid &staffGroupId, const QUuid &staffId, NPaper *paper, QGraphicsItem *parentColumn);
    ~NBar() override;

    NPaper *paper;
    float height = 120;
    float width = 0;
    float timeSigX = 0;
    float clefX = 0;
    float keySigX = 0;
    float repeatStartX = 0;
    float extentTop = 0;
    float extentBottom = 0;
    int beatValue = 4;
    int beatCount = 4;
    int clefLine = 2;
    int trailingClefLine = 2;
    int repeats = 0;
    QString beatNumberText = QStringLiteral("4");
    QString beatValueText = QStringLiteral("4");
    NTimeSig *timeSig = nullptr;
    NClef *clef = nullptr;
    NClef *trailingClef = nullptr;
    NAccidentalCluster *keySignature = nullptr;
    QUuid tuningId;
    int clefType = 0;
    int trailingClefType = 0;
    bool showClef = false;
    bool showTrailingClef = false;
    bool atLineStart = false;
    bool atScoreEnd = false;
    bool showTimeSig = false;
    bool showKeySignature = false;
    QVector<QList<NBarSlot *>> voices;
    int hoverHighlight = 0;
    bool hoverActive = false;
    int hoverEdge = 0;
    int topLevel = 18;
    int lowLevel = -10;
    int lineCount = 5;
    int lineGroup = -1;
    BarLineType openingBarLine = BarLineNone;
    BarLineType closingBarLine = BarLineSingle;
    bool joinAbove = false;
    bool joinBelow = false;
    QList<NSymbol *> leftSymbols;
    QList<NSymbol *> rightSymbols;
    // Made when first shown, as a chord's.
    QGraphicsEllipseItem *noteGuide = nullptr;
    // The hold of the paper's bar telling it was last told of its chords in.
    quint64 toldInHold = 0;
    QGraphicsEllipseItem *noteGuideItem();
    float lineSpacing = 4.0f;
    QUuid staffId;
    QUuid staffGroupId;

    // Setters
    void setClefType(int type, bool notify);
    void setTrailingClefType(int type, bool notify);
    void setClefVisible(bool on, bool notify);
    void setTrailingClefVisible(bool on, bool notify);
    void setClefLine(int line, bool useDefault, bool notify);
    void setTrailingClefLine(int line, bool useDefault, bool notify);
    void setKeySignature(const QUuid &id, bool notify);
    void setKeySignatureVisible(bool on, bool notify);
    void setTimeSigVisible(bool on, bool notify);
    void setTimeSignature(const QString &beatNumber, const QString &beatValue, bool notify);
    void setTimeSigGlyphs(const QList<float> &list);
    void setRepeats(int count);
    void setBarLines(BarLineType opening, BarLineType closing, bool joinsAbove, bool joinsBelow);
    void setStaffGeometry(int top, int low, int lines, int group);
    void setLineStart(bool on) { atLineStart = on; }
    void setScoreEnd(bool on) { atScoreEnd = on; }
    void setWidth(float w);
    void setPlacementOffsets(float clefOffset, float keyOffset, float timeOffset, float repeatOffset);
    void setExtent(float top, float bottom);

    // Queries
    NLineSlot *lineSlot() const;
    bool isEmpty() const;
    float bottomLineY() const;
    float topLineY() const;
    float topLineYExtended() const;
    float staffSpan() const;
    float clefWidth() const;
    float leadingWidth(bool bare) const;
    float leadingWidthFor(bool bare, bool lineStart, BarLineType opening) const;
    float trailingWidth(bool bare) const;
    float trailingWidthFor(bool bare, bool scoreEnd, BarLineType closing) const;
    // The stored base height; with items, extended down to the lowest clef or slot.
    float areaHeight(bool withItems) const;
    float contentTop(bool full) const;
    float contentBottom(bool full) const;
    float contentTopOverStaff(bool withSymbols) const;
    float levelY(int level) const { return (topLevel - level) * lineSpacing; }

    // Lists
    void addSlot(NBarSlot *slot, int index, int voice);
    void removeSlot(NBarSlot *slot, int voice);
    // The column clusters of the last layout, for the next to reuse, when
    // no later child of their z value follows them (reused in order, they
    // keep the stacking new ones would get); otherwise they are deleted and
    // none come back.
    QList<NAccidentalCluster *> takeAccidentalClusters();
    void addSymbol(NSymbol *symbol, bool atLeft, int index);
    void removeSymbol(NSymbol *symbol, bool atLeft);
    void placeLeftSymbols();
    void placeRightSymbols();

    enum { Type = itemType(KindBar) };
    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

signals:
    void slotChanged();
    void barChanged();
    void staffLinesChanged();
    void barLinesChanged();
    void keySignatureRequested();

public slots:
    void updateBar();
    void updateTuning();
    void hideNoteGuide();
    void repaintBar();

private:
    // Shared by the clef and the trailing clef; true when something changed.
    static bool changeClefType(NClef *item, int &stored, int type, int line);
    static bool changeClefLine(NClef *item, int &stored, int type, int line, bool useDefault);
    static bool changeClefVisibility(NClef *item, bool &stored, bool on);
    // Top and bottom y of the shown clefs and the slots; without any, an
    // infinite top and bottom that lose every comparison.
    QPair<qreal, qreal> itemsBand() const;
    qreal symbolsTop() const;
    void placeSymbols(const QList<NSymbol *> &list, bool atLeft);
    void refreshKeySignature();
    void rescaleTimeSig();
    bool fastRendering() const;
    int indexInColumn() const;
    void paintHover(QPainter *painter) const;
    void paintStaffLines(QPainter *painter) const;
    void paintClosingBarLine(QPainter *painter, const QPen &pen) const;
    void paintOpeningBarLine(QPainter *painter, const QPen &pen) const;
    void paintRestOrRepeat(QPainter *painter) const;
    // Upper and lower y of a bar line drawn with the given inset.
    QPair<float, float> barLineReach(float inset, bool opening) const;
    void drawBarLine(QPainter *painter, float x, float inset, bool opening) const;
    void drawThickBar(QPainter *painter, float left, float right, bool opening) const;
    void drawRepeatDots(QPainter *painter, float x) const;

    // Mouse editing by tool.
    // The staff level under a y; false outside the bar's range.
    bool levelAt(qreal y, int *level) const;
    // The working voice's slots; empty for a voice the bar does not have.
    QList<NBarSlot *> workingVoice() const;
    // 1 in the left edge zone, 2 in the right one, else 0.
    int edgeZone(qreal x) const;
    NSymbol *navigationSymbolAt(const QPointF &pos) const;
    void addChord(QGraphicsSceneMouseEvent *event, bool rest);
    void changeClef(QGraphicsSceneMouseEvent *event);
    void attachText(QGraphicsSceneMouseEvent *event);
    void placeDynamic(QGraphicsSceneMouseEvent *event);
    // A dynamic of two clicks started on another staff cannot end in this bar.
    bool dynamicStartedElsewhere() const;
    void setCueFromClick(QGraphicsSceneMouseEvent *event);
    void markOptionalLoop(QGraphicsSceneMouseEvent *event);
    bool showsNoteGuide() const;
};

} // namespace NObjects
