#pragma once

#include <QObject>

// Opens what a second start of the program hands over: the received text is
// the path of a score (empty for a new one) to open in a new window.
class InstanceMessageHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void handleInstanceMsg(const QString &message);
};
