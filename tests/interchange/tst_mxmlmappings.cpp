/*
 * Checks the MusicXML import and export vocabulary, bar line import and the key signature table
 * against fixed expectations. For single words, a table row names an operation, and the test
 * offers it first to the import dispatcher and then to the export one. Each dispatcher runs a
 * freshly built converter and hands back the answer as text together with the messages it raised.
 * Bar lines instead go through a complete import of a small score, so what is checked there is the
 * finished bar group. The key table is checked for order, for lookup by id, and for agreement with
 * the tunings of a newly made score.
 */
#include <QtTest>

#include "common/testmain.h"
#include "interchange/keysignaturetable.h"
#include "interchange/kuvoto3d_class.h"
#include "interchange/mxmlcommon_class.h"
#include "interchange/mxmlconverter_class.h"
#include "interchange/mxmltokuvo_class.h"
#include "score/npaper.h"
#include "score/pitch.h"
#include "score/scorefixture.h"
#include "score/sharedconstants.h"

using namespace NObjects;

// The vocabulary in both directions: one row per case, "mapping" names the
// operation, "input" its arguments joined by "|", "result" the answer as
// text and "message" the one message it adds ("" for none).
class TestMxmlMappings : public QObject
{
    Q_OBJECT

    static QString shortId(const QUuid &id) { return id.isNull() ? QStringLiteral("null") : id.toString(); }

    // Runs one import operation and turns its answer into text. The messages are handed over only
    // when the mapping is known. An unknown one returns "?" early and leaves the caller's list
    // untouched, which is what lets the caller try the export side next.
    static QString importSide(const QString &mapping, const QStringList &in, MxmlMessageList *messages)
    {
        // Declared before the converter, which is given its address, so that it is destroyed after
        // it.
        mxmlCommon_class common;
        mxmlToKuvo_class c(Model3D(), &common, QStringLiteral("(Windows)"));
        // The 7 is the source line, and it comes back as "@7" in the expected messages. Operations
        // that get a bare string or a value without a position report "@-1" instead.
        // QStringList::value() yields an empty string past the end, so a row may leave out
        // trailing arguments.
        const MxmlValue v(in.value(0), 7, 3);
        QString result;
        if (mapping == QLatin1String("instrument"))
            result = QString::number(c.instrumentFromSound(in.value(0), in.value(1)));
        else if (mapping == QLatin1String("clef"))
            result = c.clefTypeFromSign(v);
        else if (mapping == QLatin1String("clefline"))
            result = QString::number(mxmlToKuvo_class::clefLevelFromLine(in.value(0)));
        else if (mapping == QLatin1String("level")) {
            // Only the step carries a position, because the step is what the expected level errors
            // quote. The octave goes into the third field, and the second stays at its default.
            MxmlTripleRecord pitch;
            pitch.first = MxmlValue(in.value(0), 7, 3);
            pitch.third = MxmlValue(in.value(1));
            // A fourth value: the clef's level (its line), else its usual one.
            const int line = in.size() > 3
                                 ? in.value(3).toInt()
                                 : Pitch::defaultLine(mxmlToKuvo_class::clefTypeOfSign(in.value(2)));
            // The level counts staff steps up from the bottom line, which is 0. The sentinel is
            // printed as "none" so that a failed lookup can't be mistaken for a real level,
            // negative ones included.
            const int level = c.levelFromPitch(pitch, in.value(2), line);
            result = level == MxmlNoValue ? QStringLiteral("none") : QString::number(level);
        } else if (mapping == QLatin1String("accidental"))
            result = shortId(c.accidentalFromName(v));
        else if (mapping == QLatin1String("type")) {
            // As with levels, the "no value" sentinel becomes "none" to keep it apart from a note
            // value.
            const int value = c.valueFromType(v);
            result = value == MxmlNoValue ? QStringLiteral("none") : QString::number(value);
        } else if (mapping == QLatin1String("dynamic"))
            result = c.dynamicWord(v);
        else if (mapping == QLatin1String("wedge"))
            result = c.wedgeWord(v);
        else if (mapping == QLatin1String("ornament"))
            result = c.ornamentWord(v);
        else if (mapping == QLatin1String("placement"))
            result = c.placementWord(v);
        else if (mapping == QLatin1String("upright"))
            result = c.uprightWord(v);
        else if (mapping == QLatin1String("direction"))
            result = c.directionWord(v);
        else if (mapping == QLatin1String("articulation"))
            result = c.articulationWord(v, in.value(1), in.value(2));
        else if (mapping == QLatin1String("fermata"))
            result = c.fermataWord(v, in.value(1));
        else if (mapping == QLatin1String("arpeggiate"))
            result = c.arpeggiateWord(v, in.value(1));
        else if (mapping == QLatin1String("navigation"))
            result = mxmlToKuvo_class::navigationWord(in.value(0));
        else if (mapping == QLatin1String("tuningkey")) {
            // Both ways of naming a key are filled in, so a row can show which one wins:
            // "0|re_major_si_minor" has to give d_major_b_minor, although fifths 0 alone gives
            // c_major_a_minor.
            MxmlKeyRecord key;
            key.fifths = MxmlValue(in.value(0));
            key.tuningId = in.value(1);
            result = c.tuningKeyFromKey(key);
        } else
            return QStringLiteral("?");
        *messages = c.messages();
        return result;
    }

    // The export counterpart, with the same contract: "?" for an unknown mapping, and messages
    // passed on only for a known one. Since the import side is asked first, a mapping name used in
    // both chains would never get here.
    static QString exportSide(const QString &mapping, const QStringList &in, MxmlMessageList *messages)
    {
        kuvoTo3D_class c;
        QString result;
        if (mapping == QLatin1String("sign"))
            result = c.clefSignFromType(in.value(0));
        else if (mapping == QLatin1String("pitch")) {
            const QString clef = in.value(2);
            // Without a fourth argument the clef sits on its usual line, given as a level: 6 for
            // bass, 4 for alto and 2 for the rest. Neutral therefore reads like treble, which is
            // why "0||neutral" gives E4.
            const int line = in.size() > 3                   ? in.value(3).toInt()
                             : clef == QLatin1String("bass") ? 6
                             : clef == QLatin1String("alto") ? 4
                                                             : 2;
            // An empty second argument makes a null QUuid, which stands for a note without an
            // accidental.
            const MxmlTripleRecord p = c.pitchFromLevel(in.value(0).toInt(), QUuid(in.value(1)), clef, line);
            result = p.first.text + QLatin1Char(',') + p.second.text + QLatin1Char(',') + p.third.text;
        } else if (mapping == QLatin1String("accidentalname")) {
            // QString::number() writes six significant digits by default, so a size such as 0.2264
            // compares as short text, free of binary rounding noise.
            const MxmlAccidentalRecord a = c.accidentalFromId(QUuid(in.value(0)));
            result = a.name + QLatin1Char(',') + QString::number(double(a.size));
        } else if (mapping == QLatin1String("typename"))
            result = c.typeFromValue(in.value(0).toInt());
        else if (mapping == QLatin1String("stem"))
            result = c.stemFromWord(in.value(0));
        else if (mapping == QLatin1String("dynamics"))
            result = c.dynamicsFromWord(in.value(0));
        else if (mapping == QLatin1String("wedgeword")) {
            // The number tells the kinds apart in the expected rows: 0 for a written word such as
            // "Cresc.", 1 for a hairpin and -1 when the word is no wedge.
            const QPair<int, QString> w = c.wedgeFromWord(in.value(0));
            result = QString::number(w.first) + QLatin1Char(',') + w.second;
        } else if (mapping == QLatin1String("symbol")) {
            // The three strings go in through one arg() call, which replaces its markers in a
            // single pass, so a percent sign in one text can't be taken for the marker of another.
            const MxmlSymbolRecord s = c.notationFromSymbol(in.value(0));
            result = QStringLiteral("%1,%2,%3,%4").arg(s.group).arg(s.name, s.value, s.words.text.text);
        } else if (mapping == QLatin1String("location"))
            result = c.placementFromLocation(in.value(0));
        else if (mapping == QLatin1String("barline")) {
            const MxmlBarlineRecord b = c.barlineFromLine(in.value(0), in.value(1), MxmlValue(), MxmlValue());
            result = b.location.text + QLatin1Char(',') + b.barStyle.value.text + QLatin1Char(',') +
                     b.repeatDirection.text;
        } else if (mapping == QLatin1String("ties")) {
            // All flags go through the same converter in order, because the answer depends on the
            // flag before. For 1,1,0,0 the first opens a tie ("start"), the second ends one and
            // opens the next ("stopstart"), the third ends it ("stop") and the fourth, with
            // nothing open, gives an empty string.
            QStringList types;
            for (const QString &flag : in)
                types << c.tieType(flag == QLatin1String("1"));
            result = types.join(QLatin1Char(','));
        } else
            return QStringLiteral("?");
        *messages = c.messages();
        return result;
    }

private slots:
    // Rows are grouped by operation. An unfit input mostly has a row of its own, since the answer
    // alone often can't tell an empty input, which many operations accept silently, from an
    // unknown word, which brings a message.
    void mappings_data()
    {
        QTest::addColumn<QString>("mapping");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        using namespace SharedConstants;
        // Taking the values as QString parameters makes all four columns the type declared above,
        // which QtTest checks at run time when a row is filled. The order of the << chain has to
        // match the order of the columns.
        auto row = [](const char *name, const char *mapping, const QString &input, const QString &result,
                      const QString &message) {
            QTest::newRow(name) << QString::fromLatin1(mapping) << input << result << message;
        };
        // 1 instrument
        row("instrument vocals", "instrument", QStringLiteral("x|Voice.Vocals"), QStringLiteral("6"),
            QString());
        // 7 is both the piano and the fallback, so here and in the next row it is the empty
        // message that shows the piano was recognised and not merely assumed.
        row("instrument piano sound", "instrument", QStringLiteral("x|keyboard.piano"), QStringLiteral("7"),
            QString());
        row("instrument piano name", "instrument", QStringLiteral("PIANO|"), QStringLiteral("7"), QString());
        // The sounds the export writes, the sound before the name.
        row("instrument exported", "instrument", QStringLiteral("piano|Pluck.Oud"), QStringLiteral("2"),
            QString());
        row("instrument exported last", "instrument", QStringLiteral("x|synth.tone.sawtooth"),
            QStringLiteral("13"), QString());
        // Neither the name nor the sound is known, so the piano is chosen and a warning says so.
        row("instrument other", "instrument", QStringLiteral("Tanbur|pluck.tanbur"), QStringLiteral("7"),
            QStringLiteral("Warning Instrument not found. Instrument selected as piano. @-1"));
        // 2 clef sign
        row("clef G", "clef", QStringLiteral("G"), clefTreble, QString());
        row("clef percussion", "clef", QStringLiteral("percussion"), clefNeutral, QString());
        // Clef signs are matched with their case, unlike many of the words further down.
        row("clef lower case", "clef", QStringLiteral("g"), QString(),
            QStringLiteral("Error attr_clef_sign: [g] @7"));
        // An empty sign is an error here, whereas an empty accidental, type, ornament or placement
        // passes without a message.
        row("clef empty", "clef", QString(), QString(), QStringLiteral("Error attr_clef_sign: [] @7"));
        // 3 clef line
        row("clef line 2", "clefline", QStringLiteral("2"), QStringLiteral("2"), QString());
        row("clef line -3", "clefline", QStringLiteral("-3"), QStringLiteral("-8"), QString());
        row("clef line 10", "clefline", QStringLiteral("10"), QStringLiteral("2"), QString());
        // 4 pitch to level
        row("E4 treble", "level", QStringLiteral("E|4|G"), QStringLiteral("0"), QString());
        // E4 is on the bottom line of the treble staff, and C4 lies two steps below it (D, C),
        // hence -2.
        row("C4 treble", "level", QStringLiteral("C|4|G"), QStringLiteral("-2"), QString());
        // The bass clef puts F3 on level 6; six steps down (E, D, C, B, A, G) reach G2 at level 0.
        row("G2 bass", "level", QStringLiteral("G|2|F"), QStringLiteral("0"), QString());
        row("F3 alto", "level", QStringLiteral("F|3|C"), QStringLiteral("0"), QString());
        // The "clef" mapping rejects a lower-case g with an error, yet here the level is still
        // worked out and no message is added.
        row("lower-case g clef", "level", QStringLiteral("E|4|g"), QStringLiteral("0"), QString());
        // A sign that names no clef of ours leaves a treble staff: levels as there.
        row("TAB clef", "level", QStringLiteral("E|4|TAB"), QStringLiteral("0"), QString());
        row("percussion clef", "level", QStringLiteral("C|4|percussion"), QStringLiteral("-2"), QString());
        // The alto clef puts C4 on level 4, the middle line, which also makes F3, four steps
        // lower, the bottom line in the row above.
        row("C4 alto", "level", QStringLiteral("C|4|C"), QStringLiteral("4"), QString());
        // Off its usual line the clef moves the levels: a tenor clef (C on
        // the fourth line) has D3 on its bottom line, a French violin clef G4.
        row("D3 tenor", "level", QStringLiteral("D|3|C|6"), QStringLiteral("0"), QString());
        // With the G clef on the bottom line G4 is level 0, so E4, two steps lower, is -2 instead
        // of its usual 0.
        row("E4 French violin", "level", QStringLiteral("E|4|G|0"), QStringLiteral("-2"), QString());
        // Steps have to be a single capital letter from the scale; anything else that isn't empty
        // is reported with its text.
        row("lower-case step", "level", QStringLiteral("c|4|G"), QStringLiteral("none"),
            QStringLiteral("Error notePitchStep to noteLevel: [c] @7"));
        row("two-letter step", "level", QStringLiteral("Cb|4|G"), QStringLiteral("none"),
            QStringLiteral("Error notePitchStep to noteLevel: [Cb] @7"));
        // A missing step gives no level but also no message, unlike a wrong one.
        row("empty step", "level", QStringLiteral("|4|G"), QStringLiteral("none"), QString());
        // 5 accidental
        row("accidental Sharp", "accidental", QStringLiteral("Sharp"), accidentalSemitoneSharp, QString());
        row("accidental double-sharp", "accidental", QStringLiteral("double-sharp"), accidentalTaniniSharp,
            QString());
        row("accidental slash-flat", "accidental", QStringLiteral("slash-flat"), accidentalBakiyyeFlat,
            QString());
        // The comma names aren't symmetrical: flat-4 has an accidental, while sharp-4 below has
        // none and brings a warning with a null id.
        row("accidental flat-4", "accidental", QStringLiteral("flat-4"), accidentalComma4Flat, QString());
        row("accidental empty", "accidental", QString(), QStringLiteral("null"), QString());
        row("accidental sharp-4", "accidental", QStringLiteral("sharp-4"), QStringLiteral("null"),
            QStringLiteral("Warning accidental id not defined: [sharp-4] @7"));
        // 6 type
        row("type quarter", "type", QStringLiteral("quarter"), QStringLiteral("4"), QString());
        row("type 128th", "type", QStringLiteral("128th"), QStringLiteral("128"), QString());
        row("type empty", "type", QString(), QStringLiteral("none"), QString());
        // Types outside the supported range, longer as with the breve or shorter as with the
        // 256th, are errors and not rounded to the nearest known value.
        row("type breve", "type", QStringLiteral("breve"), QStringLiteral("none"),
            QStringLiteral("Error noteType to noteValue: [breve] @7"));
        row("type 256th", "type", QStringLiteral("256th"), QStringLiteral("none"),
            QStringLiteral("Error noteType to noteValue: [256th] @7"));
        // 7 dynamics
        row("dynamic mp", "dynamic", QStringLiteral("mp"), dynamicMezzoPiano, QString());
        // Dynamics are matched without regard to case, so SFZ finds the sforzando.
        row("dynamic SFZ", "dynamic", QStringLiteral("SFZ"), dynamicSforzando, QString());
        row("dynamic pppp", "dynamic", QStringLiteral("pppp"), QString(),
            QStringLiteral("Warning undefined dynamic: [pppp] @7"));
        row("dynamic fp", "dynamic", QStringLiteral("fp"), QString(),
            QStringLiteral("Warning undefined dynamic: [fp] @7"));
        // 8 wedge
        row("wedge crescendo", "wedge", QStringLiteral("crescendo"), dynamicCrescendoHairpin, QString());
        row("wedge diminuendo", "wedge", QStringLiteral("Diminuendo"), dynamicDecrescendoHairpin, QString());
        // A stop has no symbol of its own. The word is passed through unchanged, so that the
        // caller can tell the end of a wedge from an unknown one, which gives an empty string.
        row("wedge stop", "wedge", QStringLiteral("stop"), QStringLiteral("stop"), QString());
        row("wedge continue", "wedge", QStringLiteral("continue"), QString(),
            QStringLiteral("Warning undefined wedge : [continue] @7"));
        // 9 ornament
        row("ornament trill", "ornament", QStringLiteral("trill-mark"), symbolTrill, QString());
        row("ornament empty", "ornament", QString(), QString(), QString());
        row("ornament shake", "ornament", QStringLiteral("shake"), QString(),
            QStringLiteral("Warning undefined ornament: [shake] @7"));
        // 10 placements
        row("placement above", "placement", QStringLiteral("Above"), locationAboveInner, QString());
        // Placement, upright and direction are three vocabularies that lead to the same two
        // locations; "inverted" and "down" both mean below.
        row("upright inverted", "upright", QStringLiteral("inverted"), locationBelowInner, QString());
        row("direction down", "direction", QStringLiteral("down"), locationBelowInner, QString());
        row("placement empty", "placement", QString(), QString(), QString());
        row("placement side", "placement", QStringLiteral("side"), QString(),
            QStringLiteral("Warning undefined placement/location: [side] @7"));
        // 11 articulations
        row("strong accent", "articulation", QStringLiteral("strong-accent||"), symbolMarcato, QString());
        // The input is name, type and placement. The type "down" selects the inverted marcato,
        // while for the staccatissimo further down it is the placement that selects the inverted
        // form.
        row("strong accent down", "articulation", QStringLiteral("strong-accent|down|"),
            symbolInvertedMarcato, QString());
        row("staccatissimo BELOW", "articulation", QStringLiteral("staccatissimo||BELOW"),
            symbolInvertedStaccatisimo, QString());
        row("breath mark", "articulation", QStringLiteral("breath-mark||"), symbolCommaRight, QString());
        // The message joins the name and the placement with a hyphen and keeps the spelling of the
        // input, capital included.
        row("spiccato", "articulation", QStringLiteral("spiccato||Below"), QString(),
            QStringLiteral("Warning undefined articulation: [spiccato-Below] @7"));
        // 12 fermata
        row("fermata", "fermata", QStringLiteral("fermata|"), symbolFermata, QString());
        row("fermata inverted", "fermata", QStringLiteral("fermata|INVERTED"), symbolInvertedFermata,
            QString());
        row("fermata angled", "fermata", QStringLiteral("angled|upright"), QString(),
            QStringLiteral("Warning undefined fermata: [angled-upright] @7"));
        // 13 arpeggiate
        row("arpeggiate", "arpeggiate", QStringLiteral("arpeggiate|"), symbolUpArrow, QString());
        row("arpeggiate down", "arpeggiate", QStringLiteral("arpeggiate|down"), symbolDownArrow, QString());
        row("arpeggiate other", "arpeggiate", QStringLiteral("x|up"), QString(),
            QStringLiteral("Warning undefined arpeggiate: [x-up] @7"));
        // 14 navigation marks
        row("navigation tocoda", "navigation", QStringLiteral("tocoda"), symbolKodaya, QString());
        row("navigation dsalfine", "navigation", QStringLiteral("dsalfine"), symbolDsAlFine, QString());
        // Words that are no navigation mark come back as they are and without a message, so a
        // caller can't tell from the messages that nothing matched.
        row("navigation other", "navigation", QStringLiteral("rit"), QStringLiteral("rit"), QString());
        // 16 key to tuning key
        row("fifths 0", "tuningkey", QStringLiteral("0|"), QStringLiteral("c_major_a_minor"), QString());
        row("fifths 2", "tuningkey", QStringLiteral("2|"), QStringLiteral("d_major_b_minor"), QString());
        // The id takes precedence over the fifths, and a Turkish id is answered with the English
        // one.
        row("turkish id", "tuningkey", QStringLiteral("0|re_major_si_minor"),
            QStringLiteral("d_major_b_minor"), QString());
        row("makam by id", "tuningkey", QStringLiteral("0|hicaz"), QStringLiteral("hicaz"), QString());
        // Eight fifths lie outside the -7 to 7 of the table. The brackets in the message are empty
        // because it quotes the id, and none was given.
        row("fifths 8", "tuningkey", QStringLiteral("8|"), QString(),
            QStringLiteral("Error Tuning not found!: [] @-1"));
        // 17 clef type to sign
        row("sign neutral", "sign", clefNeutral, QStringLiteral("percussion"), QString());
        row("sign other", "sign", QStringLiteral("tab"), QString(),
            QStringLiteral("Error clefType to clefSign: [tab] @-1"));
        // 18 level to pitch
        row("pitch -1 treble", "pitch", QStringLiteral("-1||treble"), QStringLiteral("D,,4"), QString());
        // Seven steps up make an octave, so from G2 on the bottom line the answer is G3.
        row("pitch 7 bass", "pitch", QStringLiteral("7||bass"), QStringLiteral("G,,3"), QString());
        row("pitch 0 neutral", "pitch", QStringLiteral("0||neutral"), QStringLiteral("E,,4"), QString());
        // The inverse of the "D3 tenor" import row: the same clef on level 6 has to lead back to
        // the same pitch.
        row("pitch 0 tenor", "pitch", QStringLiteral("0||alto|6"), QStringLiteral("D,,3"), QString());
        row("pitch flat", "pitch", QStringLiteral("4|") + accidentalSemitoneFlat + QStringLiteral("|treble"),
            QStringLiteral("B,-1,4"), QString());
        // A natural leaves the alteration empty instead of writing 0, so it reads the same as a
        // note without an accidental.
        row("pitch natural", "pitch", QStringLiteral("4|") + accidentalNatural + QStringLiteral("|treble"),
            QStringLiteral("B,,4"), QString());
        // 19 accidental identifier
        row("id semitone flat", "accidentalname", accidentalSemitoneFlat, QStringLiteral("flat,-1"),
            QString());
        row("id 1-comma sharp", "accidentalname", accidentalComma1Sharp, QStringLiteral("sharp-1,0.2264"),
            QString());
        // The name is a standard MusicXML one, but the size is that of the fazla, 0.235, and not
        // the half semitone its name suggests.
        row("id fazla sharp", "accidentalname", accidentalFazlaSharp, QStringLiteral("quarter-sharp,0.235"),
            QString());
        // A null id means no accidental and is silent, while an id that is set but unknown gives
        // the same empty answer with an error.
        row("id null", "accidentalname", QString(), QStringLiteral(",0"), QString());
        row("id unknown", "accidentalname", QStringLiteral("{00000000-0000-0000-0000-000000000001}"),
            QStringLiteral(",0"),
            QStringLiteral("Error Accidental uuid not found: [{00000000-0000-0000-0000-000000000001}] @-1"));
        // 20 value to type
        row("value 16", "typename", QStringLiteral("16"), QStringLiteral("16th"), QString());
        // -1 is accepted as "no type" without a message; 3, which is no note value, is an error.
        row("value -1", "typename", QStringLiteral("-1"), QString(), QString());
        row("value 3", "typename", QStringLiteral("3"), QString(),
            QStringLiteral("Error value to type: [3] @-1"));
        // 21 stem
        row("stem auto", "stem", stemAuto, QStringLiteral("up"), QString());
        row("stem empty", "stem", QString(), QString(), QString());
        row("stem sideways", "stem", QStringLiteral("sideways"), QString(),
            QStringLiteral("Error stem to stem: [sideways] @-1"));
        // 22 dynamics
        row("dynamics mF", "dynamics", dynamicMezzoForte, QStringLiteral("mf"), QString());
        // Hairpins are no dynamics for the export and are reported here; they are answered by the
        // "wedgeword" mapping instead.
        row("dynamics hairpin", "dynamics", dynamicCrescendoHairpin, QString(),
            QStringLiteral("Warning Undefined dynamic: [CrescendoHairpin] @-1"));
        // 23 spanner words
        row("wedge word crescendo", "wedgeword", dynamicCrescendo, QStringLiteral("0,Cresc."), QString());
        row("wedge word hairpin", "wedgeword", dynamicDecrescendoHairpin, QStringLiteral("1,diminuendo"),
            QString());
        row("wedge word other", "wedgeword", dynamicPiano, QStringLiteral("-1,"),
            QStringLiteral("Warning Undefined wedge: [P] @-1"));
        // 24 symbols
        row("symbol inverted fermata", "symbol", symbolInvertedFermata,
            QStringLiteral("11,fermata,inverted,"), QString());
        row("symbol trill", "symbol", symbolTrill, QStringLiteral("13,trill-mark,,"), QString());
        // One symbol fills every field here: the notation name, its value and the words to be
        // printed.
        row("symbol kodaya", "symbol", symbolKodaya, QStringLiteral("15,tocoda,coda,To Coda"), QString());
        row("symbol plus", "symbol", symbolPlus, QStringLiteral("-1,,,"),
            QStringLiteral("Warning Undefined symbol: [plus] @-1"));
        // 25 location
        row("location above-", "location", locationAboveInner, QStringLiteral("above"), QString());
        // An empty location brings a warning on export, although an empty placement is silent on
        // import.
        row("location empty", "location", QString(), QString(),
            QStringLiteral("Warning Invalid location: [] @-1"));
        // 26 bar lines
        row("barline repeat left", "barline", QStringLiteral("repeat|left"),
            QStringLiteral("left,heavy-light,forward"), QString());
        row("barline doublethick right", "barline", QStringLiteral("doublethick|right"),
            QStringLiteral("right,light-heavy,"), QString());
        // A line without a matching bar style keeps its location, leaves the style empty and
        // raises no message.
        row("barline singlesecond", "barline", QStringLiteral("singlesecond|right"),
            QStringLiteral("right,,"), QString());
        // 27 ties
        row("ties", "ties", QStringLiteral("1|1|0|0"), QStringLiteral("start,stopstart,stop,"), QString());
    }

    // Compares both the answer and the full set of messages, so a row also fails when an operation
    // that should be silent reports something.
    void mappings()
    {
        QFETCH(QString, mapping);
        QFETCH(QString, input);
        QFETCH(QString, result);
        QFETCH(QString, message);
        // Empty parts are kept, and rows rely on it: "staccatissimo||BELOW" has to leave BELOW as
        // the third argument. An empty input gives a list with one empty string.
        const QStringList in = input.split(QLatin1Char('|'));
        MxmlMessageList messages;
        QString actual = importSide(mapping, in, &messages);
        // When the export side doesn't know the mapping either, "?" remains as the answer, so a
        // misspelled mapping name fails the comparison and isn't skipped.
        if (actual == QLatin1String("?"))
            actual = exportSide(mapping, in, &messages);
        QCOMPARE(actual, result);
        // Joining with line breaks means that a second, unexpected message can't hide behind the
        // first.
        QStringList texts;
        for (const MxmlMessage &m : messages)
            texts << QStringLiteral("%1 %2 @%3").arg(m.type, m.message).arg(m.line);
        QCOMPARE(texts.join(QLatin1Char('\n')), message);
    }

    // A bar line that sets nothing leaves "none,single,0", so each row shows only what differs
    // from that.
    void barlinesOnImport_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("expected"); // start, end, ending
        QTest::newRow("left repeat") << "left"
                                     << "heavy-light"
                                     << "forward"
                                     << ""
                                     << "repeat,single,0";
        // A backward repeat on the left side changes nothing; in particular it doesn't fall back
        // to the double thick line that the same style gives without a repeat.
        QTest::newRow("left backward") << "left"
                                       << "heavy-light"
                                       << "backward"
                                       << ""
                                       << "none,single,0";
        QTest::newRow("left double thick") << "left"
                                           << "heavy-light"
                                           << ""
                                           << ""
                                           << "doublethick,single,0";
        // Location and style are both matched without regard to case.
        QTest::newRow("left dotted") << "Left"
                                     << "Dotted"
                                     << ""
                                     << ""
                                     << "dash,single,0";
        QTest::newRow("right repeat") << "right"
                                      << "light-heavy"
                                      << "backward"
                                      << ""
                                      << "none,repeat,0";
        QTest::newRow("right final") << "right"
                                     << "light-heavy"
                                     << ""
                                     << ""
                                     << "none,doublethick,0";
        QTest::newRow("right double") << "right"
                                      << "light-light"
                                      << ""
                                      << ""
                                      << "none,double,0";
        // The ending number is taken over even when the bar line names no side.
        QTest::newRow("ending only") << ""
                                     << ""
                                     << ""
                                     << "2"
                                     << "none,single,2";
        // A style without a location is dropped, since it could belong to either side of the
        // measure.
        QTest::newRow("no location") << ""
                                     << "light-light"
                                     << ""
                                     << ""
                                     << "none,single,0";
    }

    // The XML always holds all the attributes, so an empty column tests an attribute that is
    // present but empty, not one that is left out.
    void barlinesOnImport()
    {
        QFETCH(QString, location);
        QFETCH(QString, style);
        QFETCH(QString, repeat);
        QFETCH(QString, ending);
        QFETCH(QString, expected);
        // A one-measure score carries the bar line to the bargroup.
        const QString xml =
            QStringLiteral(
                "<score-partwise><part-list><score-part id=\"P\"/></part-list><part id=\"P\"><measure>"
                "<attributes><time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign>"
                "<line>2</line></clef></attributes><barline location=\"%1\"><bar-style>%2</bar-style>"
                "<repeat direction=\"%3\"/><ending number=\"%4\" type=\"start\"/></barline>"
                "<note><rest/><duration>1</duration><type>quarter</type></note></measure></part>"
                "</score-partwise>")
                .arg(location, style, repeat, ending);
        mxmlConverter_class converter;
        const ScoreSnapshot s = converter.importMusicXml(xml);
        // value() returns a default-made element when the index is missing, so an import that
        // yields no lines ends in a failed comparison and not in an access out of range.
        const SnapBarGroupRecord g = s.lines.value(0).value(0);
        QCOMPARE(QStringLiteral("%1,%2,%3").arg(g.startLine, g.endLine, g.ending), expected);
    }

    // A key of the table names a tuning of the new score in either
    // language, so that an exported key is found again on import: the
    // Turkish ids are the keys of the tunings' Turkish names.
    void westernKeysNameLibraryTunings_data()
    {
        QTest::addColumn<bool>("turkish");
        QTest::newRow("English") << false;
        QTest::newRow("Turkish") << true;
    }

    // Compares the sort keys of a new score's tunings with the ids of the table, using the id
    // column of the language the score was made in.
    void westernKeysNameLibraryTunings()
    {
        QFETCH(bool, turkish);
        QScopedPointer<NPaper> paper(ScoreFixture::newScoreWithLibraries(turkish));
        QSet<QString> keys;
        // qAsConst() keeps the range loop from detaching, and so copying, the shared container.
        for (const TuningRecord &tuning : qAsConst(paper->tunings))
            keys.insert(tuning.sortKey);
        const QVector<KeySignatureTable::Entry> &table = KeySignatureTable::instance().entries();
        // The first 17 entries are the ones that aren't makams; the makams begin at index 17 and
        // aren't looked for here. On failure the English id is printed in both runs.
        for (int i = 0; i < 17; ++i) {
            const KeySignatureTable::Entry &entry = table.at(i);
            QVERIFY2(keys.contains(turkish ? entry.turkishId : entry.englishId), qPrintable(entry.englishId));
        }
    }

    // Pins the order of the table, because other code, such as the loop above, relies on index 17
    // being the first makam.
    void keySignatureTable()
    {
        const KeySignatureTable &keys = KeySignatureTable::instance();
        const QVector<KeySignatureTable::Entry> &table = keys.entries();
        // Compares addresses: the default has to be the first entry itself, not an equal copy.
        QCOMPARE(&keys.defaultEntry(), &table.first());
        QCOMPARE(table.at(0).englishId, QStringLiteral("c_major_a_minor"));
        QCOMPARE(table.at(16).englishId, QStringLiteral("just_intonation"));
        QCOMPARE(table.at(17).englishId, QStringLiteral("acem"));
        QCOMPARE(table.at(17 + 39).englishId, QStringLiteral("suzi_dilara"));
        QCOMPARE(table.last().englishId, QStringLiteral("sehnaz"));
        QCOMPARE(table.last().englishName, QStringLiteral("Şehnaz"));
        // Every fifths from -7 to 7 once among the major/minor keys, none among makams.
        QSet<QString> fifths;
        for (int i = 0; i < 15; ++i)
            fifths.insert(table.at(i).fifths);
        // A set drops duplicates, so 15 members from 15 entries means that no two share a value.
        QCOMPARE(fifths.size(), 15);
        for (int i = 0; i < table.size(); ++i) {
            // Has to be a reference, since its address is compared with the result of find()
            // below.
            const KeySignatureTable::Entry &entry = table.at(i);
            QCOMPARE(entry.isMakam(), i >= 17);
            // The fifths of a makam are the four-letter text "null", not a null string.
            QCOMPARE(entry.isMakam(), entry.fifths == QStringLiteral("null"));
            if (entry.isMakam())
                QCOMPARE(entry.turkishId, entry.englishId);
            // No id stands for two tunings: each finds its own entry.
            QCOMPARE(keys.find(entry.englishId), &entry);
            // For makams both ids are equal, so this repeats the lookup above; for the others it
            // tests the Turkish id.
            QCOMPARE(keys.find(entry.turkishId), &entry);
        }
    }

    // A tuning is found by either id, and by nothing else of its entry.
    void keySignatureTableFindsById_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("found"); // the English id, empty for none
        QTest::newRow("English id") << "eb_major_c_minor"
                                    << "eb_major_c_minor";
        QTest::newRow("Turkish id") << "mi_bemol_major_do_minor"
                                    << "eb_major_c_minor";
        QTest::newRow("library tuning, Turkish") << "saf_akort"
                                                 << "just_intonation";
        QTest::newRow("makam") << "suzi_dilara"
                               << "suzi_dilara";
        QTest::newRow("display name") << QStringLiteral("Hüzzam") << QString();
        // Every makam carries this text as its fifths, so a lookup that also searched that field
        // would return one of them.
        QTest::newRow("makam fifths") << "null" << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void keySignatureTableFindsById()
    {
        QFETCH(QString, id);
        QFETCH(QString, found);
        // The result is a pointer, null when nothing matches, which the comparison turns into an
        // empty string.
        const KeySignatureTable::Entry *entry = KeySignatureTable::instance().find(id);
        QCOMPARE(entry ? entry->englishId : QString(), found);
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here after it
// for the Q_OBJECT code to be built.
KUVO_TEST_MAIN(TestMxmlMappings)
#include "tst_mxmlmappings.moc"
