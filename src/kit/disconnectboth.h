#pragma once

#include <QObject>

namespace NObjects {

// Cuts every connection between two objects, both ways.
inline void disconnectBoth(QObject *a, QObject *b)
{
    QObject::disconnect(a, nullptr, b, nullptr);
    QObject::disconnect(b, nullptr, a, nullptr);
}

// Deletes an owned object after cutting it loose from its owner, so that
// nothing it signals while it dies (destroyed() among it) reaches an owner
// that is itself tearing down or letting go of it.
template <typename T> void disconnectAndDelete(QObject *owner, T *child)
{
    disconnectBoth(owner, child);
    delete child;
}

} // namespace NObjects
