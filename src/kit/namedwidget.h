#pragma once

#include <QLatin1String>
#include <QWidget>

// A widget, menu or action of a hand-built form, named as the form's slots
// expect it.
template <typename T> T *namedWidget(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}
