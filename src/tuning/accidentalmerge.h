#pragma once

#include <QVector>
#include <functional>

#include "score/accidentalsymbol.h"

// Imported accidentals joined to an editor's list. An imported accidental
// whose identifier the list already has replaces it (and goes to the end),
// or is left out, as the question's answer says.
class AccidentalMerge
{
public:
    enum Answer { Import, ImportAll, Keep, CancelAll };
    // Asked for each imported accidental whose twin the list holds.
    using Question = std::function<Answer(const AccidentalSymbol &inList, const AccidentalSymbol &imported)>;

    // The merged list, or `list` unchanged when the answer was CancelAll
    // (then *cancelled is set). The imported accidentals are compared with
    // the list only; the result never holds one identifier twice.
    static QVector<AccidentalSymbol> merge(const QVector<AccidentalSymbol> &list,
                                           QVector<AccidentalSymbol> imported, const Question &ask,
                                           bool *cancelled = nullptr);
};
