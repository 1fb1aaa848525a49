/*
 * Translates between accidental sizes in cents, their short text codes and the score's built-in
 * accidentals, and names the steps. A size is looked up in one table, which also decides whether
 * it is known; the code found there can be respelled for a second notation and then turned into an
 * accidental. The functions share no changing state and can be called in any order, but the
 * respelling overwrites its arguments.
 */
#include "interchange/symbtrnames.h"

#include <QMap>
#include <cmath>

#include "score/pitch.h"
#include "score/sharedconstants.h"

namespace {

struct CentsCode
{
    double cents;
    const char *code;
};

// The sizes SymbTr names: the AEU accidentals and the comma set.
const CentsCode centsCodes[] = {
    {-23.5, "b1"},  {23.5, "#1"},   {-90.2, "b4"},  {90.2, "#4"},   {-113.7, "b5"},
    {113.7, "#5"},  {-180.4, "b8"}, {180.4, "#8"},  {-203.9, "b9"}, {203.9, "#9"},
    {-22.64, "b1"}, {22.64, "#1"},  {-45.28, "b2"}, {45.28, "#2"},  {-67.92, "b3"},
    {67.92, "#3"},  {-90.57, "b4"}, {113.2, "#5"},  {0.0, ""},
};

// A size within a hundredth of a cent of a named one is that size: an
// accidental made at a whole count of commas (45.283 cents) is the comma
// set's 45.28.
const CentsCode *codeOf(double cents)
{
    // Several sizes may share a code, as -23.5 and -22.64 share b1. The extra 1e-9 keeps a
    // difference of exactly 0.01 inside the limit despite floating-point rounding.
    for (const CentsCode &entry : centsCodes)
        if (std::fabs(cents - entry.cents) <= 0.01 + 1e-9)
            return &entry;
    return nullptr;
}

} // namespace

QString symbTrCodeForCents(double cents)
{
    const CentsCode *entry = codeOf(cents);
    return entry ? QString::fromLatin1(entry->code) : QStringLiteral("??");
}

bool symbTrCentsKnown(double cents)
{
    return codeOf(cents);
}

// Not an exact way back: sizes that share a code return as one accidental. The empty code is not
// in the map either and gives a null id.
QUuid symbTrAccidentalForCode(const QString &code)
{
    using namespace SharedConstants;
    static const QMap<QString, const QString *> accidentals = {
        {QStringLiteral("#1"), &accidentalFazlaSharp},
        {QStringLiteral("b1"), &accidentalComma1Flat},
        {QStringLiteral("#2"), &accidentalComma2Sharp},
        {QStringLiteral("b2"), &accidentalComma2Flat},
        {QStringLiteral("#3"), &accidentalComma3Sharp},
        {QStringLiteral("b3"), &accidentalComma3Flat},
        {QStringLiteral("#4"), &accidentalBakiyyeSharp},
        {QStringLiteral("b4"), &accidentalBakiyyeFlat},
        {QStringLiteral("#5"), &accidentalComma5Sharp},
        {QStringLiteral("b5"), &accidentalKucukMucennepFlat},
        {QStringLiteral("#8"), &accidentalBuyukMucennepSharp},
        {QStringLiteral("b8"), &accidentalBuyukMucennepFlat},
        {QStringLiteral("#9"), &accidentalTaniniSharp},
        {QStringLiteral("b9"), &accidentalTaniniFlat}};
    const QString *id = accidentals.value(code, nullptr);
    return id ? QUuid(*id) : QUuid();
}

QString symbTrSolfegeName(int step)
{
    static const char *const names[] = {"Do", "Re", "Mi", "Fa", "Sol", "La", "Si"};
    return QString::fromLatin1(names[Pitch::wrapStep(step)]);
}

QString symbTrLetterName(int step)
{
    // The octave 4 just completes the Pitch; the letter is what is read from it.
    return QString(Pitch{Pitch::wrapStep(step), 4}.letter());
}

void symbTrNormalizeAccidental(int &step, int &octave, QString &code)
{
    // Runs before the step rules, so their result feeds them: #2 on D becomes #1 here and is then
    // dropped below, while on E it stays #1.
    const QString lower = code.toLower();
    if (lower == QLatin1String("#2"))
        code = QStringLiteral("#1");
    else if (lower == QLatin1String("#3"))
        code = QStringLiteral("#4");
    else if (lower == QLatin1String("b2"))
        code = QStringLiteral("b1");
    else if (lower == QLatin1String("b3"))
        code = QStringLiteral("b4");
    const bool cdga = step == 0 || step == 1 || step == 4 || step == 5;
    if (!cdga)
        return;
    if (code.toLower() == QLatin1String("#1")) {
        code.clear();
    } else if (code.toLower() == QLatin1String("b8")) {
        code.clear();
        // Octave numbers change at C, so C4 with b8 becomes B3, while D4 with b8 becomes C4.
        if (step == 0) {
            step = 6;
            --octave;
        } else {
            --step;
        }
    }
}
