#pragma once

#include <QUndoCommand>

class QGraphicsItem;

namespace NObjects {

class NPaper;
class NSyllable;

// Takes a lyric syllable from its chord, or a floating text from the item
// it hangs on, and parks it; undo puts it back at its verse or parent.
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
    int verse = -1;
};

} // namespace NObjects
