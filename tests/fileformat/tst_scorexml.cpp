/*
 * Checks that the words ScoreXml writes for its enum values are the expected ones and that they
 * parse back to the same numbers. One map joins a table name to its writer and parser, and a list
 * holds the expected words under the same names. The data slots turn that list into rows which
 * carry the table name as text, and the test slots use the name to find the functions again. The
 * names in both places must therefore agree, and a new table needs an entry in each.
 */
#include "common/testmain.h"

#include <functional>

#include "fileformat/scorexml.h"

namespace {

// The writer (absent for the two booleans) and parser of one table, by name.
struct EnumWordFunctions
{
    // Empty where the map gives nullptr. Calling an empty std::function throws
    // std::bad_function_call, so a caller has to test it or leave the table out.
    std::function<QString(int)> write;
    std::function<int(const QString &, bool &)> parse;
};

// Looking up a name that is no key with QMap::value() gives a record of two empty functions, and
// calling either of them throws.
const QMap<QString, EnumWordFunctions> &enumWordFunctions()
{
    using namespace ScoreXml;
    // Built once, on the first call. Three parsers sit in lambdas that turn their result into int,
    // so that one std::function type fits the whole map.
    static const QMap<QString, EnumWordFunctions> map{
        {"keyStep", {keyStepToString, keyStepFromString}},
        {"groupLine", {groupLineToString, groupLineFromString}},
        {"timbre", {timbreToString, timbreFromString}},
        {"barLine",
         {barLineToString, [](const QString &t, bool &ok) { return int(barLineFromString(t, ok)); }}},
        {"clefType", {clefTypeToString, clefTypeFromString}},
        {"stem", {stemDirectionToString, stemDirectionFromString}},
        {"beamDir", {beamDirectionToString, beamDirectionFromString}},
        {"location", {symbolLocationToString, symbolLocationFromString}},
        {"barSide",
         {nullptr, [](const QString &t, bool &ok) { return int(barSymbolLocationFromString(t, ok)); }}},
        {"symbolType", {symbolTypeToString, symbolTypeFromString}},
        {"dynamicType", {dynamicTypeToString, dynamicTypeFromString}},
        {"symbolFor", {symbolForToString, symbolForFromString}},
        {"flow", {scoreFlowToString, scoreFlowFromString}},
        {"yesNo", {nullptr, [](const QString &t, bool &ok) { return int(yesNoFromString(t, ok)); }}},
    };
    return map;
}

// Every table's words in value order, from its first value on.
struct EnumWordTable
{
    // Must equal a key of enumWordFunctions() letter for letter.
    const char *name;
    // The word at index i has the value firstValue + i. For symbolFor this starts at 1, so
    // "accidental" is 1 and 0 is a value without a word.
    int firstValue;
    QStringList words;
    // What the parser returns together with ok == false. It can also be a proper value, such as 2
    // for location, which is "above", so the number alone does not show a failure.
    int fallback;
};

const QVector<EnumWordTable> &expectedTables()
{
    // The position of a word gives its value, so a word put in the middle shifts the expected
    // numbers of those after it. In keyStep, for example, "-1" is 2 and "+1" is 7.
    static const QVector<EnumWordTable> tables{
        {"keyStep", 0, {"none", "0", "-1", "-2", "-3", "-4", "-5", "+1", "+2", "+3", "+4", "+5"}, 0},
        {"groupLine", 0, {"none", "brace", "bracket"}, 0},
        {"timbre",
         0,
         {"kanun", "ney", "ud", "tanbur", "baglama", "kemence", "keman", "piano", "bendir", "darbuka",
          "kudum", "tef", "sinewave", "sawtooth"},
         0},
        {"barLine",
         0,
         {"none", "single", "singlesecond", "double", "doublethick", "repeat", "repeatsecond", "dash"},
         0},
        {"clefType", 0, {"treble", "bass", "alto", "neutral"}, 0},
        {"stem", 0, {"auto", "up", "down"}, 0},
        {"beamDir", 0, {"auto", "left", "right"}, 0},
        {"location", 0, {"below", "below-", "above", "above-"}, 2},
        {"barSide", 0, {"right", "left"}, 1},
        {"symbolType",
         0,
         {"staccato",
          "plus",
          "fermata",
          "inverted-fermata",
          "accent",
          "tenuto",
          "trill",
          "mordent",
          "inverted-mordent",
          "turn",
          "inverted-turn",
          "marcato",
          "inverted-marcato",
          "staccatissimo",
          "inverted-staccatisimo",
          "up-arrow",
          "down-arrow",
          "comma-centered",
          "comma-left",
          "comma-right",
          "coda",
          "segno",
          "fine",
          "son",
          "ds-al-coda",
          "dc-al-coda",
          "al-coda",
          "ds",
          "ds-al-fine",
          "dc-al-fine",
          "kodaya",
          "senyoya"},
         0},
        {"dynamicType",
         0,
         {"CrescendoHairpin", "DecrescendoHairpin", "CrescendoDash", "DecrescendoDash", "Crescendo",
          "Decrescendo", "mP", "P", "PP", "PPP", "mF", "F", "FF", "FFF", "sFz", "sFp"},
         0},
        {"symbolFor", 1, {"accidental"}, 0},
        {"flow", 0, {"western-traditional", "turkish-traditional"}, 1},
        {"yesNo", 0, {"no", "yes"}, 0},
    };
    return tables;
}

} // namespace

// QtTest finds the private slots through the meta-object and runs a slot once for each row of the
// slot with the same name and the ending _data. QFETCH reads the columns by name, so its variable
// must have the column's name and type.
class TestScoreXml : public QObject
{
    Q_OBJECT
private slots:
    void writesAndParsesEveryWord_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("word");
        // Gives one row for each word, named by table, value and word, such as "keyStep 7 +1", so
        // a failure shows which entry is wrong.
        for (const EnumWordTable &t : expectedTables())
            for (int i = 0; i < t.words.size(); ++i)
                QTest::addRow("%s %d %s", t.name, t.firstValue + i, qPrintable(t.words.at(i)))
                    << QString(t.name) << t.firstValue + i << t.words.at(i);
    }

    void writesAndParsesEveryWord()
    {
        QFETCH(QString, table);
        QFETCH(int, value);
        QFETCH(QString, word);
        const EnumWordFunctions f = enumWordFunctions().value(table);
        // Tables without a writer are still checked in the parsing direction below.
        if (f.write)
            QCOMPARE(f.write(value), word);

        // Parsing ignores case, while writing gives one fixed spelling: "mP", "MP" and "mp" all
        // have to give 6.
        for (const QString &spelling : {word, word.toUpper(), word.toLower()}) {
            // Starts false, so the check below passes only if the parser sets it. This matters for
            // words whose value is also the fallback, where the number would be right even after a
            // failure.
            bool ok = false;
            QCOMPARE(f.parse(spelling, ok), value);
            QVERIFY2(ok, qPrintable(spelling));
        }
    }

    void writesEmptyWordOutsideTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("value");
        for (const EnumWordTable &t : expectedTables()) {
            if (!enumWordFunctions().value(t.name).write)
                continue;
            // These are the nearest values on either side of the table. For symbolFor they are 0
            // and 2, for clefType -1 and 4.
            QTest::addRow("%s below", t.name) << QString(t.name) << t.firstValue - 1;
            QTest::addRow("%s above", t.name) << QString(t.name) << t.firstValue + int(t.words.size());
        }
        // These rows have fixed numbers, so they do not move when the expected list changes.
        // symbolType has 32 words with the values 0 to 31, which makes 32 the first value past the
        // end.
        QTest::newRow("symbolFor kind 7") << "symbolFor" << 7;
        QTest::newRow("clefType -1") << "clefType" << -1;
        QTest::newRow("symbolType 32") << "symbolType" << 32;
    }

    void writesEmptyWordOutsideTable()
    {
        QFETCH(QString, table);
        QFETCH(int, value);
        // Calls the writer without testing it, which works because the data slot gives no rows for
        // tables that lack one.
        const QString word = enumWordFunctions().value(table).write(value);
        QVERIFY(word.isEmpty());
    }

    // Unmatched texts (empty, blanks, other spellings, numbers, case folding
    // beyond lower-casing) fail with the table's fallback.
    void failedParseGivesFallback_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        for (const EnumWordTable &t : expectedTables())
            QTest::addRow("%s empty", t.name) << QString(t.name) << QString();
        // The blanks show that the parser does not trim its text.
        QTest::newRow("yes leading blank") << "yesNo"
                                           << " yes";
        QTest::newRow("yes trailing blank") << "yesNo"
                                            << "yes ";
        QTest::newRow("true") << "yesNo"
                              << "true";
        QTest::newRow("staccatissimo doubled") << "symbolType"
                                               << "inverted-staccatissimo";
        QTest::newRow("symbol number") << "symbolType"
                                       << "3";
        // U+017F folds to "s", so a comparison with Qt::CaseInsensitive would take this for
        // "staccato". Lower-casing leaves the letter as it is, and the word stays unknown.
        QTest::newRow("long s folds but is no capital") << "symbolType" << QString::fromUtf8("\u017Ftaccato");
        // The sign is part of the word: "+1" and "-1" are in the table, a bare "1" is not.
        QTest::newRow("key step without sign") << "keyStep"
                                               << "1";
        QTest::newRow("location middle") << "location"
                                         << "middle";
        QTest::newRow("bar side centre") << "barSide"
                                         << "centre";
        QTest::newRow("flow unknown") << "flow"
                                      << "eastern";
        QTest::newRow("symbol-for other") << "symbolFor"
                                          << "ornament";
        QTest::newRow("timbre with diacritic") << "timbre" << QString::fromUtf8("ba\u011Flama");
    }

    void failedParseGivesFallback()
    {
        QFETCH(QString, table);
        QFETCH(QString, text);
        // No table has -1 as its fallback, so a name missing from the list cannot match by chance.
        int fallback = -1;
        for (const EnumWordTable &t : expectedTables())
            if (table == t.name)
                fallback = t.fallback;
        // Starts true, so that the parser has to clear it.
        bool ok = true;
        QCOMPARE(enumWordFunctions().value(table).parse(text, ok), fallback);
        QVERIFY(!ok);
    }

    void parsesMixedCase_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The values are written out here instead of being taken from expectedTables(), which ties
        // a few words to fixed numbers.
        QTest::newRow("Yes") << "yesNo"
                             << "Yes" << 1;
        QTest::newRow("nO") << "yesNo"
                            << "nO" << 0;
        QTest::newRow("mp") << "dynamicType"
                            << "mp" << 6;
        QTest::newRow("mf") << "dynamicType"
                            << "mf" << 10;
        QTest::newRow("Sfz") << "dynamicType"
                             << "Sfz" << 14;
        QTest::newRow("Inverted-Staccatisimo") << "symbolType"
                                               << "Inverted-STACCATISIMO" << 14;
        // 1 is also the fallback of barSide, so only ok tells this success from a failure.
        QTest::newRow("Left") << "barSide"
                              << "Left" << 1;
        QTest::newRow("Western") << "flow"
                                 << "Western-Traditional" << 0;
    }

    void parsesMixedCase()
    {
        QFETCH(QString, table);
        QFETCH(QString, text);
        QFETCH(int, value);
        bool ok = false;
        QCOMPARE(enumWordFunctions().value(table).parse(text, ok), value);
        QVERIFY(ok);
    }

    // A parser resets ok on success too, so a caller can reuse one flag.
    void successSetsOkAfterFailure()
    {
        bool ok = false;
        ScoreXml::clefTypeFromString("bogus", ok);
        QVERIFY(!ok);
        QCOMPARE(ScoreXml::clefTypeFromString("alto", ok), 2);
        QVERIFY(ok);
    }
};

// The .moc file included next holds the meta-object code of the class above; it is needed because
// a class with Q_OBJECT is declared in a source file.
KUVO_TEST_MAIN(TestScoreXml)
#include "tst_scorexml.moc"
