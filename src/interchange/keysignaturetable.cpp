/*
 * Builds one table of tunings, the western keys first and the makams after them, and looks entries
 * up by either id. The table is filled in the constructor and not changed afterwards, so the
 * pointers and references it gives out stay valid as long as the instance does.
 */
#include "interchange/keysignaturetable.h"

#include "score/commondenominator.h"

namespace {

// The fifths a makam tuning's entry holds.
const char *const makamFifths = "null";

} // namespace

bool KeySignatureTable::Entry::isMakam() const
{
    // Compares with the four-letter text "null", not with a null string; a western "0" is
    // therefore no makam.
    return fifths == QLatin1String(makamFifths);
}

const KeySignatureTable &KeySignatureTable::instance()
{
    // A local static is built at the first call, and the language makes that safe when threads
    // arrive together.
    static const KeySignatureTable one;
    return one;
}

const KeySignatureTable::Entry *KeySignatureTable::find(const QString &id) const
{
    // Walks the entries in table order, so an id held by two of them gives the earlier one.
    for (const Entry &entry : table)
        if (entry.hasId(id))
            return &entry;
    return nullptr;
}

KeySignatureTable::KeySignatureTable()
{
    // The fields stand in the order of `Entry`, into which the rows are copied below.
    struct Western
    {
        const char *englishId;
        const char *turkishId;
        const char *fifths;
        const char *englishName;
        const char *turkishName;
    };
    // In the English ids a c after the note letter marks a sharp and a b a flat:
    // "fc_major_dc_minor" is F# major and D# minor. Fifths count sharps upwards and flats
    // downwards, from 7 to -7. They do not identify a row: 2 is both D major and its golden
    // meantone tuning, 0 both C major and just intonation. C major has to stay the first row,
    // because `defaultEntry` returns the front of the table.
    static const Western western[] = {
        {"c_major_a_minor", "do_major_la_minor", "0", "C Major - A Minor", "Do Majör - La Minör"},
        {"cb_major_ab_minor", "do_bemol_major_la_bemol_minor", "-7", "Cb Major - Ab Minor",
         "Do Bemol Majör - La Bemol Minör"},
        {"cc_major_ac_minor", "do_diyez_major_la_diyez_minor", "7", "C# Major - A# Minor",
         "Do Diyez Majör - La Diyez Minör"},
        {"d_major_b_minor", "re_major_si_minor", "2", "D Major - B Minor", "Re Majör - Si Minör"},
        {"db_major_bb_minor", "re_bemol_major_si_bemol_minor", "-5", "Db Major - Bb Minor",
         "Re Bemol Majör - Si Bemol Minör"},
        {"e_major_cc_minor", "mi_major_do_diyez_minor", "4", "E Major - C# Minor",
         "Mi Majör - Do Diyez Minör"},
        {"eb_major_c_minor", "mi_bemol_major_do_minor", "-3", "Eb Major - C Minor",
         "Mi Bemol Majör - Do Minör"},
        {"f_major_d_minor", "fa_major_re_minor", "-1", "F Major - D Minor", "Fa Majör - Re Minör"},
        {"fc_major_dc_minor", "fa_diyez_major_re_diyez_minor", "6", "F# Major - D# Minor",
         "Fa Diyez Majör - Re Diyez Minör"},
        {"g_major_e_minor", "sol_major_mi_minor", "1", "G Major - E Minor", "Sol Majör - Mi Minör"},
        {"gb_major_eb_minor", "sol_bemol_major_mi_bemol_minor", "-6", "Gb Major - Eb Minor",
         "Sol Bemol Majör - Mi Bemol Minör"},
        {"a_major_fc_minor", "la_major_fa_diyez_minor", "3", "A Major - F# Minor",
         "La Majör - Fa Diyez Minör"},
        {"ab_major_f_minor", "la_bemol_major_fa_minor", "-4", "Ab Major - F Minor",
         "La Bemol Majör - Fa Minör"},
        {"b_major_gc_minor", "si_major_sol_diyez_minor", "5", "B Major - G# Minor",
         "Si Majör - Sol Diyez Minör"},
        {"bb_major_g_minor", "si_bemol_major_sol_minor", "-2", "Bb Major - G Minor",
         "Si Bemol Majör - Sol Minör"},
        // The Turkish names are those a new score gives the microtonal
        // library's tunings under the Turkish interface.
        {"d_major_in_golden_meantone", "re_major_altin_ortalama_ton", "2", "D major in Golden Meantone",
         "Re Majör (Altın Ortalama Ton)"},
        {"just_intonation", "saf_akort", "0", "Just Intonation", "Saf Akort"},
    };
    // The makam tunings, by display name; their ids are the names' search keys.
    static const char *const makams[] = {
        "Acem",         "Acemaşîran",    "Acembûselik",  "Acemkürdî",     "Bestenigâr", "Beyâtî-Araban",
        "Beyâtî",       "Bûselik",       "Evcârâ",       "Eviç",          "Ferahfeza",  "Ferahnâk",
        "Gerdâniye",    "Hicaz-Hümâyun", "Hicaz-Uzzal",  "Hicaz-Zirgüle", "Hicaz",      "Hicazkâr",
        "Hisarbûselik", "Hüseynî",       "Hüzzam",       "Karcığar",      "Kürdî",      "Kürdîlihicazkâr",
        "Muhayyer",     "Muhayyerkürdî", "Mâhur",        "Müstear",       "Nev'eser",   "Nevâ",
        "Nikrîz",       "Nişâbur",       "Nişâburek",    "Rast",          "Rehâvî",     "Sabâ",
        "Sazkâr",       "Segâh",         "Sultânîyegâh", "Sûz-i Dilârâ",  "Sûzidil",    "Sûzinâk-Zirgüle",
        "Sûzinâk",      "Tâhir",         "Uşşak",        "Yegâh",         "Zâvil",      "Şedaraban",
        "Şehnaz"};

    // The names hold letters outside ASCII, so they are decoded as UTF-8.
    for (const Western &w : western)
        table.append({QString::fromUtf8(w.englishId), QString::fromUtf8(w.turkishId),
                      QString::fromUtf8(w.fifths), QString::fromUtf8(w.englishName),
                      QString::fromUtf8(w.turkishName)});
    // The id is derived from the spelling of the name, so respelling a makam can change the id
    // that exported files carry.
    for (const char *makam : makams) {
        const QString name = QString::fromUtf8(makam);
        // The identifier-mode search key, as the score's tuning keys are
        // made ("Sûz-i Dilârâ" gives "suzi_dilara").
        const QString id = makeCommonDenominator(name, 1);
        // One id and one name serve both languages, and the marker in place of the fifths is what
        // `isMakam` tests.
        table.append({id, id, QString::fromLatin1(makamFifths), name, name});
    }
}
