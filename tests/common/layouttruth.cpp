/*
 * Runs the page checks picked by a bit mask and gathers what they find as text, where an empty
 * string means no faults. Two runners build on this: each checks the page as opened, then applies
 * edit steps one by one and checks again, keeping the steps so far so that a fault can be shown
 * with its script. One stops at the first fault, the other goes on collecting.
 */
#include "common/layouttruth.h"

#include <QDebug>
#include <QStringList>

#include "common/freshopentruth.h"
#include "common/spannerplacement.h"
#include "common/spannertruth.h"

namespace LayoutTruth {

QString faults(NObjects::NPaper *paper, int checks)
{
    QStringList found;
    auto add = [&found](const QString &check, const QString &faults) {
        if (!faults.isEmpty())
            found.append(check + QStringLiteral(":\n") + faults);
    };
    if (checks & FreshOpen)
        add(QStringLiteral("against a fresh open"), FreshOpenTruth::differences(paper));
    if (checks & Placement)
        add(QStringLiteral("against their chords"), SpannerPlacement::faults(paper));
    if (checks & WholeRebuilds)
        add(QStringLiteral("against whole rebuilds"), SpannerTruth::differencesFromWholeRebuilds(paper));
    return found.join(QLatin1Char('\n'));
}

bool reported(const QString &faults)
{
    if (!faults.isEmpty())
        qWarning().noquote() << faults;
    return faults.isEmpty();
}

QString firstFaults(NObjects::NPaper *paper, const QVector<SpannerEdits::Step> &steps, int checks, int most)
{
    const QString opened = faults(paper, checks);
    if (!opened.isEmpty())
        return QStringLiteral("as opened:\n") + opened;
    QVector<SpannerEdits::Step> done;
    for (const SpannerEdits::Step &step : steps) {
        // Tested before the step is applied, so with `most` at 0 just the opened page is checked.
        if (done.size() >= most)
            break;
        if (!SpannerEdits::apply(paper, step))
            continue;
        // Only steps that acted are kept and counted: if the second of three steps does nothing, a
        // fault after the third is reported as step 2.
        done.append(step);
        const QString found = faults(paper, checks);
        if (!found.isEmpty())
            return QStringLiteral("after \"%1\" (step %2):\n%3")
                .arg(SpannerEdits::describe(done))
                .arg(done.size())
                .arg(found);
    }
    return QString();
}

QString faultsAlong(NObjects::NPaper *paper, const QVector<SpannerEdits::Step> &steps, int checks)
{
    QStringList found;
    const QString opened = faults(paper, checks);
    if (!opened.isEmpty())
        found.append(QStringLiteral("as opened:\n") + opened);
    QVector<SpannerEdits::Step> done;
    for (const SpannerEdits::Step &step : steps) {
        // Added before it is applied, so a step that finds nothing to act on also stays in the
        // scripts of later reports.
        done.append(step);
        const QString script = SpannerEdits::describe(done);
        if (!SpannerEdits::apply(paper, step)) {
            found.append(QStringLiteral("after \"%1\": its last step found nothing to act on").arg(script));
            continue;
        }
        const QString after = faults(paper, checks);
        if (!after.isEmpty())
            found.append(QStringLiteral("after \"%1\":\n%2").arg(script, after));
    }
    return found.join(QLatin1Char('\n'));
}

} // namespace LayoutTruth
