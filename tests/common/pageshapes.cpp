/*
 * Builds three scores for page tests and returns each as text. The heading score is put together
 * as MusicXML by note(), notes() and headingXml(), read into a paper in a scene, laid out and
 * written again. The other two come from the score generator by way of SpannerEdits::writtenScore,
 * with options and, for the time changes, a list of edits. In the hand-made score one unit of
 * duration is an eighth, which the note strings, the type table and the divisions have to agree
 * on.
 */
#include "common/pageshapes.h"

#include <QByteArray>
#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QScopedPointer>
#include <QStringList>

#include "common/scoregenerator.h"
#include "common/spanneredits.h"
#include "score/npaper.h"

using namespace NObjects;

namespace PageShapes {

namespace {

// A note as "C6:2" (step and octave, then eighths), a rest as "R:8".
QByteArray note(const QByteArray &written, const QByteArray &extra = QByteArray())
{
    // Only these four lengths have a type name: another one, such as a dotted quarter of 3, would
    // be written with an empty type.
    static const QHash<int, QByteArray> types = {{1, "eighth"}, {2, "quarter"}, {4, "half"}, {8, "whole"}};
    const QList<QByteArray> parts = written.split(':');
    // "C6:2" gives the step C, the octave 6, a duration of 2 and the type quarter. The step is one
    // letter and the rest is the octave, so there is no room for an accidental.
    const int eighths = parts.value(1).toInt();
    QByteArray xml = "<note>";
    if (parts.first() == "R")
        xml += "<rest/>";
    else
        xml += "<pitch><step>" + parts.first().left(1) + "</step><octave>" + parts.first().mid(1) +
               "</octave></pitch>";
    // MusicXML fixes the order of a note's children: the extra parts have to follow the type.
    return xml + "<duration>" + QByteArray::number(eighths) + "</duration><voice>1</voice><type>" +
           types.value(eighths) + "</type>" + extra + "</note>\n";
}

// A measure's notes, eighths beamed in fours as they come, each under the
// lyric; `first` and `last` are the notations of the first and last note.
QByteArray notes(const QList<QByteArray> &written, const QByteArray &lyric, const QByteArray &first = {},
                 const QByteArray &last = {})
{
    QByteArray xml;
    int beamed = 0;
    for (int i = 0; i < written.size(); ++i) {
        const QByteArray &one = written.at(i);
        QByteArray extra;
        if (one.endsWith(":1")) {
            // The count runs over the whole measure and longer notes do not reset it, so eighths
            // have to come in fours: a group of three would leave its beam without an end.
            const int k = beamed++ % 4;
            extra += QByteArray("<beam number=\"1\">") +
                     (k == 0   ? "begin"
                      : k == 3 ? "end"
                               : "continue") +
                     "</beam>";
        }
        // In a measure of one note only `first` is used and `last` is dropped, so a slur cannot
        // end on such a measure through `last`.
        const QByteArray notation = i == 0 ? first : i == written.size() - 1 ? last : QByteArray();
        // Beam, notations, lyric: the order in which MusicXML wants them within a note.
        if (!notation.isEmpty())
            extra += "<notations>" + notation + "</notations>";
        if (!lyric.isEmpty() && !one.startsWith("R"))
            extra += "<lyric><text>" + lyric + "</text></lyric>";
        xml += note(one, extra);
    }
    return xml;
}

QByteArray headingXml()
{
    // Bars of the first part, high over the staff in bars 4 and 5; the
    // others in the bass clef.
    const QList<QList<QByteArray>> upper = {
        {"E5:2", "G5:2", "A5:2", "G5:2"}, {"C5:1", "D5:1", "E5:1", "F5:1", "G5:2", "A5:2"},
        {"G5:2", "F5:2", "E5:4"},         {"A5:1", "C6:1", "E6:1", "G6:1", "F6:2", "D6:2"},
        {"E6:2", "G6:2", "C6:4"},         {"C5:1", "D5:1", "E5:1", "F5:1", "G5:4"},
        {"A5:2", "G5:2", "E5:4"},         {"C5:8"},
    };
    // Each bar here and above adds up to 8 eighths, a full bar of 4/4; a changed bar has to keep
    // that sum.
    const QList<QList<QByteArray>> lower = {
        {"C3:4", "E3:4"}, {"F3:2", "A3:2", "G3:4"}, {"E3:8"}, {"D3:4", "G2:4"}};
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                     "<work><work-title>Heading Words</work-title></work>\n"
                     "<identification><creator type=\"composer\">A Composer of Tests</creator>"
                     "<creator type=\"poet\">A Poet of Tests</creator>"
                     "</identification>\n<part-list>\n";
    for (int p = 1; p <= 4; ++p)
        xml += "<score-part id=\"P" + QByteArray::number(p) + "\"><part-name>Part " + QByteArray::number(p) +
               "</part-name></score-part>\n";
    xml += "</part-list>\n";
    for (int p = 1; p <= 4; ++p) {
        xml += "<part id=\"P" + QByteArray::number(p) + "\">\n";
        for (int m = 1; m <= upper.size(); ++m) {
            xml += "<measure number=\"" + QByteArray::number(m) + "\">\n";
            // Two divisions to the quarter make a duration of 1 an eighth. The attributes stand in
            // the first bar only and hold for the rest of the part.
            if (m == 1)
                xml += QByteArray("<attributes><divisions>2</divisions><key><fifths>0</fifths></key><time>"
                                  "<beats>4</beats><beat-type>4</beat-type></time><clef><sign>") +
                       (p == 1 ? "G</sign><line>2" : "F</sign><line>4") + "</line></clef></attributes>\n";
            if (m == 1 && p == 1)
                xml += "<direction placement=\"above\"><direction-type><metronome><beat-unit>quarter"
                       "</beat-unit><per-minute>160</per-minute></metronome></direction-type>"
                       "<direction-type><words>Fast swing</words></direction-type><sound tempo=\"160\"/>"
                       "</direction>\n<direction placement=\"above\"><direction-type><words>Swing</words>"
                       "</direction-type></direction>\n";
            // The wedge opens before the notes of bar 3 and is closed after those of bar 5, since
            // a direction takes effect where it stands among the notes: the hairpin covers all
            // three bars.
            if (m == 3 && p == 2)
                xml += "<direction placement=\"below\"><direction-type><wedge type=\"crescendo\"/>"
                       "</direction-type></direction>\n";
            // The slur starts on the first note of bar 2 and stops on the last of bar 4; both bars
            // have several notes, as `last` needs.
            if (p == 1)
                xml += notes(upper.at(m - 1), "la", m == 2 ? "<slur type=\"start\" number=\"1\"/>" : "",
                             m == 4 ? "<slur type=\"stop\" number=\"1\"/>" : "");
            else
                xml += notes(lower.at((m + p) % lower.size()), QByteArray());
            if (m == 5 && p == 2)
                xml += "<direction placement=\"below\"><direction-type><wedge type=\"stop\"/>"
                       "</direction-type></direction>\n";
            xml += "</measure>\n";
        }
        xml += "</part>\n";
    }
    return xml + "</score-partwise>\n";
}

} // namespace

QString headingWords()
{
    // As the window opens an import: beams by the beat groups, and the
    // texts placed clear of the tempo mark and of the titles.
    QGraphicsScene scene;
    // Declared after the scene, so it is destroyed first and takes itself out of the scene; in the
    // other order the scene would delete the paper and the pointer would delete it again.
    QScopedPointer<NPaper> paper(new NPaper(nullptr, 96, false, false, false, false, false, false, false,
                                            QString::fromUtf8(headingXml()), NPaper::InputMusicXml, 0,
                                            QString(), QString(), QStringLiteral("heading"),
                                            QStringLiteral("musicxml")));
    scene.addItem(paper.data());
    paper->beamImportedScore();
    paper->resolveFloatCollisions();
    SpannerEdits::settle();
    // Written last, because only this text leaves the function: the paper and its layout end here.
    return paper->toXml(nullptr);
}

QString longPiece()
{
    ScoreGenerator::Options options;
    options.bars = 100;
    options.lyrics = true;
    options.beamed = true;
    options.longSpanners = 2;
    options.seed = 3;
    // The empty string means no edits; timeChanges() passes its own in that place.
    return SpannerEdits::writtenScore(options, QString(), SpannerEdits::Text::Generated);
}

QString timeChanges()
{
    // The edits below are listed from the back: bar 20 before bar 12, each with a break at the bar
    // before it (19 and 11), so that the new time opens a line.
    ScoreGenerator::Options options;
    options.bars = 30;
    options.staves = 2;
    options.piano = true;
    options.beamed = true;
    // 3/4 from bar 20, then 6/8 from bar 12 up to it.
    return SpannerEdits::writtenScore(options, QStringLiteral("time 20 0; break 19; time 12 2; break 11"),
                                      SpannerEdits::Text::Generated);
}

} // namespace PageShapes
