/*
 * Lays out accidental glyphs, either in columns by staff position or in a row as a key signature,
 * and edits the row by mouse. Setters store their input and call rebuild(), which settles the
 * staff range, lets layOutColumns() or layOutRow() create the glyphs and column widths, then
 * places the glyphs and works out the bounds. Old glyphs pass through spareGlyphs to be used again
 * by createGlyph(). A glyph's column travels as item data from the layout step to the placing
 * step. measuredWidth() runs the same path on a cluster kept by the paper and caches the widths.
 */
#include "score/items/naccidentalcluster.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSvgItem>
#include <cmath>

#include "score/drawingconstants.h"
#include "score/itemkind.h"
#include "score/items/glyphsvgitem.h"
#include "score/items/nbar.h"
#include "score/items/nclef.h"
#include "score/npaper.h"
#include "score/pitch.h"
#include "score/qcolorsvgrenderer.h"
#include "score/svgrecolour.h"

namespace NObjects {

namespace {
constexpr float clusterColumnGap = 3.0f;
// The staff positions a cluster outside any bar spans.
constexpr int unboundLowPosition = -10;
constexpr int unboundHighPosition = 18;
} // namespace

NAccidentalCluster::NAccidentalCluster(NPaper *paper, QGraphicsItem *parent)
    : QObject(), QGraphicsItem(parent), paper(paper)
{
    setData(ItemKindKey, KindAccidentalCluster);
    setCacheMode(NoCache);
    if (auto *parentBar = qgraphicsitem_cast<NBar *>(parent)) {
        top = float(mapFromParent(QPointF(0, parentBar->topLineY())).y());
        bottom = float(mapFromParent(QPointF(0, parentBar->bottomLineY())).y());
    }
}

NAccidentalCluster::~NAccidentalCluster()
{
    // The item goes before the renderer it draws with. A null renderer means a shared one, which
    // is not the cluster's to delete, and spareGlyphs is already empty after a rebuild().
    for (const auto &pair : qAsConst(glyphs)) {
        delete pair.first;
        delete pair.second;
    }
    glyphs.clear();
}

void NAccidentalCluster::deleteGlyphs(QList<Glyph> &list)
{
    for (const auto &pair : qAsConst(list)) {
        if (!paper) {
            delete pair.first;
            delete pair.second;
            continue;
        }
        // A retired glyph may wait for the end of the layout: its own
        // renderer goes with it.
        if (pair.second)
            pair.second->setParent(pair.first);
        paper->retireItem(pair.first);
    }
    list.clear();
}

NAccidentalCluster::ColumnState NAccidentalCluster::currentColumnState(NBar *ofBar) const
{
    ColumnState state;
    state.valid = true;
    if (paper) {
        // The copy shares its buffer with the paper's list, so a later change of that list has to
        // move to another buffer; comparing addresses in setColumnAccidentals() then notices it.
        state.symbols = paper->accidentals;
        state.colourVoices = paper->colourVoices;
    }
    if (ofBar) {
        state.low = ofBar->lowLevel;
        state.high = ofBar->topLevel;
        state.topLineY = ofBar->topLineY();
    }
    state.y = y();
    return state;
}

void NAccidentalCluster::setColumnAccidentals(const QMap<int, QUuid> &accidentals,
                                              const QMap<int, int> &voices, NBar *newBar)
{
    const QMultiMap<int, QUuid> newAccidentals(accidentals);
    const QMultiMap<int, int> newVoices(voices);
    ColumnState state = currentColumnState(newBar);
    const ColumnState &last = columnState;
    // The item's y counts because the bounds reach up to the bar's top line as seen from this
    // item, and a moved cluster sees it elsewhere.
    if (last.valid && !rowMode && newBar == bar && newAccidentals == accidentalMap && newVoices == voiceMap &&
        state.symbols.constData() == last.symbols.constData() &&
        state.symbols.size() == last.symbols.size() && state.colourVoices == last.colourVoices &&
        state.low == last.low && state.high == last.high && state.topLineY == last.topLineY &&
        state.y == last.y)
        return;
    accidentalMap = newAccidentals;
    voiceMap = newVoices;
    bar = newBar;
    rowMode = false;
    rebuild();
    // Stored last, as rebuild() marks the state invalid; a rebuild from another setter leaves it
    // so, which makes the next call here rebuild.
    columnState = std::move(state);
}

float NAccidentalCluster::measuredWidth(NPaper *paper, const QMap<int, QUuid> &accidentals,
                                        const QMap<int, int> &voices, NBar *bar)
{
    if (!paper) {
        NAccidentalCluster cluster(nullptr, nullptr);
        cluster.setColumnAccidentals(accidentals, voices, bar);
        return float(cluster.boundingRect().width());
    }
    if (!paper->measuringCluster)
        paper->measuringCluster = new NAccidentalCluster(paper, nullptr);
    NAccidentalCluster *cluster = paper->measuringCluster;
    // The width follows from the accidentals, their staff positions and
    // the symbols' pictures alone (the voices only colour the glyphs): a
    // column measures the same few clusters again and again.
    if (cluster->measuredWith.constData() != paper->accidentals.constData() ||
        cluster->measuredWith.size() != paper->accidentals.size()) {
        cluster->measuredWidths.clear();
        cluster->measuredWith = paper->accidentals;
    }
    // The key is written by hand: a data stream over it costs a buffer
    // device and several allocations on every lookup.
    QByteArray key;
    // Two numbers of 4 bytes, then 20 bytes for each accidental: 4 for its position and 16 for its
    // id. Two accidentals make 8 + 2 * 20 = 48 bytes. With the count in front and entries of one
    // size, two different sets cannot share a key.
    key.reserve(int(sizeof(qint32)) * 2 + accidentals.size() * int(sizeof(qint32) + 16));
    const auto appendInt = [&key](qint32 value) {
        key.append(reinterpret_cast<const char *>(&value), sizeof value);
    };
    appendInt(qint32(bar ? bar->topLevel : unboundHighPosition));
    appendInt(qint32(accidentals.size()));
    for (auto it = accidentals.constBegin(); it != accidentals.constEnd(); ++it) {
        const QUuid &id = it.value();
        appendInt(qint32(it.key()));
        appendInt(qint32(id.data1));
        appendInt(qint32(quint32(id.data2) << 16 | id.data3));
        key.append(reinterpret_cast<const char *>(id.data4), sizeof id.data4);
    }
    const auto known = cluster->measuredWidths.constFind(key);
    if (known != cluster->measuredWidths.constEnd())
        return known.value();
    cluster->setColumnAccidentals(accidentals, voices, bar);
    const float width = float(cluster->boundingRect().width());
    cluster->measuredWidths.insert(key, width);
    return width;
}

void NAccidentalCluster::setAccidentals(const QList<LevelAccidental> &list, NBar *newBar, bool asKeySignature)
{
    // Assigned afresh before the fitting, which rewrites levelList in place: fitting levels
    // already fitted would move them a second time.
    levelList = list;
    bar = newBar;
    if (asKeySignature && bar)
        fitKeySignatureIntoStaff();
    rowMode = true;
    rebuild();
}

void NAccidentalCluster::fitKeySignatureIntoStaff()
{
    // An unknown tuning or no paper gives 0 levels, and the key is then only shifted by the clef.
    const int tuning = paper ? paper->tuningIndex(bar->tuningId) : -1;
    const int n = tuning >= 0 ? paper->tunings.at(tuning).levels.size() : 0;
    levelList = keySignaturePlaces(paper, levelList, bar->clefType, bar->clefLine, bar->lineCount, n);
}

void NAccidentalCluster::setKeySignaturePreview(int levelCount)
{
    // A negative count turns the preview off. layOutRow() maps a copy, so levelList keeps the
    // levels as they were entered.
    previewLevelCount = levelCount;
    rebuild();
}

// Moves the key signature onto the staff by the clef and then by whole
// octaves until no accidental lies below the space under the bottom line.
// On a five-line staff of a seven-step tuning each accidental takes the
// place engravers give it, whatever octave the tuning stores it in.
QList<LevelAccidental> NAccidentalCluster::keySignaturePlaces(const NPaper *paper, QList<LevelAccidental> key,
                                                              int clefType, int clefLine, int lineCount,
                                                              int levelCount)
{
    int shift = Pitch::staffLevelOfTuningLevel(0, NClef::pitchOffsetFor(clefType, clefLine));
    const int n = levelCount;
    if (clefType == ClefBass)
        shift -= 2 * n;
    // On five lines the lines are 0, 2, 4, 6 and 8, so the limit 9 is the space above the top
    // line, as -1 is the space under the bottom one.
    const int topSpace = 2 * lineCount - 1;
    if (n == Pitch::stepsPerOctave && lineCount == 5 && clefType != ClefNeutral && paper) {
        // The treble staff's places (0: bottom line) of each step's sharp and
        // flat, C to B; another clef moves them by its distance from the
        // treble clef, folded into the nearest place within the staff.
        static const int sharps[Pitch::stepsPerOctave] = {5, 6, 7, 8, 9, 3, 4};
        static const int flats[Pitch::stepsPerOctave] = {5, 6, 7, 1, 2, 3, 4};
        const int move = Pitch::wrapStep(shift + 3) - 3;
        for (LevelAccidental &entry : key) {
            const int step = Pitch::stepOfTuningLevel(entry.level);
            const int index = paper->accidentalIndex(entry.accidental);
            const bool flat = index >= 0 && paper->accidentals.at(index).value < 0;
            int place = (flat ? flats[step] : sharps[step]) + move;
            // Each accidental is folded by itself. A flat at place 1 moved by -3 lands on -2 and
            // rises to 5; a sharp at 9 moved by 2 lands on 11 and drops to 4.
            if (place < -1)
                place += Pitch::stepsPerOctave;
            if (place > topSpace)
                place -= Pitch::stepsPerOctave;
            entry.level = place;
        }
        return key;
    }
    for (LevelAccidental &entry : key)
        entry.level += shift;
    // Without pitch levels there is no octave to move by.
    if (n <= 0)
        return key;
    int down = 0;
    int up = 0;
    // With 7 levels an accidental at -9 lacks (9 - 1) / 7 octaves, rounded up to 2, and moves up
    // 14 to 5. The largest need in the whole key counts.
    for (const LevelAccidental &entry : qAsConst(key)) {
        if (entry.level < -1)
            down = qMax(down, int(std::ceil(float(-entry.level - 1) / float(n))));
        if (entry.level > topSpace)
            up = qMax(up, int(std::ceil(float(entry.level - topSpace) / float(n))));
    }
    // The key moves as one, so its intervals stay. When it sticks out at both ends the lower end
    // decides, and the upper accidentals move higher still.
    const int move = down > 0 ? n * down : (up > 0 ? -n * up : 0);
    for (LevelAccidental &entry : key)
        entry.level += move;
    return key;
}

void NAccidentalCluster::clear()
{
    levelList.clear();
    accidentalMap.clear();
    rebuild();
}

void NAccidentalCluster::setSmallGlyphs(bool on)
{
    if (smallGlyphs == on)
        return;
    smallGlyphs = on;
    rebuild();
}

void NAccidentalCluster::setFixedRange(bool on)
{
    fixedRange = on;
    if (on)
        rowMode = true;
    rebuild();
}

void NAccidentalCluster::setStaffRange(int low, int high)
{
    // These last only with a fixed range and no bar; otherwise rebuild() replaces both by the
    // bar's levels or the unbound defaults.
    lowPosition = low;
    highPosition = high;
    rebuild();
}

NAccidentalCluster::Glyph NAccidentalCluster::createGlyph(int position, const QUuid &id, bool small,
                                                          int voice)
{
    const QColor colour = paper ? paper->voiceColor(voice) : QColor(0, 0, 0);
    const int index = paper ? paper->accidentalIndex(id) : -1;
    QByteArray svg;
    float scale = placeholderScale;
    // A staff position is 4 units high and counts upwards while y counts down. With highPosition
    // 18, position 4 lies at 14 * 4 = 56, less 8 for the placeholder: 48.
    QPointF position0(0, (highPosition - position) * 4.0f - 8.0f);
    if (index < 0) {
        // An accidental the score no longer holds shows the placeholder.
        svg = SvgRecolour::fileBytes(QStringLiteral(":/symbols/svg/unknown.svg"));
    } else {
        const AccidentalSymbol &symbol = paper->accidentals.at(index);
        svg = symbol.svg;
        scale = symbol.scale;
        position0 = QPointF(symbol.xOffset, (highPosition - position) * 4.0f + symbol.yOffset);
    }
    // Reuse the last rebuild's item: deleting items mid-layout makes the
    // scene search its pending lists. Parsing each glyph anew was the other
    // half of a cluster's cost, so glyphs share their renderers.
    Glyph reused = spareGlyphs.isEmpty() ? Glyph(new GlyphSvgItem(this), nullptr) : spareGlyphs.takeFirst();
    QGraphicsSvgItem *glyph = reused.first;
    QcolorSvgRenderer *owned = nullptr;
    QcolorSvgRenderer *renderer = QcolorSvgRenderer::shared(svg, colour);
    if (!renderer)
        renderer = owned = new QcolorSvgRenderer(svg, colour);
    if (glyph->renderer() != renderer)
        glyph->setSharedRenderer(renderer);
    // Only now that the item has left it may the old renderer go; kept alive until here, it also
    // cannot share its address with the new one.
    delete reused.second;
    glyph->setCacheMode(NoCache);
    glyph->setData(ItemKindKey, KindAccidentalGlyph);
    glyph->setData(AccidentalIdKey, id.toString());
    if (small) {
        scale *= GraceScale;
        position0.ry() += 3.0f;
    }
    glyph->setScale(scale);
    // A reused item still has the x of its last layout, which would upset the collision test.
    glyph->setPos(position0);
    return Glyph(glyph, owned);
}

void NAccidentalCluster::layOutColumns(QMap<int, float> &widths)
{
    const QList<int> keys = accidentalMap.uniqueKeys();
    const QList<int> voiceKeys = voiceMap.uniqueKeys();
    for (int k = 0; k < keys.size(); ++k) {
        const int key = keys.at(k);
        const QList<QUuid> ids = accidentalMap.values(key);
        // Voices are matched by rank, not by key: the k-th position from the bottom takes the k-th
        // key of voiceMap, and voice 0 where that has too few.
        const QList<int> voices = k < voiceKeys.size() ? voiceMap.values(voiceKeys.at(k)) : QList<int>();
        for (int i = 0; i < ids.size(); ++i) {
            const Glyph pair = createGlyph(key, ids.at(i), smallGlyphs, voices.value(i, 0));
            QGraphicsSvgItem *g = pair.first;
            int column = 1;
            // The glyph tries columns from the first on, moving right by the width of each one
            // where it overlaps a glyph already placed. A column still empty has nothing to hit,
            // so the search ends there at the latest.
            bool moved = true;
            while (moved) {
                moved = false;
                const QRectF own = g->mapRectToParent(g->boundingRect());
                for (const auto &placed : qAsConst(glyphs)) {
                    if (placed.first->data(AccidentalColumnKey).toInt() != column)
                        continue;
                    if (placed.first->mapRectToParent(placed.first->boundingRect()).intersects(own)) {
                        g->moveBy(widths.value(column), 0);
                        ++column;
                        moved = true;
                        break;
                    }
                }
            }
            g->setData(AccidentalColumnKey, column);
            const float w = float(g->mapRectToParent(g->boundingRect()).width());
            widths[column] = qMax(widths.value(column), w + clusterColumnGap);
            glyphs.append(pair);
        }
    }
}

void NAccidentalCluster::layOutRow(QMap<int, float> &widths)
{
    // The key-signature editor shows the key as a treble staff engraves it.
    const QList<LevelAccidental> shown =
        previewLevelCount >= 0 ? keySignaturePlaces(paper, levelList, ClefTreble,
                                                    Pitch::defaultLine(ClefTreble), 5, previewLevelCount)
                               : levelList;
    float x = 0;
    for (int k = 0; k < shown.size(); ++k) {
        const LevelAccidental &entry = shown.at(k);
        const Glyph pair = createGlyph(entry.level, entry.accidental, smallGlyphs, 0);
        QGraphicsSvgItem *g = pair.first;
        // Only provisional: rebuild() sets the final x from the column widths and keeps the y.
        g->setPos(x, g->pos().y());
        const float w = float(g->mapRectToParent(g->boundingRect()).width());
        x += w;
        widths[k + 1] = w + clusterColumnGap;
        g->setData(AccidentalColumnKey, k + 1);
        glyphs.append(pair);
    }
}

void NAccidentalCluster::rebuild()
{
    columnState.valid = false;
    deleteGlyphs(spareGlyphs);
    // createGlyph() takes these from the front; what is left after the layout is retired before
    // the new bounds are worked out.
    spareGlyphs = glyphs;
    glyphs.clear();
    // Settled before the layout, since createGlyph() measures down from highPosition. A bar's
    // levels win over a fixed range.
    if (bar) {
        lowPosition = bar->lowLevel;
        highPosition = bar->topLevel;
    } else if (!fixedRange) {
        lowPosition = unboundLowPosition;
        highPosition = unboundHighPosition;
    }

    QMap<int, float> widths;
    if (rowMode)
        layOutRow(widths);
    else
        layOutColumns(widths);
    deleteGlyphs(spareGlyphs);

    QMap<int, float> offsets;
    float sum = 0;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        offsets[it.key()] = sum;
        sum += it.value();
    }

    // Before the bounds change: the scene's index drops the item by them.
    prepareGeometryChange();
    top = bottom = left = right = 0;
    if (bar)
        top = float(mapFromItem(bar, QPointF(0, bar->topLineY())).y());
    glyphRects.clear();
    for (const auto &pair : qAsConst(glyphs)) {
        QGraphicsSvgItem *g = pair.first;
        const int column = g->data(AccidentalColumnKey).toInt();
        const float w = float(g->mapRectToParent(g->boundingRect()).width());
        // Lines up the right edges: in a column 12 wide, a glyph of 9 starts at 3 and one of 7 at
        // 5.
        g->setPos(offsets.value(column) + widths.value(column) - w, g->pos().y());
        const QRectF r = g->mapRectToParent(g->boundingRect());
        // In row mode these follow the order of levelList, which lets editAt() use a rectangle's
        // index as a list index.
        if (fixedRange)
            glyphRects.append(r);
        top = qMin(top, float(r.top()));
        bottom = qMax(bottom, float(r.bottom()));
        left = qMin(left, float(r.left()));
        right = qMax(right, float(r.right()));
    }

    const float span = (highPosition - lowPosition) * 4.0f;
    // An empty cluster without a fixed range keeps its zero width; with one it stays 10 wide, so
    // there is still something to click. A range from -10 to 18 is 28 * 4 = 112 high.
    if (right - left > 0) {
        right += rowMode ? 5.0f : 2.0f;
        if (fixedRange) {
            top = 0;
            bottom = span;
        }
    } else if (fixedRange) {
        left = 0;
        right = 10;
        top = 0;
        bottom = span;
    }
    update();
}

void NAccidentalCluster::editAt(const QPointF &point)
{
    if (currentAccidental.isNull()) {
        // Remove only the first glyph hit, then rebuild once: the rebuild
        // replaces glyphRects, which must not change while it is walked.
        for (int i = 0; i < glyphRects.size(); ++i) {
            if (glyphRects.at(i).contains(point)) {
                if (i < levelList.size()) {
                    levelList.removeAt(i);
                    rebuild();
                }
                break;
            }
        }
        // Sent even when no glyph was hit.
        emit clusterListChanged();
        return;
    }
    // The reverse of the 4 units per position in createGlyph(): with highPosition 18, y = 49 gives
    // 12.25, rounded to 12, and so level 6.
    const int level = highPosition - int(std::round(point.y() * 0.25));
    int insertAt = levelList.size();
    // The new accidental goes before the first glyph whose right edge lies past the click, or else
    // to the end of the list.
    for (int i = 0; i < glyphRects.size(); ++i) {
        if (glyphRects.at(i).right() > point.x()) {
            insertAt = qMin(i, int(levelList.size()));
            break;
        }
    }
    levelList.insert(insertAt, LevelAccidental(level, currentAccidental));
    rebuild();
    emit clusterListChanged();
}

QRectF NAccidentalCluster::boundingRect() const
{
    return QRectF(left, top, right - left, bottom - top);
}

void NAccidentalCluster::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The press must be accepted for Qt to send this item the release, where the edit happens;
    // otherwise it goes on to the items below.
    if (fixedRange && rowMode)
        event->accept();
    else
        event->ignore();
}

void NAccidentalCluster::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (fixedRange && rowMode) {
        editAt(event->pos());
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace NObjects
