#pragma once

#include <QList>
#include <QString>

namespace NObjects {
class NPaper;
class NLineSlot;
class NBarSlot;
} // namespace NObjects

// Where columns and chords stand in a score, by numbers that a save and a
// read keep: so that a script can name a chord and a failure can say which
// one differs.
namespace ScorePlaces {

// A chord: by its column over the whole score, staff, voice and index in
// that voice; or, with column -1, the index-th chord of the score counted
// staff by staff and voice by voice, each in score order.
struct Place
{
    int column = -1;
    int staff = 0;
    int voice = 0;
    int index = 0;
    bool operator==(const Place &o) const
    {
        return column == o.column && staff == o.staff && voice == o.voice && index == o.index;
    }
    bool operator<(const Place &o) const;
};

// "12/1/0/3" for a place by column, "17" for one by count; a place by
// count that the score lacks is taken modulo its chords.
Place parse(const QString &text);
QString text(const Place &place);
// The same with the line the column stands on, for failure messages:
// "line 3 column 12 staff 1 voice 0 chord 3".
QString described(const NObjects::NPaper *paper, const Place &place);

// A chord's place as text, "out of the score" for a chord that left it
// and "none" for no chord: for naming spanner ends.
QString textOf(const NObjects::NPaper *paper, const NObjects::NBarSlot *chord);

// The columns of the score in reading order.
QList<NObjects::NLineSlot *> columnsOf(const NObjects::NPaper *paper);
// The chords staff by staff and voice by voice, each in score order.
QList<NObjects::NBarSlot *> chordsOf(const NObjects::NPaper *paper);
// The chords of one staff and voice, in score order.
QList<NObjects::NBarSlot *> voiceOf(const NObjects::NPaper *paper, int staff, int voice);
// The chord at a place; null where the score has none there.
NObjects::NBarSlot *chordAt(const NObjects::NPaper *paper, const Place &place);
// Where a chord stands by column; column -1 for a chord outside the score.
Place placeOf(const NObjects::NPaper *paper, const NObjects::NBarSlot *chord);

} // namespace ScorePlaces
