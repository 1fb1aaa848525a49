/*
 * Builds scores with chosen sets of built-in tunings and checks the tunings they carry: names,
 * order, search keys, pitches, key signatures and the map from keyboard keys to notes. The
 * expected values stand in parallel lists at the top, where an index means the same tuning in each
 * list of its group. Pitches are not compared with stored numbers but computed anew, from commas,
 * semitones or ratios. Each test makes its own score, so the tests can run in any order; one of
 * them imports a score from MusicXML instead.
 */
#include "common/testmain.h"

#include <QScopedPointer>
#include <cmath>

#include "common/turkishinterface.h"
#include "interchange/keysignaturetable.h"
#include "score/builtinaccidentals.h"
#include "score/commondenominator.h"
#include "score/items/nbar.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"
#include "score/sharedconstants.h"

// A test column can only hold a type known to Qt's meta-type system. The macro must stand at
// global scope and before the first use of the type in a column.
Q_DECLARE_METATYPE(QList<LevelAccidental>)

using namespace NObjects;
namespace SC = SharedConstants;

namespace {

// Only the last three switches vary between the tests: they choose the western scales, the makams
// and the microtonal tunings. The score has no parent, so the caller owns it; the callers here
// hold it in a QScopedPointer.
NPaper *newScore(bool scales, bool makams, bool microtonal)
{
    return new NPaper(nullptr, 96, true, true, true, false, scales, makams, microtonal, QString(),
                      NObjects::NPaper::InputScoreXml, 0, QString(), QString(), QStringLiteral("new"),
                      QStringLiteral("kuvo"));
}

// The names and search keys of the key-signature table of the MusicXML
// exchange: the western keys, the two microtonal tunings, the makams.
const QStringList westernNames = {"C Major - A Minor",  "Cb Major - Ab Minor", "C# Major - A# Minor",
                                  "D Major - B Minor",  "Db Major - Bb Minor", "E Major - C# Minor",
                                  "Eb Major - C Minor", "F Major - D Minor",   "F# Major - D# Minor",
                                  "G Major - E Minor",  "Gb Major - Eb Minor", "A Major - F# Minor",
                                  "Ab Major - F Minor", "B Major - G# Minor",  "Bb Major - G Minor"};
// The number of sharps (positive) or flats (negative) of the western name at the same index: the
// second entry, -7, belongs to Cb Major. A name added above needs its number at the same place.
const QList<int> westernFifths = {0, -7, 7, 2, -5, 4, -3, -1, 6, 1, -6, 3, -4, 5, -2};
// In these keys a sharp is written as the letter c after the note and a flat as b, so "C# Major -
// A# Minor" becomes "cc_major_ac_minor".
const QStringList westernIds = {
    "c_major_a_minor",   "cb_major_ab_minor", "cc_major_ac_minor", "d_major_b_minor",   "db_major_bb_minor",
    "e_major_cc_minor",  "eb_major_c_minor",  "f_major_d_minor",   "fc_major_dc_minor", "g_major_e_minor",
    "gb_major_eb_minor", "a_major_fc_minor",  "ab_major_f_minor",  "b_major_gc_minor",  "bb_major_g_minor"};
// The same fifteen keys in the same order, as they read when the Turkish translation is loaded.
const QStringList turkishIds = {"do_major_la_minor",
                                "do_bemol_major_la_bemol_minor",
                                "do_diyez_major_la_diyez_minor",
                                "re_major_si_minor",
                                "re_bemol_major_si_bemol_minor",
                                "mi_major_do_diyez_minor",
                                "mi_bemol_major_do_minor",
                                "fa_major_re_minor",
                                "fa_diyez_major_re_diyez_minor",
                                "sol_major_mi_minor",
                                "sol_bemol_major_mi_bemol_minor",
                                "la_major_fa_diyez_minor",
                                "la_bemol_major_fa_minor",
                                "si_major_sol_diyez_minor",
                                "si_bemol_major_sol_minor"};
// Both the order and the spelling are compared with the score's own list, so a new makam must be
// entered at the place where the score offers it, and its key at the same place in the list below.
const QStringList makamNames = {
    "Acem",         "Acemaşîran",    "Acembûselik",  "Acemkürdî",     "Bestenigâr", "Beyâtî-Araban",
    "Beyâtî",       "Bûselik",       "Evcârâ",       "Eviç",          "Ferahfeza",  "Ferahnâk",
    "Gerdâniye",    "Hicaz-Hümâyun", "Hicaz-Uzzal",  "Hicaz-Zirgüle", "Hicaz",      "Hicazkâr",
    "Hisarbûselik", "Hüseynî",       "Hüzzam",       "Karcığar",      "Kürdî",      "Kürdîlihicazkâr",
    "Muhayyer",     "Muhayyerkürdî", "Mâhur",        "Müstear",       "Nev'eser",   "Nevâ",
    "Nikrîz",       "Nişâbur",       "Nişâburek",    "Rast",          "Rehâvî",     "Sabâ",
    "Sazkâr",       "Segâh",         "Sultânîyegâh", "Sûz-i Dilârâ",  "Sûzidil",    "Sûzinâk-Zirgüle",
    "Sûzinâk",      "Tâhir",         "Uşşak",        "Yegâh",         "Zâvil",      "Şedaraban",
    "Şehnaz"};
// The keys drop case, accents, hyphens and apostrophes and turn a space into an underscore:
// "Nev'eser" gives "neveser" and "Sûz-i Dilârâ" gives "suzi_dilara".
const QStringList makamIds = {
    "acem",         "acemasiran",    "acembuselik",  "acemkurdi",    "bestenigar", "beyatiaraban",
    "beyati",       "buselik",       "evcara",       "evic",         "ferahfeza",  "ferahnak",
    "gerdaniye",    "hicazhumayun",  "hicazuzzal",   "hicazzirgule", "hicaz",      "hicazkar",
    "hisarbuselik", "huseyni",       "huzzam",       "karcigar",     "kurdi",      "kurdilihicazkar",
    "muhayyer",     "muhayyerkurdi", "mahur",        "mustear",      "neveser",    "neva",
    "nikriz",       "nisabur",       "nisaburek",    "rast",         "rehavi",     "saba",
    "sazkar",       "segah",         "sultaniyegah", "suzi_dilara",  "suzidil",    "suzinakzirgule",
    "suzinak",      "tahir",         "ussak",        "yegah",        "zavil",      "sedaraban",
    "sehnaz"};

// Commas of C to B above C in the 53-comma octave, and of A.
const int naturalCommas[7] = {0, 9, 18, 22, 31, 40, 49};

// The result points into the given list, so it is valid only while the score that owns the list
// lives and the list is unchanged. It is null when no name matches, which the callers check before
// using it.
const TuningRecord *named(const QVector<TuningRecord> &tunings, const QString &name)
{
    for (const TuningRecord &tuning : tunings)
        if (tuning.name == name)
            return &tuning;
    return nullptr;
}

// Maps each built-in accidental's id to the cents by which it alters a note. The map of legacy
// numbers is filled because the call asks for one; it is not used here.
QMap<QUuid, float> accidentalCents()
{
    QVector<AccidentalSymbol> symbols;
    QMap<int, QUuid> legacy;
    BuiltinAccidentals::append(symbols, legacy, true, true, true);
    QMap<QUuid, float> cents;
    for (const AccidentalSymbol &symbol : qAsConst(symbols))
        cents.insert(symbol.id, symbol.value);
    return cents;
}

} // namespace

class TestTuningLibraries : public QObject
{
    Q_OBJECT

private slots:
    void newScoreOffersEveryLibraryInOrder()
    {
        QScopedPointer<NPaper> paper(newScore(true, true, true));
        QStringList names;
        for (const TuningRecord &tuning : qAsConst(paper->tunings))
            names << tuning.name;
        // The list starts with the default tuning and then has 15 scales, 49 makams and 2
        // microtonal tunings, 67 in all. The default is spelled with a slash, which sets its name
        // apart from the scale "C Major - A Minor".
        const QStringList expectedNames = QStringList{"C Major / A Minor"} + westernNames + makamNames +
                                          QStringList{"D major in Golden Meantone", "Just Intonation"};
        QCOMPARE(names, expectedNames);
        // Each search key is the key of the MusicXML exchange table.
        QStringList keys;
        for (const TuningRecord &tuning : qAsConst(paper->tunings))
            keys << tuning.sortKey;
        // The first two keys are equal, because the slash and the hyphen both vanish from the key.
        // A key is therefore not unique in this list, although the names are.
        const QStringList expectedKeys = QStringList{"c_major_a_minor"} + westernIds + makamIds +
                                         QStringList{"d_major_in_golden_meantone", "just_intonation"};
        QCOMPARE(keys, expectedKeys);
        // The stored key must be the one computed from the name, so a name cannot be changed
        // without its key following.
        for (const TuningRecord &tuning : qAsConst(paper->tunings))
            QCOMPARE(tuning.sortKey, makeCommonDenominator(tuning.name, 1));
    }

    // The MusicXML exchange names a tuning by the search key of its name:
    // every makam of its table finds its built-in tuning, in the table's
    // order.
    void exchangeTableFindsEveryMakam()
    {
        QScopedPointer<NPaper> paper(newScore(true, true, true));
        QStringList keys;
        for (const TuningRecord &tuning : qAsConst(paper->tunings))
            keys << makeCommonDenominator(tuning.name, 1);
        QStringList tableMakams;
        for (const KeySignatureTable::Entry &entry : KeySignatureTable::instance().entries()) {
            // An entry may be found under either of its two ids; the western ones differ by
            // language.
            QVERIFY2(keys.contains(entry.englishId) || keys.contains(entry.turkishId),
                     qPrintable(entry.englishId));
            // Makams of the exchange table that are not in the list above are passed over, so the
            // table may hold more. Those that remain must come in the same order and without
            // repeats.
            if (entry.isMakam() && makamIds.contains(entry.englishId))
                tableMakams << entry.englishId;
        }
        QCOMPARE(tableMakams, makamIds);
    }

    // A MusicXML key that names a makam, as the export writes it (its fifths
    // "null"), gets the makam's own tuning.
    void musicXmlMakamKeyFindsItsTuning()
    {
        // The makam is named inside an XML comment within the key element, and the fifths hold no
        // number. An importer that skipped comments would have nothing left to find the tuning by.
        const QString text = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">"
            "<part-list><score-part id=\"P1\"><part-name>Ud</part-name></score-part></part-list>"
            "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
            "<key><!--<kuvo-tuning id=\"hicaz\" full-name=\"Hicaz\"/>--><fifths>null</fifths></key>"
            "<time><beats>1</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>"
            "</attributes><note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration>"
            "<voice>1</voice><type>quarter</type></note></measure></part></score-partwise>\n");
        // All the switches are off, so the makam library is not requested; the tuning has to come
        // from reading the key.
        QScopedPointer<NPaper> paper(new NPaper(nullptr, 96, false, false, false, false, false, false, false,
                                                text, NPaper::InputMusicXml, 0, QString(), QString(),
                                                QStringLiteral("import"), QStringLiteral("xml")));
        // Checked first, because the next lines take the first line, slot and bar without asking
        // whether there are any.
        QVERIFY(!paper->loadFailed);
        const NBar *bar = paper->lines.first()->lineSlots.first()->bars.first();
        const int index = paper->tuningIndex(bar->tuningId);
        // A negative index means that the bar's tuning is not in the score's list, and at() must
        // not be called with it.
        QVERIFY(index >= 0);
        QCOMPARE(paper->tunings.at(index).name, QStringLiteral("Hicaz"));
        QCOMPARE(paper->tunings.at(index).keySignature.size(), 3);
    }

    void eachLibraryOnItsOwn_data()
    {
        QTest::addColumn<bool>("scales");
        QTest::addColumn<bool>("makams");
        QTest::addColumn<bool>("microtonal");
        QTest::addColumn<int>("count");
        // The default tuning is there in each case, so the counts are 1, 1 + 15, 1 + 49 and 1 + 2.
        QTest::newRow("none") << false << false << false << 1;
        QTest::newRow("scales") << true << false << false << 16;
        QTest::newRow("makams") << false << true << false << 50;
        QTest::newRow("microtonal") << false << false << true << 3;
    }
    void eachLibraryOnItsOwn()
    {
        QFETCH(bool, scales);
        QFETCH(bool, makams);
        QFETCH(bool, microtonal);
        QFETCH(int, count);
        QScopedPointer<NPaper> paper(newScore(scales, makams, microtonal));
        QCOMPARE(paper->tunings.size(), count);
    }

    void turkishScalesUnderTheTranslation()
    {
        // The translation is set up before the score is made, so that the tunings get their names
        // under it, and it stays in place until the test ends.
        TurkishInterface turkish;
        QVERIFY(turkish.isLoaded());
        QScopedPointer<NPaper> paper(newScore(true, false, false));
        QCOMPARE(paper->tunings.size(), 16);
        QCOMPARE(paper->tunings.at(0).name, QString::fromUtf8("Do Majör / La Minör"));
        // The shift by one skips the default tuning at index 0.
        for (int i = 0; i < 15; ++i)
            QCOMPARE(paper->tunings.at(i + 1).sortKey, turkishIds.at(i));
    }

    void makamsAreOnFiftyThreeCommas()
    {
        QScopedPointer<NPaper> paper(newScore(false, true, false));
        for (const QString &name : makamNames) {
            const TuningRecord *tuning = named(paper->tunings, name);
            QVERIFY2(tuning, qPrintable(name));
            // The seven natural notes run from C at -2 to B at 4. The map's keys come out in
            // rising order, so a missing or an extra level fails here, before the pitches are
            // read.
            QCOMPARE(tuning->levels.keys(), (QList<int>{-2, -1, 0, 1, 2, 3, 4}));
            QCOMPARE(tuning->octave, 2.0f);
            for (int i = 0; i < 7; ++i) {
                // A lies 40 commas above C and is fixed at 440 Hz, so the other notes are reckoned
                // from it: C is 440 * 2^(-40/53), about 260.77 Hz.
                const double expected = 440.0 * std::pow(2.0, (naturalCommas[i] - 40) / 53.0);
                // The index i counts from C at 0 while the levels begin at -2, hence i - 2. The
                // margin of 0.01 Hz allows for levels stored as float.
                QVERIFY2(std::fabs(tuning->levels.value(i - 2) - expected) < 0.01,
                         qPrintable(QStringLiteral("%1 level %2").arg(name).arg(i - 2)));
            }
        }
    }

    // The key signatures of Turkish music theory, with the accidentals of
    // the Arel-Ezgi-Uzdilek set (levels: C -2 ... B 4).
    void makamKeySignatures_data()
    {
        QTest::addColumn<QString>("makam");
        QTest::addColumn<QList<LevelAccidental>>("signature");
        auto at = [](int level, const QString &id) { return LevelAccidental(level, QUuid(id)); };
        // The letters name the levels so that the rows below read like key signatures. G, level 2,
        // is missing because none of these makams alters it.
        const int b = 4, e = 0, a = 3, d = -1, f = 1, c = -2;
        // The lists are compared in order, not as sets. The flats come before the sharps in each
        // row, and a signature with the same accidentals in another order would fail.
        QTest::newRow("Rast") << "Rast"
                              << QList<LevelAccidental>{at(b, SC::accidentalFazlaFlat),
                                                        at(f, SC::accidentalBakiyyeSharp)};
        QTest::newRow("Uşşak") << QString::fromUtf8("Uşşak")
                               << QList<LevelAccidental>{at(b, SC::accidentalFazlaFlat)};
        QTest::newRow("Hicaz") << "Hicaz"
                               << QList<LevelAccidental>{at(b, SC::accidentalBakiyyeFlat),
                                                         at(f, SC::accidentalBakiyyeSharp),
                                                         at(c, SC::accidentalBakiyyeSharp)};
        QTest::newRow("Segâh") << QString::fromUtf8("Segâh")
                               << QList<LevelAccidental>{at(b, SC::accidentalFazlaFlat),
                                                         at(e, SC::accidentalFazlaFlat),
                                                         at(f, SC::accidentalBakiyyeSharp)};
        QTest::newRow("Hüzzam") << QString::fromUtf8("Hüzzam")
                                << QList<LevelAccidental>{at(b, SC::accidentalFazlaFlat),
                                                          at(e, SC::accidentalBakiyyeFlat),
                                                          at(f, SC::accidentalBakiyyeSharp)};
        QTest::newRow("Sabâ") << QString::fromUtf8("Sabâ")
                              << QList<LevelAccidental>{at(b, SC::accidentalFazlaFlat),
                                                        at(d, SC::accidentalBakiyyeFlat)};
        QTest::newRow("Kürdî") << QString::fromUtf8("Kürdî")
                               << QList<LevelAccidental>{at(b, SC::accidentalKucukMucennepFlat)};
        QTest::newRow("Nikrîz") << QString::fromUtf8("Nikrîz")
                                << QList<LevelAccidental>{at(b, SC::accidentalBakiyyeFlat),
                                                          at(f, SC::accidentalBakiyyeSharp),
                                                          at(c, SC::accidentalBakiyyeSharp)};
        QTest::newRow("Hicazkâr") << QString::fromUtf8("Hicazkâr")
                                  << QList<LevelAccidental>{
                                         at(b, SC::accidentalFazlaFlat), at(e, SC::accidentalBakiyyeFlat),
                                         at(a, SC::accidentalBakiyyeFlat), at(f, SC::accidentalBakiyyeSharp)};
        QTest::newRow("Kürdîlihicazkâr") << QString::fromUtf8("Kürdîlihicazkâr")
                                         << QList<LevelAccidental>{at(b, SC::accidentalKucukMucennepFlat),
                                                                   at(e, SC::accidentalKucukMucennepFlat),
                                                                   at(a, SC::accidentalKucukMucennepFlat)};
        QTest::newRow("Mâhur") << QString::fromUtf8("Mâhur")
                               << QList<LevelAccidental>{at(f, SC::accidentalKucukMucennepSharp)};
        // An empty signature is a real expectation: the makam must exist and must carry no
        // accidentals.
        QTest::newRow("Bûselik") << QString::fromUtf8("Bûselik") << QList<LevelAccidental>{};
    }
    void makamKeySignatures()
    {
        QFETCH(QString, makam);
        QFETCH(QList<LevelAccidental>, signature);
        QScopedPointer<NPaper> paper(newScore(false, true, false));
        const TuningRecord *tuning = named(paper->tunings, makam);
        // Stops here if the makam is not offered, since the next line reads through the pointer.
        QVERIFY(tuning);
        QCOMPARE(tuning->keySignature, signature);
    }

    void westernKeysInEqualTemperament()
    {
        QScopedPointer<NPaper> paper(newScore(true, false, false));
        // The levels stand in the order in which sharps are added. Flats are added in the reverse
        // order, so this one table serves both.
        const int sharpOrder[7] = {1, -2, 2, -1, 3, 0, 4}; // F C G D A E B
        for (int k = 0; k < westernNames.size(); ++k) {
            const TuningRecord *tuning = named(paper->tunings, westernNames.at(k));
            QVERIFY(tuning);
            // Semitones from A, so C is 440 * 2^(-9/12), about 261.63 Hz. The same seven pitches
            // are expected for each key; the keys differ only in their signatures.
            const int semitones[7] = {-9, -7, -5, -4, -2, 0, 2};
            for (int i = 0; i < 7; ++i)
                QVERIFY(std::fabs(tuning->levels.value(i - 2) - 440.0 * std::pow(2.0, semitones[i] / 12.0)) <
                        0.01);
            const int fifths = westernFifths.at(k);
            QList<LevelAccidental> expected;
            // D Major has 2 fifths and takes entries 0 and 1, F and C, as sharps. Bb Major has -2
            // and takes entries 6 and 5, B and E, as flats. With 0 fifths the loop adds nothing
            // and the signature must be empty.
            for (int i = 0; i < std::abs(fifths); ++i)
                expected << LevelAccidental(
                    fifths > 0 ? sharpOrder[i] : sharpOrder[6 - i],
                    QUuid(fifths > 0 ? SC::accidentalSemitoneSharp : SC::accidentalSemitoneFlat));
            QCOMPARE(tuning->keySignature, expected);
        }
    }

    void microtonalTunings()
    {
        QScopedPointer<NPaper> paper(newScore(false, false, true));
        const TuningRecord *golden = named(paper->tunings, QStringLiteral("D major in Golden Meantone"));
        const TuningRecord *just = named(paper->tunings, QStringLiteral("Just Intonation"));
        QVERIFY(golden && just);
        // Turns a ratio of two frequencies into cents: a ratio of 2 gives 1200. The higher note
        // goes first, or the result is negative.
        auto cents = [](float high, float low) { return 1200 * std::log2(double(high) / double(low)); };
        // The fifth of golden meantone, and a major third of two whole tones
        // from D to the F sharp that the key signature's sharp gives.
        QCOMPARE(golden->levels.value(3), 440.0f);
        // Level 3 is A and level -1 is D, so this is the fifth from D up to A.
        QVERIFY(std::fabs(cents(golden->levels.value(3), golden->levels.value(-1)) - 696.214) < 0.01);
        // The level holds F without its sharp, and the sharp adds 100 cents. The stored F must
        // therefore lie 284.858 cents above D for F sharp to come out at 384.858.
        const double fSharp = golden->levels.value(1) * std::pow(2.0, 100 / 1200.0);
        // Two fifths less an octave make the whole tone, 2 * 696.214 - 1200 = 192.428 cents, and
        // two of these give the third within the margin.
        QVERIFY(std::fabs(cents(fSharp, golden->levels.value(-1)) - 384.858) < 0.01);
        QCOMPARE(golden->keySignature.size(), 2);
        // Five-limit ratios over C.
        const double ratios[7] = {1, 9 / 8.0, 5 / 4.0, 4 / 3.0, 3 / 2.0, 5 / 3.0, 15 / 8.0};
        // C is 264 Hz here, which puts A at exactly 264 * 5 / 3 = 440 Hz, so this tuning shares
        // its A with the others.
        for (int i = 0; i < 7; ++i)
            QVERIFY(std::fabs(just->levels.value(i - 2) - 264.0 * ratios[i]) < 0.01);
        QCOMPARE(just->levels.value(3), 440.0f);
        // The ratio is also kept as text for display; level -1 is D, 9/8 above C.
        QCOMPARE(just->fractionTexts.value(-1), QStringLiteral("9/8"));
        QVERIFY(just->keySignature.isEmpty());
    }

    // Every key of the keyboard enters the note of the tuning that sounds
    // nearest to it: no key is more than a quarter tone from its note.
    void keyMapsFollowTheKeyboard()
    {
        QScopedPointer<NPaper> paper(newScore(true, true, true));
        // Read once before the loop, because the same accidentals serve all the tunings.
        const QMap<QUuid, float> cents = accidentalCents();
        for (const TuningRecord &tuning : qAsConst(paper->tunings)) {
            if (tuning.name == QLatin1String("C Major / A Minor"))
                continue; // the default tuning keeps the key map of a new tuning
            // One entry for each MIDI key from 0 to 127; a gap would leave a key without a note.
            QCOMPARE(tuning.keyMap.size(), 128);
            for (auto entry = tuning.keyMap.cbegin(); entry != tuning.keyMap.cend(); ++entry) {
                const int key = entry.key();
                // The frequency of the level is taken without its accidental, whose cents are then
                // added as a factor. An id that is not in the map counts as 0 cents, a factor of
                // 1, so a key with no accidental keeps the plain pitch.
                const double sounding = TuningRecord::frequency(tuning, entry.value().level, -2, 0) *
                                        std::pow(2.0, cents.value(entry.value().accidental) / 1200.0);
                // Key 69 is A at 440 Hz in equal temperament; key 60 comes to about 261.63 Hz.
                const double keyFrequency = 440.0 * std::pow(2.0, (key - 69) / 12.0);
                // The distance is taken without its sign, so a note may lie up to 50 cents above
                // or below its key.
                QVERIFY2(std::fabs(1200 * std::log2(sounding / keyFrequency)) <= 50.0,
                         qPrintable(QStringLiteral("%1, key %2").arg(tuning.name).arg(key)));
            }
        }
    }

    void keyMapsSpellAsMusiciansDo_data()
    {
        QTest::addColumn<QString>("makam");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("accidental");
        // An accidental already in the key signature is still named in the map: B in Rast carries
        // its flat here although the signature has it too.
        QTest::newRow("Rast: segâh") << "Rast" << 71 << 4 << SC::accidentalFazlaFlat;
        QTest::newRow("Rast: eviç") << "Rast" << 66 << 1 << SC::accidentalBakiyyeSharp;
        // The signature of Rast sharpens F, so the plain F needs an explicit natural sign. This is
        // not the same as no accidental, which stands for notes the signature leaves alone, such
        // as G in the next row.
        QTest::newRow("Rast: acem") << "Rast" << 65 << 1 << SC::accidentalNatural;
        QTest::newRow("Rast: rast") << "Rast" << 67 << 2 << QString();
        QTest::newRow("Hicaz: dik kürdî") << "Hicaz" << 70 << 4 << SC::accidentalBakiyyeFlat;
        QTest::newRow("Hicaz: nîm hicaz") << "Hicaz" << 61 << -2 << SC::accidentalBakiyyeSharp;
        QTest::newRow("Hicaz: çargâh") << "Hicaz" << 60 << -2 << SC::accidentalNatural;
        QTest::newRow("Kürdî: kürdî")
            << QString::fromUtf8("Kürdî") << 70 << 4 << SC::accidentalKucukMucennepFlat;
        // Key 61 appears in five rows and is spelled differently in each: as C with one of three
        // sharps or as D with one of two flats, depending on the tuning. A map shared by all
        // tunings could not pass.
        QTest::newRow("Kürdî: a flat key")
            << QString::fromUtf8("Kürdî") << 61 << -1 << SC::accidentalKucukMucennepFlat;
        QTest::newRow("Rast: a sharp key") << "Rast" << 61 << -2 << SC::accidentalKucukMucennepSharp;
        QTest::newRow("Sabâ: hicaz") << QString::fromUtf8("Sabâ") << 61 << -1 << SC::accidentalBakiyyeFlat;
        // Levels go on counting beyond the octave, seven to each one: key 83 is key 71 plus an
        // octave, so its level is 4 + 7 = 11.
        QTest::newRow("an octave up") << "Rast" << 83 << 11 << SC::accidentalFazlaFlat;
        // Key 0 lies five octaves below key 60, which is C at level -2, so its level is -2 - 5 * 7
        // = -37.
        QTest::newRow("the lowest key") << "Rast" << 0 << -37 << QString();
        QTest::newRow("Eb major: E flat") << "Eb Major - C Minor" << 63 << 0 << SC::accidentalSemitoneFlat;
        QTest::newRow("D major: C sharp") << "D Major - B Minor" << 61 << -2 << SC::accidentalSemitoneSharp;
        QTest::newRow("D major: C natural") << "D Major - B Minor" << 60 << -2 << SC::accidentalNatural;
    }
    void keyMapsSpellAsMusiciansDo()
    {
        QFETCH(QString, makam);
        QFETCH(int, key);
        QFETCH(int, level);
        QFETCH(QString, accidental);
        // Scales and makams are both switched on because the rows name tunings from both
        // libraries.
        QScopedPointer<NPaper> paper(newScore(true, true, false));
        const TuningRecord *tuning = named(paper->tunings, makam);
        QVERIFY(tuning);
        // The map is looked up with a char, and keys up to 127 fit one whether it is signed or
        // not. An empty accidental text becomes a null id, which is how the map marks a note
        // without an accidental.
        QCOMPARE(tuning->keyMap.value(char(key)), LevelAccidental(level, QUuid(accidental)));
    }
};

// As with any QObject class declared in a .cpp file, the moc output is included after the class;
// without it the slots would not be known to the test runner.
KUVO_TEST_MAIN(TestTuningLibraries)
#include "tst_tuninglibraries.moc"
