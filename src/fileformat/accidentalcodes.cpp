/*
 * Turns a sign and a digit into the text of a built-in accidental by table lookup. The code's form
 * is checked first, then the scheme selects a pair of tables, one for sharps and one for flats,
 * and the digit selects the entry. Codes that fail a check give an empty string.
 */
#include "fileformat/accidentalcodes.h"

#include "score/sharedconstants.h"

namespace NObjects {

namespace SC = SharedConstants;

QString accidentalUuidFromCode(const QString &code, int scheme)
{
    if (code.size() != 2)
        return QString();
    const QChar sign = code.at(0);
    // digitValue gives -1 for a non-digit but also accepts digits of other scripts, hence the
    // separate limit to ASCII below.
    const int digit = code.at(1).digitValue();
    if ((sign != QLatin1Char('#') && sign != QLatin1Char('b')) || digit < 1 || digit > 9 ||
        code.at(1).unicode() > 127)
        return QString();
    const bool sharp = sign == QLatin1Char('#');
    // Any other scheme value falls through to the makam tables.
    if (scheme == AccidentalCodesComma) {
        // Commas up to five; the flats stop at four commas.
        static const QString *const sharps[] = {&SC::accidentalComma1Sharp, &SC::accidentalComma2Sharp,
                                                &SC::accidentalComma3Sharp, &SC::accidentalComma5Sharp,
                                                &SC::accidentalComma5Sharp};
        static const QString *const flats[] = {&SC::accidentalComma1Flat, &SC::accidentalComma2Flat,
                                               &SC::accidentalComma3Flat, &SC::accidentalComma4Flat,
                                               &SC::accidentalComma4Flat};
        // Keeps digit - 1 within the five entries; "b6" is refused here but valid in the makam
        // set.
        if (digit > 5)
            return QString();
        return sharp ? *sharps[digit - 1] : *flats[digit - 1];
    }
    // The makam accidentals by the commas they raise or lower: 1 and 2
    // Fazla, 3 and 4 Bakıyye, 5 and 6 Küçük Mücennep, 7 and 8 Büyük
    // Mücennep, 9 Tanini.
    static const QString *const sharps[] = {&SC::accidentalFazlaSharp, &SC::accidentalBakiyyeSharp,
                                            &SC::accidentalKucukMucennepSharp,
                                            &SC::accidentalBuyukMucennepSharp, &SC::accidentalTaniniSharp};
    static const QString *const flats[] = {&SC::accidentalFazlaFlat, &SC::accidentalBakiyyeFlat,
                                           &SC::accidentalKucukMucennepFlat, &SC::accidentalBuyukMucennepFlat,
                                           &SC::accidentalTaniniFlat};
    // Two neighbouring digits share an entry: 3 and 4 both give index 1, while 9 alone gives 4,
    // the last one.
    const int index = (digit - 1) / 2;
    return sharp ? *sharps[index] : *flats[index];
}

} // namespace NObjects
