#pragma once

#include <QString>
#include <QUuid>

// The note names and accidental codes of SymbTr text.

// The code of an accidental of the given size in cents: "b1", "#4" ...,
// empty for none, "??" for a size SymbTr has no code for. A size within a
// hundredth of a cent of a named one has its code.
QString symbTrCodeForCents(double cents);
// True for the sizes SymbTr names (natural included).
bool symbTrCentsKnown(double cents);
// The built-in accidental whose size a code's comma count takes; null for "??".
QUuid symbTrAccidentalForCode(const QString &code);
// "Do" ... "Si" and "C" ... "B" for the steps 0 to 6.
QString symbTrSolfegeName(int step);
QString symbTrLetterName(int step);
// The Arel-Ezgi-Uzdilek spelling of a note: codes of two and three commas
// join their neighbours, a koma sharp on C, D, G and A is dropped and a
// büyük mücennep flat there names the step below.
void symbTrNormalizeAccidental(int &step, int &octave, QString &code);
