#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

// One accidental (or other foreign) symbol of a score: its glyph as an SVG
// document, drawing scale and offsets, and the pitch change in cents.
struct AccidentalSymbol
{
    AccidentalSymbol();

    int kind = 0; // 1: an accidental; anything else: no kind
    QString name;
    QByteArray svg;
    QUuid id;
    float scale = 1.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float value = 0.0f; // cents

    // Every field equal: an editor that hands back an equal list changed nothing.
    bool operator==(const AccidentalSymbol &other) const;
    bool operator!=(const AccidentalSymbol &other) const { return !(*this == other); }
};
