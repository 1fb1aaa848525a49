/*
 * Takes a picture of each spanner and beam as it stands, rebuilds that item at once, and reports
 * where the new picture differs from the old. Spanners come first, in the order of the paper's
 * list; the beams follow, found through the chords that point to them. The rebuilt items stay on
 * the paper, so a second call compares against what the first one left behind.
 */
#include "common/spannertruth.h"

#include <QList>
#include <QStringList>

#include "common/beampicture.h"
#include "common/scoreplaces.h"
#include "common/spannerpicture.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/nspanner.h"
#include "score/npaper.h"

using namespace NObjects;

namespace SpannerTruth {

namespace {

// The beams of the score's chords, each once, in score order.
QList<NBeam *> beamsOf(const NPaper *paper)
{
    QList<NBeam *> beams;
    // A run of chords under one beam is settled by the look at the last entry; the full search
    // catches a beam met again after another one.
    for (const NBarSlot *chord : ScorePlaces::chordsOf(paper))
        if (chord->beam && (beams.isEmpty() || beams.last() != chord->beam) && !beams.contains(chord->beam))
            beams.append(chord->beam);
    return beams;
}

} // namespace

QString named(const NPaper *paper, int index, const NSpanner *spanner)
{
    return QStringLiteral("%1 %2 from %3 to %4")
        .arg(SpannerPicture::kindOf(spanner))
        .arg(index)
        .arg(ScorePlaces::textOf(paper, spanner->startSlot), ScorePlaces::textOf(paper, spanner->endSlot));
}

QString differencesFromWholeRebuilds(NPaper *paper)
{
    QStringList differences;
    const QList<QObject *> spanners = paper->spanners;
    for (int i = 0; i < spanners.size(); ++i) {
        // Entries of another type are skipped but still counted, so the index in a report is the
        // place in the paper's whole list.
        auto *spanner = qobject_cast<NSpanner *>(spanners.at(i));
        if (!spanner)
            continue;
        // The picture has to be taken before the rebuild, which works on this same spanner and
        // leaves no earlier state to compare with.
        const SpannerPicture laidOut(paper, spanner);
        spanner->requestRebuild(UpdateImmediate);
        const QString difference =
            laidOut.firstDifference(SpannerPicture(paper, spanner), QStringLiteral("a whole rebuild"));
        if (!difference.isEmpty())
            differences.append(named(paper, i, spanner) + QLatin1Char(' ') + difference);
    }
    const QList<NBeam *> beams = beamsOf(paper);
    for (NBeam *beam : beams) {
        const BeamPicture laidOut(paper, beam);
        beam->updateBeam(UpdateImmediate);
        const QString difference =
            laidOut.firstDifference(BeamPicture(paper, beam), QStringLiteral("its rebuild"));
        if (!difference.isEmpty())
            differences.append(QStringLiteral("beam from %1 %2")
                                   .arg(ScorePlaces::textOf(paper, beam->slotList.value(0)), difference));
    }
    return differences.join(QLatin1Char('\n'));
}

} // namespace SpannerTruth
