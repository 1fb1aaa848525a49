#pragma once

#include <QRect>

class QPushButton;
class QWidget;

// A button of a player's transport (the score window's and the MIDI
// studio's): a fixed-size picture without a border, its pressed picture,
// and for a button that keeps a state its two checked pictures.
class TransportButton
{
public:
    static QPushButton *create(QWidget *parent, const char *name, const QRect &geometry, const char *normal,
                               const char *pressed, const char *checked = nullptr,
                               const char *checkedPressed = nullptr);
};
