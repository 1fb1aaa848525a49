/*
 * Supplies the fixed data from which TuningBuilder makes its tunings: the comma positions of the
 * natural notes, the makam key signatures and the major and minor keys. Each list is built on the
 * first call and handed out by reference, and its order becomes the order of the tunings. The
 * names are UTF-8 and also seed the tuning identifiers, so changing one letter of a name gives
 * that tuning a new identifier.
 */
#include "tuningtables.h"

namespace TuningTables {

// The steps are 9, 9, 4, 9, 9 and 9 commas, and the last 4 from B close the octave at 53. The
// entry for A must equal commaOfA so that A comes out at 0 cents and 440 Hz; C then lies at (0 -
// 40) * 1200 / 53, about -906 cents.
const int naturalCommas[7] = {0, 9, 18, 22, 31, 40, 49};

// Key signatures: flats first (B, E, A, D), then sharps (F, C, G, D, A, E).
// The codes count commas: 1 Fazla (koma), 4 Bakıyye, 5 Küçük Mücennep,
// 8 Büyük Mücennep.
const QList<Makam> &makams()
{
    static const QList<Makam> list = {
        {"Acem", "b4b1"},
        {"Acemaşîran", "b4b5"},
        {"Acembûselik", "b4b1"},
        {"Acemkürdî", "b4b1"},
        {"Bestenigâr", "b4b1/d4b4"},
        {"Beyâtî-Araban", "b4b1/e4b4/f4#4"},
        {"Beyâtî", "b4b1"},
        {"Bûselik", ""},
        {"Evcârâ", "b4b1/f4#4/c4#4/a4#4/e4#4"},
        {"Eviç", "b4b1/f4#4/c4#4"},
        {"Ferahfeza", "b4b5"},
        {"Ferahnâk", "f4#4/c4#4"},
        {"Gerdâniye", "b4b1/f4#4"},
        {"Hicaz-Hümâyun", "b4b4/c4#4"},
        {"Hicaz-Uzzal", "b4b4/f4#4/c4#4"},
        {"Hicaz-Zirgüle", "b4b4/c4#4/f4#1/g4#4"},
        {"Hicaz", "b4b4/f4#4/c4#4"},
        {"Hicazkâr", "b4b1/e4b4/a4b4/f4#4"},
        {"Hisarbûselik", "b4b1"},
        {"Hüseynî", "b4b1/f4#4"},
        {"Hüzzam", "b4b1/e4b4/f4#4"},
        {"Karcığar", "b4b1/e4b4/f4#4"},
        {"Kürdî", "b4b5"},
        {"Kürdîlihicazkâr", "b4b5/e4b5/a4b5"},
        {"Muhayyer", "b4b1/f4#4"},
        {"Muhayyerkürdî", "b4b5"},
        {"Mâhur", "f4#5"},
        {"Müstear", "b4b1/e4b1/f4#4"},
        {"Nev'eser", "b4b4/e4b4/f4#4/c4#4"},
        {"Nevâ", "b4b1/f4#4"},
        {"Nikrîz", "b4b4/f4#4/c4#4"},
        {"Nişâbur", "c4#4"},
        {"Nişâburek", "f4#5/c4#4/g4#4"},
        {"Rast", "b4b1/f4#4"},
        {"Rehâvî", "b4b1/f4#4"},
        {"Sabâ", "b4b1/d4b4"},
        {"Sazkâr", "b4b1/f4#4"},
        {"Segâh", "b4b1/e4b1/f4#4"},
        {"Sultânîyegâh", "b4b4/c4#4"},
        {"Sûz-i Dilârâ", "f4#5"},
        {"Sûzidil", "f4#1/g4#4/d4#4"},
        {"Sûzinâk-Zirgüle", "b4b1/e4b4/a4b4/f4#4"},
        {"Sûzinâk", "b4b1/e4b4/f4#4"},
        {"Tâhir", "b4b1/f4#4"},
        {"Uşşak", "b4b1"},
        {"Yegâh", "b4b1/f4#4"},
        {"Zâvil", "f4#5"},
        {"Şedaraban", "b4b4/e4b4/f4#4/c4#4"},
        {"Şehnaz", "b4b4/c4#4/f4#1/g4#4"},
    };
    return list;
}

const QList<WesternKey> &westernKeys()
{
    // The count of fifths must stay within -7 to 7, because westernSignature uses it to index an
    // array of seven letters. For example, -3 takes the entries 6, 5 and 4 counted back from the
    // end, which gives B, E and A flat.
    static const QList<WesternKey> list = {
        {"C Major - A Minor", "Do Majör - La Minör", 0},
        {"Cb Major - Ab Minor", "Do Bemol Majör - La Bemol Minör", -7},
        {"C# Major - A# Minor", "Do Diyez Majör - La Diyez Minör", 7},
        {"D Major - B Minor", "Re Majör - Si Minör", 2},
        {"Db Major - Bb Minor", "Re Bemol Majör - Si Bemol Minör", -5},
        {"E Major - C# Minor", "Mi Majör - Do Diyez Minör", 4},
        {"Eb Major - C Minor", "Mi Bemol Majör - Do Minör", -3},
        {"F Major - D Minor", "Fa Majör - Re Minör", -1},
        {"F# Major - D# Minor", "Fa Diyez Majör - Re Diyez Minör", 6},
        {"G Major - E Minor", "Sol Majör - Mi Minör", 1},
        {"Gb Major - Eb Minor", "Sol Bemol Majör - Mi Bemol Minör", -6},
        {"A Major - F# Minor", "La Majör - Fa Diyez Minör", 3},
        {"Ab Major - F Minor", "La Bemol Majör - Fa Minör", -4},
        {"B Major - G# Minor", "Si Majör - Sol Diyez Minör", 5},
        {"Bb Major - G Minor", "Si Bemol Majör - Sol Minör", -2},
    };
    return list;
}

} // namespace TuningTables
