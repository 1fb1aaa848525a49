/*
 * Reduces two pages to records and lists where they differ: the score as it stands, and the same
 * score written out and opened anew. A Page walks lines, columns, staves, voices and chords,
 * filing chords and beams by their place and spanners by kind and end places, so that items of two
 * separate scores can be matched although they share no pointers. The compare functions each take
 * the two Pages and add to one Report, which keeps the findings that arrive first. The order of
 * those calls therefore decides what is shown when there are too many.
 */
#include "common/freshopentruth.h"

#include <QGraphicsScene>
#include <QMap>
#include <QScopedPointer>
#include <QStringList>
#include <QVector>

#include "common/beampicture.h"
#include "common/pagegeometry.h"
#include "common/scoreplaces.h"
#include "common/spanneredits.h"
#include "common/spannerpicture.h"
#include "common/spannertruth.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nspanner.h"
#include "score/npaper.h"

using namespace NObjects;
using PageGeometry::near;
using PageGeometry::text;
using ScorePlaces::Place;

namespace FreshOpenTruth {

namespace {

const QString fresh = QStringLiteral("a fresh open");

// One line slot as laid out: a vertical slice of a line that holds one bar per staff.
struct Column
{
    // Counts from 0 over the lines that have columns; an empty line takes no number.
    int line = 0;
    QPointF pos;
    qreal width = 0;
    // In staff order and in scene coordinates, so a column that moves takes these rectangles with
    // it.
    QVector<QRectF> bars;
};

struct Chord
{
    QPointF pos;
    QRectF rect;
};

// What the comparison reads of one page.
struct Page
{
    int lines = 0;
    QVector<Column> columns;
    QMap<Place, Chord> chords;
    QMap<Place, BeamPicture> beams;
    // By kind and end places; a list for spanners that share both ends.
    QMap<QString, QList<SpannerPicture>> spanners;
    // Spanners with an end out of the score that still draw.
    QStringList strays;

    explicit Page(const NPaper *paper)
    {
        for (const NLine *line : paper->lines) {
            if (line->lineSlots.isEmpty())
                continue;
            for (const NLineSlot *lineSlot : line->lineSlots)
                read(paper, lineSlot);
            ++lines;
        }
        // Walked by index because a stray is named with its position in this list.
        for (int i = 0; i < paper->spanners.size(); ++i) {
            auto *spanner = qobject_cast<const NSpanner *>(paper->spanners.at(i));
            if (!spanner)
                continue;
            SpannerPicture picture(paper, spanner);
            // A spanner that lost an end to an edit waits, drawing nothing,
            // for an undo to bring the end back; the file has no such spanner.
            if (ScorePlaces::placeOf(paper, spanner->startSlot).column < 0 ||
                ScorePlaces::placeOf(paper, spanner->endSlot).column < 0) {
                if (picture.drawsAnything())
                    strays.append(SpannerTruth::named(paper, i, spanner));
                continue;
            }
            // Spanners with the same key keep the order of the score's list, and compareSpanners
            // pairs them by that order.
            spanners[SpannerPicture::kindOf(spanner) + QStringLiteral(" from ") +
                     ScorePlaces::textOf(paper, spanner->startSlot) + QStringLiteral(" to ") +
                     ScorePlaces::textOf(paper, spanner->endSlot)]
                .append(picture);
        }
    }

    void read(const NPaper *paper, const NLineSlot *lineSlot)
    {
        Column column;
        column.line = lines;
        column.pos = lineSlot->scenePos();
        column.width = lineSlot->width;
        Place place;
        // A running number over the whole score that does not restart with a line: after a first
        // line of 4 columns the next line begins at 4. It is right only because the column is
        // appended after its chords are read.
        place.column = columns.size();
        for (place.staff = 0; place.staff < lineSlot->bars.size(); ++place.staff) {
            const NBar *bar = lineSlot->bars.at(place.staff);
            column.bars.append(bar->sceneBoundingRect());
            for (place.voice = 0; place.voice < bar->voices.size(); ++place.voice) {
                const QList<NBarSlot *> &voice = bar->voices.at(place.voice);
                for (place.index = 0; place.index < voice.size(); ++place.index) {
                    const NBarSlot *chord = voice.at(place.index);
                    chords.insert(place, {chord->scenePos(), chord->sceneBoundingRect()});
                    // A beam is reached from each of its chords but recorded once, under the place
                    // of its first one. The value() call gives null for an empty list, which no
                    // chord equals.
                    if (chord->beam && chord->beam->slotList.value(0) == chord)
                        beams.insert(place, BeamPicture(paper, chord->beam));
                }
            }
        }
        columns.append(column);
    }
};

// Collects differences, counting those beyond the ones it keeps.
class Report
{
public:
    Report(const NPaper *paper, int most) : paper(paper), most(most) {}
    void add(const QString &difference)
    {
        // The count goes up even when the text is dropped: with `most` at 8 and 11 findings,
        // text() says 11 and lists 8.
        if (count++ < most)
            kept.append(difference);
    }
    // Describes the place against the edited score, also for a chord that only the fresh open has.
    QString chord(const Place &place) const
    {
        return QStringLiteral("chord at ") + ScorePlaces::described(paper, place);
    }
    QString text() const
    {
        // The empty string is the sign of agreement that callers test for.
        if (count == 0)
            return QString();
        return QStringLiteral("%1 differences from a fresh open of the saved score; the first:\n  %2")
            .arg(count)
            .arg(kept.join(QStringLiteral("\n  ")));
    }

private:
    const NPaper *paper;
    int most;
    int count = 0;
    QStringList kept;
};

// Columns are paired by their running number, so one column too many shifts the partners of those
// after it, and a single cause can give many findings.
void compareColumns(const Page &page, const Page &other, Report &report)
{
    if (page.lines != other.lines)
        report.add(QStringLiteral("%1 lines where %2 has %3").arg(page.lines).arg(fresh).arg(other.lines));
    if (page.columns.size() != other.columns.size())
        report.add(QStringLiteral("%1 columns where %2 has %3")
                       .arg(page.columns.size())
                       .arg(fresh)
                       .arg(other.columns.size()));
    // Stops at the shorter page; the difference in number is already reported above. With 12 and
    // 13 columns, 0 to 11 are compared.
    for (int k = 0; k < qMin(page.columns.size(), other.columns.size()); ++k) {
        const Column &a = page.columns.at(k);
        const Column &b = other.columns.at(k);
        if (a.line != b.line || !near(a.pos, b.pos) || !near(a.width, b.width)) {
            report.add(QStringLiteral(
                           "column %1 on line %2 at %3 width %4 where %5 has it on line %6 at %7 width %8")
                           .arg(k)
                           .arg(a.line)
                           .arg(text(a.pos), text(a.width), fresh)
                           .arg(b.line)
                           .arg(text(b.pos), text(b.width)));
            // The bars stand in the scene, so those of a moved column would differ too and only
            // repeat this finding.
            continue;
        }
        for (int s = 0; s < qMin(a.bars.size(), b.bars.size()); ++s)
            if (!near(a.bars.at(s), b.bars.at(s)))
                report.add(QStringLiteral("bar of column %1 staff %2 on line %3 at %4 where %5 has %6")
                               .arg(k)
                               .arg(s)
                               .arg(a.line)
                               .arg(text(a.bars.at(s)), fresh, text(b.bars.at(s))));
    }
}

// Goes over both maps: the first loop compares shared places and finds chords missing from the
// fresh open, the second finds those missing from the page. Each place is reported at most once.
void compareChords(const Page &page, const Page &other, Report &report)
{
    for (auto it = page.chords.cbegin(); it != page.chords.cend(); ++it) {
        const auto found = other.chords.constFind(it.key());
        if (found == other.chords.cend()) {
            report.add(report.chord(it.key()) + QStringLiteral(": none in ") + fresh);
            continue;
        }
        // The rectangle is in scene coordinates and shifts with the chord, so it is looked at only
        // when the position agrees. A finding about the rectangle thus means a changed extent, not
        // a move.
        if (!near(it->pos, found->pos))
            report.add(QStringLiteral("%1 stands at %2 where %3 has it at %4")
                           .arg(report.chord(it.key()), text(it->pos), fresh, text(found->pos)));
        else if (!near(it->rect, found->rect))
            report.add(QStringLiteral("%1 has the bounding rectangle %2 where %3 has %4")
                           .arg(report.chord(it.key()), text(it->rect), fresh, text(found->rect)));
    }
    for (auto it = other.chords.cbegin(); it != other.chords.cend(); ++it)
        if (!page.chords.contains(it.key()))
            report.add(report.chord(it.key()) + QStringLiteral(": only in ") + fresh);
}

void compareBeams(const Page &page, const Page &other, Report &report)
{
    for (auto it = page.beams.cbegin(); it != page.beams.cend(); ++it) {
        const auto found = other.beams.constFind(it.key());
        const QString beam = QStringLiteral("beam from ") + ScorePlaces::text(it.key());
        // The end iterator must not be dereferenced, so a missing beam gets its own text here; an
        // empty text means the two beams agree.
        const QString difference = found == other.beams.cend() ? QStringLiteral("none in ") + fresh
                                                               : it->firstDifference(*found, fresh);
        if (!difference.isEmpty())
            report.add(beam + QLatin1Char(' ') + difference);
    }
    for (auto it = other.beams.cbegin(); it != other.beams.cend(); ++it)
        if (!page.beams.contains(it.key()))
            report.add(QStringLiteral("beam from %1 only in %2").arg(ScorePlaces::text(it.key()), fresh));
}

void compareSpanners(const Page &page, const Page &other, Report &report)
{
    // Strays were kept out of the spanner map, so the loops below do not report them again.
    for (const QString &stray : page.strays)
        report.add(stray + QStringLiteral(" is out of the score but still draws"));
    for (auto it = page.spanners.cbegin(); it != page.spanners.cend(); ++it) {
        // A key the fresh open lacks gives an empty list, so it is reported below as, say, 1 on
        // the page and 0 in the fresh open.
        const QList<SpannerPicture> found = other.spanners.value(it.key());
        if (found.size() != it->size()) {
            report.add(QStringLiteral("%1: %2 on the page, %3 in %4")
                           .arg(it.key())
                           .arg(it->size())
                           .arg(found.size())
                           .arg(fresh));
            // With unequal numbers there is no telling which spanner belongs to which, so none of
            // this key are compared one by one.
            continue;
        }
        for (int k = 0; k < found.size(); ++k) {
            const QString difference = it->at(k).firstDifference(found.at(k), fresh);
            if (!difference.isEmpty())
                report.add(it.key() + QLatin1Char(' ') + difference);
        }
    }
    for (auto it = other.spanners.cbegin(); it != other.spanners.cend(); ++it)
        if (!page.spanners.contains(it.key()))
            report.add(QStringLiteral("%1 only in %2").arg(it.key(), fresh));
}

} // namespace

QString differences(NPaper *paper, int most)
{
    const Page page(paper);
    // Declared before the opened score so that it is destroyed after it: a scene deletes the items
    // still in it when it goes.
    QGraphicsScene scene;
    QScopedPointer<NPaper> opened(SpannerEdits::open(paper->toXml(nullptr), &scene));
    const Page other(opened.data());
    Report report(paper, most);
    // Lines and columns first, which move everything on them; then what
    // hangs on the chords, which moves the chords' extents.
    compareColumns(page, other, report);
    compareSpanners(page, other, report);
    compareBeams(page, other, report);
    compareChords(page, other, report);
    return report.text();
}

} // namespace FreshOpenTruth
