/*
 * Translates between chords and the numbers that name them. A column number runs on from line to
 * line, so columnsOf(), placeOf() and chordAt() must count the lines' columns in the same order.
 * voiceOf() gathers one staff and voice, and chordsOf() strings those lists together for places by
 * count. Nothing here changes the score.
 */
#include "common/scoreplaces.h"

#include <QStringList>
#include <tuple>

#include "score/items/nbar.h"
#include "score/items/nbarslot.h"
#include "score/items/nline.h"
#include "score/items/nlineslot.h"
#include "score/npaper.h"

using namespace NObjects;

namespace ScorePlaces {

bool Place::operator<(const Place &o) const
{
    // Compares by column first, so sorted places follow the score from left to right, and only
    // then by staff, voice and index.
    return std::tie(column, staff, voice, index) < std::tie(o.column, o.staff, o.voice, o.index);
}

Place parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    Place place;
    // Text without exactly four parts is read as a count. toInt() gives 0 for what is not a
    // number, so such text names chord 0.
    if (parts.size() == 4) {
        place.column = parts.at(0).toInt();
        place.staff = parts.at(1).toInt();
        place.voice = parts.at(2).toInt();
        place.index = parts.at(3).toInt();
    } else {
        place.index = text.toInt();
    }
    return place;
}

QString text(const Place &place)
{
    if (place.column < 0)
        return QString::number(place.index);
    return QStringLiteral("%1/%2/%3/%4").arg(place.column).arg(place.staff).arg(place.voice).arg(place.index);
}

QString described(const NPaper *paper, const Place &place)
{
    if (place.column < 0)
        return QStringLiteral("chord %1 (outside the score)").arg(place.index);
    int line = 0;
    // Adds up columns until the sum passes the wanted one: with lines of 4 and 5 columns, column 6
    // is not below 4 but is below 9, so line is 1. A column past the end leaves line at the number
    // of lines.
    for (int before = 0; line < paper->lines.size(); ++line) {
        before += paper->lines.at(line)->lineSlots.size();
        if (place.column < before)
            break;
    }
    return QStringLiteral("line %1 column %2 staff %3 voice %4 chord %5")
        .arg(line)
        .arg(place.column)
        .arg(place.staff)
        .arg(place.voice)
        .arg(place.index);
}

QString textOf(const NPaper *paper, const NBarSlot *chord)
{
    if (!chord)
        return QStringLiteral("none");
    const Place place = placeOf(paper, chord);
    return place.column < 0 ? QStringLiteral("out of the score") : text(place);
}

QList<NLineSlot *> columnsOf(const NPaper *paper)
{
    QList<NLineSlot *> columns;
    for (const NLine *line : paper->lines)
        columns += line->lineSlots;
    return columns;
}

QList<NBarSlot *> voiceOf(const NPaper *paper, int staff, int voice)
{
    QList<NBarSlot *> chords;
    for (const NLine *line : paper->lines)
        for (const NLineSlot *column : line->lineSlots) {
            // value() gives null for a staff the column lacks, so such columns are skipped.
            const NBar *bar = column->bars.value(staff);
            if (bar && voice < bar->voices.size())
                chords += bar->voices.at(voice);
        }
    return chords;
}

QList<NBarSlot *> chordsOf(const NPaper *paper)
{
    // Bars may differ in their number of voices, so the largest counts are taken and voiceOf()
    // passes over the bars that have fewer.
    int staves = 0;
    int voices = 0;
    for (const NLine *line : paper->lines)
        for (const NLineSlot *column : line->lineSlots) {
            staves = qMax(staves, column->bars.size());
            for (const NBar *bar : column->bars)
                voices = qMax(voices, bar->voices.size());
        }
    QList<NBarSlot *> chords;
    for (int staff = 0; staff < staves; ++staff)
        for (int voice = 0; voice < voices; ++voice)
            chords += voiceOf(paper, staff, voice);
    return chords;
}

NBarSlot *chordAt(const NPaper *paper, const Place &place)
{
    if (place.column < 0) {
        const QList<NBarSlot *> chords = chordsOf(paper);
        // Wraps around, so that a number too large still names a chord: 450 in a score of 200
        // chords is chord 50.
        return chords.isEmpty() ? nullptr : chords.at(qAbs(place.index) % chords.size());
    }
    const QList<NLineSlot *> columns = columnsOf(paper);
    const NLineSlot *column = columns.value(place.column);
    const NBar *bar = column ? column->bars.value(place.staff) : nullptr;
    // The voice is checked by hand because at() must not go out of range; value() then turns a
    // missing index into null.
    if (!bar || place.voice < 0 || place.voice >= bar->voices.size())
        return nullptr;
    return bar->voices.at(place.voice).value(place.index);
}

Place placeOf(const NPaper *paper, const NBarSlot *chord)
{
    Place place;
    const NBar *bar = chord ? chord->bar() : nullptr;
    const NLineSlot *column = bar ? bar->lineSlot() : nullptr;
    const NLine *line = column ? column->line() : nullptr;
    // A chord may still have a bar and a line while that line is no longer in this paper; it then
    // counts as outside, with column -1.
    const int lineIndex = line ? paper->lines.indexOf(const_cast<NLine *>(line)) : -1;
    if (lineIndex < 0)
        return place;
    int before = 0;
    for (int l = 0; l < lineIndex; ++l)
        before += paper->lines.at(l)->lineSlots.size();
    // The third column of the second line, after a first line of 4, is 4 + 2 = 6.
    place.column = before + line->lineSlots.indexOf(const_cast<NLineSlot *>(column));
    place.staff = column->bars.indexOf(const_cast<NBar *>(bar));
    place.voice = chord->voice;
    place.index = bar->voices.value(chord->voice).indexOf(const_cast<NBarSlot *>(chord));
    return place;
}

} // namespace ScorePlaces
