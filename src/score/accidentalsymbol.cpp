/*
 * Default construction draws a fresh random identifier, so two such symbols compare unequal until
 * one is copied from the other.
 */
#include "accidentalsymbol.h"

AccidentalSymbol::AccidentalSymbol() : id(QUuid::createUuid()) {}

bool AccidentalSymbol::operator==(const AccidentalSymbol &other) const
{
    return kind == other.kind && name == other.name && svg == other.svg && id == other.id &&
           scale == other.scale && xOffset == other.xOffset && yOffset == other.yOffset &&
           value == other.value;
}
