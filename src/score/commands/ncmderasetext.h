#pragma once

#include <QUndoCommand>

class QGraphicsItem;

namespace NObjects {

class NPaper;
class NSyllable;

// Takes a lyric syllable or a floating text out of the score; undo puts it
// back under its old parent (a lyric at its old verse).
class NCmdEraseText : public QUndoCommand
{
public:
    NCmdEraseText(NPaper *paper, NSyllable *item);
    ~NCmdEraseText() override;

    void undo() override;
    void redo() override;

    NPaper *paper;
    NSyllable *item;
    QGraphicsItem *parent;
    bool lyric;
    int verse;
};

} // namespace NObjects
