#pragma once

#include <QByteArray>
#include <QGraphicsItem>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QUuid>
#include <QVector>

#include "score/accidentalsymbol.h"
#include "score/itemkind.h"
#include "score/levelaccidental.h"

class QGraphicsSvgItem;

namespace NObjects {

class NPaper;
class NBar;
class QcolorSvgRenderer;

// A group of accidental glyphs at staff positions: the accidentals in front
// of a time position or of a grace chord (packed into columns), a bar's key
// signature or the key-signature editor (one row).
class NAccidentalCluster : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    NAccidentalCluster(NPaper *paper, QGraphicsItem *parent);
    ~NAccidentalCluster() override;

    NPaper *paper;
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    bool rowMode = false;
    bool smallGlyphs = false;
    bool fixedRange = false;
    QMultiMap<int, QUuid> accidentalMap;
    QMultiMap<int, int> voiceMap;
    QList<LevelAccidental> levelList;
    using Glyph = QPair<QGraphicsSvgItem *, QcolorSvgRenderer *>; // renderer only when owned
    QList<Glyph> glyphs;
    NBar *bar = nullptr;
    int lowPosition = -10;
    int highPosition = 18;
    QList<QRectF> glyphRects;
    QUuid currentAccidental;
    int previewLevelCount = -1; // -1: the row is shown on its own levels
    // On the measuring cluster: the widths measured so far, by staff top and
    // accidentals, for the document's accidental symbols they were measured
    // with (a copy, so that any change of the document's list shows as
    // another list).
    QHash<QByteArray, float> measuredWidths;
    QVector<AccidentalSymbol> measuredWith;

    static constexpr float placeholderScale = 0.6f;

    void setColumnAccidentals(const QMap<int, QUuid> &accidentals, const QMap<int, int> &voices, NBar *bar);
    // The width a cluster of these accidentals has in front of a chord of
    // the bar, measured on the document's one cluster kept outside the
    // scene for it, so that measuring a column makes and deletes no items.
    static float measuredWidth(NPaper *paper, const QMap<int, QUuid> &accidentals,
                               const QMap<int, int> &voices, NBar *bar);
    void setAccidentals(const QList<LevelAccidental> &list, NBar *bar, bool asKeySignature);
    // Shows the row, a key signature of a tuning of so many levels to the
    // octave, where a treble staff engraves it; the list keeps its own levels.
    void setKeySignaturePreview(int levelCount);
    // The staff places of a key signature's accidentals (given on the
    // tuning's levels) on a staff of the clef and line count, for a tuning
    // of levelCount levels to the octave.
    static QList<LevelAccidental> keySignaturePlaces(const NPaper *paper, QList<LevelAccidental> key,
                                                     int clefType, int clefLine, int lineCount,
                                                     int levelCount);
    void clear();
    void setSmallGlyphs(bool on);
    void setFixedRange(bool on);
    void setStaffRange(int low, int high);
    void setCurrentAccidental(const QUuid &id) { currentAccidental = id; }
    void editAt(const QPointF &point);
    void rebuild();

    enum { Type = itemType(KindAccidentalCluster) };
    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

signals:
    void clusterListChanged();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // What the last rebuild in front of a chord drew from besides the maps
    // and the bar: a column placed again mostly shows the same cluster.
    struct ColumnState
    {
        bool valid = false;
        QVector<AccidentalSymbol> symbols; // a copy: a change shows as another list
        int colourVoices = 0;
        int low = 0;
        int high = 0;
        qreal topLineY = 0;
        qreal y = 0;
    };
    ColumnState columnState;
    ColumnState currentColumnState(NBar *bar) const;
    Glyph createGlyph(int position, const QUuid &id, bool small, int voice);
    void deleteGlyphs(QList<Glyph> &list);
    QList<Glyph> spareGlyphs; // the last rebuild's glyphs, reused by the next
    void fitKeySignatureIntoStaff();
    void layOutColumns(QMap<int, float> &widths);
    void layOutRow(QMap<int, float> &widths);
};

} // namespace NObjects
