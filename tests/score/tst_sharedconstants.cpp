/*
 * Compares the program's shared words, settings keys, archive words and pitch names with literal
 * copies written out here, so a changed, missing or moved entry fails a test. The shared words are
 * kept as named groups, and laying the groups end to end must give the program's full list. A
 * running offset says where each group starts in that list, which makes the order of the groups as
 * binding as the order of the words inside them. Further tests compare single constants and the
 * two separate accidental lists with the same values.
 */
#include "common/testmain.h"

#include "kit/settingskeys.h"
#include "score/archiveconstants.h"
#include "score/pitchclassnames.h"
#include "score/sharedconstants.h"

namespace {

// One run of neighbouring words in the full list. Its position is not stored but follows from the
// sizes of the groups before it.
struct ConstantGroup
{
    // Serves as the label of the test row and as the key by which namedListsMatchTheirGroups finds
    // its two groups, so a rename has to be made in both places. It points to a string literal, so
    // nothing needs to be freed.
    const char *name;
    // Order and repeats count. "begin" stands twice among the MusicXML type words and "Georgia"
    // three times among the font families, and each repeat takes up a place of its own.
    QStringList words;
};

// The shared constants group by group, in the order the files and the
// other subsystems rely on.
const QVector<ConstantGroup> &expectedSharedConstantGroups()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the tests that loop over it. A word added to one group moves the start of the
    // later groups by one and raises the total, so the expected 344 has to change with it.
    static const QVector<ConstantGroup> groups{
        {"application identity", {"Kuvo", "3.3.3", "1.1", "Sorvanel ScoreXML", "Sorvanel SampleXML"}},
        {"file suffixes",
         {"kuvo", "kuvotemp", "kvxml", "svl", "stu", "sac", "stxt", "kvo", "xml", "mxl", "musicxml", "ssp",
          "txt", "sst"}},
        {"boolean words", {"yes", "no"}},
        {"continuation words of the interchange", {"start", "stop", "stopstart", "startstop"}},
        {"score xml names",
         {"score",
          "format",
          "creator",
          "generation",
          "version",
          "flow",
          "preview",
          "layout",
          "page-width",
          "page-height",
          "top",
          "bottom",
          "left",
          "right",
          "title-height",
          "extra-pages",
          "staff-scale",
          "bar-numbers",
          "page-numbers",
          "title",
          "subtitle",
          "composer",
          "lyricist",
          "maqam",
          "usul",
          "keywords",
          "font",
          "linked-to",
          "visible",
          "tuninglist",
          "staves",
          "staffgroup",
          "id",
          "long-name",
          "short-name",
          "quiet",
          "group-line",
          "staff",
          "max",
          "min",
          "lines",
          "black",
          "dynamic-height",
          "timbre",
          "bars",
          "line",
          "bargroup",
          "beatnumber",
          "beatvalue",
          "ending",
          "optionalloopflag",
          "start-line",
          "end-line",
          "bar-repeats",
          "tempo",
          "beat",
          "dot",
          "value",
          "bar",
          "clef-type",
          "clef-level",
          "tuning",
          "voice",
          "chord",
          "stem",
          "grace",
          "grace-before",
          "grace-slash",
          "tremolo",
          "breaks-beam",
          "beam-dir",
          "name",
          "description",
          "author",
          "octave",
          "in-use",
          "level",
          "at",
          "accidental",
          "type",
          "keysignature",
          "keymap",
          "note",
          "tied",
          "ref",
          "barref",
          "symbol",
          "location",
          "lyrics",
          "slur",
          "beam",
          "dynamic",
          "tuplet",
          "slurs",
          "beams",
          "dynamics",
          "tuplets",
          "startref",
          "endref",
          "beamslotref",
          "staff-pos",
          "float",
          "text",
          "affects-both-staves",
          "extends-to-start",
          "extends-to-end",
          "dividend",
          "divisor",
          "x",
          "y",
          "foreign",
          "fsymbol",
          "symbol-for",
          "scale",
          "x-offset",
          "y-offset",
          "accidental-value",
          "global-x-offset",
          "local-x-offset",
          "fraction",
          "cents",
          "line-break",
          "samplepack",
          "midikey",
          "full-name",
          "kuvo-tuning"}},
        {"dynamic type words",
         {"CrescendoHairpin", "DecrescendoHairpin", "CrescendoDash", "DecrescendoDash", "Crescendo",
          "Decrescendo", "mP", "P", "PP", "PPP", "mF", "F", "FF", "FFF", "sFz", "sFp"}},
        {"musicxml type words", {"start", "begin", "stop", "end", "continue", "begin", "sound"}},
        {"articulation locations", {"above", "below", "above-", "below-"}},
        {"bar-symbol side", {"left", "right"}},
        {"musicxml ornament word", {"tremolo"}},
        {"symbol words",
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
          "senyoya"}},
        {"musicxml navigation words",
         {"coda", "segno", "dcalfine", "dcalcoda", "dsalfine", "dsalcoda", "tocoda", "fine"}},
        {"symbol kind word", {"accidental"}},
        {"instrument words",
         {"piano", "kanun", "ud", "ney", "baglama", "kemence", "keman", "sinewave", "sawtooth", "bendir",
          "darbuka", "kudum", "tef", "tanbur"}},
        {"group-line words", {"none", "brace", "bracket"}},
        {"accidental step words of older score files",
         {"-2", "+2", "-4", "+4", "-1", "+1", "-3", "+3", "0", "none", "-5", "+5"}},
        {"bar-line words",
         {"none", "single", "singlesecond", "double", "doublethick", "repeat", "repeatsecond", "dash"}},
        {"clef words", {"alto", "bass", "treble", "neutral"}},
        {"stem words", {"auto", "up", "down"}},
        {"beam-direction words", {"auto", "left", "right"}},
        {"sample-pack xml names",
         {"instrument", "sample", "frequency", "level", "loop-mode", "none", "forward", "forward-backward",
          "loop-start", "loop-end", "attack", "release", "pitched", "monophonic"}},
        {"flow words", {"western-traditional", "turkish-traditional"}},
        {"font families",
         {"Georgia", "Georgia", "Georgia", "Times New Roman", "Times New Roman", "Times New Roman",
          "Times New Roman"}},
        {"built-in accidental identifiers",
         {"{0579fb96-3b6b-4a00-aa87-136b46bae5c5}", "{e579f834-e2c7-4b7e-aece-026f1b8a0943}",
          "{1289d5a3-3476-41ee-b7cd-7fd13c0cdbb9}", "{ae4f4788-2d2c-4a0c-85ea-84e6dc9b5a14}",
          "{d1c3d460-dc98-4203-a76d-c776425feaf3}", "{52145915-71ea-4b26-9ba9-84e88e967759}",
          "{579ddb1f-41c7-4f6b-9084-f6bbe6e1535e}", "{ee279e49-9ddb-46f3-9cb6-9a1b1d46a416}",
          "{ef7bf158-9634-4510-9adc-6020d856ec7d}", "{b5477334-64a1-449b-9fc7-5375cce14ea5}",
          "{17adf743-dff1-4232-8e85-e3dcb7a51d5b}", "{fe3e8215-557d-4520-ab32-a8a8adb29741}",
          "{e21420c2-a9dd-456d-ba30-a3c335e74f7c}", "{1b640f6f-f786-4f66-ab4b-961a26d2791d}",
          "{f401c6e1-f27c-4f2c-bc16-13e5bcb080b5}", "{f3f97332-61eb-4399-b970-d0b1e83fafa1}",
          "{f54ca4ab-b8b2-4944-a18e-3d9f6deb7fa1}", "{d77e782b-574a-40de-a50c-c237d2e36ce0}",
          "{8accc46c-150c-4827-b520-77dcad04d93b}", "{9d95b6ec-c150-45ca-b2ec-d86bd17f4c73}",
          "{ce58e92e-8a43-49c0-9afc-54e7b2bf1dc7}", "{fe24a128-8d05-4dc3-8477-87b9b218102b}",
          "{f705b020-6097-4b3b-98ba-f85f1b4d2753}", "{adf3a68d-41fb-43d5-a46e-4130514e85ea}",
          "{c847730b-8e67-478a-b34f-01887195e663}", "{34f50c3e-8fba-4c2a-9ae8-07cf2978b889}",
          "{c01b01c2-ce82-4054-b542-f3938115d461}"}},
        {"musicxml accidental names",
         {"natural",
          "slash-flat",
          "double-slash-flat",
          "flat-flat",
          "slash-quarter-sharp",
          "slash-sharp",
          "double-sharp",
          "sharp-1",
          "flat-1",
          "sharp-2",
          "sharp-3",
          "flat-2",
          "flat-3",
          "sharp-5",
          "flat-4",
          "sharp",
          "flat",
          "quarter-sharp",
          "quarter-flat",
          "three-quarters-sharp",
          "three-quarters-flat"}},
        {"converter element tags", {"P", "I", "Slur", "Dynamic"}},
    };
    return groups;
}

} // namespace

// Holds no data of its own. The expected values come from the table above or stand in the test
// that uses them, so the tests do not depend on the order in which they run.
class TestSharedConstants : public QObject
{
    Q_OBJECT
private slots:
    void collectionsHaveTheirSizes()
    {
        // The groups in the table must add up to the same number. The two checks together rule out
        // extra words after the last group, which the comparison group by group would not notice.
        QCOMPARE(SharedConstants::allInOrder().size(), 344);
        // Counts entries and not different words: "Mode", "State", "Position" and "Size" each
        // occur twice among the 56.
        QCOMPARE(SettingsKeys::allInOrder().size(), 56);
        QCOMPARE(SharedConstants::builtinAccidentalIds().size(), 27);
        // There are fewer names here than built-in identifiers, 21 against 27, so the two lists
        // cannot be matched one to one by index.
        QCOMPARE(SharedConstants::musicXmlAccidentalNames().size(), 21);
    }

    // Turns each group into a row of its own, so a failure names the group in which the words
    // differ instead of an index into one long list.
    void groupsHoldTheirWordsInOrder_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QStringList>("words");
        // Holds the number of words in the groups already passed, which is the index where the
        // next group starts.
        int offset = 0;
        for (const ConstantGroup &group : expectedSharedConstantGroups()) {
            // The offset goes into the row before this group's size is added. The first group
            // starts at 0 and has 5 words, the second starts at 5 and has 14, so the third starts
            // at 19.
            QTest::newRow(group.name) << offset << group.words;
            offset += group.words.size();
        }
        // After the loop the offset is the sum of the group sizes. This fails if a word is added
        // to or dropped from the table without a change to the total.
        QCOMPARE(offset, 344);
    }

    void groupsHoldTheirWordsInOrder()
    {
        // The names and types must be those given to addColumn, or Qt Test stops with an
        // assertion.
        QFETCH(int, offset);
        QFETCH(QStringList, words);
        // mid returns fewer words when the list ends early, so a list that is too short shows up
        // as an ordinary mismatch and not as a read past its end.
        QCOMPARE(SharedConstants::allInOrder().mid(offset, words.size()), words);
    }

    // Checks the two lists that can also be reached by their own functions against the same table
    // as the full list, so the separate lists and the full one cannot drift apart unnoticed.
    void namedListsMatchTheirGroups()
    {
        for (const ConstantGroup &group : expectedSharedConstantGroups()) {
            // Wrapping the name in a QByteArray compares its characters; two plain char pointers
            // would be compared by address.
            if (QByteArray(group.name) == "built-in accidental identifiers")
                QCOMPARE(SharedConstants::builtinAccidentalIds(), group.words);
            if (QByteArray(group.name) == "musicxml accidental names")
                QCOMPARE(SharedConstants::musicXmlAccidentalNames(), group.words);
        }
    }

    // Words whose exact spelling other code depends on by name.
    void keyConstantsReadTheirWords()
    {
        using namespace SharedConstants;
        // The second part is spelled with a single s before the last i, unlike "staccatissimo".
        // The table holds the same spelling, so correcting it in one place alone breaks a test.
        QCOMPARE(symbolInvertedStaccatisimo, QStringLiteral("inverted-staccatisimo"));
        QCOMPARE(accidentalSemitoneSharp, QStringLiteral("{9d95b6ec-c150-45ca-b2ec-d86bd17f4c73}"));
        // Ties the named constant to its place in the list. Index 19 is the twentieth identifier
        // in the table, so an entry inserted before it would fail here even though the constant
        // itself is unchanged.
        QCOMPARE(builtinAccidentalIds().at(19), accidentalSemitoneSharp);
        QCOMPARE(builtinAccidentalIds().at(0), accidentalNatural);
        // The copies are built after their source.
        for (const QString &family : {textFontFamily, titleFontFamily, staffNameFontFamily})
            QCOMPARE(family, QStringLiteral("Georgia"));
        // Within one source file such objects are initialised in the order of their definitions. A
        // family copied from a string defined further down would be copied too early and would not
        // read as the expected name.
        for (const QString &family :
             {tupletFontFamily, tempoFontFamily, columnTextFontFamily, barNumberFontFamily})
            QCOMPARE(family, QStringLiteral("Times New Roman"));
    }

    void builtinIdentifiersAreDistinctUuids()
    {
        // Collects parsed values instead of text, so two spellings of one identifier, differing
        // only in letter case, would count as the same.
        QSet<QUuid> seen;
        for (const QString &id : SharedConstants::builtinAccidentalIds()) {
            const QUuid uuid(id);
            // QUuid turns malformed text into a null value without reporting an error, so this is
            // where a mistyped identifier is caught. The message prints the text concerned.
            QVERIFY2(!uuid.isNull(), qPrintable(id));
            QCOMPARE(uuid.toString(), id); // braces, lower case: reproduced character for character
            seen.insert(uuid);
        }
        // A set keeps equal values once, so a single repeated identifier would leave 26.
        QCOMPARE(seen.size(), 27);
    }

    void settingsKeysInOrder()
    {
        // The order is part of the check. "Mode", "State", "Position" and "Size" follow
        // "MainWindow" and come again after "InputDevice", so the second run must not be removed
        // as a duplicate.
        const QStringList expected{"Sorvanel",
                                   "PrefLayout",
                                   "Language",
                                   "LastScheme",
                                   "En",
                                   "Tr",
                                   "WarnIncompat",
                                   "EnsureCursorVisible",
                                   "ShowInvisible",
                                   "ShowVoiceColor",
                                   "CleanUpAccidentals",
                                   "CleanUpTunings",
                                   "ImportFont",
                                   "Autobeam",
                                   "AccdAEU",
                                   "AccdQuarter",
                                   "AccdTFM",
                                   "AccdHelm",
                                   "Scale12",
                                   "ScaleMaqam",
                                   "ScaleMicro",
                                   "Sound",
                                   "SoundOut",
                                   "OutputLatency",
                                   "Volume",
                                   "Autopan",
                                   "AuditionNotes",
                                   "Reverb",
                                   "MetronomeInstrument",
                                   "Appearance",
                                   "RenderQuality",
                                   "PaperColor",
                                   "OpenGL",
                                   "MainWindow",
                                   "Mode",
                                   "State",
                                   "Position",
                                   "Size",
                                   "WorkingFolder",
                                   "MidiExportMode",
                                   "MidiPitchBendRange",
                                   "Text",
                                   "LyricsFont",
                                   "FloaterFont",
                                   "MIDI",
                                   "InputDevice",
                                   "Mode",
                                   "State",
                                   "Position",
                                   "Size",
                                   "FollowCursor",
                                   "CopyToGrandStaff",
                                   "Metronome",
                                   "Update",
                                   "Notify",
                                   "RemoteCounter"};
        QCOMPARE(SettingsKeys::allInOrder(), expected);
        // Both names hold the word "Mode", so the key by itself cannot tell which of the two
        // windows a stored value belongs to.
        QCOMPARE(SettingsKeys::mainWindowMode, SettingsKeys::midiStudioMode);
    }

    void archiveWordsAndPitchClasses()
    {
        // Gathers four separate constants into one list, so a single comparison covers them and a
        // failure reports the index of the first that differs.
        QCOMPARE(QStringList({ArchiveConstants::databaseDriver, ArchiveConstants::archiveName,
                              ArchiveConstants::missingValue, ArchiveConstants::newDatabaseVersion}),
                 QStringList({"QSQLITE", "Archive", "?????", "none"}));
        // Starts at C and goes up in semitones, with the raised notes written as sharps and never
        // as flats. The index is the pitch class, from 0 for C to 11 for B.
        const QStringList names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(PitchClassNames::names[i], names.at(i));
        // The name depends on the remainder after division by 12: 61 is 5 times 12 plus 1, which
        // gives index 1.
        QCOMPARE(PitchClassNames::forMidiKey(61), QStringLiteral("C#"));
        // The highest MIDI key: 127 is 10 times 12 plus 7, which gives index 7.
        QCOMPARE(PitchClassNames::forMidiKey(127), QStringLiteral("G"));
        // A key below zero has to wrap round to index 11. In C++ the remainder of -1 by 12 is -1,
        // which used directly as an index would read before the start of the names.
        QCOMPARE(PitchClassNames::forMidiKey(-1), QStringLiteral("B"));
    }
};

// Supplies the program's entry point for this class. The moc file follows it because the Q_OBJECT
// class is defined in this source file.
KUVO_TEST_MAIN(TestSharedConstants)
#include "tst_sharedconstants.moc"
