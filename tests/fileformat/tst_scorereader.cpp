/*
 * Feeds score XML to the reader and checks either the NPaper it builds or the way it refuses the
 * text. Most tests take one small valid score, edit it as plain text, pass it through read() and
 * look at the paper and at the messages that RecordingReporter kept. A refused score still yields
 * a paper, marked loadFailed, so the tests inspect the same object in both cases. The header tests
 * use a bare root element instead, and one test loads an older file. The count tests also run
 * NScoreXmlReader without a paper and compare its tallies with those of the finished score.
 */
#include "common/progresswatch.h"
#include "common/testmain.h"
#include "common/turkishinterface.h"

#include <QScopedPointer>

#include "fileformat/builtscorecounts.h"
#include "fileformat/nscorexmlreader.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nnote.h"
#include "score/items/nsyllable.h"
#include "score/items/ntempo.h"
#include "score/npaper.h"
#include "score/scorefixture.h"
#include "score/sharedconstants.h"

using namespace NObjects;
namespace SC = SharedConstants;

namespace {

// Has to equal the attributes of chord 12 in the score file character for character, because the
// chord rows of the fault table search for the tag built from it. Other tests use it to write
// further chords, so they inherit value 8, no dots, no grace and automatic stem and beam
// direction.
const char *const chordAttributes = "stem=\"auto\" value=\"8\" dot=\"0\" grace=\"no\" grace-before=\"no\" "
                                    "grace-slash=\"no\" tremolo=\"0\" breaks-beam=\"no\" beam-dir=\"auto\"";

// A small score that holds one element of nearly every kind, each section
// on a line of its own. The faults of the table below are edits of it.
QString validScore()
{
    // KUVO_TEST_DATA must expand to a string literal, since it is joined to the path by literal
    // concatenation inside QStringLiteral.
    QFile file(QStringLiteral(KUVO_TEST_DATA "/fileformat/score.kvxml"));
    // A file that cannot be opened gives an empty string rather than a failure here, because the
    // Qt Test check macros return from a void function and this one returns a value. Tests that
    // look for an empty or unmatched text then report it.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The small score with `from` replaced by `to`; empty when it does not
// hold `from`.
QString validScoreEdited(const QString &from, const QString &to)
{
    QString text = validScore();
    // An empty `from` means no edit, which the rows that use the score as written rely on. It has
    // to be caught before the replacement below, because QString::replace with an empty search
    // string would insert `to` around every character.
    if (from.isEmpty())
        return text;
    // Every occurrence of `from` is replaced, unlike in the fault table, which edits only the
    // first one. The empty result for a missing `from` lets a caller notice that the score file
    // has changed and its row no longer edits anything.
    return text.contains(from) ? text.replace(from, to) : QString();
}

// The caller owns the paper, also when the reading failed, so each test puts it in a
// QScopedPointer.
NPaper *read(const QString &text)
{
    return ScoreFixture::readScore(text, NPaper::InputScoreXml);
}

// Gives a self-closed root without children, so whatever the reader reports comes from the
// attributes of the header alone.
QString rootWith(const QString &attributes)
{
    return QStringLiteral("<score %1/>").arg(attributes);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// slot of the same name without the ending then runs once for each row, fetching the columns by
// name; the names and types given to QFETCH must therefore match those given to addColumn.
class TestScoreReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and before each row of a table. The reporter is one
    // shared instance, and several tests require exactly one message or none, so messages left
    // from the row before would make them fail.
    void init() { RecordingReporter::instance()->clear(); }

    void validScoreReads()
    {
        QScopedPointer<NPaper> paper(read(validScore()));
        QVERIFY(!paper->loadFailed);
        QVERIFY(RecordingReporter::instance()->messages.isEmpty());
        QCOMPARE(paper->pageWidth, 1015.0f);
        QCOMPARE(paper->titleItem->toPlainText(), QStringLiteral("Song"));
        QCOMPARE(paper->accidentals.size(), 1);
        QCOMPARE(paper->tunings.size(), 1);
        QVERIFY(paper->tunings.first().id != QUuid()); // a new identifier, not the file's text
        QCOMPARE(paper->tunings.first().keyMap.size(), 1);
        QCOMPARE(paper->staffGroups.size(), 1);
        const QList<NLineSlot *> columns = ScoreFixture::allColumns(paper.data());
        QCOMPARE(columns.size(), 1);
        NBar *bar = columns.first()->bars.first();
        // The bar names its tuning as t1 in the file, while the tuning got a new identifier on
        // reading, so equality here shows that the reference was translated along with it.
        QCOMPARE(bar->tuningId, paper->tunings.first().id);
        QCOMPARE(bar->leftSymbols.size(), 1);
        const QList<NBarSlot *> chords = bar->voices.at(0);
        QCOMPARE(chords.size(), 2);
        // The first half is needed because two chords without any beam would also compare equal.
        QVERIFY(chords.at(0)->beam && chords.at(0)->beam == chords.at(1)->beam);
        QCOMPARE(chords.at(0)->syllables.size(), 1);
        QCOMPARE(chords.at(0)->articulations[LocationAbove].size(), 1);
        QCOMPARE(columns.first()->tempoMark->noteValue, 4);
        QCOMPARE(paper->freeTexts.size(), 7); // six titles and the text on the first chord
        // The text is linked to chord 11 in the file, and the link becomes parenthood in the
        // scene: the chord is the parent item of the text.
        QCOMPARE(paper->freeTexts.last()->parentItem(), chords.at(0));
    }

    // Every fault stops the reading at once with its message, the line and
    // column where the reader stands, and a document that is marked failed
    // and holds nothing. Each row edits the valid score (pairs of from and
    // to); the reader stands just past the first '>' from the end of the
    // last edit, or past the text the row names.
    void faultsAreReportedWhereTheyStand_data()
    {
        // The edits are a flat list in which even entries are searched for and the odd entry after
        // each replaces it. An empty faultAfter means that the position is worked out from the
        // last edit.
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("faultAfter");

        // Covers the common row of a single edit. The strings are converted to QString inside the
        // call, so arguments that point into temporary byte arrays need to live only until it
        // returns.
        auto row = [](const char *name, const char *from, const char *to, const char *message,
                      const char *faultAfter = "") {
            QTest::newRow(name) << QStringList{QString::fromUtf8(from), QString::fromUtf8(to)}
                                << QString::fromUtf8(message) << QString::fromUtf8(faultAfter);
        };
        // The complete opening tag of chord 12. Searching for the whole tag makes an edit hit this
        // chord, although other chords may carry the same attribute text.
        const QByteArray chord12 = QByteArray("<chord ref=\"12\" ") + chordAttributes + ">";
        // Applies the change to a copy of the tag and hands over whole tags as the edit. A `from`
        // that the tag does not hold would leave it unchanged, and the row would then fail because
        // the score loads.
        auto chordRow = [&](const char *name, const char *from, const char *to, const char *message) {
            QByteArray changed = chord12;
            changed.replace(from, to);
            row(name, chord12.constData(), changed.constData(), message);
        };

        row("root of another name", "", "<other>", "XML: Invalid score file");
        row("flow", "turkish-traditional", "sideways", "XML: Invalid score flow type");
        // The page is 1015 wide, as validScoreReads checks, and 500 + 515 takes up all of it. The
        // row thus tests the exact limit, where no width is left for music.
        row("margins fill the page", "left=\"60.4167\" right=\"60.4167\"", "left=\"500\" right=\"515\"",
            "XML: Invalid layout");
        row("staff scale 0", "staff-scale=\"0.9\"", "staff-scale=\"0\"", "XML: Invalid layout");
        row("extra pages out of reason", "extra-pages=\"0\"", "extra-pages=\"5000\"", "XML: Invalid layout");
        row("title font", "font=\"Georgia,-1,28,5,50,0,0,0,0,0\"", "font=\"\"",
            "XML: Invalid font description");
        // The second symbol repeats the identifier of the first under another name and with
        // another value, so the collision must be found by identifier alone. The edit ends in '>',
        // which places the fault right after the second symbol's tag.
        row("symbol twice", "accidental-value=\"50\">&lt;svg/&gt;</fsymbol>",
            "accidental-value=\"50\">&lt;svg/&gt;</fsymbol><fsymbol "
            "id=\"{11111111-2222-3333-4444-555555555555}\" "
            "name=\"Again\" symbol-for=\"accidental\" scale=\"1\" x-offset=\"0\" y-offset=\"0\" "
            "accidental-value=\"0\"/>",
            "XML: Foreign symbol ID collision");
        row("symbol kind", "symbol-for=\"accidental\"", "symbol-for=\"\"",
            "XML: Invalid foreign symbol type");
        row("symbol scale", "scale=\"1\"", "scale=\"big\"", "XML: Invalid symbol scale factor");
        // Qt's number parsing takes inf and nan as numbers, so this row and the next need a check
        // that the parsed value is finite, not just that parsing worked.
        row("symbol x-offset", "x-offset=\"0\"", "x-offset=\"inf\"", "XML: Invalid symbol x-offset");
        row("accidental value", "accidental-value=\"50\"", "accidental-value=\"nan\"",
            "XML: Invalid accidental value");
        row("octave ratio 0", "octave=\"2\"", "octave=\"0\"", "XML: Invalid octave ratio");
        // 1e30 still fits a float, whose largest value is about 3.4e38, so it parses as a finite
        // number and has to be refused by its size.
        row("octave ratio huge", "octave=\"2\"", "octave=\"1e30\"", "XML: Invalid octave ratio");
        row("frequency 0", "value=\"440\"", "value=\"0\"", "XML: Invalid frequency value");
        row("level far off the staff", "<level at=\"0\"", "<level at=\"2147483647\"",
            "XML: Invalid staff level");
        // Begins with digits and would pass if only the leading part were read. The same holds for
        // 1-1 in the next row, so the whole text must be a number.
        row("level that is no number", "<level at=\"0\"", "<level at=\"999-2\"", "XML: Invalid staff level");
        row("key signature level that is no number", "5555}\" level=\"1\"", "5555}\" level=\"1-1\"",
            "XML: Invalid staff level");
        row("level that is empty", "<level at=\"0\"", "<level at=\"\"", "XML: Invalid staff level");
        row("key signature level that is empty", "5555}\" level=\"1\"", "5555}\" level=\"\"",
            "XML: Invalid staff level");
        // That no level was given is known only once the tuning ends, so the reader stands after
        // the closing tag. The position worked out from the edit would be the end of the element
        // that follows the removed one, hence the named text.
        row("no level", "<level at=\"0\" value=\"440\"/>", "", "XML: Missing frequency data", "</tuning>");
        row("key signature without id", "<keysignature id=\"{11111111-2222-3333-4444-555555555555}\"",
            "<keysignature", "XML: Invalid accidental ID");
        row("MIDI key 128", "midikey=\"60\"", "midikey=\"128\"", "XML: Invalid MIDI key");
        row("MIDI keymap level", "<keymap midikey=\"60\" level=\"0\"", "<keymap midikey=\"60\" level=\"low\"",
            "XML: Invalid MIDI keymap level");
        // The most negative 32-bit integer has no positive counterpart in that type, so a range
        // check that first negates the value or takes its absolute value would not work on it.
        row("MIDI keymap level most negative", "<keymap midikey=\"60\" level=\"0\"",
            "<keymap midikey=\"60\" level=\"-2147483648\"", "XML: Invalid MIDI keymap level");
        // The score has generation 4, where this element is refused although its attributes are
        // filled in. generationOneFile covers how the old accidental steps are mapped in a file of
        // the first generation.
        row("generation-1 accidental", "<level at=\"0\" value=\"440\"/>",
            "<level at=\"0\" value=\"440\"/><accidental type=\"+1\" value=\"3\"/>",
            "XML: Deprecated accidental element");
        row("tuning without id", "<tuning id=\"t1\"", "<tuning", "XML: Invalid ID");
        row("tuning id twice", "</tuning></tuninglist>", "</tuning><tuning id=\"t1\" octave=\"2\">",
            "XML: ID already defined");
        // The two texts differ in braces and letter case but stand for the same UUID. Comparing
        // them as text finds no repetition, so this clash shows up only after conversion and has a
        // message of its own, unlike the repeated t1 in the row above.
        row("one identifier in two spellings", "</tuning></tuninglist>",
            "</tuning><tuning id=\"{aaaaaaaa-2222-3333-4444-555555555555}\" octave=\"2\"><level at=\"0\" "
            "value=\"1\"/></tuning><tuning id=\"AAAAAAAA-2222-3333-4444-555555555555\" octave=\"2\">",
            "XML: ID clash");
        row("second tuning list", "</tuninglist>", "</tuninglist><tuninglist>", "XML: Misplaced tuning list");
        row("tuning after the list", "</tuninglist>", "</tuninglist><tuning id=\"t2\" octave=\"2\">",
            "XML: Misplaced tuning element");
        row("group line", "group-line=\"none\"", "group-line=\"\"", "XML: Invalid group line type");
        row("staff outside a group", "<staves>", "<staves><staff id=\"s0\"/>",
            "XML: Misplaced staff element");
        row("staff id twice", "<staff id=\"s1\"/>", "<staff id=\"s1\"/><staff id=\"s1\"/>",
            "XML: ID already defined");
        // Removing the staves is noticed only when the bars begin, so the fault is placed after
        // the opening bars tag and not where the text was cut.
        row("bars before staves",
            "<staves><staffgroup id=\"g1\" group-line=\"none\"><staff id=\"s1\"/></staffgroup></staves>", "",
            "XML: Staves must be set up before bars", "<bars>");
        // Needs two edits, since both the closing and the opening tag of the list have to go for
        // the document to stay well formed. The tuning itself remains, now outside any list, and
        // the message comes at the bars.
        QTest::newRow("tunings without a list")
            << QStringList{QStringLiteral("</tuninglist>"), QString(), QStringLiteral("<tuninglist>"),
                           QString()}
            << QStringLiteral("XML: Tuning must be set up before bars") << QStringLiteral("<bars>");
        row("second bars", "</line></bars>", "</line></bars><bars>", "XML: Misplaced bars element");
        row("empty beat number", "beatnumber=\"4\"", "beatnumber=\"\"",
            "XML: Invalid beat number in time signature");
        // 2147483647 is the largest 32-bit integer, so adding the two parts would overflow. The
        // text must be refused rather than give a wrapped, negative beat number.
        row("beat number overflows", "beatnumber=\"4\"", "beatnumber=\"2147483647+1\"",
            "XML: Invalid beat number in time signature");
        // The temporary byte array lives until the end of this statement, and row() copies its
        // text before that, so passing constData() is enough.
        row("beat number of 100,000 digits", "beatnumber=\"4\"",
            QByteArray("beatnumber=\"" + QByteArray(100000, '9') + "\"").constData(),
            "XML: Invalid beat number in time signature");
        row("beat value with plus", "beatvalue=\"4\"", "beatvalue=\"8+8\"",
            "XML: Invalid beat value in time signature");
        row("ending -1", "ending=\"0\"", "ending=\"-1\"", "XML: Invalid ending number");
        row("bar line", "start-line=\"none\"", "start-line=\"thick\"", "XML: Invalid bar line type");
        row("line break", "end-line=\"single\"", "end-line=\"single\" line-break=\"maybe\"",
            "XML: Invalid line break data");
        row("second tempo", "value=\"120\"/>", "value=\"120\"/><tempo beat=\"4\" dot=\"0\" value=\"60\"/>",
            "XML: Tempo mark already created");
        row("tempo of a zero note", "<tempo beat=\"4\"", "<tempo beat=\"0\"", "XML: Invalid tempo data");
        row("bar reference 0", "<bar ref=\"1\"", "<bar ref=\"0\"", "XML: Invalid bar reference");
        row("clef type", "clef-type=\"treble\"", "clef-type=\"soprano\"", "XML: Invalid clef type");
        row("clef level", "clef-level=\"2\"", "clef-level=\"two\"", "XML: Invalid clef level");
        // The message ends with the identifier as the file wrote it: t9 is appended to the fixed
        // text "XML: Invalid tuning ID-1".
        row("unknown tuning", "tuning=\"t1\">", "tuning=\"t9\">", "XML: Invalid tuning ID-1t9");
        row("bar repeats", "tuning=\"t1\">", "tuning=\"t1\" bar-repeats=\"many\">",
            "XML: Invalid bar repeats value");
        // The score has a single staff, so the second bar of a group has no staff to stand on. The
        // edit leaves the group open, which does not matter because the reader stops at this bar.
        row("bar beyond the staves", "</bar></bargroup>",
            "</bar><bar ref=\"2\" clef-type=\"bass\" clef-level=\"6\" tuning=\"t1\"/>",
            "XML: Bar number exceeded defined staves");
        row("bar inside a chord", "<symbol type=\"staccato\" location=\"above\"/>",
            "<bar ref=\"3\" clef-type=\"bass\" clef-level=\"6\" tuning=\"t1\"/>",
            "XML: Misplaced bar element");
        row("bar symbol above", "location=\"left\"", "location=\"above\"",
            "XML: Invalid bar symbol location");
        row("symbol type", "type=\"coda\"", "type=\"codetta\"", "XML: Invalid symbol type");
        row("articulation location", "location=\"above\"", "location=\"over\"",
            "XML: Invalid articulation location");
        row("voice 4", "<voice id=\"0\">", "<voice id=\"4\">", "XML: Invalid voice target");
        row("voice in a voice", "<voice id=\"0\">", "<voice id=\"0\"><voice id=\"1\">",
            "XML: Misplaced voice element");
        // The replacement is empty, so the position is that of the first '>' after the cut, the
        // end of the chord tag that now stands directly in the bar.
        row("chord outside a voice", "<voice id=\"0\">", "", "XML: Invalid voice target");
        row("chord reference", "<chord ref=\"12\"", "<chord ref=\"twelve\"", "XML: Invalid chord reference");
        chordRow("stem", "stem=\"auto\"", "stem=\"sideways\"", "XML: Invalid stem type");
        chordRow("value 0", "value=\"8\"", "value=\"0\"", "XML: Invalid rhythmic value");
        chordRow("value out of reason", "value=\"8\"", "value=\"2147483647\"", "XML: Invalid rhythmic value");
        // 3 is neither zero nor out of reason, so this row needs a check against the real note
        // values and not just a range.
        chordRow("value of no note", "value=\"8\"", "value=\"3\"", "XML: Invalid rhythmic value");
        chordRow("dot -1", "dot=\"0\"", "dot=\"-1\"", "XML: Invalid rhythm dot");
        chordRow("grace", "grace=\"no\"", "grace=\"maybe\"", "XML: Invalid grace setting");
        chordRow("grace location", "grace-before=\"no\"", "grace-before=\"\"",
                 "XML: Invalid grace location setting");
        chordRow("grace slash", "grace-slash=\"no\"", "grace-slash=\"1\"",
                 "XML: Invalid grace slash setting");
        chordRow("tremolo out of reason", "tremolo=\"0\"", "tremolo=\"100000\"",
                 "XML: Invalid tremolo value");
        chordRow("beam breaking", "breaks-beam=\"no\"", "breaks-beam=\"x\"",
                 "XML: Invalid beam breaking value");
        chordRow("beam direction", "beam-dir=\"auto\"", "beam-dir=\"up\"", "XML: Invalid beam direction");
        chordRow("visible", "beam-dir=\"auto\"", "beam-dir=\"auto\" visible=\"seen\"",
                 "XML: Invalid visible state");
        // 1e300 is a valid double but far beyond what a float can hold.
        chordRow("global offset", "beam-dir=\"auto\"", "beam-dir=\"auto\" global-x-offset=\"1e300\"",
                 "XML: Invalid chord global x-offset");
        chordRow("local offset", "beam-dir=\"auto\"", "beam-dir=\"auto\" local-x-offset=\"-\"",
                 "XML: Invalid chord local x-offset");
        // Chord 11 made a leading grace note, for chord 12 to follow.
        const QStringList leadingGrace{
            QStringLiteral("<chord ref=\"11\" stem=\"auto\" value=\"8\" dot=\"0\" grace=\"no\" "
                           "grace-before=\"no\""),
            QStringLiteral("<chord ref=\"11\" stem=\"auto\" value=\"8\" dot=\"0\" grace=\"yes\" "
                           "grace-before=\"yes\"")};
        // The last edit turns on grace for chord 12 but leaves its grace-before at "no", which
        // makes it a trailing grace note right behind the leading one. The position follows from
        // that last edit, so it lies at the end of chord 12's tag.
        QTest::newRow("trailing grace after a leading one")
            << leadingGrace +
                   QStringList{
                       QStringLiteral("<chord ref=\"12\" stem=\"auto\" value=\"8\" dot=\"0\" grace=\"no\""),
                       QStringLiteral("<chord ref=\"12\" stem=\"auto\" value=\"8\" dot=\"0\" grace=\"yes\"")}
            << QStringLiteral("XML: Trailing grace note may not follow a leading grace note.") << QString();
        row("note level", "<note level=\"1\"", "<note level=\"high\"", "XML: Invalid note level");
        row("note level out of reason", "<note level=\"1\"", "<note level=\"-99999\"",
            "XML: Invalid note level");
        row("tie", "<note level=\"1\" accidental=\"\" tied=\"no\"",
            "<note level=\"1\" accidental=\"\" tied=\"\"", "XML: Invalid tie value");
        row("lyrics font", "<lyrics font=\"Georgia,-1,18,5,50,0,0,0,0,0\"", "<lyrics font=\"\"",
            "XML: Invalid font description");
        // Replaces the closing tags of the line and the bars, so the beams element opens while the
        // bars are still being read. The row after this does the same with the floating texts.
        row("beams before the bars end", "</line></bars>", "<beams/>",
            "XML: Bars must be set up before beams");
        row("floating text before the bars end", "</line></bars>", "<text/>",
            "XML: Bars must be set up before floating text objects");
        row("beam on an unknown bar", "barref=\"1\"", "barref=\"99\"", "XML: Invalid bar reference");
        row("beam slot reference", "<beamslotref>12</beamslotref>", "<beamslotref>99</beamslotref>",
            "XML: Invalid chord reference");
        row("slur to nowhere", "<text>", "<slurs><slur staff-pos=\"auto\" startref=\"11\" endref=\"99\"/>",
            "XML: Invalid chord reference");
        // F is tied to one chord, while the ends 11 and 12 are two different ones. A hairpin with
        // the same ends is read without fault in spannersTheirItemsCannotDrawAreLeftOut.
        row("dynamic letter over two chords", "<text>",
            "<dynamics><dynamic staff-pos=\"auto\" affects-both-staves=\"no\" extends-to-start=\"no\" "
            "extends-to-end=\"no\" type=\"F\" startref=\"11\" endref=\"12\"/>",
            "XML: Invalid chord references for dynamic type");
        // Both numbers are 0, and the message must be the one for the divisor although the
        // dividend is written first.
        row("tuplet divisor first", "<text>",
            "<tuplets><tuplet staff-pos=\"auto\" dividend=\"0\" divisor=\"0\" startref=\"11\" "
            "endref=\"12\"/>",
            "XML: Invalid tuplet divisor");
        row("float x", "<float x=\"10\"", "<float x=\"ten\"", "XML: Invalid X coordinate");
        row("float linked to no number", "linked-to=\"11\"", "linked-to=\"eleven\"",
            "XML: Invalid linked object reference");
        row("float linked to nothing", "linked-to=\"11\"", "linked-to=\"99\"",
            "XML: Linked object reference not found");
        // The one row whose message has no "XML:" in front. The named text ends in a newline, so
        // the reader stands at the start of the next line, which is column 0.
        row("cut off", "</score>\n", "", "Premature end of document.", "</text>\n");

        // An element at fault in several ways reports the first fault in the
        // order its reader takes its attributes and rules.
        row("symbol scale before its offsets",
            "scale=\"1\" x-offset=\"0\" y-offset=\"0\" accidental-value=\"50\"",
            "scale=\"\" x-offset=\"-\" y-offset=\"inf\" accidental-value=\"nan\"",
            "XML: Invalid symbol scale factor");
        row("frequency before staff level", "<level at=\"0\" value=\"440\"",
            "<level at=\"2147483647\" value=\"0\"", "XML: Invalid frequency value");
        row("MIDI key before its level", "<keymap midikey=\"60\" level=\"0\"",
            "<keymap midikey=\"-1\" level=\"low\"", "XML: Invalid MIDI key");
        // All four attributes are wrong, and the bar line is reported although it is written last.
        // The order of checking is therefore fixed by the reader and does not follow the order in
        // the file.
        row("bar line before ending and beats",
            "beatnumber=\"4\" beatvalue=\"4\" ending=\"0\" start-line=\"none\"",
            "beatnumber=\"x\" beatvalue=\"y\" ending=\"-1\" start-line=\"thick\"",
            "XML: Invalid bar line type");
        row("unknown tuning before repeats", "tuning=\"t1\">", "tuning=\"t9\" bar-repeats=\"many\">",
            "XML: Invalid tuning ID-1t9");
        row("chord reference before stem", "<chord ref=\"12\" stem=\"auto\"",
            "<chord ref=\"twelve\" stem=\"sideways\"", "XML: Invalid chord reference");
        chordRow("rhythmic value before dot", "value=\"8\" dot=\"0\"", "value=\"0\" dot=\"-1\"",
                 "XML: Invalid rhythmic value");
        chordRow("beam breaking before beam direction", "breaks-beam=\"no\" beam-dir=\"auto\"",
                 "breaks-beam=\"often\" beam-dir=\"up\" visible=\"\"", "XML: Invalid beam breaking value");
        // Chord 12 breaks the rule on grace order and also has a meaningless grace slash. The rule
        // must be reported first, so it has to be checked before the slash is read.
        QTest::newRow("trailing grace before grace slash")
            << leadingGrace +
                   QStringList{
                       QStringLiteral("<chord ref=\"12\" stem=\"auto\" value=\"8\" dot=\"0\" grace=\"no\" "
                                      "grace-before=\"no\" grace-slash=\"no\""),
                       QStringLiteral("<chord ref=\"12\" stem=\"auto\" value=\"8\" dot=\"0\" grace=\"yes\" "
                                      "grace-before=\"no\" grace-slash=\"maybe\"")}
            << QStringLiteral("XML: Trailing grace note may not follow a leading grace note.") << QString();
        row("note level before tie", "<note level=\"1\" accidental=\"\" tied=\"no\"",
            "<note level=\"high\" accidental=\"\" tied=\"\"", "XML: Invalid note level");
        row("dynamic ends before its type", "<text>",
            "<dynamics><dynamic staff-pos=\"auto\" affects-both-staves=\"no\" extends-to-start=\"no\" "
            "extends-to-end=\"no\" type=\"Loud\" startref=\"11\" endref=\"99\"/>",
            "XML: Invalid chord reference");
        row("float x before font and link",
            "<float x=\"10\" y=\"20\" font=\"Georgia,-1,18,5,50,0,0,0,0,0\" linked-to=\"11\"",
            "<float x=\"ten\" y=\"20\" font=\"\" linked-to=\"99\"", "XML: Invalid X coordinate");
    }

    void faultsAreReportedWhereTheyStand()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, message);
        QFETCH(QString, faultAfter);
        QString text = validScore();
        int at = 0;
        QString to;
        // The edits are applied one after the other, each searched for in the text that the
        // earlier ones left. After the loop `at` and `to` describe the last edit, and the position
        // below is worked out from them.
        for (int i = 0; i + 1 < edits.size(); i += 2) {
            // Only the first occurrence is changed, so a search text in the table must be long
            // enough to be found first at the intended place.
            at = text.indexOf(edits.at(i));
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("the fixture has no ") + edits.at(i)));
            to = edits.at(i + 1);
            text.replace(at, edits.at(i).size(), to);
        }
        int position = 0;
        if (!faultAfter.isEmpty()) {
            position = text.indexOf(faultAfter);
            QVERIFY(position >= 0);
            position += faultAfter.size();
        } else {
            // The search starts at the last character of the replacement. A replacement that ends
            // in '>' is thus found itself, while one that ends inside a tag, such as value="0",
            // runs on to the end of that tag. For an empty replacement the start would fall one
            // character before the cut, and qMax moves it back to the cut.
            position = text.indexOf(QLatin1Char('>'), qMax(at, at + to.size() - 1)) + 1;
            QVERIFY(position > 0);
        }
        const int lineStart = text.lastIndexOf(QLatin1Char('\n'), position - 1) + 1;
        const int line = text.leftRef(position).count(QLatin1Char('\n')) + 1;
        const int column = position - lineStart;

        QScopedPointer<NPaper> paper(read(text));
        QVERIFY(paper->loadFailed);
        // Holds also for faults near the end of the file, when bars and tunings had already been
        // read, so a failed reading has to drop what it built up to then.
        QVERIFY(paper->lines.isEmpty());
        QVERIFY(paper->tunings.isEmpty());
        QCOMPARE(paper->freeTexts.size(), 6); // only the titles
        const QList<MessageReporter::Message> &boxes = RecordingReporter::instance()->messages;
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text,
                 QStringLiteral("The score could not be opened because of errors in the file."));
        QCOMPARE(boxes.first().informativeText, message);
        // The position goes only into the details of the box, while the informative text above
        // carries the bare message.
        QCOMPARE(boxes.first().detailedText,
                 QStringLiteral("Line: %1 Column: %2\n\n%3").arg(line).arg(column).arg(message));
        // A message may contain text from the file, such as the t9 of an unknown tuning. As plain
        // text it is shown as written and not interpreted as markup.
        QCOMPARE(boxes.first().format, Qt::PlainText);
    }

    // A score the reader refuses: the box comes up with no progress dialog
    // of the opening behind it.
    void refusalClosesTheProgressDialog()
    {
        ProgressWatch watch;
        MessageReporter::install(&watch);
        QScopedPointer<NPaper> paper(
            read(validScore().replace(QStringLiteral("value=\"440\""), QStringLiteral("value=\"0\""))));
        // Has to come before the first check. A failing check returns from the test at once, and
        // the reporter would then still point to `watch`, which lives on this function's stack;
        // later tests also expect their messages in the recording reporter.
        MessageReporter::install(RecordingReporter::instance());
        QVERIFY(paper->loadFailed);
        QCOMPARE(watch.messages.size(), 1);
        // One entry for the single box, and it is empty because no progress dialog was open when
        // the box came up. The check after it makes sure that none is left open once the reading
        // is over.
        QCOMPARE(watch.progressBehindBoxes, QStringList{QString()});
        QCOMPARE(ProgressWatch::openProgressDialogs(), QString());
    }

    // The faults found by the attribute reads and those found by the
    // element readers themselves speak the document's language.
    void faultsAreReportedInTurkish_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("attribute") << QStringLiteral("value=\"440\"") << QStringLiteral("value=\"0\"")
                                   << QStringLiteral("XML: Invalid frequency value");
        // Only the fixed part of the message is listed, since that part is what gets translated;
        // the reader adds the identifier t9 behind it.
        QTest::newRow("message with the file's text")
            << QStringLiteral("tuning=\"t1\">") << QStringLiteral("tuning=\"t9\">")
            << QStringLiteral("XML: Invalid tuning ID-1");
        QTest::newRow("misplaced element")
            << QStringLiteral("</line></bars>") << QStringLiteral("</line></bars><bars>")
            << QStringLiteral("XML: Misplaced bars element");
    }

    void faultsAreReportedInTurkish()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        // Must exist before the score is read, because the message is worded during the reading.
        TurkishInterface turkish;
        QVERIFY(turkish.isLoaded());
        const QString translated = QCoreApplication::translate("NObjects::NPaper", qPrintable(message));
        // QCoreApplication::translate gives back the source text when it finds no translation.
        // Without this check a missing entry would let an English message pass as Turkish.
        QVERIFY(translated != message);
        QScopedPointer<NPaper> paper(read(validScore().replace(from, to)));
        QVERIFY(paper->loadFailed);
        QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
        // Compares only the beginning, because the message for an unknown tuning goes on with the
        // identifier from the file. Calling first() is allowed here since the line above has made
        // sure that one message exists.
        QVERIFY2(RecordingReporter::instance()->messages.first().informativeText.startsWith(translated),
                 qPrintable(RecordingReporter::instance()->messages.first().informativeText));
    }

    // The header's flags and notice, and where it refuses the file.
    void headerMatrix_data()
    {
        QTest::addColumn<QString>("attributes");
        // Holds either the fault or the compatibility notice. The test tells them apart by the
        // "XML:" in front, so a notice must never begin that way.
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("older");
        QTest::addColumn<int>("flow");

        const QString format = QStringLiteral("format=\"Sorvanel ScoreXML\" creator=\"Kuvo 3.0 (Windows)\" ");
        // Begins with two line breaks because the same text is also appended to a fault message,
        // as errorInAnOlderFileCarriesTheNotice shows.
        const QString notice =
            QStringLiteral("\n\nThis score was saved with Kuvo 3.0 (Windows). It may not be "
                           "compatible with your version of Kuvo.");
        // Generation 4, version 4 is the point the other rows are measured against: it gives
        // neither flag nor notice. A higher version sets only the newer flag, a lower version or
        // generation only the older one.
        QTest::newRow("4.4") << format + "generation=\"4\" version=\"4\"" << QString() << false << false << 1;
        QTest::newRow("4.5") << format + "generation=\"4\" version=\"5\"" << notice << true << false << 1;
        QTest::newRow("3.4") << format + "generation=\"3\" version=\"4\"" << notice << false << true << 1;
        QTest::newRow("4.3") << format + "generation=\"4\" version=\"3\"" << notice << false << true << 1;
        // A higher generation is refused outright, whereas a higher version of the same generation
        // is read with a notice. Neither flag is set in this case, and the message quotes the
        // creator text of the file.
        QTest::newRow("5.1") << format + "generation=\"5\" version=\"1\""
                             << QStringLiteral(
                                    "XML: This score was saved with an incompatible version of Kuvo. "
                                    "Please upgrade to the following version to view the score:\n\n"
                                    "Kuvo 3.0 (Windows)")
                             << false << false << 1;
        for (const char *generation : {"", "0", "-2", "four"})
            QTest::newRow(qPrintable(QStringLiteral("generation '%1'").arg(QLatin1String(generation))))
                << format + QStringLiteral("generation=\"%1\" version=\"4\"").arg(QLatin1String(generation))
                << QStringLiteral("XML: Invalid score file") << false << false << 1;
        QTest::newRow("version 0") << format + "generation=\"4\" version=\"0\""
                                   << QStringLiteral("XML: Invalid score file") << false << false << 1;
        // Shows that the format name is compared without regard to case. The creator is left out
        // too, which is no fault.
        QTest::newRow("format in capitals")
            << QStringLiteral("format=\"SORVANEL SCOREXML\" generation=\"4\" version=\"4\"") << QString()
            << false << false << 1;
        QTest::newRow("other format") << QStringLiteral("format=\"Other\" generation=\"4\" version=\"4\"")
                                      << QStringLiteral("XML: Invalid score file") << false << false << 1;
        // The rows without a flow attribute give flow 1, so this one must give 0 to show that the
        // name was recognised in capitals and not just skipped.
        QTest::newRow("western flow in capitals")
            << format + "generation=\"4\" version=\"4\" flow=\"WESTERN-TRADITIONAL\"" << QString() << false
            << false << 0;
        // A refused flow leaves the paper at the default of 1.
        QTest::newRow("unknown flow")
            << format + "generation=\"4\" version=\"4\" flow=\"eastern\""
            << QStringLiteral("XML: Invalid score flow type") << false << false << 1;
    }

    void headerMatrix()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, error);
        QFETCH(bool, newer);
        QFETCH(bool, older);
        QFETCH(int, flow);
        QScopedPointer<NPaper> paper(read(rootWith(attributes)));
        const bool refused = error.startsWith(QLatin1String("XML:"));
        QCOMPARE(paper->loadFailed, refused);
        QCOMPARE(paper->savedByNewerVersion, newer);
        QCOMPARE(paper->savedByOlderVersion, older);
        QCOMPARE(paper->flow, flow);
        if (refused) {
            QCOMPARE(RecordingReporter::instance()->messages.size(), 1);
            QCOMPARE(RecordingReporter::instance()->messages.first().informativeText, error);
            // On a refusal the notice stays empty even if the version would call for one; what has
            // to be said is in the message box.
            QVERIFY(paper->compatibilityNotice.isEmpty());
        } else {
            QVERIFY(RecordingReporter::instance()->messages.isEmpty());
            QCOMPARE(paper->compatibilityNotice, error);
        }
    }

    // The notice of an older file follows the error that stopped it.
    void errorInAnOlderFileCarriesTheNotice()
    {
        // Lowering the generation makes the file an older one and so brings up the notice, while
        // the second edit adds the fault. Both are needed to see the two texts joined.
        QString text = validScore();
        text.replace(QStringLiteral("generation=\"4\""), QStringLiteral("generation=\"3\""));
        text.replace(QStringLiteral("ending=\"0\""), QStringLiteral("ending=\"-1\""));
        QScopedPointer<NPaper> paper(read(text));
        QVERIFY(paper->loadFailed);
        QCOMPARE(
            RecordingReporter::instance()->messages.first().informativeText,
            QStringLiteral("XML: Invalid ending number\n\nThis score was saved with Kuvo 3.3.3 (Windows). It "
                           "may not be compatible with your version of Kuvo."));
    }

    void generationOneFile()
    {
        QFile file(QStringLiteral(KUVO_TEST_DATA "/fileformat/generation1.kvxml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QScopedPointer<NPaper> paper(read(text));
        QVERIFY(!paper->loadFailed);
        QVERIFY(paper->savedByOlderVersion);
        // The identifier that the old step KeyStepPlus3 is mapped to. The checks below follow it
        // through the map, the key signature and a note, so all three must use the same
        // translation.
        const QUuid plusThree(SC::accidentalKucukMucennepSharp);
        QCOMPARE(paper->legacyAccidentalMap.value(KeyStepPlus3), plusThree);
        QCOMPARE(paper->tunings.first().keySignature.first().accidental, plusThree);
        const NBarSlot *chord =
            ScoreFixture::allColumns(paper.data()).first()->bars.first()->voices.at(0).first();
        QCOMPARE(chord->notes.value(0)->accidental, plusThree);
        QVERIFY(chord->notes.value(2)->accidental.isNull());
        // Counts the matches so that the test also fails when the symbol is missing or present
        // twice; the comparison inside the loop alone would pass if it were never reached.
        int changed = 0;
        for (const AccidentalSymbol &symbol : qAsConst(paper->accidentals))
            if (symbol.id == QUuid(SC::accidentalFazlaFlat)) {
                QCOMPARE(symbol.value, -33.0f);
                ++changed;
            }
        QCOMPARE(changed, 1);
    }

    // What the format leaves open, and what needs no element at all.
    void leniencies()
    {
        // A header alone is a complete score: tunings, staves and bars are required only once an
        // element that depends on them turns up.
        QScopedPointer<NPaper> bare(
            read(rootWith(QStringLiteral("format=\"Sorvanel ScoreXML\" generation=\"4\" version=\"4\""))));
        QVERIFY(!bare->loadFailed);
        QVERIFY(bare->lines.isEmpty() && bare->tunings.isEmpty() && bare->staffGroups.isEmpty());

        // Names in any case, elements from elsewhere, a preview.
        QString text = validScore();
        text.replace(QStringLiteral("<score "), QStringLiteral("<SCORE "));
        text.replace(QStringLiteral("</score>"),
                     QStringLiteral("<Preview>00ff</Preview><extra a=\"1\"/></SCORE>"));
        // XML itself is case sensitive, so a changed opening tag needs its closing tag changed in
        // the same way. Otherwise the document would be malformed and be refused for that reason,
        // not for the spelling of the name.
        text.replace(QStringLiteral("<bar ref=\"1\""), QStringLiteral("<Bar ref=\"1\""));
        text.replace(QStringLiteral("</bar>"), QStringLiteral("</Bar>"));
        QScopedPointer<NPaper> paper(read(text));
        QVERIFY(!paper->loadFailed);
        QCOMPARE(ScoreFixture::allColumns(paper.data()).first()->bars.first()->voices.at(0).size(), 2);
    }

    // A staff element that names nothing gives a staff that can be drawn,
    // not one of no lines and an empty range.
    void bareStaffKeepsTheDefaults()
    {
        QString text = validScore();
        // The first staff has no attribute but its id and so shows the defaults. The second asks
        // for a minimum of 30, above the default maximum of 18, and for 9999 lines, so both its
        // range and its line count have to be corrected.
        text.replace(QStringLiteral("<staff id=\"s1\"/>"),
                     QStringLiteral(
                         "<staff id=\"s1\"/><staff id=\"s2\" min=\"30\" lines=\"9999\" timbre=\"organ\"/>"));
        QScopedPointer<NPaper> paper(read(text));
        QVERIFY(!paper->loadFailed);
        const StaffRecord bare = paper->staffGroups.first().staves.at(0);
        QCOMPARE(bare.max, 18);
        QCOMPARE(bare.min, -10);
        QCOMPARE(bare.lines, 5);
        QCOMPARE(bare.black, -1);
        QCOMPARE(bare.timbre, 0); // a word outside the table is a kanun
        const StaffRecord odd = paper->staffGroups.first().staves.at(1);
        QVERIFY(odd.min <= odd.max);
        // 9999 lines are cut down to 64 and the staff is kept; unlike most faults in the table
        // above, an odd staff value does not stop the reading.
        QCOMPARE(odd.lines, 64);
    }

    // A beam holds chords of one voice of its own bar that no other beam
    // holds; the rest of what a file lists is left out, with a warning.
    void beamMembersItCannotHoldAreLeftOut()
    {
        QString text = validScore();
        // Adds a second voice with a chord that has a note, 13, and one that has none, 14. The
        // argument fills both places marked %1, since QString::arg replaces every occurrence of
        // the lowest marker.
        text.replace(
            QStringLiteral("</voice></bar>"),
            QStringLiteral("</voice><voice id=\"1\"><chord ref=\"13\" %1><note level=\"3\" accidental=\"\" "
                           "tied=\"no\"/></chord><chord ref=\"14\" %1/></voice></bar>")
                .arg(QLatin1String(chordAttributes)));
        // The first beam gets 13, a chord of the other voice, as an extra member. The second beam
        // lists 12, which the first one already holds, and 14.
        text.replace(
            QStringLiteral("</beam></beams>"),
            QStringLiteral("<beamslotref>13</beamslotref></beam><beam stem=\"up\" barref=\"1\">"
                           "<beamslotref>12</beamslotref><beamslotref>14</beamslotref></beam></beams>"));
        // Each call accounts for one warning, and Qt Test fails the test if an expected one does
        // not come. Three are therefore required, though the pattern leaves open their order and
        // which of the three chords each one names.
        for (int i = 0; i < 3; ++i)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("beam member 1[234] left out")));
        QScopedPointer<NPaper> paper(read(text));
        QVERIFY(!paper->loadFailed);
        const NBar *bar = ScoreFixture::allColumns(paper.data()).first()->bars.first();
        const NBeam *beam = bar->voices.at(0).first()->beam;
        // The first beam keeps exactly the chords of voice 0, so leaving out a member does not
        // cost a beam its other members.
        QCOMPARE(beam->slotList, bar->voices.at(0));
        QVERIFY(!bar->voices.at(1).first()->beam);
    }

    // A slur, dynamic or tuplet runs along one voice of one staff: ends
    // elsewhere leave the item out, with a warning.
    void spannersTheirItemsCannotDrawAreLeftOut()
    {
        QString text = validScore();
        text.replace(
            QStringLiteral("</voice></bar>"),
            QStringLiteral("</voice><voice id=\"1\"><chord ref=\"13\" %1><note level=\"3\" accidental=\"\" "
                           "tied=\"no\"/></chord></voice></bar>")
                .arg(QLatin1String(chordAttributes)));
        // Of each pair of slurs and dynamics the first runs from 11 to 12 within voice 0 and is
        // kept. The second ends on 13 in voice 1, as does the only tuplet, so three items are
        // dropped. They are put in before the floating texts, after the bars that define the
        // chords.
        text.replace(
            QStringLiteral("<text>"),
            QStringLiteral("<slurs><slur staff-pos=\"up\" startref=\"11\" endref=\"12\"/>"
                           "<slur staff-pos=\"auto\" startref=\"11\" endref=\"13\"/></slurs>"
                           "<dynamics><dynamic staff-pos=\"down\" affects-both-staves=\"no\" "
                           "extends-to-start=\"no\" extends-to-end=\"yes\" type=\"CrescendoHairpin\" "
                           "startref=\"11\" endref=\"12\"/><dynamic staff-pos=\"auto\" "
                           "affects-both-staves=\"no\" extends-to-start=\"no\" extends-to-end=\"no\" "
                           "type=\"Crescendo\" startref=\"12\" endref=\"13\"/></dynamics>"
                           "<tuplets><tuplet staff-pos=\"auto\" dividend=\"3\" divisor=\"2\" "
                           "startref=\"12\" endref=\"13\"/></tuplets><text>"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("a slur left out")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("a dynamic left out")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("a tuplet left out")));
        QScopedPointer<NPaper> paper(read(text));
        QVERIFY(!paper->loadFailed);
        QCOMPARE(paper->spanners.size(), 2); // the first slur and the hairpin
        const NBarSlot *chord =
            ScoreFixture::allColumns(paper.data()).first()->bars.first()->voices.at(0).first();
        // The left-out slur also starts on this chord. A count of 1 shows that it was dropped from
        // the chord as well and not just from the paper's list.
        QCOMPARE(chord->slurs.size(), 1);
        QCOMPARE(chord->dynamics.size(), 1);
    }

    void lyricsOfSeveralLinesAreVerses()
    {
        QString text = validScore();
        // The middle line is empty on purpose. It has to give an empty verse, because skipping it
        // would turn the third line into the second verse.
        text.replace(QStringLiteral(">la</lyrics>"), QStringLiteral(">la\n\nlo</lyrics>"));
        QScopedPointer<NPaper> paper(read(text));
        const NBarSlot *chord =
            ScoreFixture::allColumns(paper.data()).first()->bars.first()->voices.at(0).first();
        QCOMPARE(chord->syllables.size(), 3);
        QCOMPARE(chord->syllables.at(1)->toPlainText(), QString());
        QCOMPARE(chord->syllables.at(2)->toPlainText(), QStringLiteral("lo"));
    }

    // What the reader counts in a text before building anything is what
    // the score built from it holds: the budget is charged the same
    // before the build, after it, and when Save asks whether the file will
    // open again. (Text characters differ by a few: the window words the
    // headings and the tempo's number, and counts no names.)
    void countsBeforeTheBuildAreTheBuilds_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // These two columns hold expected numbers, because comparing both counts only with each
        // other would miss an error they share.
        QTest::addColumn<qint64>("restRunChords");
        QTest::addColumn<qint64>("restRunPairs");
        QTest::newRow("as written") << QString() << QString() << qint64(0) << qint64(0);
        QTest::newRow("lyric of three lines")
            << QStringLiteral(">la</lyrics>") << QStringLiteral(">la\n\nlo</lyrics>") << qint64(0)
            << qint64(0);
        const QString linked =
            QStringLiteral("<float x=\"10\" y=\"20\" font=\"Georgia,-1,18,5,50,0,0,0,0,0\" "
                           "linked-to=\"11\">hi</float>");
        // Repeats the linked text and adds one without a link, so the numbers of floating and of
        // linked texts differ. The last one has two Hebrew letters and a combining accent, which
        // gives the comparisons of combining marks and fallback characters more than Latin text.
        QTest::newRow("texts linked and placed")
            << linked
            << linked + linked +
                   QStringLiteral("<float x=\"1\" y=\"2\" "
                                  "font=\"Georgia,-1,18,5,50,0,0,0,0,0\">\u05e2\u05d1\u0301</float>")
            << qint64(0) << qint64(0);
        // The first tuplet spans chords 11 and 12, the second only chord 12, so that chord lies
        // under both.
        QTest::newRow("tuplets, one within the other")
            << QStringLiteral("</beams>")
            << QStringLiteral("</beams><tuplets><tuplet staff-pos=\"auto\" dividend=\"3\" divisor=\"2\" "
                              "startref=\"11\" endref=\"12\"/><tuplet staff-pos=\"up\" dividend=\"5\" "
                              "divisor=\"4\" startref=\"12\" endref=\"12\"/></tuplets>")
            << qint64(0) << qint64(0);
        // Each bar may start a line and draw its key signature there.
        const QString bar =
            QStringLiteral("<bargroup beatnumber=\"4\" beatvalue=\"4\" ending=\"0\" "
                           "start-line=\"none\" end-line=\"single\"><bar ref=\"%1\" "
                           "clef-type=\"treble\" clef-level=\"2\" tuning=\"t1\"/></bargroup>");
        // Two more groups join the one in the score, which makes three. The key signature has one
        // accidental, so the count to expect is 3.
        QTest::newRow("key signature in three bars")
            << QStringLiteral("</bargroup>\n</line>")
            << QStringLiteral("</bargroup>") + bar.arg(2) + bar.arg(3) + QStringLiteral("\n</line>")
            << qint64(0) << qint64(0);
        // A run that holds a rest on a staff of two voices is charged for its
        // chords and their pairs, also where the rest is the last chord read
        // before the spanner; on a staff of one voice, a rest stands once.
        const QString chord =
            QStringLiteral("<chord ref=\"%1\" stem=\"auto\" value=\"8\" dot=\"0\" grace=\"no\" "
                           "grace-before=\"no\" grace-slash=\"no\" tremolo=\"0\" "
                           "breaks-beam=\"no\" beam-dir=\"auto\">%2</chord>");
        const QString note = QStringLiteral("<note level=\"3\" accidental=\"\" tied=\"no\"/>");
        // Must match the file including its line breaks. The rows below search for it together
        // with the opening beams tag and write it out again after the new chords, so that the
        // closing tags stay in place.
        const QString barEnd = QStringLiteral("</voice></bar></bargroup>\n</line></bars>\n");
        // Closes the first voice and opens another without closing it; the closing tag at the
        // front of barEnd does that.
        const QString secondVoice = QStringLiteral("</voice><voice id=\"1\">") + chord.arg(20).arg(note);
        const QString slur =
            QStringLiteral("<slurs><slur staff-pos=\"auto\" startref=\"12\" endref=\"14\"/></slurs>");
        const QString tuplet =
            QStringLiteral("<tuplets><tuplet staff-pos=\"auto\" dividend=\"3\" divisor=\"2\" "
                           "startref=\"12\" endref=\"13\"/></tuplets>");
        // The slur runs over chords 12, 13 and 14, and 13 has no note and is the rest. That makes
        // 3 chords and 3 × 3 = 9 pairs.
        QTest::newRow("a slur over a rest, beside a second voice")
            << barEnd + QStringLiteral("<beams>")
            << chord.arg(13).arg(QString()) + chord.arg(14).arg(note) + secondVoice + barEnd + slur +
                   QStringLiteral("<beams>")
            << qint64(3) << qint64(9);
        // The tuplet covers 12 and the rest 13, so 2 chords and 2 × 2 = 4 pairs are charged.
        QTest::newRow("a tuplet ending on the last chord, a rest, beside a second voice")
            << barEnd + QStringLiteral("<beams>")
            << chord.arg(13).arg(QString()) + secondVoice + barEnd + tuplet + QStringLiteral("<beams>")
            << qint64(2) << qint64(4);
        // The same run as in the first slur row but without the second voice, so nothing is
        // charged for it.
        QTest::newRow("a slur over a rest on a staff of one voice")
            << barEnd + QStringLiteral("<beams>")
            << chord.arg(13).arg(QString()) + chord.arg(14).arg(note) + barEnd + slur +
                   QStringLiteral("<beams>")
            << qint64(0) << qint64(0);
    }
    void countsBeforeTheBuildAreTheBuilds()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(qint64, restRunChords);
        QFETCH(qint64, restRunPairs);
        const QString text = validScoreEdited(from, to);
        // Fails if the score file could not be read or no longer holds the text to edit. Without
        // it the row would go on to test an empty document.
        QVERIFY(!text.isEmpty());
        // Works without a paper, as it only checks and counts the text. refusalOf() has to run
        // before `counted` is read below, and its empty answer means that the text would be
        // accepted.
        NScoreXmlReader reader(nullptr);
        QCOMPARE(reader.refusalOf(text), QString());
        QScopedPointer<NPaper> paper(read(text));
        // value(0) is used instead of first() because the macro evaluates its message also when
        // the check passes, and the list is then empty.
        QVERIFY2(!paper->loadFailed,
                 qPrintable(RecordingReporter::instance()->messages.value(0).informativeText));
        const ReaderLimits::ScoreCounts before = reader.counted;
        const ReaderLimits::ScoreCounts built = BuiltScoreCounts::of(*paper);
        QCOMPARE(before.staves, built.staves);
        QCOMPARE(before.barGroups, built.barGroups);
        QCOMPARE(before.chords, built.chords);
        QCOMPARE(before.notes, built.notes);
        QCOMPARE(before.noteAccidentals, built.noteAccidentals);
        QCOMPARE(before.marks, built.marks);
        QCOMPARE(before.tuplets, built.tuplets);
        // The space at the end of the search text keeps the enclosing tuplets element from being
        // counted. This compares the tally with the text itself, independently of both counters.
        QCOMPARE(before.tuplets, qint64(text.count(QStringLiteral("<tuplet "))));
        QCOMPARE(before.floatingTexts, built.floatingTexts);
        QCOMPARE(before.linkedTexts, built.linkedTexts);
        QCOMPARE(before.combiningMarks, built.combiningMarks);
        QCOMPARE(before.fallbackCharacters, built.fallbackCharacters);
        QCOMPARE(before.keySignatureAccidentals, built.keySignatureAccidentals);
        // Holds because the key signature has a single accidental and is charged once for each bar
        // group. A score file with another key signature would need another factor here.
        QCOMPARE(built.keySignatureAccidentals, built.barGroups);
        QCOMPARE(before.spannedChords, built.spannedChords);
        QCOMPARE(before.restRunChords, restRunChords);
        QCOMPARE(built.restRunChords, restRunChords);
        QCOMPARE(before.restRunPairs, restRunPairs);
        QCOMPARE(built.restRunPairs, restRunPairs);
    }

    // Other writers may leave a tuning's level or a key signature's level
    // out: each is then level 0, as a value of 0 is.
    void missingLevelsAreLevelZero_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("written") << QString() << QString();
        // Leaves the attribute out altogether, which is allowed. An attribute that is present but
        // empty is a fault, as the rows on empty levels in the fault table show.
        QTest::newRow("no at") << QStringLiteral("<level at=\"0\"") << QStringLiteral("<level");
        QTest::newRow("no key signature level")
            << QStringLiteral("<keysignature id=\"{11111111-2222-3333-4444-555555555555}\" level=\"1\"")
            << QStringLiteral("<keysignature id=\"{11111111-2222-3333-4444-555555555555}\"");
        QTest::newRow("neither") << QStringLiteral(
                                        "<level at=\"0\" value=\"440\"/><keysignature "
                                        "id=\"{11111111-2222-3333-4444-555555555555}\" level=\"1\"/>")
                                 << QStringLiteral("<level value=\"440\"/><keysignature "
                                                   "id=\"{11111111-2222-3333-4444-555555555555}\"/>");
    }
    void missingLevelsAreLevelZero()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        const QString text = validScoreEdited(from, to);
        QVERIFY(!text.isEmpty());
        QScopedPointer<NPaper> paper(read(text));
        QVERIFY2(!paper->loadFailed,
                 qPrintable(RecordingReporter::instance()->messages.value(0).informativeText));
        const TuningRecord &tuning = paper->tunings.first();
        QCOMPARE(tuning.levels.keys(), QList<int>{0});
        QCOMPARE(tuning.levels.value(0), 440.0f);
        // The signature entry must survive without its level, and not be dropped for it.
        QCOMPARE(tuning.keySignature.size(), 1);
        // The expected level is read off the edited text: the first two rows still hold the
        // written level and expect 1, the last two have lost it and expect 0.
        QCOMPARE(tuning.keySignature.first().level,
                 text.contains(QLatin1String("5555}\" level=\"1\"")) ? 1 : 0);
    }

    void tuningKeyMapsStartEmpty()
    {
        // Each tuning's entries replace its whole default map, whether or
        // not an earlier tuning of the file had a map.
        QString text = validScore();
        // The second tuning has one key entry and the third has none. The order matters, because a
        // map carried over from the tuning before would show in the third.
        text.replace(QStringLiteral("</tuninglist>"),
                     QStringLiteral("<tuning id=\"t2\" octave=\"2\"><level at=\"0\" value=\"1\"/>"
                                    "<keymap midikey=\"61\" level=\"3\" accidental=\"\"/></tuning>"
                                    "<tuning id=\"t3\" octave=\"2\"><level at=\"0\" value=\"1\"/></tuning>"
                                    "</tuninglist>"));
        QScopedPointer<NPaper> paper(read(text));
        QVERIFY(!paper->loadFailed);
        // Only key 61 remains: neither the default entries nor key 60 of the first tuning may be
        // left in the map. The third tuning, without entries, keeps the full default map.
        QCOMPARE(paper->tunings.at(1).keyMap.keys(), QList<char>{61});
        QCOMPARE(paper->tunings.at(2).keyMap, TuningRecord().keyMap);
    }
};

// The include after this line brings in the meta-object code that moc generates. It is needed
// because a class with Q_OBJECT is defined in a source file here and not in a header.
KUVO_TEST_MAIN(TestScoreReader)
#include "tst_scorereader.moc"
