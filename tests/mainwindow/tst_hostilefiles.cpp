#include "common/testmain.h"

#include <KZip>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <sys/resource.h>

#include "common/cpustopwatch.h"
#include "common/windowservices.h"
#include "fileformat/readerlimits.h"
#include "fileformat/scorecontainer.h"
#include "fileformat/xmlshapescan.h"
#include "interchange/musicxmlfile.h"
#include "mainwindow/sorvanelmain.h"
#include "mainwindow/sorvanelmainform.h"
#include "score/items/nline.h"
#include "score/npaper.h"
#include "score/textlimit.h"

namespace {

// Bounds on the CPU time of the work, which a machine shared with other
// builds stretches far less than the clock: the sanitizers slow the readers several times
// over, and the bounds hold for the sanitized build, a release build stays
// far below them. A wait for what the work gives has room for a loaded
// machine, which may take several times as long on the clock.
constexpr qint64 timeBoundMs = 15000;
constexpr int waitRoom = 4;
constexpr qint64 memoryBoundKb = 200 * 1024;

// Rows of scores that open and are large by what they hold, not by a trick
// of their spelling: they cost what their chords cost, held to bounds of
// their own. A release build opens them, and the sanitized one the suite
// runs in (its library optimised); any other
// only keeps their files for the probe of a Release build.
const QByteArrayList largeScores = {"one beam of 20,000 chords", "ten bars of one beam of 9,999 eighths"};
#if defined(__SANITIZE_ADDRESS__)
#define KUVO_HOSTILE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KUVO_HOSTILE_SANITIZED 1
#endif
#endif
// The sanitizers take two to three times the CPU time and some 2.6 times
// the memory of a release build on these rows (the larger, on a shared
// machine: 6.5-8.4 s and 350-470 MB in a release build, 14-22 s and
// 0.9-1.2 GB sanitized); their bounds leave as much room.
#if defined(KUVO_HOSTILE_SANITIZED)
constexpr qint64 largeScoreTimeBoundMs = 60000;
constexpr qint64 largeScoreMemoryBoundKb = 3072 * 1024;
#else
constexpr qint64 largeScoreTimeBoundMs = 20000;
constexpr qint64 largeScoreMemoryBoundKb = 1536 * 1024;
#endif
#if defined(NDEBUG) || defined(KUVO_HOSTILE_SANITIZED)
constexpr bool opensLargeScores = true;
#else
constexpr bool opensLargeScores = false;
#endif

qint64 peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(KUVO_TEST_DATA "/fileformat/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The small score of the fixtures with `what` put before `before`.
QByteArray scoreWith(const QByteArray &before, const QByteArray &what)
{
    QByteArray text = fixture("score.kvxml");
    const int at = text.indexOf(before);
    return at < 0 ? QByteArray() : text.insert(at, what);
}

QByteArray repeated(const QByteArray &pattern, int times, const QByteArray &lead = QByteArray(),
                    const QByteArray &tail = QByteArray())
{
    QByteArray bytes = lead;
    bytes.reserve(lead.size() + pattern.size() * times + tail.size());
    for (int i = 0; i < times; ++i)
        bytes += QByteArray(pattern).replace("#", QByteArray::number(i));
    return bytes + tail;
}

QByteArray attributes(int count)
{
    return repeated(" a# =\"\"", count);
}

const QByteArray musicXmlHead = "<?xml version=\"1.0\"?><score-partwise><part-list>"
                                "<score-part id=\"P1\"><part-name>Ney</part-name></score-part></part-list>";
const QByteArray musicXmlNote = "<note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration>"
                                "<voice>1</voice><type>quarter</type></note>";

QByteArray musicXmlPart(const QByteArray &measureContent)
{
    return musicXmlHead +
           "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
           "</attributes>" +
           measureContent + "</measure></part></score-partwise>";
}

// A score text of the shape the limits count, its elements repeated as
// asked: `staves` staves, `groups` bar groups, each bar with `chords`
// quarter chords of `notes` notes and `marks` articulations; `before` goes
// in front of the staves (titles, tunings, accidentals), `after` after the
// bars (beams, spanners). Bars and chords are numbered from 100 in the
// order written.
QByteArray scoreTextOf(int staves, int groups, int chords = 0, int notes = 1, int marks = 0,
                       const QByteArray &before = QByteArray(), const QByteArray &tuning = "t1",
                       const QByteArray &after = QByteArray())
{
    QByteArray text = fixture("score.kvxml");
    text.truncate(text.indexOf("<staves>"));
    // Tunings given take the place of the fixture's.
    if (before.contains("<tuninglist>"))
        text.remove(text.indexOf("<tuninglist>"), text.indexOf("</tuninglist>") +
                                                      int(sizeof("</tuninglist>") - 1) -
                                                      text.indexOf("<tuninglist>"));
    text +=
        before + repeated("<staff id=\"s#\"/>", staves, "<staves><staffgroup id=\"g1\" group-line=\"none\">",
                          "</staffgroup></staves><bars><line>");
    const QByteArray chord =
        repeated("<note level=\"#\" accidental=\"\" tied=\"no\"/>", notes,
                 "<chord stem=\"auto\" value=\"4\" dot=\"0\" grace=\"no\" "
                 "grace-before=\"no\" grace-slash=\"no\" tremolo=\"0\" breaks-beam=\"no\" "
                 "beam-dir=\"auto\">") +
        repeated("<symbol type=\"staccato\" location=\"above\"/>", marks) + "</chord>";
    const QByteArray bar = "<bar clef-type=\"treble\" clef-level=\"2\" tuning=\"" + tuning +
                           "\"><voice id=\"0\">" + repeated(chord, chords) + "</voice></bar>";
    const QByteArray group = "<bargroup beatnumber=\"4\" beatvalue=\"4\" ending=\"0\" start-line=\"none\" "
                             "end-line=\"single\">" +
                             repeated(bar, staves) + "</bargroup>";
    text += repeated(group, groups) + "</line></bars>" + after + "</score>";
    // Every bar and chord a reference of its own.
    QByteArray numbered;
    numbered.reserve(text.size() + text.size() / 8);
    qint64 ref = 100;
    for (int at = 0, next = 0; at < text.size(); at = next) {
        next = text.indexOf("<", at + 1);
        if (next < 0)
            next = text.size();
        const QByteArray piece = text.mid(at, next - at);
        numbered += piece;
        if (piece.startsWith("<bar ") || piece.startsWith("<chord "))
            numbered.insert(numbered.size() - piece.size() + (piece.startsWith("<bar ") ? 4 : 6),
                            " ref=\"" + QByteArray::number(ref++) + "\"");
    }
    return numbered;
}

QByteArray scoreOf(int staves, int groups, int chords = 0, int notes = 1, int marks = 0,
                   const QByteArray &before = QByteArray(), const QByteArray &tuning = "t1",
                   const QByteArray &after = QByteArray())
{
    return ScoreContainer::pack(
        QString::fromUtf8(scoreTextOf(staves, groups, chords, notes, marks, before, tuning, after)));
}

// One staff of `bars` bars of `beats` eighths each (beyond 9,999, the most a
// time signature holds, the bar is overfull), each bar's eighths one beam.
QByteArray beamedEighths(int bars, int beats)
{
    QByteArray text = scoreTextOf(1, bars, beats).replace("value=\"4\"", "value=\"8\"");
    text.replace("beatnumber=\"4\" beatvalue=\"4\"",
                 "beatnumber=\"" + QByteArray::number(qMin(beats, 9999)) + "\" beatvalue=\"8\"");
    QByteArray beams = "<beams>";
    for (int bar = 0; bar < bars; ++bar) {
        const qint64 barRef = 100 + qint64(bar) * (beats + 1);
        beams += "<beam stem=\"auto\" barref=\"" + QByteArray::number(barRef) + "\">";
        for (int k = 1; k <= beats; ++k)
            beams += "<beamslotref>" + QByteArray::number(barRef + k) + "</beamslotref>";
        beams += "</beam>";
    }
    text.replace("</score>", beams + "</beams></score>");
    return ScoreContainer::pack(QString::fromUtf8(text));
}

// The same counts spelled as briefly as the counting reads them: such a
// file is refused before any element is read, so that one at a large limit
// stays small.
QByteArray compactScoreOf(int staves, int groups, int chords = 0, int notes = 1, int marks = 0)
{
    QByteArray text = fixture("score.kvxml");
    text.truncate(text.indexOf("<staves>"));
    text += repeated("<staff/>", staves, "<staves><staffgroup>", "</staffgroup></staves><bars><line>");
    const QByteArray chord =
        "<chord>" + repeated("<note/>", notes) + repeated("<symbol/>", marks) + "</chord>";
    const QByteArray bar = "<bar>" + repeated(chord, chords) + "</bar>";
    text += repeated("<bargroup>" + repeated(bar, staves) + "</bargroup>", groups) + "</line></bars></score>";
    return ScoreContainer::pack(QString::fromUtf8(text));
}

// The spanners of the nested rows, by the name of the rows and of their
// element.
const QVector<QPair<QByteArray, QByteArray>> nestedKinds = {
    {"slurs", "slur"}, {"tuplets", "tuplet"}, {"hairpins", "dynamic"}};

// One staff of `bars` bars of four quarter notes under `count` spanners of
// a kind ("slur", "tuplet" or "dynamic", a crescendo hairpin), nested (the
// i-th from the i-th chord to the i-th from the last) or each from the
// first chord to the last.
QByteArray spannersOver(const QByteArray &kind, int count, int bars, bool nested)
{
    // scoreOf numbers each bar, then its chords, from 100 on.
    auto ref = [](int chord) { return QByteArray::number(100 + chord / 4 * 5 + 1 + chord % 4); };
    const int chords = bars * 4;
    QByteArray element = "<" + kind + " staff-pos=\"auto\"";
    if (kind == "tuplet")
        element += " dividend=\"3\" divisor=\"2\"";
    if (kind == "dynamic")
        element += " affects-both-staves=\"no\" extends-to-start=\"no\" extends-to-end=\"no\" "
                   "type=\"CrescendoHairpin\"";
    QByteArray list = "<" + kind + "s>";
    for (int i = 0; i < count; ++i) {
        const int first = nested ? i % (chords / 2) : 0;
        list += element + " startref=\"" + ref(first) + "\" endref=\"" + ref(chords - 1 - first) + "\"/>";
    }
    return scoreOf(1, bars, 4, 1, 0, QByteArray(), "t1", list + "</" + kind + "s>");
}

// A MusicXML note whose one text is made of two pieces of `each`
// characters: words of one direction, or syllables of one lyric.
QByteArray joinedText(bool lyric, int each)
{
    const QByteArray piece(each, 'w');
    if (lyric)
        return musicXmlPart(QByteArray(musicXmlNote)
                                .replace("</type>", "</type><lyric><syllabic>single</syllabic><text>" +
                                                        piece +
                                                        "</text><elision/><syllabic>single</syllabic><text>" +
                                                        piece + "</text></lyric>"));
    return musicXmlPart("<direction><direction-type><words>" + piece + "</words><words>" + piece +
                        "</words></direction-type></direction>" + musicXmlNote);
}

QByteArray titled(int characters)
{
    return "<title font=\"Georgia,-1,28,5,50,0,0,0,0,0\" visible=\"yes\">" + QByteArray(characters, 'x') +
           "</title>";
}

QByteArray tunings(int count, int keySignature = 0)
{
    return repeated("<tuning id=\"u#\" name=\"T#\" octave=\"2\"><level at=\"0\" value=\"440\"/>" +
                        repeated("<keysignature id=\"{11111111-2222-3333-4444-555555555555}\" level=\"1\"/>",
                                 keySignature) +
                        "</tuning>",
                    count, "<tuninglist>", "</tuninglist>")
        .replace("\"u0\"", "\"t1\"");
}

QByteArray accidentals(int count)
{
    return repeated(
        "<fsymbol id=\"{0000000#-2222-3333-4444-555555555555}\" name=\"S#\" symbol-for=\"accidental\" "
        "scale=\"1\" x-offset=\"0\" y-offset=\"0\" accidental-value=\"50\">&lt;svg/&gt;</fsymbol>",
        count, "<foreign>", "</foreign>");
}

// A MusicXML part of `notes` rests, a hundred to a measure; each rest as
// short as it may be, so that the notes meet their own limit before the
// work of all the file's texts together meets the budget.
QByteArray musicXmlRests(int notes)
{
    const QByteArray rest = "<note><rest/><duration>1</duration></note>";
    return musicXmlHead +
           repeated("<measure number=\"#\">" + repeated(rest, 100) + "</measure>", notes / 100,
                    "<part id=\"P1\">") +
           "<measure>" + repeated(rest, notes % 100) + "</measure></part></score-partwise>";
}

// An ".mxl" archive of one score entry.
QByteArray mxl(const QByteArray &document, const QByteArray &container = QByteArray())
{
    QBuffer buffer;
    KZip zip(&buffer);
    if (!zip.open(QIODevice::WriteOnly))
        return QByteArray();
    zip.setCompression(KZip::DeflateCompression);
    if (!container.isEmpty())
        zip.writeFile(QStringLiteral("META-INF/container.xml"), container);
    zip.writeFile(QStringLiteral("score.xml"), document);
    zip.close();
    return buffer.data();
}

// The bytes of each hostile file, made when its case runs, so that large
// ones are not all held at once.
QByteArray hostileBytes(const QByteArray &name)
{
    if (name == "slur before a damaged tuplet")
        return ScoreContainer::pack(QString::fromUtf8(
            scoreWith("<text>", "<slurs><slur staff-pos=\"auto\" startref=\"11\" endref=\"12\"/></slurs>"
                                "<tuplets><tuplet staff-pos=\"auto\" startref=\"11\" endref=\"12\" "
                                "divisor=\"0\" dividend=\"3\"/></tuplets>")));
    if (name == "empty lines")
        return ScoreContainer::pack(
            QString::fromUtf8(scoreWith("<bargroup", repeated("<line/>", 300))
                                  .replace("</bars>", repeated("<line/>", 300) + "</bars>")));
    if (name == "too many attributes")
        return ScoreContainer::pack(QString::fromUtf8(scoreWith("/>\n<title", attributes(100000))));
    if (name == "staves times bar groups")
        return compactScoreOf(500, int(ReaderLimits::barLimit / 500) + 1);
    if (name == "bytes after the data")
        return ScoreContainer::pack(QString::fromUtf8(fixture("score.kvxml"))) + "trailing";
    if (name == "no bars") {
        QByteArray text = fixture("score.kvxml");
        text.truncate(text.indexOf("<bars>"));
        return ScoreContainer::pack(QString::fromUtf8(text + "<bars/></score>"));
    }
    if (name == "no staves") {
        QByteArray text = fixture("score.kvxml");
        text.replace("<staffgroup id=\"g1\" group-line=\"none\"><staff id=\"s1\"/></staffgroup>", "");
        text.truncate(text.indexOf("<bars>"));
        return ScoreContainer::pack(QString::fromUtf8(text + "<bars/></score>"));
    }
    if (name == "many makam lines")
        return repeated("50\t\t\t\t\t\t\tMakam #\t\t\n", 1500, "0\tKuvo-Alfa\t\t\t\t\t\t\t\t\n");
    if (name.startsWith("older-edition key signature of 1,999 accidentals")) {
        // A makam line of 9,999 characters, every step with an accidental.
        QByteArray steps;
        for (int i = 0; i < 1999; ++i)
            steps += (i ? "/c" : "c") + QByteArray::number(i % 10) + "#2";
        return repeated("9\tsol4\t1\t4\t\t\t\t\t\t\n", name.endsWith("8,000 notes") ? 8000 : 4000,
                        "0\tKuvo-Alfa\t\t\t\t\t\t\t\t\n50\t\t\t\t\t\t\tUzun\t" + steps + "\t\n");
    }
    if (name == "exact duration beyond an int")
        return "0\tKuvo-Alfa\t\t\t\t\t\t\t\t\n7\tsol4\t1\t2147483647\t\t\t\t\t\t\n";
    if (name == "plain text notes at the limit")
        return repeated("C4\t1000\t4\n", int(ReaderLimits::barLimit / 1000));
    if (name == "plain text line that cannot be read")
        return "C4\t1\t4\n\nD4\t1\t4\nE4\t1\t0\n";
    if (name == "older-edition lines at the limit")
        return repeated("7\tsol4\t1\t4\t\t\t\t\t\t\n", int(ReaderLimits::barLimit),
                        "0\tKuvo-Alfa\t\t\t\t\t\t\t\t\n");
    if (name == "title under the limit")
        return scoreOf(1, 1, 0, 1, 0, titled(TextLimit::maxLength));
    if (name == "title at the limit")
        return scoreOf(1, 1, 0, 1, 0, titled(TextLimit::maxLength + 1));
    if (name == "staves at the limit")
        return scoreOf(ReaderLimits::staffLimit, 1);
    if (name == "bars at the limit")
        return compactScoreOf(1, int(ReaderLimits::barLimit));
    if (name == "bars of many staves at the limit")
        return compactScoreOf(100, int(ReaderLimits::barLimit / 100));
    if (name == "chords at the limit")
        return compactScoreOf(1, 1, int(ReaderLimits::chordLimit), 0);
    if (name == "notes at the limit")
        return compactScoreOf(1, 1, int(ReaderLimits::noteLimit / 50), 50);
    if (name == "marks at the limit")
        return compactScoreOf(1, 1, 10, 1, int(ReaderLimits::markLimit / 10));
    if (name == "compact spelling beyond its claim")
        return compactScoreOf(1, 2000, 32, 0);
    if (name == "text file renamed")
        return "This is a plain text file, not a score.";
    if (name == "tempo text at the limit")
        return ScoreContainer::pack(QString::fromUtf8(
            fixture("score.kvxml")
                .replace("value=\"120\"", "value=\"" + QByteArray(TextLimit::maxLength + 1, '1') + "\"")));
    if (name == "joined direction words")
        return joinedText(false, (TextLimit::maxLength + 1) / 2);
    if (name == "joined elided lyric")
        return joinedText(true, (TextLimit::maxLength + 1) / 2);
    if (name == "score-partwise without parts")
        return "<?xml version=\"1.0\"?><score-partwise><part-list><score-part id=\"P1\"/></part-list>"
               "</score-partwise>";
    if (name == "tunings under the limit")
        return scoreOf(1, 1, 0, 1, 0, tunings(ReaderLimits::tuningLimit - 1));
    if (name == "tunings at the limit")
        return scoreOf(1, 1, 0, 1, 0, tunings(ReaderLimits::tuningLimit));
    if (name == "accidentals at the limit")
        return scoreOf(1, 1, 0, 1, 0, accidentals(ReaderLimits::accidentalLimit));
    if (name == "key signature under the limit")
        return scoreOf(1, 2, 0, 1, 0, tunings(1, ReaderLimits::keySignatureLimit - 1));
    if (name == "key signature at the limit")
        return scoreOf(1, 2, 0, 1, 0, tunings(1, ReaderLimits::keySignatureLimit));
    if (name == "stated text beyond the cap") {
        QByteArray container = ScoreContainer::pack(QStringLiteral("<score/>"));
        const quint32 stated = quint32(ReaderLimits::maxContainerTextBytes + 1);
        for (int i = 0; i < 4; ++i)
            container[i] = char(stated >> (24 - 8 * i));
        return container;
    }
    if (name == "MusicXML notes at the limit")
        return musicXmlRests(int(ReaderLimits::musicXmlNoteLimit));
    if (name == "many parts of many measures")
        return repeated("<score-part id=\"P#\"/>", ReaderLimits::staffLimit - 1,
                        "<score-partwise><part-list>", "</part-list>") +
               repeated("<part id=\"P#\">" +
                            repeated("<measure/>",
                                     int(ReaderLimits::barLimit / (ReaderLimits::staffLimit - 1)) + 1) +
                            "</part>",
                        ReaderLimits::staffLimit - 1) +
               "</score-partwise>";
    if (name == "MusicXML notes in an entity")
        return "<!DOCTYPE score-partwise [<!ENTITY n \"" +
               repeated("<note><rest/><duration>1</duration></note>", 50) + "\">]>" +
               musicXmlPart(repeated("&n;", int(ReaderLimits::musicXmlNoteLimit / 50)))
                   .replace("<?xml version=\"1.0\"?>", "");
    if (name == "entity expanding beyond the characters")
        return "<!DOCTYPE score-partwise [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]>" +
               musicXmlPart("<note><lyric><text>" +
                            repeated("&a;", int(ReaderLimits::maxDocumentCharacters / 4000) + 1) +
                            "</text></lyric></note>");
    if (name == "internal subset of a real file")
        return "<?xml version=\"1.0\"?><!DOCTYPE score-partwise [<!ENTITY t \"Rast\">]>" +
               QByteArray(musicXmlPart(musicXmlNote))
                   .replace("<?xml version=\"1.0\"?>", "")
                   .replace("Ney", "&t;");
    if (name == "MusicXML text at the limit")
        return QByteArray(musicXmlPart(musicXmlNote))
            .replace("<part-name>Ney", "<part-name>" + QByteArray(TextLimit::maxLength + 1, 'n'));
    if (name == "time-wise MusicXML")
        return "<?xml version=\"1.0\"?><score-timewise><part-list><score-part id=\"P1\"/></part-list>"
               "</score-timewise>";
    if (name == "archive whose container names itself")
        return mxl("<score-partwise/>",
                   "<container><rootfiles><rootfile full-path=\"META-INF/container.xml\"/>"
                   "</rootfiles></container>");
    if (name == "archive of many notes")
        return mxl(musicXmlPart(repeated("<note/>", 1200000)));
    if (name == "huge beam numbers")
        return musicXmlPart(
            QByteArray(musicXmlNote).replace("</type>", "</type><beam number=\"2147483647\">begin</beam>") +
            QByteArray(musicXmlNote).replace("</type>", "</type><beam number=\"-2147483647\">begin</beam>"));
    if (name == "many attributes in MusicXML")
        return musicXmlPart("<note" + attributes(100000) + "/>");
    if (name == "many parts")
        return repeated("<score-part id=\"P#\"/>", 100000, "<score-partwise><part-list>", "</part-list>") +
               repeated("<part id=\"P#\"><measure number=\"1\"/></part>", 100000) + "</score-partwise>";
    if (name == "deep nesting")
        return musicXmlHead + repeated("<a>", 100000) + "</score-partwise>";
    if (name == "staff numbers times measures")
        return musicXmlPart(
            repeated(QByteArray(musicXmlNote).replace("</type>", "</type><staff>#9</staff>"), 1200));
    if (name == "empty MusicXML")
        return QByteArray();
    if (name == "all-NUL MusicXML")
        return QByteArray(4096, '\0');
    if (name == "truncated MusicXML")
        return musicXmlPart(musicXmlNote + musicXmlNote).left(400);
    if (name == "direction texts before one note")
        return musicXmlPart(
            repeated("<direction><direction-type><words>w#</words></direction-type></direction>", 2000) +
            musicXmlNote);
    if (name == "words in one direction beyond their claim")
        return mxl(musicXmlPart(repeated("<direction-type><words>w</words></direction-type>", 200000,
                                         "<direction>", "</direction>") +
                                musicXmlNote));
    if (name == "wedges in one direction within the marks")
        return mxl(musicXmlPart(repeated("<direction-type><wedge type=\"crescendo\"/></direction-type>",
                                         200000, "<direction>", "</direction>") +
                                musicXmlNote));
    if (name == "long element names nested" || name == "nested element paths beyond the characters") {
        // Every element's path holds the names of all it is nested in.
        const int length = name == "long element names nested" ? 4000 : ReaderLimits::maxElementNameLength;
        QByteArray open;
        QByteArray close;
        for (int i = 0; i < ReaderLimits::maxElementDepth - 1; ++i) {
            const QByteArray element = "n" + QByteArray::number(i) + QByteArray(length - 4, 'x');
            open += "<" + element + attributes(name == "long element names nested" ? 999 : 0) + ">";
            close.prepend("</" + element + ">");
        }
        return mxl(musicXmlHead + open + repeated("<c#/>", 1000) + close + "</score-partwise>");
    }
    if (name == "staff numbers times measures in a small archive")
        return mxl(musicXmlPart(
                       repeated(QByteArray(musicXmlNote).replace("</type>", "</type><staff>#9</staff>"), 99) +
                       "</measure>" +
                       repeated("<measure number=\"#\">" + musicXmlNote + "</measure>", 300)
                           .replace("</measure></part>", "</part>"))
                       .replace("</measure></measure>", "</measure>"));
    if (name == "key change in every measure")
        return mxl(musicXmlHead +
                   repeated("<measure number=\"#\"><attributes><key><fifths>7</fifths></key></attributes>" +
                                musicXmlNote +
                                "</measure><measure><attributes><key><fifths>-7</fifths></key>"
                                "</attributes>" +
                                musicXmlNote + "</measure>",
                            10000,
                            "<part id=\"P1\"><measure><attributes><divisions>1</divisions></attributes>"
                            "</measure>") +
                   "</part></score-partwise>");
    if (name == "line ends in lyrics")
        return ScoreContainer::pack(QString::fromUtf8(
            fixture("score.kvxml")
                .replace("</chord>", repeated("<lyrics font=\"Georgia,-1,12,5,50,0,0,0,0,0\">" +
                                                  QByteArray(4999, '\n') + "</lyrics>",
                                              100) +
                                         "</chord>")));
    if (name == "plain-text rows repeated as short notes")
        return repeated("C4\t1000\t1024\n", 100);
    if (name == "texts linked to one chord")
        return ScoreContainer::pack(QString::fromUtf8(
            fixture("score.kvxml")
                .replace("</text>", repeated("<float x=\"10\" y=\"20\" font=\"Georgia,-1,18,5,50,0,0,0,0,0\" "
                                             "linked-to=\"11\">text #</float>",
                                             50000) +
                                        "</text>")));
    if (name == "page texts padded with a comment" || name == "page texts padded with an attribute") {
        const bool comment = name == "page texts padded with a comment";
        const QByteArray pad = comment ? QByteArray() : " lang=\"" + QByteArray(100, 'x') + "\"";
        return ScoreContainer::pack(QString::fromUtf8(
            fixture("score.kvxml")
                .replace("<text>",
                         (comment ? "<!--" + QByteArray(400000, ' ') + "-->" : QByteArray()) +
                             repeated("<float x=\"0\" y=\"0\" font=\"Georgia,-1,18,5,50,0,0,0,0,0\"" + pad +
                                          ">t</float>",
                                      comment ? 50000 : 20000, "<text>"))));
    }
    if (name == "one beam of 20,000 chords")
        return beamedEighths(1, 20000);
    if (name == "ten bars of one beam of 9,999 eighths")
        return beamedEighths(10, 9999);
    for (const auto &kind : nestedKinds)
        for (int count : {300, 1000})
            if (name == QByteArray::number(count) + " nested " + kind.first + " over 500 bars")
                return spannersOver(kind.second, count, 500, true);
    if (name == "2000 slurs over 2000 bars")
        return spannersOver("slur", 2000, 2000, false);
    if (name == "archive of many elements")
        return mxl(repeated("<a/>", int(ReaderLimits::maxUnpackedBytes / 4) + 1024, "<score-partwise>",
                            "</score-partwise>"));
    return QByteArray();
}

} // namespace

// Damaged and hostile files through the window's real open path: each
// gives a clear message or a bounded result, in bounded time and memory,
// and a file that cannot be read leaves the window the user came from.
class TestHostileFiles : public QObject
{
    Q_OBJECT

    RecordingReporter *reporter = RecordingReporter::instance();

private slots:
    void init() { reporter->clear(); }

    void openThroughTheWindow_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        const QString noMusicXml = QStringLiteral("Could not open xml file");
        // Every refusal of size leads with the one title, its reason beneath.
        auto sized = [](const QString &reason) { return ReaderLimits::scoreTooLarge() + " | " + reason; };
        QTest::newRow("slur before a damaged tuplet") << "kuvo" << false << "Invalid tuplet divisor";
        QTest::newRow("empty lines") << "kuvo" << true << QString();
        QTest::newRow("too many attributes") << "kuvo" << false << sized(ReaderLimits::tooManyAttributes());
        QTest::newRow("bytes after the data") << "kuvo" << false << "decompression error";
        QTest::newRow("no bars") << "kuvo" << false << "It holds no staves or bars";
        QTest::newRow("no staves") << "kuvo" << false << "It holds no staves or bars";
        QTest::newRow("many makam lines") << "kvo" << false << sized(ReaderLimits::tooManyTunings());
        QTest::newRow("exact duration beyond an int") << "kvo" << false << "Line 2 contains invalid data";
        // A key signature is held to the score file's limit.
        QTest::newRow("older-edition key signature of 1,999 accidentals over 4,000 notes")
            << "kvo" << false << sized(ReaderLimits::keySignatureTooLong(1999));
        QTest::newRow("older-edition key signature of 1,999 accidentals over 8,000 notes")
            << "kvo" << false << sized(ReaderLimits::keySignatureTooLong(1999));
        QTest::newRow("huge beam numbers") << "xml" << true << QString();
        QTest::newRow("many attributes in MusicXML")
            << "xml" << false << sized(ReaderLimits::tooManyAttributes());
        QTest::newRow("deep nesting") << "xml" << false << sized(ReaderLimits::tooDeep());
        QTest::newRow("staff numbers times measures")
            << "musicxml" << false << sized(ReaderLimits::tooManyStaves());
        QTest::newRow("empty MusicXML") << "xml" << false << noMusicXml;
        QTest::newRow("all-NUL MusicXML") << "xml" << false << noMusicXml;
        QTest::newRow("truncated MusicXML") << "xml" << false << noMusicXml;
        QTest::newRow("archive of many elements")
            << "mxl" << false << ReaderLimits::scoreTooLarge() + " | The compressed file unpacks to ";
        // Each limit at its edge, refused before anything is built; just
        // under it where that is cheap under the sanitizers (the costly
        // under-cases are measured in a Release build, see readerlimits.h,
        // and their counting is checked by checkScore below).
        QTest::newRow("title under the limit") << "kuvo" << true << QString();
        QTest::newRow("title at the limit") << "kuvo" << false << sized(ReaderLimits::textTooLong());
        QTest::newRow("staves at the limit") << "kuvo" << false << sized(ReaderLimits::tooManyStaves());
        QTest::newRow("staves times bar groups")
            << "kuvo" << false << sized(ReaderLimits::tooManyBars(500 * (ReaderLimits::barLimit / 500 + 1)));
        QTest::newRow("bars at the limit") << "kuvo" << false << sized(ReaderLimits::tooManyBars());
        QTest::newRow("bars of many staves at the limit")
            << "kuvo" << false << sized(ReaderLimits::tooManyBars());
        QTest::newRow("chords at the limit") << "kuvo" << false << sized(ReaderLimits::tooManyChords());
        QTest::newRow("notes at the limit") << "kuvo" << false << sized(ReaderLimits::tooManyNotes());
        QTest::newRow("marks at the limit") << "kuvo" << false << sized(ReaderLimits::tooManyMarks());
        QTest::newRow("compact spelling beyond its claim")
            << "kuvo" << false
            << "The score is too large to be opened. | The score is too large: its 2,000 bars";
        // The true reason leads, and the file is named.
        QTest::newRow("text file renamed")
            << "kuvo" << false << ReaderLimits::notAScoreFile() + " | File: hostile.kuvo";
        QTest::newRow("tempo text at the limit")
            << "kuvo" << false << sized(ReaderLimits::textTooLong(TextLimit::maxLength + 1));
        QTest::newRow("joined direction words")
            << "xml" << false << sized(ReaderLimits::textTooLong(TextLimit::maxLength + 2));
        QTest::newRow("joined elided lyric")
            << "xml" << false << sized(ReaderLimits::textTooLong(TextLimit::maxLength + 2));
        QTest::newRow("score-partwise without parts")
            << "xml" << false
            << "Could not open xml file. The file may not be valid. | The score holds no music";
        QTest::newRow("tunings under the limit") << "kuvo" << true << QString();
        QTest::newRow("tunings at the limit") << "kuvo" << false << sized(ReaderLimits::tooManyTunings());
        QTest::newRow("accidentals at the limit")
            << "kuvo" << false << sized(ReaderLimits::tooManyAccidentals(ReaderLimits::accidentalLimit + 1));
        QTest::newRow("key signature under the limit") << "kuvo" << true << QString();
        QTest::newRow("key signature at the limit")
            << "kuvo" << false << sized(ReaderLimits::keySignatureTooLong());
        QTest::newRow("stated text beyond the cap")
            << "kuvo" << false
            << ReaderLimits::scoreTooLarge() + " | " +
                   ReaderLimits::unpacksTooLarge(ReaderLimits::maxContainerTextBytes + 1,
                                                 ReaderLimits::maxContainerTextBytes);
        QTest::newRow("plain text notes at the limit")
            << "stxt" << false
            << ReaderLimits::scoreTooLarge() + " | The score is too large: its 0 bars, " +
                   QLocale().toString(ReaderLimits::barLimit / 1000 * 1000) + " chords";
        QTest::newRow("plain text line that cannot be read")
            << "stxt" << false << "Line 4 contains invalid data.";
        QTest::newRow("older-edition lines at the limit")
            << "kvo" << false << sized(ReaderLimits::tooManyBars(ReaderLimits::barLimit + 1));
        QTest::newRow("many parts") << "xml" << false << sized(ReaderLimits::tooManyStaves());
        // Rests spelled in a few characters each, or repeated by an
        // entity, ask for more than the file's characters may claim.
        const QString tooLarge =
            QStringLiteral("The score is too large to be opened. | The score is too large: its");
        QTest::newRow("MusicXML notes at the limit") << "xml" << false << tooLarge;
        QTest::newRow("many parts of many measures") << "xml" << false << tooLarge;
        QTest::newRow("MusicXML notes in an entity") << "xml" << false << tooLarge;
        QTest::newRow("entity expanding beyond the characters")
            << "xml" << false << sized(ReaderLimits::tooManyCharacters());
        QTest::newRow("internal subset of a real file") << "xml" << true << QString();
        QTest::newRow("MusicXML text at the limit") << "xml" << false << sized(ReaderLimits::textTooLong());
        QTest::newRow("archive of many notes") << "mxl" << false << tooLarge;
        // What a file builds is charged, however briefly it is spelled:
        // staff numbers multiply measures, key changes draw their
        // accidentals, each line of a lyric is a verse, a plain-text row
        // repeats its note, a linked text is placed beside its anchor.
        QTest::newRow("staff numbers times measures in a small archive") << "mxl" << false << tooLarge;
        QTest::newRow("key change in every measure") << "mxl" << false << tooLarge;
        QTest::newRow("line ends in lyrics")
            << "kuvo" << false << ReaderLimits::scoreTooLarge() + " | marks or more (lyrics";
        QTest::newRow("plain-text rows repeated as short notes") << "stxt" << false << tooLarge;
        QTest::newRow("texts linked to one chord") << "kuvo" << false << tooLarge;
        // Characters that build nothing claim nothing.
        QTest::newRow("page texts padded with a comment") << "kuvo" << false << tooLarge;
        QTest::newRow("page texts padded with an attribute") << "kuvo" << false << tooLarge;
        // Spanners are charged for each chord they span: nested over one
        // staff, a few kilobytes claim more than they may; over the same
        // chords, they meet their own limit.
        for (const auto &kind : nestedKinds)
            for (int count : {300, 1000})
                QTest::newRow(
                    (QByteArray::number(count) + " nested " + kind.first + " over 500 bars").constData())
                    << "kuvo" << false << tooLarge;
        QTest::newRow("2000 slurs over 2000 bars")
            << "kuvo" << false
            << ReaderLimits::scoreTooLarge() + " | " + ReaderLimits::tooManySpannedChords(2000 * 8000);
        // What one direction or one element name may make
        // counts as much as the same spelled out.
        QTest::newRow("direction texts before one note") << "xml" << true << QString();
        QTest::newRow("words in one direction beyond their claim")
            << "mxl" << false << "The score is too large to be opened. | The score is too large: its";
        QTest::newRow("wedges in one direction within the marks") << "mxl" << true << QString();
        QTest::newRow("long element names nested")
            << "mxl" << false << sized(ReaderLimits::elementNameTooLong());
        QTest::newRow("nested element paths beyond the characters")
            << "mxl" << false << sized(ReaderLimits::tooManyPathCharacters());
        // A document the import cannot read says which root it has.
        QTest::newRow("time-wise MusicXML") << "xml" << false << "root element is \"score-timewise\"";
        QTest::newRow("archive whose container names itself")
            << "mxl" << false << "root element is \"container\"";
        // A beam costs its members, however many it joins; its bar is wider
        // than the page.
        const QString tooWide = QStringLiteral("The current paper size is not large enough for this score.");
        QTest::newRow("one beam of 20,000 chords") << "kuvo" << true << tooWide;
        QTest::newRow("ten bars of one beam of 9,999 eighths") << "kuvo" << true << tooWide;
    }

    void openThroughTheWindow()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        WindowServices services;
        services.keeper.firstWindowPending = false;
        QPointer<SorvanelMain> caller = SorvanelMain::openWindow(QString());
        caller->document->appendBar();
        const int barsBefore = caller->document->lines.first()->lineSlots.size();
        const QString path = services.folder.filePath(QStringLiteral("hostile.") + suffix);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes = hostileBytes(QTest::currentDataTag());
            QVERIFY(!bytes.isEmpty() || QByteArray(QTest::currentDataTag()) == "empty MusicXML");
            file.write(bytes);
        }
        // A folder named by KUVO_HOSTILE_FILES keeps each row's file, for
        // the probe of a Release build to measure (README, Benchmarks).
        const QString keep = qEnvironmentVariable("KUVO_HOSTILE_FILES");
        if (!keep.isEmpty())
            QFile::copy(path, QDir(keep).filePath(QLatin1String(QTest::currentDataTag()) + QLatin1Char('.') +
                                                  suffix));
        const bool large = largeScores.contains(QTest::currentDataTag());
        if (large && !opensLargeScores) {
            caller->setWindowModified(false);
            delete caller;
            QSKIP("A score this large is opened by a release or a sanitized build");
        }
        const qint64 memoryBefore = peakMemoryKb();
        const qint64 bound = large ? largeScoreTimeBoundMs : timeBoundMs;
        QElapsedTimer wall;
        wall.start();
        const CpuStopwatch cpu;
        QPointer<SorvanelMain> opened = SorvanelMain::openWindow(path);
        deleteScheduledWindows();
        // A score that opens with a warning gives it once its deferred
        // layout has run (a bar wider than the page): part of the work,
        // waited for as long as a loaded machine may stretch it.
        if (opens && !message.isEmpty() && !opened.isNull())
            QTRY_VERIFY_WITH_TIMEOUT(!reporter->texts().isEmpty(), int(waitRoom * bound));
        const double spent = cpu.elapsedMs();
        const qint64 memory = peakMemoryKb() - memoryBefore;
        qInfo("%.0f ms of CPU time (%lld ms on the clock), %lld KB more at the peak", spent, wall.elapsed(),
              memory);
        QVERIFY2(spent < bound, qPrintable(QString::number(spent)));
        QVERIFY2(memory < (large ? largeScoreMemoryBoundKb : memoryBoundKb),
                 qPrintable(QString::number(memory)));

        QCOMPARE(!opened.isNull() && opened->document != nullptr, opens);
        const QString texts = reporter->texts().join(QLatin1Char('\n'));
        if (opens && message.isEmpty()) {
            QVERIFY2(texts.isEmpty(), qPrintable(texts));
        } else {
            // The box's text, then its informative text (after the file's
            // name): each part of the expected message where it stands, and
            // the box leading with the first of two. A score that opens may
            // still warn (a bar wider than the page).
            const QStringList parts = message.split(QStringLiteral(" | "));
            for (const QString &part : parts)
                QVERIFY2(!texts.isEmpty() && texts.contains(part), qPrintable(texts));
            if (parts.size() > 1)
                QVERIFY2(texts.startsWith(parts.first() + QStringLiteral(" | ")), qPrintable(texts));
        }
        // The window the user came from is as it was.
        QVERIFY(caller);
        QCOMPARE(caller->document->lines.first()->lineSlots.size(), barsBefore);
        caller->setWindowModified(false);
        if (opened)
            delete opened;
        delete caller;
    }

    // The readers of tuning and accidental files refuse the same shapes.
    void standAloneReadersRefuse()
    {
        const QString text = QStringLiteral("<tuning name=\"T\"") + QString::fromLatin1(attributes(20000)) +
                             QStringLiteral("/>");
        QScopedPointer<NObjects::NPaper> paper(
            new NObjects::NPaper(nullptr, 96, false, false, false, false, false, false, false, QString(),
                                 NObjects::NPaper::InputScoreXml, 0, QString(), QString(),
                                 QStringLiteral("t"), QStringLiteral("kuvo")));
        const CpuStopwatch cpu;
        bool ok = true;
        QString error;
        QVERIFY(paper->readTuningDocument(text, &ok, &error).isEmpty());
        QVERIFY(!ok);
        QCOMPARE(error, ReaderLimits::tooManyAttributes());
        ok = true;
        QVERIFY(paper->importAccidentalSymbols(text, &ok, &error).isEmpty());
        QVERIFY(!ok);
        // Tunings and accidentals are counted before any is made.
        const QString head =
            QStringLiteral("<score format=\"Sorvanel ScoreXML\" generation=\"4\" version=\"4\">");
        ok = true;
        QVERIFY(paper
                    ->readTuningDocument(head + QString::fromLatin1(tunings(ReaderLimits::tuningLimit)) +
                                             QStringLiteral("</score>"),
                                         &ok, &error)
                    .isEmpty());
        QVERIFY(!ok);
        QCOMPARE(error, ReaderLimits::tooManyTunings());
        ok = true;
        QVERIFY(paper
                    ->importAccidentalSymbols(
                        head + QString::fromLatin1(accidentals(ReaderLimits::accidentalLimit)) +
                            QStringLiteral("</score>"),
                        &ok, &error)
                    .isEmpty());
        QVERIFY(!ok);
        QCOMPARE(error, ReaderLimits::tooManyAccidentals());
        ok = false;
        QCOMPARE(paper
                     ->importAccidentalSymbols(
                         head + QString::fromLatin1(accidentals(3)) + QStringLiteral("</score>"), &ok, &error)
                     .size(),
                 3);
        QVERIFY(ok);
        QVERIFY(cpu.elapsedMs() < timeBoundMs);
    }

    // An archive that unpacks beyond the limit is refused while it is
    // read, without first taking what its entry claims.
    void archiveBeyondTheUnpackedLimit()
    {
        const QByteArray archive =
            mxl(QByteArray(int(ReaderLimits::maxUnpackedBytes + 1024), ' ').insert(0, "<score-partwise/>"));
        QVERIFY(archive.size() < 1024 * 1024);
        const qint64 memoryBefore = peakMemoryKb();
        QByteArray document;
        QString error;
        bool tooLarge = false;
        QVERIFY(!MusicXmlFile::unpack(archive, &document, &error, &tooLarge));
        QVERIFY(tooLarge);
        QVERIFY2(error.startsWith(QStringLiteral("The compressed file unpacks to ")), qPrintable(error));
        QVERIFY(document.isEmpty());
        QVERIFY(peakMemoryKb() - memoryBefore < memoryBoundKb + ReaderLimits::maxUnpackedBytes / 1024);
    }

    void xmlShape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        const QString many = QString::fromLatin1(attributes(ReaderLimits::maxAttributesPerElement + 1));
        const QString enough = QString::fromLatin1(attributes(ReaderLimits::maxAttributesPerElement));
        QTest::newRow("attributes at the limit") << "<a" + enough + "/>" << QString();
        QTest::newRow("attributes beyond") << "<a" + many + "/>" << ReaderLimits::tooManyAttributes();
        QTest::newRow("in a comment") << "<!--<a" + many + "/>--><b/>" << QString();
        QTest::newRow("in a CDATA section") << "<b><![CDATA[<a" + many + "/>]]></b>" << QString();
        QTest::newRow("quoted") << "<a b=\"" + many + "\"/>" << QString();
        QTest::newRow("depth at the limit")
            << QString::fromLatin1(repeated("<a>", ReaderLimits::maxElementDepth) +
                                   repeated("</a>", ReaderLimits::maxElementDepth))
            << QString();
        QTest::newRow("depth beyond")
            << QString::fromLatin1(repeated("<a>", ReaderLimits::maxElementDepth + 1))
            << ReaderLimits::tooDeep();
        const QString longest(ReaderLimits::maxElementNameLength, QLatin1Char('n'));
        QTest::newRow("element name at the limit") << "<" + longest + " a=\"1\"/>" << QString();
        QTest::newRow("element name beyond")
            << "<r><" + longest + "n></" + longest + "n></r>" << ReaderLimits::elementNameTooLong();
        QTest::newRow("siblings are no depth")
            << QString::fromLatin1(repeated("<a></a><b/>", 10 * ReaderLimits::maxElementDepth)) << QString();
        // Internal entities count as what they expand to.
        const QString subset = QStringLiteral("<!DOCTYPE r [<!ENTITY e \"%1\">]>");
        QTest::newRow("entity within the limits")
            << subset.arg(QStringLiteral("<a/>")) + "<r>&e;&e;&lt;&#38;</r>" << QString();
        QTest::newRow("entity expansions beyond")
            << subset.arg(QString::fromLatin1(repeated("<a/>", 1000))) + "<r>" +
                   QString::fromLatin1(repeated("&e;", int(ReaderLimits::maxElements / 1000) + 1)) + "</r>"
            << ReaderLimits::tooManyElements();
        QTest::newRow("entity nesting beyond")
            << subset.arg(QString::fromLatin1(repeated("<a>", 150) + repeated("</a>", 150))) +
                   QString::fromLatin1(repeated("<b>", 60)) + "&e;"
            << ReaderLimits::tooDeep();
        QTest::newRow("entities of entities")
            << QStringLiteral(
                   "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                   "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
                   "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                   "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f "
                   "\"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
                   "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]><r "
                   "a=\"&g;\">&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;</r>")
            << ReaderLimits::tooManyCharacters();
        QTest::newRow("ampersands without names") << QStringLiteral("<!DOCTYPE r [<!ENTITY e \"x\">]><r>") +
                                                         QString(100000, QLatin1Char('&')) + "</r>"
                                                  << QString();
    }

    // Every count at one under its limit passes and at its limit is
    // refused with its own message; counts each within their limits are
    // refused together once their costs pass a budget, or what the
    // document's characters may claim.
    void checkScore_data()
    {
        QTest::addColumn<qint64>("staves");
        QTest::addColumn<qint64>("barGroups");
        QTest::addColumn<qint64>("chords");
        QTest::addColumn<qint64>("notes");
        QTest::addColumn<qint64>("marks");
        QTest::addColumn<qint64>("characters");
        QTest::addColumn<qint64>("tunings");
        QTest::addColumn<qint64>("accidentals");
        QTest::addColumn<qint64>("document");
        QTest::addColumn<qint64>("spanned");
        QTest::addColumn<qint64>("restRunChords");
        QTest::addColumn<qint64>("restRunPairs");
        QTest::addColumn<QString>("refusal");
        const qint64 staves = ReaderLimits::staffLimit, bars = ReaderLimits::barLimit,
                     chords = ReaderLimits::chordLimit, notes = ReaderLimits::noteLimit,
                     marks = ReaderLimits::markLimit, characters = ReaderLimits::textCharacterLimit,
                     tunings = ReaderLimits::tuningLimit, accidentals = ReaderLimits::accidentalLimit;
        auto row = [](const char *name, qint64 s, qint64 g, qint64 c, qint64 n, qint64 m, qint64 t, qint64 tu,
                      qint64 a, const QString &refusal, qint64 document = ReaderLimits::wholeBudget,
                      qint64 spanned = 0, qint64 restRunChords = 0, qint64 restRunPairs = 0) {
            QTest::newRow(name) << s << g << c << n << m << t << tu << a << document << spanned
                                << restRunChords << restRunPairs << refusal;
        };
        const QString tooLarge = QStringLiteral("too large");
        row("a small score", 4, 100, 800, 1200, 300, 500, 3, 40, QString());
        row("staves under", staves - 1, 1, 0, 0, 0, 0, 0, 0, QString());
        row("staves at", staves, 1, 0, 0, 0, 0, 0, 0, ReaderLimits::tooManyStaves());
        // Bars at their limit are bars of many staves: a column of one
        // staff costs as much again (see "one staff" below).
        row("bars under", 100, (bars - 1) / 100, 0, 0, 0, 0, 0, 0, QString());
        row("one staff of bars under", 1, bars - 1, 0, 0, 0, 0, 0, 0, tooLarge);
        row("bars at", 1, bars, 0, 0, 0, 0, 0, 0, ReaderLimits::tooManyBars());
        row("bars of staves at", 10, bars / 10, 0, 0, 0, 0, 0, 0, ReaderLimits::tooManyBars());
        row("chords under", 1, 1, chords - 1, 0, 0, 0, 0, 0, QString());
        row("chords at", 1, 1, chords, 0, 0, 0, 0, 0, ReaderLimits::tooManyChords());
        row("notes under", 1, 1, 0, notes - 1, 0, 0, 0, 0, QString());
        row("notes at", 1, 1, 0, notes, 0, 0, 0, 0, ReaderLimits::tooManyNotes());
        row("marks under", 1, 1, 0, 0, marks - 1, 0, 0, 0, QString());
        row("marks at", 1, 1, 0, 0, marks, 0, 0, 0, ReaderLimits::tooManyMarks());
        row("characters under", 1, 1, 0, 0, 0, characters - 1, 0, 0, QString());
        row("characters at", 1, 1, 0, 0, 0, characters, 0, 0, ReaderLimits::tooManyTextCharacters());
        row("tunings under", 1, 1, 0, 0, 0, 0, tunings - 1, 0, QString());
        row("tunings at", 1, 1, 0, 0, 0, 0, tunings, 0, ReaderLimits::tooManyTunings());
        row("accidentals under", 1, 1, 0, 0, 0, 0, 0, accidentals - 1, QString());
        row("accidentals at", 1, 1, 0, 0, 0, 0, 0, accidentals, ReaderLimits::tooManyAccidentals());
        row("halves together", 1, bars / 2, chords / 2, notes / 2, 0, 0, 0, 0, tooLarge);
        // Beamed sixteenths of one staff: in the text the program saves
        // (some 200 characters a chord) they open, while spelled in a few
        // characters each they ask for more than the file may claim.
        row("sixteenths as saved", 1, 2000, 32000, 32000, 8000, 0, 0, 0, QString(), 32000 * 200);
        row("sixteenths spelled compactly", 1, 2000, 32000, 32000, 8000, 0, 0, 0, tooLarge, 32000 * 20);
        // Chords under spanners, once for each spanner: at their limit alone,
        // and the same counted as many nested slurs in a small file.
        const qint64 spanned = ReaderLimits::spannedChordLimit;
        row("spanned chords under", 1, 100, 400, 400, 10, 0, 0, 0, QString(), ReaderLimits::wholeBudget,
            spanned - 1);
        row("spanned chords at", 1, 100, 400, 400, 10, 0, 0, 0, ReaderLimits::tooManySpannedChords(spanned),
            ReaderLimits::wholeBudget, spanned);
        row("nested slurs in a small file", 1, 500, 2000, 2000, 300, 0, 0, 0, tooLarge, 450000, 510300);
        // Two voices of notes and rests by turns under 60 nested slurs each,
        // as saved: the runs that hold rests cost the more the longer they
        // are. Quarters over 1,000 bars claim enough for their notes alone;
        // sixteenths open at 45 bars and are refused at 46.
        row("nested slurs over quarter notes", 1, 1000, 8000, 8000, 121, 383, 0, 0, QString(), 2090913,
            465720);
        row("nested slurs over quarter notes and rests", 1, 1000, 8000, 4000, 121, 383, 0, 0, tooLarge,
            2090913, 465720, 465720, 1808035160);
        row("nested slurs over sixteenth notes and rests at", 1, 45, 1440, 720, 121, 383, 0, 0, QString(),
            351932, 72120, 72120, 43919960);
        row("nested slurs over sixteenth notes and rests beyond", 1, 46, 1472, 736, 121, 383, 0, 0, tooLarge,
            359481, 74040, 74040, 46258520);
        // The largest real piece: 6,272 chords of two notes, a lyric and a
        // mark each, in 784 bars of four staves.
        row("the largest real piece", 4, 784, 6272, 12544, 12544, 25088, 20, 60, QString());
    }

    void checkScore()
    {
        QFETCH(qint64, staves);
        QFETCH(qint64, barGroups);
        QFETCH(qint64, chords);
        QFETCH(qint64, notes);
        QFETCH(qint64, marks);
        QFETCH(qint64, characters);
        QFETCH(qint64, tunings);
        QFETCH(qint64, accidentals);
        QFETCH(qint64, document);
        QFETCH(qint64, spanned);
        QFETCH(qint64, restRunChords);
        QFETCH(qint64, restRunPairs);
        QFETCH(QString, refusal);
        ReaderLimits::ScoreCounts counts;
        counts.staves = staves;
        counts.barGroups = barGroups;
        counts.chords = chords;
        counts.notes = notes;
        counts.marks = marks;
        counts.textCharacters = characters;
        counts.tunings = tunings;
        counts.accidentals = accidentals;
        counts.spannedChords = spanned;
        counts.restRunChords = restRunChords;
        counts.restRunPairs = restRunPairs;
        if (refusal == QLatin1String("too large"))
            refusal = ReaderLimits::tooLarge(counts, document);
        QCOMPARE(ReaderLimits::checkScore(counts, document), refusal);
    }

    void xmlShape()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QCOMPARE(XmlShapeScan::check(text), refusal);
    }
};

KUVO_TEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
