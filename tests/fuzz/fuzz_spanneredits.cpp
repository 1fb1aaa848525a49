// Arbitrary bytes as a score and a sequence of the edits users make: the
// first byte chooses the score (0 the one-staff score of 48 bars, the last
// sixteen values a fixture of the shapes real files have,
// SpannerEdits::fixtures, any other a score of the shapes users write,
// SpannerEdits::userShape), then two bytes a step (SpannerEdits::fromBytes). As opened and after every step,
// each spanner and beam must be what a whole rebuild of it makes, the page
// what a fresh open of the saved score draws, and every slur and tuplet
// must stand by its chords.
#include <QByteArray>
#include <QGraphicsScene>
#include <QHash>
#include <QScopedPointer>
#include <QString>
#include <QStringList>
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

constexpr unsigned firstFixture = 0xF0;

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
    QString name = QStringLiteral("user %1").arg(shape);
    if (shape == 0) {
        name = QStringLiteral("classic");
        classic.reset(new SpannerEdits::Score);
        paper = classic->paper;
    } else if (shape >= firstFixture) {
        const QStringList fixtures = SpannerEdits::fixtures();
        name = fixtures.at(int(shape - firstFixture) % fixtures.size());
        opened.reset(SpannerEdits::open(SpannerEdits::fixtureText(name), &scene));
        paper = opened.data();
    } else {
        opened.reset(SpannerEdits::open(savedText(shape), &scene));
        paper = opened.data();
    }
    const QString found = LayoutTruth::firstFaults(paper, steps);
    if (!found.isEmpty()) {
        std::fprintf(stderr, "score %s, %s\n", qPrintable(name), qPrintable(found));
        std::abort();
    }
    return 0;
}
