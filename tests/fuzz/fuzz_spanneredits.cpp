// Arbitrary bytes as a score and a sequence of the edits users make: the
// first byte chooses the score (0 the one-staff score of 48 bars, any other
// a score of the shapes users write, SpannerEdits::userShape), then two
// bytes a step (SpannerEdits::fromBytes). As opened and after every step,
// each spanner and beam must be what a whole rebuild of it makes, the page
// what a fresh open of the saved score draws, and every slur and tuplet
// must stand by its chords.
#include <QByteArray>
#include <QGraphicsScene>
#include <QHash>
#include <QScopedPointer>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/layouttruth.h"
#include "common/spanneredits.h"
#include "fuzz/fuzzsupport.h"
#include "score/npaper.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialise(argc, argv);
    return 0;
}

namespace {

// Each score's saved text, made once.
QString savedText(unsigned shape)
{
    static QHash<unsigned, QString> texts;
    auto found = texts.find(shape);
    if (found == texts.end())
        found = texts.insert(shape, SpannerEdits::writtenScore(SpannerEdits::userShape(shape), QString(),
                                                               SpannerEdits::Text::Saved));
    return *found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const unsigned shape = data[0];
    const QVector<SpannerEdits::Step> steps = SpannerEdits::fromBytes(data + 1, size - 1);
    if (steps.isEmpty())
        return 0;
    QScopedPointer<SpannerEdits::Score> classic;
    QGraphicsScene scene;
    QScopedPointer<NObjects::NPaper> opened;
    NObjects::NPaper *paper = nullptr;
    if (shape == 0) {
        classic.reset(new SpannerEdits::Score);
        paper = classic->paper;
    } else {
        opened.reset(SpannerEdits::open(savedText(shape), &scene));
        paper = opened.data();
    }
    const QString found = LayoutTruth::firstFaults(paper, steps);
    if (!found.isEmpty()) {
        std::fprintf(stderr, "score %s, %s\n",
                     shape == 0 ? "classic" : qPrintable(QStringLiteral("user %1").arg(shape)),
                     qPrintable(found));
        std::abort();
    }
    return 0;
}
