/*
 * Reduces text to a key of lower-case ASCII letters, digits and underscores, so that spellings
 * differing in case or Turkish accents compare equal. Letters are folded first, then lowered, then
 * filtered. Mode 1 also turns spaces and sharps into key characters: "Çam #2" gives "cam_c2" there
 * and "cam2" otherwise.
 */
#include "commondenominator.h"

namespace {

// Rejects capitals, so the text must be lowered before it is tested.
bool isCommonDenominatorKeyChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
}

} // namespace

QString makeCommonDenominator(const QString &text, int mode)
{
    // Upper-case Turkish letters, lower-case ones, then the circumflexed
    // vowels; every other non-ASCII letter is dropped below.
    static const struct
    {
        ushort letter;
        char ascii;
    } folds[] = {{0x011E, 'g'}, {0x00DC, 'u'}, {0x015E, 's'}, {0x0130, 'i'}, {0x00D6, 'o'}, {0x00C7, 'c'},
                 {0x011F, 'g'}, {0x00FC, 'u'}, {0x015F, 's'}, {0x0131, 'i'}, {0x00F6, 'o'}, {0x00E7, 'c'},
                 {0x00C2, 'a'}, {0x00CA, 'e'}, {0x00CE, 'i'}, {0x00D4, 'o'}, {0x00DB, 'u'}, {0x00E2, 'a'},
                 {0x00EA, 'e'}, {0x00EE, 'i'}, {0x00F4, 'o'}, {0x00FB, 'u'}};
    const bool identifierMode = mode == 1;

    QString folded = text;
    for (const auto &fold : folds)
        folded.replace(QChar(fold.letter), QLatin1Char(fold.ascii));
    // Has to precede the filter, which would drop both characters.
    if (identifierMode) {
        folded.replace(QLatin1Char('#'), QLatin1Char('c'));
        folded.replace(QLatin1Char(' '), QLatin1Char('_'));
    }
    folded = folded.toLower();

    QString key;
    key.reserve(folded.size());
    for (const QChar c : qAsConst(folded))
        if (isCommonDenominatorKeyChar(c))
            key.append(c);

    // One pass only: a run of n underscores becomes ceil(n / 2).
    if (identifierMode)
        key.replace(QStringLiteral("__"), QStringLiteral("_"));
    return key;
}

// Different texts can share a key, as "a b" and "ab" do, and text without usable characters gives
// an empty one.
QString commonDenominator(const QString &text)
{
    return makeCommonDenominator(text, 0);
}
