/*
 * Checks that the archive's readers take the right fields from a score file and mark it damaged
 * when the score window refuses it. The texts come from hand-made templates and from
 * writtenScore(), which builds a paper and lets the program's writer turn it into XML;
 * ScoreContainer::pack then makes file bytes of them. judgedFiles() changes the written score row
 * by row, and each row goes to the window, the skim and the XML reader, whose verdicts and records
 * must agree. RecordFields turns a record into a comparable list. The last tests read the older
 * tab-separated format.
 */
#include "common/testmain.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QVector>
#include <utility>

#include "archive/scoremetadatareader.h"
#include "archive/scorexmlskim.h"
#include "common/recordfields.h"
#include "common/recordingreporter.h"
#include "common/scoregenerator.h"
#include "fileformat/nscorexmlreader.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "fileformat/scorexml.h"
#include "fileformat/scorexmlcount.h"
#include "fileformat/scorexmlstructure.h"
#include "score/items/nbar.h"
#include "score/items/nsymbol.h"
#include "score/scorefixture.h"
#include "score/sharedconstants.h"
#include "score/textlimit.h"

using namespace ScoreMetadataReader;
using NObjects::NPaper;
namespace SC = SharedConstants;

namespace {

// Three distinct identifiers, so that a note's accidental can be followed to one symbol.
// fullScore() gives the third to two symbols on purpose, and foreignSymbolsReadAsTheWholeText()
// puts only the first two on notes, so a symbol with the third stays out of the expected names.
const char *const accidentalA = "{11111111-1111-1111-1111-111111111111}";
const char *const accidentalB = "{22222222-2222-2222-2222-222222222222}";
const char *const accidentalC = "{33333333-3333-3333-3333-333333333333}";

// The values the score window requires of the elements below: the index
// marks damaged a file the window refuses for one.
#define TEXT_FONT "font=\"Georgia,-1,28,5,50,0,0,0,0,0\""
// These are macros and not constants because they are pasted between string literals inside
// QStringLiteral, where the compiler joins adjacent literals into one. A const char pointer could
// not be joined this way.
#define SYMBOL_VALUES "symbol-for=\"accidental\" x-offset=\"0\" y-offset=\"0\" accidental-value=\"0\""
#define BAR_LINES "start-line=\"none\" end-line=\"single\" ending=\"0\""
// The tuning "t1" must match the id of the tuning that scoreAround() puts ahead of its tuning
// list. If one of the two changes alone, the bar names an undefined tuning and the rows expected
// to be undamaged turn damaged.
#define BAR_VALUES "ref=\"1\" clef-type=\"treble\" clef-level=\"2\" tuning=\"t1\""
// The chord's ref 11 differs from the bar's ref 1, so the two elements of the hand-made scores
// keep separate numbers.
#define CHORD_VALUES                                                                                         \
    "ref=\"11\" stem=\"auto\" value=\"8\" dot=\"0\" grace=\"no\" grace-before=\"no\" grace-slash=\"no\" "    \
    "tremolo=\"0\" breaks-beam=\"no\" beam-dir=\"auto\""

// A score with every header field the archive reads, made by hand: its
// elements stand where the window would not have them (staves outside a
// group, a bar outside a bar group, two symbols of one identifier), so the
// index lists it damaged, with every field it read.
QString fullScore()
{
    // The three-argument form of arg() fills the markers in one pass, and %3 is used three times:
    // for the second Koma, for Alpha and for one note. The blanks and empty lines in the title and
    // in " Düyek " are there for the cleaning: the title must come out as two lines, "Gül-i Nâr"
    // and "second line". The flow is written with capitals because the record is expected to hold
    // it in lower case.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<score format=\"Sorvanel ScoreXML\" generation=\"4\" version=\"4\" "
               "flow=\"Turkish-Traditional\">\n"
               " <title " TEXT_FONT ">  Gül-i  Nâr \n\n\n second   line </title>\n"
               " <subtitle " TEXT_FONT ">Şarkı</subtitle><composer " TEXT_FONT ">Dede Efendi</composer>\n"
               " <lyricist " TEXT_FONT ">Yahya Kemal</lyricist><author>Kuvo</author>\n"
               " <description>one\n\ntwo</description><keywords>aşk</keywords>\n"
               " <maqam " TEXT_FONT ">Hicaz</maqam><usul " TEXT_FONT ">Aksak</usul><usul " TEXT_FONT
               "> Düyek </usul>\n"
               " <tuning name=\"Hicaz\" in-use=\"yes\" octave=\"2\"/><tuning name=\"Rast\" in-use=\"no\" "
               "octave=\"2\"/>\n"
               " <fsymbol name=\"Koma\" id=\"%1\" scale=\"1\" " SYMBOL_VALUES "/>"
               "<fsymbol name=\"Bakiye\" id=\"%2\" scale=\"1\" " SYMBOL_VALUES "/>\n"
               " <fsymbol name=\"Koma\" id=\"%3\" scale=\"1\" " SYMBOL_VALUES "/>"
               "<fsymbol name=\"Alpha\" id=\"%3\" scale=\"1\" " SYMBOL_VALUES "/>\n"
               " <staff timbre=\"Kanun\"/><staff timbre=\"Ney\"/>\n"
               " <bar " BAR_VALUES "><bargroup beatnumber=\"9\" beatvalue=\"8\" " BAR_LINES "/>"
               "<bargroup beatnumber=\"9\" beatvalue=\"8\" " BAR_LINES "/>\n"
               "  <bargroup beatnumber=\"0\" beatvalue=\"4\" " BAR_LINES "/>\n"
               "  <symbol type=\"segno\" location=\"left\"/>\n"
               "  <chord " CHORD_VALUES "><note level=\"0\" tied=\"no\" accidental=\"%1\"/>"
               "<note level=\"1\" tied=\"no\" accidental=\"%2\"/><note level=\"2\" tied=\"no\"/>"
               "<note level=\"3\" tied=\"no\" accidental=\"%3\"/>\n"
               "   <symbol type=\"staccato\" location=\"above\"/></chord>\n"
               "  <symbol type=\"coda\" location=\"right\"/></bar>\n"
               "</score>\n")
        .arg(QLatin1String(accidentalA), QLatin1String(accidentalB), QLatin1String(accidentalC));
}

// A score of the writer's shape around a tuning list's content, with fields
// before and after the list: what comes before it (the foreign symbols) and
// the notes of its one chord. Its bar's tuning stands before them all.
QString scoreAround(const QString &tuningList, const QString &before = QString(),
                    const QString &notes = QStringLiteral("<note level=\"0\" tied=\"no\" accidental=\"\"/>"))
{
    // The first tuning is not in use, so "Bar's" never belongs to the expected tunings, although
    // the bar needs it to be defined. %2 stands before %1 in the text: foreign symbols come ahead
    // of the list. All markers are filled in one pass, so a percent sign in an inserted text is
    // left alone. The preview element is also an anchor, as other tests replace it by its exact
    // text "<preview>00</preview>".
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<score format=\"Sorvanel ScoreXML\" generation=\"4\" version=\"4\" "
               "flow=\"western-traditional\"><title " TEXT_FONT ">T</title>\n"
               "<tuning id=\"t1\" name=\"Bar's\" in-use=\"no\" octave=\"2\"><level value=\"440\"/></tuning>%2"
               "<tuninglist>%1</tuninglist>\n"
               "<staves><staffgroup id=\"g\" group-line=\"none\"><staff id=\"s\" "
               "timbre=\"Ney\"/></staffgroup>"
               "</staves>\n"
               "<bars><line><bargroup beatnumber=\"9\" beatvalue=\"8\" " BAR_LINES "><bar " BAR_VALUES
               "><voice id=\"0\"><chord " CHORD_VALUES ">"
               "%3</chord></voice></bar></bargroup></line></bars>\n"
               "<preview>00</preview></score>\n")
        .arg(tuningList, before, notes);
}

// The same text with a comment after its declaration: the reader then
// leaves the tuning list to the XML reader, as it reads any other text.
QString withComment(QString text)
{
    // The text must begin with an XML declaration. The position is that of "?>" plus its two
    // characters; without a declaration indexOf gives -1, and the comment would land at index 1,
    // inside the first tag.
    return text.insert(text.indexOf(QLatin1String("?>")) + 2, QLatin1String("<!-- -->"));
}

// A score of the writer's with every field the archive keeps: titles,
// metadata and flow, two tunings in use (one named and described with the
// characters the writer escapes), time signatures, a foreign accidental on
// a note, signs on the bars and two staves with their timbres.
QString writtenScore()
{
    // Four bars and two staves are the least the code below needs: it addresses columns 0 to 3,
    // and the expected timbres are those of two staves. judgedFiles() relies on the same shape
    // when it adds a third bar to a bar group or removes the second one.
    ScoreGenerator::Options options;
    options.bars = 4;
    options.staves = 2;
    options.spanners = true;
    QScopedPointer<NPaper> paper(ScoreGenerator::generate(options));
    paper->setTitleTexts(QStringLiteral("Gül-i Nâr"), QStringLiteral("Şarkı"), QStringLiteral("Dede Efendi"),
                         QStringLiteral("Yahya Kemal"), QStringLiteral("Hicaz"), QStringLiteral("Aksak"));
    paper->setMetaData(QStringLiteral("Kuvo"), QStringLiteral("one\ntwo"), QStringLiteral("aşk"));
    paper->flow = NObjects::FlowWesternTraditional;
    int timbre = 0;
    // std::exchange hands out the old value and stores the next, so the first staff gets timbre 0
    // and the second timbre 2. Different timbres let skimReadsWhatTheWriterWrites() check that
    // both staves are read, and in their order.
    for (StaffGroupRecord &group : paper->staffGroups)
        for (StaffRecord &staff : group.staves)
            staff.timbre = std::exchange(timbre, timbre + 2);
    // The name holds an ampersand, angle brackets, quotes and a tab, and the description a
    // carriage return, so the text reads back right only if writer and reader agree on escaping.
    // The identifier is new at each call: two calls of writtenScore() give texts that differ in
    // it, so identifiers must be taken from the same text they are inserted into.
    TuningRecord saba(QStringLiteral("Saba & <\"Hicaz\">\t2"));
    saba.id = QUuid::createUuid();
    saba.description = QStringLiteral("on A\r\nby ear");
    paper->tunings.append(saba);
    AccidentalSymbol koma;
    koma.kind = 1;
    koma.name = QStringLiteral("Koma & <1>");
    koma.svg = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0h4\"/></svg>");
    paper->accidentals.append(koma);
    const QList<NObjects::NLineSlot *> columns = ScoreFixture::allColumns(paper.data());
    // Only the second column's bars take the new tuning, so the tuning changes within the score.
    // The tuning has to be in the paper's list before a bar is given its identifier.
    for (NObjects::NBar *bar : qAsConst(columns.at(1)->bars))
        bar->setKeySignature(saba.id, true);
    // The accidental must sit on a note to be expected in the record: the readers' tests list the
    // names of symbols that notes use, not of every symbol defined. This chord in the third column
    // is what brings "Koma & <1>" into the result.
    ScoreGenerator::addChord(columns.at(2)->bars.at(0), 0, 4, {2}, koma.id);
    columns.at(3)->setBaseTimeSig(QStringLiteral("9"), QStringLiteral("8"));
    // Sign 20 goes to the first bar of column 0 and sign 21 to the first bar of column 1. The
    // record lists signs in the order of the bars, which is why the test expects the coda before
    // the segno.
    for (const int sign : {20, 21}) {
        NObjects::NBar *bar = columns.at(sign - 20)->bars.at(0);
        bar->addSymbol(new NObjects::NSymbol(paper.data(), bar, sign, 0), true, -1);
    }
    // The scoped pointer deletes the paper when the function returns; only the XML text leaves it.
    // Nothing built above may be used by a caller.
    return paper->toXml(nullptr);
}

// Whether the score window opens the text saved in a file: an empty text,
// or why it refuses it (the explanation of its box).
QString windowRefusal(const QString &text)
{
    // Packing and unpacking first sends the text through the container, as a saved file would go,
    // so the window and the index judge the same characters. The recorder is one shared instance,
    // so it is cleared before the reading; otherwise a box from an earlier text could be taken for
    // this one's reason.
    const QString read = ScoreContainer::unpack(ScoreContainer::pack(text));
    RecordingReporter::instance()->clear();
    QScopedPointer<NPaper> paper(ScoreFixture::readScore(read, NPaper::InputScoreXml));
    if (!paper->loadFailed)
        return QString();
    // An empty result means that the window opened the text, so a refusal that showed no box
    // returns the word "refused" instead. Where several boxes were shown, the last one counts.
    const QList<MessageReporter::Message> &boxes = RecordingReporter::instance()->messages;
    return boxes.isEmpty() ? QStringLiteral("refused") : boxes.last().informativeText;
}

// Turns the reason into a plain yes or no for tests that do not care why a text is refused.
bool windowOpens(const QString &text)
{
    return windowRefusal(text).isEmpty();
}

// The skim, where it takes a text, reads what the XML reader reads.
void compareReadings(const QByteArray &xml)
{
    // readSkimmedXml returns false for a text it leaves to the XML reader, and then there is
    // nothing to compare. A failing QCOMPARE returns from this helper only, so the calling test
    // goes on to its next line although the failure is recorded.
    ArchiveScoreRecord skimmed;
    if (readSkimmedXml(xml, &skimmed))
        QCOMPARE(RecordFields::of(skimmed), RecordFields::of(readWholeXml(xml)));
}

// A file the index must judge as the window does: whether the window opens
// it and, where it refuses it, the beginning of its reason (empty where the
// row does not name it).
struct Judged
{
    // The name becomes the name of the test row, and skimReadsWhatTheWriterWrites() also finds one
    // row by it.
    QString name;
    QString text;
    bool opens;
    // Compared with startsWith, so it may stop before the part of a message that varies, such as a
    // version. everyRefusalOfTheReaderIsJudged() also searches these texts for the messages in the
    // sources, so a reason shortened too far no longer covers its message there.
    QString refusal;
};

// The written score changed in one place each: what the window opens, and
// every kind of file it refuses, each refusal of the score reader at least
// once, in the first element of its kind or where the writer writes it.
QVector<Judged> judgedFiles()
{
    QVector<Judged> files;
    // A row without a reason is a row the window must open: the missing third argument sets both
    // `opens` and the empty refusal. The inputs are copied into QStrings at once, so callers may
    // pass qPrintable() or constData() of a temporary.
    const auto add = [&files](const char *name, const QString &text, const char *refusal = nullptr) {
        files.append({QString::fromUtf8(name), text, !refusal, QString::fromUtf8(refusal ? refusal : "")});
    };
    // For texts the window must refuse while the row leaves the reason open. Passing them to `add`
    // without a reason would claim the opposite, that the window opens them.
    const auto refused = [&files](const char *name, const QString &text) {
        files.append({QString::fromUtf8(name), text, false, QString()});
    };
    // Every row starts from this one text. Calling writtenScore() again would give its added
    // tuning another identifier, and rows that repeat an identifier through idOf() would no longer
    // clash with anything.
    const QString written = writtenScore();
    // The written text changed where it holds `at`.
    const auto at = [&written](const char *text) {
        // Anchors are looked up by text, and the first occurrence counts. A missing anchor ends
        // the whole run: with -1 as a position, a row could be left unchanged or changed elsewhere
        // and test something other than its name says.
        const int index = written.indexOf(QString::fromUtf8(text));
        if (index < 0)
            qFatal("The written score holds no %s", text);
        return index;
    };
    // Works on a copy, so the rows do not build on each other. The new text goes directly before
    // the first occurrence of the anchor; an anchor such as "</tuning>" therefore adds to the end
    // of the first tuning.
    const auto inserted = [&written, &at](const char *before, const QString &what) {
        return QString(written).insert(at(before), what);
    };
    // The length is counted in QString characters and not in bytes: "Gül-i Nâr" is 9 characters
    // but 11 bytes in UTF-8, and the byte count would remove two characters too many.
    const auto replaced = [&written, &at](const char *what, const QString &with) {
        return QString(written).replace(at(what), QString::fromUtf8(what).size(), with);
    };
    // The first tag of an element, and the text with it changed.
    const auto tagOf = [&written, &at](const char *element) {
        // The space after the name keeps "<bar " from finding "<bargroup" and "<staff " from
        // finding "<staffgroup". The result stops before the closing bracket, so an empty
        // element's tag ends in a slash. The search takes the first bracket, which works because
        // the writer escapes such characters inside attribute values.
        const int start = at(qPrintable(QStringLiteral("<%1 ").arg(QLatin1String(element))));
        return written.mid(start, written.indexOf(QLatin1Char('>'), start) - start);
    };
    // Sets one attribute in the first tag of an element. The blank in front of the name in the
    // pattern keeps "value" from matching inside "beatvalue", and "grace" followed by "=" does not
    // match "grace-before". An attribute the writer left out is added at the end of the tag,
    // before the slash of an empty element. The value goes between the quotes as it is, so it must
    // not hold a quote itself.
    const auto valued = [&written, &tagOf](const char *element, const char *attribute, const QString &value) {
        const QString tag = tagOf(element);
        const QRegularExpression old(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(attribute)));
        const QString set = QStringLiteral(" %1=\"%2\"").arg(QLatin1String(attribute), value);
        QString changed = tag;
        if (tag.contains(old))
            changed.replace(old, set);
        else
            changed.insert(tag.endsWith(QLatin1Char('/')) ? tag.size() - 1 : tag.size(), set);
        return QString(written).replace(written.indexOf(tag), tag.size(), changed);
    };
    // Gives the identifier as the writer wrote it, for rows that define the same thing twice. The
    // blank before "id" keeps the pattern off attribute names that merely end in those letters.
    const auto idOf = [&tagOf](const char *element) {
        return QRegularExpression(QStringLiteral(" id=\"([^\"]*)\"")).match(tagOf(element)).captured(1);
    };

    add("as written", written);
    // The instruction holds a tuning in use, a staff and a time signature. The row opens, and its
    // record must equal that of the unchanged score, so a reader that looked for elements inside
    // the instruction would add "Made up", the timbre or 3/2 and fail.
    add("an instruction holding sections",
        inserted("<foreign", QStringLiteral("<?kuvo <tuninglist><tuning name=\"Made up\" in-use=\"yes\"/>"
                                            "</tuninglist><staves><staff timbre=\"Ney\"/></staves><bars>"
                                            "<bargroup beatnumber=\"3\" beatvalue=\"2\"/></bars>?>")));
    refused("an instruction never closed before the symbols",
            inserted("<foreign", QStringLiteral("<?kuvo ")));
    add("a comment in the tuning list",
        inserted("<tuning ", QStringLiteral("<!-- <tuning name=\"Made up\" in-use=\"yes\"/> -->")));
    add("an instruction in the bars", inserted("<bargroup", QStringLiteral("<?kuvo ?>")));
    // The anchor plus 8 falls inside the attribute's name, between "page-num" and "bers", so the
    // NUL becomes part of the markup and not of a value.
    refused("a NUL byte in an attribute's name", QString(written).insert(at("page-numbers") + 8, QChar(0)));
    // Hexadecimal 100000041 needs 33 bits. A reader that kept only the lower 32 would see 41, the
    // letter A, and take the file for a good one.
    refused("a character reference past 32 bits",
            replaced("name=\"Saba", QStringLiteral("name=\"&#x100000041;Saba")));
    QString attributes;
    // The names a0 to a1999 all differ, so the element is not refused for a repeated attribute;
    // its sheer width is what the row is about.
    for (int i = 0; i < 2000; ++i)
        attributes += QStringLiteral(" a%1=\"\"").arg(i);
    refused("an element of 2,000 attributes after the bars",
            inserted("</score>", QStringLiteral("<wide%1/>").arg(attributes)));
    // The damage of these rows stands behind the last section the index keeps anything from. They
    // make sure that reading does not stop at the end of the bars and report the file as good.
    refused("an element left open after the bars", inserted("</score>", QStringLiteral("<oops>")));
    refused("text after the root", written + QStringLiteral("<score/>"));
    refused("an empty score after the bars", inserted("</score>", QStringLiteral("<score/>")));

    // Every value the window refuses, each in the first element of its kind
    // (the attribute added where the writer leaves it out).
    const struct
    {
        // Each row is one attribute set to one bad value through valued(), in the first element of
        // that name. The values cover unknown words, numbers out of range and text where a number
        // belongs. "nan" and "inf" are there because Qt's number parsing accepts them as numbers,
        // so a check for a failed conversion alone would let them pass.
        const char *element;
        const char *attribute;
        const char *value;
        const char *refusal;
    } refusedValues[] = {{"layout", "page-width", "0", "XML: Invalid layout"},
                         {"title", "font", "", "XML: Invalid font description"},
                         {"staffgroup", "group-line", "bogus", "XML: Invalid group line type"},
                         {"tuning", "octave", "0", "XML: Invalid octave ratio"},
                         {"level", "value", "0", "XML: Invalid frequency value"},
                         {"level", "at", "x", "XML: Invalid staff level"},
                         {"keymap", "midikey", "128", "XML: Invalid MIDI key"},
                         {"keymap", "level", "low", "XML: Invalid MIDI keymap level"},
                         {"fsymbol", "symbol-for", "bogus", "XML: Invalid foreign symbol type"},
                         {"fsymbol", "scale", "big", "XML: Invalid symbol scale factor"},
                         {"fsymbol", "x-offset", "x", "XML: Invalid symbol x-offset"},
                         {"fsymbol", "y-offset", "y", "XML: Invalid symbol y-offset"},
                         {"fsymbol", "accidental-value", "nan", "XML: Invalid accidental value"},
                         {"bargroup", "end-line", "bogus", "XML: Invalid bar line type"},
                         {"bargroup", "ending", "-1", "XML: Invalid ending number"},
                         {"bargroup", "line-break", "maybe", "XML: Invalid line break data"},
                         {"bargroup", "beatnumber", "x", "XML: Invalid beat number in time signature"},
                         {"bargroup", "beatvalue", "9999", "XML: Invalid beat value in time signature"},
                         {"bar", "ref", "0", "XML: Invalid bar reference"},
                         {"bar", "clef-type", "bogus", "XML: Invalid clef type"},
                         {"bar", "clef-level", "x", "XML: Invalid clef level"},
                         {"bar", "bar-repeats", "1000", "XML: Invalid bar repeats value"},
                         {"symbol", "type", "bogus", "XML: Invalid symbol type"},
                         {"symbol", "location", "bogus", "XML: Invalid bar symbol location"},
                         {"voice", "id", "4", "XML: Invalid voice target"},
                         {"note", "level", "999", "XML: Invalid note level"},
                         {"note", "tied", "maybe", "XML: Invalid tie value"},
                         {"lyrics", "font", "", "XML: Invalid font description"},
                         {"chord", "value", "3", "XML: Invalid rhythmic value"},
                         {"chord", "stem", "bogus", "XML: Invalid stem type"},
                         {"chord", "dot", "9", "XML: Invalid rhythm dot"},
                         {"chord", "grace", "maybe", "XML: Invalid grace setting"},
                         {"chord", "grace-before", "maybe", "XML: Invalid grace location setting"},
                         {"chord", "grace-slash", "maybe", "XML: Invalid grace slash setting"},
                         {"chord", "tremolo", "100", "XML: Invalid tremolo value"},
                         {"chord", "breaks-beam", "maybe", "XML: Invalid beam breaking value"},
                         {"chord", "beam-dir", "bogus", "XML: Invalid beam direction"},
                         {"chord", "visible", "maybe", "XML: Invalid visible state"},
                         {"chord", "global-x-offset", "inf", "XML: Invalid chord global x-offset"},
                         {"chord", "local-x-offset", "x", "XML: Invalid chord local x-offset"}};
    // The loop variable hides the lambda `refused` inside the loop, so the rows are added with
    // `add`. Element, attribute and value together form the row's name, for example: note level
    // "999".
    for (const auto &refused : refusedValues)
        add(qPrintable(QStringLiteral("%1 %2 \"%3\"")
                           .arg(QLatin1String(refused.element), QLatin1String(refused.attribute),
                                QLatin1String(refused.value))),
            valued(refused.element, refused.attribute, QLatin1String(refused.value)), refused.refusal);

    // The root.
    add("another format", replaced("format=\"Sorvanel ScoreXML\"", QStringLiteral("format=\"kuvo\"")),
        "XML: Invalid score file");
    // The message goes on with a version after the part given here, and the comparison by
    // startsWith leaves that part open.
    add("a later generation", replaced("generation=\"4\"", QStringLiteral("generation=\"5\"")),
        "XML: This score was saved with an incompatible version of Kuvo. Please upgrade to the following "
        "version");
    add("a flow of no word", replaced("flow=\"western-traditional\"", QStringLiteral("flow=\"free\"")),
        "XML: Invalid score flow type");

    // The order of the sections.
    const int barsAt = at("<bars>");
    // The 7 is the length of "</bars>", so the copied piece runs from the opening tag to the end
    // of the closing one.
    const int barsEnd = at("</bars>") + 7;
    add("the bars twice", QString(written).insert(barsEnd, written.mid(barsAt, barsEnd - barsAt)),
        "XML: Misplaced bars element");
    add("the tuning list twice", inserted("<staves>", QStringLiteral("<tuninglist/>")),
        "XML: Misplaced tuning list");
    add("the staves twice", inserted("<bars>", QStringLiteral("<staves/>")), "XML: Misplaced staves element");
    add("bars before the staves", inserted("<staves>", QStringLiteral("<bars/>")),
        "XML: Staves must be set up before bars");
    // The empty staves element comes first so that the bars are not refused for missing staves;
    // what remains to complain about is the tuning list, which this row is after.
    add("bars before the tuning list", inserted("<tuninglist>", QStringLiteral("<staves/><bars/>")),
        "XML: Tuning must be set up before bars");
    const struct
    {
        // Each name becomes an empty element put directly before the bars. Being empty, it offers
        // nothing to refuse except its place.
        const char *section;
        const char *refusal;
    } beforeTheBars[] = {{"beams", "XML: Bars must be set up before beams"},
                         {"slurs", "XML: Bars must be set up before slurs"},
                         {"dynamics", "XML: Bars must be set up before dynamics"},
                         {"tuplets", "XML: Bars must be set up before tuplets"},
                         {"text", "XML: Bars must be set up before floating text objects"}};
    for (const auto &early : beforeTheBars)
        add(qPrintable(QStringLiteral("%1 before the bars").arg(QLatin1String(early.section))),
            inserted("<bars>", QStringLiteral("<%1/>").arg(QLatin1String(early.section))), early.refusal);

    // The score's own elements. The window reads the metadata texts with
    // what their child elements hold, and reads no element inside them.
    refused("a title holding an element", replaced(">Gül-i Nâr<", QStringLiteral(">Gül-i <b/>Nâr<")));
    // These rows open, and the record must still equal that of the unchanged score: "Ku", the
    // child's "v" and "o" have to be joined to "Kuvo" again.
    add("an author holding an element", replaced(">Kuvo<", QStringLiteral(">Ku<i>v</i>o<")));
    add("a description holding an element", replaced(">one\ntwo<", QStringLiteral(">one<b/>\ntwo<")));
    add("keywords holding an element", replaced(">aşk<", QStringLiteral("><em>aşk</em><")));
    // Read as elements of the score, the staff without an id or the bar outside a bar group would
    // make the file refused. Since the row must open, both readers have to pass over them while
    // they collect the description.
    add("a description holding a staff and a bar",
        replaced(">one\ntwo<", QStringLiteral(">one<staff id=\"\"/>\n<bar/>two<")));

    // Staves.
    const QString staffGroup = QStringLiteral("<staffgroup id=\"%1\" group-line=\"none\">%2</staffgroup>");
    // Both templates take their id as %1; the group takes its content as %2, so a staff can be
    // filled first and then handed to the group.
    const QString staff = QStringLiteral("<staff id=\"%1\" timbre=\"ney\"/>");
    // The anchor "<staff " with its blank lies inside the first staff group, just before its first
    // staff, which puts the new group inside the old one.
    add("a staff group inside a staff group",
        inserted("<staff ", staffGroup.arg(QStringLiteral("inner"), QString())),
        "XML: Misplaced staff group element");
    add("a staff outside a staff group", inserted("<staffgroup", staff.arg(QStringLiteral("loose"))),
        "XML: Misplaced staff element");
    // An identifier given twice names one identifier twice; an id text
    // that is no identifier is given a new one, but its text is taken.
    add("a staff group given twice",
        inserted("</staves>", staffGroup.arg(idOf("staffgroup"), staff.arg(QStringLiteral("third")))),
        "XML: ID clash");
    add("a staff given twice", inserted("</staffgroup>", staff.arg(idOf("staff"))), "XML: ID clash");
    // The same identifier in capitals is other text but the same identifier. The expected clash
    // shows that identifiers are compared by value and not letter by letter.
    add("a staff given twice in capitals", inserted("</staffgroup>", staff.arg(idOf("staff").toUpper())),
        "XML: ID clash");
    add("two staves of one id text", inserted("</staffgroup>", staff.arg(QStringLiteral("s")).repeated(2)),
        "XML: ID already defined");
    add("a staff of no id", valued("staff", "id", QString()), "XML: Invalid ID");
    // maxLength is the longest text accepted, 9,999 characters going by the row names, so one more
    // is the smallest length to refuse. The rows on lyrics, titles, tempos and floating texts use
    // the same bound.
    refused("a staff name of 10,000 characters",
            valued("staff", "long-name", QString(TextLimit::maxLength + 1, QLatin1Char('a'))));

    // Tunings.
    const QString tuning = QStringLiteral("<tuning id=\"%1\" name=\"%1\" octave=\"2\">%2</tuning>");
    // The tuning template before this line uses %1 for both id and name and leaves out in-use. An
    // added tuning is therefore not expected among the tunings of a record, and rows that open can
    // still be compared with the unchanged score.
    const QString level = QStringLiteral("<level at=\"0\" value=\"440\"/>");
    add("a tuning given twice", inserted("</tuninglist>", tuning.arg(idOf("tuning"), level)),
        "XML: ID clash");
    // This tuning has no levels either, and an empty one is refused elsewhere for missing
    // frequency data. Expecting the clash here fixes the order of the checks: the identifier is
    // judged at the start tag, before the content.
    add("a tuning given again in its start tag",
        inserted("</tuninglist>",
                 QStringLiteral("<tuning id=\"%1\" name=\"A\" octave=\"2\"/>").arg(idOf("tuning"))),
        "XML: ID clash");
    add("two tunings of one id text",
        inserted("</tuninglist>", tuning.arg(QStringLiteral("t"), level).repeated(2)),
        "XML: ID already defined");
    add("a tuning inside a tuning", inserted("</tuning>", tuning.arg(QStringLiteral("inner"), level)),
        "XML: Misplaced tuning element");
    add("a tuning after the tuning list", inserted("<staves>", tuning.arg(QStringLiteral("late"), level)),
        "XML: Misplaced tuning element");
    add("tunings before the tuning list",
        inserted("<tuninglist>", tuning.arg(QStringLiteral("early"), level)));
    add("a tuning without levels", inserted("</tuninglist>", tuning.arg(QStringLiteral("empty"), QString())),
        "XML: Missing frequency data");
    add("a level outside a tuning", inserted("<staves>", level), "XML: Misplaced level element");
    // Without its "at" attribute the first level has to count as level 0, which is what was
    // written there; the row must open.
    add("a missing level is level 0", replaced("<level at=\"0\"", QStringLiteral("<level")));
    add("a key signature outside a tuning",
        inserted("<staves>",
                 QStringLiteral("<keysignature id=\"%1\" level=\"0\"/>").arg(QLatin1String(accidentalA))),
        "XML: Misplaced key signature element");
    add("a key signature of no accidental",
        inserted("</tuning>", QStringLiteral("<keysignature id=\"\" level=\"0\"/>")),
        "XML: Invalid accidental ID");
    // Builds as many key signatures as the limit, with levels counting from 0. The limit itself is
    // already too many, as the next two rows show: 32 are refused and 31 open.
    QString accidentals;
    for (int i = 0; i < ReaderLimits::keySignatureLimit; ++i)
        accidentals +=
            QStringLiteral("<keysignature id=\"%1\" level=\"%2\"/>").arg(QLatin1String(accidentalA)).arg(i);
    refused("a key signature of 32 accidentals", inserted("</tuning>", accidentals));
    // Searching from position 1 skips the tag at the very start and finds the second one. Cutting
    // there drops the entry of level 0 and leaves levels 1 to 31, one fewer than the limit.
    add("a key signature of 31 accidentals",
        inserted("</tuning>", accidentals.mid(accidentals.indexOf(QLatin1String("<keysignature"), 1))));
    add("an accidental element of a later generation",
        inserted("</tuning>", QStringLiteral("<accidental type=\"+1\" value=\"3\"/>")),
        "XML: Deprecated accidental element");
    // The first generation names accidentals by their steps, the built-in
    // ones, which the written symbols would give again.
    QString first = replaced("generation=\"4\"", QStringLiteral("generation=\"1\""));
    // The 10 is the length of "</foreign>", so the whole section goes, both tags included.
    first.remove(first.indexOf(QLatin1String("<foreign>")),
                 first.indexOf(QLatin1String("</foreign>")) + 10 - first.indexOf(QLatin1String("<foreign>")));
    // Looked up after the foreign section was removed, because the removal moves everything behind
    // it. A position taken from `written` would point to the wrong place in this shorter text.
    const int firstList = first.indexOf(QLatin1String("<tuninglist>"));
    add("an accidental element outside a tuning",
        QString(first).insert(firstList, QStringLiteral("<accidental type=\"+1\" value=\"3\"/>")),
        "XML: Misplaced accidental element");
    add("a key signature of no step in the first generation",
        QString(first).insert(firstList,
                              tuning.arg(QStringLiteral("first"),
                                         level + QStringLiteral("<keysignature type=\"+9\" level=\"0\"/>"))),
        "XML: Invalid accidental type");

    // Foreign symbols.
    add("a foreign symbol given twice", inserted("</foreign>", tagOf("fsymbol") + QStringLiteral("/>")),
        "XML: Foreign symbol ID collision");
    // The bar would be refused as misplaced if it were read as part of the score. The row opens,
    // so elements inside a symbol's picture have to be passed over.
    add("a symbol's picture holding a bar", replaced("</fsymbol>", QStringLiteral("<bar/></fsymbol>")));

    // Bar groups and bars.
    const QString barGroup = QStringLiteral("<bargroup beatnumber=\"4\" beatvalue=\"4\" ending=\"0\" "
                                            "start-line=\"none\" end-line=\"single\"/>");
    // The first marker is filled with "%1" itself, so it survives for a later arg() that sets the
    // ref, while the tuning's identifier goes in now. This works because the two-argument form
    // fills both markers in one pass and does not look at the text it has inserted. bar.arg(99)
    // then gives a bar of ref 99 with a defined tuning.
    const QString bar =
        QStringLiteral("<bar ref=\"%1\" clef-type=\"treble\" clef-level=\"2\" tuning=\"%2\"/>")
            .arg(QStringLiteral("%1"), idOf("tuning"));
    const QString tempo = QStringLiteral("<tempo beat=\"4\" dot=\"0\" value=\"Allegro\"/>");
    add("a bar group inside a bar group", inserted("<bar ", barGroup), "XML: Misplaced bar group element");
    add("a tempo outside a bar group", inserted("<bargroup", tempo), "XML: Misplaced tempo element");
    // One tempo mark is allowed in a bar group, so the second of the pair is what gets refused.
    add("two tempo marks in one bar group", inserted("<bar ", tempo + tempo),
        "XML: Tempo mark already created");
    add("a tempo of a zero note",
        inserted("<bar ", QStringLiteral("<tempo beat=\"0\" dot=\"0\" value=\"\"/>")),
        "XML: Invalid tempo data");
    add("a bar outside a bar group", inserted("<bargroup", bar.arg(99)), "XML: Misplaced bar element");
    // The written score has two staves and so two bars in each bar group. The bar added before the
    // first "</bargroup>" is the third, one more than there are staves for it.
    add("three bars in a bar group of two staves", inserted("</bargroup>", bar.arg(99)),
        "XML: Bar number exceeded defined staves");
    // Ref 5 is the second bar of the first bar group. Everything from its tag to the end of the
    // group is cut, which leaves the group with one bar for two staves. If the writer numbered its
    // elements differently, at() would stop the run here.
    const int secondBar = at("<bar ref=\"5\"");
    add("a bar group of one bar in two staves",
        QString(written).remove(secondBar,
                                written.indexOf(QLatin1String("</bargroup>"), secondBar) - secondBar));
    // The reason ends with the tuning text the bar gave, here "{unknown}". In the next row that
    // text is empty, so the reason ends after "-1".
    add("a bar of an unknown tuning", valued("bar", "tuning", QStringLiteral("{unknown}")),
        "XML: Invalid tuning ID-1{unknown}");
    add("a bar of no tuning", valued("bar", "tuning", QString()), "XML: Invalid tuning ID-1");
    add("a symbol outside a bar",
        inserted("<bargroup", QStringLiteral("<symbol type=\"coda\" location=\"left\"/>")),
        "XML: Misplaced symbol element");
    add("an articulation at the left",
        inserted("</chord>", QStringLiteral("<symbol type=\"staccato\" location=\"left\"/>")),
        "XML: Invalid articulation location");
    add("a voice inside a voice", inserted("<chord ", QStringLiteral("<voice id=\"1\"></voice>")),
        "XML: Misplaced voice element");

    // Chords.
    const QString chord = QStringLiteral(
        "<chord ref=\"%1\" stem=\"auto\" value=\"4\" dot=\"0\" grace=\"no\" grace-before=\"no\" "
        "grace-slash=\"no\" tremolo=\"0\" breaks-beam=\"no\" beam-dir=\"auto\"/>");
    // The chord goes before the first voice but inside the bar, so the missing voice is the first
    // thing wrong with it.
    add("a chord outside a voice", inserted("<voice ", chord.arg(99)), "XML: Invalid voice target");
    add("a chord inside a chord", inserted("</chord>", chord.arg(99)), "XML: Misplaced chord element");
    // Repeated refs are accepted, both one of a chord and, in the next row, one of a bar. The
    // checks of beams, slurs and the like therefore cannot rely on a ref being given once.
    add("a chord of another chord's ref", replaced("<chord ref=\"3\"", QStringLiteral("<chord ref=\"2\"")));
    add("a chord of a bar's ref", replaced("<chord ref=\"3\"", QStringLiteral("<chord ref=\"1\"")));
    // The next chord a grace note after its note, the first one a grace
    // note before it (as written, grace-before is "yes").
    const auto trailingAfter = [](const QString &text) {
        // Changes the chord of ref 3 from no grace note before the note to a grace note after it.
        // The replacement needs the two attributes next to each other and in the writer's order;
        // if that order changes, replace() finds nothing and returns the tag as it was, so both
        // rows using this lambda would test an unchanged chord.
        const int second = text.indexOf(QLatin1String("<chord ref=\"3\""));
        const int secondEnd = text.indexOf(QLatin1Char('>'), second);
        QString tag = text.mid(second, secondEnd - second);
        tag.replace(QLatin1String("grace=\"no\" grace-before=\"yes\""),
                    QLatin1String("grace=\"yes\" grace-before=\"no\""));
        return QString(text).replace(second, secondEnd - second, tag);
    };
    // valued() makes the first chord a grace note, and its written grace-before "yes" puts it
    // before its note. The second chord then trails, and that pairing is refused. In the row after
    // it the first chord stays an ordinary one, and the same trailing grace note is accepted.
    add("a trailing grace note after a leading one",
        trailingAfter(valued("chord", "grace", QStringLiteral("yes"))),
        "XML: Trailing grace note may not follow a leading grace note.");
    add("a trailing grace note after a chord", trailingAfter(written));
    add("a note outside a chord",
        inserted("<chord ", QStringLiteral("<note level=\"0\" accidental=\"\" tied=\"no\"/>")),
        "XML: Misplaced note element");
    const QString lyric = QStringLiteral("<lyrics font=\"Georgia,-1,18,5,50,0,0,0,0,0\">%1</lyrics>");
    add("a lyric outside a chord", inserted("<chord ", lyric.arg(QStringLiteral("la"))),
        "XML: Misplaced lyrics element");
    // The position after the tag's closing bracket is where the lyric's text begins, and the next
    // opening bracket is where it ends. Only the text between them is replaced, so the font and
    // the tags stay as written.
    const int lyricAt = written.indexOf(QLatin1Char('>'), at("<lyrics ")) + 1;
    const int lyricEnd = written.indexOf(QLatin1Char('<'), lyricAt);
    refused("a lyric of 10,000 characters",
            QString(written).replace(lyricAt, lyricEnd - lyricAt,
                                     QString(TextLimit::maxLength + 1, QLatin1Char('a'))));
    // Together with the row before it this fixes the limit from both sides: maxLength characters
    // open and one more is refused.
    add("a lyric of 9,999 characters",
        QString(written).replace(lyricAt, lyricEnd - lyricAt,
                                 QString(TextLimit::maxLength, QLatin1Char('a'))));
    refused("a title of 10,000 characters",
            replaced("Gül-i Nâr", QString(TextLimit::maxLength + 1, QLatin1Char('a'))));
    refused("a tempo of 10,000 characters",
            inserted("<bar ", QStringLiteral("<tempo beat=\"4\" dot=\"0\" value=\"%1\"/>")
                                  .arg(QString(TextLimit::maxLength + 1, QLatin1Char('a')))));

    // What joins chords, and the floating texts, after the bars: between
    // the first chord (2) and the next (3) of the first bar (1).
    const QString beam = QStringLiteral("<beams><beam stem=\"%1\" barref=\"%2\">%3</beam></beams>");
    // A member names a chord by its ref. `members` joins the refs 2 and 3, the two chords of the
    // first bar, into the content of a usable beam.
    const QString member = QStringLiteral("<beamslotref>%1</beamslotref>");
    const QString members = member.arg(2) + member.arg(3);
    // These templates are filled from inside out: ends.arg(2).arg(3) gives the two refs, and the
    // result becomes one argument of the slur, dynamic or tuplet. Chained arg() calls fill the
    // lowest marker left each time, so the order of the calls is the order of the markers.
    const QString ends = QStringLiteral("startref=\"%1\" endref=\"%2\"");
    const QString slur = QStringLiteral("<slurs><slur staff-pos=\"%1\" %2/></slurs>");
    const QString dynamic = QStringLiteral("<dynamics><dynamic staff-pos=\"auto\" affects-both-staves=\"%1\" "
                                           "extends-to-start=\"%2\" extends-to-end=\"%3\" type=\"%4\" %5/>"
                                           "</dynamics>");
    const QString tuplet =
        QStringLiteral("<tuplets><tuplet staff-pos=\"auto\" dividend=\"%1\" divisor=\"%2\" %3/></tuplets>");
    // The third marker sits directly behind the font attribute, so it takes either an empty string
    // or a further attribute with its own leading blank, such as linked-to.
    const QString floating =
        QStringLiteral("<float x=\"%1\" y=\"%2\" font=\"Georgia,-1,18,5,50,0,0,0,0,0\"%3>a</float>");
    // The written score has an empty text section after its bars, and the spanners go in front of
    // it. If the generator ever wrote a floating text, the anchor "<text/>" would be missing and
    // at() would stop the run.
    const auto spanner = [&inserted](const QString &what) { return inserted("<text/>", what); };
    // The control for the rows below: one usable beam, slur, hairpin and tuplet over chords 2 and
    // 3, and a floating text linked to bar 1, which replaces the empty text section.
    // skimReadsWhatTheWriterWrites() looks this row up by its name, so both must be renamed
    // together.
    add("spanners as written",
        spanner(beam.arg(QStringLiteral("up")).arg(1).arg(members) +
                slur.arg(QStringLiteral("auto"), ends.arg(2).arg(3)) +
                dynamic.arg(QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("no"),
                            QStringLiteral("CrescendoHairpin"), ends.arg(2).arg(3)) +
                tuplet.arg(3).arg(2).arg(ends.arg(2).arg(3)))
            .replace(QLatin1String("<text/>"),
                     QStringLiteral("<text>%1</text>")
                         .arg(floating.arg(0).arg(0).arg(QStringLiteral(" linked-to=\"1\"")))));
    add("a beam inside a beam",
        spanner(beam.arg(QStringLiteral("up"))
                    .arg(1)
                    .arg(QStringLiteral("<beam stem=\"up\" barref=\"1\"></beam>"))),
        "XML: Misplaced beam element");
    add("beam stem \"bogus\"", spanner(beam.arg(QStringLiteral("bogus")).arg(1).arg(members)),
        "XML: Invalid stem type");
    // No element of the written score has the ref 999; the rows below use it wherever a reference
    // must lead nowhere.
    add("a beam of an undefined bar", spanner(beam.arg(QStringLiteral("up")).arg(999).arg(members)),
        "XML: Invalid bar reference");
    add("a beam of a bar written as text",
        spanner(beam.arg(QStringLiteral("up"), QStringLiteral("first"), members)),
        "XML: Invalid bar reference");
    add("a beam member outside a beam", spanner(QStringLiteral("<beams>%1</beams>").arg(member.arg(2))),
        "XML: Misplaced beam slot reference");
    add("a beam member undefined", spanner(beam.arg(QStringLiteral("up")).arg(1).arg(member.arg(999))),
        "XML: Invalid chord reference");
    add("a beam member written as text",
        spanner(beam.arg(QStringLiteral("up")).arg(1).arg(member.arg(QStringLiteral("two")))),
        "XML: Invalid chord reference");
    // The member's text is 2 although an element follows it. The row must open, so the reference
    // is read around its child element.
    add("a beam member holding an element",
        spanner(beam.arg(QStringLiteral("up")).arg(1).arg(member.arg(QStringLiteral("2<x/>")))));
    add("slur staff-pos \"bogus\"", spanner(slur.arg(QStringLiteral("bogus"), ends.arg(2).arg(3))),
        "XML: Invalid staff position");
    add("slur startref \"0\"", spanner(slur.arg(QStringLiteral("auto"), ends.arg(0).arg(3))),
        "XML: Invalid chord reference");
    add("a slur to an undefined chord", spanner(slur.arg(QStringLiteral("auto"), ends.arg(2).arg(999))),
        "XML: Invalid chord reference");
    // Ref 1 is defined, but it belongs to a bar. The ends of a slur must be chords, so being
    // defined is not enough.
    add("a slur from a bar", spanner(slur.arg(QStringLiteral("auto"), ends.arg(1).arg(3))),
        "XML: Invalid chord reference");
    // Keeps the six values that the dynamics' rows vary in the order of the element's attributes.
    // All five markers are filled in one call; the last receives the finished pair of refs.
    const auto dynamicOf = [&dynamic, &ends](const char *both, const char *start, const char *end,
                                             const char *type, int first, int last) {
        return dynamic.arg(QLatin1String(both), QLatin1String(start), QLatin1String(end), QLatin1String(type),
                           ends.arg(first).arg(last));
    };
    add("a dynamic to an undefined chord", spanner(dynamicOf("no", "no", "no", "CrescendoHairpin", 2, 999)),
        "XML: Invalid chord reference");
    add("a dynamic to a bar", spanner(dynamicOf("no", "no", "no", "CrescendoHairpin", 2, 1)),
        "XML: Invalid chord reference");
    add("dynamic affects-both-staves \"maybe\"",
        spanner(dynamicOf("maybe", "no", "no", "CrescendoHairpin", 2, 3)),
        "XML: Invalid dynamic area effect");
    add("dynamic extends-to-start \"maybe\"",
        spanner(dynamicOf("no", "maybe", "no", "CrescendoHairpin", 2, 3)),
        "XML: Invalid start extend attribute");
    add("dynamic extends-to-end \"maybe\"", spanner(dynamicOf("no", "no", "maybe", "CrescendoHairpin", 2, 3)),
        "XML: Invalid end extend attribute");
    add("dynamic type \"bogus\"", spanner(dynamicOf("no", "no", "no", "bogus", 2, 3)),
        "XML: Invalid dynamic type");
    // The refs 2 and 3 are both good and the type is known; the refusal is for the combination, as
    // a letter may not span two different chords.
    add("a dynamic letter over two chords", spanner(dynamicOf("no", "no", "no", "F", 2, 3)),
        "XML: Invalid chord references for dynamic type");
    add("tuplet divisor \"0\"", spanner(tuplet.arg(3).arg(0).arg(ends.arg(2).arg(3))),
        "XML: Invalid tuplet divisor");
    add("tuplet dividend \"0\"", spanner(tuplet.arg(0).arg(2).arg(ends.arg(2).arg(3))),
        "XML: Invalid tuplet dividend");
    // This text stands directly under the root and not in the text section, and its coordinates
    // are checked all the same. "nan" passes Qt's conversion to a number, so it has to be refused
    // by its value.
    add("a floating text at no place",
        inserted("</score>", floating.arg(QStringLiteral("nan")).arg(0).arg(QString())),
        "XML: Invalid X coordinate");
    add("a floating text of no height",
        inserted("</score>", floating.arg(0).arg(QStringLiteral("y")).arg(QString())),
        "XML: Invalid Y coordinate");
    // A floating text may be linked to a chord as well as to a bar, unlike a slur's ends. Only a
    // ref that nothing defines, or text that is no number, is refused in the rows after this one.
    add("a floating text linked to a chord",
        inserted("</score>", floating.arg(0).arg(0).arg(QStringLiteral(" linked-to=\"2\""))));
    add("a floating text linked to text",
        inserted("</score>", floating.arg(0).arg(0).arg(QStringLiteral(" linked-to=\"bar\""))),
        "XML: Invalid linked object reference");
    add("a floating text linked to nothing defined",
        inserted("</score>", floating.arg(0).arg(0).arg(QStringLiteral(" linked-to=\"999\""))),
        "XML: Linked object reference not found");
    refused("a floating text of 10,000 characters",
            inserted("</score>",
                     QStringLiteral("<float x=\"0\" y=\"0\" font=\"Georgia,-1,18,5,50,0,0,0,0,0\">%1</float>")
                         .arg(QString(TextLimit::maxLength + 1, QLatin1Char('a')))));

    // What the window counts before it reads: the counts a small file can
    // bring to their limits, the shape of its elements, and what texts
    // placed on the page ask beyond what their characters may claim.
    const auto repeated = [](const QString &each, int count) {
        // Writes the counter with 12 decimal digits and leading zeros, so 7 becomes 000000000007.
        // That is the length of the last group of an identifier, which lets the accidental symbols
        // below use it there. arg() replaces every occurrence of the marker, so a template with %1
        // in both id and name gets the same number in both.
        QString all;
        for (int i = 0; i < count; ++i)
            all += each.arg(i, 12, 10, QLatin1Char('0'));
        return all;
    };
    // Counts what the written score already holds, so the rows add just enough to reach a limit.
    // The tag has to be given with its blank, or staff groups would be counted as staves.
    const auto countOf = [&written](const char *tag) { return written.count(QLatin1String(tag)); };
    // Returns the bytes and not a pointer: constData() in the calls below stays valid until the
    // end of the statement, and `add` has copied the text by then.
    const auto reason = [](const QString &text) { return text.toUtf8(); };
    // The total after the insertion is exactly the limit, and it is refused: as with key
    // signatures, a limit is the first number not allowed.
    add("staves at their limit",
        inserted("</staffgroup>", repeated(QStringLiteral("<staff id=\"n%1\" timbre=\"0\"/>"),
                                           ReaderLimits::staffLimit - countOf("<staff "))),
        reason(ReaderLimits::tooManyStaves()).constData());
    // The level has no marker of its own, and the id is set to "n%1", so after this arg() the
    // marker is left in both id and name for repeated() to number.
    add("tunings at their limit",
        inserted("</tuninglist>", repeated(tuning.arg(QStringLiteral("n%1"), level),
                                           ReaderLimits::tuningLimit - countOf("<tuning "))),
        reason(ReaderLimits::tooManyTunings()).constData());
    add("accidental symbols at their limit",
        inserted(
            "</foreign>",
            repeated(
                QStringLiteral(
                    "<fsymbol name=\"n%1\" id=\"{00000000-0000-0000-0000-%1}\" scale=\"1\" " SYMBOL_VALUES
                    "/>"),
                ReaderLimits::accidentalLimit - countOf("<fsymbol "))),
        reason(ReaderLimits::tooManyAccidentals()).constData());
    // As many nested elements as the depth allows, placed inside the root, make the deepest one
    // level too deep. They are closed properly, so the text has no other damage.
    add("elements nested too deep",
        inserted("</score>", QStringLiteral("<d>").repeated(ReaderLimits::maxElementDepth) +
                                 QStringLiteral("</d>").repeated(ReaderLimits::maxElementDepth)),
        reason(ReaderLimits::tooDeep()).constData());
    add("an element of too long a name",
        inserted("</score>", QStringLiteral("<%1/>").arg(
                                 QString(ReaderLimits::maxElementNameLength + 1, QLatin1Char('e')))),
        reason(ReaderLimits::elementNameTooLong()).constData());
    // Ten thousand texts of one character each: few characters in the file, but many texts to
    // place on the page. The reason goes on with figures, so the row names only its beginning.
    add("page texts beyond their characters' claim",
        replaced("<text/>", QStringLiteral("<text>%1</text>")
                                .arg(QStringLiteral("<float x=\"0\" y=\"0\" "
                                                    "font=\"Georgia,-1,18,5,50,0,0,0,0,0\">t</float>")
                                         .repeated(10000))),
        "The score is too large: its");
    return files;
}

} // namespace

// Each test with a function of the same name ending in _data runs once for every row that function
// adds. The tests share nothing but the temporary folder, which is removed with the object.
class TestScoreMetadataReader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Writes the bytes to the temporary folder and describes the file as the archive's search
    // would hand it on. The extension is what follows the last dot, in lower case, so "Full.KUVO"
    // gives "kuvo". A name used again replaces the earlier file, as happens for each row of the
    // damaged files. The file is closed when the function returns, so the reader finds all its
    // bytes.
    ArchiveFileRecord fileRecord(const QString &name, const QByteArray &bytes)
    {
        ArchiveFileRecord record;
        // A number other than the default makes it visible that the reader passes the file's
        // description on to the score record.
        record.index = 3;
        record.fileName = name;
        record.fileExtension = name.section(QLatin1Char('.'), -1).toLower();
        record.fullName = dir.filePath(name);
        QFile file(record.fullName);
        // A short write counts as a failure too; a fixture cut off unnoticed would look like a
        // damaged score.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return record;
    }

private slots:

    void cleansLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::newRow("empty") << QString() << QString();
        // A tab counts as a blank: the run between a and b shrinks to one space, and the blanks at
        // both ends go.
        QTest::newRow("runs of blanks") << QStringLiteral("  a \t b  ") << QStringLiteral("a b");
        // A line of nothing but blanks is as empty as one without characters, so both the bare
        // line breaks and the line with one space disappear, leaving a single break between a and
        // b.
        QTest::newRow("empty lines") << QStringLiteral("\n\na\n\n\n \nb\n") << QStringLiteral("a\nb");
    }
    void cleansLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(cleanLines(text), clean);
    }

    void readsEveryFieldOfANativeScore()
    {
        const ArchiveFileRecord file =
            fileRecord(QStringLiteral("Full.KUVO"), ScoreContainer::pack(fullScore()));
        const ArchiveScoreRecord r = readKuvoScoreMetadata(file);
        QCOMPARE(r.file.index, 3);
        QCOMPARE(r.file.fullName, file.fullName);
        QCOMPARE(r.title, QStringLiteral("Gül-i Nâr\nsecond line"));
        QCOMPARE(r.subTitle, QStringLiteral("Şarkı"));
        QCOMPARE(r.composer, QStringLiteral("Dede Efendi"));
        QCOMPARE(r.lyricist, QStringLiteral("Yahya Kemal"));
        QCOMPARE(r.author, QStringLiteral("Kuvo"));
        QCOMPARE(r.description, QStringLiteral("one\ntwo"));
        QCOMPARE(r.keywords, QStringLiteral("aşk"));
        QCOMPARE(r.maqam, QStringLiteral("Hicaz"));
        // Each usul element adds one entry, and the blanks around "Düyek" are gone. Of the two
        // tunings only the one marked in use is expected in the next line.
        QCOMPARE(r.usuls, (QStringList{QStringLiteral("Aksak"), QStringLiteral("Düyek")}));
        QCOMPARE(r.tunings, QStringList{QStringLiteral("Hicaz")});
        // Duplicates stay here (the indexer removes them); 0/4 still counts.
        QCOMPARE(r.rhythms,
                 (QStringList{QStringLiteral("9/8"), QStringLiteral("9/8"), QStringLiteral("0/4")}));
        // The later Koma replaces the earlier; the shared id names Alpha first.
        QCOMPARE(r.accidentalSymbols, (QStringList{QStringLiteral("Bakiye"), QStringLiteral("Alpha")}));
        QCOMPARE(r.navigationSymbols, (QStringList{QStringLiteral("segno"), QStringLiteral("coda")}));
        QCOMPARE(r.timbres, (QStringList{QStringLiteral("Kanun"), QStringLiteral("Ney")}));
        // The text says "Turkish-Traditional"; the record holds the flow in lower case, and the
        // short form is chosen from it.
        QCOMPARE(r.flow, QStringLiteral("turkish-traditional"));
        QCOMPARE(r.flow_sml, QStringLiteral("TT"));
        // The size is the byte count divided by 1024, rounded down, plus 1, so any file below a
        // kilobyte has size 1.
        QCOMPARE(r.size, 1);
        QVERIFY(r.damaged);
    }

    // The tuning list is read apart from the rest of the text when it holds
    // what the writer puts there; otherwise the XML reader reads it with the
    // rest. Either way the record is what reading the whole text gives.
    void tuningListsReadAsTheWholeText_data()
    {
        // The expected tunings hold the names in use only. `damaged` also tells the test which
        // other fields can be relied on.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("tunings");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("levels, key signatures and maps")
            << QStringLiteral(
                   "<tuning id=\"{1}\" name=\"Hicaz\" in-use=\"yes\" octave=\"2\"><level at=\"1\" "
                   "value=\"2.5\"/>"
                   "<keysignature id=\"{22222222-2222-2222-2222-222222222222}\" level=\"3\"/><keymap "
                   "midikey=\"60\" level=\"0\" accidental=\"{3}\"/></tuning>\n<tuning id=\"{2}\" "
                   "name=\"Rast\" "
                   "in-use=\"no\" octave=\"2\"><level value=\"1\"/></tuning>")
            << QStringList{QStringLiteral("Hicaz")} << false;
        // Named and numbered references must both be resolved: hexadecimal 2014 and decimal 8212
        // are the same dash, and 101 is the letter e, so in-use reads "yes". Without that the
        // tuning would be missing from the result.
        QTest::newRow("references in values")
            << QStringLiteral("<tuning id=\"s&amp;\" name=\"Saba &amp; &lt;Hicaz&gt; &#x2014;&#8212;\" "
                              "in-use=\"y&#101;s\" octave=\"2\"><level value=\"1\"/></tuning>")
            << QStringList{QStringLiteral("Saba & <Hicaz> \u2014\u2014")} << false;
        QTest::newRow("single quotes and line breaks")
            << QStringLiteral("\n<tuning\n id='u' name='Uşşak'\tin-use='yes' octave='2'\n>\n <level at='1' "
                              "value=\"2\" />\n</tuning>\n")
            << QStringList{QStringLiteral("Uşşak")} << false;
        QTest::newRow("an empty list") << QString() << QStringList() << false;
        QTest::newRow("text in a tuning")
            << QStringLiteral(
                   "<tuning id=\"a\" name=\"A\" in-use=\"yes\" octave=\"2\">text<level value=\"1\"/>"
                   "</tuning>")
            << QStringList{QStringLiteral("A")} << false;
        QTest::newRow("a subtitle in the list")
            << QStringLiteral("<tuning id=\"a\" name=\"A\" in-use=\"yes\" octave=\"2\"><level value=\"1\"/>"
                              "</tuning><subtitle " TEXT_FONT ">In</subtitle>")
            << QStringList{QStringLiteral("A")} << false;
        // Element names in capitals count as the same elements, in the tuning as in its level.
        QTest::newRow("names in capitals")
            << QStringLiteral("<TUNING id=\"a\" name=\"A\" in-use=\"yes\" octave=\"2\"><LEVEL at=\"1\" "
                              "value=\"2\"/></TUNING>")
            << QStringList{QStringLiteral("A")} << false;
        QTest::newRow("a comment in the list")
            << QStringLiteral("<!-- <tuning name=\"B\" in-use=\"yes\"/> --><tuning id=\"a\" name=\"A\" "
                              "in-use=\"yes\" octave=\"2\"><level value=\"1\"/></tuning>")
            << QStringList{QStringLiteral("A")} << false;
        // The fault lies in the tuning's own start tag, so that tuning is never read and the list
        // stays empty. The two rows with a fault in a level keep "A", because its tag was complete
        // before the damage.
        QTest::newRow("an unknown entity")
            << QStringLiteral("<tuning name=\"A&x;\" in-use=\"yes\"/>") << QStringList() << true;
        QTest::newRow("a character XML has not")
            << QStringLiteral("<tuning name=\"A&#1;\" in-use=\"yes\"/>") << QStringList() << true;
        QTest::newRow("an attribute given twice")
            << QStringLiteral(
                   "<tuning name=\"A\" in-use=\"yes\" octave=\"2\"><level at=\"1\" at=\"2\"/></tuning>")
            << QStringList{QStringLiteral("A")} << true;
        QTest::newRow("a tuning left open")
            << QStringLiteral("<tuning name=\"A\" in-use=\"yes\" octave=\"2\"><level at=\"1\"></tuning>")
            << QStringList{QStringLiteral("A")} << true;
    }
    void tuningListsReadAsTheWholeText()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, tunings);
        QFETCH(bool, damaged);
        const QString text = scoreAround(list);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text));
        // The added comment sends the same score down the other route, so the two records come
        // from different readers. They may differ in nothing, including what is kept of a damaged
        // text.
        const ArchiveScoreRecord whole =
            readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(withComment(text)));
        QCOMPARE(r.tunings, tunings);
        QCOMPARE(r.damaged, damaged);
        QCOMPARE(r.title, QStringLiteral("T"));
        QCOMPARE(r.flow_sml, QStringLiteral("WT"));
        // Staves and bars stand behind the tuning list. A damaged list ends the reading before
        // them, so their fields are only known for a good text.
        if (!damaged) {
            QCOMPARE(r.timbres, QStringList{QStringLiteral("Ney")});
            QCOMPARE(r.rhythms, QStringList{QStringLiteral("9/8")});
        }
        QCOMPARE(RecordFields::of(r), RecordFields::of(whole));
    }

    // The foreign symbols before the tuning list are skimmed with it when
    // they are of the writer's shape, their pictures escaped text; the
    // accidentals' names are what reading the whole text gives.
    void foreignSymbolsReadAsTheWholeText_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("accidentals");
        QTest::addColumn<bool>("damaged");
        // A picture as the writer stores it: an XML text of its own, escaped, so that its tags and
        // declaration are characters and not elements of the score.
        const QString picture = QStringLiteral(
            "&lt;?xml version=&quot;1.0&quot;?&gt;\n&lt;svg&gt;\n &lt;path d=&quot;M56.4 64Z&quot;/&gt;\n"
            "&lt;/svg&gt;\n");
        QTest::newRow("pictures of the writer's shape")
            << QStringLiteral(
                   "<foreign>\n <fsymbol id=\"%1\" name=\"Koma\" scale=\"0.08\" " SYMBOL_VALUES
                   ">%3</fsymbol>\n <fsymbol id=\"%2\" name=\"Bakiye\" scale=\"0.08\" " SYMBOL_VALUES
                   ">%3</fsymbol>\n</foreign>\n")
                   .arg(QLatin1String(accidentalA), QLatin1String(accidentalB), picture)
            << QStringList{QStringLiteral("Koma"), QStringLiteral("Bakiye")} << false;
        // The accidental A is then of no name.
        QTest::newRow("a later symbol of a name in the head")
            << QStringLiteral("<fsymbol id=\"%1\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES
                              "/><foreign><fsymbol id=\"%2\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES "/>"
                              "<fsymbol id=\"%3\" name=\"Bakiye\" scale=\"1\" " SYMBOL_VALUES "/></foreign>")
                   .arg(QLatin1String(accidentalA), QLatin1String(accidentalB), QLatin1String(accidentalC))
            << QStringList{QStringLiteral("Koma")} << false;
        // One symbol of the accidental B in the foreign symbols.
        const auto symbolOfB = [](const char *symbol) {
            // Fills the identifier into the symbol first and then wraps the result, so a row only
            // has to write %1 where the identifier goes. Using accidental B means that the second
            // note of the test's chord refers to it.
            return QStringLiteral("<foreign>%1</foreign>")
                .arg(QString::fromUtf8(symbol).arg(QLatin1String(accidentalB)));
        };
        QTest::newRow("a name with a reference")
            << symbolOfB("<fsymbol id=\"%1\" name=\"K&amp;B\" scale=\"1\" " SYMBOL_VALUES "/>")
            << QStringList{QStringLiteral("K&B")} << false;
        QTest::newRow("a comment in a picture")
            << symbolOfB("<fsymbol id=\"%1\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES "><!-- --></fsymbol>")
            << QStringList{QStringLiteral("Koma")} << false;
        QTest::newRow("a maqam among the symbols")
            << symbolOfB("<maqam " TEXT_FONT
                         ">Hicaz</maqam><fsymbol id=\"%1\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES "/>")
            << QStringList{QStringLiteral("Koma")} << false;
        // The damage comes before the bars, so no note is read and no accidental is in use; the
        // expected list is empty although the symbol's name had already passed.
        QTest::newRow("an unknown entity in a picture")
            << symbolOfB("<fsymbol id=\"%1\" name=\"Koma\" scale=\"1\" " SYMBOL_VALUES ">&svg;</fsymbol>")
            << QStringList() << true;
    }
    void foreignSymbolsReadAsTheWholeText()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, accidentals);
        QFETCH(bool, damaged);
        // The notes use A and B but not C. That decides the second row: the later Koma takes the
        // name from A and keeps it for B, and Bakiye, which belongs to C, is left out because no
        // note bears it.
        const QString notes = QStringLiteral("<note level=\"0\" tied=\"no\" accidental=\"%1\"/>"
                                             "<note level=\"1\" tied=\"no\" accidental=\"%2\"/>")
                                  .arg(QLatin1String(accidentalA), QLatin1String(accidentalB));
        const QString text = scoreAround(
            QStringLiteral(
                "<tuning id=\"a\" name=\"A\" in-use=\"yes\" octave=\"2\"><level value=\"1\"/></tuning>"),
            before, notes);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text));
        const ArchiveScoreRecord whole =
            readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(withComment(text)));
        QCOMPARE(r.accidentalSymbols, accidentals);
        QCOMPARE(r.damaged, damaged);
        QCOMPARE(RecordFields::of(r), RecordFields::of(whole));
    }

    // The index keeps nothing that follows the bars (the beams, spanners,
    // texts and the preview picture), but a text damaged there is damaged.
    void readingKeepsNothingAfterTheBars_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("fields") << QStringLiteral("<title " TEXT_FONT
                                                  ">After</title><staffgroup id=\"g2\" group-line=\"none\">"
                                                  "<staff id=\"s2\" timbre=\"Kanun\"/></staffgroup>")
                                << false;
        QTest::newRow("an element left open")
            << QStringLiteral("<title " TEXT_FONT ">After</title><oops>") << true;
    }
    void readingKeepsNothingAfterTheBars()
    {
        QFETCH(QString, after);
        QFETCH(bool, damaged);
        QString text = scoreAround(QString());
        // The new content takes the place of the preview, so it stands after the bars and before
        // the end of the root. Had the anchor's text changed, replace() would do nothing and the
        // row with the open element would fail.
        text.replace(QLatin1String("<preview>00</preview>"), after);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text));
        // The later title "After" must not replace the one read in the head, and the timbre of the
        // staff added behind the bars must not join the list.
        QCOMPARE(r.title, QStringLiteral("T"));
        QCOMPARE(r.timbres, QStringList{QStringLiteral("Ney")});
        QCOMPARE(r.damaged, damaged);
    }

    // The skim reads the file the score writer writes, with every field the
    // archive keeps, as the XML reader reads the whole text.
    void skimReadsWhatTheWriterWrites()
    {
        const QString text = writtenScore();
        const QByteArray xml = text.toUtf8();
        ArchiveScoreRecord skimmed;
        // A skim that declined would still give a right record by way of the XML reader, so its
        // success is checked by itself. This fails as soon as the writer produces something the
        // skim does not know.
        QVERIFY(readSkimmedXml(xml, &skimmed));
        QCOMPARE(RecordFields::of(skimmed), RecordFields::of(readWholeXml(xml)));
        // readKuvoScoreBytes chooses the route itself; its record has to be the same as that of
        // the skim called directly.
        QCOMPARE(RecordFields::of(readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text))),
                 RecordFields::of(skimmed));
        QCOMPARE(skimmed.title, QStringLiteral("Gül-i Nâr"));
        QCOMPARE(skimmed.subTitle, QStringLiteral("Şarkı"));
        QCOMPARE(skimmed.composer, QStringLiteral("Dede Efendi"));
        QCOMPARE(skimmed.lyricist, QStringLiteral("Yahya Kemal"));
        QCOMPARE(skimmed.author, QStringLiteral("Kuvo"));
        QCOMPARE(skimmed.description, QStringLiteral("one\ntwo"));
        QCOMPARE(skimmed.keywords, QStringLiteral("aşk"));
        QCOMPARE(skimmed.maqam, QStringLiteral("Hicaz"));
        QCOMPARE(skimmed.usuls, QStringList{QStringLiteral("Aksak")});
        QCOMPARE(skimmed.flow, SC::flowWesternTraditional);
        QCOMPARE(skimmed.flow_sml, QStringLiteral("WT"));
        QVERIFY(skimmed.tunings.contains(QStringLiteral("Saba & <\"Hicaz\">\t2")));
        // The generated score brings one tuning in use, and writtenScore() adds the second.
        QCOMPARE(skimmed.tunings.size(), 2);
        QVERIFY(skimmed.rhythms.contains(QStringLiteral("9/8")));
        QCOMPARE(skimmed.accidentalSymbols.count(QStringLiteral("Koma & <1>")), 1);
        QCOMPARE(skimmed.navigationSymbols, (QStringList{SC::symbolCoda, SC::symbolSegno}));
        QCOMPARE(skimmed.timbres, (QStringList{ScoreXml::timbreToString(0), ScoreXml::timbreToString(2)}));
        QVERIFY(!skimmed.damaged);
        QVERIFY(windowOpens(text));
        // The beams, spanners and linked texts the writer writes after the
        // bars, each judged by what the bars defined.
        for (const Judged &file : judgedFiles()) {
            // Only this row adds spanners and a linked text that are all good. The name must match
            // the one in judgedFiles(), since without a match the loop ends with nothing checked.
            if (file.name != QLatin1String("spanners as written"))
                continue;
            QVERIFY(readSkimmedXml(file.text.toUtf8(), &skimmed));
            QVERIFY(!skimmed.damaged);
        }
    }

    // What the score window refuses the index lists as damaged; what it
    // opens, the index lists as it is. Where the skim meets anything the
    // writer does not write, it leaves the text to the XML reader.
    void indexAgreesWithTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("refusal");
        for (const Judged &file : judgedFiles())
            QTest::newRow(qPrintable(file.name)) << file.text << file.opens << file.refusal;
    }
    void indexAgreesWithTheWindow()
    {
        QFETCH(QString, text);
        QFETCH(bool, opens);
        QFETCH(QString, refusal);
        // The window's verdict is compared first, so a row whose own expectation is wrong fails
        // here and is not blamed on the index.
        const QString verdict = windowRefusal(text);
        QCOMPARE(verdict.isEmpty(), opens);
        // An empty refusal means that the row does not name its reason; otherwise the window's
        // text must begin with it. On failure the window's actual reason is printed.
        QVERIFY2(refusal.isEmpty() || verdict.startsWith(refusal), qPrintable(verdict));
        const QByteArray xml = text.toUtf8();
        compareReadings(xml);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(text));
        QCOMPARE(r.damaged, !opens);
        // Rows that open change nothing the archive keeps, so all of them give the record of the
        // unchanged score. The text is written anew here, with another identifier for the added
        // tuning, so the comparison holds only while the record's fields carry no such identifier.
        if (opens)
            QCOMPARE(RecordFields::of(r), RecordFields::of(readWholeXml(writtenScore().toUtf8())));
    }

    // The table above holds every refusal of the score reader: each text
    // the score files' sources raise as a fault of a file.
    void everyRefusalOfTheReaderIsJudged()
    {
        QStringList refusals;
        for (const Judged &file : judgedFiles())
            refusals << file.refusal;
        // The folder of the sources is built into the test at compile time, so the source tree has
        // to be there when the test runs.
        const QDir sources(QStringLiteral(KUVO_SOURCE_DIR "/src/fileformat"));
        // Captures a string literal that starts with "XML: " up to its next quote. Of a message
        // split over several literals it therefore sees the first piece only.
        const QRegularExpression literal(QStringLiteral("\"(XML: [^\"]*)\""));
        int messages = 0;
        for (const QString &name : sources.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
            QFile file(sources.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (auto found = literal.globalMatch(QString::fromUtf8(file.readAll())); found.hasNext();) {
                const QString message = found.next().captured(1);
                ++messages;
                // Every tuning read has an identifier: no file reaches it.
                if (message == QLatin1String("XML: Invalid tuning ID null"))
                    continue;
                // escape() puts a backslash before the percent sign, so a placeholder appears as
                // "\%1" in the pattern and is turned into ".*". The pattern is tied to the start
                // only: a row's reason may be longer than the message in the source, but a shorter
                // one does not count.
                const QRegularExpression start(
                    QLatin1Char('^') +
                    QRegularExpression::escape(message).replace(QLatin1String("\\%1"), QLatin1String(".*")));
                QVERIFY2(!refusals.filter(start).isEmpty(),
                         qPrintable(name + QStringLiteral(": ") + message));
            }
        }
        // Guards the loop itself: if the folder were empty or the pattern stopped matching, no
        // message would be checked and the test would pass without having tested anything.
        // Repeated messages and the skipped one are counted too.
        QVERIFY(messages > 90);
    }

    // The skim counts what the score window counts, element by element: a
    // bar shows the key signature of its tuning where the tuning changes.
    void skimCountsAsTheWindow_data()
    {
        QTest::addColumn<QString>("text");
        const QString written = writtenScore();
        QTest::newRow("as written") << written;
        QString keySignatures;
        // Three accidentals at levels 0 to 2. Here replace() changes every "</tuning>", unlike
        // `inserted` in judgedFiles(), so each tuning gets them and a change of tuning between
        // bars has accidentals to count.
        for (int level = 0; level < 3; ++level)
            keySignatures += QStringLiteral("<keysignature id=\"%1\" level=\"%2\"/>")
                                 .arg(QLatin1String(accidentalA))
                                 .arg(level);
        QTest::newRow("the bars' tunings of key signatures") << QString(written).replace(
            QLatin1String("</tuning>"), keySignatures + QLatin1String("</tuning>"));
    }
    void skimCountsAsTheWindow()
    {
        QFETCH(QString, text);
        const QByteArray xml = text.toUtf8();
        // No paper is needed: refusalOf() judges the text and leaves its counts in the reader's
        // `counted`, which is compared at the end. It has to run before that comparison.
        NObjects::NScoreXmlReader window(nullptr);
        QVERIFY(window.refusalOf(text).isEmpty());
        ScoreXmlSkim skim;
        ScoreXmlCount count;
        ScoreXmlStructure structure;
        // The writer's generation.
        structure.setGeneration(4);
        // The skim is called directly here, so the test prepares what it works on: the structure
        // must know the generation before reading starts, and 4 is the one writtenScore() carries.
        QVERIFY(skim.read(xml, ScoreXmlSkim::start(xml), QByteArrayLiteral("score"), structure, count));
        // What comes after the head; the head's titles count their texts.
        const auto fields = [](const ReaderLimits::ScoreCounts &c) {
            // The counts compared, in a fixed order, so a difference is reported by its position
            // in the list. A count added to ScoreCounts is checked only once it is listed here.
            return QVector<qint64>{c.staves,
                                   c.barGroups,
                                   c.chords,
                                   c.notes,
                                   c.marks,
                                   c.floatingTexts,
                                   c.linkedTexts,
                                   c.tunings,
                                   c.accidentals,
                                   c.noteAccidentals,
                                   c.keySignatureAccidentals};
        };
        QCOMPARE(fields(count.counts), fields(window.counted));
    }

    void flowShortForms_data()
    {
        QTest::addColumn<QString>("scoreTag");
        QTest::addColumn<QString>("flowSml");
        QTest::newRow("western") << QStringLiteral("<score flow=\"western-traditional\"/>")
                                 << QStringLiteral("WT");
        // A score that names no flow gets "-", and one with a word that is not known gets "?", so
        // the archive can tell the two apart.
        QTest::newRow("no flow") << QStringLiteral("<score/>") << QStringLiteral("-");
        QTest::newRow("unknown") << QStringLiteral("<score flow=\"free\"/>") << QStringLiteral("?");
    }
    void flowShortForms()
    {
        QFETCH(QString, scoreTag);
        QFETCH(QString, flowSml);
        const ArchiveScoreRecord r = readKuvoScoreBytes(ArchiveFileRecord(), ScoreContainer::pack(scoreTag));
        QCOMPARE(r.flow_sml, flowSml);
    }

    void damagedNativeFilesKeepWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("composer");
        QTest::addColumn<int>("size");
        const QByteArray packed = ScoreContainer::pack(fullScore());
        // No bytes still give size 1, by the rule of whole kilobytes plus one; -1 is kept for a
        // file that is missing.
        QTest::newRow("empty file") << QByteArray() << QString() << QString() << 1;
        QTest::newRow("plain text") << QByteArray("not a score") << QString() << QString() << 1;
        QTest::newRow("truncated container") << packed.left(packed.size() / 2) << QString() << QString() << 1;
        QByteArray overstated = packed;
        overstated[0] = char(0x7f); // a stated length above the cap
        QTest::newRow("length above the cap") << overstated << QString() << QString() << 1;
        // The composer was read before the fault and is kept, and so is the title up to its child
        // element. The lyricist stands after it and must stay empty, which the test checks for all
        // rows.
        QTest::newRow("child element in a title")
            << ScoreContainer::pack(QStringLiteral("<score><composer>Itri</composer><title>a<b/></title>"
                                                   "<lyricist>never</lyricist></score>"))
            << QStringLiteral("a") << QStringLiteral("Itri") << 1;
        QTest::newRow("malformed xml") << ScoreContainer::pack(QStringLiteral(
                                              "<score><title>T</title><composer>C</composer><oops></score>"))
                                       << QStringLiteral("T") << QStringLiteral("C") << 1;
        // 2048 bytes are exactly two kilobytes, and the one added makes 3.
        QTest::newRow("two kilobytes") << QByteArray(2048, 'x') << QString() << QString() << 3;
        // The index keeps nothing after the bars, but a stream damaged there
        // is as damaged as any other.
        QString preview;
        // Makes a long text with little repetition, so that it stays large when compressed and the
        // end of the stream belongs to the preview. Each number is taken modulo 65536 and written
        // in base 36: 0 gives "0", 1 gives 7919 or "63z". The largest product, 2999 times 7919,
        // fits an int.
        for (int i = 0; i < 3000; ++i)
            preview += QString::number(i * 7919 % 65536, 36);
        const QByteArray shaped = ScoreContainer::pack(scoreAround(QString()).replace(
            QLatin1String("<preview>00"), QStringLiteral("<preview>") + preview));
        QByteArray changedAtEnd = shaped;
        // The exclusive or flips two bits, so the byte is certain to differ from what it was.
        // Forty bytes from the end lies before the checksum that the next row cuts off. The title
        // is expected empty: when the stream does not unpack, none of the text is used.
        changedAtEnd[shaped.size() - 40] = char(changedAtEnd.at(shaped.size() - 40) ^ 0x21);
        QTest::newRow("stream changed in the preview")
            << changedAtEnd << QString() << QString() << int(shaped.size() / 1024 + 1);
        // The last four bytes hold the checksum. Without them the stream is refused although the
        // text itself is complete, and the size expected is that of the shortened file.
        QTest::newRow("stream without its checksum") << shaped.left(shaped.size() - 4) << QString()
                                                     << QString() << int((shaped.size() - 4) / 1024 + 1);
        // Beyond the readers' attribute limit the text is not parsed at all.
        QString attributes;
        // The loop runs up to and including the limit, which makes one attribute more than
        // allowed. The title stands before the wide element and is still expected to be empty,
        // because the limit is checked before any parsing.
        for (int i = 0; i <= ReaderLimits::maxAttributesPerElement; ++i)
            attributes += QStringLiteral(" a%1=\"\"").arg(i);
        const QByteArray wide =
            ScoreContainer::pack(QStringLiteral("<score><title>T</title><staff%1/></score>").arg(attributes));
        QTest::newRow("too many attributes") << wide << QString() << QString() << int(wide.size() / 1024 + 1);
    }
    void damagedNativeFilesKeepWhatWasRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, composer);
        QFETCH(int, size);
        const ArchiveScoreRecord r = readKuvoScoreMetadata(fileRecord(QStringLiteral("damaged.kuvo"), bytes));
        QCOMPARE(r.title, title);
        QCOMPARE(r.composer, composer);
        QCOMPARE(r.lyricist, QString());
        QCOMPARE(r.size, size);
        QVERIFY(r.damaged);
    }

    // The reader keeps the room of a text for the next: a smaller score
    // read after a larger one, or after a damaged one, reads as it would alone.
    void readingsInTurnAreIndependent()
    {
        const QByteArray small = ScoreContainer::pack(fullScore());
        // The record of a first, separate reading is the measure for the two later ones.
        const QStringList alone = RecordFields::of(readKuvoScoreBytes(ArchiveFileRecord(), small));
        QString list;
        // Two thousand tunings in use make a text and a record far larger than those of the small
        // score, so anything left over from it would show in the next reading.
        for (int i = 0; i < 2000; ++i)
            list +=
                QStringLiteral(
                    "<tuning name=\"T%1\" in-use=\"yes\" octave=\"2\"><level at=\"1\" value=\"2\"/></tuning>")
                    .arg(i);
        const QByteArray large = ScoreContainer::pack(scoreAround(list));
        QCOMPARE(readKuvoScoreBytes(ArchiveFileRecord(), large).tunings.size(), 2000);
        QCOMPARE(RecordFields::of(readKuvoScoreBytes(ArchiveFileRecord(), small)), alone);
        // One byte less breaks the stream's checksum. The reading after it checks that a failed
        // reading leaves nothing behind either.
        QVERIFY(readKuvoScoreBytes(ArchiveFileRecord(), large.left(large.size() - 1)).damaged);
        QCOMPARE(RecordFields::of(readKuvoScoreBytes(ArchiveFileRecord(), small)), alone);
    }

    void missingFilesHaveNoSize()
    {
        ArchiveFileRecord file;
        file.fullName = dir.filePath(QStringLiteral("missing.kvo"));
        // -1 marks a file that could not be read and cannot be confused with an empty one, whose
        // size is 1.
        QCOMPARE(readKuvoScoreMetadata(file).size, -1);
        QVERIFY(readKuvoScoreMetadata(file).damaged);
        // The older format's reader fills in fixed values even without a file: "-" for author and
        // description, and Kanun as the only timbre.
        const ArchiveScoreRecord legacy = readLegacyScoreMetadata(file);
        QCOMPARE(legacy.size, -1);
        QCOMPARE(legacy.author, QStringLiteral("-"));
        QCOMPARE(legacy.description, QStringLiteral("-"));
        QCOMPARE(legacy.timbres, QStringList{QStringLiteral("Kanun")});
    }

    void readsAnOlderEditionScore()
    {
        // Each line is a number and its values, separated by tabs; going by the results, 50 gives
        // the makam, 51 and 56 time signature and usul, 57 the form, 58 the composer, 59 the
        // lyricist and 60 the title. The first line holds a 60 but begins with a semicolon and is
        // passed over. "51 9 8 Aksak" gives 9/8 and Aksak, "Düyek (II)" loses its bracketed part,
        // and the line with 0 and 0, the bare 56 and the unknown 99 add nothing.
        const QString text = QStringLiteral("; comment\t60\tignored\r\n"
                                            "57\tŞarkı\n"
                                            "50\tHüzzam\n"
                                            "57\tŞarkı\n"
                                            "51\t9\t8\tAksak\n"
                                            "56\t4\t4\tx\tDüyek (II)\n"
                                            "51\t0\t0\t12+3/4\n"
                                            "56\n"
                                            "58\tHacı Arif Bey\n"
                                            "59\tŞair\n"
                                            "60\tGeçti zaman\n"
                                            "99\tunknown\n");
        // The older files are not UTF-8 but the Turkish 8-bit set, so the text is encoded that way
        // before it is written. The letters ş, ı and ğ have one byte each there and would read
        // wrongly with another codec.
        const QByteArray latin5 = QTextCodec::codecForName("ISO 8859-9")->fromUnicode(text);
        const ArchiveScoreRecord r = readLegacyScoreMetadata(fileRecord(QStringLiteral("old.kvo"), latin5));
        QCOMPARE(r.title, QStringLiteral("Geçti zaman"));
        QCOMPARE(r.composer, QStringLiteral("Hacı Arif Bey"));
        QCOMPARE(r.lyricist, QStringLiteral("Şair"));
        QCOMPARE(r.maqam, QStringLiteral("Hüzzam"));
        QCOMPARE(r.tunings, QStringList{QStringLiteral("Hüzzam")});
        // The form stands both before and after the makam in the text. The subtitle joins makam
        // and form, while the keyword appears once although the form was given twice.
        QCOMPARE(r.subTitle, QStringLiteral("Hüzzam Şarkı"));
        QCOMPARE(r.keywords, QStringLiteral("Şarkı"));
        QCOMPARE(r.rhythms, (QStringList{QStringLiteral("9/8"), QStringLiteral("4/4")}));
        QCOMPARE(r.usuls, (QStringList{QStringLiteral("Aksak"), QStringLiteral("Düyek")}));
        QCOMPARE(r.timbres, QStringList{QStringLiteral("Kanun")});
        QCOMPARE(r.author, QStringLiteral("-"));
        // The older format has no flow, and both fields stay empty; this is not the "-" that a
        // native score without a flow gets.
        QVERIFY(r.flow.isEmpty() && r.flow_sml.isEmpty());
        QCOMPARE(r.size, 1);
    }

    void olderEditionFormBeforeMakam()
    {
        // With the form before the makam and not repeated after it, the keyword is set but no
        // subtitle is made: the makam has to be known when the form is read.
        const ArchiveScoreRecord r =
            readLegacyScoreBytes(ArchiveFileRecord(), QByteArray("57\tPesrev\n50\tRast\n"));
        QCOMPARE(r.keywords, QStringLiteral("Pesrev"));
        QVERIFY(r.subTitle.isEmpty());
        QVERIFY(r.title.isEmpty());
    }
};

// The class is defined in a source file and not in a header, so the meta-object code generated for
// it is included below. It has to follow the class, which it refers to.
KUVO_TEST_MAIN(TestScoreMetadataReader)
#include "tst_scoremetadatareader.moc"
