#pragma once

#include <QString>

// The order of a score file's sections, which the score window's reader
// holds a file to and the archive's index with it: one tuning list and one
// staff list, both closed before the one bars element opens, and the lists
// of beams, slurs, dynamics, tuplets and floating texts after the bars.
class ScoreXmlOrder
{
public:
    enum class Section { None, TuningList, Staves, Bars, Beams, Slurs, Dynamics, Tuplets, Texts };
    enum class Fault {
        None,
        MisplacedTuningList,
        MisplacedStaves,
        MisplacedBars,
        BarsBeforeStaves,
        BarsBeforeTuningList,
        BeamsBeforeBars,
        SlursBeforeBars,
        DynamicsBeforeBars,
        TupletsBeforeBars,
        TextsBeforeBars
    };

    // The section an element of the name (in lower case) opens.
    static Section sectionNamed(const QString &lowerName);

    // What opening the section breaks, if anything.
    Fault open(Section section) const;
    void close(Section section);

    bool tuningListClosed() const { return tuningList; }
    bool barsClosed() const { return bars; }

private:
    bool tuningList = false;
    bool staves = false;
    bool bars = false;
};
