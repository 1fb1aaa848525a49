#include "accidentalsymbol.h"

AccidentalSymbol::AccidentalSymbol() : id(QUuid::createUuid()) {}
