#pragma once

#include <QString>
#include <QUndoCommand>

namespace NObjects {

class NPaper;

// The common shape of a command that sets one value of one item through
// its setter: redo applies the new value, undo the old one. Arg is the
// setter's parameter type when it takes a reference.
template <typename Item, typename Value, typename Arg = Value> class NSetterCommand : public QUndoCommand
{
public:
    using Setter = void (Item::*)(Arg);

    NSetterCommand(NPaper *paper, Item *item, Setter setter, Value oldValue, Value newValue,
                   const QString &text)
        : paper(paper), item(item), oldValue(oldValue), newValue(newValue), setter(setter)
    {
        setText(text);
    }
    ~NSetterCommand() override = default;

    void undo() override { (item->*setter)(oldValue); }
    void redo() override { (item->*setter)(newValue); }

    NPaper *paper;
    Item *item;
    Value oldValue;
    Value newValue;

private:
    Setter setter;
};

} // namespace NObjects
