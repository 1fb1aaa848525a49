#include "interchange/symbtrnames.h"

#include <QMap>

#include "score/sharedconstants.h"

namespace {

const QMap<QString, QString> &centsCodes()
{
    static const QMap<QString, QString> codes = {{QStringLiteral("-23.5"), QStringLiteral("b1")},
                                                 {QStringLiteral("23.5"), QStringLiteral("#1")},
                                                 {QStringLiteral("-90.2"), QStringLiteral("b4")},
                                                 {QStringLiteral("90.2"), QStringLiteral("#4")},
                                                 {QStringLiteral("-113.7"), QStringLiteral("b5")},
                                                 {QStringLiteral("113.7"), QStringLiteral("#5")},
                                                 {QStringLiteral("-180.4"), QStringLiteral("b8")},
                                                 {QStringLiteral("180.4"), QStringLiteral("#8")},
                                                 {QStringLiteral("-203.9"), QStringLiteral("b9")},
                                                 {QStringLiteral("203.9"), QStringLiteral("#9")},
                                                 {QStringLiteral("-22.64"), QStringLiteral("b1")},
                                                 {QStringLiteral("22.64"), QStringLiteral("#1")},
                                                 {QStringLiteral("-45.28"), QStringLiteral("b2")},
                                                 {QStringLiteral("45.28"), QStringLiteral("#2")},
                                                 {QStringLiteral("-67.92"), QStringLiteral("b3")},
                                                 {QStringLiteral("67.92"), QStringLiteral("#3")},
                                                 {QStringLiteral("-90.57"), QStringLiteral("b4")},
                                                 {QStringLiteral("113.2"), QStringLiteral("#5")},
                                                 {QStringLiteral("0"), QString()}};
    return codes;
}

} // namespace

QString symbTrCodeForCents(const QString &centsText)
{
    return centsCodes().value(centsText, QStringLiteral("??"));
}

bool symbTrCentsKnown(const QString &centsText)
{
    return centsCodes().contains(centsText);
}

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
    return QString::fromLatin1(names[((step % 7) + 7) % 7]);
}

QString symbTrLetterName(int step)
{
    static const char letters[] = "CDEFGAB";
    return QString(QLatin1Char(letters[((step % 7) + 7) % 7]));
}

void symbTrNormalizeAccidental(int &step, int &octave, QString &code)
{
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
        if (step == 0) {
            step = 6;
            --octave;
        } else {
            --step;
        }
    }
}
