/*
 * Settles each clash of identifiers by dropping either the listed symbol or the imported one, then
 * appends the imported symbols that remain. Only copies are edited, so cancelling can return the
 * list untouched.
 */
#include "tuning/accidentalmerge.h"

#include "fileformat/accidentalfile.h"

QVector<AccidentalSymbol> AccidentalMerge::merge(const QVector<AccidentalSymbol> &list,
                                                 QVector<AccidentalSymbol> imported, const Question &ask,
                                                 bool *cancelled)
{
    if (cancelled)
        *cancelled = false;
    // Twins inside the imported set would both survive the comparison
    // with the list.
    AccidentalFile::makeIdsUnique(&imported);
    QVector<AccidentalSymbol> copy = list;
    bool answerAll = false;
    // The index advances only when the imported symbol stays; after Keep the next one slides into
    // place i. List A, B with imported B, C and the answer Import first shrinks to A, then becomes
    // A, B, C.
    for (int i = 0; i < imported.size();) {
        int twin = -1;
        for (int j = 0; j < copy.size(); ++j)
            if (copy.at(j).id == imported.at(i).id) {
                twin = j;
                break;
            }
        if (twin < 0) {
            ++i;
            continue;
        }
        Answer answer = answerAll ? Import : ask(copy.at(twin), imported.at(i));
        switch (answer) {
        case ImportAll:
            answerAll = true;
            Q_FALLTHROUGH();
        case Import:
            copy.remove(twin);
            ++i;
            break;
        case Keep:
            imported.remove(i);
            break;
        case CancelAll:
            if (cancelled)
                *cancelled = true;
            return list;
        }
    }
    copy += imported;
    // A list that held twins already keeps the first under its identifier.
    AccidentalFile::makeIdsUnique(&copy);
    return copy;
}
