/*
 * Looks slots up by signature in the receiver's meta-object, inherited slots included.
 */
#include "playback/ownerslots.h"

#include <QObject>

namespace OwnerSlots {

bool has(const QObject &receiver, const char *slot)
{
    return receiver.metaObject()->indexOfSlot(slot) >= 0;
}

bool connectQueued(const QObject *sender, const QMetaMethod &signal, const QObject *receiver,
                   const char *slot)
{
    const QMetaObject *type = receiver->metaObject();
    const int index = type->indexOfSlot(slot);
    if (index < 0)
        return false;
    // Queued arguments are copied, so their types must be known to Qt's meta-type system.
    QObject::connect(sender, signal, receiver, type->method(index), Qt::QueuedConnection);
    return true;
}

} // namespace OwnerSlots
