/*
 * Translates between accidental identifiers and MusicXML words by scanning one static table in
 * either direction. Going from an identifier, the row gives the word and the size in cents; going
 * back, the word and the size are compared together, because several rows share a word. The first
 * matching row wins both ways, and a miss is reported to the caller without any message.
 */
#include "interchange/accidentalwords.h"

#include <cmath>

#include "score/sharedconstants.h"

namespace {

// Holds the addresses of the shared strings, so building the table copies no text and a string is
// read only at a lookup.
struct WordEntry
{
    const QString *id;
    const QString *word;
    float cents;
};

// The words of Turkish classical notation stand for the AEU accidentals
// (a quarter-sharp glyph is the koma sharp), the numbered words for the
// commas of 53 to the octave.
const WordEntry *wordTable(int *size)
{
    using namespace SharedConstants;
    // The numbered words count commas of 1200 / 53 = 22.64 cents: three give 67.92 and five 113.2.
    static const WordEntry entries[] = {
        {&accidentalNatural, &mxmlAccidentalNatural, 0},
        {&accidentalQuarterSharp, &mxmlAccidentalQuarterSharp, 50},
        {&accidentalQuarterFlat, &mxmlAccidentalQuarterFlat, -50},
        {&accidentalSemitoneSharp, &mxmlAccidentalSharp, 100},
        {&accidentalSemitoneFlat, &mxmlAccidentalFlat, -100},
        {&accidentalThreeQuarterSharp, &mxmlAccidentalThreeQuartersSharp, 150},
        {&accidentalThreeQuarterFlat, &mxmlAccidentalThreeQuartersFlat, -150},
        {&accidentalDoubleSharp, &mxmlAccidentalDoubleSharp, 200},
        {&accidentalDoubleFlat, &mxmlAccidentalFlatFlat, -200},
        {&accidentalFazlaSharp, &mxmlAccidentalQuarterSharp, 23.5f},
        {&accidentalFazlaFlat, &mxmlAccidentalQuarterFlat, -23.5f},
        {&accidentalBakiyyeSharp, &mxmlAccidentalSharp, 90.2f},
        {&accidentalBakiyyeFlat, &mxmlAccidentalSlashFlat, -90.2f},
        {&accidentalKucukMucennepSharp, &mxmlAccidentalSlashQuarterSharp, 113.7f},
        {&accidentalKucukMucennepFlat, &mxmlAccidentalFlat, -113.7f},
        {&accidentalBuyukMucennepSharp, &mxmlAccidentalSlashSharp, 180.4f},
        {&accidentalBuyukMucennepFlat, &mxmlAccidentalDoubleSlashFlat, -180.4f},
        {&accidentalTaniniSharp, &mxmlAccidentalDoubleSharp, 203.9f},
        {&accidentalTaniniFlat, &mxmlAccidentalFlatFlat, -203.9f},
        {&accidentalComma1Sharp, &mxmlAccidentalSharp1, 22.64f},
        {&accidentalComma1Flat, &mxmlAccidentalFlat1, -22.64f},
        {&accidentalComma2Sharp, &mxmlAccidentalSharp2, 45.28f},
        {&accidentalComma2Flat, &mxmlAccidentalFlat2, -45.28f},
        {&accidentalComma3Sharp, &mxmlAccidentalSharp3, 67.92f},
        {&accidentalComma3Flat, &mxmlAccidentalFlat3, -67.92f},
        {&accidentalComma5Sharp, &mxmlAccidentalSharp5, 113.2f},
        {&accidentalComma4Flat, &mxmlAccidentalFlat4, -90.57f},
    };
    *size = int(sizeof(entries) / sizeof(entries[0]));
    return entries;
}

} // namespace

bool AccidentalWords::find(const QUuid &id, QString *word, float *cents)
{
    int size = 0;
    const WordEntry *entries = wordTable(&size);
    // On a miss `word` and `cents` keep what the caller had in them.
    for (int i = 0; i < size; ++i)
        if (QUuid(*entries[i].id) == id) {
            *word = *entries[i].word;
            *cents = entries[i].cents;
            return true;
        }
    return false;
}

QUuid AccidentalWords::symbol(const QString &word, double cents)
{
    int size = 0;
    const WordEntry *entries = wordTable(&size);
    // Only the given word is lower-cased, so a table word has to be lower case itself to be found.
    const QString lower = word.trimmed().toLower();
    // The half cent absorbs rounding in a size that went through text: 90 finds the row of 90.2,
    // while 95 finds neither that one nor the 100 of the same word. Rows sharing a word lie at
    // least 3.9 cents apart (200 and 203.9), so the tolerance cannot reach two of them.
    for (int i = 0; i < size; ++i)
        if (*entries[i].word == lower && std::fabs(double(entries[i].cents) - cents) < 0.5)
            return QUuid(*entries[i].id);
    return QUuid();
}
