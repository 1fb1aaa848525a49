/*
 * Builds a small piano score in memory and returns it as XML. text() has the generator make empty
 * bars, then fills both staves bar by bar; the helpers create chords first, then the beam that
 * joins them, then the tuplet that spans them. The slur and the hairpin follow once the bars are
 * filled, because they attach to chords that must already exist.
 */
#include "common/beamedtuplets.h"

#include <QList>
#include <QScopedPointer>

#include "common/scoregenerator.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nbeam.h"
#include "score/items/ndynamic.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/items/nslur.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"

using namespace NObjects;

namespace BeamedTuplets {

namespace {

constexpr int bars = 8;

// Chords of one voice, each of a value and its levels.
QList<NBarSlot *> chords(NBar *bar, int voice, int value, const QList<QList<int>> &levels)
{
    QList<NBarSlot *> made;
    for (const QList<int> &chord : levels)
        made.append(ScoreGenerator::addChord(bar, voice, value, chord));
    return made;
}

// As the reader builds a beam: in the bar, its members in their order.
void beam(NPaper *paper, NBar *bar, const QList<NBarSlot *> &members)
{
    auto *made = new NBeam(paper, bar);
    // The voice is read from the first member, so the list must not be empty and its chords should
    // share one voice.
    made->voice = members.first()->voice;
    for (NBarSlot *member : members)
        made->add(member);
}

// A beamed triplet of eighths.
QList<NBarSlot *> triplet(NPaper *paper, NBar *bar, const QList<QList<int>> &levels)
{
    const QList<NBarSlot *> made = chords(bar, 0, 8, levels);
    beam(paper, bar, made);
    auto *tuplet = new NTuplet(paper, paper);
    // Three eighths in the time of two: each triplet fills one quarter of the bar.
    tuplet->setTupletType(3, 2);
    tuplet->setSlots(made.first(), made.last());
    return made;
}

// Voice 0 adds up to four quarters: two triplets, two eighths and a quarter. The calls run in
// order of time, and text() relies on the positions this gives.
void fillUpper(NPaper *paper, NBar *bar, int index)
{
    const int base = 5 + index % 3;
    triplet(paper, bar, {{base}, {base + 1}, {base + 2}});
    triplet(paper, bar, {{base + 2, base + 4}, {base + 1}, {base + 3}});
    beam(paper, bar, chords(bar, 0, 8, {{base + 4}, {base + 2}}));
    chords(bar, 0, 4, {{base + 5}});
    chords(bar, 1, 4, {{1}, {2}, {0}, {3 - index % 2}});
}

void fillLower(NPaper *paper, NBar *bar, int index)
{
    // Alternates between 2 and 3, so bar index 3 starts its triplet on levels 3, 4 and 5.
    const int base = 2 + index % 2;
    triplet(paper, bar, {{base}, {base + 1}, {base + 2}});
    beam(paper, bar, chords(bar, 0, 8, {{base + 3}, {base + 1}}));
    chords(bar, 0, 2, {{1, 5}});
}

} // namespace

QString text()
{
    ScoreGenerator::Options options;
    options.bars = bars;
    options.staves = 2;
    options.piano = true;
    options.empty = true;
    QScopedPointer<NPaper> paper(ScoreGenerator::generate(options));
    const QList<NLineSlot *> columns = paper->lines.first()->lineSlots;
    QList<NBarSlot *> firsts;
    for (int b = 0; b < columns.size(); ++b) {
        fillUpper(paper.data(), columns.at(b)->bars.at(0), b);
        fillLower(paper.data(), columns.at(b)->bars.at(1), b);
        firsts.append(columns.at(b)->bars.at(0)->voices.at(0).first());
    }
    auto *slur = new NSlur(paper.data(), paper.data());
    // Position 4 is the second chord of the second triplet, as the first triplet takes positions 0
    // to 2. The fixed indexes here and below need at least six columns on the first line.
    slur->setSlots(firsts.at(0), columns.at(4)->bars.at(0)->voices.at(0).at(4));
    auto *hairpin = new NDynamic(paper.data(), paper.data());
    hairpin->setDynamicType(CrescendoHairpin);
    hairpin->setSlots(firsts.at(2), columns.at(5)->bars.at(0)->voices.at(0).last());
    // The writer finds a spanner on the chords it attached to.
    for (QObject *object : paper->spanners)
        if (auto *spanner = qobject_cast<NSpanner *>(object))
            spanner->requestRebuild(UpdateImmediate);
    return paper->toXml(nullptr);
}

} // namespace BeamedTuplets
