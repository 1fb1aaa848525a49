#pragma once

#include <QObject>

namespace NObjects {

// The services one conversion run shares between its steps. It keeps no
// messages itself: each step appends to the model or snapshot it writes.
class mxmlCommon_class : public QObject
{
    Q_OBJECT

public:
    mxmlCommon_class() : QObject(nullptr) {}
};

} // namespace NObjects
