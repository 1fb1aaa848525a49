#pragma once

#include <QString>

namespace NObjects {

// How the text imports read a two-character accidental code such as "#3"
// or "b5": as the makam accidentals of the Arel-Ezgi-Uzdilek set, or, after
// a Kuvo-Alfa line switches to it, as the comma accidentals.
enum AccidentalCodeScheme { AccidentalCodesAeu = 0, AccidentalCodesComma = 1 };

// The built-in accidental a code names, as identifier text; empty for a
// code that names none. Codes are compared case-sensitively.
QString accidentalUuidFromCode(const QString &code, int scheme);

} // namespace NObjects
