#pragma once

#include <QGraphicsItem>
#include <QObject>
#include <QPointer>

namespace NObjects {

// A score item that may be freed while it is held: undo commands own the
// items they take out of the score and free them when the history drops
// them. Chords and bars are QObjects too, and their guard reads as null
// once they are gone; an item that is no QObject cannot be guarded and is
// not held at all.
class GuardedItem
{
public:
    GuardedItem() = default;
    GuardedItem(QGraphicsItem *item) // NOLINT: stands in for a plain pointer
        : item(item), guard(dynamic_cast<QObject *>(item))
    {
    }

    QGraphicsItem *get() const { return guard ? item : nullptr; }
    operator QGraphicsItem *() const { return get(); }
    QGraphicsItem *operator->() const { return get(); }

private:
    QGraphicsItem *item = nullptr;
    QPointer<QObject> guard;
};

} // namespace NObjects
