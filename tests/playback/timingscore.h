#pragma once

#include <QCoreApplication>
#include <QList>
#include <QUuid>
#include <cmath>

#include "common/scoregenerator.h"
#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nlineslot.h"
#include "score/items/ntempo.h"
#include "score/items/ntuplet.h"
#include "score/npaper.h"
#include "score/scoreenums.h"
#include "score/scorefixture.h"

// A makam-like score at a quarter = 66 whose every note has a known time
// and pitch: bars of eighths, of triplet eighths, and of grace notes before
// and after their main notes (one of them more than a 32nd could give, so
// that it must be held to half of it). Every note carries a comma or
// quarter-tone accidental. The expected times are worked out here from the
// written values alone, not read from the performance.
namespace TimingScore {

constexpr double quarterBpm = 66.0;

struct Note
{
    double wholes;  // score time in whole notes from the start
    double written; // the written value in whole notes (a grace note's share for a grace)
    bool main;      // not a grace note
    int level;
    QUuid accidental;
    NObjects::NBar *bar;

    double ms() const { return wholes * 240000.0 / quarterBpm; }
    // At 60 quarters a minute and 1000 ticks a quarter, as the MIDI file counts.
    double ticks() const { return wholes * 4000.0; }
};

enum Kind { Main, Before, BeforeSlashed, After };

struct Entry
{
    int value;
    Kind kind;
    int tuplet = 0; // 1 opens a triplet, 2 closes it, 0 elsewhere
};

inline QList<QList<Entry>> barKinds()
{
    const Entry e8{8, Main};
    return {
        {e8, e8, e8, e8, e8, e8, e8, e8},
        {{8, Main, 1}, e8, {8, Main, 2}, {8, Main, 1}, e8, {8, Main, 2}, {4, Main}, {4, Main}},
        {{8, Before},
         {32, Main},
         {32, Main},
         {16, Main},
         e8,
         {8, BeforeSlashed},
         {4, Main},
         {4, Main},
         {16, After},
         {16, After},
         {4, Main}},
    };
}

inline double writtenOf(const Entry &entry, bool inTriplet)
{
    return (inTriplet ? 2.0 / 3.0 : 1.0) / entry.value;
}

// The times of one bar's entries from `start`: a grace note takes half its
// value (an eighth of it when slashed) from its main note, and the grace
// notes of one main note together at most half of it.
inline QList<double> barTimes(const QList<Entry> &entries, double start, QList<double> &shares)
{
    QList<double> times;
    shares.clear();
    bool inTriplet = false;
    for (const Entry &entry : entries) {
        inTriplet = inTriplet || entry.tuplet == 1;
        shares.append(entry.kind == Main
                          ? writtenOf(entry, inTriplet)
                          : writtenOf(entry, false) * (entry.kind == BeforeSlashed ? 0.125 : 0.5));
        times.append(0.0);
        if (entry.tuplet == 2)
            inTriplet = false;
    }
    double position = start;
    for (int m = 0; m < entries.size(); ++m) {
        if (entries.at(m).kind != Main)
            continue;
        int first = m;
        while (first > 0 &&
               (entries.at(first - 1).kind == Before || entries.at(first - 1).kind == BeforeSlashed))
            --first;
        int last = m + 1;
        while (last < entries.size() && entries.at(last).kind == After)
            ++last;
        double borrowed = 0.0;
        for (int g = first; g < last; ++g)
            if (g != m)
                borrowed += shares.at(g);
        const double scale = borrowed > shares.at(m) / 2 ? shares.at(m) / 2 / borrowed : 1.0;
        double at = position;
        for (int g = first; g < m; ++g) {
            shares[g] *= scale;
            times[g] = at;
            at += shares.at(g);
        }
        times[m] = at;
        at = position + shares.at(m);
        for (int g = m + 1; g < last; ++g)
            at -= shares.at(g) * scale;
        for (int g = m + 1; g < last; ++g) {
            shares[g] *= scale;
            times[g] = at;
            at += shares.at(g);
        }
        position += shares.at(m);
    }
    return times;
}

// The score of `bars` bars on one staff of `instrument`; `notes` receives
// every note in the order of time. The caller owns the score.
inline NObjects::NPaper *build(int bars, int instrument, QList<Note> &notes)
{
    using namespace NObjects;
    ScoreGenerator::Options options;
    options.bars = bars;
    options.empty = true;
    NPaper *paper = ScoreGenerator::generate(options);
    paper->staffGroups[0].staves[0].timbre = instrument;
    QList<QUuid> microtones;
    for (const AccidentalSymbol &symbol : qAsConst(paper->accidentals))
        if (std::fmod(std::abs(symbol.value), 100.0f) > 1.0f)
            microtones.append(symbol.id);
    const QList<NLineSlot *> columns = ScoreFixture::allColumns(paper);
    columns.first()->setTempoMark(new NTempo(paper, columns.first(), QStringLiteral("66"), 4, 0));
    const QList<QList<Entry>> kinds = barKinds();
    int k = 0;
    for (int b = 0; b < bars; ++b) {
        NBar *bar = columns.at(b)->bars.first();
        const QList<Entry> &entries = kinds.at(b % kinds.size());
        QList<double> shares;
        const QList<double> times = barTimes(entries, b, shares);
        NBarSlot *tupletStart = nullptr;
        for (int e = 0; e < entries.size(); ++e, ++k) {
            const Entry &entry = entries.at(e);
            const int level = k % 9;
            const QUuid accidental = microtones.at(k % microtones.size());
            NBarSlot *slot = ScoreGenerator::addChord(bar, 0, entry.value, {level}, accidental);
            if (entry.kind != Main) {
                slot->setGrace(true);
                slot->setGraceBeforeNote(entry.kind != After);
                slot->setGraceSlash(entry.kind == BeforeSlashed);
            }
            if (entry.tuplet == 1)
                tupletStart = slot;
            if (entry.tuplet == 2)
                (new NTuplet(paper, paper))->setSlots(tupletStart, slot);
            notes.append({times.at(e), shares.at(e), entry.kind == Main, level, accidental, bar});
        }
    }
    // Spanners take their chords in their deferred rebuild.
    QCoreApplication::processEvents();
    return paper;
}

// The frequency a note's tuning gives it, with its accidental's cents.
inline double frequencyOf(NObjects::NPaper *paper, const Note &note)
{
    const int index = paper->accidentalIndex(note.accidental);
    const double cents = index < 0 ? 0.0 : double(paper->accidentals.at(index).value);
    return double(paper->levelFrequency(note.bar, note.level)) * std::pow(2.0, cents / 1200.0);
}

} // namespace TimingScore
