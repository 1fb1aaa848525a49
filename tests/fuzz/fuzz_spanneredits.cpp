// Arbitrary bytes as a sequence of edits around the spanners of a score:
// bars erased and inserted, line breaks set and cleared, chords and
// spanner ends erased, undone and redone. After every step each spanner
// must be what a whole rebuild of it makes.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/spanneredits.h"
#include "common/spannertruth.h"
#include "fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QVector<SpannerEdits::Step> steps = SpannerEdits::fromBytes(data, size);
    if (steps.isEmpty())
        return 0;
    SpannerEdits::Score score;
    QString done;
    for (const SpannerEdits::Step &step : steps) {
        if (!SpannerEdits::apply(score.paper, step))
            continue;
        done += SpannerEdits::describe(step) + QStringLiteral("; ");
        const QString differences = SpannerTruth::differencesFromWholeRebuilds(score.paper);
        if (!differences.isEmpty()) {
            std::fprintf(stderr, "after %s\n%s\n", qPrintable(done), qPrintable(differences));
            std::abort();
        }
    }
    return 0;
}
