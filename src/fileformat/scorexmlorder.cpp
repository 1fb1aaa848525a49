/*
 * Judges whether a section may open from three flags: tuning list closed, staff list closed, bars
 * closed. A caller turns an element's name into a section, asks open() at its start and calls
 * close() at its end. Since open() changes nothing, a section whose end is not reported counts as
 * not yet read, and whatever depends on it stays refused.
 */
#include "fileformat/scorexmlorder.h"

#include <utility>

#include "score/sharedconstants.h"

namespace SC = SharedConstants;

ScoreXmlOrder::Section ScoreXmlOrder::sectionNamed(const QString &lowerName)
{
    static const std::pair<const QString &, Section> sections[] = {{SC::xmlTuninglist, Section::TuningList},
                                                                   {SC::xmlStaves, Section::Staves},
                                                                   {SC::xmlBars, Section::Bars},
                                                                   {SC::xmlBeams, Section::Beams},
                                                                   {SC::xmlSlurs, Section::Slurs},
                                                                   {SC::xmlDynamics, Section::Dynamics},
                                                                   {SC::xmlTuplets, Section::Tuplets},
                                                                   {SC::xmlText, Section::Texts}};
    // The comparison minds case, so a name must be lowered before it comes here.
    for (const auto &section : sections)
        if (section.first == lowerName)
            return section.second;
    return Section::None;
}

ScoreXmlOrder::Fault ScoreXmlOrder::open(Section section) const
{
    switch (section) {
    case Section::None:
        return Fault::None;
    case Section::TuningList:
        return tuningList ? Fault::MisplacedTuningList : Fault::None;
    case Section::Staves:
        return staves ? Fault::MisplacedStaves : Fault::None;
    // A second bars element is named first, then the missing lists: with neither list closed the
    // fault is the one about staves.
    case Section::Bars:
        if (bars)
            return Fault::MisplacedBars;
        if (!staves)
            return Fault::BarsBeforeStaves;
        return tuningList ? Fault::None : Fault::BarsBeforeTuningList;
    // The lists after the bars leave no flag in close(), so they may come in any order and more
    // than once.
    case Section::Beams:
        return bars ? Fault::None : Fault::BeamsBeforeBars;
    case Section::Slurs:
        return bars ? Fault::None : Fault::SlursBeforeBars;
    case Section::Dynamics:
        return bars ? Fault::None : Fault::DynamicsBeforeBars;
    case Section::Tuplets:
        return bars ? Fault::None : Fault::TupletsBeforeBars;
    case Section::Texts:
        return bars ? Fault::None : Fault::TextsBeforeBars;
    }
    return Fault::None;
}

void ScoreXmlOrder::close(Section section)
{
    if (section == Section::TuningList)
        tuningList = true;
    else if (section == Section::Staves)
        staves = true;
    else if (section == Section::Bars)
        bars = true;
}
