/*
 * Holds the English source texts of the built-in tunings and swaps them for their translations
 * inside a tuning record. The constants serve both as the text a record is compared with and as
 * the key of the catalogue lookup, so a record matches only while its text is identical to the
 * constant. The sort key is rebuilt from the resulting name.
 */
#include "score/tuninglibrarytexts.h"

#include <QCoreApplication>

#include "score/commondenominator.h"

namespace TuningLibraryTexts {

// Must equal the literal in the QT_TRANSLATE_NOOP calls below, or the lookup at run time misses
// the marked entries.
const char *const context = "TuningLibrary";

const char *const equalTemperament = QT_TRANSLATE_NOOP("TuningLibrary", "Equal temperament, A4 = 440 Hz.");
const char *const makamKeySignature =
    QT_TRANSLATE_NOOP("TuningLibrary", "Arel-Ezgi-Uzdilek key signature on 53 commas to the octave, "
                                       "A4 = 440 Hz (Bolâhenk).");
const char *const goldenMeantoneName = QT_TRANSLATE_NOOP("TuningLibrary", "D major in Golden Meantone");
const char *const goldenMeantoneDescription =
    QT_TRANSLATE_NOOP("TuningLibrary", "Golden meantone (the whole tone is the golden ratio times the "
                                       "diatonic semitone), A4 = 440 Hz. F and C are tuned so that the key "
                                       "signature's sharps sound the meantone F sharp and C sharp.");
const char *const justIntonationName = QT_TRANSLATE_NOOP("TuningLibrary", "Just Intonation");
const char *const justIntonationDescription =
    QT_TRANSLATE_NOOP("TuningLibrary", "Five-limit just intonation of C major, A4 = 440 Hz.");

namespace {

// Only the libraries' own texts are looked up: a name that merely equals a
// text of the catalogue elsewhere is left alone.
QString translated(const QString &text)
{
    // The comparison covers the whole text and is case-sensitive, so an edited description stays
    // as it is. Decoding as UTF-8 matters for the "â" in the makam text.
    for (const char *own : {equalTemperament, makamKeySignature, goldenMeantoneName,
                            goldenMeantoneDescription, justIntonationName, justIntonationDescription})
        if (text == QString::fromUtf8(own))
            return QCoreApplication::translate(context, own);
    return text;
}

} // namespace

void translate(TuningRecord &tuning)
{
    tuning.name = translated(tuning.name);
    tuning.description = translated(tuning.description);
    // Has to follow the name's translation, since the key is derived from the name just stored.
    tuning.sortKey = makeCommonDenominator(tuning.name, 1);
}

} // namespace TuningLibraryTexts
