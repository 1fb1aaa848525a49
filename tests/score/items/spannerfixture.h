#pragma once

#include <QCoreApplication>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QList>
#include <QPainterPath>

#include "common/scoregenerator.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/npaper.h"

// Scores of hand-placed chords for the spanner tests: empty bars on one or
// two staves in a scene, filled by the test and laid out as on screen.
namespace SpannerFixture {

struct Score
{
    QGraphicsScene scene;
    NObjects::NPaper *paper;

    explicit Score(int bars = 4, int staves = 1)
    {
        ScoreGenerator::Options options;
        options.bars = bars;
        options.staves = staves;
        options.piano = staves == 2;
        options.accidentals = false;
        paper = ScoreGenerator::generate(options);
        for (NObjects::NLineSlot *column : columns())
            for (NObjects::NBar *bar : qAsConst(column->bars))
                for (int voice = 0; voice < bar->voices.size(); ++voice)
                    for (NObjects::NBarSlot *slot : QList<NObjects::NBarSlot *>(bar->voices.at(voice))) {
                        bar->removeSlot(slot, voice);
                        delete slot;
                    }
        scene.addItem(paper);
    }

    QList<NObjects::NLineSlot *> columns() const
    {
        QList<NObjects::NLineSlot *> all;
        for (NObjects::NLine *line : qAsConst(paper->lines))
            all += line->lineSlots;
        return all;
    }

    NObjects::NBar *bar(int column, int staff = 0) const { return columns().at(column)->bars.at(staff); }

    NObjects::NBarSlot *chord(int column, int value, const QList<int> &levels, int staff = 0, int voice = 0)
    {
        return ScoreGenerator::addChord(bar(column, staff), voice, value, levels);
    }

    // Four chords of a value on the given levels, filling a bar of 4/4.
    QList<NObjects::NBarSlot *> fill(int column, int value, const QList<int> &levels, int staff = 0)
    {
        QList<NObjects::NBarSlot *> chords;
        for (int level : levels)
            chords.append(chord(column, value, {level}, staff));
        return chords;
    }

    void breakAfter(int column) { columns().at(column)->setLineBreak(true); }

    void layOut()
    {
        paper->reflowAll(true);
        settle();
    }

    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    template <typename Command, typename... Args> Command *push(Args... args)
    {
        auto *command = new Command(paper, args...);
        paper->undoStack.push(command);
        return command;
    }

    int lineOf(NObjects::NBarSlot *slot) const { return slot->lineIndex(); }
};

// The start, control points and end of a curve drawn as a crescent: the
// first four points of its path.
struct Curve
{
    QPointF start, c1, c2, end;
};

inline Curve curveOf(const QPainterPath &path)
{
    return {path.elementAt(0), path.elementAt(1), path.elementAt(2), path.elementAt(3)};
}

// A point of an item in scene coordinates.
inline QPointF inScene(const QGraphicsItem *item, const QPointF &point)
{
    return item->mapToScene(point);
}

} // namespace SpannerFixture
