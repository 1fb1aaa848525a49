#pragma once

#include <QString>
#include <QVector>

#include "common/spanneredits.h"

namespace NObjects {
class NPaper;
}

// The checks of a page after an edit, together: every spanner and beam
// against a whole rebuild of itself (SpannerTruth), the whole page against
// a fresh open of the saved score (FreshOpenTruth), and every slur and
// tuplet against its chords (SpannerPlacement).
namespace LayoutTruth {

enum Check { WholeRebuilds = 1, FreshOpen = 2, Placement = 4, All = 7 };

// The faults each check finds, under its name; empty when there are none.
// The fresh open and the placement look first: the rebuilds change what
// they would see.
QString faults(NObjects::NPaper *paper, int checks = All);

// Prints faults in full (a test's failure message is cut short) and
// answers whether there were none: QVERIFY2(reported(found), "...").
bool reported(const QString &faults);

// Applies the steps in turn (SpannerEdits::apply) and checks the page after
// each that acted, up to `most` of those, having checked it as opened.
// Returns the faults after the first step that shows some, with the script that led there, ready to be
// a scripted row; empty when every step leaves a true page.
QString firstFaults(NObjects::NPaper *paper, const QVector<SpannerEdits::Step> &steps, int checks = All,
                    int most = 1000);

// The same for a script, going on past faults: the faults as opened and
// after each step that shows some, each under the script that led there,
// and each step that found nothing to act on.
QString faultsAlong(NObjects::NPaper *paper, const QVector<SpannerEdits::Step> &steps, int checks = All);

} // namespace LayoutTruth
